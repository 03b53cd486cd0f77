#pragma once

#include "domain/instant.h"

#include <QString>

#include <array>
#include <optional>

namespace mirelto {

// The eight card kinds, in declaration order; stored by member name.
enum class CardType {
    kanjiMeaning,
    kanjiReading,
    vocabMeaning,
    vocabReading,
    meaningToKanji,
    kanaReading,
    soundToKana,
    kanaPresentation,
};
inline constexpr std::array kAllCardTypes = {
    CardType::kanjiMeaning,  CardType::kanjiReading, CardType::vocabMeaning,
    CardType::vocabReading,  CardType::meaningToKanji, CardType::kanaReading,
    CardType::soundToKana,   CardType::kanaPresentation,
};
QString cardTypeName(CardType t);            // "kanjiMeaning"
CardType cardTypeFromStorage(const QString &value);  // throws ArgumentError "value"
QString toString(CardType t);                // "CardType.kanjiMeaning"

// The verdict on one answer; stored as its value 1..4.
enum class Rating { again = 1, hard = 2, good = 3, easy = 4 };
inline constexpr std::array kAllRatings = {Rating::again, Rating::hard, Rating::good, Rating::easy};
inline int ratingValue(Rating r) { return static_cast<int>(r); }
Rating ratingFromValue(int value);           // throws ArgumentError "value"
QString ratingName(Rating r);                // "again"
QString toString(Rating r);                  // "Rating.again"

// A card's scheduling phase; stored as its value 1..3.
enum class CardPhase { learning = 1, review = 2, relearning = 3 };
inline int phaseValue(CardPhase p) { return static_cast<int>(p); }
CardPhase cardPhaseFromValue(int value);     // throws ArgumentError "value"
QString cardPhaseName(CardPhase p);          // "learning"
QString toString(CardPhase p);               // "CardPhase.learning"

// Immutable scheduling state of one card.
struct CardState {
    CardPhase phase = CardPhase::learning;
    std::optional<int> step;
    std::optional<double> stability;
    std::optional<double> difficulty;
    Instant due;
    std::optional<Instant> lastReview;
    int reviewCount = 0;

    // The state of a card created now: learning, step 0, due at once.
    static CardState newCard(Instant now);

    bool operator==(const CardState &) const = default;
};
QString toString(const CardState &s);

// The result of one review.
struct ReviewOutcome {
    CardState state;
    Rating rating = Rating::good;
    Instant reviewedAt;
    CardPhase previousPhase = CardPhase::learning;
    std::optional<double> previousStability;
    std::optional<double> previousDifficulty;
    Instant due;

    bool operator==(const ReviewOutcome &) const = default;
};

// The one scheduling operation of the system.
class Scheduler {
public:
    virtual ~Scheduler() = default;
    virtual ReviewOutcome review(const CardState &state, Rating rating, Instant now) const = 0;
};

}  // namespace mirelto
