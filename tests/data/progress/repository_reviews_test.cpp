/*
 * Follows an answer through recordReview, which replaces the card, appends a log, fills in the
 * session item if one is named, and returns a stamp when the answer completes a kanji or a kana
 * row. These writes stand or fall together. Stamps depend on the cards already stored, so most
 * tests first lay down rows with putCard and then send the deciding answer. The level of a kanji
 * stamp comes from a lookup that the fixture steers through levels and failingLookup. The rest
 * covers the study day that starts at four in the morning, the stamp queries, and a database
 * destroyed with a review still queued.
 */
#include "repository_support.h"

#include "data/sql/sqlite.h"

#include <QMutex>
#include <QTemporaryDir>
#include <QStringList>

#include <sqlite3.h>

#include <atomic>
#include <future>
#include <thread>

using namespace repository_test;
using namespace std::chrono_literals;

namespace {

// Collects the messages of the "mirelto.progress" log (the worker writes them).
class ProgressLog {
public:
    // The message handler is one for the whole process, so the previous one is kept and put back
    // by the destructor. Objects of this class must therefore end in the reverse order of their
    // creation.
    ProgressLog() { previous_ = qInstallMessageHandler(&ProgressLog::handle); }
    ~ProgressLog() { qInstallMessageHandler(previous_); }
    // Returns a copy taken under the lock, so the caller can filter it while the worker goes on
    // logging. The list is never cleared: callers filter by the text they expect.
    static QStringList messages() {
        QMutexLocker lock(&mutex_);
        return messages_;
    }

private:
    // Runs on whichever thread logs the message. Messages of other categories are dropped while
    // the capture is active; they aren't passed to the previous handler.
    static void handle(QtMsgType, const QMessageLogContext &context, const QString &message) {
        if (QLatin1String(context.category) != QLatin1String("mirelto.progress")) return;
        QMutexLocker lock(&mutex_);
        messages_ << message;
    }
    // Guards messages_. Both are static because Qt takes a plain function as handler, which has no
    // object to reach members through.
    static inline QMutex mutex_;
    static inline QStringList messages_;
    QtMessageHandler previous_ = nullptr;
};

class RepositoryReviews : public RepositoryTest {
protected:
    // A review that leaves the card in the given phase and stability.
    struct Answer {
        CardType type;
        QString key;
        CardPhase phase = CardPhase::review;
        // Above the bound of 21, so an Answer with the default phase and stability counts as
        // consolidated. A test that wants an unfinished card has to say so.
        std::optional<double> stability = 30.0;
        Instant at = utcInstant(2026, 3, 5, 10);
    };

    // Builds an outcome whose parts agree: the due time lies 30 days after the answer and is the
    // same in the state and in the outcome. The previous phase is learning, and no earlier
    // stability or difficulty is set, which is why the log shows NULL for both.
    static ReviewOutcome outcomeFor(const Answer &a) {
        ReviewOutcome o;
        o.state = CardState::newCard(a.at);
        o.state.phase = a.phase;
        o.state.step = std::nullopt;
        o.state.stability = a.stability;
        o.state.difficulty = 5.0;
        o.state.due = a.at + 24h * 30;
        o.state.lastReview = a.at;
        o.state.reviewCount = 1;
        o.rating = Rating::good;
        o.reviewedAt = a.at;
        o.previousPhase = CardPhase::learning;
        o.due = o.state.due;
        return o;
    }

    // Records a self-rated review and waits for it; the result is the stamp this answer earned, or
    // nothing. The card is passed as the answer leaves it, not as it was before. Without both
    // sessionId and position no session item is touched.
    std::optional<StampRecord> answer(const Answer &a, std::optional<std::int64_t> sessionId = std::nullopt,
                                      std::optional<int> position = std::nullopt) {
        const ReviewOutcome o = outcomeFor(a);
        CardRecord card{a.type, a.key, o.state, utcInstant(2026, 1, 1), a.at};
        return await(repo->recordReview(card, 2500ms, true, o, QStringLiteral("self"), sessionId, position));
    }

