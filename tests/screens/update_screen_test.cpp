// The update card on Today and the settings section, end to end against a local manifest
// server: the start-up check after the first frame, "Scarica", "Ignora", "Cerca ora" with its
// line and snack bar, the switch, and manifest texts shown as plain text.
#include "app/providers/app_providers.h"
#include "app/providers/settings_controller.h"
#include "data/update/local_http_server.h"
#include "data/update/release_keys.h"
#include "features/update/update_preferences.h"
#include "features/update/update_providers.h"
#include "screens/support/ui_harness.h"
#include "screens/support/view_test.h"
#include "support/await.h"
#include "support/update_support.h"

#include <QHostAddress>
#include <QImage>
#include <QQuickWindow>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace mirelto {
namespace {

using testing::LocalHttpServer;
using testing::UiHarness;

using IniPrefs = testing::IniPreferenceStore;

// Runs the program's start-up check for the life of one test.
struct StartupCheckInstalled {
    // Declare this before the harness in a test: locals are destroyed in reverse order, so the
    // harness goes first and the check is cleared after it.
    StartupCheckInstalled() { installStartupUpdateCheck(); }
    // The setter is static, so what it holds is not tied to one host. Handing it an empty check
    // keeps the start-up check out of later tests, some of which assert that the server got no
    // request at all.
    ~StartupCheckInstalled() { AppHost::setUpdateCheck({}); }
};

// What one test shares with the program: manifest server, signing key, preferences file, clock and
// version. Fill in the fields before start(), which copies their values into the harness options;
// a later change to `version` or `appImage` does not reach the running program. The server and the
// preferences file stay live, so a test can still change an answer or read a stored value. Declare
// it before the harness, so that the server outlives the program using it.
struct UpdateWorld {
    LocalHttpServer server;
    // publish() signs with this pair and start() gives its public half to the client, so the two
    // must come from the same object for a signature to match.
    testing::TestKeyPair key;
    QTemporaryDir prefsDir;
    // A Thursday, which is why the section is expected to print "gio 31 dic, 10:00" after a check.
    Instant now = localInstant(2026, 12, 31, 10, 0);
    // Lower than the 1.3.0 the tests publish, so that release counts as an update. Resetting it
    // makes the version provider fail instead of giving an empty version.
    std::optional<AppVersionInfo> version = AppVersionInfo{QStringLiteral("1.2.0"), QStringLiteral("7")};
    // Empty stands for a program not run from an AppImage. start() overrides the provider in both
    // cases, so the result does not depend on how the tests themselves are run.
    std::optional<QString> appImage;

    void publish(const QString &v, bool critical = false,
                 const QString &notes = QStringLiteral("## Giochi più rapidi\n\n- **Nuovo** gioco")) {
        // Built once and used twice: the signature covers exact bytes, so the manifest that is
        // served and the one that is signed must be the same array.
        const QByteArray m = testing::manifestFor(v, critical, notes);
        server.set(kManifestPath, LocalHttpServer::ok(m));
        server.set(kSignaturePath, LocalHttpServer::ok(key.signatureFile(m)));
    }
    QString prefsPath() const { return prefsDir.filePath(QStringLiteral("prefs.ini")); }
    // Opens its own store over the path the program's store uses, so a test looks the value up by
    // file and key and needs no access to the program's objects.
    std::optional<QVariant> stored(const QString &key) { return IniPrefs(prefsPath()).value(key); }

