#include "app/fonts.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QResource>

namespace mirelto {

QStringList registerAppFonts(const QString &directory) {
    QStringList registered;
    const QDir dir(directory);
    for (const QString &file : dir.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files)) {
        const QString path = dir.filePath(file);
        // A font stored uncompressed in the program is handed over in place: reading it through
        // a file would copy megabytes before the first frame.
        const QResource resource(path);
        int id = -1;
        if (resource.isValid() && resource.data() && resource.compressionAlgorithm() == QResource::NoCompression)
            id = QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
                reinterpret_cast<const char *>(resource.data()), static_cast<qsizetype>(resource.size())));
        else
            id = QFontDatabase::addApplicationFont(path);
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
    // The interface family is the application's default font, so that a text laid out before it
    // reaches a window (a delegate made before it is parented) or outside one (a widget dialog)
    // takes the bundled font too instead of loading and shaping the system's.
    QFont font = QGuiApplication::font();
    font.setFamilies({QStringLiteral("NotoSansJP")});
    QGuiApplication::setFont(font);
    registered.removeDuplicates();
    return registered;
}

}  // namespace mirelto