    // Writes a log row directly, leaving cards and stamps alone, so that the time of the log is
    // the one thing a test varies.
    void log(const QString &type, const QString &key, Instant at) {
        exec(QStringLiteral("INSERT INTO review_logs (item_type, element_key, rating, reviewed_at, previous_state, "
                            "scheduled_due, source) VALUES (?, ?, 3, ?, 1, ?, 'readingRace')"),
             {type, key, isoUtcString(at), isoUtcString(at + 24h)});
    }
};

// The stored names of the three kanji types, for putCard and raw SQL, which take text instead of a
// CardType.
const QString kMeaning = QStringLiteral("kanjiMeaning");
const QString kReading = QStringLiteral("kanjiReading");
const QString kMeaningToKanji = QStringLiteral("meaningToKanji");

TEST_F(RepositoryReviews, SessionAnswerWritesCardLogAndItemAlike) {
    // Two items of one session for the same kanji, differing in position and type. The answer goes
    // to position 3, and the item at position 4 must stay open.
    exec(QStringLiteral("INSERT INTO session_items (session_id, position, item_type, element_key, origin) "
                        "VALUES (7, 3, 'kanjiReading', '日', 'review'), (7, 4, 'kanjiMeaning', '日', 'review')"));
    const Instant at = utcInstant(2026, 3, 5, 10, 0, 0, 987654);
    ReviewOutcome o = outcomeFor({CardType::kanjiReading, QStringLiteral("日"), CardPhase::learning, 2.3, at});
    o.rating = Rating::hard;
    const CardRecord card{CardType::kanjiReading, QStringLiteral("日"), o.state, utcInstant(2026, 1, 1), at};
    // Times and durations are cut to whole milliseconds: 1234900 microseconds are stored as 1234,
    // not 1235, and the .987654 of the answer time becomes .987. The log and the session item must
    // agree on both.
    await(repo->recordReview(card, Micros(1234900), false, o, QStringLiteral("kana"), 7, 3));

    EXPECT_EQ(await(repo->card(CardType::kanjiReading, QStringLiteral("日")))->state.stability, 2.3);
    const auto logs = query(QStringLiteral("SELECT * FROM review_logs"));
    ASSERT_EQ(logs.size(), 1u);
    const auto &l = logs[0];
    EXPECT_EQ(l.at(QStringLiteral("item_type")), sql::Value(kReading));
    EXPECT_EQ(l.at(QStringLiteral("rating")), sql::Value(std::int64_t{2}));
    EXPECT_EQ(l.at(QStringLiteral("reviewed_at")), sql::Value(QStringLiteral("2026-03-05T10:00:00.987Z")));
    EXPECT_EQ(l.at(QStringLiteral("duration_ms")), sql::Value(std::int64_t{1234}));
    // 1 is the learning phase that outcomeFor gives as the previous one, not the phase the card is
    // left in.
    EXPECT_EQ(l.at(QStringLiteral("previous_state")), sql::Value(std::int64_t{1}));
    EXPECT_TRUE(sql::isNull(l.at(QStringLiteral("previous_stability"))));
    EXPECT_TRUE(sql::isNull(l.at(QStringLiteral("previous_difficulty"))));
    EXPECT_EQ(l.at(QStringLiteral("scheduled_due")), sql::Value(isoUtcString(o.due)));
    EXPECT_EQ(l.at(QStringLiteral("source")), sql::Value(QStringLiteral("kana")));

    const auto items = await(repo->sessionItems(7));
    ASSERT_EQ(items.size(), 2);
    // Items come by position, so index 0 is position 3.
    EXPECT_EQ(items[0].rating, Rating::hard);
    EXPECT_EQ(items[0].isCorrect, false);
    EXPECT_EQ(items[0].answeredAt, utcInstant(2026, 3, 5, 10, 0, 0, 987000));
    EXPECT_EQ(items[0].durationMs, 1234);
    EXPECT_FALSE(items[1].answeredAt);  // the neighbour is untouched
}

TEST_F(RepositoryReviews, AnswersOutsideASessionItemLeaveItemsAlone) {
    exec(QStringLiteral("INSERT INTO session_items (session_id, position, item_type, element_key, origin) "
                        "VALUES (1, 0, 'vocabMeaning', 'w', 'new')"));
    const Answer a{CardType::vocabMeaning, QStringLiteral("w")};
    answer(a);                        // a game answer
    answer(a, 1, std::nullopt);       // only the session
    answer(a, std::nullopt, 0);       // only the position
    answer(a, 2, 0);                  // no such item
    EXPECT_FALSE(await(repo->sessionItems(1))[0].answeredAt);
    // Each of the four answers is logged, also the one that names an item that doesn't exist: a
    // missing item is no error and doesn't stop the review.
    EXPECT_EQ(await(repo->reviewLogCount()), 4);
}

TEST_F(RepositoryReviews, ReviewReplacesTheStoredCard) {
    putCard(kMeaning, QStringLiteral("日"), 3, 4.0, QStringLiteral("2026-03-01T00:00:00.000Z"), 9,
            QStringLiteral("2026-02-01T00:00:00.000Z"));
    answer({CardType::kanjiMeaning, QStringLiteral("日"), CardPhase::review, 12.0});
    const auto c = await(repo->card(CardType::kanjiMeaning, QStringLiteral("日")));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->state.phase, CardPhase::review);
    // The count comes from the record passed in: 1, not the stored 9 plus one. recordReview
    // replaces the state without adding to it, so the caller has to pass the complete new one.
    EXPECT_EQ(c->state.reviewCount, 1);
    EXPECT_FALSE(c->state.step);
    EXPECT_EQ(c->createdAt, utcInstant(2026, 1, 1));
}