    // Returns a harness that is built but not started; the caller still calls start() on it. That
    // leaves a gap between the two steps in which the data directory already exists and the
    // program has not yet read it.
    std::unique_ptr<UiHarness> start() {
        UiHarness::Options o;
        o.now = now;
        // Without retries a provider that fails, such as the throwing version below, settles in
        // its error at once instead of keeping the test waiting.
        o.retry = rx::RetryPolicy::none();
        UpdateClientConfig config;
        config.server = server.baseUrl();
        // Bounds a check whose answer stalls: the program gives up after 2 seconds, well inside
        // the 10 seconds the tests wait for a check to end.
        config.timeout = std::chrono::milliseconds(2000);
        config.publicKeys = {key.publicBase64()};
        // The lambda below captures this pointer by value, so the store lives as long as the
        // override that hands it out.
        auto prefs = std::make_shared<IniPrefs>(prefsPath());
        o.overrides = {
            updateClientConfigProvider.overrideWithValue(config),
            updatePreferencesStoreProvider.overrideWithValue(std::make_shared<SharedPreferencesUpdateStore>(
                [prefs]() -> std::shared_ptr<PreferenceStore> { return prefs; })),
            appImagePathProvider.overrideWithValue(appImage),
        };
        if (version) {
            o.overrides.push_back(appVersionProvider.overrideWithValue(*version));
        } else {
            o.overrides.push_back(appVersionProvider.overrideWith([](rx::Ref) -> QCoro::Task<AppVersionInfo> {
                throw Error(QStringLiteral("Informazioni sul pacchetto non disponibili"));
                // Not reached, but the co_return makes the lambda a coroutine. The exception is
                // then kept in the task and surfaces where the task is awaited, instead of leaving
                // the call itself.
                co_return AppVersionInfo{};
            }));
        }
        auto ui = std::make_unique<UiHarness>(o);
        // Has to come after the harness is built, because its temporary folder is created with it,
        // and before it starts, because the program decides between onboarding and Today from
        // these settings.
        seedSettings(ui->dataDir());
        return ui;
    }

    // Onboarding done, so the program opens on Today.
    void seedSettings(const QString &dir) {
        // A copy, so that the clock lambda captures a plain value and not this object.
        const Instant at = now;
        // A short-lived container over the same folder as the program's, so the settings are
        // written by the program's own providers and no file format is repeated here.
        rx::Container c({appDirectoriesProvider.overrideWithValue(std::make_shared<testing::FolderDirectories>(dir)),
                         clockProvider.overrideWithValue([at] { return at; })},
                        rx::RetryPolicy::none());
        // Loaded before it is changed, so the save writes the defaults back with one field
        // altered.
        AppSettings s = testing::await(c.future(settingsProvider));
        s.onboardingCompleted = true;
        testing::await(c.notifier(settingsProvider).save(s));
        // Closed before the harness starts, so the seeding container and the program's do not work
        // on the same files together.
        c.dispose();
    }
};

// Searches below one item instead of the whole window. Today and the settings section both contain
// an "update-card", and a search from the window's root could return the one on Today.
QQuickItem *within(QQuickItem *root, const QString &key) { return testing::itemByKey(root, key); }
// False for null too, so EXPECT_FALSE(shown(within(...))) holds both for a hidden item and for one
// that was not created.
bool shown(QQuickItem *item) { return testing::isShown(item); }

// The 600-pixel spacer in a 300-pixel viewport puts the whole section below the fold. Its items
// still count as shown, since clipping does not change `visible`, but reaching them on screen
// takes a scroll.
const QByteArray kSectionQml = R"(
import QtQuick
import Mirelto
Flickable {
    width: 700; height: 300
    contentHeight: column.height
    clip: true
    Column {
        id: column
        width: 660
        Item { width: 1; height: 600 }
        UpdateSettingsSection { width: 660 }
    }
}
)";

