/*
 * Plays compose rounds against a controller whose questions, recording callback and clock are all
 * held by the test, then sends single answers to a progress repository to see what they store. A
 * scripted source hands out the questions and notes which kanji it was told to exclude, while the
 * fixture's callback collects each closed answer. The source has to be filled before make(), since
 * building the controller already asks for the first question. After that a test moves tiles,
 * advances the clock by hand and reads the resulting state.
 */
#include "features/games/compose/compose_controller.h"
#include "features/games/compose/compose_providers.h"

#include "domain/fsrs_scheduler.h"
#include "domain/random_source.h"
#include "games_fixture.h"

#include <gtest/gtest.h>

#include <deque>

namespace mirelto {
namespace {

using testing::await;

// The same list serves as the kanji's components and as the answer forms, so no folding is
// involved. Tiles keep the order given here, which lets the tests predict the reserve.
ComposeQuestion question(const QString &literal, const QStringList &components, QStringList tiles) {
    KanjiData k;
    k.literal = literal;
    k.jlpt = 5;
    k.components = components;
    return ComposeQuestion{k, components, std::move(tiles)};
}

// 明 with 3 forms and 5 distractors; 休 with 2 forms.
ComposeQuestion mei() { return question("明", {"日", "月", "田"}, {"一", "日", "二", "月", "三", "田", "四", "五"}); }
ComposeQuestion kyuu() { return question("休", {"亻", "木"}, {"木", "一", "二", "亻", "三", "四", "五", "六"}); }

// Questions come from the queue first, then from the repeat value without end, and with neither
// set the answer is "no question".
class ScriptedSource final : public ComposeQuestionSource {
public:
    // Only isAvailable() reads this; nextQuestion() would still hand out its script, so a test can
    // tell whether the controller asks regardless.
    bool available = true;
    // A nullopt entry is a scripted "nothing left". It is served like any other entry, and the
    // repeat value is not consulted for it.
    std::deque<std::optional<ComposeQuestion>> questions;
    std::optional<ComposeQuestion> repeat;  // served once the script runs out
    // One entry per call, noted before any failure, so the size is also the number of times the
    // controller asked.
    QList<QSet<QString>> exclusions;
    // Stays in force until a test clears it: each call in between throws.
    bool failNext = false;

    QCoro::Task<bool> isAvailable() override { co_return available; }
    QCoro::Task<std::optional<ComposeQuestion>> nextQuestion(QSet<QString> exclude) override {
        exclusions.push_back(exclude);
        // Thrown before the queue is touched, so a failed request uses up no question.
        if (failNext) throw StateError(QStringLiteral("source down"));
        if (questions.empty()) {
            std::optional<ComposeQuestion> again = repeat;  // the task moves from what it returns
            co_return again;
        }
        // The copy has to come before pop_front(), which destroys the element that front() refers
        // to.
        auto q = questions.front();
        questions.pop_front();
        co_return q;
    }
};

// What the recording callback received for one closed kanji. The time of the answer is passed too
// but not kept.
struct Recorded {
    QString literal;
    bool correct;
    Micros elapsed;
    Rating rating;
};

class ComposeControllerTest : public ::testing::Test {
protected:
    // Builds a controller on the current source; a second call in the same test replaces the first
    // one. The callbacks read the fixture's members when they are called, so a test can still
    // change the clock, the stamp or the failure flag afterwards.
    void make() {
        controller = std::make_unique<ComposeController>(
            source,
            [this](QString literal, bool correct, Micros elapsed, Instant,
                   Rating rating) -> QCoro::Task<std::optional<StampRecord>> {
                // The throw comes before the push, so a failed attempt leaves no entry in the
                // recorded list.
                if (failRecording) throw StateError(QStringLiteral("write failed"));
                recorded.push_back({literal, correct, elapsed, rating});
                co_return stampToAward;
            },
            [this] { return now; });
        // Waits until the first question is loaded or refused, so tests can read the state
        // straight after make().
        await(controller->build());
    }
    // Needs make() to have run, as there is no controller before it.
    const ComposeUiState &state() const { return *controller->state(); }
    void place(const QString &tile) { await(controller->placeTile(tile)); }
    void placeAll(const QStringList &tiles) {
        for (const QString &t : tiles) place(t);
    }
    // Empty slots appear as "_", so a comparison checks the position of each tile and not just
    // which tiles are placed.
    QStringList slotTexts() const {
        QStringList out;
        for (const auto &s : state().slotTiles) out << s.value_or(QStringLiteral("_"));
        return out;
    }

