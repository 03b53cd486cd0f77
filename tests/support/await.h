#pragma once

// Waiting in tests for work that finishes on the event loop or on a worker thread.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFuture>

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>

#if __has_include(<QCoro/QCoroTask>)
#include <QCoro/QCoroTask>
#define MIRELTO_TEST_HAS_QCORO 1
#endif

namespace mirelto::testing {

inline constexpr int kAwaitTimeoutMs = 30000;

// Spins the event loop until `done` holds; a test that would hang fails instead.
template <class Done>
void spinUntil(Done &&done, int timeoutMs = kAwaitTimeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired()) throw std::runtime_error("timed out waiting in a test");
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

// The future's value once it has finished; rethrows its failure.
template <class T>
T await(QFuture<T> future, int timeoutMs = kAwaitTimeoutMs) {
    spinUntil([&] { return future.isFinished(); }, timeoutMs);
    if constexpr (std::is_void_v<T>) {
        future.waitForFinished();  // rethrows a stored exception
    } else {
        return future.result();
    }
}

#ifdef MIRELTO_TEST_HAS_QCORO
// Runs a task to its end; rethrows its failure.
template <class T>
T await(QCoro::Task<T> task, int timeoutMs = kAwaitTimeoutMs) {
    struct Outcome {
        bool done = false;
        std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
        std::exception_ptr error;
    };
    auto outcome = std::make_shared<Outcome>();
    auto run = [](QCoro::Task<T> t, std::shared_ptr<Outcome> o) -> QCoro::Task<> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(t);
            } else {
                o->value.emplace(co_await std::move(t));
            }
        } catch (...) {
            o->error = std::current_exception();
        }
        o->done = true;
    };
    QCoro::Task<> runner = run(std::move(task), outcome);
    spinUntil([&] { return outcome->done; }, timeoutMs);
    if (outcome->error) std::rethrow_exception(outcome->error);
    if constexpr (!std::is_void_v<T>) return std::move(*outcome->value);
}
#endif

}  // namespace mirelto::testing
