// The game sources follow what replaces the cards: after a backup import, a reset or a finished
// onboarding (each calls invalidateGameSources) a source is built anew over what the progress
// file now holds, while a settings save leaves a pass where it is.

#include "app/providers/app_providers.h"
#include "features/games/compose/compose_providers.h"
#include "features/games/game_sources.h"
#include "features/games/read_word/read_word_providers.h"
#include "games_fixture.h"

#include <gtest/gtest.h>

namespace mirelto {
namespace {

using testing::await;

// The container answers providers from the fixture's own stores and clock, so a test can change
// rows underneath it and then compare which source object the container hands out.
class GameSourcesTest : public testing::GamesTest {
protected:
    void SetUp() override {
        GamesTest::SetUp();
        // The shared pointers have empty deleters: content and progress stay owned by the base
        // fixture, and letting go of the container must not free them a second time.
        container = std::make_unique<rx::Container>(std::vector<rx::Override>{
            contentRepositoryProvider.overrideWithValue(
                std::shared_ptr<ContentRepository>(content.get(), [](ContentRepository *) {})),
            progressRepositoryProvider.overrideWithValue(
                std::shared_ptr<ProgressRepository>(progress.get(), [](ProgressRepository *) {})),
            clockProvider.overrideWithValue([this] { return now; })});
    }
    void TearDown() override {
        // The container goes first, because sources it built may still hold the unowning pointers,
        // which must not outlive the stores.
        container->dispose();
        container.reset();
        GamesTest::TearDown();
    }
    std::shared_ptr<ComposeQuestionSource> composeSource() {
        return await(container->future(composeSourceProvider));
    }
    std::shared_ptr<ReadWordSource> readWordSource() { return await(container->future(readWordSourceProvider)); }

    std::unique_ptr<rx::Container> container;
};

TEST_F(GameSourcesTest, TheComposeSourceForgetsKanjiWhoseCardsAreGoneOnceTheCardsAreReplaced) {
    addCards(CardType::meaningToKanji, {"休", "体", "明", "好"});
    auto first = composeSource();
    EXPECT_TRUE(await(first->isAvailable()));
    EXPECT_EQ(composeSource(), first) << "kept alive between rounds";

    // The rows go straight from the database, past the providers, so the explicit invalidation
    // that follows is what makes the container build anew.
    await(progressDb->customStatement(QStringLiteral("DELETE FROM cards")));  // what a reset leaves
    invalidateGameSources(*container);
    auto rebuilt = composeSource();
    EXPECT_NE(rebuilt, first);
    EXPECT_FALSE(await(rebuilt->isAvailable()));
}

// Every studied kanji once per pass, whatever the learner changes in the settings meanwhile.
TEST_F(GameSourcesTest, ASettingsSaveMidPassKeepsTheComposePassAndItsCursor) {
    const QStringList studied = {"休", "体", "明", "好"};
    addCards(CardType::meaningToKanji, studied);
    auto source = composeSource();
    QStringList asked;
    // A failed ASSERT leaves only the lambda, not the test: a missing question shortens the list
    // and shows up again in the final comparison.
    auto ask = [&] {
        const auto q = await(source->nextQuestion());
        ASSERT_TRUE(q);
        asked << q->target.literal;
    };
    ask();
    ask();
    AppSettings settings = await(container->future(settingsProvider));
    settings.themeMode = AppThemeMode::dark;
    await(container->notifier(settingsProvider).save(settings));
    // Flipped rather than set, so the second save differs from the first whatever the default is.
    settings.reduceAnimations = !settings.reduceAnimations;
    await(container->notifier(settingsProvider).save(settings));
    ASSERT_EQ(composeSource(), source) << "a settings save must not start the pass over";
    ask();
    ask();
    // The order within a pass is not fixed here, so both lists are sorted. A pass begun anew after
    // two questions could ask 休 twice and leave out 好, and the lists would differ.
    QStringList sorted = asked;
    sorted.sort();
    QStringList expected = studied;
    expected.sort();
    EXPECT_EQ(sorted, expected) << asked.join(u' ').toStdString();
}

TEST_F(GameSourcesTest, TheReadWordSourceTakesANewKanaScopeAtOnce) {
    addCards(CardType::kanaReading, {"パ", "ン"});
    auto kanaOf = [](const QList<ReadWord> &words) {
        QSet<QString> out;
        for (const ReadWord &w : words) out.insert(w.kana);
        return out;
    };
    EXPECT_EQ(kanaOf(await(readWordSource()->round())), QSet<QString>({"パン"}));

    // The row is edited as stored and saved through the notifier. The source is then asked for
    // again, so the check holds whether it was rebuilt or reads the scope on each round.
    AppSettings settings = await(progress->ensureSettings(now));
    settings.kanaScope = KanaScope::katakana;
    await(container->notifier(settingsProvider).save(settings));
    EXPECT_EQ(kanaOf(await(readWordSource()->round())).size(), 7);
}

}  // namespace
}  // namespace mirelto
