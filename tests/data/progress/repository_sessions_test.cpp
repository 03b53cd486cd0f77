/*
 * Covers what the repository keeps beside cards and reviews: sessions with their ordered items,
 * study days, jolly days, placement results and suggested meanings. A session is created active
 * with unanswered items, gets its answers through recordReview or acknowledgeSessionItem, and ends
 * with markSessionCompleted; the lookups then find it by status or day. The other tables differ in
 * how a second save behaves: study days add up, jolly days are replaced as a set, and placement
 * results and meanings are replaced per key. Times are stored in milliseconds, so expectations on
 * values read back use kNowMs instead of kNow.
 */
#include "repository_support.h"

#include <sqlite3.h>

using namespace repository_test;
using namespace std::chrono_literals;

namespace {

class RepositorySessions : public RepositoryTest {};

// Carries 12345 microseconds, of which storage keeps 12000. kNowMs is the same instant after that
// cut, the value to expect from a read.
const Instant kNow = utcInstant(2026, 3, 5, 7, 8, 9, 12345);
const Instant kNowMs = utcInstant(2026, 3, 5, 7, 8, 9, 12000);

// Three items with different types and both origins. The kana presentation at position 1 is the
// one that gets acknowledged without a rating, and tests that need a failing session move the last
// item onto position 1.
QList<NewSessionItem> threeItems() {
    return {{0, CardType::kanjiMeaning, QStringLiteral("日"), SessionOrigin::review},
            {1, CardType::kanaPresentation, QStringLiteral("あ"), SessionOrigin::newItem},
            {2, CardType::vocabReading, QStringLiteral("w9"), SessionOrigin::newItem}};
}

TEST_F(RepositorySessions, CreateStoresTheSessionWithUnansweredItems) {
    const SessionRecord s = await(repo->createSession(QStringLiteral("2026-03-05"), threeItems(), kNow));
    // The record returned already has its time cut to milliseconds, so it equals what a later read
    // of the same session gives.
    EXPECT_EQ(s, (SessionRecord{1, QStringLiteral("2026-03-05"), SessionStatus::active, kNowMs, std::nullopt}));
    const auto row = query(QStringLiteral("SELECT kind, started_at, created_at FROM sessions"));
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row[0].at(QStringLiteral("kind")), sql::Value(QStringLiteral("daily")));
    EXPECT_EQ(row[0].at(QStringLiteral("started_at")), row[0].at(QStringLiteral("created_at")));
    // The stored word for SessionOrigin::newItem is "new", not the name of the member.
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(origin) FROM session_items")),
              sql::Value(QStringLiteral("review,new,new")));

    const auto items = await(repo->sessionItems(s.id));
    ASSERT_EQ(items.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(items[i].position, i);
        EXPECT_EQ(items[i].type, threeItems()[i].type);
        EXPECT_EQ(items[i].elementKey, threeItems()[i].elementKey);
        EXPECT_EQ(items[i].origin, threeItems()[i].origin);
        // These are optionals, so the check is that nothing is set; an isCorrect holding false
        // would count as set and fail here.
        EXPECT_FALSE(items[i].rating || items[i].isCorrect || items[i].answeredAt || items[i].durationMs);
    }
    // An empty list stores a session without items; ids only grow.
    const SessionRecord empty = await(repo->createSession(QStringLiteral("2026-03-06"), {}, kNow));
    EXPECT_EQ(empty.id, 2);
    EXPECT_TRUE(await(repo->sessionItems(empty.id)).isEmpty());
}

TEST_F(RepositorySessions, RepeatedPositionStoresNothing) {
    QList<NewSessionItem> items = threeItems();
    // Positions become 0, 1, 1. The clash shows up at the third item, when the session and the
    // first two items may already be written, so leaving nothing behind takes a rollback of the
    // whole creation.
    items[2].position = 1;
    const auto error = failureOf<sql::SqliteError>(repo->createSession(QStringLiteral("2026-03-05"), items, kNow));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->extendedCode(), SQLITE_CONSTRAINT_PRIMARYKEY);
    // Both tables are checked: a session without its items would otherwise be offered for
    // resuming.
    EXPECT_FALSE(await(repo->activeSession()));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM session_items")), sql::Value(std::int64_t{0}));
}

