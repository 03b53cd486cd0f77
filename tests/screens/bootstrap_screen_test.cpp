// The bootstrap route: splash, routing by the settings, error view with retry.
#include "screens/support/ui_harness.h"

#include "app/providers/app_providers.h"
#include "data/native_paths.h"
#include "data/progress/progress_database.h"
#include "data/progress/progress_repository.h"

#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

#include "support/await.h"

using namespace mirelto;
using mirelto::testing::await;
using namespace mirelto::testing;

namespace {

// The same fixed instant serves as the harness clock and as the time of the seeded settings, so
// the tests don't depend on the day they run.
const Instant kNow = utcInstant(2026, 12, 31, 9, 0);

// Writes a settings row with the onboarding completed into the run's progress database.
void seedCompletedOnboarding(const QString &dir) {
    // Must run before the harness starts the app. It opens the same file the app will use, through
    // a connection of its own.
    auto db = ProgressDatabase::open({}, progressDatabasePath(dir));
    await(db->opened());
    ProgressRepository repo(*db);
    AppSettings s = await(repo.ensureSettings(kNow));
    await(repo.saveSettings(s.copyWith({.onboardingCompleted = true}), kNow));
    // Waiting for the close releases the file before the app opens it.
    await(db->close());
}

QString shotPath(const char *name) {
    return QDir::tempPath() + QStringLiteral("/mirelto-screens/") + QString::fromLatin1(name) + ".png";
}

}  // namespace

TEST(BootstrapScreen, FirstRunCreatesTheSettingsAndGoesToTheOnboarding) {
    UiHarness ui(UiHarness::Options{.now = kNow});
    ASSERT_TRUE(ui.start());
    ASSERT_TRUE(ui.waitForLocation("/onboarding", 15000));
    EXPECT_EQ(ui.router().depth(), 1) << "go replaces the stack: the bootstrap is gone";
    EXPECT_EQ(ui.router().goCount(), 2) << "one navigation away from the bootstrap";
    EXPECT_TRUE(ui.waitForVisible("onboarding.start"));
    EXPECT_TRUE(ui.visibleTexts().contains(QString::fromUtf8("Ti diamo il benvenuto in Mirelto")));
    auto s = ui.host().container().state(settingsProvider);
    // Has to stop the test here, as the next lines dereference the value.
    ASSERT_TRUE(s.value);
    EXPECT_FALSE(s.value->onboardingCompleted);
    EXPECT_TRUE(s.value->contentVersion.has_value()) << "the content version is copied in";
    ui.grab(shotPath("onboarding-welcome"));
}

TEST(BootstrapScreen, CompletedOnboardingLandsOnToday) {
    UiHarness ui(UiHarness::Options{.now = kNow});
    // With the onboarding marked as completed on disk, the bootstrap has to choose today over the
    // onboarding.
    seedCompletedOnboarding(ui.dataDir());
    ASSERT_TRUE(ui.start());
    ASSERT_TRUE(ui.waitForLocation("/today", 15000));
    EXPECT_EQ(ui.router().depth(), 1);
    EXPECT_EQ(ui.currentPage()->property("pageSpec").toMap().value("routeId").toString(), "today");
}

TEST(BootstrapScreen, SplashShowsUntilTheFirstFrameOpensTheDatabases) {
    UiHarness ui(UiHarness::Options{.now = kNow});
    ASSERT_TRUE(ui.start());
    // Right after the first frame the bootstrap is still there, showing the splash.
    EXPECT_EQ(ui.router().stack().front().routeId, "bootstrap");
    EXPECT_TRUE(ui.findVisible("bootstrap.splash"));
    EXPECT_FALSE(ui.findVisible("bootstrap.retry"));
    ui.grab(shotPath("bootstrap-splash"));
    EXPECT_TRUE(ui.waitForLocation("/onboarding", 15000));
}

TEST(BootstrapScreen, ProgressDatabaseThatCannotBeOpenedShowsTheErrorViewAndRetryRecovers) {
    // No automatic retries: only "Riprova" can bring the chain back.
    UiHarness ui(UiHarness::Options{.now = kNow, .retry = rx::RetryPolicy::none()});
    // A directory where the database file should be: SQLite can't open it.
    const QString blocker = progressDatabasePath(ui.dataDir());
    // Creating the subfolder makes the database path itself a directory, and one that isn't empty.
    ASSERT_TRUE(QDir().mkpath(blocker + "/x"));
    ASSERT_TRUE(ui.start());
    ASSERT_TRUE(ui.waitForVisible("bootstrap.retry", 15000));
    const QStringList texts = ui.visibleTexts();
    EXPECT_TRUE(texts.contains(QString::fromUtf8("Non è stato possibile caricare i progressi.")));
    // Only asks for some error text, since its wording comes from the failure and not from the
    // screen.
    EXPECT_FALSE(ui.findVisible("bootstrap.errorText")->property("text").toString().isEmpty());
    EXPECT_EQ(ui.router().location(), "/");
    ui.grab(shotPath("bootstrap-error"));

    // Still blocked: retrying fails again and the error view stays.
    ASSERT_TRUE(ui.click("bootstrap.retry"));
    // Gives the second attempt time to fail, so that the checks below see its outcome and not just
    // the moment of the click.
    QTest::qWait(200);
    EXPECT_TRUE(ui.findVisible("bootstrap.retry"));
    EXPECT_EQ(ui.router().location(), "/");

    // The subfolder has to go too, as a directory that isn't empty can't be removed on its own.
    ASSERT_TRUE(QDir(blocker).removeRecursively());
    ASSERT_TRUE(ui.click("bootstrap.retry"));
    ASSERT_TRUE(ui.waitForLocation("/onboarding", 15000));
    // The count is the same as on a plain first run, although the chain ran three times: the
    // failed attempts add no navigation.
    EXPECT_EQ(ui.router().goCount(), 2) << "the retry navigates exactly once";
}

TEST(BootstrapScreen, AutomaticRetryOfTheDatabaseRebuildsTheSettings) {
    // Same blocked database as in the test before, but with a policy that retries after short
    // delays, so recovery must come without "Riprova".
    UiHarness ui(UiHarness::Options{.now = kNow, .retry = rx::RetryPolicy{10, std::chrono::milliseconds(50),
                                                                          std::chrono::milliseconds(200)}});
    const QString blocker = progressDatabasePath(ui.dataDir());
    ASSERT_TRUE(QDir().mkpath(blocker + "/x"));
    ASSERT_TRUE(ui.start());
    // Seeing the error view first proves that an attempt has failed. If the directory were removed
    // earlier, the database might open at the first try and no retry would be tested.
    ASSERT_TRUE(ui.waitForVisible("bootstrap.retry", 15000));
    ASSERT_TRUE(QDir(blocker).removeRecursively());
    EXPECT_TRUE(ui.waitForLocation("/onboarding", 15000)) << "no click needed once the database opens";
}
