/*
 * Counts the answered items of a session and closes it within a single database transaction.
 */
#include "features/challenge/challenge_completion.h"

#include "data/progress/progress_repository_sql.h"

namespace mirelto {

QFuture<ChallengeCompletion> completeSessionAndRecordChallenge(ProgressDatabase &database,
                                                               const SessionRecord &session,
                                                               Instant now) {
    // The session's id and day are copied, so the callback does not depend on the caller's record;
    // the database is held by address and must outlive the transaction.
    return database.transaction([pdb = &database, id = session.id, day = session.day, now](sql::Database &db) {
        ChallengeCompletion result;
        for (const auto &item : progress_sql::sessionItems(*pdb, db, id)) {
            if (item.type == CardType::kanaPresentation) continue;
            // A rating or an answer time is enough to count as answered.
            if (!item.rating && !item.answeredAt) continue;
            if (item.origin == SessionOrigin::newItem) ++result.answeredNew;
            else ++result.answeredReviews;
        }
        progress_sql::markSessionCompleted(*pdb, db, id, now);
        // Three new items and five reviews are recorded as 3 and 5; with no answers the session is
        // only marked completed.
        if (result.answeredNew + result.answeredReviews > 0) {
            progress_sql::recordChallengeCompleted(*pdb, db, day, result.answeredNew, now,
                                                   result.answeredReviews);
            result.challengeRecorded = true;
        }
        return result;
    });
}

}  // namespace mirelto