TEST_F(RepositorySessions, NewCardsAndTheirSessionAreStoredTogether) {
    const QList<CardRecord> cards = {
        {CardType::kanjiMeaning, QStringLiteral("日"), CardState::newCard(kNow), kNow, kNow},
        {CardType::vocabReading, QStringLiteral("w9"), CardState::newCard(kNow), kNow, kNow}};
    QList<NewSessionItem> broken = threeItems();
    // The cards are valid and the items are not, so the cards can only be missing afterwards if
    // they share the transaction of the session.
    broken[2].position = 1;
    EXPECT_TRUE(failureOf<sql::SqliteError>(
        repo->createSessionWithCards(QStringLiteral("2026-03-05"), broken, cards, kNow)));
    // The failed session takes its new cards with it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM cards")), sql::Value(std::int64_t{0}));
    EXPECT_FALSE(await(repo->activeSession()));

    // The same cards go in without trouble after the failure. There are two cards for three items:
    // the item for あ has no stored card, and the session is created all the same.
    const SessionRecord s =
        await(repo->createSessionWithCards(QStringLiteral("2026-03-05"), threeItems(), cards, kNow));
    EXPECT_EQ(await(repo->sessionItems(s.id)).size(), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM cards")), sql::Value(std::int64_t{2}));
}

TEST_F(RepositorySessions, FindsTheNewestSessionByStatusAndDay) {
    const QString yesterday = QStringLiteral("2026-03-04"), today = QStringLiteral("2026-03-05");
    // On an empty table both lookups give nothing; neither fails.
    EXPECT_FALSE(await(repo->activeSession()));
    EXPECT_FALSE(await(repo->latestCompletedSession()));

    const auto oldActive = await(repo->createSession(yesterday, {}, kNow - 24h));
    EXPECT_EQ(await(repo->activeSession())->id, oldActive.id);  // an earlier day's session resumes
    const auto doneToday = await(repo->createSession(today, {}, kNow));
    const auto doneYesterday = await(repo->createSession(yesterday, {}, kNow));
    // Three sessions besides the old one are active at this point. Completing two leaves oldActive
    // and newActive, so that the next lookup has to choose between them.
    const auto newActive = await(repo->createSession(today, {}, kNow));
    await(repo->markSessionCompleted(doneToday.id, kNow + 10min));
    await(repo->markSessionCompleted(doneYesterday.id, kNow + 20min));

    EXPECT_EQ(await(repo->activeSession())->id, newActive.id);
    const auto latest = await(repo->latestCompletedSession());
    ASSERT_TRUE(latest);
    // The study day doesn't decide which is latest: this session belongs to the earlier day but
    // was completed ten minutes after the other.
    EXPECT_EQ(latest->id, doneYesterday.id);
    const auto forToday = await(repo->completedSessionForDay(today));
    ASSERT_TRUE(forToday);
    EXPECT_EQ(forToday->id, doneToday.id);
    EXPECT_EQ(forToday->status, SessionStatus::completed);
    EXPECT_EQ(forToday->completedAt, kNowMs + 10min);
    EXPECT_FALSE(await(repo->completedSessionForDay(QStringLiteral("2026-03-06"))));

    // A second completion moves the completion time; an unknown id changes nothing.
    await(repo->markSessionCompleted(doneToday.id, kNow + 1h));
    EXPECT_EQ(await(repo->completedSessionForDay(today))->completedAt, kNowMs + 1h);
    await(repo->markSessionCompleted(999, kNow));
    // A status that names no member reads as abandoned, and isn't active.
    exec(QStringLiteral("UPDATE sessions SET status = 'paused' WHERE id = ?"), {newActive.id});
    // With newActive no longer active, the lookup falls back to the older session that was never
    // completed.
    EXPECT_EQ(await(repo->activeSession())->id, oldActive.id);
}

TEST_F(RepositorySessions, ResumeDataShowsWhatWasAnswered) {
    const SessionRecord s = await(repo->createSession(QStringLiteral("2026-03-05"), threeItems(), kNow));
    // Item 0 answered, item 1 (a kana presentation) acknowledged, item 2 still open.
    ReviewOutcome o;
    o.state = CardState::newCard(kNow);
    o.reviewedAt = kNow + 1min;
    o.rating = Rating::easy;
    o.due = kNow + 10min;
    // Passes the session and position, so the answer also fills in item 0. Correctness is left
    // empty, as there is none to judge in a self-rating.
    await(repo->recordReview({CardType::kanjiMeaning, QStringLiteral("日"), o.state, kNow, kNow + 1min}, 1500ms,
                             std::nullopt, o, QStringLiteral("self"), s.id, 0));
    // Acknowledging sets the answer time and nothing else: no rating, correctness or duration, and
    // no review behind it.
    await(repo->acknowledgeSessionItem(s.id, 1, kNow + 2min));

    // The database is closed and opened again, as after a restart.
    open();
    // Everything from here on is read through the reopened database, so it shows what was stored
    // and nothing kept in memory.
    const auto active = await(repo->activeSession());
    ASSERT_TRUE(active);
    const auto items = await(repo->sessionItems(active->id));
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0].rating, Rating::easy);
    EXPECT_FALSE(items[0].isCorrect);  // self-rated
    EXPECT_EQ(items[0].durationMs, 1500);
    EXPECT_EQ(items[1].answeredAt, kNowMs + 2min);
    EXPECT_FALSE(items[1].rating || items[1].isCorrect || items[1].durationMs);
    // The item without an answer time is where a resumed session goes on.
    EXPECT_FALSE(items[2].answeredAt);
}

