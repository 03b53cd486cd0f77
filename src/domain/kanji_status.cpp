/*
 * Reduces a list of card states to one status and one due time, using two per-card predicates and
 * keeping no state between calls.
 */
#include "domain/kanji_status.h"

#include <algorithm>

namespace mirelto {

bool isConsolidated(const CardState &state) {
    // A NaN stability fails the comparison and so never counts as consolidated.
    return state.phase == CardPhase::review && state.stability.value_or(0.0) >= kConsolidatedStability;
}

bool hasBeenStudied(const CardState &state) {
    return state.reviewCount >= 1 || state.lastReview.has_value() || state.phase != CardPhase::learning;
}

KanjiStudyInfo kanjiStudyInfo(const QList<CardState> &states) {
    // all_of is true for an empty list and min_element returns end(), which must not be
    // dereferenced below.
    if (states.isEmpty()) return {};
    KanjiStudyInfo info;
    // Two review cards with stabilities 30 and 20 give learning: 20 misses the bound, yet both
    // count as studied.
    if (std::all_of(states.begin(), states.end(), isConsolidated))
        info.status = KanjiStudyStatus::consolidated;
    else if (std::any_of(states.begin(), states.end(), hasBeenStudied))
        info.status = KanjiStudyStatus::learning;
    info.nextDue = std::min_element(states.begin(), states.end(), [](const CardState &a, const CardState &b) {
                       return a.due < b.due;
                   })->due;
    return info;
}

}  // namespace mirelto
