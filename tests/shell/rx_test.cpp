// The provider container: caching, watch/read, invalidation, auto-dispose, overrides, retries.
#include "app/rx/rx.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "support/await.h"

#include <QCoro/QCoroTimer>

using namespace mirelto;
using mirelto::testing::await;
using namespace std::chrono_literals;

namespace {

// Runs the event loop twice, so that work queued during the first wait, such as a deferred
// disposal, gets a turn of its own before the caller looks at the container.
void settle() { QTest::qWait(1); QCoreApplication::processEvents(); QTest::qWait(1); }

// Tallies kept outside the container, so a build or a dispose hook can still be counted after the
// node that ran it is gone.
struct Counter {
    int builds = 0;
    int disposals = 0;
};
Counter gBase, gDerived, gAuto, gFlaky, gSlow;
int gFlakyFailures = 0;
// Plain input that the container knows nothing about: changing it has no effect on a cached value
// until baseProvider or asyncBase is invalidated and built again.
int gBaseValue = 1;

const rx::Provider<int> baseProvider("base", [](rx::Ref ref) {
    ++gBase.builds;
    ref.onDispose([] { ++gBase.disposals; });
    return gBaseValue;
});
const rx::Provider<int> derivedProvider("derived", [](rx::Ref ref) {
    ++gDerived.builds;
    return ref.watch(baseProvider) * 10;
});
// Uses read where derivedProvider uses watch, so no dependency is recorded. Built while gBaseValue
// is 1 it gives 2, and it stays 2 after the base changes.
const rx::Provider<int> readerProvider("reader", [](rx::Ref ref) { return ref.read(baseProvider) + 1; });

const rx::FutureProvider<int> autoProvider(
    "auto",
    [](rx::Ref ref) -> QCoro::Task<int> {
        ++gAuto.builds;
        ref.onDispose([] { ++gAuto.disposals; });
        co_return 7;
    },
    rx::Lifetime::autoDispose);

const rx::FutureProvider<int> asyncBase("asyncBase", [](rx::Ref ref) -> QCoro::Task<int> {
    co_await QCoro::sleepFor(5ms);
    // gBaseValue is read after the sleep, so the result reflects its value when the build resumes,
    // not when it started.
    co_return gBaseValue;
});
const rx::FutureProvider<int> asyncDerived("asyncDerived", [](rx::Ref ref) -> QCoro::Task<int> {
    // watch is called before the coroutine suspends, so the dependency is already registered while
    // the base value is still loading.
    const int b = co_await ref.watch(asyncBase);
    co_return b + 100;
});

const rx::FutureProvider<int> flakyProvider("flaky", [](rx::Ref) -> QCoro::Task<int> {
    // Counted before the throw, so failed attempts are included: with two failures planned, the
    // third build is the one that returns 42.
    ++gFlaky.builds;
    if (gFlakyFailures > 0) {
        --gFlakyFailures;
        throw Error("non ancora");
    }
    co_return 42;
});
const rx::FutureProvider<int> dependsOnFlaky("dependsOnFlaky", [](rx::Ref ref) -> QCoro::Task<int> {
    co_return (co_await ref.watch(flakyProvider)) + 1;
});
const rx::FutureProvider<int> brokenProvider("broken", [](rx::Ref) -> QCoro::Task<int> {
    // Shares gFlaky with flakyProvider; the two are used in separate tests, and SetUp clears the
    // tally between them.
    ++gFlaky.builds;
    throw StateError("impossibile");
    // Not reached, but it makes the lambda a coroutine. Without a co_return the StateError would
    // leave the builder call directly instead of being stored in the task.
    co_return 0;
});

const rx::FutureProvider<int> slowProvider("slow", [](rx::Ref ref) -> QCoro::Task<int> {
    // The build number is kept in a local because gSlow.builds may have grown by the time this
    // coroutine resumes.
    const int build = ++gSlow.builds;
    // The first build takes 40 ms and later ones 5 ms, so a second build started right after the
    // first finishes well before it.
    co_await QCoro::sleepFor(build == 1 ? 40ms : 5ms);
    co_return build;
});

class Doubler : public rx::AsyncNotifier<int> {
public:
    QCoro::Task<int> build(rx::Ref ref) override { co_return (co_await ref.watch(asyncBase)) * 2; }
    // Replaces the state from outside without running build, so the value no longer follows
    // asyncBase: with base 1 the build gives 2, and set(50) then gives 50.
    void set(int v) { setState(v); }
};
const rx::AsyncNotifierProvider<Doubler> doublerProvider("doubler", [] { return std::make_unique<Doubler>(); });
const rx::FutureProvider<int> afterDoubler("afterDoubler", [](rx::Ref ref) -> QCoro::Task<int> {
    co_return (co_await ref.watch(doublerProvider)) + 1;
});

int gFamilyBuilds = 0;
const rx::FutureProviderFamily<QString, int> lengthFamily(
    "length", [](rx::Ref, QString s) -> QCoro::Task<int> {
        ++gFamilyBuilds;
        co_return int(s.size());
    });

class Tally : public rx::Notifier<int> {
public:
    int build(rx::Ref) override { return 0; }
    // Adds to the current state rather than to a remembered number, so add(3) followed by add(4)
    // ends at 7.
    void add(int n) { setState(state() + n); }
};
const rx::NotifierProvider<Tally> tallyProvider("tally", [] { return std::make_unique<Tally>(); });
const rx::Provider<QString> tallyText("tallyText", [](rx::Ref ref) { return QString::number(ref.watch(tallyProvider)); });

const rx::ProviderFamily<int, int> squareFamily("square", [](rx::Ref, int n) { return n * n; });

class RxTest : public ::testing::Test {
protected:
    // The counters are globals shared by the whole test program. Without this reset, the exact
    // build and disposal counts would depend on which tests ran before.
    void SetUp() override {
        gBase = gDerived = gAuto = gFlaky = gSlow = {};
        gFlakyFailures = 0;
        gBaseValue = 1;
        gFamilyBuilds = 0;
    }
};

}  // namespace

