/*
 * Opens progress files of older versions and checks that they reach version 4 with their data
 * kept. The usual path is to build a file from a fixture script, alter it over a raw connection,
 * open it through ProgressDatabase, which upgrades it before answering, then let that object go
 * and read the file raw again. The upgrade also awards stamps for kanji whose stored cards and
 * review logs already qualify, asking a lookup for each level. The remaining cases cover failure,
 * retry, repeated columns and files newer than the code.
 */
#include "schema_support.h"

#include <QMutex>
#include <QSet>

#include <sqlite3.h>

using namespace mirelto;
using progress_test::await;
using progress_test::integer;
using progress_test::onWorker;

namespace {

// A fixed past time in the 24-character form that stamps use, easy to tell from one made during a
// test.
const QString kOld = QStringLiteral("2024-05-06T07:08:09.010Z");

// The file lives in the caller's directory and goes with it, so the returned path must not be used
// after that object ends.
QString fixtureFile(QTemporaryDir &dir, int version) {
    const QString path = dir.filePath(QStringLiteral("v%1.sqlite").arg(version));
    progress_test::buildFile(path, progress_test::fixtureSql(QStringLiteral("progress_v%1.sql").arg(version)));
    return path;
}

// A raw open runs no upgrade, so this reports the version really left on disk.
int storedVersion(const QString &path) { return sql::Database::open(path)->userVersion(); }

// table_info lists columns in their physical order, which can differ from the declared one. The
// rows hold their own names and values, so reading them does not depend on the temporary
// connection.
QStringList physicalColumns(const QString &path, const QString &table) {
    QStringList out;
    for (const auto &row : sql::Database::open(path)->select(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table)))
        out << std::get<QString>(row.at(QStringLiteral("name")));
    return out;
}

// Cards and logs as an older version stored them.
struct KanjiCards {
    QString literal;
    // The position picks the card type, so three entries at most; a shorter list leaves the later
    // types without a card.
    std::vector<std::pair<int, double>> cards;  // (state, stability) of kanjiMeaning, kanjiReading, meaningToKanji
    bool reviewed;
};

// Writes over a raw connection to a file not yet upgraded, so the statements may use only columns
// the older version has. A reviewed kanji gets a single log, for kanjiMeaning, however many cards
// it has.
void addCards(const QString &path, const std::vector<KanjiCards> &kanji) {
    auto db = sql::Database::open(path);
    const QStringList types{"kanjiMeaning", "kanjiReading", "meaningToKanji"};
    for (const auto &k : kanji) {
        for (std::size_t i = 0; i < k.cards.size(); ++i)
            db->execute(QStringLiteral("INSERT INTO cards (item_type, element_key, state, stability, due, created_at, "
                                       "updated_at) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                        {types[static_cast<qsizetype>(i)], k.literal, std::int64_t{k.cards[i].first}, k.cards[i].second,
                         kOld, kOld, kOld});
        if (k.reviewed)
            db->execute(QStringLiteral("INSERT INTO review_logs (item_type, element_key, rating, reviewed_at, "
                                       "previous_state, scheduled_due, source) VALUES ('kanjiMeaning', ?, 3, ?, 2, ?, "
                                       "'review')"),
                        {k.literal, kOld, kOld});
    }
}

// Selects on the database's worker and brings the rows back by value, so the map can be used after
// the database is gone. An unknown level stays an empty optional.
std::map<QString, std::pair<QString, std::optional<Int>>> stampsOf(ProgressDatabase &db) {
    std::map<QString, std::pair<QString, std::optional<Int>>> out;
    for (const StampRow &s : onWorker(db, [&](sql::Database &sql) { return db.stampsTable().select(sql); }))
        out[s.literal] = {s.obtainedAt, s.jlpt};
    return out;
}