    std::shared_ptr<ScriptedSource> source = std::make_shared<ScriptedSource>();
    std::unique_ptr<ComposeController> controller;
    std::vector<Recorded> recorded;
    std::optional<StampRecord> stampToAward;
    bool failRecording = false;
    // Time stands still unless a test adds to it, so elapsed times come out exact.
    Instant now = localInstant(2026, 3, 5, 10, 0);
};

TEST_F(ComposeControllerTest, StartsWithEmptySlotsAndTheShuffledTilesOrUnavailable) {
    source->questions = {mei()};
    make();
    EXPECT_EQ(state().phase, ComposePhase::playing);
    EXPECT_EQ(slotTexts(), QStringList({"_", "_", "_"}));
    EXPECT_EQ(state().reserve, mei().tiles);
    EXPECT_FALSE(state().allSlotsFilled());
    // The first question is asked for once, with nothing excluded, since no kanji has been shown
    // yet.
    EXPECT_EQ(source->exclusions, QList<QSet<QString>>({{}}));

    source = std::make_shared<ScriptedSource>();
    source->available = false;
    // A question is on offer although the source calls itself unavailable; the empty exclusions
    // below prove that it was never requested.
    source->questions = {mei()};
    make();
    EXPECT_EQ(state(), ComposeUiState::unavailable());
    EXPECT_TRUE(source->exclusions.isEmpty());

    source = std::make_shared<ScriptedSource>();
    // A source that says it is available but has no first question also ends in the unavailable
    // phase. The same empty answer later in a round finishes the round instead.
    source->questions = {std::nullopt};
    make();
    EXPECT_EQ(state().phase, ComposePhase::unavailable);
}

TEST_F(ComposeControllerTest, TilesFillTheLeftmostEmptySlotAndGoBackToTheEndOfTheReserve) {
    source->questions = {mei()};
    make();
    place("日");
    place("一");
    EXPECT_EQ(slotTexts(), QStringList({"日", "一", "_"}));
    // Taking a tile back leaves a gap; the tiles to its right do not move up.
    controller->removeTile(0);
    EXPECT_EQ(slotTexts(), QStringList({"_", "一", "_"}));
    EXPECT_EQ(state().reserve.last(), QStringLiteral("日"));
    place("月");  // the leftmost empty slot is 0 again
    EXPECT_EQ(slotTexts(), QStringList({"月", "一", "_"}));
    // A tile not in the reserve, an empty slot and out-of-range indexes change nothing.
    const ComposeUiState before = state();
    // 月 already sits in slot 0 and is gone from the reserve, so it is refused even though slot 2
    // is free.
    place("月");
    place("水");
    // Slot 2 is empty, while -1 and 3 lie just outside the valid range 0 to 2.
    controller->removeTile(2);
    controller->removeTile(-1);
    controller->removeTile(3);
    EXPECT_EQ(state(), before);
}

TEST_F(ComposeControllerTest, AFailedCheckSendsOnlyTheWrongTilesBackAndCountsOnce) {
    source->questions = {mei()};
    make();
    // The third tile fills the last slot and starts the check. 日 and 月 are components of 明 and
    // stay where they are, 一 is not and goes back.
    placeAll({"日", "一", "月"});
    EXPECT_EQ(state().phase, ComposePhase::playing);
    EXPECT_EQ(slotTexts(), QStringList({"日", "_", "月"}));
    EXPECT_EQ(state().reserve.last(), QStringLiteral("一"));
    EXPECT_EQ(state().wrongTiles, QSet<QString>({"一"}));
    EXPECT_EQ(state().errors, 1);
    // A failed check is not an answer yet: nothing is recorded until the kanji is closed.
    EXPECT_TRUE(recorded.empty());

    // Two wrong tiles in one check still count one failed check, and go back in slot order.
    controller->removeTile(0);
    EXPECT_TRUE(state().wrongTiles.isEmpty());  // taking a tile back clears the marking
    // With 日 taken back, the slots read _ _ 月. The two tiles make it 二 三 月, the check runs again,
    // and only 月 stays.
    placeAll({"二", "三"});
    EXPECT_EQ(state().errors, 2);
    EXPECT_EQ(state().reserve.mid(state().reserve.size() - 2), QStringList({"二", "三"}));
    EXPECT_EQ(state().wrongTiles, QSet<QString>({"二", "三"}));
    // The slots are now 田 _ 月. One is still empty, so no check runs and the error count stays at
    // 2.
    place("田");  // placing clears the marking too
    EXPECT_TRUE(state().wrongTiles.isEmpty());
    EXPECT_EQ(state().errors, 2);
}

TEST_F(ComposeControllerTest, AnyOrderOfTheComponentsComposesTheKanji) {
    source->questions = {mei()};
    make();
    placeAll({"田", "月", "日"});
    EXPECT_EQ(state().phase, ComposePhase::solved);
    // The player's order is kept; the solved slots are not rearranged into the order of the
    // question.
    EXPECT_EQ(slotTexts(), QStringList({"田", "月", "日"}));
    // Solving also clears the five distractors that were never placed.
    EXPECT_TRUE(state().reserve.isEmpty());
    EXPECT_EQ(state().completed, 1);
    EXPECT_EQ(state().composed, 1);
    EXPECT_EQ(state().firstTry, 1);
    EXPECT_EQ(state().composedKanji, QStringList({"明"}));
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].literal, QStringLiteral("明"));
    EXPECT_TRUE(recorded[0].correct);
}