TEST_F(RepositoryReviews, KanjiStampAtTheConsolidationThreshold) {
    // The lookup will find level 5 for this kanji, and the stamp must carry it.
    levels.insert(QStringLiteral("日"), 5);
    putCard(kMeaning, QStringLiteral("日"), 2, 40.0);
    putCard(kReading, QStringLiteral("日"), 2, 21.0);
    putCard(kMeaningToKanji, QStringLiteral("日"), 1, std::nullopt);

    // Two cards consolidated, the third still learning: nothing yet.
    EXPECT_FALSE(answer({CardType::kanjiMeaning, QStringLiteral("日"), CardPhase::review, 41.0}));
    // The answer that brings the last card to exactly 21.0 earns the stamp with its level.
    const Instant at = utcInstant(2026, 3, 6, 9, 15, 0, 500500);
    // The last card reaches the bound exactly, and the bound is included. The stamp returned keeps
    // the full time of the answer, 500500 microseconds, while the one read back from the database
    // has 500000, hence the two different expectations.
    const auto stamp = answer({CardType::meaningToKanji, QStringLiteral("日"), CardPhase::review, 21.0, at});
    ASSERT_TRUE(stamp);
    EXPECT_EQ(*stamp, (StampRecord{QStringLiteral("日"), at, 5}));
    EXPECT_EQ(await(repo->stamp(QStringLiteral("日"))),
              (StampRecord{QStringLiteral("日"), utcInstant(2026, 3, 6, 9, 15, 0, 500000), 5}));
    // Once stamped, further answers award nothing, also after a lapse.
    EXPECT_FALSE(answer({CardType::kanjiMeaning, QStringLiteral("日"), CardPhase::review, 50.0}));
    // The card has lapsed and the kanji is no longer consolidated, but a stamp once earned is not
    // taken away.
    EXPECT_FALSE(answer({CardType::kanjiMeaning, QStringLiteral("日"), CardPhase::relearning, 3.0}));
    EXPECT_TRUE(await(repo->stamp(QStringLiteral("日"))));

    // Just below the bound, or consolidated stability in the relearning phase: no stamp.
    putCard(kMeaning, QStringLiteral("月"), 2, 30.0);
    // 月 has no meaningToKanji card and its meaning card is consolidated, so the reading card is
    // what decides. 20.9 is under the bound; 25.0 is over it, but in the relearning phase that
    // isn't enough.
    EXPECT_FALSE(answer({CardType::kanjiReading, QStringLiteral("月"), CardPhase::review, 20.9}));
    EXPECT_FALSE(answer({CardType::kanjiReading, QStringLiteral("月"), CardPhase::relearning, 25.0}));
    EXPECT_FALSE(await(repo->stamp(QStringLiteral("月"))));
}