// Collects what the store writes to the "mirelto.progress" log.
class LogCapture {
public:
    LogCapture() {
        // Set before the handler is installed, because a message may arrive from another thread at
        // once. There is one such pointer, so only one capture may exist at a time.
        instance() = this;
        previous_ = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture() {
        // Puts the old handler back before clearing the pointer, so new messages no longer come
        // here once it is null.
        qInstallMessageHandler(previous_);
        instance() = nullptr;
    }
    // Messages can arrive from the worker thread, hence the lock; the caller gets a copy it can
    // read without one.
    QStringList lines() {
        QMutexLocker lock(&mutex_);
        return lines_;
    }

private:
    // Qt's message handler is a plain function with no room for an object, so the active capture
    // is found through this static pointer.
    static LogCapture *&instance() {
        static LogCapture *current = nullptr;
        return current;
    }
    static void handle(QtMsgType, const QMessageLogContext &context, const QString &message) {
        LogCapture *self = instance();
        // Messages of other categories are dropped, not passed on to the previous handler, so the
        // line counts depend on the store alone.
        if (!self || QLatin1String(context.category) != QLatin1String("mirelto.progress")) return;
        QMutexLocker lock(&self->mutex_);
        self->lines_ << message;
    }
    QtMessageHandler previous_ = nullptr;
    QMutex mutex_;
    QStringList lines_;
};

}  // namespace

// Each starting version must reach 4 in one opening, running whatever steps lie between.
TEST(MigrationTest, EveryOlderVersionIsUpgradedToFour) {
    for (int version : {1, 2, 3}) {
        SCOPED_TRACE(version);
        QTemporaryDir dir;
        const QString path = fixtureFile(dir, version);
        {
            auto db = ProgressDatabase::open({}, path);
            await(db->opened());
            const SettingsRow row = onWorker(*db, [&](sql::Database &sql) { return *db->settingsTable().selectFirst(sql); });
            // The stored values survive; the added columns take their defaults.
            EXPECT_EQ(row.targetLevel, 3);
            EXPECT_EQ(row.themeMode, QStringLiteral("dark"));
            EXPECT_TRUE(row.onboardingCompleted);
            EXPECT_FALSE(row.reduceAnimations);
            EXPECT_EQ(row.lastExportAt, std::nullopt);
            EXPECT_EQ(row.kanaScope, QStringLiteral("none"));
            // The column list stays the declaration order whatever the physical order.
            EXPECT_EQ(db->settingsTable().columnNames().size(), 13);
            onWorker(*db, [&](sql::Database &sql) {
                // A write shows that stamps exists and is usable after each of the three upgrades.
                db->stampsTable().insert(sql, StampsTableCompanion::insert("日", kOld, Int{5}));
            });
        }
        // Read after the block above has ended, so the database object is gone and only what was
        // stored counts.
        EXPECT_EQ(storedVersion(path), 4);
        const QStringList physical = physicalColumns(path, QStringLiteral("settings"));
        EXPECT_EQ(physical.size(), 13);
        // SQLite appends a column added to an existing table, so the newest one comes last
        // physically.
        EXPECT_EQ(physical.last(), QStringLiteral("kana_scope"));
    }
}