TEST(UpdateScreens, StartupCheckShowsTheCardOnTodayAndScaricaOpensTheReleasePage) {
    StartupCheckInstalled check;
    UpdateWorld world;
    world.publish(QStringLiteral("1.3.0"));
    auto ui = world.start();
    ASSERT_TRUE(ui->start());
    ASSERT_TRUE(ui->waitForLocation(QStringLiteral("/today"), 15000));
    ASSERT_TRUE(ui->waitForVisible(QStringLiteral("update-card"), 10000));
    QQuickItem *card = ui->findVisible(QStringLiteral("update-card"));
    const QStringList texts = UiHarness::texts(card);
    EXPECT_TRUE(texts.contains(QStringLiteral("È disponibile la versione 1.3.0"))) << texts.join('|').toStdString();
    // The heading of the default notes, "## Giochi più rapidi", is expected without its Markdown
    // marks.
    EXPECT_TRUE(texts.contains(QStringLiteral("Giochi più rapidi")));
    EXPECT_FALSE(ui->findVisible(QStringLiteral("update.appImageHint")));
    // Stored as text, in milliseconds since the epoch, and taken from the harness's fixed clock,
    // so the comparison can be exact.
    EXPECT_EQ(world.stored(kUpdateLastCheckKey)->toString(), QString::number(msecsSinceEpochFloor(world.now)));
    EXPECT_EQ(world.server.requests().constFirst().userAgent, "Mirelto/1.2.0");

    ASSERT_TRUE(ui->click(QStringLiteral("update.download")));
    // The harness records the addresses it is asked to open, so no browser starts.
    ASSERT_TRUE(ui->waitUntil([&] { return !ui->openedUrls().empty(); }));
    EXPECT_EQ(ui->openedUrls().back(), QUrl(QStringLiteral("https://mirelto.app/release/1.3.0")));

    QQuickItem *download = ui->findVisible(QStringLiteral("update.download"));
    // By keyboard: Tab goes from "Scarica" to "Ignora" and back; Enter presses the focused one.
    QQuickItem *ignore = ui->findVisible(QStringLiteral("update.ignore"));
    // The focus reason matters: Qt Quick Controls sets `visualFocus` for focus gained by keyboard,
    // and the last line of this test relies on it.
    download->forceActiveFocus(Qt::TabFocusReason);
    ui->pressKey(Qt::Key_Tab);
    EXPECT_TRUE(ignore->hasActiveFocus());
    ui->pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(download->hasActiveFocus());
    ui->pressKey(Qt::Key_Return);
    // One address from the mouse click and one from Return.
    ASSERT_TRUE(ui->waitUntil([&] { return ui->openedUrls().size() == 2; }));
    EXPECT_TRUE(download->property("visualFocus").toBool());
}

TEST(UpdateScreens, IgnoraHidesTheCardOnTodayButTheSettingsSectionKeepsIt) {
    StartupCheckInstalled check;
    UpdateWorld world;
    world.publish(QStringLiteral("1.3.0"));
    auto ui = world.start();
    ASSERT_TRUE(ui->start());
    ASSERT_TRUE(ui->waitForLocation(QStringLiteral("/today"), 15000));
    ASSERT_TRUE(ui->waitForVisible(QStringLiteral("update.ignore"), 15000));
    // The row lays its buttons out at the next polish.
    ASSERT_TRUE(ui->waitUntil([&] { return ui->findVisible(QStringLiteral("update.ignore"))->x() > 0; }));
    ASSERT_TRUE(ui->click(QStringLiteral("update.ignore")));
    // Shows that the click landed on "Ignora" and not on the download button beside it.
    EXPECT_TRUE(ui->openedUrls().empty());

    ASSERT_TRUE(ui->waitUntil([&] { return !ui->findVisible(QStringLiteral("update-card")); }));
    EXPECT_EQ(world.stored(kUpdateIgnoredVersionKey)->toString(), QStringLiteral("1.3.0"));

    // Created in the same running program, so it shows the state the start-up check left behind;
    // no second check is made.
    QQuickItem *section = ui->createInWindow(kSectionQml);
    ASSERT_TRUE(section);
    // Today's card is hidden but still in the tree under the same key, hence the search inside the
    // section.
    QQuickItem *card = within(section, QStringLiteral("update-card"));
    ASSERT_TRUE(ui->waitUntil([&] { return shown(card); }));
    EXPECT_TRUE(UiHarness::texts(card).contains(QStringLiteral("È disponibile la versione 1.3.0")));
    EXPECT_FALSE(shown(within(section, QStringLiteral("update.ignore"))));
    EXPECT_TRUE(shown(within(section, QStringLiteral("update.download"))));
}

