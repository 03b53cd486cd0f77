/*
 * Checks how session status and origin become stored text and are read back, including the value
 * that unknown text falls back to.
 */
#include "data/progress/progress_records.h"

#include <gtest/gtest.h>

using namespace mirelto;

TEST(ProgressRecords, SessionStatusFromStorageFallsBackToAbandoned) {
    struct Case {
        const char *stored;
        SessionStatus expected;
    };
    // Matching is exact and case-sensitive: "Completed" is as unknown as "paused" or empty text,
    // and becomes abandoned instead of an error.
    const Case cases[] = {
        {"active", SessionStatus::active},      {"completed", SessionStatus::completed},
        {"abandoned", SessionStatus::abandoned}, {"Completed", SessionStatus::abandoned},
        {"", SessionStatus::abandoned},         {"paused", SessionStatus::abandoned},
    };
    for (const Case &c : cases)
        EXPECT_EQ(sessionStatusFromStorage(QString::fromLatin1(c.stored)), c.expected) << c.stored;
    // Each status must survive being written and read; a name the reader didn't know would come
    // back as abandoned.
    for (SessionStatus s : {SessionStatus::active, SessionStatus::completed, SessionStatus::abandoned})
        EXPECT_EQ(sessionStatusFromStorage(sessionStatusName(s)), s);
    EXPECT_EQ(toString(SessionStatus::completed), QStringLiteral("SessionStatus.completed"));
}

TEST(ProgressRecords, SessionOriginStoredAsNewOrReview) {
    EXPECT_EQ(sessionOriginStorage(SessionOrigin::newItem), QStringLiteral("new"));
    EXPECT_EQ(sessionOriginStorage(SessionOrigin::review), QStringLiteral("review"));
    EXPECT_EQ(sessionOriginFromStorage(QStringLiteral("new")), SessionOrigin::newItem);
    // Only the exact text "new" means a new item. The enumerator's own name, "newItem", is not the
    // stored form and reads as review.
    for (const char *other : {"review", "New", "", "newItem"})
        EXPECT_EQ(sessionOriginFromStorage(QString::fromLatin1(other)), SessionOrigin::review) << other;
    EXPECT_EQ(toString(SessionOrigin::newItem), QStringLiteral("SessionOrigin.newItem"));
}
