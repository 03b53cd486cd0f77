// The settings screen in the whole application: every control is stored and shown again after a
// restart, and a learner exports, erases and imports back the same progress with real files.

#include "daily_harness_test.h"

#include "app/platform/platform_services.h"
#include "data/sql/sqlite.h"
#include "features/browse/kanji_browse.h"
#include "features/challenge/challenge_providers.h"
#include "features/challenge/kanji_of_the_day.h"
#include "features/challenge/streak_summary.h"
#include "features/challenge/summary_data.h"
#include "features/kanji_detail/kanji_detail_data.h"
#include "features/settings/backup/backup_files.h"
#include "features/settings/credits.h"
#include "features/settings/settings_vm.h"
#include "features/stamps/stamps_collection.h"
#include "features/today/backup_reminder.h"
#include "support/small_tmpfs.h"

#include <QFile>
#include <QScopeGuard>
#include <QSemaphore>

namespace mirelto::screens {
namespace {

using mirelto::testing::SmallTmpfs;

// The file dialogs answer with the paths the test sets (none: cancelled).
struct FakePicker final : BackupFilePicker {
    // Read at the moment a dialog is asked for, so a test may change the answer between two clicks
    // on the same running application.
    std::optional<QString> savePath;
    std::optional<QString> openPath;
    // Gains one name per save dialog, cancelled ones included. Its size is how a test knows that
    // the dialog was asked for when nothing else on the screen shows it.
    QStringList suggested;
    int opens = 0;
    QFuture<std::optional<QString>> pickSavePath(const QString &name) override {
        suggested << name;
        return rx::readyFuture(savePath);
    }
    QFuture<std::optional<QString>> pickOpenPath() override {
        ++opens;
        return rx::readyFuture(openPath);
    }
};

// The daily world with its file picker replaced. The test and the application share one picker
// object, so paths set by the test after start-up still count. Build it, and seed it, before the
// RunningApp that reads it.
struct SettingsWorld : DailyWorld {
    std::shared_ptr<FakePicker> picker = std::make_shared<FakePicker>();
    SettingsWorld() {
        extra.push_back(backupFilePickerProvider.overrideWithValue(std::shared_ptr<BackupFilePicker>(picker)));
    }
    // The helpers below open this file by themselves instead of asking the running application, so
    // they report what was really stored and not what a provider still holds.
    QString progressFile() const { return dir.filePath(QStringLiteral("mirelto_progress.sqlite")); }
    void sql(const QString &statements) const { sql::Database::open(progressFile())->exec(statements); }
    // Cards and review logs as text, in key order.
    QString progress() const {
        // The fixed row order makes two dumps comparable as plain strings. Of the settings just
        // three columns are taken, so recording an export time does not make the dump before an
        // export differ from the one after an import.
        auto db = sql::Database::open(progressFile());
        QString out;
        for (const char *q : {"SELECT * FROM cards ORDER BY item_type, element_key", "SELECT * FROM review_logs ORDER BY id",
                              "SELECT target_level, theme_mode, onboarding_completed FROM settings"}) {
            for (const auto &row : db->select(QString::fromLatin1(q))) {
                QStringList cells;
                for (const auto &v : row.values) cells << sql::valueDebugString(v);
                out += cells.join(QLatin1Char('|')) + QLatin1Char('\n');
            }
            // The separator closes a table even when it has no rows, so an empty table still
            // leaves its mark in the dump.
            out += QStringLiteral("--\n");
        }
        return out;
    }
    std::int64_t count(const char *table) const {
        auto v = sql::Database::open(progressFile())->selectValue(QStringLiteral("SELECT COUNT(*) FROM ") +
                                                                  QString::fromLatin1(table));
        // -1 stands for a query that gave no value, which keeps it apart from the 0 of an empty
        // table. The table name is pasted into the statement, so pass a literal.
        return v ? std::get<std::int64_t>(*v) : -1;
    }
};

// One card and one review of 日, plus a target level that differs from the default of 2. A reset
// and a restore therefore both leave a visible trace: level 3 becomes 2, then 3 again.
void seedProgress(SettingsWorld &world) {
    world.seedSettings([](AppSettings &s) {
        s.targetLevel = 3;
        s.themeMode = AppThemeMode::light;
    });
    // The inserts name no columns, so the values must follow the table's column order and count. A
    // column added to either table needs a value here too.
    world.sql(QString::fromUtf8(
        "INSERT INTO cards VALUES ('kanjiMeaning', '日', 2, NULL, 3.5, 5.25, '2026-03-12T08:00:00.000Z',"
        " '2026-03-09T08:00:00.000Z', 3, '2026-03-01T08:00:00.000Z', '2026-03-09T08:00:00.000Z');"
        "INSERT INTO review_logs VALUES (41, 'kanjiMeaning', '日', 3, '2026-03-09T08:00:00.000Z', 5000, 1, 1.0,"
        " 5.0, '2026-03-09T07:00:00.000Z', 'session');"));
}

// The view model is looked up as a QObject descendant of the page, so the result is null while the
// settings page does not exist.
SettingsVm *settingsVm(RunningApp &app) {
    QQuickItem *page = app.find(QStringLiteral("settings"));
    return page ? page->findChild<SettingsVm *>() : nullptr;
}

// The ASSERT macros return from the enclosing function, which is why this returns void. A failure
// in here is recorded but ends just the helper; the calling test goes on.
void openSettings(RunningApp &app) {
    // The start-up screen leads on by itself once the settings are read, and the Today screen
    // stores the day's new cards when it first reads its challenge; go on from there.
    ASSERT_TRUE(app.waitFor([&] {
        // Three cases: on "/" the start-up is still busy, so wait; on another page such as
        // /onboarding after a reset there is no challenge to wait for; on /today wait until the
        // challenge has settled. An error counts as settled, so a test with a failing challenge is
        // not held up.
        if (app.location() == QStringLiteral("/")) return false;
        if (app.location() != QStringLiteral("/today")) return true;
        const auto s = app.host().container().state(todayChallengeProvider);
        return !s.isLoading && (s.value.has_value() || s.hasError());
    }));
    app.host().router().go(QStringLiteral("/settings"));
    // The location can change before the page has its content. The export button's presence shows
    // that the controls are there to be used.
    ASSERT_TRUE(app.waitForKey(QStringLiteral("settings.export")));
}

// A message left over from an earlier step satisfies this at once if its text is the same. Tests
// that repeat a step therefore hide the snack bar before they click.
bool waitForMessage(RunningApp &app, const QString &text) {
    return app.waitFor([&] { return app.host().snackBar().visible() && app.host().snackBar().text() == text; });
}

TEST(SettingsBackup, ExportResetAndImportBackRestoreTheSameProgress) {
    SettingsWorld world;
    seedProgress(world);
    const QString file = world.dir.filePath(QStringLiteral("backup.json"));
    world.picker->savePath = file;

    RunningApp app(world);
    // The day's challenge stores its new cards when the Today screen first reads it; take the
    // progress after that.
    ASSERT_TRUE(app.waitFor([&] {
        if (app.location() != QStringLiteral("/today")) return false;
        const auto s = app.host().container().state(todayChallengeProvider);
        return s.value.has_value() && !s.isLoading;
    }));
    const QString before = world.progress();
    // The seeded card plus the new ones the day's challenge stored. The number depends on the
    // content, so the import preview is later compared with this count and not with a literal.
    const std::int64_t cards = world.count("cards");
    openSettings(app);
    EXPECT_EQ(app.texts(QStringLiteral("settings.lastExport")), QStringLiteral("Non hai ancora esportato i progressi."));

    // Export by keyboard: Enter on the focused button.
    QQuickItem *exportButton = app.find(QStringLiteral("settings.export"));
    // Keys go to the item with the active focus, so the button must take it before Enter is
    // pressed.
    exportButton->forceActiveFocus(Qt::TabFocusReason);
    app.press(Qt::Key_Return);
    ASSERT_TRUE(waitForMessage(app, QStringLiteral("Progressi esportati.")));
    // The date in the name comes from the world's clock, which the tests control, and not from the
    // machine's.
    EXPECT_EQ(world.picker->suggested, QStringList{QStringLiteral("mirelto-progressi-2026-03-10.json")});
    EXPECT_TRUE(QFile::exists(file));
    // In the Italian date the first "mar" is martedì and the second is marzo: 10 March 2026 is a
    // Tuesday.
    EXPECT_EQ(app.texts(QStringLiteral("settings.lastExport")), QStringLiteral("Ultima esportazione: mar 10 mar, 09:00"));

    // Reset: just exported, so no advice; the word typed in lower case confirms.
    app.click(QStringLiteral("settings.reset"));
    ASSERT_TRUE(app.waitForKey(QStringLiteral("settings.reset.dialog")));
    // texts() joins the strings of the dialog with a bar, so this is the label followed by its
    // number: the one seeded review.
    EXPECT_TRUE(app.texts(QStringLiteral("settings.reset.dialog")).contains(QStringLiteral("Ripassi nello storico|1")));
    EXPECT_FALSE(app.shown(QStringLiteral("settings.reset.exportFirst")));
    QQuickItem *confirm = app.find(QStringLiteral("settings.reset.confirm"));
    // The dialog's key appears before its field has the focus. Letters typed earlier than that
    // would go elsewhere and the word would come out incomplete. The message names the item that
    // had the focus instead.
    ASSERT_TRUE(app.waitFor([&] {
        QQuickItem *field = app.find(QStringLiteral("settings.reset.field"));
        return field && field->hasActiveFocus();
    })) << (app.window()->activeFocusItem() ? app.window()->activeFocusItem()->metaObject()->className() : "none")
        << " active=" << app.window()->isActive();
    // Five of the six letters must leave the button disabled. The sixth completes the word, and
    // its lower case must not matter.
    app.typeText(QStringLiteral("azzer"));
    EXPECT_FALSE(confirm->isEnabled());
    app.typeText(QStringLiteral("a"));
    EXPECT_TRUE(confirm->isEnabled());
    app.press(Qt::Key_Return);
    ASSERT_TRUE(app.waitFor([&] { return app.location() == QStringLiteral("/onboarding"); }));
    EXPECT_TRUE(waitForMessage(app, QStringLiteral("Dati azzerati.")));
    EXPECT_EQ(world.count("cards"), 0);
    EXPECT_EQ(world.count("review_logs"), 0);
    EXPECT_TRUE(app.waitFor([&] {
        // The container can still hold the old value while it reads the new one, so the loading
        // flag is checked together with the value. The same pair of checks is used after the
        // import below.
        const auto s = app.host().container().state(settingsProvider);
        return s.value && !s.isLoading && !s.value->onboardingCompleted && s.value->targetLevel == 2;
    })) << "the settings start again from their defaults";

    // Import the export back: the preview counts, then the same progress.
    world.picker->openPath = file;
    openSettings(app);
    app.click(QStringLiteral("settings.import"));
    ASSERT_TRUE(app.waitForKey(QStringLiteral("settings.import.preview")));
    const QString preview = app.texts(QStringLiteral("settings.import.preview"));
    EXPECT_TRUE(preview.contains(QStringLiteral("Schede FSRS|%1").arg(cards))) << preview.toStdString();
    EXPECT_TRUE(preview.contains(QStringLiteral("Versione del formato: 4"))) << preview.toStdString();
    app.click(QStringLiteral("settings.import.confirm"));
    ASSERT_TRUE(waitForMessage(app, QStringLiteral("Progressi importati.")))
        << app.host().snackBar().text().toStdString() << " at " << app.location().toStdString();
    EXPECT_EQ(app.location(), QStringLiteral("/settings"));
    // Compares the whole dump: card fields, the review with its id 41, target level, theme and the
    // onboarding flag. A row that was renumbered or rounded on its way through the file would show
    // up here.
    EXPECT_EQ(world.progress(), before);
    EXPECT_TRUE(app.waitFor([&] {
        const auto s = app.host().container().state(settingsProvider);
        return s.value && !s.isLoading && s.value->targetLevel == 3 && s.value->onboardingCompleted;
    })) << "the screen shows the imported settings";
}

TEST(SettingsBackup, RefusedFilesAndCancelledDialogsChangeNothing) {
    SettingsWorld world;
    seedProgress(world);
    const QString before = world.progress();
    RunningApp app(world);
    openSettings(app);

    // Cancelled save dialog: nothing shown, nothing recorded.
    app.click(QStringLiteral("settings.export"));
    // The order matters: first the dialog must have been asked for, then the button must be
    // enabled again, which marks the end of the export. Only after that does the absence of a
    // message mean something.
    ASSERT_TRUE(app.waitFor([&] { return world.picker->suggested.size() == 1; }));
    ASSERT_TRUE(app.waitFor([&] { return app.find(QStringLiteral("settings.export"))->isEnabled(); }));
    EXPECT_FALSE(app.host().snackBar().visible());
    EXPECT_EQ(app.texts(QStringLiteral("settings.lastExport")), QStringLiteral("Non hai ancora esportato i progressi."));

    const QString file = world.dir.filePath(QStringLiteral("other.json"));
    world.picker->openPath = file;
    // Four ways to be refused, each with its own message: JSON cut off before its end, JSON that
    // is no backup, a format version 9 above the 4 this application writes, and the byte 0xFF,
    // which cannot occur in UTF-8 text.
    const std::pair<QByteArray, QString> refused[] = {
        {"{\"format\": \"mirelto-backup\"", QStringLiteral("Il file scelto non è un JSON valido.")},
        {"{\"format\": \"altro\"}", QStringLiteral("Il file non ha la struttura di un backup di Mirelto.")},
        {"{\"format\": \"mirelto-backup\", \"schema_version\": 9}",
         QStringLiteral("Il file è stato creato da una versione più recente dell'app e non può essere importato.")},
        {"\"\xff\"", QStringLiteral("Non è stato possibile importare i progressi.")},
    };
    for (const auto &[text, message] : refused) {
        SCOPED_TRACE(message.toStdString());
        writeBackupFile(file, text);
        // Without this the message of the previous file could still be up while the next one is
        // being read.
        app.host().snackBar().hide();
        app.click(QStringLiteral("settings.import"));
        EXPECT_TRUE(waitForMessage(app, message));
        // A refused file must stop before the preview, since the preview is where the learner
        // could confirm the replacement.
        EXPECT_FALSE(app.shown(QStringLiteral("settings.import.preview")));
    }

    // A good file whose preview is answered "Annulla" changes nothing either.
    world.picker->savePath = file;
    app.click(QStringLiteral("settings.export"));
    ASSERT_TRUE(waitForMessage(app, QStringLiteral("Progressi esportati.")));
    // The stored progress must differ from the backup before the import is tried. With equal
    // contents, an import that ran in spite of "Annulla" would leave the same dump and go
    // unnoticed.
    world.sql(QStringLiteral("DELETE FROM review_logs"));
    const QString changed = world.progress();
    app.click(QStringLiteral("settings.import"));
    ASSERT_TRUE(app.waitForKey(QStringLiteral("settings.import.cancel")));
    app.click(QStringLiteral("settings.import.cancel"));
    EXPECT_TRUE(app.waitFor([&] { return !app.shown(QStringLiteral("settings.import.preview")); }));
    EXPECT_EQ(world.progress(), changed);
    EXPECT_NE(changed, before);
}

TEST(SettingsBackup, AnExportIsRecordedOnlyOnceItsFileIsOnDisk) {
    SettingsWorld world;
    seedProgress(world);
    // A file system of 96 KiB that the test can fill without touching the real disk. It may not be
    // possible to mount one; the other cases run all the same.
    SmallTmpfs fs(96 * 1024);
    RunningApp app(world);
    openSettings(app);
    const QString folder = world.dir.filePath(QStringLiteral("cartella"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // What the save dialog answers, and the reason expected in the message. The name shows up in
    // the trace of a failure.
    struct Case {
        const char *name;
        QString path;
        QString reason;
    };
    std::vector<Case> cases = {
        {"standard output", QStringLiteral("/dev/stdout"), QStringLiteral("Il percorso scelto non è un file normale")},
        {"an address", QStringLiteral("https://example.org/b.json"),
         QStringLiteral("Il percorso scelto non è un file su questo dispositivo")},
        {"a folder", folder, QStringLiteral("Il percorso scelto è una cartella")},
        {"a missing folder", world.dir.filePath(QStringLiteral("manca/b.json")),
         QStringLiteral("La cartella %1 non esiste").arg(world.dir.filePath(QStringLiteral("manca")))},
    };
    // Over an older backup on a device that is full.
    const QString older = fs.filePath(QStringLiteral("mirelto-progressi.json"));
    if (fs.mounted()) {
        // The older backup goes in first, while there is still room. Filling the device afterwards
        // means the new export finds no space.
        writeBackupFile(older, "{\"older\": true}");
        fs.fill();
        cases.push_back({"a full disk", older, QStringLiteral("Spazio esaurito sul dispositivo")});
    } else {
        // A printed line instead of GTEST_SKIP, because a skip would end the test and lose the
        // cases that need no mount.
        std::printf("full-disk case left out: %s\n", qPrintable(fs.why()));
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        world.picker->savePath = c.path;
        app.host().snackBar().hide();
        app.click(QStringLiteral("settings.export"));
        // The reason goes into one common sentence, which adds the full stop. For the folder it
        // ends in "... i progressi. Il percorso scelto è una cartella."
        EXPECT_TRUE(waitForMessage(app, QStringLiteral("Non è stato possibile esportare i progressi. %1.").arg(c.reason)))
            << app.host().snackBar().text().toStdString();
        // Checked in the label and in the stored settings' value. A recorded time would silence
        // the reminder although there is no backup to go back to.
        EXPECT_EQ(app.texts(QStringLiteral("settings.lastExport")), QStringLiteral("Non hai ancora esportato i progressi."));
        EXPECT_FALSE(app.host().container().state(settingsProvider).value->lastExportAt.has_value());
    }
    // The folder itself was one of the refused paths, so nothing may have been written inside it.
    EXPECT_TRUE(QDir(folder).isEmpty());
    if (fs.mounted()) {
        QFile kept(older);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray("{\"older\": true}"));
        // The two files are the older backup and the one that takes up the space. Hidden files are
        // listed as well, so a temporary file with a leading dot would raise the count.
        EXPECT_EQ(QDir(fs.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "no temporary file is left";
    }
}

TEST(SettingsBackup, ResetAdvisesAnExportAndReopensAfterACancelledOne) {
    SettingsWorld world;
    seedProgress(world);
    RunningApp app(world);
    openSettings(app);
    app.click(QStringLiteral("settings.reset"));
    ASSERT_TRUE(app.waitForKey(QStringLiteral("settings.reset.exportFirst")));
    const std::int64_t cards = world.count("cards");
    ASSERT_EQ(world.count("review_logs"), 1);
    // The full word goes into the first dialog on purpose. An empty field afterwards then proves
    // that the dialog is a new one and that an old confirmation does not carry over.
    app.typeText(QStringLiteral("AZZERA"));
    // "Esporta prima" with a cancelled save dialog opens the dialog again, advice shown, field empty.
    app.click(QStringLiteral("settings.reset.exportFirst"));
    ASSERT_TRUE(app.waitFor([&] { return world.picker->suggested.size() == 1; }));
    // The first dialog may still be closing, and it has a field with the same key. Empty text,
    // focus and advice together can hold only for the reopened one.
    ASSERT_TRUE(app.waitFor([&] {
        QQuickItem *field = app.find(QStringLiteral("settings.reset.field"));
        return field && field->property("text").toString().isEmpty() && field->hasActiveFocus() &&
               app.shown(QStringLiteral("settings.reset.exportFirst"));
    })) << "a new dialog with an empty field";
    EXPECT_FALSE(app.find(QStringLiteral("settings.reset.confirm"))->isEnabled());
    // Esc dismisses it: nothing erased, the learner stays.
    app.press(Qt::Key_Escape);
    EXPECT_TRUE(app.waitFor([&] { return !app.shown(QStringLiteral("settings.reset.dialog")); }));
    EXPECT_EQ(world.count("review_logs"), 1);
    // At least as many, not exactly as many: the day's challenge may add cards while the dialog is
    // open. An erase would lower the number.
    EXPECT_GE(world.count("cards"), cards);
    EXPECT_EQ(app.location(), QStringLiteral("/settings"));
    // After a completed export the advice is gone.
    world.picker->savePath = world.dir.filePath(QStringLiteral("first.json"));
    app.click(QStringLiteral("settings.reset"));
    ASSERT_TRUE(app.waitForKey(QStringLiteral("settings.reset.exportFirst")));
    app.click(QStringLiteral("settings.reset.exportFirst"));
    // The first save dialog was the cancelled one, so two names mean that the second has been
    // asked for. The reset dialog must then be back as well.
    ASSERT_TRUE(app.waitFor([&] { return world.picker->suggested.size() == 2 && app.shown(QStringLiteral("settings.reset.dialog")); }));
    // Waited for rather than checked at once, because the advice goes away when the recorded
    // export reaches the dialog.
    EXPECT_TRUE(app.waitFor([&] { return !app.shown(QStringLiteral("settings.reset.exportFirst")); }));
    EXPECT_TRUE(QFile::exists(*world.picker->savePath));
}

// Also false when no item has the key. A test for "not selected" therefore says little by itself
// and is best paired with one for the segment that is selected.
bool segmentSelected(RunningApp &app, const QString &key) {
    QQuickItem *i = app.find(key);
    return i && i->property("isSelected").toBool();
}

TEST(SettingsScreen, EveryControlIsStoredAndShownAgainAfterARestart) {
    SettingsWorld world;
    // Neither value is an option. 25 lies as far from 20 as from 30 and is shown as 20; 1.2 is
    // 0.05 from 1.15 but 0.1 from 1.3, so 1.15 is shown.
    world.seedSettings([](AppSettings &s) { s.dailyMinutes = 25; s.japaneseFontScale = 1.2; });
    {
        // The inner scope destroys the first application before the second starts, so the second
        // can know the changes only from what was stored.
        RunningApp app(world);
        openSettings(app);
        // Values no option holds show the nearest option and stay stored as they were.
        EXPECT_TRUE(segmentSelected(app, QStringLiteral("settings.dailyMinutes.20")));
        EXPECT_TRUE(segmentSelected(app, QStringLiteral("settings.fontScale.1.15")));
        EXPECT_EQ(app.texts(QStringLiteral("settings.examDate")), QStringLiteral("Nessuna"));
        EXPECT_FALSE(app.shown(QStringLiteral("settings.examDate.clear")));

        // Several quick changes in a row: none undoes another.
        app.click(QStringLiteral("settings.theme.dark"));
        // The clicks follow each other without waiting for a save. If one were built on settings
        // read before the previous click, it would write the old value back, and the checks after
        // the restart would find it.
        app.click(QStringLiteral("settings.target.1"));
        app.click(QStringLiteral("settings.kanaScope.all"));
        app.click(QStringLiteral("settings.dailyMinutes.30"));
        app.click(QStringLiteral("settings.fontScale.1.3"));
        app.click(QStringLiteral("settings.reduceAnimations"));
        // The exam date through the picker, opened by keyboard, confirmed with Enter: 30 days on.
        QQuickItem *pick = app.find(QStringLiteral("settings.examDate.pick"));
        pick->forceActiveFocus(Qt::TabFocusReason);
        app.press(Qt::Key_Space, QStringLiteral(" "));
        // Enter is pressed next, so the calendar grid must have the focus first; otherwise the key
        // would go to the button underneath.
        ASSERT_TRUE(app.waitFor([&] {
            QQuickItem *grid = app.find(QStringLiteral("settings.examPicker.grid"));
            return grid && grid->hasActiveFocus();
        })) << (app.window()->activeFocusItem() ? app.window()->activeFocusItem()->metaObject()->className() : "none");
        app.press(Qt::Key_Return);
        ASSERT_TRUE(app.waitForKey(QStringLiteral("settings.examDate.clear")));
        // Enter accepts the day the picker opens on, 30 days ahead: 21 days are left in March
        // after the 10th, and 9 more give 9 April, a Thursday (giovedì).
        EXPECT_EQ(app.texts(QStringLiteral("settings.examDate")), QStringLiteral("gio 9 apr"));
        // The switch and the date were the last two changes. Waiting for them keeps the
        // application from being closed before they arrive.
        ASSERT_TRUE(app.waitFor([&] {
            const auto s = app.host().container().state(settingsProvider);
            return s.value && s.value->reduceAnimations && s.value->examDate;
        }));
    }
    RunningApp again(world);
    openSettings(again);
    // A copy of the value, so the checks below all look at the same state even if the provider
    // changes meanwhile.
    const AppSettings s = *again.host().container().state(settingsProvider).value;
    EXPECT_EQ(s.themeMode, AppThemeMode::dark);
    EXPECT_EQ(s.targetLevel, 1);
    EXPECT_EQ(s.kanaScope, KanaScope::all);
    EXPECT_EQ(s.dailyMinutes, 30);
    EXPECT_EQ(s.japaneseFontScale, 1.3);
    EXPECT_TRUE(s.reduceAnimations);
    EXPECT_TRUE(segmentSelected(again, QStringLiteral("settings.theme.dark")));
    // The controls report their state under different names: target levels use "selected",
    // segments "isSelected" and the switch "checked".
    EXPECT_TRUE(again.find(QStringLiteral("settings.target.1"))->property("selected").toBool());
    EXPECT_TRUE(segmentSelected(again, QStringLiteral("settings.kanaScope.all")));
    EXPECT_TRUE(segmentSelected(again, QStringLiteral("settings.dailyMinutes.30")));
    EXPECT_TRUE(segmentSelected(again, QStringLiteral("settings.fontScale.1.3")));
    EXPECT_TRUE(again.find(QStringLiteral("settings.reduceAnimations"))->property("checked").toBool());
    EXPECT_EQ(again.texts(QStringLiteral("settings.examDate")), QStringLiteral("gio 9 apr"));
    // Clearing the date removes the date and its button.
    again.click(QStringLiteral("settings.examDate.clear"));
    EXPECT_TRUE(again.waitFor([&] { return again.texts(QStringLiteral("settings.examDate")) == QStringLiteral("Nessuna"); }));
    EXPECT_FALSE(again.shown(QStringLiteral("settings.examDate.clear")));
}

TEST(SettingsScreen, LinksOpenTheirPagesAndTheBackButtonsFallBack) {
    SettingsWorld world;
    world.seedSettings([](AppSettings &) {});
    auto opened = std::make_shared<QStringList>();
    // Records the address and answers false, which stands for a link that could not be opened. No
    // browser starts during the test, and the error message can be checked.
    world.extra.push_back(externalUrlOpenerProvider.overrideWithValue([opened](const QUrl &url) {
        *opened << url.toString();
        return rx::readyFuture(false);
    }));
    RunningApp app(world);
    openSettings(app);
    app.click(QStringLiteral("settings.privacy"));
    EXPECT_TRUE(waitForMessage(app, QStringLiteral("Non è stato possibile aprire il link.")));
    EXPECT_EQ(*opened, QStringList{privacyPageAddress()});
    app.click(QStringLiteral("settings.credits"));
    ASSERT_TRUE(app.waitFor([&] { return app.location() == QStringLiteral("/settings/credits"); }));
    ASSERT_TRUE(app.waitForKey(QStringLiteral("credits.section.0")));
    // The part before the first bar is the title of the section.
    EXPECT_EQ(app.texts(QStringLiteral("credits.section.0")).section(QLatin1Char('|'), 0, 0), QStringLiteral("KANJIDIC2"));
    EXPECT_FALSE(app.pageTexts().contains(QStringLiteral("Tatoeba"))) << "the content uses no sentences";
    app.click(QStringLiteral("credits.packageLicenses"));
    ASSERT_TRUE(app.waitForKey(QStringLiteral("licences.back")));
    EXPECT_TRUE(app.pageTexts().contains(QStringLiteral("GNU LGPL 3.0")));
    app.press(Qt::Key_Escape);
    EXPECT_TRUE(app.waitFor([&] { return !app.shown(QStringLiteral("licences")); }));

    // Reached directly, nothing to pop: about goes back to the settings, the settings to the day.
    app.host().router().go(QStringLiteral("/settings/about"));
    ASSERT_TRUE(app.waitForKey(QStringLiteral("about.website")));
    app.click(QStringLiteral("about.website"));
    // The privacy link was the first entry in the list, so the website must be the second and
    // last.
    EXPECT_TRUE(app.waitFor([&] { return opened->size() == 2; }));
    EXPECT_EQ(opened->back(), projectSiteAddress());
    app.host().router().go(QStringLiteral("/settings"));
    ASSERT_TRUE(app.waitForKey(QStringLiteral("settings.back")));
    app.click(QStringLiteral("settings.back"));
    EXPECT_TRUE(app.waitFor([&] { return app.location() == QStringLiteral("/today"); }));
}

TEST(SettingsRestore, EveryProviderThatReadsTheProgressIsRebuilt) {
    SettingsWorld world;
    world.seedSettings([](AppSettings &s) { s.targetLevel = 4; });
    // Counts how often each replaced provider runs its body. Shared ownership lets the overrides
    // keep using the map for as long as the container holds them.
    auto builds = std::make_shared<std::map<QString, int>>();
    const auto counting = [builds](const QString &name) { ++(*builds)[name]; };
    world.extra.push_back(todayChallengeProvider.overrideWith([counting](rx::Ref) -> QCoro::Task<ChallengeView> {
        counting(QStringLiteral("challenge"));
        co_return ChallengeView{};
    }));
    world.extra.push_back(kanjiOfTheDayProvider.overrideWith([counting](rx::Ref) -> QCoro::Task<std::optional<KanjiData>> {
        counting(QStringLiteral("kanjiOfTheDay"));
        co_return std::nullopt;
    }));
    world.extra.push_back(summaryProvider.overrideWith([counting](rx::Ref) -> QCoro::Task<std::optional<SummaryData>> {
        counting(QStringLiteral("summary"));
        co_return std::nullopt;
    }));
    world.extra.push_back(streakSummaryProvider.overrideWith([counting](rx::Ref) -> QCoro::Task<StreakSummary> {
        counting(QStringLiteral("streak"));
        co_return StreakSummary{};
    }));
    world.extra.push_back(backupReminderProvider.overrideWith([counting](rx::Ref) -> QCoro::Task<bool> {
        counting(QStringLiteral("reminder"));
        co_return false;
    }));
    // A bare container without a window, so nothing but this test asks for the providers. Retries
    // are off because a repeated attempt would add to the counts.
    rx::Container c(world.overrides(), rx::RetryPolicy::none());
    EXPECT_EQ(await(c.future(settingsProvider)).targetLevel, 4);
    // The first round of reads builds each of the five providers once and leaves the results
    // cached.
    await(c.future(todayChallengeProvider));
    await(c.future(kanjiOfTheDayProvider));
    await(c.future(summaryProvider));
    await(c.future(streakSummaryProvider));
    await(c.future(backupReminderProvider));
    // The rows change behind the providers, as an import does.
    world.sql(QStringLiteral("UPDATE settings SET target_level = 1"));
    // Until this call the container would go on answering with level 4, since an UPDATE through
    // another connection tells the providers nothing.
    invalidateAfterRestore(c);
    EXPECT_EQ(await(c.future(settingsProvider)).targetLevel, 1);
    await(c.future(todayChallengeProvider));
    await(c.future(kanjiOfTheDayProvider));
    await(c.future(summaryProvider));
    await(c.future(streakSummaryProvider));
    await(c.future(backupReminderProvider));
    // One build before the invalidation and one after make 2. A count of 1 would mean that a stale
    // result was served, and 3 that something was rebuilt twice.
    for (const char *name : {"challenge", "kanjiOfTheDay", "summary", "streak", "reminder"})
        EXPECT_EQ((*builds)[QString::fromLatin1(name)], 2) << name;

    // The browser's service, the stamps and every kanji page are stale too (named, or through what they watch).
    std::map<QString, int> staled;
    std::vector<rx::Subscription> subs;
    const auto watch = [&](const rx::ProviderBase &p, const QString &name) {
        subs.push_back(c.listen(p, [&staled, name] { ++staled[name]; }));
    };
    watch(browseServiceProvider, QStringLiteral("browse"));
    watch(stampsCollectionProvider, QStringLiteral("stamps"));
    watch(kanjiDetailPageProvider(QString::fromUtf8("日")), QStringLiteral("kanji 日"));
    watch(kanjiDetailPageProvider(QString::fromUtf8("本")), QStringLiteral("kanji 本"));
    // They must be loaded before they can become stale; a provider that was not built has nothing
    // to invalidate.
    await(c.future(browseServiceProvider));
    await(c.future(stampsCollectionProvider));
    await(c.future(kanjiDetailPageProvider(QString::fromUtf8("日"))));
    await(c.future(kanjiDetailPageProvider(QString::fromUtf8("本"))));
    // The first loading may have notified the listeners too. Clearing here leaves just what the
    // invalidation causes.
    staled.clear();
    invalidateAfterRestore(c);
    // More than zero rather than an exact number, because one invalidation may notify a listener
    // more than once.
    for (const char *name : {"browse", "stamps", "kanji 日", "kanji 本"})
        EXPECT_GT(staled[QString::fromUtf8(name)], 0) << name;
    // The subscriptions belong to the container, so they are given up while it still exists.
    subs.clear();
    c.dispose();
}

}  // namespace
}  // namespace mirelto::screens

namespace mirelto::screens {
namespace {

TEST(ReminderCards, ARecordedExportHidesTheBackupReminderAtOnceAndTheInstallHintNeverShows) {
    SettingsWorld world;
    seedProgress(world);
    *world.now += std::chrono::hours(15 * 24);
    world.picker->savePath = world.dir.filePath(QStringLiteral("b.json"));
    RunningApp app(world);
    // The clock stands 15 days later than the world's start and no export is recorded, so the
    // reminder is due as soon as Today appears.
    ASSERT_TRUE(app.waitForKey(QStringLiteral("today.backupReminder")));
    EXPECT_FALSE(app.shown(QStringLiteral("today.safariHint")));
    EXPECT_FALSE(await(app.host().container().future(safariInstallHintProvider)));
    // The close button is reachable by keyboard too; here the action leads to the data card.
    EXPECT_NE(app.find(QStringLiteral("today.backupReminder.close"))->property("focusPolicy").toInt(), int(Qt::NoFocus));
    app.click(QStringLiteral("today.backupReminder.action"));
    ASSERT_TRUE(app.waitForKey(QStringLiteral("settings.export")));
    app.click(QStringLiteral("settings.export"));
    ASSERT_TRUE(waitForMessage(app, QStringLiteral("Progressi esportati.")));
    app.click(QStringLiteral("settings.back"));
    ASSERT_TRUE(app.waitFor([&] { return app.location() == QStringLiteral("/today"); }));
    // The application was not restarted: the export recorded in the settings must reach Today by
    // itself and take the card away.
    EXPECT_TRUE(app.waitFor([&] { return !app.shown(QStringLiteral("today.backupReminder")); }));
}

}  // namespace
}  // namespace mirelto::screens

namespace mirelto::screens {
namespace {

// MIRELTO_SHOTS_DIR names a folder; run it under a real display for the Material look.
TEST(SettingsScreenshots, SettingsAboutCreditsLicencesAndDialogsInBothThemes) {
    const QString out = qEnvironmentVariable("MIRELTO_SHOTS_DIR");
    if (out.isEmpty()) GTEST_SKIP() << "MIRELTO_SHOTS_DIR not set";
    // Three widths in two themes, nine pictures each, plus the save dialog at the end: 55 files
    // with names like settings-1280-dark-top.png. Each combination gets its own world, so
    // scrolling and exports do not carry over.
    for (const int width : {1280, 700, 480}) {
        for (const bool dark : {false, true}) {
            SettingsWorld world;
            seedProgress(world);
            RunningApp app(world);
            app.window()->resize(width, 800);
            app.host().forceThemeMode(dark ? AppThemeMode::dark : AppThemeMode::light);
            const QString tag = QString::number(width) + (dark ? QStringLiteral("-dark-") : QStringLiteral("-light-"));
            auto shot = [&](const QString &name) {
                // Lets transitions come to rest; a picture taken at once could catch a page or
                // dialog halfway in.
                QTest::qWait(400);
                app.window()->grabWindow().save(out + QStringLiteral("/settings-") + tag + name + QStringLiteral(".png"));
            };
            openSettings(app);
            shot(QStringLiteral("top"));
            // Scroll to the data card and to the end.
            QQuickItem *flick = app.find(QStringLiteral("settings.scroller"));
            flick->setProperty("contentY", 900);
            shot(QStringLiteral("middle"));
            // The furthest scroll position is the content height less the visible height: content
            // of 2000 in a view of 700 ends at 1300.
            flick->setProperty("contentY", flick->property("contentHeight").toReal() - flick->height());
            shot(QStringLiteral("bottom"));
            app.click(QStringLiteral("settings.reset"));
            app.waitForKey(QStringLiteral("settings.reset.dialog"));
            shot(QStringLiteral("reset"));
            app.press(Qt::Key_Escape);
            app.waitFor([&] { return !app.shown(QStringLiteral("settings.reset.dialog")); });
            world.picker->savePath = world.dir.filePath(QStringLiteral("b.json"));
            // Export and import use the same file, so the import preview has a good backup to
            // show.
            world.picker->openPath = *world.picker->savePath;
            app.click(QStringLiteral("settings.export"));
            waitForMessage(app, QStringLiteral("Progressi esportati."));
            app.click(QStringLiteral("settings.import"));
            app.waitForKey(QStringLiteral("settings.import.preview"));
            shot(QStringLiteral("import"));
            app.click(QStringLiteral("settings.import.cancel"));
            app.click(QStringLiteral("settings.examDate.pick"));
            app.waitForKey(QStringLiteral("settings.examPicker.ok"));
            shot(QStringLiteral("picker"));
            app.press(Qt::Key_Escape);
            app.host().router().go(QStringLiteral("/settings/about"));
            app.waitForKey(QStringLiteral("about.website"));
            shot(QStringLiteral("about"));
            app.host().router().go(QStringLiteral("/settings/credits"));
            app.waitForKey(QStringLiteral("credits.packageLicenses"));
            shot(QStringLiteral("credits"));
            app.click(QStringLiteral("credits.packageLicenses"));
            app.waitForKey(QStringLiteral("licences.back"));
            shot(QStringLiteral("licences"));
        }
    }
    // The application's own save dialog, with the suggested name.
    DailyWorld world;
    // A plain DailyWorld, without the replaced picker of SettingsWorld, so the click below opens
    // the real dialog.
    world.seedSettings([](AppSettings &) {});
    RunningApp app(world);
    app.window()->resize(1280, 800);
    openSettings(app);
    app.click(QStringLiteral("settings.export"));
    QTest::qWait(1500);
    app.window()->grabWindow().save(out + QStringLiteral("/settings-1280-light-savedialog.png"));
}

}  // namespace
}  // namespace mirelto::screens

namespace mirelto::screens {
namespace {

// Dialogs that stay open until the test answers them.
struct PendingPicker final : BackupFilePicker {
    // Null until a dialog is asked for, which is what a test waits on. It keeps the promise alive
    // while the application holds its future.
    std::unique_ptr<QPromise<std::optional<QString>>> pending;
    QFuture<std::optional<QString>> start() {
        pending = std::make_unique<QPromise<std::optional<QString>>>();
        pending->start();
        return pending->future();
    }
    QFuture<std::optional<QString>> pickSavePath(const QString &) override { return start(); }
    QFuture<std::optional<QString>> pickOpenPath() override { return start(); }
    void answer(std::optional<QString> path) {
        // Moved out before the answer is given: finishing may run code that opens the next dialog,
        // and its new promise must not be mixed up with this one. A dialog has to be pending when
        // this is called.
        auto p = std::move(pending);
        p->addResult(path);
        p->finish();
    }
};

TEST(SettingsBackup, WhileAnExportRunsOnlyTheDataButtonsWaitAndLeavingTheScreenRecordsNothing) {
    DailyWorld world;
    world.seedSettings([](AppSettings &) {});
    auto picker = std::make_shared<PendingPicker>();
    world.extra.push_back(backupFilePickerProvider.overrideWithValue(std::shared_ptr<BackupFilePicker>(picker)));
    RunningApp app(world);
    openSettings(app);
    app.click(QStringLiteral("settings.export"));
    // From here the export hangs on an unanswered dialog, a state that lasts as long as the checks
    // need.
    ASSERT_TRUE(app.waitFor([&] { return picker->pending != nullptr; }));
    for (const char *key : {"settings.export", "settings.import", "settings.reset"})
        EXPECT_FALSE(app.find(QString::fromLatin1(key))->isEnabled()) << key;
    EXPECT_TRUE(app.shown(QStringLiteral("settings.busy")));
    // The other settings stay usable meanwhile.
    app.click(QStringLiteral("settings.theme.dark"));
    EXPECT_TRUE(app.waitFor([&] {
        const auto s = app.host().container().state(settingsProvider);
        return s.value && s.value->themeMode == AppThemeMode::dark;
    }));
    // The learner leaves while the save dialog is open: the file is written, the export not recorded.
    app.host().router().go(QStringLiteral("/today"));
    // The answer has to come after the page has gone, or the export would still find its screen
    // and be recorded.
    ASSERT_TRUE(app.waitFor([&] { return !app.shown(QStringLiteral("settings")); }));
    const QString file = world.dir.filePath(QStringLiteral("late.json"));
    picker->answer(file);
    EXPECT_TRUE(app.waitFor([&] { return QFile::exists(file); }));
    // Something that must not happen cannot be waited for, so a late record or message gets a
    // short time to show itself.
    QTest::qWait(50);
    EXPECT_FALSE(app.host().container().state(settingsProvider).value->lastExportAt.has_value());
    EXPECT_FALSE(app.host().snackBar().visible());
}

// File dialogs that remember what they were asked and answer with a path of the test's.
struct RecordingFileDialogs final : FileDialogs {
    QString suggested;
    // Must be set before a dialog is asked for. It is returned as a chosen path even when empty,
    // so these dialogs cannot play a cancelled one.
    QString answer;
    QFuture<std::optional<QString>> chooseSaveLocation(const QString &name) override {
        suggested = name;
        return rx::readyFuture<std::optional<QString>>(answer);
    }
    QFuture<std::optional<QString>> chooseFileToOpen() override {
        return rx::readyFuture<std::optional<QString>>(answer);
    }
};

TEST(SettingsBackup, TheApplicationsPickerAsksThePlatformsFileDialogs) {
    // The picker is not replaced here. The application's own implementation runs, down to the
    // platform service that it calls.
    DailyWorld world;
    world.seedSettings([](AppSettings &) {});
    auto dialogs = std::make_shared<RecordingFileDialogs>();
    dialogs->answer = world.dir.filePath(QStringLiteral("chosen.json"));
    // The services are one object for the whole process, so a replacement would leak into later
    // tests. The guard puts the old one back even when an ASSERT returns early, and since it is
    // declared before the application it acts after the application is gone.
    const std::shared_ptr<FileDialogs> before = std::exchange(PlatformServices::instance().fileDialogs, dialogs);
    const auto restore = qScopeGuard([&] { PlatformServices::instance().fileDialogs = before; });
    RunningApp app(world);
    openSettings(app);
    app.click(QStringLiteral("settings.export"));
    ASSERT_TRUE(waitForMessage(app, QStringLiteral("Progressi esportati.")));
    EXPECT_EQ(dialogs->suggested, QStringLiteral("mirelto-progressi-2026-03-10.json"));
    // Reading the file back through the backup parser shows that the dialog's path received a real
    // backup, with its single row of settings.
    EXPECT_TRUE(BackupService::analyze(readBackupFileAt(dialogs->answer)).document.table(QStringLiteral("settings"))->rows.size() == 1);
}

}  // namespace
}  // namespace mirelto::screens

namespace mirelto::screens {
namespace {

// Settings kept in memory, whose writes fail while `failing` is set.
struct FlakyStore final : SettingsStore {
    AppSettings row;
    bool failing = false;
    // With the onboarding done, start-up leads on to Today, where the challenge is read for the
    // first time.
    FlakyStore() { row.onboardingCompleted = true; }
    QFuture<AppSettings> ensureSettings(Instant) override { return rx::readyFuture(row); }
    QFuture<void> saveSettings(const AppSettings &s, Instant) override {
        // The failure travels in the future and is not thrown here. The row stays as it was, as it
        // would in a store that could not write.
        if (failing) return rx::failedFuture<void>(std::make_exception_ptr(StateError(QStringLiteral("disco pieno"))));
        row = s;
        return rx::readyFuture();
    }
    QFuture<AppSettings> markExported(Instant now) override {
        row.lastExportAt = now;
        return rx::readyFuture(row);
    }
    std::optional<QString> contentVersion() override { return std::nullopt; }
};

TEST(SettingsScreen, AFailedSaveKeepsTheOldChoiceAndAKanaChangeReloadsTheChallengeAnyway) {
    DailyWorld world;
    auto store = std::make_shared<FlakyStore>();
    auto challengeBuilds = std::make_shared<int>(0);
    world.extra.push_back(settingsStoreProvider.overrideWithValue(store));
    world.extra.push_back(todayChallengeProvider.overrideWith([challengeBuilds](rx::Ref) -> QCoro::Task<ChallengeView> {
        ++*challengeBuilds;
        co_return ChallengeView{};
    }));
    RunningApp app(world);
    openSettings(app);
    // Today has already built the challenge on the way to the settings, so only an increase over
    // this number counts.
    const int before = *challengeBuilds;
    store->failing = true;
    app.click(QStringLiteral("settings.kanaScope.all"));
    EXPECT_TRUE(waitForMessage(app, QStringLiteral("Qualcosa è andato storto.")));
    // The control must fall back to the stored choice. Checking "none" as well as "all" rules out
    // that no segment is selected.
    EXPECT_TRUE(segmentSelected(app, QStringLiteral("settings.kanaScope.none")));
    EXPECT_FALSE(segmentSelected(app, QStringLiteral("settings.kanaScope.all")));
    EXPECT_EQ(store->row.kanaScope, KanaScope::none);
    // Nobody may be listening to the challenge while the settings are open, and a stale provider
    // is rebuilt when it is asked for. The call in the loop does the asking.
    EXPECT_TRUE(app.waitFor([&] {
        (void)app.host().container().future(todayChallengeProvider);
        return *challengeBuilds > before;
    })) << "the challenge is read again from the stored settings";
    store->failing = false;
    // The store works again, so the same control must now save: an earlier failure must not leave
    // it blocked.
    app.click(QStringLiteral("settings.kanaScope.katakana"));
    EXPECT_TRUE(app.waitFor([&] { return segmentSelected(app, QStringLiteral("settings.kanaScope.katakana")); }));
    EXPECT_EQ(store->row.kanaScope, KanaScope::katakana);
}

}  // namespace
}  // namespace mirelto::screens

namespace mirelto::screens {
namespace {

TEST(SettingsBackup, AResetLandsOnTheOnboardingEvenWhenTheScreenWasLeftMeanwhile) {
    SettingsWorld world;
    seedProgress(world);
    RunningApp app(world);
    openSettings(app);
    app.click(QStringLiteral("settings.reset"));
    ASSERT_TRUE(app.waitForKey(QStringLiteral("settings.reset.field")));
    app.typeText(QStringLiteral("AZZERA"));
    QQuickItem *confirm = app.find(QStringLiteral("settings.reset.confirm"));
    ASSERT_TRUE(confirm->isEnabled());
    // Hold the progress worker, so the erasing waits until the screen is gone.
    std::shared_ptr<ProgressDatabase> db = await(app.host().container().future(progressDatabaseProvider));
    // The semaphore starts at 0, so the job below blocks the database worker until release() is
    // called. Work queued after it, here the erasing, has to wait. The job holds its own reference
    // to the gate.
    auto gate = std::make_shared<QSemaphore>();
    db->run([gate](sql::Database &) { gate->acquire(); });
    // A QPointer turns null when its object is destroyed, so it can tell when the screen is really
    // gone without keeping it alive.
    QPointer<SettingsVm> vm = settingsVm(app);
    ASSERT_TRUE(vm);
    // Emits the signal directly and returns at once, so the navigation on the next line follows
    // before the erasing can go ahead.
    QMetaObject::invokeMethod(confirm, "clicked");
    app.host().router().go(QStringLiteral("/today"));
    ASSERT_TRUE(app.waitFor([&] { return vm.isNull(); })) << "the settings screen is gone";
    gate->release();
    // The learner had moved on to Today, but the progress shown there no longer exists, so the
    // application has to leave for the onboarding.
    EXPECT_TRUE(app.waitFor([&] { return app.location() == QStringLiteral("/onboarding"); }));
    EXPECT_EQ(world.count("review_logs"), 0);
    EXPECT_TRUE(app.waitFor([&] {
        const auto s = app.host().container().state(settingsProvider);
        return s.value && !s.isLoading && !s.value->onboardingCompleted;
    }));
}

}  // namespace
}  // namespace mirelto::screens

namespace mirelto::screens {
namespace {

// A second press of "Azzera tutti i dati" while the counts of the first are still being read opens
// no second dialog behind the first, and the one dialog shown still erases when confirmed.
TEST(SettingsBackup, ASecondResetPressWhileTheCountsAreReadOpensOneDialogThatStillWorks) {
    SettingsWorld world;
    seedProgress(world);
    RunningApp app(world);
    openSettings(app);
    std::shared_ptr<ProgressDatabase> db = await(app.host().container().future(progressDatabaseProvider));
    auto gate = std::make_shared<QSemaphore>();
    db->run([gate](sql::Database &) { gate->acquire(); });
    QQuickItem *reset = app.find(QStringLiteral("settings.reset"));
    // Both presses happen without the event loop running in between and with the worker held, so
    // the second one surely arrives before the counts of the first.
    QMetaObject::invokeMethod(reset, "clicked");
    QMetaObject::invokeMethod(reset, "clicked");
    gate->release();
    ASSERT_TRUE(app.waitForKey(QStringLiteral("settings.reset.field")));
    // Gives a second dialog time to open, should there be one, before the typing starts.
    QTest::qWait(50);
    app.typeText(QStringLiteral("AZZERA"));
    QQuickItem *confirm = app.find(QStringLiteral("settings.reset.confirm"));
    ASSERT_TRUE(confirm->isEnabled());
    app.click(QStringLiteral("settings.reset.confirm"));
    EXPECT_TRUE(app.waitFor([&] { return app.location() == QStringLiteral("/onboarding"); }));
    EXPECT_EQ(world.count("review_logs"), 0);
}

}  // namespace
}  // namespace mirelto::screens

namespace mirelto::screens {
namespace {

// Every Text at or below `item` that shows `text`.
QList<QQuickItem *> textItemsShowing(QQuickItem *item, const QString &text) {
    // Walks the visual children, depth first. Buttons and other controls also have a "text";
    // asking for "textFormat" as well leaves those out and keeps the items that draw the string. A
    // null item gives an empty list.
    QList<QQuickItem *> out;
    if (!item) return out;
    if (item->property("text").toString() == text && item->metaObject()->indexOfProperty("textFormat") >= 0)
        out << item;
    for (QQuickItem *child : item->childItems()) out += textItemsShowing(child, text);
    return out;
}

// The names, versions and licences of the content's sources come from the content asset: the
// credits and the licence page show them as they stand, never read as markup.
TEST(SettingsScreen, SourcesNamedByTheContentAssetAreShownAsPlainText) {
    SettingsWorld world;
    world.seedSettings([](AppSettings &) {});
    // If this were read as markup, the learner would see bold and italic words without the tags.
    // The text property holds the same string either way, so the tests below look at the format
    // and not at the text.
    const QString name = QStringLiteral("<b>fonte</b> & <i>altro</i>");
    world.extra.push_back(contentSourcesProvider.overrideWithValue(
        std::vector<ContentSource>{{name, QStringLiteral("<u>1</u>"), QStringLiteral("CC0")}}));
    RunningApp app(world);
    openSettings(app);
    app.click(QStringLiteral("settings.credits"));
    ASSERT_TRUE(app.waitForKey(QStringLiteral("credits.section.0")));
    const QList<QQuickItem *> titles = textItemsShowing(app.find(QStringLiteral("credits.section.0")), name);
    // An empty list would let the loop below pass without having looked at anything.
    ASSERT_FALSE(titles.isEmpty());
    for (QQuickItem *t : titles) EXPECT_EQ(t->property("textFormat").toInt(), int(Qt::PlainText)) << "credits title";
    app.click(QStringLiteral("credits.packageLicenses"));
    ASSERT_TRUE(app.waitForKey(QStringLiteral("licences.back")));
    // The licence page shows name and version as one string, here "<b>fonte</b> & <i>altro</i>
    // <u>1</u>".
    const QString entry = name + QStringLiteral(" <u>1</u>");
    QList<QQuickItem *> entries;
    ASSERT_TRUE(app.waitFor([&] {
        // Collected anew at each attempt, since the entries may appear after the page's back
        // button does.
        entries = textItemsShowing(app.find(QStringLiteral("licences")), entry);
        return !entries.isEmpty();
    }));
    for (QQuickItem *t : entries) EXPECT_EQ(t->property("textFormat").toInt(), int(Qt::PlainText)) << "licence entry";
}

}  // namespace
}  // namespace mirelto::screens

namespace mirelto::screens {
namespace {

// The import preview opens with its harmless answer focused: Enter pressed once more after
// choosing the file keeps the data; the replacement takes a deliberate Tab to "Sostituisci i dati".
TEST(SettingsBackup, EnterOnAFreshImportPreviewKeepsTheDataAndTabReachesTheReplacement) {
    SettingsWorld world;
    seedProgress(world);
    const QString file = world.dir.filePath(QStringLiteral("other.json"));
    RunningApp app(world);
    openSettings(app);
    {
        // A backup of another progress: one card, no review.
        std::shared_ptr<ProgressDatabase> db = await(app.host().container().future(progressDatabaseProvider));
        BackupService service(db);
        // Built from the running application's own database and then cut down, so the file is
        // valid in every respect except for its smaller content.
        BackupDocument doc = await(service.buildDocument(app.host().container().read(clockProvider)()));
        for (BackupTable &t : doc.tables)
            if (t.name == QStringLiteral("review_logs")) t.rows.clear();
            else if (t.name == QStringLiteral("cards")) t.rows.resize(std::min<std::size_t>(t.rows.size(), 1));
        writeBackupFile(file, backupDocumentJson(doc));
    }
    world.picker->openPath = file;
    // Taken after openSettings, so the day's new cards are in it and cannot be mistaken for a
    // change made by the import.
    const QString before = world.progress();
    app.click(QStringLiteral("settings.import"));
    ASSERT_TRUE(app.waitForKey(QStringLiteral("settings.import.preview")));
    ASSERT_TRUE(app.waitFor([&] { return app.find(QStringLiteral("settings.import.cancel"))->hasActiveFocus(); }));
    app.press(Qt::Key_Return);
    EXPECT_TRUE(app.waitFor([&] { return !app.shown(QStringLiteral("settings.import.preview")); }));
    // Allows an import started by mistake to reach the database before the dump is compared.
    QTest::qWait(50);
    EXPECT_EQ(world.progress(), before);
    EXPECT_EQ(world.count("review_logs"), 1);

    app.click(QStringLiteral("settings.import"));
    ASSERT_TRUE(app.waitForKey(QStringLiteral("settings.import.preview")));
    ASSERT_TRUE(app.waitFor([&] { return app.find(QStringLiteral("settings.import.cancel"))->hasActiveFocus(); }));
    app.press(Qt::Key_Tab);
    ASSERT_TRUE(app.waitFor([&] { return app.find(QStringLiteral("settings.import.confirm"))->hasActiveFocus(); }));
    app.press(Qt::Key_Return);
    ASSERT_TRUE(waitForMessage(app, QStringLiteral("Progressi importati.")));
    // The seeded progress had one review and the file has none, so a zero can come only from the
    // replacement. The single card is the one that was left in the file.
    EXPECT_EQ(world.count("review_logs"), 0);
    EXPECT_EQ(world.count("cards"), 1);
}

}  // namespace
}  // namespace mirelto::screens

namespace mirelto::screens {
namespace {

// Settings whose reading fails while `failingReads` is set.
struct UnreadableStore final : SettingsStore {
    AppSettings row;
    bool failingReads = false;
    // Collects each write in order, so a test can show that none took place.
    std::vector<AppSettings> saved;
    UnreadableStore() { row.onboardingCompleted = true; }
    QFuture<AppSettings> ensureSettings(Instant) override {
        // The error arrives through the future, in the way a provider reading the settings
        // receives it.
        if (failingReads)
            return rx::failedFuture<AppSettings>(std::make_exception_ptr(StateError(QStringLiteral("disco illeggibile"))));
        return rx::readyFuture(row);
    }
    QFuture<void> saveSettings(const AppSettings &s, Instant) override {
        saved.push_back(s);
        row = s;
        return rx::readyFuture();
    }
    QFuture<AppSettings> markExported(Instant now) override {
        row.lastExportAt = now;
        return rx::readyFuture(row);
    }
    std::optional<QString> contentVersion() override { return std::nullopt; }
};

// When the settings cannot be read again (after an import replaced them, say), the screen shows
// the error view with its retry instead of the settings it held before: a control used on that old
// value would write it back over the stored row.
TEST(SettingsScreen, SettingsThatCannotBeReadAgainShowTheErrorViewAndTheRetryBringsThemBack) {
    DailyWorld world;
    auto store = std::make_shared<UnreadableStore>();
    world.extra.push_back(settingsStoreProvider.overrideWithValue(store));
    RunningApp app(world);
    openSettings(app);
    // The failure must be switched on before the invalidation, because that is what makes the
    // screen read again.
    store->failingReads = true;
    store->row.targetLevel = 1;  // what the rows now hold, unreadable for the moment
    app.host().container().invalidate(settingsProvider);
    ASSERT_TRUE(app.waitFor([&] { return app.shown(QStringLiteral("settings.error.retry")); }));
    // The old controls must be gone and not just covered by the message, as a click on one would
    // save the outdated settings.
    EXPECT_FALSE(app.shown(QStringLiteral("settings.theme.dark")));
    EXPECT_TRUE(app.pageTexts().contains(QStringLiteral("Non è stato possibile caricare i progressi.")));
    // The store is readable again before the click, so this retry is expected to succeed at the
    // first attempt.
    store->failingReads = false;
    app.click(QStringLiteral("settings.error.retry"));
    ASSERT_TRUE(app.waitFor([&] { return app.shown(QStringLiteral("settings.theme.dark")); }));
    // Level 1 was put into the store after the screen had first loaded with the default of 2.
    // Seeing it selected proves that the retry read the row again and did not bring back the
    // earlier value.
    EXPECT_TRUE(app.waitFor([&] { return app.find(QStringLiteral("settings.target.1"))->property("selected").toBool(); }));
    // Neither the error view nor the retry may write: the row that could not be read has to come
    // through untouched.
    EXPECT_TRUE(store->saved.empty());
}

}  // namespace
}  // namespace mirelto::screens