TEST(UpdateScreens, CriticalReleaseOnTodayHasNoIgnora) {
    StartupCheckInstalled check;
    UpdateWorld world;
    world.publish(QStringLiteral("1.3.0"), true);
    // Set before start(), which copies it. The path makes the Gear Lever hint appear; the first
    // test leaves it empty and expects no hint.
    world.appImage = QStringLiteral("/home/x/Mirelto.AppImage");
    auto ui = world.start();
    ASSERT_TRUE(ui->start());
    ASSERT_TRUE(ui->waitForVisible(QStringLiteral("update.download"), 15000));
    EXPECT_FALSE(ui->findVisible(QStringLiteral("update.ignore")));
    QQuickItem *hint = ui->findVisible(QStringLiteral("update.appImageHint"));
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->property("text").toString(), QStringLiteral("Se usi Gear Lever, puoi aggiornare anche da lì."));
}

TEST(UpdateScreens, ReleaseNotesAndVersionAreShownAsPlainText) {
    StartupCheckInstalled check;
    UpdateWorld world;
    // Text that Qt Quick would take for rich text if the label were left to detect the format.
    const QString notes = QStringLiteral("<img src=\"http://127.0.0.1:1/x.png\"><b>Novità</b>");
    world.publish(QStringLiteral("1.3.0"), false, notes);
    auto ui = world.start();
    ASSERT_TRUE(ui->start());
    ASSERT_TRUE(ui->waitForVisible(QStringLiteral("update.noteLine"), 15000));
    for (const QString &key : {QStringLiteral("update.noteLine"), QStringLiteral("update.title")}) {
        SCOPED_TRACE(key.toStdString());
        QQuickItem *label = ui->findVisible(key);
        ASSERT_TRUE(label);
        // The format is checked as well as the string, because `text` returns the same characters
        // whether or not the markup is rendered.
        EXPECT_EQ(label->property("textFormat").toInt(), 0);  // Text.PlainText
    }
    EXPECT_EQ(ui->findVisible(QStringLiteral("update.noteLine"))->property("text").toString(), notes);
    // Laid out as plain text: the markup is not an image the label would fetch.
    QTest::qWait(50);
    EXPECT_EQ(world.server.paths().count("/x.png"), 0);
}