TEST_F(RepositorySessions, CorruptStoredItemFailsTheRead) {
    const SessionRecord s = await(repo->createSession(QStringLiteral("2026-03-05"), threeItems(), kNow));
    // 2^32 + 3 names no rating either: it must not be cut down to 3.
    for (std::int64_t rating : {std::int64_t{5}, std::int64_t{4294967299}}) {
        // Just one item is changed, and the read of the whole session fails: a bad rating isn't
        // skipped or turned into an empty one.
        exec(QStringLiteral("UPDATE session_items SET rating = ? WHERE position = 0"), {rating});
        const auto error = failureOf<ArgumentError>(repo->sessionItems(s.id));
        ASSERT_TRUE(error) << rating;
        EXPECT_EQ(error->message(), QStringLiteral("Voto sconosciuto"));
    }
    // An origin of no member reads as review and never fails.
    exec(QStringLiteral("UPDATE session_items SET rating = NULL, origin = 'NEW'"));
    EXPECT_EQ(await(repo->sessionItems(s.id))[0].origin, SessionOrigin::review);
}

TEST_F(RepositorySessions, StudyTimeAndCompletedChallengesAddUp) {
    const QString day = QStringLiteral("2026-03-05");
    // Zero and negative seconds are ignored altogether: they don't even create a row for the day,
    // so such a day never shows up as studied.
    await(repo->addStudyTime(day, kNow, 0));
    await(repo->addStudyTime(day, kNow, -5));
    EXPECT_TRUE(await(repo->studyDays()).isEmpty());

    await(repo->addStudyTime(day, kNow, 30));
    await(repo->addStudyTime(day, kNow + 1min, 30));
    // Two additions of 30 give one row with 60 seconds. Study time alone doesn't mark the day as
    // completed.
    EXPECT_EQ(await(repo->studyDays()), (QList<StudyDayRecord>{{day, false, 60}}));

    // The second argument counts new items and the last one reviews, easy to swap as both are
    // plain numbers. Two calls give 6 and 10, the study time stays at 60, and recorded_at follows
    // the later call.
    await(repo->recordChallengeCompleted(day, 3, kNow + 2min, 5));
    await(repo->recordChallengeCompleted(day, 3, kNow + 3min, 5));
    const auto row = query(QStringLiteral("SELECT * FROM study_days"));
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row[0].at(QStringLiteral("reviews")), sql::Value(std::int64_t{10}));
    EXPECT_EQ(row[0].at(QStringLiteral("new_items")), sql::Value(std::int64_t{6}));
    EXPECT_EQ(row[0].at(QStringLiteral("study_seconds")), sql::Value(std::int64_t{60}));
    EXPECT_EQ(row[0].at(QStringLiteral("recorded_at")), sql::Value(isoUtcString(kNow + 3min)));

    // A completed challenge on a day without study time, and the order of the days.
    await(repo->recordChallengeCompleted(QStringLiteral("2026-02-28"), 0, kNow, 2));
    await(repo->addStudyTime(QStringLiteral("2026-03-10"), kNow, 600));
    // The days come in date order, not in the order they were written: the February day was added
    // after the March one.
    EXPECT_EQ(await(repo->studyDays()),
              (QList<StudyDayRecord>{{QStringLiteral("2026-02-28"), true, 0}, {day, true, 60},
                                     {QStringLiteral("2026-03-10"), false, 600}}));
}

TEST_F(RepositorySessions, ConcurrentStudyTimeLosesNoAddition) {
    const QString day = QStringLiteral("2026-03-05");
    QList<QFuture<void>> pending;
    // All eight are posted before any is awaited. Each addition has to read and write in one go;
    // if two could start from the same old total, the sum would end below 8 × 15 = 120.
    for (int i = 0; i < 8; ++i) pending << repo->addStudyTime(day, kNow, 15);
    for (auto &f : pending) await(f);
    EXPECT_EQ(await(repo->studyDays())[0].studySeconds, 120);
}

