#pragma once

// The progress database's connection: one worker thread of its own that owns the SQLite
// connection and runs the jobs posted to it, one at a time, in the order they were posted.
//
// A job is a callable `R job(sql::Database &db)`; `run` returns at once a QFuture<R> that the
// worker resolves with the job's result, or fails with the job's exception (carried as a
// std::exception_ptr, so co_await rethrows the very same type, e.g. sql::SqliteError).
//
// How callers on the UI thread wait for a result without blocking: inside a QCoro::Task,
//
//     QCoro::Task<int> countCards(ProgressConnection &connection) {
//         const int n = co_await connection.run([](sql::Database &db) {
//             return static_cast<int>(std::get<std::int64_t>(*db.selectValue("SELECT count(*) FROM cards")));
//         });
//         co_return n;  // resumed on the thread that awaited (the main thread)
//     }
//
// co_await never blocks the event loop: the coroutine is resumed by a QFutureWatcher that lives
// on the awaiting thread. Never call QFuture::waitForFinished()/result() on the UI thread, and
// never wait inside a job for another job of the same connection (it would wait for itself).
//
// The opening (creating the file's folder, opening the file, running `setup`) is the worker's
// first job. If it fails, `opened()` and every later job fail with the opening's error.
// A transaction owns the worker until it ends: it is one job whose body runs inside
// sql::Database::transaction, so no other caller's statement can run inside it.

#include "data/sql/sqlite.h"
#include "domain/errors.h"

#include <QFuture>
#include <QPromise>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace mirelto {

class ProgressConnection {
public:
    using Setup = std::function<void(sql::Database &)>;
    using PathSource = std::function<QString()>;

    // Starts the worker and opens `path` there (":memory:" for a private in-memory database);
    // the folder of the file is created when missing. `setup` runs on the worker right after the
    // file is opened (the progress store creates or upgrades the schema there).
    static std::shared_ptr<ProgressConnection> open(const QString &path, Setup setup = {});
    // As above, with the path found on the worker; a throwing source fails the opening.
    static std::shared_ptr<ProgressConnection> open(PathSource path, Setup setup);

    ProgressConnection(const ProgressConnection &) = delete;
    ProgressConnection &operator=(const ProgressConnection &) = delete;
    // Closes the connection (if `close` was not called) and waits for the worker to end.
    ~ProgressConnection();

    // Posts a job; see the header comment.
    template <typename F>
    auto run(F &&job) -> QFuture<std::invoke_result_t<std::decay_t<F> &, sql::Database &>> {
        using R = std::invoke_result_t<std::decay_t<F> &, sql::Database &>;
        auto promise = std::make_shared<QPromise<R>>();
        auto fn = std::make_shared<std::decay_t<F>>(std::forward<F>(job));
        QFuture<R> future = promise->future();
        promise->start();
        post([promise, fn](sql::Database *db, const std::exception_ptr &failure) {
            try {
                if (failure) std::rethrow_exception(failure);
                if constexpr (std::is_void_v<R>) {
                    (*fn)(*db);
                } else {
                    promise->addResult((*fn)(*db));
                }
            } catch (...) {
                promise->setException(std::current_exception());
            }
            promise->finish();
        });
        return future;
    }

    // Resolves once the file is open and set up; fails with the opening's error.
    QFuture<void> opened();
    // Closes the SQLite connection after the jobs already posted; later jobs fail with a
    // StateError. Calling it twice is harmless.
    QFuture<void> close();
    // Closes as above and blocks until the worker has run every job posted before and ended.
    // Never call it from a job (the worker would wait for itself).
    void closeAndWait();

    // True when called from this connection's worker thread.
    bool isWorkerThread() const;

private:
    using Job = std::function<void(sql::Database *db, const std::exception_ptr &failure)>;
    class Worker;

    ProgressConnection();
    void post(Job job);

    std::unique_ptr<Worker> worker_;
};

}  // namespace mirelto
