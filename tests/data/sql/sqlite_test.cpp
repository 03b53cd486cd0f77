/*
 * Tests the thin layer over SQLite: binding and reading values, typed errors, nested transactions,
 * custom functions, integrity checks and statements kept between calls. Values travel as a
 * variant, so each test picks the expected type with std::get, which throws if SQLite returned
 * another one. Failures surface as SqliteError with SQLite's own codes. Nearly all tests use a
 * private database, in memory or in a temporary folder, but the temporary directory setting is
 * shared by the whole process.
 */
#include "data/sql/sqlite.h"

#include <sqlite3.h>

#include <QTemporaryDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace mirelto::sql;

TEST(Sqlite, BindsAndReadsEveryType) {
    auto db = Database::openInMemory();
    db->exec(QStringLiteral("CREATE TABLE t (i INTEGER, r REAL, s TEXT, b BLOB, n TEXT);"));
    // The blob needs its explicit length of 2, since its first byte is zero and would end a C
    // string.
    db->execute(QStringLiteral("INSERT INTO t VALUES (?, ?, ?, ?, ?);"),
                {std::int64_t{42}, 2.5, QStringLiteral("漢字"), QByteArray("\x00\x01", 2), null()});
    auto rows = db->select(QStringLiteral("SELECT i, r, s, b, n FROM t;"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(std::get<std::int64_t>(rows[0].at(QStringLiteral("i"))), 42);
    EXPECT_EQ(std::get<double>(rows[0].values[1]), 2.5);
    EXPECT_EQ(std::get<QString>(rows[0].values[2]), QStringLiteral("漢字"));
    EXPECT_EQ(std::get<QByteArray>(rows[0].values[3]), QByteArray("\x00\x01", 2));
    EXPECT_TRUE(isNull(rows[0].values[4]));
}

TEST(Sqlite, ConstraintErrorsCarryExtendedCodes) {
    auto db = Database::openInMemory();
    db->exec(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT NOT NULL);"));
    db->execute(QStringLiteral("INSERT INTO t VALUES (1, 'a');"));
    try {
        db->execute(QStringLiteral("INSERT INTO t VALUES (1, 'b');"));
        FAIL();
    } catch (const SqliteError &e) {
        // SQLite reports a repeated key with the PRIMARYKEY extended code although its message
        // speaks of a UNIQUE constraint, so code and text are checked separately.
        EXPECT_EQ(e.extendedCode(), SQLITE_CONSTRAINT_PRIMARYKEY);
        EXPECT_TRUE(e.isConstraintViolation());
        EXPECT_TRUE(e.sqliteMessage().contains(QStringLiteral("UNIQUE")));
    }
    try {
        db->execute(QStringLiteral("INSERT INTO t VALUES (2, NULL);"));
        FAIL();
    } catch (const SqliteError &e) {
        EXPECT_EQ(e.extendedCode(), SQLITE_CONSTRAINT_NOTNULL);
    }
    // A syntax error already appears while preparing, before anything runs.
    EXPECT_THROW(db->prepare(QStringLiteral("SELEC nonsense")), SqliteError);
}

TEST(Sqlite, TransactionsRollBackOnFailureAndNest) {
    auto db = Database::openInMemory();
    db->exec(QStringLiteral("CREATE TABLE t (v INTEGER);"));
    // The exception must come out with its own type after the rollback. The count of 0 and the
    // closed transaction below show that the insert was undone.
    EXPECT_THROW(db->transaction([&] {
        db->execute(QStringLiteral("INSERT INTO t VALUES (1);"));
        throw std::runtime_error("boom");
    }),
                 std::runtime_error);
    EXPECT_EQ(std::get<std::int64_t>(*db->selectValue(QStringLiteral("SELECT count(*) FROM t;"))), 0);
    EXPECT_FALSE(db->inTransaction());

    // The inner failure may undo only its own insert: 1 and 3 remain and their sum is 4. It would
    // be 6 if the 2 had stayed.
    db->transaction([&] {
        db->execute(QStringLiteral("INSERT INTO t VALUES (1);"));
        // Catching here keeps the inner exception from leaving the outer job, which would roll
        // back everything.
        try {
            db->transaction([&] {
                db->execute(QStringLiteral("INSERT INTO t VALUES (2);"));
                throw std::runtime_error("inner");
            });
        } catch (const std::runtime_error &) {
        }
        db->execute(QStringLiteral("INSERT INTO t VALUES (3);"));
    });
    EXPECT_EQ(std::get<std::int64_t>(*db->selectValue(QStringLiteral("SELECT sum(v) FROM t;"))), 4);
}

TEST(Sqlite, ScalarFunctionsAndUserVersion) {
    auto db = Database::openInMemory();
    // The 1 is the number of arguments the SQL function takes, so a[0] is the only one.
    db->createScalarFunction(QStringLiteral("twice"), 1, [](const Values &a) -> Value {
        return std::get<std::int64_t>(a[0]) * 2;
    });
    EXPECT_EQ(std::get<std::int64_t>(*db->selectValue(QStringLiteral("SELECT twice(21);"))), 42);
    // A new database has user version 0 until one is set.
    EXPECT_EQ(db->userVersion(), 0);
    db->setUserVersion(4);
    EXPECT_EQ(db->userVersion(), 4);
}

TEST(Sqlite, NotADatabaseFailsCleanly) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("junk.sqlite"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    // Closing writes out QFile's buffer, so SQLite finds all 4096 bytes.
    f.close();
    // Opening succeeds because SQLite does not read the header until the first access, so the
    // error comes from userVersion.
    auto db = Database::open(path);
    EXPECT_THROW(db->userVersion(), SqliteError);
    // A read-only open never creates a file, so here the open itself fails.
    EXPECT_THROW(Database::open(dir.filePath(QStringLiteral("missing/x.sqlite")), OpenMode::readOnly),
                 SqliteError);
}

// The integrity check runs through a small cache of its own: the connection keeps the cache size
// it had, after a sound file and after a damaged one alike.
TEST(Sqlite, IntegrityCheckKeepsTheConnectionsCacheSize) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pages.sqlite"));
    {
        auto db = Database::open(path);
        db->exec(QStringLiteral("CREATE TABLE t (a INTEGER PRIMARY KEY, b TEXT)"));
        // 300 texts of 500 characters make about 150000 bytes, many pages of 4096, so there are
        // pages beyond the first to damage later.
        for (int i = 0; i < 300; ++i)
            db->execute(QStringLiteral("INSERT INTO t (b) VALUES (?)"), {QString(500, QLatin1Char('u'))});
    }
    auto cacheSize = [](Database &db) { return std::get<std::int64_t>(*db.selectValue(QStringLiteral("PRAGMA cache_size;"))); };
    {
        auto db = Database::open(path);
        // A negative cache size is in KiB and a positive one in pages. This part uses the first
        // form and the damaged file the second, so both must be restored unchanged.
        db->exec(QStringLiteral("PRAGMA cache_size = -1234;"));
        EXPECT_NO_THROW(db->checkIntegrity(true));
        EXPECT_NO_THROW(db->checkIntegrity(false));
        EXPECT_EQ(cacheSize(*db), -1234);
    }
    {
        QFile f(path);
        // ReadWrite keeps the existing content, where WriteOnly alone would truncate the file.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Scramble the b-tree header of every page after the first (which holds the schema).
        for (qint64 page = 1; page * 4096 < f.size(); ++page) {
            // Pages count from 0 here, so page 1 starts at byte 4096. The first page stays intact
            // so that the file still opens as a database and the failure comes from the check.
            f.seek(page * 4096);
            f.write(QByteArray(12, '\xff'));
        }
    }
    auto db = Database::open(path);
    db->exec(QStringLiteral("PRAGMA cache_size = 500;"));
    try {
        db->checkIntegrity(true);
        ADD_FAILURE() << "the check should fail";
    } catch (const SqliteError &e) {
        // The low byte holds the primary code, so extended variants of SQLITE_CORRUPT match as
        // well.
        EXPECT_EQ(e.code() & 0xff, SQLITE_CORRUPT) << e.toString().toStdString();
    }
    EXPECT_EQ(cacheSize(*db), 500);
}

TEST(Sqlite, TemporaryDirectoryIsSetOnce) {
    QTemporaryDir dir;
    EXPECT_TRUE(setTemporaryDirectoryOnce(dir.path()));
    // The second call is refused even with the same path, because the first setting holds for the
    // rest of the process.
    EXPECT_FALSE(setTemporaryDirectoryOnce(dir.path()));
    EXPECT_TRUE(temporaryDirectoryWasSet());
}

// execute/select/selectValue keep their statements prepared between calls: a later call sees
// only its own values, also after a call that failed halfway or stopped after one row.
TEST(Sqlite, KeptStatementsStartCleanAtEveryCall) {
    auto db = Database::openInMemory();
    db->exec(QStringLiteral("CREATE TABLE t (a INTEGER PRIMARY KEY, b TEXT)"));
    const QString insert = QStringLiteral("INSERT INTO t (a, b) VALUES (?, ?)");
    EXPECT_EQ(db->execute(insert, {std::int64_t{1}, QStringLiteral("uno")}), 1);
    // Fewer values than placeholders: the missing one is NULL, not the last call's.
    EXPECT_EQ(db->execute(insert, {std::int64_t{2}}), 1);
    EXPECT_TRUE(isNull(*db->selectValue(QStringLiteral("SELECT b FROM t WHERE a = ?"), {std::int64_t{2}})));
    // Key 1 is taken, so this fails while the kept statement is running. The same text must work
    // again on the next line.
    EXPECT_THROW(db->execute(insert, {std::int64_t{1}, QStringLiteral("doppio")}), SqliteError);
    EXPECT_EQ(db->execute(insert, {std::int64_t{3}, QStringLiteral("tre")}), 1);
    // A first value taken from many rows leaves nothing open: the table can change at once.
    EXPECT_TRUE(db->selectValue(QStringLiteral("SELECT a FROM t ORDER BY a")));
    // SQLite refuses to drop a table while a SELECT on it is unfinished, so this fails if
    // selectValue leaves its statement open after the first row.
    db->exec(QStringLiteral("DROP TABLE t"));
    db->exec(QStringLiteral("CREATE TABLE t (a INTEGER PRIMARY KEY, b TEXT, c TEXT)"));
    // The same insert text now meets a new table with a third column. The statement kept from
    // before must adapt to the changed schema, and c, which it does not name, becomes NULL.
    EXPECT_EQ(db->execute(insert, {std::int64_t{9}, QStringLiteral("nove")}), 1);
    const auto rows = db->select(QStringLiteral("SELECT a, b FROM t"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at(QStringLiteral("b")), Value(QStringLiteral("nove")));
    // Many different texts (IN lists of every length) don't pile up.
    for (int n = 1; n <= 200; ++n) {
        QString in = QStringLiteral("SELECT count(*) FROM t WHERE a IN (?");
        for (int i = 1; i < n; ++i) in += QStringLiteral(", ?");
        // Every placeholder gets 9, the key of the one row, so the count is 1 for each length. For
        // n = 3 the text ends in IN (?, ?, ?), and the loop produces 200 different texts.
        Values params(static_cast<std::size_t>(n), Value(std::int64_t{9}));
        EXPECT_EQ(*db->selectValue(in + QLatin1Char(')'), params), Value(std::int64_t{1})) << n;
    }
}
