// SettingsController: first load, content version copy, serialised saves, failed saves.
#include "app/providers/app_providers.h"

#include <QCoro/QCoroTimer>
#include <QTest>

#include <gtest/gtest.h>

#include "support/await.h"

using namespace mirelto;
using mirelto::testing::await;
using namespace std::chrono_literals;

namespace {

// An in-memory settings row whose writes take as long as the test says.
class FakeStore final : public SettingsStore {
public:
    // Empty until ensureSettings creates it. markExported dereferences it without a check, so the
    // settings must be loaded first.
    std::optional<AppSettings> row;
    std::optional<QString> version;
    std::vector<std::chrono::milliseconds> saveDelays;  // one per save, in call order
    int saves = 0;
    bool failSaves = false;

    QFuture<AppSettings> ensureSettings(Instant now) override {
        if (!row) {
            AppSettings s;
            s.createdAt = now;
            row = s;
        }
        return rx::readyFuture(*row);
    }
    QFuture<void> saveSettings(const AppSettings &s, Instant) override {
        // Indexed by the saves since the store was created, so a save made by the first load would
        // use up an entry. Saves beyond the list take no delay: with {60ms, 0ms}, the third save
        // gets 0ms.
        const auto delay = saves < int(saveDelays.size()) ? saveDelays[saves] : 0ms;
        ++saves;
        // Tested after the counter is raised, so a failed save still counts and uses up its delay
        // entry. The row stays as it was.
        if (failSaves)
            return rx::failedFuture<void>(std::make_exception_ptr(
                ArgumentError("targetLevel", "Il livello obiettivo deve essere tra 1 (N1) e 5 (N5)")));
        return rx::startFuture<void>([this, s, delay]() -> QCoro::Task<void> {
            // This lambda is not itself a coroutine; it hands its captures to write as arguments.
            // They are then held in the coroutine's own frame and do not depend on how long the
            // lambda object lives.
            return write(this, s, delay);
        });
    }
    // Takes the settings by value because the caller's reference may be gone when the sleep ends.
    // The raw pointer requires the store to outlive its pending writes, which the tests ensure by
    // holding a shared_ptr.
    static QCoro::Task<void> write(FakeStore *self, AppSettings s, std::chrono::milliseconds d) {
        co_await QCoro::sleepFor(d);
        // The row changes after the delay, not when the save is requested, so among overlapping
        // writes the last to finish wins.
        self->row = s;
    }
    QFuture<AppSettings> markExported(Instant now) override {
        row->lastExportAt = now;
        return rx::readyFuture(*row);
    }
    std::optional<QString> contentVersion() override { return version; }
};

// A fixed instant lets createdAt and lastExportAt be compared for equality instead of within a
// tolerance.
const Instant kNow = utcInstant(2026, 12, 31, 9, 0);

// Replaces the store and the clock, while settingsProvider keeps its real builder. The clock's
// value is a function, hence the lambda.
std::vector<rx::Override> overrides(std::shared_ptr<FakeStore> store) {
    return {settingsStoreProvider.overrideWithValue(store),
            clockProvider.overrideWithValue([] { return kNow; })};
}

}  // namespace

TEST(SettingsController, FirstLoadCreatesTheRowAndCopiesTheContentVersion) {
    auto store = std::make_shared<FakeStore>();
    store->version = "2026.12";
    rx::Container c(overrides(store));
    AppSettings s = await(c.future(settingsProvider));
    EXPECT_FALSE(s.onboardingCompleted);
    EXPECT_EQ(s.contentVersion, QString("2026.12"));
    // Looks at the row itself: ensureSettings does not set the content version, so it can get
    // there only through saveSettings.
    EXPECT_EQ(store->row->contentVersion, QString("2026.12")) << "stored at once";
    EXPECT_EQ(s.createdAt, kNow);
}

TEST(SettingsController, AbsentContentVersionKeepsTheStoredOne) {
    auto store = std::make_shared<FakeStore>();
    AppSettings stored;
    stored.contentVersion = "old";
    store->row = stored;
    rx::Container c(overrides(store));
    EXPECT_EQ(await(c.future(settingsProvider)).contentVersion, QString("old"));
    // With no version to copy, loading must not write at all. The tests below rely on this too,
    // since a save during loading would shift their delay lists by one.
    EXPECT_EQ(store->saves, 0);
}

TEST(SettingsController, TwoQuickSavesNeverUndoEachOther) {
    auto store = std::make_shared<FakeStore>();
    rx::Container c(overrides(store));
    // The load has to finish before the state's value is dereferenced below.
    await(c.future(settingsProvider));
    // The first write is slow, the second fast: unserialised, the first would land last.
    store->saveDelays = {60ms, 0ms};
    auto &ctl = c.notifier(settingsProvider);
    AppSettings dark = c.state(settingsProvider).value->copyWith({.themeMode = AppThemeMode::dark});
    // Built from dark, so it carries both changes. If the slower first write landed last, it would
    // put the level back to 2 and drop the 3.
    AppSettings darkN3 = dark.copyWith({.targetLevel = 3});
    QFuture<void> first = ctl.save(dark);
    QFuture<void> second = ctl.save(darkN3);
    await(second);
    // Awaiting the second save is enough, because it may not start writing until the first has
    // finished.
    EXPECT_TRUE(first.isFinished());
    EXPECT_EQ(store->row->targetLevel, 3);
    EXPECT_EQ(store->row->themeMode, AppThemeMode::dark);
    EXPECT_EQ(c.state(settingsProvider).value->targetLevel, 3);
}

