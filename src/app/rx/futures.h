#pragma once

// Futures made at once: already complete, already failed, or driven by a coroutine body.

#include <QCoro/QCoroTask>
#include <QFuture>
#include <QPromise>

#include <exception>
#include <functional>
#include <memory>
#include <type_traits>

namespace mirelto::rx {

// A future that is already complete (with a value, or with a failure).
template <class T>
QFuture<T> readyFuture(T value) {
    QPromise<T> p;
    p.start();
    p.addResult(std::move(value));
    p.finish();
    return p.future();
}
inline QFuture<void> readyFuture() {
    QPromise<void> p;
    p.start();
    p.finish();
    return p.future();
}
template <class T>
QFuture<T> failedFuture(std::exception_ptr e) {
    QPromise<T> p;
    p.start();
    p.setException(e);
    p.finish();
    return p.future();
}

// Runs a coroutine body at once and hands its outcome over as a QFuture (a value or the
// exception it threw). The body must not capture references that may die before it ends.
template <class T>
QFuture<T> startFuture(std::function<QCoro::Task<T>()> body) {
    auto promise = std::make_shared<QPromise<T>>();
    promise->start();
    QFuture<T> future = promise->future();
    [](std::function<QCoro::Task<T>()> b, std::shared_ptr<QPromise<T>> p) -> QCoro::Task<> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await b();
            } else {
                p->addResult(co_await b());
            }
        } catch (...) {
            p->setException(std::current_exception());
        }
        p->finish();
    }(std::move(body), promise);
    return future;
}

}  // namespace mirelto::rx