TEST(UpdateScreens, ManualCheckReportsInTheSectionAndTheSnackBarAndRevealsTheCard) {
    // No start-up check is installed here, so the section begins with "mai" and the first request
    // comes from the button.
    UpdateWorld world;
    world.publish(QStringLiteral("1.3.0"));
    // The release is ignored: a manual check still announces it.
    IniPrefs(world.prefsPath()).setValue(kUpdateIgnoredVersionKey, QStringLiteral("1.3.0"));
    auto ui = world.start();
    ASSERT_TRUE(ui->start());
    QQuickItem *flick = ui->createInWindow(kSectionQml);
    ASSERT_TRUE(flick);
    QQuickItem *lastCheck = within(flick, QStringLiteral("settings.update.lastCheck"));
    ASSERT_TRUE(ui->waitUntil([&] { return shown(lastCheck); }));
    EXPECT_EQ(lastCheck->property("text").toString(), QStringLiteral("Ultima verifica: mai"));
    EXPECT_EQ(within(flick, QStringLiteral("settings.update.version"))->property("text").toString(),
              QStringLiteral("Versione installata: 1.2.0 (build 7)"));
    EXPECT_FALSE(shown(within(flick, QStringLiteral("settings.update.result"))));
    EXPECT_FALSE(shown(within(flick, QStringLiteral("update-card"))));

    QQuickItem *button = within(flick, QStringLiteral("settings.update.checkNow"));
    // Emits the signal directly. The button lies below the fold of the Flickable, where a mouse
    // click at its centre would not reach it.
    QMetaObject::invokeMethod(button, "clicked");
    QQuickItem *result = within(flick, QStringLiteral("settings.update.result"));
    ASSERT_TRUE(ui->waitUntil([&] { return shown(result); }, 10000));
    EXPECT_EQ(result->property("text").toString(), QStringLiteral("Disponibile la versione 1.3.0"));
    EXPECT_EQ(ui->host().snackBar().text(), QStringLiteral("È disponibile la versione 1.3.0"));
    EXPECT_EQ(lastCheck->property("text").toString(), QStringLiteral("Ultima verifica: gio 31 dic, 10:00"));
    QQuickItem *card = within(flick, QStringLiteral("update-card"));
    ASSERT_TRUE(ui->waitUntil([&] { return shown(card); }));
    EXPECT_FALSE(shown(within(flick, QStringLiteral("update.ignore"))));
    // Scrolled so that the card is in view.
    ASSERT_TRUE(ui->waitUntil([&] {
        // Mapped into the Flickable, so the value follows the scroll position. Unscrolled, the
        // card's bottom is at 600 or more, beyond the limit of 301, so the condition needs a
        // scroll. The extra pixel allows for rounding, and `bottom > 0` rejects a card scrolled
        // out past the top.
        const qreal bottom = card->mapToItem(flick, QPointF(0, card->height())).y();
        return bottom <= flick->height() + 1 && bottom > 0;
    }));

    // A second check: the snack bar says the new outcome at once.
    world.server.set(kManifestPath, LocalHttpServer::status(500));
    QMetaObject::invokeMethod(button, "clicked");
    const QString failed = QStringLiteral("Controllo non riuscito: verifica la connessione e riprova.");
    // Waits for the text and not for visibility: the line is already shown from the first check.
    ASSERT_TRUE(ui->waitUntil([&] { return result->property("text").toString() == failed; }, 10000));
    EXPECT_EQ(ui->host().snackBar().text(), failed);
    EXPECT_TRUE(shown(card));  // a failed check keeps what was known
}

TEST(UpdateScreens, UpToDateWithoutVersionInformationNamesADash) {
    UpdateWorld world;
    // Makes the version provider throw, which the section shows as a dash.
    world.version.reset();
    world.publish(QStringLiteral("1.3.0"));
    auto ui = world.start();
    ASSERT_TRUE(ui->start());
    QQuickItem *flick = ui->createInWindow(kSectionQml);
    QQuickItem *version = within(flick, QStringLiteral("settings.update.version"));
    ASSERT_TRUE(ui->waitUntil([&] { return shown(within(flick, QStringLiteral("settings.update.checkNow"))); }));
    EXPECT_EQ(version->property("text").toString(), QStringLiteral("Versione installata: —"));
    QMetaObject::invokeMethod(within(flick, QStringLiteral("settings.update.checkNow")), "clicked");
    QQuickItem *result = within(flick, QStringLiteral("settings.update.result"));
    ASSERT_TRUE(ui->waitUntil([&] { return shown(result); }, 10000));
    // 1.3.0 is published, yet the result is "up to date": with no installed version to compare, no
    // update is announced.
    EXPECT_EQ(result->property("text").toString(), QStringLiteral("Hai già l'ultima versione (—)"));
    EXPECT_EQ(world.server.requests().constFirst().userAgent, "Mirelto/unknown");
}

