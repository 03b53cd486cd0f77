// The root view's logic: settings drive theme and display, fallbacks while there are none, and
// the start-up update check after the first frame and on every resume.
#include "app/app_host.h"
#include "app/providers/app_providers.h"

#include <QCoro/QCoroTimer>
#include <QTest>

#include <gtest/gtest.h>

#include "support/await.h"

using namespace mirelto;
using mirelto::testing::await;
using namespace std::chrono_literals;

namespace {

// Settings that arrive when the test releases them.
class GatedStore final : public SettingsStore {
public:
    // Copied into the result only by release(), so a test may fill it in at any time before that.
    AppSettings row;
    // Reported as started at once, the future stays unfinished and settingsProvider stays loading
    // until release().
    std::shared_ptr<QPromise<AppSettings>> gate = std::make_shared<QPromise<AppSettings>>();
    GatedStore() { gate->start(); }
    // Tests that never release still end with a finished future. A QPromise destroyed before
    // finish() cancels its future, which would then hold no result.
    ~GatedStore() override {
        if (!gate->future().isFinished()) release();
    }
    void release() {
        // The result goes in before finish(), since a finished future takes no more results.
        gate->addResult(row);
        gate->finish();
    }
    // Every call gets the same future, so all callers wait on the one gate.
    QFuture<AppSettings> ensureSettings(Instant) override { return gate->future(); }
    QFuture<void> saveSettings(const AppSettings &, Instant) override { return rx::readyFuture(); }
    QFuture<AppSettings> markExported(Instant) override { return rx::readyFuture(row); }
    std::optional<QString> contentVersion() override { return std::nullopt; }
};

// qInstallMessageHandler takes a plain function pointer, which cannot capture a test's locals, so
// the messages go to a list at file level. Tests clear it before they install the handler.
QStringList gLog;
void capture(QtMsgType, const QMessageLogContext &, const QString &msg) { gLog << msg; }

}  // namespace

TEST(AppHost, FallsBackWhileLoadingThenFollowsTheSettings) {
    auto store = std::make_shared<GatedStore>();
    store->row.themeMode = AppThemeMode::dark;
    store->row.japaneseFontScale = 1.25;
    store->row.reduceAnimations = true;
    AppHost host({settingsStoreProvider.overrideWithValue(store)});
    // Fixes the platform side to light, so that mode "system" resolves to light whatever the
    // machine running the test uses.
    host.theme().setPlatformDark(false);
    host.firstFrameShown();
    EXPECT_EQ(host.theme().mode(), AppThemeMode::system);
    EXPECT_FALSE(host.theme().dark());
    EXPECT_DOUBLE_EQ(host.display().japaneseFontScale(), 1.0);
    EXPECT_FALSE(host.display().reduceAnimations());

    store->release();
    // The settings reach the theme through the event loop, not inside release(), hence the wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.theme().dark(); }, 2000));
    EXPECT_DOUBLE_EQ(host.display().japaneseFontScale(), 1.25);
    EXPECT_TRUE(host.display().reduceAnimations());
    EXPECT_TRUE(host.theme().animating()) << "the theme change animates even with reduced animations";
}

// The window asks for the settings (and so for both databases) as soon as it is made; nothing
// waits for them, and the first frame changes nothing about it.
TEST(AppHost, SettingsStartLoadingWhenTheWindowIsMadeAndNothingWaitsForThem) {
    auto store = std::make_shared<GatedStore>();
    AppHost host({settingsStoreProvider.overrideWithValue(store)});
    // Lets the event loop run, so the next check also rules out a load that the constructor had
    // merely queued.
    QTest::qWait(20);
    EXPECT_FALSE(host.container().exists(settingsProvider));
    host.windowCreated();
    EXPECT_TRUE(host.container().exists(settingsProvider));
    EXPECT_TRUE(host.container().state(settingsProvider).isLoading);
    EXPECT_FALSE(host.hasShownFirstFrame());
    host.firstFrameShown();
    EXPECT_TRUE(host.hasShownFirstFrame());
    EXPECT_TRUE(host.container().exists(settingsProvider));
}

