/*
 * Exercises how the progress database runs its work: jobs and statements are posted from the test
 * thread, run one after another on a different thread, and hand back their result or exception
 * through a future. Tests either block on that future or await it in a coroutine. The later cases
 * cover the edges of a connection's life: closing, creating the folder, openings that fail, and a
 * setting shared by the whole process.
 */
#include "schema_support.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QThread>

#include <sqlite3.h>

#include <atomic>
#include <numeric>
#include <chrono>
#include <thread>

using namespace mirelto;
using progress_test::await;

namespace {

// The task returns nothing, so results leave through pointers. The database and the pointed-to
// variables must outlive the coroutine; the caller ensures this by waiting for it before its
// locals end.
QCoro::Task<void> awaitOnMain(ProgressDatabase &db, QThread **jobThread, QThread **resumedOn, std::int64_t *answer,
                              int *extendedCode) {
    *answer = co_await db.run([jobThread](sql::Database &sql) {
        *jobThread = QThread::currentThread();
        return progress_test::integer(*sql.selectValue(QStringLiteral("SELECT 6 * 7")));
    });
    *resumedOn = QThread::currentThread();
    try {
        // The job fails on the other thread, and co_await rethrows its exception here, where an
        // ordinary catch works. Without a throw the code would stay 0 and the caller's check would
        // fail.
        co_await db.customStatement(QStringLiteral("INSERT INTO no_such_table VALUES (1)"));
    } catch (const sql::SqliteError &e) {
        *extendedCode = e.extendedCode();
    }
}

}  // namespace

TEST(ConnectionTest, CoAwaitResumesOnTheMainThreadAndRethrowsTheJobsError) {
    auto db = progress_test::openInMemory();
    QThread *jobThread = nullptr;
    QThread *resumedOn = nullptr;
    std::int64_t answer = 0;
    int extendedCode = 0;
    // Runs an event loop until the task ends, which leaves this thread able to take the
    // resumption; blocking it outright would keep the coroutine from continuing here.
    QCoro::waitFor(awaitOnMain(*db, &jobThread, &resumedOn, &answer, &extendedCode));

    EXPECT_EQ(answer, 42);
    EXPECT_NE(jobThread, QThread::currentThread());
    EXPECT_EQ(resumedOn, QThread::currentThread());
    EXPECT_EQ(extendedCode, SQLITE_ERROR);
}

// The order vector has no lock on purpose: appending to it from the jobs is sound only while they
// never overlap, which is the rule being tested.
TEST(ConnectionTest, JobsRunOneAtATimeInOrder) {
    auto db = progress_test::openInMemory();
    std::vector<int> order;
    std::atomic<int> running{0};
    std::atomic<bool> overlapped{false};
    std::vector<QFuture<void>> futures;
    for (int i = 0; i < 20; ++i) {
        futures.push_back(db->run([&, i](sql::Database &) {
            // fetch_add returns the count before adding: 0 when the job is alone, 1 or more when
            // another is still inside.
            if (running.fetch_add(1) != 0) overlapped = true;
            // Keeps each job busy long enough for an overlap to show if two could run together.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            order.push_back(i);
            running.fetch_sub(1);
        }));
    }
    // The jobs capture locals by reference, so all of them must finish before the results are read
    // or the test returns.
    for (auto &f : futures) await(f);
    EXPECT_FALSE(overlapped);
    std::vector<int> expected(20);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(order, expected);
}

TEST(ConnectionTest, TransactionKeepsOtherStatementsOutAndRollsBackOnFailure) {
    auto db = progress_test::openInMemory();
    const auto streak = [](const char *day) {
        return StreakJolliesTableCompanion::insert(QString::fromLatin1(day), QStringLiteral("2026-01-01T00:00:00.000Z"));
    };
    // A statement posted while the transaction runs sees either nothing or all of it.
    auto tx = db->transaction([&](sql::Database &sql) {
        db->streakJolliesTable().insert(sql, streak("2026-01-01"));
        // Leaves time for the count below to be posted between the two inserts. If it could slip
        // in, it would see one row; it has to wait and sees two.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        db->streakJolliesTable().insert(sql, streak("2026-01-02"));
        return 2;
    });
    // Posted without waiting for the transaction, which is what makes the two compete.
    auto count = db->customSelectSingle(QStringLiteral("SELECT count(*) AS n FROM streak_jollies"));
    EXPECT_EQ(await(tx), 2);
    EXPECT_EQ(progress_test::integer(await(count).at(QStringLiteral("n"))), 2);

    // The second insert breaks the key: the first one is rolled back with it.
    auto failing = db->transaction([&](sql::Database &sql) {
        db->streakJolliesTable().insert(sql, streak("2026-01-03"));
        db->streakJolliesTable().insert(sql, streak("2026-01-01"));
    });
    try {
        await(failing);
        FAIL() << "the transaction should fail";
    } catch (const sql::SqliteError &e) {
        EXPECT_EQ(e.extendedCode(), SQLITE_CONSTRAINT_PRIMARYKEY);
        EXPECT_FALSE(e.sqliteMessage().isEmpty());
    }
    // Still two rows, the first and second of January: the third was inserted without error but
    // went away with the failed transaction.
    const auto rows = await(db->customSelect(QStringLiteral("SELECT day FROM streak_jollies ORDER BY day")));
    EXPECT_EQ(rows.size(), 2u);
}