TEST(SettingsController, QuickChangesOfTwoFieldsEachLandOnTheLatestValue) {
    auto store = std::make_shared<FakeStore>();
    rx::Container c(overrides(store));
    await(c.future(settingsProvider));
    store->saveDelays = {60ms, 0ms, 0ms};
    auto &ctl = c.notifier(settingsProvider);
    // Both changes are made from the same shown value; each must keep the other's field. A
    // whole-value save built from that value would set the theme back.
    QFuture<void> theme = ctl.update([](const AppSettings &s) { return s.copyWith({.themeMode = AppThemeMode::dark}); });
    // The function receives the settings current at its turn, not those shown when the call was
    // made, so the dark theme set by the slow first change survives.
    QFuture<void> level = ctl.update([](const AppSettings &s) { return s.copyWith({.targetLevel = 1}); });
    await(level);
    EXPECT_TRUE(theme.isFinished());
    EXPECT_EQ(store->row->themeMode, AppThemeMode::dark);
    EXPECT_EQ(store->row->targetLevel, 1);
    // A failed change leaves the value; the next one still builds on the stored value.
    store->failSaves = true;
    EXPECT_THROW(await(ctl.update([](const AppSettings &s) { return s.copyWith({.dailyMinutes = 10}); })),
                 ArgumentError);
    store->failSaves = false;
    await(ctl.update([](const AppSettings &s) { return s.copyWith({.reduceAnimations = true}); }));
    const AppSettings now = *c.state(settingsProvider).value;
    // 20 is the default; the rejected 10 must not reach the state or be carried along by the next
    // successful update.
    EXPECT_EQ(now.dailyMinutes, 20);
    EXPECT_TRUE(now.reduceAnimations);
    EXPECT_EQ(now.themeMode, AppThemeMode::dark);
}

TEST(SettingsController, FailedSaveLeavesTheValueAndLaterSavesStillRun) {
    auto store = std::make_shared<FakeStore>();
    rx::Container c(overrides(store));
    await(c.future(settingsProvider));
    auto &ctl = c.notifier(settingsProvider);
    store->failSaves = true;
    QFuture<void> bad = ctl.save(c.state(settingsProvider).value->copyWith({.targetLevel = 3}));
    EXPECT_THROW(await(bad), ArgumentError);
    // Still the default level, so the state did not take on the value before the store accepted
    // it.
    EXPECT_EQ(c.state(settingsProvider).value->targetLevel, 2);
    store->failSaves = false;
    // One failure must not block the queue: this save has to run although the one before it ended
    // in an exception.
    await(ctl.save(c.state(settingsProvider).value->copyWith({.targetLevel = 4})));
    EXPECT_EQ(c.state(settingsProvider).value->targetLevel, 4);
}

TEST(SettingsController, MarkExportedPublishesTheStoredSettings) {
    auto store = std::make_shared<FakeStore>();
    rx::Container c(overrides(store));
    await(c.future(settingsProvider));
    AppSettings s = await(c.notifier(settingsProvider).markExported());
    EXPECT_EQ(s.lastExportAt, kNow);
    // Both the returned settings and the provider's state must carry the new export time, or a
    // screen watching the provider would go on showing the old one.
    EXPECT_EQ(c.state(settingsProvider).value->lastExportAt, kNow);
}

TEST(AppVersionInfo, LabelAndCompleteness) {
    // The extra parentheses are needed because the preprocessor does not treat braces as grouping:
    // the comma between the initialisers would split the macro's arguments.
    EXPECT_EQ((AppVersionInfo{"1.2.0", "7"}.label()), "1.2.0 (build 7)");
    EXPECT_TRUE((AppVersionInfo{"1.2.0", "7"}.isComplete()));
    EXPECT_EQ(AppVersionInfo{}.label(), " (build )");
    // An empty build number is enough to make the version incomplete, although label would still
    // format it.
    EXPECT_FALSE((AppVersionInfo{"1.2.0", ""}.isComplete()));
}

TEST(KanjiLevelLookup, FindsLevelsAndNothingForUnknownLiterals) {
    auto map = std::make_shared<KanjiLevelMap>(KanjiLevelMap{{"日", 5}, {"議", 2}});
    auto lookup = kanjiLevelLookup(map);
    EXPECT_EQ(lookup("日"), 5);
    EXPECT_EQ(lookup("議"), 2);
    // An unknown literal yields an empty optional, which callers can tell apart from a real level.
    EXPECT_EQ(lookup("x"), std::nullopt);
}
