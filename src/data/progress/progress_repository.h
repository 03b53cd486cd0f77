#pragma once

// ProgressRepository: the one gateway through which every part of the program reads and writes
// the learner's progress. Every operation is one job on the progress database's worker and
// returns a QFuture at once; await it with co_await inside a QCoro::Task on the UI thread.
// Nothing is cached and nothing is pushed: after a write the caller refreshes what changed.
//
// "now" is always passed in by the caller (read from the application clock). Writes that read a
// row and write it back (a review, study time, a completed challenge, the pass days, a new
// session with its items) run in one transaction: either all of it is stored or nothing.
// SQLite failures come back through the future as sql::SqliteError (extended code and message);
// a corrupt stored value fails the read that met it (FormatError, ArgumentError).

#include "data/progress/progress_database.h"
#include "data/progress/progress_records.h"
#include "domain/app_settings.h"
#include "domain/instant.h"
#include "domain/kanji_status.h"
#include "domain/scheduling.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace mirelto {

class ProgressRepository {
public:
    // The database must outlive the repository and every future it handed out.
    explicit ProgressRepository(ProgressDatabase &database) : database_(&database) {}

    // The backup service works on the tables directly.
    ProgressDatabase &database() const { return *database_; }

    // ---- Settings (the single row with id 1) ----

    // The settings, creating the row of defaults first when it is missing.
    QFuture<AppSettings> ensureSettings(Instant now);
    // Stores every field. A target level outside 1..5 fails with ArgumentError "targetLevel"
    // and writes nothing. The stored creation time is never changed by a save.
    QFuture<void> saveSettings(const AppSettings &settings, Instant now);
    // Records a backup export at `now`; returns the settings as saved.
    QFuture<AppSettings> markExported(Instant now);

    // ---- Cards ----

    QFuture<std::optional<CardRecord>> card(CardType type, const QString &elementKey);
    // The kanji's kanjiMeaning, kanjiReading and meaningToKanji cards (none to three).
    QFuture<QList<CardRecord>> cardsForKanji(const QString &literal);
    // Cards due at `now` (due <= now), by due time, then type name, then key; at most `limit`.
    // With `allowedKanaKeys`, kanaReading and soundToKana cards are kept only for those keys.
    QFuture<QList<CardRecord>> dueCards(Instant now, int limit,
                                        std::optional<QSet<QString>> allowedKanaKeys = std::nullopt);
    // Inserts the cards that don't exist yet, all in one transaction; existing cards are kept.
    QFuture<void> insertCardsIfAbsent(QList<CardRecord> cards);

    // Element keys of the cards of some types.
    QFuture<QSet<QString>> introducedKanaKeys();      // kanaReading, soundToKana
    QFuture<QSet<QString>> introducedVocabIds();      // vocabReading, vocabMeaning
    QFuture<QSet<QString>> introducedKanjiLiterals(); // kanjiMeaning, kanjiReading
    QFuture<QSet<QString>> studiedKanjiLiterals();    // kanjiMeaning, kanjiReading, meaningToKanji
    QFuture<QSet<QString>> soundToKanaLiterals();     // soundToKana
    QFuture<QSet<QString>> kanjiReadingLiterals();    // kanjiReading
    QFuture<QSet<QString>> meaningToKanjiLiterals();  // meaningToKanji

    // One entry per kanji with at least one card of the three kanji types (one grouped query).
    QFuture<QHash<QString, KanjiStudyStatus>> kanjiStatuses();
    // One entry per kana with a kanaReading or soundToKana card.
    QFuture<QHash<QString, KanjiStudyInfo>> kanaStudyInfos();
    QFuture<int> reviewLogCount();

    // ---- Reviews and stamps ----

    // Stores one answer in one transaction: the card as passed (already carrying the new
    // state), one review log, the session item when both `sessionId` and `position` are given,
    // and the kanji or kana-row stamp the answer completes. Returns the new stamp, if any.
    QFuture<std::optional<StampRecord>> recordReview(const CardRecord &card, Micros duration,
                                                     std::optional<bool> isCorrect,
                                                     const ReviewOutcome &outcome, const QString &source,
                                                     std::optional<std::int64_t> sessionId = std::nullopt,
                                                     std::optional<int> position = std::nullopt);
    // Whether the card already has a review log in the study day of `now` (04:00 boundary).
    QFuture<bool> hasReviewInStudyDay(const QString &elementKey, Instant now, CardType type);
    QFuture<std::optional<StampRecord>> stamp(const QString &literal);
    // All stamps by obtained time, then literal.
    QFuture<QList<StampRecord>> stamps();
    // Stamps obtained between the two instants, both included.
    QFuture<QList<StampRecord>> stampsBetween(Instant from, Instant to);

    // ---- Sessions ----

    // Stores a new daily session of `day` with its items; two items with the same position
    // fail the whole call and nothing is stored.
    QFuture<SessionRecord> createSession(const QString &day, QList<NewSessionItem> items, Instant now);
    // Inserts the session's new cards (insert-or-ignore) and stores the session with its items in
    // one transaction, so a failure never leaves new cards without the session that introduces them.
    QFuture<SessionRecord> createSessionWithCards(const QString &day, QList<NewSessionItem> items,
                                                  QList<CardRecord> newCards, Instant now);
    QFuture<void> markSessionCompleted(std::int64_t sessionId, Instant now);
    // The newest active session of any day.
    QFuture<std::optional<SessionRecord>> activeSession();
    // The newest completed session of any day.
    QFuture<std::optional<SessionRecord>> latestCompletedSession();
    QFuture<std::optional<SessionRecord>> completedSessionForDay(const QString &day);
    // The session's items by position.
    QFuture<QList<SessionItemRecord>> sessionItems(std::int64_t sessionId);
    // Marks an item seen without an answer (kana presentations): sets only its answer time.
    QFuture<void> acknowledgeSessionItem(std::int64_t sessionId, int position, Instant now);

    // ---- Study days and passes ----

    // Adds active study seconds to a day; 0 or less writes nothing.
    QFuture<void> addStudyTime(const QString &day, Instant now, int seconds);
    // Marks the day's challenge completed and adds the counts of answered items.
    QFuture<void> recordChallengeCompleted(const QString &day, int newItems, Instant now, int reviews);
    // Every study day, by day.
    QFuture<QList<StudyDayRecord>> studyDays();
    // Makes the stored pass days equal to `days` (a repeated day counts once).
    QFuture<void> syncJollyDays(QStringList days, Instant now);

    // ---- Placement and suggestions ----

    // Stores the results of the levels tested; a level tested again replaces its result.
    QFuture<void> savePlacementResults(QList<PlacementResultRecord> results);
    QFuture<std::optional<SuggestedMeaningRecord>> suggestedMeaning(const QString &literal);
    QFuture<void> saveSuggestedMeaning(const QString &literal, const QString &meanings,
                                       std::optional<QString> note, Instant now);

private:
    ProgressDatabase *database_;
};

}  // namespace mirelto
