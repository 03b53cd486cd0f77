/*
 * Checks how the cards of one kanji are summed up into a study status and a due time.
 * isConsolidated and hasBeenStudied judge a single card, while kanjiStudyInfo takes the whole
 * list. Consolidated needs every card to qualify, new needs every card untouched, and the mixtures
 * tried here count as learning.
 */
#include "domain/kanji_status.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace mirelto;

namespace {

// A fixed instant keeps the due times independent of the clock.
const Instant kDay = utcInstant(2026, 3, 1, 12);

// Builds a card with clear signs of study; tests then change the one field they are about.
CardState reviewCard(std::optional<double> stability, int dueDay = 10) {
    CardState s;
    s.phase = CardPhase::review;
    s.stability = stability;
    s.difficulty = 5.0;
    s.due = kDay + std::chrono::days(dueDay);
    s.lastReview = kDay;
    s.reviewCount = 3;
    return s;
}

CardState untouched(int dueDay = 0) { return CardState::newCard(kDay + std::chrono::days(dueDay)); }

}  // namespace

TEST(KanjiStatus, ConsolidatedFromTwentyOneDaysInReview) {
    struct Case {
        CardPhase phase;
        std::optional<double> stability;
        bool consolidated;
    };
    // The limit of 21.0 is included. A missing or NaN stability does not qualify, and high
    // stability does not help outside the review phase.
    const Case cases[] = {
        {CardPhase::review, 21.0, true},
        {CardPhase::review, 20.99, false},
        {CardPhase::review, 400.0, true},
        {CardPhase::review, std::nullopt, false},
        {CardPhase::review, std::numeric_limits<double>::quiet_NaN(), false},
        {CardPhase::relearning, 50.0, false},
        {CardPhase::learning, 50.0, false},
    };
    for (const Case &c : cases) {
        CardState s = reviewCard(c.stability);
        s.phase = c.phase;
        EXPECT_EQ(isConsolidated(s), c.consolidated)
            << cardPhaseName(c.phase).toStdString() << " " << c.stability.value_or(-1);
    }
}

TEST(KanjiStatus, SumsUpTheCardsOfOneKanji) {
    EXPECT_EQ(kanjiStudyInfo({}), (KanjiStudyInfo{KanjiStudyStatus::newCard, std::nullopt}));

    const QList<CardState> strong{reviewCard(21.0, 30), reviewCard(40, 5), reviewCard(100, 60)};
    // The cards are due after 30, 5 and 60 days, so the kanji is due after 5.
    EXPECT_EQ(kanjiStudyInfo(strong),
              (KanjiStudyInfo{KanjiStudyStatus::consolidated, kDay + std::chrono::days(5)}));

    QList<CardState> oneWeak = strong;
    // One card just under the limit is enough to pull the whole kanji back to learning.
    oneWeak[2].stability = 20.99;
    EXPECT_EQ(kanjiStudyInfo(oneWeak).status, KanjiStudyStatus::learning);
    oneWeak[2].stability = std::nullopt;
    EXPECT_EQ(kanjiStudyInfo(oneWeak).status, KanjiStudyStatus::learning);

    EXPECT_EQ(kanjiStudyInfo({untouched(2)}), (KanjiStudyInfo{KanjiStudyStatus::newCard, kDay + std::chrono::days(2)}));
    // The earliest due time counts whatever the status.
    EXPECT_EQ(kanjiStudyInfo({untouched(4), reviewCard(50, -1)}),
              (KanjiStudyInfo{KanjiStudyStatus::learning, kDay - std::chrono::days(1)}));
}

TEST(KanjiStatus, AnySignOfStudyMeansLearning) {
    CardState relearning = untouched();
    relearning.phase = CardPhase::relearning;
    CardState counted = untouched();
    counted.reviewCount = 1;
    CardState reviewedOnce = untouched();
    reviewedOnce.lastReview = kDay;
    // Each card differs from an untouched one in a single field, which proves that each sign is
    // enough alone, even beside an untouched card.
    for (const CardState &s : {relearning, counted, reviewedOnce}) {
        EXPECT_TRUE(hasBeenStudied(s));
        EXPECT_EQ(kanjiStudyInfo({untouched(), s}).status, KanjiStudyStatus::learning);
    }
    EXPECT_FALSE(hasBeenStudied(untouched()));
    EXPECT_EQ(kanjiStudyInfo({untouched(), untouched(1)}).status, KanjiStudyStatus::newCard);
}
