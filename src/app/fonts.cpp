#include "app/fonts.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>

namespace mirelto {

QStringList registerAppFonts(const QString &directory) {
    QStringList registered;
    const QDir dir(directory);
    for (const QString &file : dir.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files)) {
        const int id = QFontDatabase::addApplicationFont(dir.filePath(file));
        if (id >= 0) registered << QFontDatabase::applicationFontFamilies(id);
    }
    const QStringList families = QFontDatabase::families();
    auto fallback = [&](const QString &family, const QStringList &candidates) {
        if (families.contains(family)) return;
        for (const QString &c : candidates) {
            if (families.contains(c)) {
                QFont::insertSubstitution(family, c);
                return;
            }
        }
    };
    fallback(QStringLiteral("NotoSansJP"),
             {QStringLiteral("Noto Sans JP"), QStringLiteral("Noto Sans CJK JP")});
    fallback(QStringLiteral("NotoSerifJP"), {QStringLiteral("Noto Serif JP"),
                                             QStringLiteral("Noto Serif CJK JP"),
                                             QStringLiteral("Noto Sans CJK JP")});
    registered.removeDuplicates();
    return registered;
}

}  // namespace mirelto