TEST(UpdateScreens, SwitchStoresTheChoiceAndFollowsTheState) {
    UpdateWorld world;
    world.server.set(kManifestPath, LocalHttpServer::status(404));
    auto ui = world.start();
    ASSERT_TRUE(ui->start());
    QQuickItem *flick = ui->createInWindow(kSectionQml);
    QQuickItem *toggle = within(flick, QStringLiteral("settings.update.checkOnStartup"));
    ASSERT_TRUE(ui->waitUntil([&] { return shown(toggle); }));
    // No preference has been stored yet, so this is the default.
    EXPECT_TRUE(toggle->property("checked").toBool());
    toggle->forceActiveFocus();
    ui->pressKey(Qt::Key_Space);
    ASSERT_TRUE(ui->waitUntil([&] { return !toggle->property("checked").toBool(); }));
    EXPECT_EQ(world.stored(kUpdateCheckOnStartupKey)->toString(), QStringLiteral("false"));
    // Checks the controller too, so that the stored value and the state the program works with
    // agree.
    EXPECT_EQ(testing::await(ui->host().container().future(updateControllerProvider)).checkOnStartup, false);
    EXPECT_TRUE(world.server.requests().isEmpty());  // switching never checks by itself
}

TEST(UpdateScreens, EnterOnTheFocusedSwitchTogglesItAsSpaceDoes) {
    UpdateWorld world;
    world.server.set(kManifestPath, LocalHttpServer::status(404));
    auto ui = world.start();
    ASSERT_TRUE(ui->start());
    QQuickItem *flick = ui->createInWindow(kSectionQml);
    QQuickItem *toggle = within(flick, QStringLiteral("settings.update.checkOnStartup"));
    ASSERT_TRUE(ui->waitUntil([&] { return shown(toggle); }));
    toggle->forceActiveFocus(Qt::TabFocusReason);
    ui->pressKey(Qt::Key_Return);
    ASSERT_TRUE(ui->waitUntil([&] { return !toggle->property("checked").toBool(); }));
    EXPECT_EQ(world.stored(kUpdateCheckOnStartupKey)->toString(), QStringLiteral("false"));
    // Key_Enter is the keypad key, a different code from the Key_Return above. It toggles the
    // switch back, so both keys are covered.
    ui->pressKey(Qt::Key_Enter);
    ASSERT_TRUE(ui->waitUntil([&] { return toggle->property("checked").toBool(); }));
    EXPECT_EQ(world.stored(kUpdateCheckOnStartupKey)->toString(), QStringLiteral("true"));
    EXPECT_TRUE(testing::await(ui->host().container().future(updateControllerProvider)).checkOnStartup);
}

// The switch's knob is drawn (it tells on from off), whatever renderer draws the window.
TEST(UpdateScreens, TheSwitchDrawsItsKnobInBothPositions) {
    UpdateWorld world;
    world.server.set(kManifestPath, LocalHttpServer::status(404));
    auto ui = world.start();
    ASSERT_TRUE(ui->start());
    QQuickItem *flick = ui->createInWindow(kSectionQml);
    QQuickItem *toggle = within(flick, QStringLiteral("settings.update.checkOnStartup"));
    ASSERT_TRUE(ui->waitUntil([&] { return shown(toggle); }));
    // The height of the spacer: this brings the section to the top of the viewport, so that the
    // knob is inside the grabbed frame.
    flick->setProperty("contentY", 600);
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        // The switch starts on, so the first pass presses nothing and the second presses Space
        // once.
        if (toggle->property("checked").toBool() != on) {
            toggle->forceActiveFocus();
            ui->pressKey(Qt::Key_Space);
        }
        ASSERT_TRUE(ui->waitUntil([&] { return toggle->property("checked").toBool() == on; }));
        QQuickItem *indicator = toggle->property("indicator").value<QQuickItem *>();
        ASSERT_TRUE(indicator);
        QQuickItem *knob = indicator->property("handle").value<QQuickItem *>();
        ASSERT_TRUE(knob);
        QTest::qWait(400);  // the knob slides to its place
        const QColor expected = knob->property("color").value<QColor>();
        const QPointF centre = knob->mapToScene(QPointF(knob->width() / 2, knob->height() / 2));
        const QImage frame = ui->window()->grabWindow();
        const qreal dpr = frame.devicePixelRatio();
        // Scene coordinates are logical and the image is in device pixels: with a ratio of 2, a
        // centre at (100, 40) is read at pixel (200, 80).
        const QColor drawn = frame.pixelColor(int(centre.x() * dpr), int(centre.y() * dpr));
        // The tolerance of 12 levels per channel leaves room for small differences between
        // renderers.
        EXPECT_NEAR(drawn.red(), expected.red(), 12) << drawn.name().toStdString() << " for " << expected.name().toStdString();
        EXPECT_NEAR(drawn.green(), expected.green(), 12);
        EXPECT_NEAR(drawn.blue(), expected.blue(), 12);
    }
}

