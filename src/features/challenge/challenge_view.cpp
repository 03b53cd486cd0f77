/*
 * Derives the learner's progress through the session from its cards on every call.
 */
#include "features/challenge/challenge_view.h"

#include <algorithm>

namespace mirelto {

int ChallengeView::answeredCount() const {
    return static_cast<int>(
        std::count_if(cards.cbegin(), cards.cend(), [](const auto &c) { return c.isAnswered(); }));
}

double ChallengeView::progress() const {
    // Three answered cards of twelve give 0.25; the empty case avoids dividing by zero.
    return cards.isEmpty() ? 0.0 : static_cast<double>(answeredCount()) / total();
}

int ChallengeView::firstUnansweredIndex() const {
    for (int i = 0; i < total(); ++i) {
        if (!cards[i].isAnswered()) return i;
    }
    return -1;
}

}  // namespace mirelto
