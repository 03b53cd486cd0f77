#pragma once

#include "domain/instant.h"
#include "domain/scheduling.h"

#include <QList>
#include <QString>

#include <optional>

namespace mirelto {

// Where the learner stands with one kanji (or one kana); never stored, always derived from the
// states of its cards.
enum class KanjiStudyStatus { newCard, learning, consolidated };

// Status and earliest due time of the cards of one kanji or one kana.
struct KanjiStudyInfo {
    KanjiStudyStatus status = KanjiStudyStatus::newCard;
    std::optional<Instant> nextDue;
    bool operator==(const KanjiStudyInfo &) const = default;
};

// Stability, in days, from which a review-phase card counts as consolidated (bound included).
inline constexpr double kConsolidatedStability = 21.0;

// A card in the review phase whose stability (absent counting as 0) is at least 21 days.
// The one rule behind the study status, the browse filter, the stamps and their backfill.
bool isConsolidated(const CardState &state);
// The card has been reviewed at least once, has a last review, or has left the learning phase.
bool hasBeenStudied(const CardState &state);

// All consolidated -> consolidated; else any studied -> learning; else newCard. nextDue is the
// earliest due time whatever the status; no states -> newCard without a due time.
KanjiStudyInfo kanjiStudyInfo(const QList<CardState> &states);

}  // namespace mirelto