TEST_F(RepositoryReviews, KanjiSeededAsKnownIsStampedAtItsFirstReview) {
    levels.insert(QStringLiteral("水"), 4);
    // Rows written directly earn nothing, even with all three cards consolidated: the check for a
    // stamp runs when a review is recorded.
    for (const QString &type : {kMeaning, kReading, kMeaningToKanji}) putCard(type, QStringLiteral("水"), 2, 60.0);
    EXPECT_FALSE(await(repo->stamp(QStringLiteral("水"))));
    // The kanji already met the rule before this answer. The stamp depends on the state after the
    // review, not on a card crossing the bound in it.
    const auto stamp = answer({CardType::kanjiReading, QStringLiteral("水"), CardPhase::review, 70.0});
    ASSERT_TRUE(stamp);
    EXPECT_EQ(stamp->jlpt, 4);
}

TEST_F(RepositoryReviews, FailingLevelLookupStillAwardsTheStamp) {
    // Has to be in place before the answer, because the message is written while the review is
    // being recorded.
    ProgressLog capture;
    failingLookup = true;
    // The single card of 火 is consolidated and the kanji has no others, so the stamp is due. A
    // lookup that fails costs the stamp its level and leaves one log message; it doesn't undo the
    // review.
    const auto stamp = answer({CardType::kanjiMeaning, QStringLiteral("火"), CardPhase::review, 22.0});
    ASSERT_TRUE(stamp);
    EXPECT_FALSE(stamp->jlpt);
    EXPECT_FALSE(await(repo->stamp(QStringLiteral("火")))->jlpt);
    const QStringList messages = ProgressLog::messages().filter(QStringLiteral("Livello JLPT non letto per 火"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("contenuti non disponibili")));

    // An unknown kanji simply has no level, without any log entry.
    failingLookup = false;
    EXPECT_FALSE(answer({CardType::kanjiMeaning, QStringLiteral("炎"), CardPhase::review, 22.0})->jlpt);
    EXPECT_EQ(ProgressLog::messages().filter(QStringLiteral("炎")).size(), 0);
}

TEST_F(RepositoryReviews, KanaRowStampNeedsEveryKanaOfTheRow) {
    // The hiragana row ya has three kana.
    putCard(QStringLiteral("kanaReading"), QStringLiteral("や"), 2, 30.0);
    putCard(QStringLiteral("soundToKana"), QStringLiteral("や"), 2, 30.0);
    // ゆ is consolidated now, but よ has no card at all. For a kanji a missing card doesn't count;
    // for a row a kana without cards blocks the stamp.
    EXPECT_FALSE(answer({CardType::kanaReading, QStringLiteral("ゆ"), CardPhase::review, 25.0}));
    // The katakana row is another row: its card doesn't help.
    putCard(QStringLiteral("kanaReading"), QStringLiteral("ヨ"), 2, 30.0);
    EXPECT_FALSE(answer({CardType::kanaReading, QStringLiteral("ゆ"), CardPhase::review, 25.0}));

    const Instant at = utcInstant(2026, 3, 7, 8);
    // よ gets just a soundToKana card, and ゆ has just a kanaReading one. A kana needs one card or
    // more with all of them consolidated, not both types, so this answer completes the row.
    const auto stamp = answer({CardType::soundToKana, QStringLiteral("よ"), CardPhase::review, 21.0, at});
    ASSERT_TRUE(stamp);
    EXPECT_EQ(*stamp, (StampRecord{QStringLiteral("kana:hiragana:ya"), at, std::nullopt}));
    EXPECT_TRUE(await(repo->stamp(QStringLiteral("kana:hiragana:ya"))));
    // The row is already stamped, so another good answer in it awards nothing.
    EXPECT_FALSE(answer({CardType::kanaReading, QStringLiteral("や"), CardPhase::review, 40.0}));

    // One card of a member below the bound blocks the row.
    putCard(QStringLiteral("kanaReading"), QStringLiteral("ユ"), 2, 30.0);
    putCard(QStringLiteral("soundToKana"), QStringLiteral("ユ"), 2, 10.0);
    // ヨ is consolidated from before and ヤ becomes so now. What holds back the katakana row is the
    // soundToKana card of ユ, at 10.0, although the other card of ユ is at 30.0.
    EXPECT_FALSE(answer({CardType::kanaReading, QStringLiteral("ヤ"), CardPhase::review, 30.0}));
}