// Closing takes its place in the queue: earlier jobs are still answered, later ones fail through
// their future.
TEST(ConnectionTest, ClosedConnectionFailsLaterJobsWithAStateError) {
    auto db = progress_test::openInMemory();
    auto before = db->customSelect(QStringLiteral("SELECT 1"));
    await(db->close());
    EXPECT_EQ(await(before).size(), 1u);  // posted before the close: still answered
    EXPECT_THROW(await(db->customSelect(QStringLiteral("SELECT 1"))), StateError);
    // A second close is allowed and reports no error.
    EXPECT_NO_THROW(await(db->close()));
}

TEST(ConnectionTest, MissingFolderOfTheFileIsCreated) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a/b/mirelto_progress.sqlite"));
    auto db = ProgressDatabase::open({}, path);
    EXPECT_NO_THROW(await(db->opened()));
    EXPECT_TRUE(QFile::exists(path));
}

// The failure is kept: the opening future reports it, and so does a statement posted afterwards,
// instead of waiting for a connection that won't come.
TEST(ConnectionTest, FailedOpeningFailsEveryStatementWithItsError) {
    QTemporaryDir dir;
    const QString blocker = dir.filePath(QStringLiteral("file"));
    progress_test::buildFile(blocker, QStringLiteral("CREATE TABLE t (x)"));  // a file where a folder should be

    auto db = ProgressDatabase::open({}, blocker + QStringLiteral("/sub/mirelto_progress.sqlite"));
    EXPECT_THROW(await(db->opened()), Error);
    EXPECT_THROW(await(db->customSelect(QStringLiteral("SELECT 1"))), Error);
}

TEST(ConnectionTest, FileThatIsNotADatabaseOrIsDamagedFailsTheOpeningWithSqlitesCode) {
    QTemporaryDir dir;
    const QString notADb = dir.filePath(QStringLiteral("text.sqlite"));
    {
        QFile f(notADb);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Two pages' worth of bytes without SQLite's file header, so the content is rejected as
        // not being a database.
        f.write(QByteArray(8192, 'x'));
    }
    const QString damaged = dir.filePath(QStringLiteral("damaged.sqlite"));
    {
        auto db = ProgressDatabase::open({}, damaged);
        await(db->opened());
        // The 200 rows carry 300 characters each, some 60,000 in all, so the table spreads over
        // many pages of 4096 bytes and there is something to damage after the first.
        await(db->transaction([&](sql::Database &sql) {
            for (int i = 0; i < 200; ++i)
                db->streakJolliesTable().insert(
                    sql, StreakJolliesTableCompanion::insert(QStringLiteral("day-%1").arg(i), QString(300, 'u')));
        }));
        // Closes the connection before the raw edit, so that nothing holds the file or writes to
        // it later.
        await(db->close());
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Scramble the b-tree header of every page after the first (which holds the schema).
        for (qint64 page = 1; page * 4096 < f.size(); ++page) {
            f.seek(page * 4096);
            f.write(QByteArray(12, '\xff'));
        }
    }

    struct Case {
        QString path;
        int primaryCode;
    };
    for (const Case &c : {Case{notADb, SQLITE_NOTADB}, Case{damaged, SQLITE_CORRUPT}}) {
        SCOPED_TRACE(c.path.toStdString());
        auto db = ProgressDatabase::open({}, c.path);
        try {
            await(db->opened());
            ADD_FAILURE() << "the opening should fail";
        } catch (const sql::SqliteError &e) {
            EXPECT_EQ(e.code(), c.primaryCode) << e.toString().toStdString();
        }
    }
}

// The setting belongs to the process, not to a connection: once an opening has made it, a later
// call returns false, whichever test runs first.
TEST(ConnectionTest, TemporaryDirectoryIsSetOncePerProcess) {
    auto first = progress_test::openInMemory();
    auto second = progress_test::openInMemory();
    EXPECT_TRUE(sql::temporaryDirectoryWasSet());
    EXPECT_FALSE(sql::setTemporaryDirectoryOnce(QStringLiteral("/tmp")));
}
