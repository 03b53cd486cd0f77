/*
 * Turns each repository call into one job for the database's worker and hands back its future. The
 * methods hold no SQL: they copy or move their arguments into a lambda, job passes it to
 * ProgressDatabase::run, and the lambda calls the function in progress_sql that does the work.
 * Because the caller may have moved on by the time the job runs, arguments must not be captured by
 * reference across that boundary. createSessionWithCards is the one method that joins two such
 * functions, in a transaction of its own.
 */
#include "data/progress/progress_repository.h"

#include "data/progress/progress_repository_sql.h"

#include <utility>

namespace mirelto {

namespace {

// Posts one repository operation as one job on the database's worker.
template <typename F>
auto job(ProgressDatabase *database, F &&operation) {
    // The operation is stored inside the job by move or copy, and the lambda is mutable so that an
    // operation with a non-const call operator would also compile. The worker supplies db; the
    // ProgressDatabase is passed along because the SQL functions need its table objects and the
    // kanji level lookup. What the operation returns becomes the result of the future.
    return database->run([database, operation = std::forward<F>(operation)](sql::Database &db) mutable {
        return operation(*database, db);
    });
}

}  // namespace

namespace ps = progress_sql;

// ---- Settings ----

QFuture<AppSettings> ProgressRepository::ensureSettings(Instant now) {
    return job(database_, [now](auto &p, auto &db) { return ps::ensureSettings(p, db, now); });
}

QFuture<void> ProgressRepository::saveSettings(const AppSettings &settings, Instant now) {
    // The settings are copied into the job, so later changes to the caller's object don't reach
    // this save.
    return job(database_, [settings, now](auto &p, auto &db) { ps::saveSettings(p, db, settings, now); });
}

QFuture<AppSettings> ProgressRepository::markExported(Instant now) {
    return job(database_, [now](auto &p, auto &db) { return ps::markExported(p, db, now); });
}

// ---- Cards ----

QFuture<std::optional<CardRecord>> ProgressRepository::card(CardType type, const QString &elementKey) {
    return job(database_,
               [type, elementKey](auto &p, auto &db) { return ps::card(p, db, type, elementKey); });
}

QFuture<QList<CardRecord>> ProgressRepository::cardsForKanji(const QString &literal) {
    return job(database_, [literal](auto &p, auto &db) { return ps::cardsForKanji(p, db, literal); });
}

QFuture<QList<CardRecord>> ProgressRepository::dueCards(Instant now, int limit,
                                                        std::optional<QSet<QString>> allowedKanaKeys) {
    // The key set is moved from the by-value parameter into the job, so it isn't copied a second
    // time. An absent set stays absent and means no kana filter, which differs from an empty set.
    return job(database_, [now, limit, keys = std::move(allowedKanaKeys)](auto &p, auto &db) {
        return ps::dueCards(p, db, now, limit, keys);
    });
}

QFuture<void> ProgressRepository::insertCardsIfAbsent(QList<CardRecord> cards) {
    return job(database_,
               [cards = std::move(cards)](auto &p, auto &db) { ps::insertCardsIfAbsent(p, db, cards); });
}

QFuture<QSet<QString>> ProgressRepository::introducedKanaKeys() {
    return job(database_, [](auto &p, auto &db) {
        // A kana with both card types appears once, since the result is a set of keys.
        return ps::elementKeys(p, db, {CardType::kanaReading, CardType::soundToKana});
    });
}

QFuture<QSet<QString>> ProgressRepository::introducedVocabIds() {
    return job(database_, [](auto &p, auto &db) {
        return ps::elementKeys(p, db, {CardType::vocabReading, CardType::vocabMeaning});
    });
}

QFuture<QSet<QString>> ProgressRepository::introducedKanjiLiterals() {
    return job(database_, [](auto &p, auto &db) {
        // A kanji that has only a meaningToKanji card is not in this set, while
        // studiedKanjiLiterals does include it.
        return ps::elementKeys(p, db, {CardType::kanjiMeaning, CardType::kanjiReading});
    });
}

QFuture<QSet<QString>> ProgressRepository::studiedKanjiLiterals() {
    return job(database_, [](auto &p, auto &db) {
        return ps::elementKeys(p, db,
                               {CardType::kanjiMeaning, CardType::kanjiReading, CardType::meaningToKanji});
    });
}

QFuture<QSet<QString>> ProgressRepository::soundToKanaLiterals() {
    return job(database_, [](auto &p, auto &db) { return ps::elementKeys(p, db, {CardType::soundToKana}); });
}

QFuture<QSet<QString>> ProgressRepository::kanjiReadingLiterals() {
    return job(database_, [](auto &p, auto &db) { return ps::elementKeys(p, db, {CardType::kanjiReading}); });
}

QFuture<QSet<QString>> ProgressRepository::meaningToKanjiLiterals() {
    return job(database_,
               [](auto &p, auto &db) { return ps::elementKeys(p, db, {CardType::meaningToKanji}); });
}

QFuture<QHash<QString, KanjiStudyStatus>> ProgressRepository::kanjiStatuses() {
    return job(database_, [](auto &p, auto &db) { return ps::kanjiStatuses(p, db); });
}

QFuture<QHash<QString, KanjiStudyInfo>> ProgressRepository::kanaStudyInfos() {
    return job(database_, [](auto &p, auto &db) { return ps::kanaStudyInfos(p, db); });
}

QFuture<int> ProgressRepository::reviewLogCount() {
    return job(database_, [](auto &p, auto &db) { return ps::reviewLogCount(p, db); });
}

// ---- Reviews and stamps ----

QFuture<std::optional<StampRecord>> ProgressRepository::recordReview(
    const CardRecord &card, Micros duration, std::optional<bool> isCorrect, const ReviewOutcome &outcome,
    const QString &source, std::optional<std::int64_t> sessionId, std::optional<int> position) {
    // The fields are filled by position, so this list has to follow the order of the members of
    // ReviewWrite. The card and the outcome are copied, because the references may be gone once
    // this call returns. sessionId and position travel as given; the session item is touched only
    // if both are set.
    ps::ReviewWrite review{card, duration, isCorrect, outcome, source, sessionId, position};
    return job(database_,
               [review = std::move(review)](auto &p, auto &db) { return ps::recordReview(p, db, review); });
}

QFuture<bool> ProgressRepository::hasReviewInStudyDay(const QString &elementKey, Instant now, CardType type) {
    return job(database_, [elementKey, now, type](auto &p, auto &db) {
        return ps::hasReviewInStudyDay(p, db, elementKey, now, type);
    });
}

QFuture<std::optional<StampRecord>> ProgressRepository::stamp(const QString &literal) {
    return job(database_, [literal](auto &p, auto &db) { return ps::stamp(p, db, literal); });
}

QFuture<QList<StampRecord>> ProgressRepository::stamps() {
    return job(database_, [](auto &p, auto &db) { return ps::stamps(p, db); });
}

QFuture<QList<StampRecord>> ProgressRepository::stampsBetween(Instant from, Instant to) {
    return job(database_, [from, to](auto &p, auto &db) { return ps::stampsBetween(p, db, from, to); });
}

// ---- Sessions ----

QFuture<SessionRecord> ProgressRepository::createSession(const QString &day, QList<NewSessionItem> items,
                                                         Instant now) {
    // The items are held by the job until it runs; createSession in progress_sql opens the
    // transaction itself, so none is needed here.
    return job(database_, [day, items = std::move(items), now](auto &p, auto &db) {
        return ps::createSession(p, db, day, items, now);
    });
}

QFuture<SessionRecord> ProgressRepository::createSessionWithCards(const QString &day,
                                                                  QList<NewSessionItem> items,
                                                                  QList<CardRecord> newCards, Instant now) {
    return job(database_, [day, items = std::move(items), cards = std::move(newCards), now](auto &p, auto &db) {
        SessionRecord created;
        // createSession and a non-empty insertCardsIfAbsent open a transaction too, so these calls
        // are nested and the outer one decides: if storing the items throws, the cards inserted
        // just before go as well. created lives outside the lambda so it can be returned after the
        // commit.
        db.transaction([&] {
            ps::insertCardsIfAbsent(p, db, cards);
            created = ps::createSession(p, db, day, items, now);
        });
        return created;
    });
}

QFuture<void> ProgressRepository::markSessionCompleted(std::int64_t sessionId, Instant now) {
    return job(database_,
               [sessionId, now](auto &p, auto &db) { ps::markSessionCompleted(p, db, sessionId, now); });
}

QFuture<std::optional<SessionRecord>> ProgressRepository::activeSession() {
    return job(database_, [](auto &p, auto &db) { return ps::activeSession(p, db); });
}

QFuture<std::optional<SessionRecord>> ProgressRepository::latestCompletedSession() {
    return job(database_, [](auto &p, auto &db) { return ps::latestCompletedSession(p, db); });
}

QFuture<std::optional<SessionRecord>> ProgressRepository::completedSessionForDay(const QString &day) {
    return job(database_, [day](auto &p, auto &db) { return ps::completedSessionForDay(p, db, day); });
}

QFuture<QList<SessionItemRecord>> ProgressRepository::sessionItems(std::int64_t sessionId) {
    return job(database_, [sessionId](auto &p, auto &db) { return ps::sessionItems(p, db, sessionId); });
}

QFuture<void> ProgressRepository::acknowledgeSessionItem(std::int64_t sessionId, int position, Instant now) {
    return job(database_, [sessionId, position, now](auto &p, auto &db) {
        ps::acknowledgeSessionItem(p, db, sessionId, position, now);
    });
}

// ---- Study days and passes ----

QFuture<void> ProgressRepository::addStudyTime(const QString &day, Instant now, int seconds) {
    // seconds is checked in progress_sql, so a call with 0 still queues a job, which then writes
    // nothing.
    return job(database_,
               [day, now, seconds](auto &p, auto &db) { ps::addStudyTime(p, db, day, now, seconds); });
}

QFuture<void> ProgressRepository::recordChallengeCompleted(const QString &day, int newItems, Instant now,
                                                           int reviews) {
    // The order here is newItems, now, reviews: two of the arguments are plain int counts, and
    // swapping them would compile and mix up the totals.
    return job(database_, [day, newItems, now, reviews](auto &p, auto &db) {
        ps::recordChallengeCompleted(p, db, day, newItems, now, reviews);
    });
}

QFuture<QList<StudyDayRecord>> ProgressRepository::studyDays() {
    return job(database_, [](auto &p, auto &db) { return ps::studyDays(p, db); });
}

QFuture<void> ProgressRepository::syncJollyDays(QStringList days, Instant now) {
    // The days are passed on as given, repeats included; syncJollyDays removes the repeats inside
    // the job.
    return job(database_,
               [days = std::move(days), now](auto &p, auto &db) { ps::syncJollyDays(p, db, days, now); });
}

// ---- Placement and suggestions ----

QFuture<void> ProgressRepository::savePlacementResults(QList<PlacementResultRecord> results) {
    return job(database_, [results = std::move(results)](auto &p, auto &db) {
        ps::savePlacementResults(p, db, results);
    });
}

QFuture<std::optional<SuggestedMeaningRecord>> ProgressRepository::suggestedMeaning(const QString &literal) {
    return job(database_, [literal](auto &p, auto &db) { return ps::suggestedMeaning(p, db, literal); });
}

QFuture<void> ProgressRepository::saveSuggestedMeaning(const QString &literal, const QString &meanings,
                                                       std::optional<QString> note, Instant now) {
    // An absent note reaches the SQL function as an empty optional, apart from a note that is
    // present but has no text.
    return job(database_, [literal, meanings, note = std::move(note), now](auto &p, auto &db) {
        ps::saveSuggestedMeaning(p, db, literal, meanings, note, now);
    });
}

}  // namespace mirelto