TEST_F(RepositoryReviews, OtherCardKindsNeverEarnAStamp) {
    levels.insert(QStringLiteral("あ"), 5);
    // The type of the card rules the stamp out, whatever the stability: 100.0 is far above the
    // bound.
    for (CardType t : {CardType::vocabMeaning, CardType::vocabReading, CardType::kanaPresentation})
        EXPECT_FALSE(answer({t, QStringLiteral("あ"), CardPhase::review, 100.0})) << cardTypeName(t).toStdString();
    // Not a kana of the table.
    EXPECT_FALSE(answer({CardType::kanaReading, QStringLiteral("x"), CardPhase::review, 100.0}));
    EXPECT_TRUE(await(repo->stamps()).isEmpty());
}

TEST_F(RepositoryReviews, FailureRollsBackTheWholeReview) {
    exec(QStringLiteral("INSERT INTO session_items (session_id, position, item_type, element_key, origin) "
                        "VALUES (1, 0, 'kanjiMeaning', '日', 'review')"));
    // Makes the stamp insert fail in the middle of a review. RAISE(ABORT) undoes just the
    // statement that fired the trigger, so the card, the log and the session item disappear only
    // if a transaction around the whole review is rolled back.
    exec(QStringLiteral("CREATE TRIGGER no_stamps BEFORE INSERT ON stamps BEGIN SELECT RAISE(ABORT, 'disco pieno'); END"));
    // Phase and stability must be good enough for a stamp: without one the trigger would never
    // fire and the review would succeed.
    const ReviewOutcome o = outcomeFor({CardType::kanjiMeaning, QStringLiteral("日"), CardPhase::review, 30.0});
    const CardRecord card{CardType::kanjiMeaning, QStringLiteral("日"), o.state, o.reviewedAt, o.reviewedAt};
    const auto error = failureOf<sql::SqliteError>(
        repo->recordReview(card, 1s, std::nullopt, o, QStringLiteral("self"), std::int64_t{1}, 0));
    ASSERT_TRUE(error);
    // The extended code tells the trigger apart from other constraint failures, which share the
    // same primary code.
    EXPECT_EQ(error->extendedCode(), SQLITE_CONSTRAINT_TRIGGER);
    EXPECT_EQ(error->sqliteMessage(), QStringLiteral("disco pieno"));

    // The card, the log and the item's rating are each looked at, since they are separate writes
    // and any of them could be left behind.
    EXPECT_FALSE(await(repo->card(CardType::kanjiMeaning, QStringLiteral("日"))));
    EXPECT_EQ(await(repo->reviewLogCount()), 0);
    EXPECT_FALSE(await(repo->sessionItems(1))[0].rating);
}

