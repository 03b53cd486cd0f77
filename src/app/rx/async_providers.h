/*
 * Runs coroutine builders as provider nodes and hands their outcome to whoever waits for it. A
 * provider creates one node per container; runBuild starts the builder through drive, which stores
 * a value or an error once the coroutine ends. Readers who call future() during a build are parked
 * in `pending`. A notifier differs from a plain future provider in that its object lives inside
 * the node and can replace the value later through setState. A build that was replaced while
 * suspended must not touch the node, which is why drive checks its BuildState first.
 */
#pragma once

// Asynchronous providers: futures and asynchronous notifiers, with their loading state.
// Part of the provider container; include "app/rx/rx.h", which completes these templates.

#include "app/rx/futures.h"
#include "app/rx/provider_base.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QFuture>
#include <QPromise>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace mirelto::rx {

template <class T>
struct AsyncNode : NodeBase {
    using NodeBase::NodeBase;
    AsyncValue<T> state;
    std::vector<std::shared_ptr<QPromise<T>>> pending;  // readers waiting for the next outcome
    std::optional<QFuture<T>> settled;                 // the last outcome, when no build runs

    QFuture<T> future() {
        // Both conditions count: markStale sets the loading flag but leaves `settled` in place,
        // and a reader arriving then has to wait for the next outcome instead of getting the old
        // one.
        if (settled && !state.isLoading) return *settled;
        auto p = std::make_shared<QPromise<T>>();
        p->start();
        pending.push_back(p);
        return p->future();
    }

    virtual QCoro::Task<T> invokeBuilder(Ref ref) = 0;

    void runBuild() override {
        auto bs = newBuild();
        // Set before drive starts, because a builder that never suspends delivers its outcome
        // inside that call and would otherwise be marked as loading afterwards. Only the flag
        // changes here, so an earlier value stays in `state` during the rebuild.
        state.isLoading = true;
        settled.reset();
        drive(bs, Ref(bs));
    }
    void markStale() override { state.isLoading = true; }

    void setData(T v, bool staleDependents = false);  // notifiers pass true
    void setError(std::exception_ptr e);
    void onRemoved() override;
    void settlePending(const std::function<void(QPromise<T> &)> &outcome);

private:
    QCoro::Task<> drive(std::shared_ptr<BuildState> bs, Ref ref);
};

template <class T>
QCoro::Task<> AsyncNode<T>::drive(std::shared_ptr<BuildState> bs, Ref ref) {
    std::weak_ptr<BuildState> weak = bs;
    // Only the weak pointer is kept across the wait, so this coroutine's own handle does not
    // prolong the life of a build that has been dropped.
    bs.reset();
    std::optional<T> v;
    std::exception_ptr e;
    try {
        // The exception is stored and handled after the try block, so both outcomes pass the same
        // check for a superseded build.
        v.emplace(co_await invokeBuilder(ref));
    } catch (...) {
        e = std::current_exception();
    }
    auto alive = weak.lock();
    if (!alive || !alive->alive) co_return;  // superseded: a newer build owns the outcome
    // The node is used only from here on; before the check it might already have been destroyed.
    AsyncNode<T> *self = this;
    if (e) self->setError(e);
    else self->setData(std::move(*v));
}

template <class T>
class FutureProvider final : public ProviderBase {
public:
    using Builder = std::function<QCoro::Task<T>(Ref)>;
    FutureProvider(QString name, Builder b, Lifetime l = Lifetime::keepAlive)
        : ProviderBase(std::move(name), l), builder_(std::move(b)) {}

    std::unique_ptr<NodeBase> createNode(Container &c) const override { return make(c, builder_); }
    Override overrideWith(Builder b) const {
        // The override pairs this provider's address with a different node factory and leaves the
        // provider itself unchanged.
        return {this, [this, b](Container &c) { return make(c, b); }};
    }
    Override overrideWithValue(T v) const {
        return overrideWith([v](Ref) -> QCoro::Task<T> { co_return v; });
    }

private:
    struct Node final : AsyncNode<T> {
        using AsyncNode<T>::AsyncNode;
        // A coroutine lambda reads its captures from the closure stored here, not from its own
        // frame, so this must not be reassigned while a build is suspended.
        Builder builder;
        QCoro::Task<T> invokeBuilder(Ref ref) override { return builder(std::move(ref)); }
    };
    std::unique_ptr<NodeBase> make(Container &c, Builder b) const {
        auto n = std::make_unique<Node>(this, &c);
        n->builder = std::move(b);
        return n;
    }
    Builder builder_;
};

// Base of an asynchronous notifier: `build` yields the first value; the notifier's own methods
// replace it with `setState`.
template <class T>
class AsyncNotifier {
public:
    using ValueType = T;
    virtual ~AsyncNotifier() = default;
    virtual QCoro::Task<T> build(Ref ref) = 0;

    const AsyncValue<T> &state() const { return node_->state; }
    void setState(T value) { node_->setData(std::move(value), true); }
    Container &container() const { return *node_->container; }
    // A token that turns false when the notifier's node is disposed; check it after each wait.
    std::shared_ptr<const bool> aliveToken() const { return alive_; }

private:
    template <class N>
    friend class AsyncNotifierProvider;
    // Set by AsyncNotifierProvider::make after the factory returns, so state(), setState() and
    // container() cannot be used in a notifier's constructor. The node owns the notifier, hence
    // the plain pointer back.
    AsyncNode<T> *node_ = nullptr;
    // Held by shared pointer so that a coroutine's copy of the token can still be read after the
    // notifier is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

template <class N>
class AsyncNotifierProvider final : public ProviderBase {
public:
    using T = typename N::ValueType;
    using Factory = std::function<std::unique_ptr<N>()>;
    AsyncNotifierProvider(QString name, Factory f, Lifetime l = Lifetime::keepAlive)
        : ProviderBase(std::move(name), l), factory_(std::move(f)) {}

    std::unique_ptr<NodeBase> createNode(Container &c) const override { return make(c, factory_); }
    Override overrideWith(Factory f) const {
        return {this, [this, f](Container &c) { return make(c, f); }};
    }

    struct Node final : AsyncNode<T> {
        using AsyncNode<T>::AsyncNode;
        std::unique_ptr<N> notifier;
        QCoro::Task<T> invokeBuilder(Ref ref) override { return notifier->build(std::move(ref)); }
        // The token is cleared before the base class cleans up, so code that runs during that
        // cleanup already sees the notifier as gone.
        void onRemoved() override {
            *notifier->alive_ = false;
            AsyncNode<T>::onRemoved();
        }
    };

private:
    std::unique_ptr<NodeBase> make(Container &c, const Factory &f) const {
        auto n = std::make_unique<Node>(this, &c);
        // Each node gets a fresh notifier from the factory, so two containers never share one.
        n->notifier = f();
        n->notifier->node_ = n.get();
        return n;
    }
    Factory factory_;
};

}  // namespace mirelto::rx