// A screen test that does not point the updater at a server of its own never leaves the machine:
// its manual check fails at once as a failed check.
TEST(UpdateScreens, WithoutAServerOfItsOwnATestsCheckStaysOnTheMachine) {
    UiHarness ui;
    ASSERT_TRUE(ui.start());
    rx::Container &c = ui.host().container();
    const QUrl server = c.read(updateClientConfigProvider).server;
    // QHostAddress parses literal addresses and does not resolve names, so a host such as
    // "localhost" would fail here; the default has to be a numeric loopback address.
    EXPECT_TRUE(QHostAddress(server.host()).isLoopback()) << server.toString().toStdString();
    // Lets the controller finish loading before a check is asked of it.
    testing::await(c.future(updateControllerProvider));
    const UpdateCheckResult result = testing::await(c.notifier(updateControllerProvider).checkNow(), 20000);
    EXPECT_EQ(result.status, UpdateCheckStatus::error);
}

TEST(UpdateScreens, NoReleaseMeansNoCardAndNoSpace) {
    StartupCheckInstalled check;
    UpdateWorld world;
    world.server.set(kManifestPath, LocalHttpServer::status(404));
    auto ui = world.start();
    ASSERT_TRUE(ui->start());
    ASSERT_TRUE(ui->waitForLocation(QStringLiteral("/today"), 15000));
    // The request shows that the check really ran. Without this wait the card could be missing
    // merely because nothing had been asked yet; the short pause after it lets the answer be
    // handled.
    ASSERT_TRUE(ui->waitUntil([&] { return world.server.requests().size() == 1; }, 10000));
    QTest::qWait(50);
    // find() and not findVisible(): the card is expected to exist in the tree and be hidden.
    QQuickItem *card = ui->find(QStringLiteral("update-card"));
    ASSERT_TRUE(card);
    EXPECT_FALSE(shown(card));
    // The hidden card must leave no gap in the column on Today.
    EXPECT_EQ(card->parentItem()->implicitHeight(), 0);
}

}  // namespace
}  // namespace mirelto