TEST_F(RepositorySessions, JollyDaysMirrorTheLatestComputation) {
    // Reads the table as "day@time", so a comparison shows both which days are stored and which
    // call wrote them.
    auto stored = [&] {
        QStringList out;
        for (const auto &r : query(QStringLiteral("SELECT day, used_at FROM streak_jollies ORDER BY day")))
            out << std::get<QString>(r.values[0]) + QLatin1Char('@') + std::get<QString>(r.values[1]);
        return out;
    };
    const Instant t1 = utcInstant(2026, 3, 1, 9), t2 = utcInstant(2026, 3, 2, 9), t3 = utcInstant(2026, 3, 3, 9);
    const QString u1 = isoUtcString(t1), u3 = isoUtcString(t3);

    await(repo->syncJollyDays({QStringLiteral("2026-02-10"), QStringLiteral("2026-02-20")}, t1));
    EXPECT_EQ(stored(), (QStringList{"2026-02-10@" + u1, "2026-02-20@" + u1}));
    // The same days in another order: nothing is written.
    await(repo->syncJollyDays({QStringLiteral("2026-02-20"), QStringLiteral("2026-02-10")}, t2));
    EXPECT_EQ(stored(), (QStringList{"2026-02-10@" + u1, "2026-02-20@" + u1}));
    // A repeated day is one covered day, stored once.
    await(repo->syncJollyDays({QStringLiteral("2026-02-20"), QStringLiteral("2026-02-10"), QStringLiteral("2026-02-20")},
                              t2));
    EXPECT_EQ(stored(), (QStringList{"2026-02-10@" + u1, "2026-02-20@" + u1}));
    // The set has changed, so it is written anew as a whole: 20 February was already there and
    // still gets the time t3.
    await(repo->syncJollyDays({QStringLiteral("2026-02-20"), QStringLiteral("2026-02-25"), QStringLiteral("2026-02-25")},
                              t3));
    EXPECT_EQ(stored(), (QStringList{"2026-02-20@" + u3, "2026-02-25@" + u3}));
    // One day fewer: everything is rewritten with the new time.
    await(repo->syncJollyDays({QStringLiteral("2026-02-25")}, t1));
    EXPECT_EQ(stored(), (QStringList{"2026-02-25@" + u1}));
    // An empty list is a valid result of the computation and clears the table.
    await(repo->syncJollyDays({}, t2));
    EXPECT_TRUE(stored().isEmpty());
}

TEST_F(RepositorySessions, PlacementResultsReplacePerLevel) {
    await(repo->savePlacementResults({}));
    await(repo->savePlacementResults({{3, 10, 6, 4, 3, true, kNow}, {5, 10, 10, 4, 4, true, kNow}}));
    // Replaces the whole row of level 3, also where the new numbers are lower, and leaves the row
    // of level 5 as it was.
    await(repo->savePlacementResults({{3, 12, 2, 2, 0, false, kNow + 1h}}));
    const auto rows = query(QStringLiteral("SELECT * FROM placement_results ORDER BY jlpt"));
    ASSERT_EQ(rows.size(), 2u);
    // Compares the full row in column order: the flag is stored as the integer 0 and the time as
    // text.
    EXPECT_EQ(rows[0].values, (sql::Values{std::int64_t{3}, std::int64_t{12}, std::int64_t{2}, std::int64_t{2},
                                           std::int64_t{0}, std::int64_t{0}, isoUtcString(kNow + 1h)}));
    EXPECT_EQ(rows[1].at(QStringLiteral("self_known")), sql::Value(std::int64_t{10}));
}

TEST_F(RepositorySessions, SuggestedMeaningKeepsTheLatestSave) {
    EXPECT_FALSE(await(repo->suggestedMeaning(QStringLiteral("日"))));
    await(repo->saveSuggestedMeaning(QStringLiteral("日"), QStringLiteral("sole;giorno"), QStringLiteral("nota"), kNow));
    // Saving without a note removes the earlier one; "nota" is not kept from the first save.
    await(repo->saveSuggestedMeaning(QStringLiteral("日"), QStringLiteral("sole"), std::nullopt, kNow + 1h));
    EXPECT_EQ(await(repo->suggestedMeaning(QStringLiteral("日"))),
              (SuggestedMeaningRecord{QStringLiteral("sole"), std::nullopt}));
    const auto rows = query(QStringLiteral("SELECT note, updated_at FROM suggested_meanings"));
    // The second save overwrote the row of the kanji, so no earlier meaning remains beside it.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(sql::isNull(rows[0].values[0]));
    EXPECT_EQ(rows[0].values[1], sql::Value(isoUtcString(kNow + 1h)));
}

}  // namespace