// A stamp needs at least one review log and every card in state 2 with a stability of 21.0 or
// more. Exactly 21.0 passes and 20.99 does not; state 3 fails even at 50.0. Missing card types
// don't count against a kanji. Of the six, 日, 木 and 金 qualify.
TEST(MigrationTest, BackfillAwardsStampsOnlyForConsolidatedReviewedKanji) {
    QTemporaryDir dir;
    const QString path = fixtureFile(dir, 2);
    addCards(path, {
                       {"日", {{2, 21.0}, {2, 30.0}, {2, 21.0}}, true},   // all consolidated, reviewed
                       {"月", {{2, 21.0}, {2, 20.99}, {2, 40.0}}, true},  // one card just short
                       {"火", {{2, 21.0}, {3, 50.0}}, true},              // one card relearning
                       {"水", {{2, 25.0}}, false},                        // never reviewed
                       {"木", {{2, 22.0}}, true},                         // a single qualifying card suffices
                       {"金", {{2, 30.0}}, true},                         // its lookup fails
                   });
    const QHash<QString, int> levels{{"日", 5}, {"木", 4}};
    const KanjiJlptLookup lookup = [&](const QString &literal) -> std::optional<int> {
        // A throwing lookup must not abort the upgrade: the stamp is still awarded, without a
        // level, and the failure goes to the log.
        if (literal == QStringLiteral("金")) throw Error(QStringLiteral("contenuto non disponibile"));
        if (!levels.contains(literal)) return std::nullopt;
        return levels.value(literal);
    };
    // Installed before the opening, since the upgrade runs during it, and declared before the
    // database so that it is destroyed after it.
    LogCapture log;
    auto db = ProgressDatabase::open(lookup, path);
    await(db->opened());

    const auto stamps = stampsOf(*db);
    ASSERT_EQ(stamps.size(), 3u);
    EXPECT_EQ(stamps.at("日").second, 5);
    EXPECT_EQ(stamps.at("木").second, 4);
    EXPECT_EQ(stamps.at("金").second, std::nullopt);
    // One time for the whole run, in the fixed-width form.
    EXPECT_EQ(stamps.at("日").first, stamps.at("木").first);
    EXPECT_EQ(stamps.at("日").first, stamps.at("金").first);
    EXPECT_EQ(stamps.at("日").first.size(), 24);
    EXPECT_TRUE(stamps.at("日").first.endsWith(QLatin1Char('Z')));

    const QStringList lines = log.lines();
    // Exactly one line: the lookups that succeed, and kanji that earn no stamp, log nothing.
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.front().startsWith(QStringLiteral("Livello JLPT non letto per 金 durante la migrazione")));
    EXPECT_TRUE(lines.front().contains(QStringLiteral("contenuto non disponibile")));
}

// Calls the backfill directly on a version-3 schema in memory. The card and log would earn a stamp
// with level 5 and a 2026 time, but the stored one must keep its older time and level 3.
TEST(MigrationTest, BackfillKeepsAnExistingStamp) {
    auto db = sql::Database::openInMemory();
    db->exec(progress_test::fixtureSql(QStringLiteral("progress_v3.sql")));
    db->execute(QStringLiteral("INSERT INTO stamps VALUES ('日', ?, 3)"), {kOld});
    db->execute(QStringLiteral("INSERT INTO cards (item_type, element_key, state, stability, due, created_at, updated_at) "
                               "VALUES ('kanjiMeaning', '日', 2, 30.0, 'd', 'c', 'u')"));
    db->execute(QStringLiteral("INSERT INTO review_logs (item_type, element_key, rating, reviewed_at, previous_state, "
                               "scheduled_due, source) VALUES ('kanjiMeaning', '日', 3, 'r', 2, 's', 'review')"));
    backfillStamps(*db, [](const QString &) { return 5; }, QStringLiteral("2026-01-01T00:00:00.000Z"));
    const auto rows = db->select(QStringLiteral("SELECT obtained_at, jlpt FROM stamps"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(std::get<QString>(rows[0].values[0]), kOld);
    EXPECT_EQ(integer(rows[0].values[1]), 3);
}

// The backfill reads both tables, so a file lacking either must make it award nothing instead of
// failing on the missing table.
TEST(MigrationTest, VersionTwoWithoutCardsOrLogsWritesNoStampAndStillUpgrades) {
    for (const char *dropped : {"cards", "review_logs"}) {
        SCOPED_TRACE(dropped);
        QTemporaryDir dir;
        const QString path = fixtureFile(dir, 2);
        sql::Database::open(path)->exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(dropped)));
        {
            auto db = ProgressDatabase::open({}, path);
            await(db->opened());
            EXPECT_TRUE(stampsOf(*db).empty());
        }
        EXPECT_EQ(storedVersion(path), 4);
    }
}