namespace mirelto {
namespace {

// Pictures of the card on Today and of the settings section, for a person to look at.
TEST(UpdateScreenshots, CardAndSectionInBothThemes) {
    const QString out = qEnvironmentVariable("MIRELTO_SHOTS_DIR");
    // Skipped in ordinary runs. With the folder set, three widths in two themes give six programs
    // and twelve pictures.
    if (out.isEmpty()) GTEST_SKIP() << "MIRELTO_SHOTS_DIR not set";
    for (const int width : {1280, 700, 480}) {
        for (const bool dark : {false, true}) {
            // Check, world and harness are made anew in each round and destroyed at its end, so no
            // stored choice or window size carries over.
            StartupCheckInstalled check;
            UpdateWorld world;
            world.appImage = QStringLiteral("/home/x/Mirelto.AppImage");
            world.publish(QStringLiteral("1.3.0"), false,
                          QStringLiteral("## Giochi più rapidi e un nuovo gioco di lettura\n\n- **Nuovo** gioco"));
            auto ui = world.start();
            ASSERT_TRUE(ui->start());
            // The window exists only once the harness has started, so the size is set here.
            ui->window()->resize(width, 800);
            ui->host().forceThemeMode(dark ? AppThemeMode::dark : AppThemeMode::light);
            ASSERT_TRUE(ui->waitForLocation(QStringLiteral("/today"), 15000));
            ASSERT_TRUE(ui->waitForVisible(QStringLiteral("update-card"), 10000));
            const QString tag = QString::number(width) + (dark ? QStringLiteral("-dark") : QStringLiteral("-light"));
            QTest::qWait(400);
            ui->grab(out + QStringLiteral("/update-today-") + tag + QStringLiteral(".png"));

            // The width is spliced between two raw strings. The column is capped at 720: a
            // 1280-pixel window gives 720, a 480-pixel one gives 448.
            QQuickItem *section = ui->createInWindow(QByteArray(R"(
import QtQuick
import Mirelto
Rectangle {
    color: MireltoTheme.background
    width: )") + QByteArray::number(width) + R"(; height: 800
    Flickable {
        anchors.fill: parent
        contentHeight: column.height + 32
        Column {
            id: column
            x: 16; y: 16
            width: Math.min(parent.width - 32, 720)
            UpdateSettingsSection { width: parent.width }
        }
    }
}
)");
            ASSERT_TRUE(section);
            QQuickItem *button = within(section, QStringLiteral("settings.update.checkNow"));
            ASSERT_TRUE(ui->waitUntil([&] { return shown(button); }));
            // The start-up check has already found the release, but the result line needs a manual
            // check to appear in the picture.
            QMetaObject::invokeMethod(button, "clicked");
            ASSERT_TRUE(ui->waitUntil([&] { return shown(within(section, QStringLiteral("settings.update.result"))); }));
            QTest::qWait(400);
            ui->grab(out + QStringLiteral("/update-settings-") + tag + QStringLiteral(".png"));
        }
    }
}

}  // namespace
}  // namespace mirelto

namespace mirelto {
namespace {

TEST(UpdateScreens, WhileCheckingTheButtonIsDisabledAndALeftSectionShowsNothingAfterwards) {
    UpdateWorld world;
    // Sends the headers and then stalls, so the check stays in progress until the client's
    // 2-second timeout. That is the time in which the disabled button can be seen and the section
    // removed.
    world.server.set(kManifestPath, {200, "{", {}, LocalHttpServer::Mode::stallAfterHeaders});
    auto ui = world.start();
    ASSERT_TRUE(ui->start());
    // A Loader, so that the section can be destroyed during the check while the item returned here
    // stays valid.
    QQuickItem *loader = ui->createInWindow(R"(
import QtQuick
import Mirelto
Loader { width: 700; sourceComponent: Component { UpdateSettingsSection { width: 660 } } }
)");
    ASSERT_TRUE(loader);
    QQuickItem *button = within(loader, QStringLiteral("settings.update.checkNow"));
    ASSERT_TRUE(ui->waitUntil([&] { return shown(button); }));
    QMetaObject::invokeMethod(button, "clicked");
    ASSERT_TRUE(ui->waitUntil([&] { return shown(within(loader, QStringLiteral("settings.update.checking"))); }));
    EXPECT_FALSE(button->isEnabled());

    // Destroys the section and everything in it: `button` must not be used after this line.
    loader->setProperty("active", false);  // the learner leaves the settings during the check
    ASSERT_TRUE(ui->waitUntil([&] { return !within(loader, QStringLiteral("settings.update")); }));
    // The controller belongs to the container and not to the section, so its state can still be
    // read and the check runs to its end.
    ASSERT_TRUE(ui->waitUntil(
        [&] { return !ui->host().container().state(updateControllerProvider).value->checking; }, 10000));
    // Time for a late snack bar to appear, so that its absence means something.
    QTest::qWait(50);
    EXPECT_FALSE(ui->host().snackBar().visible());
    // The controller still recorded the check.
    EXPECT_EQ(ui->host().container().state(updateControllerProvider).value->lastCheck, world.now);
}

}  // namespace
}  // namespace mirelto
