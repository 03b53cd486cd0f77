#pragma once

// Ends a daily session: marks it completed and, when at least one item other than a kana
// presentation was answered, records the completed challenge for the session's own study day
// with the numbers of answered new and review items. Both writes are one transaction, so a
// session is never completed without its challenge (nor the challenge counted twice on a retry).

#include "data/progress/progress_database.h"
#include "data/progress/progress_records.h"
#include "domain/instant.h"

#include <QFuture>

namespace mirelto {

struct ChallengeCompletion {
    int answeredNew = 0;
    int answeredReviews = 0;
    bool challengeRecorded = false;

    bool operator==(const ChallengeCompletion &) const = default;
};

QFuture<ChallengeCompletion> completeSessionAndRecordChallenge(ProgressDatabase &database,
                                                               const SessionRecord &session,
                                                               Instant now);

}  // namespace mirelto