TEST(MigrationTest, FailedUpgradeLeavesTheFileAsItWasAndCanBeRetried) {
    QTemporaryDir dir;
    const QString path = fixtureFile(dir, 1);
    // An older file whose cards lack `stability`: the backfill query fails after the first
    // columns were added.
    {
        auto raw = sql::Database::open(path);
        // Three columns are enough for the table to exist, so the backfill isn't skipped and its
        // query runs into the missing one.
        raw->exec(QStringLiteral("DROP TABLE cards; CREATE TABLE cards (item_type TEXT, element_key TEXT, state INTEGER)"));
    }
    {
        auto db = ProgressDatabase::open({}, path);
        try {
            await(db->opened());
            FAIL() << "the upgrade should fail";
        } catch (const sql::SqliteError &e) {
            EXPECT_EQ(e.code(), SQLITE_ERROR);
            // Ties the failure to the intended cause, not to some earlier step of the upgrade.
            EXPECT_TRUE(e.sqliteMessage().contains(QStringLiteral("stability")));
        }
        // The failed opening is also what later statements on this object report; the retry below
        // therefore uses a new one.
        EXPECT_THROW(await(db->customSelect(QStringLiteral("SELECT * FROM settings"))), sql::SqliteError);
    }
    // Version and columns must go back together. A file marked 1 that kept reduce_animations, or
    // one marked 4 without it, would mislead the next opening.
    EXPECT_EQ(storedVersion(path), 1);
    EXPECT_FALSE(physicalColumns(path, QStringLiteral("settings")).contains(QStringLiteral("reduce_animations")));

    // Once the cause is gone the same file upgrades.
    sql::Database::open(path)->exec(QStringLiteral("ALTER TABLE cards ADD COLUMN stability REAL"));
    {
        auto db = ProgressDatabase::open({}, path);
        EXPECT_NO_THROW(await(db->opened()));
    }
    EXPECT_EQ(storedVersion(path), 4);
}

// SQLite refuses a second column of the same name, so the upgrade has to look before adding. The
// default used here differs from the upgrade's own "none": reading "katakana" shows that the
// existing column and its value were kept.
TEST(MigrationTest, ColumnsAlreadyPresentAreNotAddedAgain) {
    QTemporaryDir dir;
    const QString path = fixtureFile(dir, 3);
    // A version-3 file that already carries kana_scope (an interrupted older upgrade).
    sql::Database::open(path)->exec(
        QStringLiteral("ALTER TABLE settings ADD COLUMN \"kana_scope\" TEXT NOT NULL DEFAULT 'katakana';"));
    {
        auto db = ProgressDatabase::open({}, path);
        await(db->opened());
        EXPECT_EQ(onWorker(*db, [&](sql::Database &sql) { return db->settingsTable().selectFirst(sql)->kanaScope; }),
                  QStringLiteral("katakana"));
    }
    EXPECT_EQ(storedVersion(path), 4);
}

// Version 6 is above 4, so nothing is upgraded, lowered or created, and the file can still be
// opened.
TEST(MigrationTest, FileOfANewerVersionIsOpenedUnchanged) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("newer.sqlite"));
    progress_test::buildFile(path, QStringLiteral("CREATE TABLE settings (id INTEGER PRIMARY KEY, future TEXT); "
                                                  "PRAGMA user_version = 6;"));
    {
        auto db = ProgressDatabase::open({}, path);
        EXPECT_NO_THROW(await(db->opened()));
        EXPECT_EQ(onWorker(*db, [](sql::Database &sql) { return sql.userVersion(); }), 6);
    }
    EXPECT_EQ(storedVersion(path), 6);
    const auto tables = sql::Database::open(path)->select(QStringLiteral("SELECT name FROM sqlite_master"));
    // The integer primary key makes no separate index, so settings is the sole entry; any table
    // created by the opening would raise the count.
    EXPECT_EQ(tables.size(), 1u);
}