TEST_F(RxTest, ValuesAreCachedAndWatchRebuildsDependentsOnInvalidation) {
    rx::Container c;
    EXPECT_EQ(c.read(derivedProvider), 10);
    EXPECT_EQ(c.read(derivedProvider), 10);
    EXPECT_EQ(gBase.builds, 1);
    EXPECT_EQ(gDerived.builds, 1);

    gBaseValue = 2;
    c.invalidate(baseProvider);
    // Checked before another read, so the hook must run inside invalidate itself and not wait for
    // the rebuild.
    EXPECT_EQ(gBase.disposals, 1) << "the superseded build's dispose hook runs";
    EXPECT_EQ(c.read(derivedProvider), 20);
    EXPECT_EQ(gDerived.builds, 2);
}

TEST_F(RxTest, ReadDoesNotSubscribe) {
    rx::Container c;
    EXPECT_EQ(c.read(readerProvider), 2);
    gBaseValue = 5;
    c.invalidate(baseProvider);
    EXPECT_EQ(c.read(readerProvider), 2) << "a read dependency does not rebuild the reader";
}

TEST_F(RxTest, ListenersHearInvalidationsAndStateChanges) {
    rx::Container c;
    int calls = 0;
    // The handle is held in a variable for the whole test, because the subscription ends when its
    // handle is destroyed.
    auto sub = c.listen(asyncDerived, [&] { ++calls; });
    EXPECT_EQ(await(c.future(asyncDerived)), 101);
    EXPECT_GE(calls, 1);
    // The number of calls during loading is not fixed by this test, so the later check compares
    // with a snapshot instead of an exact count.
    const int before = calls;
    gBaseValue = 3;
    c.invalidate(asyncBase);
    // The event loop has not run since invalidate, so the stale notice has to reach a listener two
    // providers away synchronously.
    EXPECT_GT(calls, before) << "the dependent's listener learns that it is stale";
    EXPECT_TRUE(c.state(asyncDerived).isLoading);
    EXPECT_EQ(c.state(asyncDerived).value, 101) << "the last value stays while reloading";
    EXPECT_EQ(await(c.future(asyncDerived)), 103);
}

