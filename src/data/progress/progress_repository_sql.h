/*
 * Groups the progress queries and updates as free functions that share no state of their own: what
 * they work on arrives as the table description, an open connection and plain values. Operations
 * that depend on the current time take it as an argument, so a caller can use one instant across
 * several calls. Lookups that may find nothing return an optional, while bulk reads return lists,
 * sets or hashes. A session links several calls: creating one returns its record, and its id then
 * selects its items, acknowledges them and marks it completed.
 */
#pragma once

// The statements behind ProgressRepository. Every function runs synchronously on the connection
// it is given (the progress worker's) and writes through the database's table objects; the
// repository wraps each one into a single job. Writes that read a row and write it back open
// their own transaction (inside another one they become savepoints), so each function is
// all-or-nothing on its own.

#include "data/progress/progress_database.h"
#include "data/progress/progress_records.h"
#include "data/sql/sqlite.h"
#include "domain/app_settings.h"
#include "domain/instant.h"
#include "domain/kanji_status.h"
#include "domain/scheduling.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace mirelto::progress_sql {

// ---- Settings ----
AppSettings ensureSettings(const ProgressDatabase &pdb, sql::Database &db, Instant now);
void saveSettings(const ProgressDatabase &pdb, sql::Database &db, const AppSettings &settings, Instant now);
AppSettings markExported(const ProgressDatabase &pdb, sql::Database &db, Instant now);

// ---- Cards ----
std::optional<CardRecord> card(const ProgressDatabase &pdb, sql::Database &db, CardType type,
                               const QString &elementKey);
QList<CardRecord> cardsForKanji(const ProgressDatabase &pdb, sql::Database &db, const QString &literal);
// An absent key set and an empty one are different arguments: the first gives no set at all, the
// second gives a set that contains no key. Keep them apart when building this argument.
QList<CardRecord> dueCards(const ProgressDatabase &pdb, sql::Database &db, Instant now, int limit,
                           const std::optional<QSet<QString>> &allowedKanaKeys);
void insertCardsIfAbsent(const ProgressDatabase &pdb, sql::Database &db, const QList<CardRecord> &cards);
// Element keys of the cards of the given types.
QSet<QString> elementKeys(const ProgressDatabase &pdb, sql::Database &db,
                          std::initializer_list<CardType> types);
// QHash has no defined iteration order, and value() returns a default-constructed status for a
// missing key. Use contains() or find() where a missing kanji must be told from a stored status.
QHash<QString, KanjiStudyStatus> kanjiStatuses(const ProgressDatabase &pdb, sql::Database &db);
QHash<QString, KanjiStudyInfo> kanaStudyInfos(const ProgressDatabase &pdb, sql::Database &db);
int reviewLogCount(const ProgressDatabase &pdb, sql::Database &db);

// ---- Reviews and stamps ----
struct ReviewWrite {
    CardRecord card;
    Micros duration{0};
    // Three states: no value, false and true. Testing the optional itself only asks whether a
    // value is present, so an optional holding false still passes a plain if; dereference it to
    // get the answer.
    std::optional<bool> isCorrect;
    // Has no initializer here, unlike duration, so set it for each review.
    ReviewOutcome outcome;
    QString source;
    std::optional<std::int64_t> sessionId;
    // Position 0 is a value and differs from no position. The type does not tie this field to
    // sessionId, so whoever fills the struct must keep the two consistent.
    std::optional<int> position;
};
std::optional<StampRecord> recordReview(const ProgressDatabase &pdb, sql::Database &db,
                                        const ReviewWrite &review);
bool hasReviewInStudyDay(const ProgressDatabase &pdb, sql::Database &db, const QString &elementKey,
                         Instant now, CardType type);
std::optional<StampRecord> stamp(const ProgressDatabase &pdb, sql::Database &db, const QString &literal);
QList<StampRecord> stamps(const ProgressDatabase &pdb, sql::Database &db);
// Both bounds have the same type, so swapped arguments still compile.
QList<StampRecord> stampsBetween(const ProgressDatabase &pdb, sql::Database &db, Instant from, Instant to);

// ---- Sessions ----
SessionRecord createSession(const ProgressDatabase &pdb, sql::Database &db, const QString &day,
                            const QList<NewSessionItem> &items, Instant now);
void markSessionCompleted(const ProgressDatabase &pdb, sql::Database &db, std::int64_t sessionId,
                          Instant now);
std::optional<SessionRecord> activeSession(const ProgressDatabase &pdb, sql::Database &db);
std::optional<SessionRecord> latestCompletedSession(const ProgressDatabase &pdb, sql::Database &db);
std::optional<SessionRecord> completedSessionForDay(const ProgressDatabase &pdb, sql::Database &db,
                                                    const QString &day);
QList<SessionItemRecord> sessionItems(const ProgressDatabase &pdb, sql::Database &db, std::int64_t sessionId);
void acknowledgeSessionItem(const ProgressDatabase &pdb, sql::Database &db, std::int64_t sessionId,
                            int position, Instant now);

// ---- Study days and passes ----
void addStudyTime(const ProgressDatabase &pdb, sql::Database &db, const QString &day, Instant now,
                  int seconds);
// The two counts are both int and sit on either side of the time: 5 new items and 20 reviews are
// passed as 5, now, 20. Swapping them compiles.
void recordChallengeCompleted(const ProgressDatabase &pdb, sql::Database &db, const QString &day,
                              int newItems, Instant now, int reviews);
QList<StudyDayRecord> studyDays(const ProgressDatabase &pdb, sql::Database &db);
void syncJollyDays(const ProgressDatabase &pdb, sql::Database &db, const QStringList &days, Instant now);

// ---- Placement and suggestions ----
void savePlacementResults(const ProgressDatabase &pdb, sql::Database &db,
                          const QList<PlacementResultRecord> &results);
std::optional<SuggestedMeaningRecord> suggestedMeaning(const ProgressDatabase &pdb, sql::Database &db,
                                                       const QString &literal);
void saveSuggestedMeaning(const ProgressDatabase &pdb, sql::Database &db, const QString &literal,
                          const QString &meanings, const std::optional<QString> &note, Instant now);

}  // namespace mirelto::progress_sql