TEST_F(ComposeControllerTest, RatingFollowsFailedChecksAndTime) {
    struct Case {
        const char *name;
        int failedChecks;
        int elapsedMs;
        Rating rating;
        int firstTry;
    };
    // Without errors the time decides, and 20 s still counts as easy. The rows with errors all
    // take 5 s, which would be easy on time alone, so they show that errors come first: one or two
    // give hard, three give again.
    const Case cases[] = {
        {"no error, exactly 20 s", 0, 20'000, Rating::easy, 1},
        {"no error, 20.5 s", 0, 20'500, Rating::good, 1},
        {"no error, 1 s", 0, 1'000, Rating::easy, 1},
        {"one failed check", 1, 5'000, Rating::hard, 0},
        {"two failed checks", 2, 5'000, Rating::hard, 0},
        {"three failed checks", 3, 5'000, Rating::again, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        source = std::make_shared<ScriptedSource>();
        source->questions = {kyuu()};
        // All rows share one fixture, so the answers of the previous row have to go before
        // recorded.size() can be expected to be 1.
        recorded.clear();
        make();
        for (int i = 0; i < c.failedChecks; ++i) {
            // Neither tile belongs to 休, so each pass fills both slots, fails exactly one check
            // and leaves them empty for the next.
            placeAll({"一", "二"});
            controller->removeTile(0);
            controller->removeTile(1);
        }
        // The clock has not moved since make(), so this step is the whole elapsed time of the
        // answer.
        now += std::chrono::milliseconds(c.elapsedMs);
        placeAll({"亻", "木"});
        EXPECT_EQ(state().phase, ComposePhase::solved);
        EXPECT_EQ(state().rating, c.rating);
        EXPECT_EQ(state().errors, c.failedChecks);
        // A kanji solved after three failed checks still counts as composed, even though it is
        // rated again; only the first-try count is lost.
        EXPECT_EQ(state().composed, 1);
        EXPECT_EQ(state().firstTry, c.firstTry);
        ASSERT_EQ(recorded.size(), 1u);
        EXPECT_EQ(recorded[0].rating, c.rating);
        EXPECT_EQ(recorded[0].elapsed, Micros(std::chrono::milliseconds(c.elapsedMs)));
        EXPECT_TRUE(recorded[0].correct);
    }
}

TEST_F(ComposeControllerTest, GivingUpShowsTheComponentsRatesAgainAndRecordsAWrongAnswer) {
    source->questions = {mei()};
    make();
    place("日");
    now += std::chrono::seconds(3);
    await(controller->surrender());
    EXPECT_EQ(state().phase, ComposePhase::solved);
    EXPECT_TRUE(state().surrendered);
    // The slots show the answer forms in the order of the question, including 月 and 田, which were
    // never placed.
    EXPECT_EQ(slotTexts(), QStringList({"日", "月", "田"}));
    EXPECT_EQ(state().rating, Rating::again);
    // A kanji given up counts towards the round but not as composed, so the two counters drift
    // apart here.
    EXPECT_EQ(state().completed, 1);
    EXPECT_EQ(state().composed, 0);
    EXPECT_TRUE(state().composedKanji.isEmpty());
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_FALSE(recorded[0].correct);
    EXPECT_EQ(recorded[0].rating, Rating::again);
    // Closed: no more moves, no second close.
    await(controller->surrender());
    place("一");
    EXPECT_EQ(recorded.size(), 1u);
}

TEST_F(ComposeControllerTest, ARoundClosesEightKanjiThenFinishesWithItsResult) {
    // The script is empty, so every request gets 休 again and the round can only end by its length.
    source->repeat = kyuu();
    stampToAward = StampRecord{QStringLiteral("休"), now, 5};
    make();
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(state().phase, ComposePhase::playing);
        EXPECT_EQ(state().completed, i);
        // The third kanji is given up, which makes seven composed out of eight closed.
        if (i == 2) await(controller->surrender());
        else placeAll({"亻", "木"});
        ASSERT_EQ(state().phase, ComposePhase::solved);
        // Only the first answer earns a stamp; clearing it here is why a single new stamp is
        // expected at the end.
        if (i == 0) stampToAward.reset();
        await(controller->next());
    }
    EXPECT_EQ(state().phase, ComposePhase::finished);
    EXPECT_FALSE(state().question);
    EXPECT_TRUE(state().slotTiles.isEmpty());
    // The same kanji composed seven times stands once among the composed kanji.
    EXPECT_EQ(state().result(), (ComposeRoundResult{7, 7, 8, {"休"}}));
    EXPECT_EQ(state().newStamps.size(), 1);
    // The next question is asked without the kanji just shown.
    EXPECT_EQ(source->exclusions.size(), 8);
    EXPECT_EQ(source->exclusions[1], QSet<QString>({"休"}));
    // A finished round stays finished: a further next() changes nothing.
    await(controller->next());
    EXPECT_EQ(state().phase, ComposePhase::finished);
}

TEST_F(ComposeControllerTest, TheRoundEndsEarlyWhenTheSourceRunsOut) {
    source->questions = {mei(), std::nullopt};
    make();
    placeAll({"日", "月", "田"});
    await(controller->next());
    // An empty answer after the first question closes the round with what was done so far, here
    // one kanji, and does not turn it into an unavailable game.
    EXPECT_EQ(state().phase, ComposePhase::finished);
    EXPECT_EQ(state().completed, 1);
}

TEST_F(ComposeControllerTest, AFailedRecordingKeepsTheFilledSlotsAndCanBeRetried) {
    source->questions = {kyuu()};
    make();
    failRecording = true;
    place("亻");
    // The last tile starts the check and the recording, so a write error comes out of placeTile().
    EXPECT_THROW(await(controller->placeTile("木")), StateError);
    EXPECT_EQ(state().phase, ComposePhase::playing);
    EXPECT_TRUE(state().allSlotsFilled());
    // The busy flag has to be released on the error path too, or the retry below would be locked
    // out.
    EXPECT_FALSE(controller->isBusy());
    failRecording = false;
    // With every slot filled there is no room to place anything. Taking 木 back and placing it
    // again is what runs the check and the recording a second time.
    controller->removeTile(1);
    place("木");
    EXPECT_EQ(state().phase, ComposePhase::solved);
    EXPECT_EQ(recorded.size(), 1u);
}

TEST_F(ComposeControllerTest, AFailingSourceOnNextKeepsTheSolvedState) {
    source->questions = {kyuu()};
    make();
    placeAll({"亻", "木"});
    source->failNext = true;
    // The error reaches the caller while the solved kanji stays on screen, so next() can be called
    // again.
    EXPECT_THROW(await(controller->next()), StateError);
    EXPECT_EQ(state().phase, ComposePhase::solved);
    source->failNext = false;
    // The script was used up by the first question, so a new one is supplied for the retry.
    source->questions = {mei()};
    await(controller->next());
    EXPECT_EQ(state().phase, ComposePhase::playing);
    EXPECT_EQ(state().question->target.literal, QStringLiteral("明"));
}

// A compose answer over a real progress file: its card, its tag and its study time.
class ComposeRecordingTest : public testing::GamesTest {
protected:
    std::optional<StampRecord> record(const QString &literal, bool correct, Micros elapsed, Rating rating) {
        // The deleter does nothing because the fixture keeps ownership of the repository; a normal
        // shared_ptr would delete it a second time.
        auto shared = std::shared_ptr<ProgressRepository>(progress.get(), [](ProgressRepository *) {});
        return await(recordGameAnswer(shared, scheduler, composeGameAnswer(literal, correct, elapsed, now, rating)));
    }
    std::int64_t logs(const QString &literal) {
        // Counts only reviews tagged as compose, so a log written under another source does not
        // satisfy the tests.
        return scalar(QStringLiteral("SELECT COUNT(*) FROM review_logs WHERE element_key = ? AND source = 'compose'"),
                      {literal});
    }
    std::int64_t studySeconds() {
        // SUM over no rows is NULL in SQL; COALESCE turns a file without study days into 0.
        return scalar(QStringLiteral("SELECT COALESCE(SUM(study_seconds), 0) FROM study_days"));
    }
    std::shared_ptr<const Scheduler> scheduler =
        std::make_shared<FsrsScheduler>(std::make_shared<SeededRandomSource>(7), false);
};

TEST_F(ComposeRecordingTest, TheFirstAnswerOfTheDayReviewsTheCardLaterOnesOnlyAddTime) {
    addCards(CardType::meaningToKanji, {"休"});
    // 4.6 s is stored as 4: parts of a second are dropped, not rounded.
    record(QStringLiteral("休"), true, std::chrono::milliseconds(4'600), Rating::easy);
    EXPECT_EQ(logs(QStringLiteral("休")), 1);
    EXPECT_EQ(studySeconds(), 4);
    // The clock has not moved, so this is a second answer on the same day. It is wrong and rated
    // again, yet adds no review; 75 s count as 60, giving 4 + 60 = 64.
    record(QStringLiteral("休"), false, std::chrono::seconds(75), Rating::again);
    EXPECT_EQ(logs(QStringLiteral("休")), 1);
    EXPECT_EQ(studySeconds(), 64);  // capped at 60 for one answer
    const auto card = await(progress->card(CardType::meaningToKanji, QStringLiteral("休")));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->updatedAt, now);
}

TEST_F(ComposeRecordingTest, AKanjiWithoutAMeaningToKanjiCardOnlyAddsTime) {
    addCards(CardType::kanjiMeaning, {"明"});
    // 明 has a card, but of another type, so there is nothing to review and no stamp comes back.
    EXPECT_FALSE(record(QStringLiteral("明"), true, std::chrono::seconds(5), Rating::easy));
    // Counted without the source filter, so a review logged under any tag would be noticed.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM review_logs")), 0);
    EXPECT_EQ(studySeconds(), 5);
}

}  // namespace
}  // namespace mirelto