TEST_F(RxTest, AutoDisposeWaitsForTheNextTurnAndKeepsWhatIsWatchedAgain) {
    rx::Container c;
    {
        auto sub = c.listen(autoProvider, [] {});
        EXPECT_EQ(await(c.future(autoProvider)), 7);
    }
    // Listening again in the same turn (a page swap) keeps the node.
    auto again = c.listen(autoProvider, [] {});
    settle();
    EXPECT_TRUE(c.exists(autoProvider));
    // One build across both subscriptions shows that the node was kept, not disposed of and
    // quickly built again.
    EXPECT_EQ(gAuto.builds, 1);

    again.cancel();
    // Nothing has run the event loop since cancel, so the node must still be there; it goes during
    // the settle that follows.
    EXPECT_TRUE(c.exists(autoProvider)) << "disposal is deferred";
    settle();
    EXPECT_FALSE(c.exists(autoProvider));
    EXPECT_EQ(gAuto.disposals, 1);
}

TEST_F(RxTest, KeepAliveSurvivesWithoutListeners) {
    rx::Container c;
    { auto sub = c.listen(baseProvider, [] {}); }
    settle();
    // baseProvider was declared without a lifetime argument, and its node outlives its last
    // listener.
    EXPECT_TRUE(c.exists(baseProvider));
}

TEST_F(RxTest, OverridesReplaceBuilders) {
    // Both overrides feed dependents that keep their real builders: 9 * 10 gives 90 and 4 + 100
    // gives 104. An async provider accepts a plain value here too.
    rx::Container c({baseProvider.overrideWithValue(9), asyncBase.overrideWithValue(4)});
    EXPECT_EQ(c.read(derivedProvider), 90);
    EXPECT_EQ(await(c.future(asyncDerived)), 104);
    EXPECT_EQ(gBase.builds, 0);
}

TEST_F(RxTest, FailedProviderIsRetriedAndItsDependentsRebuildOnSuccess) {
    gFlakyFailures = 2;
    rx::Container c({}, rx::RetryPolicy{10, 5ms, 40ms});
    auto sub = c.listen(dependsOnFlaky, [] {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return c.state(dependsOnFlaky).hasError(); }, 2000));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // The loading flag is checked as well, since a value may stay visible during a reload. 43
        // is the recovered 42 plus 1.
        auto s = c.state(dependsOnFlaky);
        return s.value == 43 && !s.isLoading;
    }, 3000));
    EXPECT_EQ(gFlaky.builds, 3);
    EXPECT_FALSE(c.state(dependsOnFlaky).hasError());
}

TEST_F(RxTest, ProgrammingErrorsAreNotRetried) {
    rx::Container c({}, rx::RetryPolicy{10, 5ms, 40ms});
    auto sub = c.listen(brokenProvider, [] {});
    // Far longer than the 5 ms first delay of this policy, so a wrongly scheduled retry would show
    // up in the build count.
    QTest::qWait(100);
    EXPECT_EQ(gFlaky.builds, 1);
    EXPECT_TRUE(c.state(brokenProvider).hasError());
    EXPECT_THROW(await(c.future(brokenProvider)), StateError) << "the future carries the original type";
}

TEST(RetryPolicy, DelaysDoubleFrom200msUpTo6400msForTenRetries) {
    const rx::RetryPolicy p;
    const std::vector<int> expected{200, 400, 800, 1600, 3200, 6400, 6400, 6400, 6400, 6400};
    const auto failure = std::make_exception_ptr(Error("rete"));
    // The index counts retries already made, from zero: 200 ms doubled i times, held at 6400.
    // Index 5 gives exactly 6400; index 6 would give 12800 and is capped.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(p.delayFor(i, failure), std::chrono::milliseconds(expected[i])) << i;
    // An empty result means no further retry. Index 10 would be the eleventh retry, one past the
    // limit.
    EXPECT_FALSE(p.delayFor(10, failure));
    EXPECT_FALSE(p.delayFor(0, std::make_exception_ptr(StateError("bug"))));
    EXPECT_FALSE(p.delayFor(0, std::make_exception_ptr(ArgumentError("jlpt", "Il livello deve essere tra 1 (N1) e 5 (N5)", 0))));
    // The kind of exception decides: a std::logic_error stops at once, while the
    // std::runtime_error below is retried even though it comes from outside the application's own
    // types.
    EXPECT_FALSE(p.delayFor(0, std::make_exception_ptr(std::logic_error("bug"))));
    EXPECT_TRUE(p.delayFor(0, std::make_exception_ptr(std::runtime_error("disk"))));
}

