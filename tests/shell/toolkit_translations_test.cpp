// The toolkit's own Italian texts beside the program's catalogue.
#include "app/toolkit_translations.h"

#include <QFileInfo>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

using namespace mirelto;

namespace {
// Translated anew at each call, so the text follows the translators installed at that moment.
QString cancelText() { return QCoreApplication::translate("QPlatformTheme", "Cancel"); }
// The caller owns the installed translators. Taking them out and deleting them returns later tests
// to the English source texts.
void uninstall(const QList<QTranslator *> &translators) {
    for (QTranslator *t : translators) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
}
}  // namespace

TEST(ToolkitTranslations, StandardButtonsSpeakItalian) {
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFileInfo::exists(dir + QStringLiteral("/qt_it.qm")))
        GTEST_SKIP() << "the toolkit's Italian translations are not installed (qt6-translations-l10n)";
    // Checked first, so that the Italian text below can only come from the translators installed
    // here.
    ASSERT_EQ(cancelText(), "Cancel");
    const QList<QTranslator *> installed = installToolkitTranslations(*QCoreApplication::instance());
    EXPECT_FALSE(installed.isEmpty());
    EXPECT_EQ(cancelText(), "Annulla");
    uninstall(installed);
    EXPECT_EQ(cancelText(), "Cancel");
}

TEST(ToolkitTranslations, MissingCataloguesAreSkipped) {
    // An existing but empty folder: a missing catalogue gives an empty list, not a failure, and
    // the texts stay in English.
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    const QList<QTranslator *> installed = installToolkitTranslations(*QCoreApplication::instance(), empty.path());
    EXPECT_TRUE(installed.isEmpty());
    EXPECT_EQ(cancelText(), "Cancel");
}
