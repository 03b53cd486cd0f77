/*
 * Runs database jobs on a dedicated thread fed by a queue. run() wraps a callable and its promise
 * into a Job, post() hands it to the Worker, and the thread's loop calls it with either the open
 * database or the error that prevents its use. The mutex guards the queue and the closing flag;
 * the database, the opening error and the closed flag belong to the worker thread alone and need
 * no lock. Closing queues a last job and an end marker, so work posted earlier still runs.
 */
#include "data/progress/progress_connection.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <condition_variable>
#include <deque>
#include <mutex>

namespace mirelto {

namespace {
// An empty path, ":memory:" and "file:" URIs are left to SQLite; there is no plain folder to
// create for them.
bool isFilePath(const QString &path) {
    return !path.isEmpty() && path != QLatin1String(":memory:") && !path.startsWith(QLatin1String("file:"));
}
}  // namespace

// The worker: opens the file, then runs the queued jobs one at a time until the end marker
// (an empty job) arrives.
class ProgressConnection::Worker : public QThread {
public:
    Worker(PathSource path, Setup setup) : path_(std::move(path)), setup_(std::move(setup)) {
        setObjectName(QStringLiteral("mirelto.progress.worker"));
    }

    // False once the connection is closing: the job was not queued.
    bool enqueue(Job job) {
        {
            std::lock_guard lock(mutex_);
            // Tested under the same lock as the push, so no job can land behind the end marker and
            // stay unanswered.
            if (closing_) return false;
            queue_.push_back(std::move(job));
        }
        ready_.notify_one();
        return true;
    }

    // Queues the closing job and the end marker; false when already closing.
    bool beginClose(Job closeJob) {
        {
            std::lock_guard lock(mutex_);
            if (closing_) return false;
            // Flag, closing job and marker are set under one lock: a queue of A, B becomes A, B,
            // close, empty, with nothing in between.
            closing_ = true;
            queue_.push_back(std::move(closeJob));
            queue_.push_back(Job{});
        }
        ready_.notify_one();
        return true;
    }

    void closeDatabase() {
        db_.reset();
        closed_ = true;
    }

protected:
    void run() override {
        openDatabase();
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex_);
                // The condition covers both a spurious wake-up and a job queued before the wait
                // began.
                ready_.wait(lock, [&] { return !queue_.empty(); });
                job = std::move(queue_.front());
                queue_.pop_front();
            }
            if (!job) break;
            // Jobs are called even when the database can't be used, so that their promises get
            // settled; they must look at the failure before touching the pointer. An opening error
            // takes precedence over the closed state.
            std::exception_ptr failure = openError_;
            if (!failure && closed_) failure = closedError();
            job(db_.get(), failure);
        }
        db_.reset();
    }

private:
    void openDatabase() {
        try {
            const QString path = path_();
            if (isFilePath(path)) {
                const QString dir = QFileInfo(path).absolutePath();
                if (!QDir().mkpath(dir))
                    throw Error(QStringLiteral("Impossibile creare la cartella del database dei progressi: ") + dir);
            }
            db_ = sql::Database::open(path);
            if (setup_) setup_(*db_);
        } catch (...) {
            // Stored for the jobs to report, because an exception leaving run() would end the
            // program. The reset also keeps a database whose setup stopped halfway away from later
            // jobs.
            openError_ = std::current_exception();
            db_.reset();
        }
    }

    PathSource path_;
    Setup setup_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<Job> queue_;
    bool closing_ = false;
    // Touched only on the worker thread.
    std::unique_ptr<sql::Database> db_;
    std::exception_ptr openError_;
    bool closed_ = false;

public:
    static std::exception_ptr closedError() {
        return std::make_exception_ptr(StateError(QStringLiteral("Il database dei progressi è già chiuso")));
    }
};

ProgressConnection::ProgressConnection() = default;

std::shared_ptr<ProgressConnection> ProgressConnection::open(const QString &path, Setup setup) {
    // The path is copied into the callable, since the worker may read it after this call has
    // returned.
    return open(PathSource([path] { return path; }), std::move(setup));
}

std::shared_ptr<ProgressConnection> ProgressConnection::open(PathSource path, Setup setup) {
    std::shared_ptr<ProgressConnection> connection(new ProgressConnection());
    connection->worker_ = std::make_unique<Worker>(std::move(path), std::move(setup));
    connection->worker_->start();
    return connection;
}

ProgressConnection::~ProgressConnection() { closeAndWait(); }

void ProgressConnection::closeAndWait() {
    // A wait on the worker's own thread could never end, so such a call returns without closing.
    if (!worker_ || isWorkerThread()) return;
    close();
    worker_->wait();
}

void ProgressConnection::post(Job job) {
    // enqueue gets a copy, which leaves `job` callable when it is refused. It then runs on the
    // caller's thread with no database, and its future fails at once.
    if (!worker_->enqueue(job)) job(nullptr, Worker::closedError());
}

// An empty job is enough, because the opening is over before the first job is taken from the
// queue.
QFuture<void> ProgressConnection::opened() {
    return run([](sql::Database &) {});
}

QFuture<void> ProgressConnection::close() {
    auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> future = promise->future();
    promise->start();
    Worker *worker = worker_.get();
    // The failure argument is ignored, so closing succeeds even when the opening failed.
    const bool queued = worker->beginClose([promise, worker](sql::Database *, const std::exception_ptr &) {
        worker->closeDatabase();
        promise->finish();
    });
    // A repeated call resolves at once, without waiting for the first closing job to run.
    if (!queued) promise->finish();
    return future;
}

bool ProgressConnection::isWorkerThread() const { return QThread::currentThread() == worker_.get(); }

}  // namespace mirelto