TEST_F(RxTest, SupersededBuildDoesNotOverwriteTheNewerOutcome) {
    rx::Container c;
    QFuture<int> first = c.future(slowProvider);
    c.invalidate(slowProvider);
    QFuture<int> second = c.future(slowProvider);
    EXPECT_EQ(await(second), 2);
    EXPECT_EQ(await(first), 2) << "waiters of the superseded build get the newer outcome";
    // The first build sleeps 40 ms, so this wait lets it resume and deliver its late 1, which must
    // be dropped in favour of 2.
    QTest::qWait(60);
    EXPECT_EQ(c.state(slowProvider).value, 2);
}

TEST_F(RxTest, NotifierStateReplacesValueAndRebuildsDependents) {
    rx::Container c;
    auto sub = c.listen(afterDoubler, [] {});
    EXPECT_EQ(await(c.future(afterDoubler)), 3);
    c.notifier(doublerProvider).set(50);
    // The new state is visible straight after set; the dependent needs its own rebuild, awaited
    // below, to go from 3 to 51.
    EXPECT_EQ(c.state(doublerProvider).value, 50);
    EXPECT_EQ(await(c.future(afterDoubler)), 51);
}

TEST_F(RxTest, FamiliesKeepOneProviderPerArgumentAndInvalidateTogether) {
    rx::Container c;
    // Compares addresses: equal arguments must yield the very same provider object, because a
    // fresh one per call would get a node and a build of its own.
    EXPECT_EQ(&lengthFamily("abc"), &lengthFamily("abc"));
    EXPECT_NE(&lengthFamily("abc"), &lengthFamily("de"));
    auto s1 = c.listen(lengthFamily("abc"), [] {});
    auto s2 = c.listen(lengthFamily("de"), [] {});
    EXPECT_EQ(await(c.future(lengthFamily("abc"))), 3);
    EXPECT_EQ(await(c.future(lengthFamily("de"))), 2);
    EXPECT_EQ(gFamilyBuilds, 2);
    c.invalidateFamily(lengthFamily);
    await(c.future(lengthFamily("abc")));
    await(c.future(lengthFamily("de")));
    // Two members built once and then rebuilt once after the family-wide invalidation: 2 + 2.
    EXPECT_EQ(gFamilyBuilds, 4);
}

TEST_F(RxTest, DisposeRunsHooksAndFailsPendingFutures) {
    // Held by pointer so that the container can be destroyed while slowProvider's first build is
    // still asleep.
    auto c = std::make_unique<rx::Container>();
    c->read(baseProvider);
    QFuture<int> pending = c->future(slowProvider);
    c->dispose();
    EXPECT_EQ(gBase.disposals, 1);
    // dispose settles the waiting future itself; the event loop has not run, so the build cannot
    // have finished it.
    EXPECT_TRUE(pending.isFinished());
    EXPECT_THROW(pending.result(), StateError);
    EXPECT_THROW(c->read(baseProvider), StateError);
    c.reset();
    QTest::qWait(60);  // the abandoned build resumes and must not touch freed state
}

TEST_F(RxTest, SyncNotifierStateRebuildsWatchers) {
    rx::Container c;
    int calls = 0;
    auto sub = c.listen(tallyText, [&] { ++calls; });
    EXPECT_EQ(c.read(tallyText), "0");
    c.notifier(tallyProvider).add(3);
    c.notifier(tallyProvider).add(4);
    EXPECT_EQ(c.read(tallyProvider), 7);
    EXPECT_EQ(c.read(tallyText), "7");
    EXPECT_GE(calls, 2);
}

TEST_F(RxTest, ValueFamiliesAreKeyedByTheirArgument) {
    // The override belongs to the member for 3, which would otherwise give 9; the member for 4
    // still computes 16.
    rx::Container c({squareFamily(3).overrideWithValue(-1)});
    EXPECT_EQ(c.read(squareFamily(4)), 16);
    EXPECT_EQ(c.read(squareFamily(3)), -1) << "a member can be overridden";
}
