// A game answer becomes a review once per card and study day, tagged with the game; every answer
// adds its study time.

#include "daily_fixture.h"
#include "domain/study_days.h"
#include "features/games/common/game_answer_recording.h"

namespace mirelto::testing {
namespace {

using namespace std::chrono_literals;

// Answers go in through recordGameAnswer, and the effects are read back with SQL from review_logs
// and study_days, so the tests check what was stored and not what the call returned.
class GameAnswerRecording : public DailyTest {
protected:
    void SetUp() override {
        DailyTest::SetUp();
        // The fixture keeps ownership of both objects, so the deleters do nothing; a default
        // deleter would free them a second time. The pointer is taken once, after the base SetUp:
        // a test that replaced progress later would leave progressShared on the old object.
        progressShared = std::shared_ptr<ProgressRepository>(progress.get(), [](ProgressRepository *) {});
        schedulerShared = std::shared_ptr<const Scheduler>(&scheduler, [](const Scheduler *) {});
    }
    void addCard(CardType type, const QString &key) {
        await(progress->insertCardsIfAbsent({DailyChallengeService::newCard(type, key, now)}));
    }
    std::optional<StampRecord> record(GameAnswer a) {
        return await(recordGameAnswer(progressShared, schedulerShared, std::move(a)));
    }
    // The defaults describe a correct answer rated good, taking 3 seconds in the intrusion game.
    // Tests for other outcomes change the returned value before recording it.
    GameAnswer answer(std::optional<CardType> type, const QString &key, Instant at, Micros elapsed = 3s,
                      const QString &source = game_source::intrusion) {
        return GameAnswer{type, key, true, elapsed, at, Rating::good, source};
    }
    // Only the key is matched, not the card type, so a count is per card only while a test reviews
    // one card type for that key.
    std::int64_t reviews(const QString &key) {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM review_logs WHERE element_key = ?"), {key});
    }
    // SUM over no rows is NULL in SQL; COALESCE turns a day without an entry into 0.
    std::int64_t studySeconds(const QString &day) {
        return scalar(QStringLiteral("SELECT COALESCE(SUM(study_seconds), 0) FROM study_days WHERE day = ?"), {day});
    }

    std::shared_ptr<ProgressRepository> progressShared;
    std::shared_ptr<const Scheduler> schedulerShared;
};

TEST_F(GameAnswerRecording, TheFirstAnswerOfTheStudyDayReviewsLaterOnesAddTimeOnly) {
    addCard(CardType::meaningToKanji, QStringLiteral("木"));
    record(answer(CardType::meaningToKanji, QStringLiteral("木"), now, 3s));
    EXPECT_EQ(reviews(QStringLiteral("木")), 1);
    // One row must match all the conditions together: the game as source, the card type, 3 seconds
    // as 3000 ms, and good stored as 3.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM review_logs WHERE source = 'intrusion' AND"
                                    " item_type = 'meaningToKanji' AND duration_ms = 3000 AND rating = 3")),
              1);
    const std::optional<CardRecord> card = await(progress->card(CardType::meaningToKanji, QStringLiteral("木")));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->updatedAt, now);
    EXPECT_EQ(card->state.reviewCount, 1);

    // Another game later the same study day: study time only.
    record(answer(CardType::meaningToKanji, QStringLiteral("木"), now + 2h, 5s, game_source::compose));
    EXPECT_EQ(reviews(QStringLiteral("木")), 1);
    // Both answers count here, 3 s + 5 s = 8, although only the first was a review.
    EXPECT_EQ(studySeconds(studyDayKey(now)), 8);
}

