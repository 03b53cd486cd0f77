#include "app/toolkit_translations.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace mirelto {

QList<QTranslator *> installToolkitTranslations(QCoreApplication &app, const QString &directory) {
    QList<QTranslator *> installed;
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    // "qt" gathers the module catalogues of this Qt version; the Quick ones stand on their own
    // in some versions.
    for (const char *name : {"qt", "qtdeclarative"}) {
        auto *translator = new QTranslator(&app);
        if (translator->load(italian, QString::fromLatin1(name), QStringLiteral("_"), directory) &&
            QCoreApplication::installTranslator(translator)) {
            installed << translator;
        } else {
            delete translator;
        }
    }
    return installed;
}

QList<QTranslator *> installToolkitTranslations(QCoreApplication &app) {
    return installToolkitTranslations(app, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

}  // namespace mirelto
