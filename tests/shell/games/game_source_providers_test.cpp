// The question sources of the kana intruder and the reading race live across rounds and are
// rebuilt whenever the settings change or are invalidated (backup import, reset, onboarding).
#include "../daily_fixture.h"

#include "app/providers/app_providers.h"
#include "features/games/kana_intrusion/kana_intrusion_providers.h"
#include "features/games/reading_race/reading_race_providers.h"

namespace mirelto::testing {
namespace {

class GameSourceProvidersTest : public DailyTest {
protected:
    std::vector<rx::Override> overrides() {
        // The fixture owns the repositories; the container only borrows them.
        std::shared_ptr<ContentRepository> c(content.get(), [](ContentRepository *) {});
        std::shared_ptr<ProgressRepository> p(progress.get(), [](ProgressRepository *) {});
        return {clockProvider.overrideWithValue(clock), contentRepositoryProvider.overrideWithValue(c),
                progressRepositoryProvider.overrideWithValue(p)};
    }
    void sound(const QStringList &kana) {
        QList<CardRecord> cards;
        for (const QString &k : kana) cards.push_back(DailyChallengeService::newCard(CardType::soundToKana, k, now));
        await(progress->insertCardsIfAbsent(cards));
    }
};

TEST_F(GameSourceProvidersTest, SourcesStayAcrossReadsAndAreRebuiltWithTheSettings) {
    configure(KanaScope::all);
    sound({u"あ"_qs, u"い"_qs, u"う"_qs});
    rx::Container c(overrides(), rx::RetryPolicy::none());

    auto kana = await(c.future(kanaIntrusionSourceProvider));
    auto race = await(c.future(readingRaceSourceProvider));
    EXPECT_FALSE(await(kana->isAvailable()));
    EXPECT_EQ(await(c.future(kanaIntrusionSourceProvider)), kana);
    EXPECT_EQ(await(c.future(readingRaceSourceProvider)), race);

    // A restored backup brings a fourth kana: the live source keeps its targets until the
    // settings are invalidated, as the import does.
    sound({u"え"_qs});
    EXPECT_FALSE(await(kana->isAvailable()));
    c.invalidate(settingsProvider);
    auto restored = await(c.future(kanaIntrusionSourceProvider));
    EXPECT_NE(restored, kana);
    EXPECT_TRUE(await(restored->isAvailable()));
    auto raceAfterImport = await(c.future(readingRaceSourceProvider));
    EXPECT_NE(raceAfterImport, race);

    // Saving a setting (here the kana scope) rebuilds both as well.
    AppSettings s = await(c.future(settingsProvider));
    s.kanaScope = KanaScope::none;
    await(c.notifier(settingsProvider).save(s));
    auto noKana = await(c.future(kanaIntrusionSourceProvider));
    EXPECT_NE(noKana, restored);
    EXPECT_FALSE(await(noKana->isAvailable()));
    EXPECT_NE(await(c.future(readingRaceSourceProvider)), raceAfterImport);
    c.dispose();
}

}  // namespace
}  // namespace mirelto::testing