TEST_F(GameAnswerRecording, AReviewFromTheDailyChallengeCountsAndTheStudyDayStartsAtFour) {
    // The card was reviewed at 10:00 by the day's challenge; 03:59 the next morning is still that
    // study day, 04:00 is a new one.
    addCard(CardType::soundToKana, QStringLiteral("か"));
    const CardRecord stored = *await(progress->card(CardType::soundToKana, QStringLiteral("か")));
    // The review is written straight through the repository, without recordGameAnswer, so the game
    // answer below has to find it among the stored reviews.
    const ReviewOutcome o = scheduler.review(stored.state, Rating::good, now);
    CardRecord reviewed = stored;
    reviewed.state = o.state;
    await(progress->recordReview(reviewed, 2s, true, o, QStringLiteral("soundToKana")));

    const Instant lateNight = localInstant(2026, 3, 6, 3, 59);
    record(answer(CardType::soundToKana, QStringLiteral("か"), lateNight, 4s, game_source::kanaIntrusion));
    EXPECT_EQ(reviews(QStringLiteral("か")), 1);
    // Only the game answer's 4 seconds are there: the 2 seconds handed to recordReview went into
    // the review and not into the day's study time.
    EXPECT_EQ(studySeconds(QStringLiteral("2026-03-05")), 4);

    record(answer(CardType::soundToKana, QStringLiteral("か"), localInstant(2026, 3, 6, 4, 0), 4s,
                  game_source::kanaIntrusion));
    // One review from the challenge and one from this answer; the 03:59 answer left none.
    EXPECT_EQ(reviews(QStringLiteral("か")), 2);
    EXPECT_EQ(studySeconds(QStringLiteral("2026-03-06")), 4);
}

TEST_F(GameAnswerRecording, WithoutACardOrACardTypeOnlyStudyTimeIsAdded) {
    addCard(CardType::meaningToKanji, QStringLiteral("日"));
    // A reading prompt names no card type, even for a kanji with cards.
    record(answer(std::nullopt, QStringLiteral("日"), now, 7s));
    // A word without its card.
    record(answer(CardType::vocabReading, QStringLiteral("本|ほん"), now, 2s, game_source::readingRace));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM review_logs")), 0);
    // 7 s from the prompt without a card type plus 2 s from the word without a card.
    EXPECT_EQ(studySeconds(studyDayKey(now)), 9);
}

// Each answer is cut to whole seconds and capped at 60 on its own, and fractions are not carried
// over: 75 s adds 60, 600 ms adds 0 and 1900 ms adds 1, which makes 61. Adding the last two first
// would have given 2 more seconds, not 1.
TEST_F(GameAnswerRecording, StudyTimeIsWholeSecondsUpToAMinuteWhileTheLogKeepsTheFullTime) {
    addCard(CardType::meaningToKanji, QStringLiteral("人"));
    record(answer(CardType::meaningToKanji, QStringLiteral("人"), now, 75s, game_source::compose));
    EXPECT_EQ(scalar(QStringLiteral("SELECT duration_ms FROM review_logs WHERE element_key = '人'")), 75000);
    EXPECT_EQ(studySeconds(studyDayKey(now)), 60);
    record(answer(std::nullopt, QStringLiteral("人"), now, 600ms));
    EXPECT_EQ(studySeconds(studyDayKey(now)), 60);
    record(answer(std::nullopt, QStringLiteral("人"), now, 1900ms));
    EXPECT_EQ(studySeconds(studyDayKey(now)), 61);
}

TEST_F(GameAnswerRecording, AWrongTimedOutAnswerIsStoredAsAgainAndNotCorrect) {
    addCard(CardType::kanjiReading, QStringLiteral("休"));
    GameAnswer a = answer(CardType::kanjiReading, QStringLiteral("休"), now, 10s, game_source::readingRace);
    a.correct = false;
    a.rating = Rating::again;
    record(a);
    // A wrong answer is a review too: again is stored as 1, with the game as source and the full
    // 10 seconds, which also count as study time.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM review_logs WHERE element_key = '休' AND rating = 1"
                                    " AND source = 'readingRace' AND duration_ms = 10000")),
              1);
    EXPECT_EQ(studySeconds(studyDayKey(now)), 10);
}

}  // namespace
}  // namespace mirelto::testing
