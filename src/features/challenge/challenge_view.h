#pragma once

// The day's session as the Today screen and the review session see it: the stored session, its
// cards, and how many of its stored items are due reviews and new items.

#include "data/progress/progress_records.h"
#include "features/challenge/session_card.h"

#include <QList>

namespace mirelto {

struct ChallengeView {
    SessionRecord session;
    QList<SessionCardData> cards;  // in position order; items without content have no card
    int dueCount = 0;              // stored items of origin review
    int newCount = 0;              // stored items of origin newItem, presentations not counted

    int total() const { return static_cast<int>(cards.size()); }
    int answeredCount() const;
    // answeredCount / total; 0.0 without cards.
    double progress() const;
    // Index of the first card answered neither by rating nor by time; -1 when there is none.
    int firstUnansweredIndex() const;

    bool operator==(const ChallengeView &) const = default;
};

}  // namespace mirelto