// Once the settings are known, what the bootstrap's destination reads first starts loading; it is
// let go a while after the bootstrap has gone there. A start whose router has already left "/"
// warms nothing up.
TEST(AppHost, TheBootstrapsDestinationIsReadWhileTheScreensAreMade) {
    // Counts destructions. With copying deleted, one made object can raise the count only once.
    struct Released {
        explicit Released(std::shared_ptr<int> c) : count(std::move(c)) {}
        Released(const Released &) = delete;
        ~Released() { ++*count; }
        std::shared_ptr<int> count;
    };
    auto released = std::make_shared<int>(0);
    QStringList started;
    // The registrations are made before any host exists and serve every host below. They refer to
    // the local list "started", so the end of the test replaces both with empty ones.
    for (const QString &location : {QStringLiteral("/today"), QStringLiteral("/onboarding")})
        registerScreenWarmUp(location, [&started, released, location](rx::Container &) -> WarmUpHolder {
            started << location;
            return std::make_shared<Released>(released);
        });

    struct Case {
        bool onboardingCompleted;
        QString destination;
    };
    // Both rounds register the same two screens; only onboardingCompleted differs. True must start
    // "/today" alone and false "/onboarding" alone.
    for (const Case &c : {Case{true, QStringLiteral("/today")}, Case{false, QStringLiteral("/onboarding")}}) {
        SCOPED_TRACE(c.destination.toStdString());
        started.clear();
        *released = 0;
        auto store = std::make_shared<GatedStore>();
        store->row.onboardingCompleted = c.onboardingCompleted;
        AppHost host({settingsStoreProvider.overrideWithValue(store)});
        host.windowCreated();
        // The destination depends on the settings, so nothing can start before the release.
        EXPECT_TRUE(started.isEmpty());
        store->release();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !started.isEmpty(); }, 2000));
        EXPECT_EQ(started, QStringList{c.destination});
        EXPECT_EQ(bootstrapDestination(store->row), c.destination);
        // Held while the screens are made, let go a while after the bootstrap has gone there.
        QTest::qWait(50);
        EXPECT_EQ(*released, 0);
        host.router().go(c.destination);
        // The holder is dropped after a delay, so this polls for the destruction instead of
        // checking right after go().
        EXPECT_TRUE(QTest::qWaitFor([&] { return *released == 1; }, 5000));
    }

    started.clear();
    auto store = std::make_shared<GatedStore>();
    store->row.onboardingCompleted = true;
    AppHost host({settingsStoreProvider.overrideWithValue(store)});
    // Leaves "/" before the window is made, so the settings still load but there is no bootstrap
    // destination left to warm up.
    host.router().go(QStringLiteral("/today/summary"));
    host.windowCreated();
    store->release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !host.container().state(settingsProvider).isLoading; }, 2000));
    // Gives a late warm-up time to show itself; without the wait an empty list would prove little.
    QTest::qWait(20);
    EXPECT_TRUE(started.isEmpty());

    registerScreenWarmUp(QStringLiteral("/today"), {});
    registerScreenWarmUp(QStringLiteral("/onboarding"), {});
}

TEST(AppHost, UpdateCheckRunsAfterTheFirstFrameAndOnEveryResumeAndOnlyLogsFailures) {
    auto store = std::make_shared<GatedStore>();
    AppHost host({settingsStoreProvider.overrideWithValue(store)});
    int runs = 0;
    AppHost::setUpdateCheck([&runs](rx::Container &) -> QCoro::Task<void> {
        ++runs;
        // Suspending first makes the error come out of a resumed task, after the call that started
        // the check has returned.
        co_await QCoro::sleepFor(1ms);
        throw Error("rete assente");
    });
    gLog.clear();
    auto previous = qInstallMessageHandler(capture);
    host.firstFrameShown();
    host.firstFrameShown();  // only the first call counts
    host.applicationResumed();
    host.applicationResumed();
    // Far longer than the 1 ms sleeps, so all three failures are logged while the capturing
    // handler is still installed.
    QTest::qWait(30);
    qInstallMessageHandler(previous);
    // The check is static and refers to the local counter, so it must be cleared before the test
    // ends. The next test also counts on there being none.
    AppHost::setUpdateCheck({});
    // One run for the first frame and two for the resumes; the repeated firstFrameShown() adds
    // none.
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(gLog.count("MireltoApp: controllo aggiornamenti non riuscito: rete assente"), 3) << gLog.join("\n").toStdString();
}

TEST(AppHost, WithoutAnUpdateFeatureNoCheckRuns) {
    auto store = std::make_shared<GatedStore>();
    AppHost host({settingsStoreProvider.overrideWithValue(store)});
    gLog.clear();
    auto previous = qInstallMessageHandler(capture);
    host.firstFrameShown();
    host.applicationResumed();
    QTest::qWait(10);
    qInstallMessageHandler(previous);
    EXPECT_TRUE(gLog.isEmpty());
}

TEST(AppHost, ShutdownDisposesTheProviders) {
    auto store = std::make_shared<GatedStore>();
    store->release();
    AppHost host({settingsStoreProvider.overrideWithValue(store)});
    host.firstFrameShown();
    // Waiting for the value makes sure the provider was created, so that its absence after
    // shutdown() means it was removed.
    await(host.container().future(settingsProvider));
    host.shutdown();
    EXPECT_TRUE(host.container().disposed());
    EXPECT_FALSE(host.container().exists(settingsProvider));
}
