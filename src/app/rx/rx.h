#pragma once

// A small reactive provider container: providers of values and futures, asynchronous notifiers,
// families keyed by an argument, watch and read, invalidation, dispose hooks, keep-alive versus
// auto-dispose (deferred to the next event-loop turn), test overrides and automatic retry.
// Everything runs on the thread that owns the container (the UI thread).

#include "app/rx/async_providers.h"
#include "app/rx/families.h"
#include "app/rx/futures.h"
#include "app/rx/provider_base.h"
#include "app/rx/value_providers.h"
#include "domain/errors.h"

#include <QObject>
#include <QPromise>
#include <QString>

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace mirelto::rx {

// ---- the container -----------------------------------------------------------------------------

class Container : public QObject {
    Q_OBJECT
public:
    explicit Container(std::vector<Override> overrides = {}, RetryPolicy retry = {},
                       QObject *parent = nullptr);
    ~Container() override;

    template <class T>
    const T &read(const Provider<T> &p) {
        return static_cast<ValueNode<T> &>(ensure(p)).get();
    }
    template <class N>
    const typename N::ValueType &read(const NotifierProvider<N> &p) {
        return static_cast<ValueNode<typename N::ValueType> &>(ensure(p)).get();
    }
    template <class N>
    N &notifier(const NotifierProvider<N> &p) {
        return *static_cast<typename NotifierProvider<N>::Node &>(ensure(p)).notifier;
    }
    template <class T>
    QFuture<T> future(const FutureProvider<T> &p) {
        return static_cast<AsyncNode<T> &>(ensure(p)).future();
    }
    template <class N>
    QFuture<typename N::ValueType> future(const AsyncNotifierProvider<N> &p) {
        return static_cast<AsyncNode<typename N::ValueType> &>(ensure(p)).future();
    }
    template <class T>
    AsyncValue<T> state(const FutureProvider<T> &p) {
        return static_cast<AsyncNode<T> &>(ensure(p)).state;
    }
    template <class N>
    AsyncValue<typename N::ValueType> state(const AsyncNotifierProvider<N> &p) {
        return static_cast<AsyncNode<typename N::ValueType> &>(ensure(p)).state;
    }
    template <class N>
    N &notifier(const AsyncNotifierProvider<N> &p) {
        return *static_cast<typename AsyncNotifierProvider<N>::Node &>(ensure(p)).notifier;
    }

    // Calls `onChange` whenever the provider becomes stale or its state changes; the provider is
    // kept alive (and built) while the subscription exists.
    [[nodiscard]] Subscription listen(const ProviderBase &p, std::function<void()> onChange);
    // Marks the provider stale; it is built again when next read (its dependents with it).
    void invalidate(const ProviderBase &p);
    void invalidateFamily(const FamilyBase &f);
    // Whether the provider currently has a node (tests of auto-dispose).
    bool exists(const ProviderBase &p) const { return nodes_.count(&p) > 0; }
    // Whether an automatic retry of the provider is scheduled.
    bool retryPending(const ProviderBase &p) const;
    // Disposes every provider, newest first; the container refuses reads afterwards.
    void dispose();
    bool disposed() const { return disposed_; }
    const RetryPolicy &retryPolicy() const { return retry_; }

    // Internal, for Ref and nodes.
    NodeBase &ensure(const ProviderBase &p);
    void addDependency(NodeBase *dependent, NodeBase *dependency);
    void nodeChanged(NodeBase *n, bool staleDependents);
    void scheduleRetry(NodeBase *n, std::exception_ptr e);
    void removeListener(const ProviderBase *p, int id);

private:
    NodeBase *findNode(const ProviderBase *p) const;
    void markDirty(NodeBase *n, std::vector<NodeBase *> &touched);
    void teardown(NodeBase *n);
    void maybeScheduleDispose(NodeBase *n);
    void removeNode(NodeBase *n);
    void notify(const std::vector<NodeBase *> &touched);

    std::map<const ProviderBase *, Override> overrides_;
    std::map<const ProviderBase *, std::unique_ptr<NodeBase>> nodes_;
    std::vector<const ProviderBase *> creationOrder_;
    RetryPolicy retry_;
    int nextListenerId_ = 1;
    quint64 nextSerial_ = 1;
    bool disposed_ = false;
};

// ---- template bodies that need the container ---------------------------------------------------

template <class P>
auto Ref::watch(const P &provider) const {
    checkMounted();
    Container &c = *s_->container;
    NodeBase &dep = c.ensure(provider);
    c.addDependency(s_->node, &dep);
    return read(provider);
}

template <class P>
auto Ref::read(const P &provider) const {
    checkMounted();
    Container &c = *s_->container;
    if constexpr (requires { c.read(provider); }) {
        return c.read(provider);
    } else {
        return c.future(provider);
    }
}

template <class T>
void Notifier<T>::setState(T value) {
    node_->value = std::move(value);
    node_->error = nullptr;
    node_->container->nodeChanged(node_, true);
}

template <class T>
void AsyncNode<T>::settlePending(const std::function<void(QPromise<T> &)> &outcome) {
    auto waiting = std::move(pending);
    pending.clear();
    for (auto &p : waiting) {
        outcome(*p);
        p->finish();
    }
}

template <class T>
void AsyncNode<T>::setData(T v, bool staleDependents) {
    state.isLoading = false;
    state.error = nullptr;
    state.value = v;
    retryAttempt = 0;
    settled = readyFuture(v);
    settlePending([&v](QPromise<T> &p) { p.addResult(v); });
    container->nodeChanged(this, staleDependents);
}

template <class T>
void AsyncNode<T>::setError(std::exception_ptr e) {
    state.isLoading = false;
    state.error = e;
    settled = failedFuture<T>(e);
    settlePending([&e](QPromise<T> &p) { p.setException(e); });
    container->nodeChanged(this, false);
    container->scheduleRetry(this, e);
}

template <class T>
void AsyncNode<T>::onRemoved() {
    auto e = std::make_exception_ptr(
        StateError(QStringLiteral("Il provider %1 è stato eliminato").arg(provider->name())));
    settlePending([&e](QPromise<T> &p) { p.setException(e); });
}

}  // namespace mirelto::rx