// A study day runs from 04:00 local time to 04:00 of the next day. At 03:30 on 12 March the
// current one began on the 11th at 04:00, so a review at 23:00 on the 11th belongs to it and one
// at 03:59 that morning doesn't.
TEST_F(RepositoryReviews, HasReviewInStudyDayUsesTheFourOClockBoundary) {
    struct Case {
        const char *name;
        Instant now;
        Instant logged;
        bool expected;
    };
    // The repeated 02:30 of the autumn night is given in UTC, because local time can't tell the
    // two apart: the first is 00:30 UTC, still in summer time, and the second 01:30 UTC. At 04:05
    // local time, 03:05 UTC, the day has just begun at 03:00 UTC, so even the second one lies
    // before it.
    const Case cases[] = {
        {"03:30 sees 23:00 of the evening before", localInstant(2026, 3, 12, 3, 30), localInstant(2026, 3, 11, 23),
         true},
        {"03:30 doesn't see 03:59 of the day before", localInstant(2026, 3, 12, 3, 30),
         localInstant(2026, 3, 11, 3, 59), false},
        {"04:10 doesn't see 03:50 of the same morning", localInstant(2026, 3, 12, 4, 10),
         localInstant(2026, 3, 12, 3, 50), false},
        {"04:00 opens a new study day", localInstant(2026, 3, 12, 4, 0), localInstant(2026, 3, 12, 4, 0), true},
        // Spring forward in Rome (29 March 2026, 02:00 -> 03:00): the night is one hour shorter.
        {"spring night: 03:30 sees 22:00 of the 28th", localInstant(2026, 3, 29, 3, 30),
         localInstant(2026, 3, 28, 22), true},
        {"spring night: 04:00 doesn't see 03:10", localInstant(2026, 3, 29, 4, 0), localInstant(2026, 3, 29, 3, 10),
         false},
        // Fall back (25 October 2026, 03:00 -> 02:00): 02:30 happens twice, both before 04:00.
        {"autumn night: 03:30 sees the first 02:30", localInstant(2026, 10, 25, 3, 30),
         utcInstant(2026, 10, 25, 0, 30), true},
        {"autumn night: 03:30 sees 04:00 of the 24th", localInstant(2026, 10, 25, 3, 30),
         localInstant(2026, 10, 24, 4, 0), true},
        {"autumn night: 04:05 doesn't see the second 02:30", localInstant(2026, 10, 25, 4, 5),
         utcInstant(2026, 10, 25, 1, 30), false},
    };
    for (const Case &c : cases) {
        // Leaves exactly one log per case, otherwise a log from an earlier case could answer for
        // this one.
        exec(QStringLiteral("DELETE FROM review_logs"));
        log(kMeaningToKanji, QStringLiteral("日"), c.logged);
        EXPECT_EQ(await(repo->hasReviewInStudyDay(QStringLiteral("日"), c.now, CardType::meaningToKanji)), c.expected)
            << c.name;
        // Only the same card counts.
        EXPECT_FALSE(await(repo->hasReviewInStudyDay(QStringLiteral("日"), c.now, CardType::kanjiReading))) << c.name;
        EXPECT_FALSE(await(repo->hasReviewInStudyDay(QStringLiteral("月"), c.now, CardType::meaningToKanji))) << c.name;
    }
}

TEST_F(RepositoryReviews, StampQueriesOrderByTimeThenLiteral) {
    // The last argument is in microseconds: t1 lies half a millisecond after 10:00, and its stored
    // text says 10:00:00.000.
    const Instant t1 = utcInstant(2026, 3, 1, 10, 0, 0, 500);
    const Instant t2 = utcInstant(2026, 3, 3, 10);
    auto put = [&](const QString &literal, Instant at) {
        exec(QStringLiteral("INSERT INTO stamps (literal, obtained_at) VALUES (?, ?)"), {literal, isoUtcString(at)});
    };
    put(QStringLiteral("水"), t2);
    put(QStringLiteral("月"), t1);
    put(QStringLiteral("日"), t1);
    // One millisecond before the range, as 木 is one millisecond after it: the closest that stored
    // times can come to the ends without being inside.
    put(QStringLiteral("火"), t1 - 1ms);
    put(QStringLiteral("木"), t2 + 1ms);
    auto literals = [](const QList<StampRecord> &stamps) {
        QStringList out;
        for (const StampRecord &s : stamps) out << s.literal;
        return out;
    };
    // 日 and 月 have the same time and were inserted in the opposite order, so the literal breaks
    // the tie: U+65E5 comes before U+6708.
    EXPECT_EQ(literals(await(repo->stamps())), (QStringList{"火", "日", "月", "水", "木"}));
    // Both ends included (t1 carries sub-millisecond digits that the stored text drops).
    EXPECT_EQ(literals(await(repo->stampsBetween(t1, t2))), (QStringList{"日", "月", "水"}));
    EXPECT_FALSE(await(repo->stamp(QStringLiteral("金"))));
}

// A level lookup that knows how many copies of it are alive, to tell whether it is called
// after its database was destroyed. It holds no data, so a call on a dead copy reads nothing.
struct CountedLookup {
    // Static, so that both can still be read after the last copy is gone; atomic, because copies
    // may be called on the worker while the test thread reads.
    static inline std::atomic<int> live{0};
    static inline std::atomic<bool> calledWhenDead{false};
    CountedLookup() { ++live; }
    // Declaring the copy constructor means no move constructor is generated, so a move also comes
    // through here and the count stays right.
    CountedLookup(const CountedLookup &) { ++live; }
    ~CountedLookup() { --live; }
    std::optional<int> operator()(const QString &) const {
        if (live.load() == 0) calledWhenDead = true;
        return 4;
    }
};

TEST(RepositoryShutdown, DestroyingTheDatabaseLetsThePostedReviewsFinishFirst) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto database = std::make_unique<ProgressDatabase>(
        openProgressConnection({}, dir.filePath(QStringLiteral("mirelto_progress.sqlite"))), CountedLookup{});
    // The database must be open before the worker is held up, so that opening isn't part of what
    // the shutdown has to finish.
    await(database->opened());
    ProgressRepository repo(*database);

    // The worker is held up so that the review is still queued when the database goes away.
    std::promise<void> release;
    // Occupies the worker until the promise is fulfilled; whatever is posted next waits behind it.
    // The future is shared because a plain one can't be copied, and that would make the lambda
    // impossible to copy too.
    auto held = database->run([gate = release.get_future().share()](sql::Database &) { gate.wait(); });
    const Instant at = utcInstant(2026, 3, 5, 10);
    CardState state = CardState::newCard(at);
    state.phase = CardPhase::review;
    // Together with the review phase this earns a stamp, and the stamp is what makes the worker
    // call the level lookup.
    state.stability = 30.0;
    ReviewOutcome outcome;
    outcome.state = state;
    outcome.rating = Rating::good;
    outcome.reviewedAt = at;
    outcome.previousPhase = CardPhase::learning;
    outcome.due = at + 24h * 30;
    auto stamp = repo.recordReview({CardType::kanjiMeaning, QStringLiteral("日"), state, at, at}, 1s, std::nullopt,
                                   outcome, QStringLiteral("self"));
    // The release has to come from another thread: reset() below blocks this one until the worker
    // is done, so releasing after it would wait forever, and releasing before it could let the
    // review finish too early. The 100 ms give reset() time to start.
    std::thread opener([&] {
        std::this_thread::sleep_for(100ms);
        release.set_value();
    });
    database.reset();
    opener.join();

    // Checked before result(), which would otherwise wait for the future and hide a review still
    // pending after the destructor returned.
    ASSERT_TRUE(stamp.isFinished());
    ASSERT_TRUE(stamp.result());
    // The level comes from CountedLookup, so the lookup really was called, and the next check
    // tells that a copy was still alive at that moment.
    EXPECT_EQ(stamp.result()->jlpt, 4);
    EXPECT_FALSE(CountedLookup::calledWhenDead.load());
}

}  // namespace
