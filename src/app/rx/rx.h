#pragma once

// A small reactive provider container: providers of values and futures, asynchronous notifiers,
// families keyed by an argument, watch and read, invalidation, dispose hooks, keep-alive versus
// auto-dispose (deferred to the next event-loop turn), test overrides and automatic retry.
// Everything runs on the thread that owns the container (the UI thread).

#include "domain/errors.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QPromise>
#include <QString>

#include <chrono>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace mirelto::rx {

class Container;
class Ref;
struct NodeBase;
class FamilyBase;

enum class Lifetime { keepAlive, autoDispose };

// How a failed provider is tried again: up to `maxRetries` times, waiting `firstDelay` before the
// first retry and doubling the wait up to `maxDelay`. Programming errors are never retried.
struct RetryPolicy {
    int maxRetries = 10;
    std::chrono::milliseconds firstDelay{200};
    std::chrono::milliseconds maxDelay{6400};

    // The wait before retry number `attempt` (0 for the first), or nothing when no retry follows.
    std::optional<std::chrono::milliseconds> delayFor(int attempt, std::exception_ptr error) const;
    static bool isProgrammingError(std::exception_ptr error);
    static RetryPolicy none() { return RetryPolicy{0, {}, {}}; }
};

// The state of an asynchronous provider. The last loaded value is kept while the provider reloads
// and after a failure; the last failure is kept while it reloads.
template <class T>
struct AsyncValue {
    bool isLoading = true;
    std::optional<T> value;
    std::exception_ptr error;

    bool hasValue() const { return value.has_value(); }
    bool hasError() const { return error != nullptr; }
    QString errorText() const;
};

QString exceptionText(std::exception_ptr error);

template <class T>
QString AsyncValue<T>::errorText() const {
    return exceptionText(error);
}

// One replacement of a provider's builder, for tests.
struct Override {
    const class ProviderBase *provider = nullptr;
    std::function<std::unique_ptr<NodeBase>(Container &)> makeNode;
};

class ProviderBase {
public:
    ProviderBase(QString name, Lifetime lifetime) : name_(std::move(name)), lifetime_(lifetime) {}
    virtual ~ProviderBase() = default;
    ProviderBase(const ProviderBase &) = delete;
    ProviderBase &operator=(const ProviderBase &) = delete;

    const QString &name() const { return name_; }
    bool keepAlive() const { return lifetime_ == Lifetime::keepAlive; }
    const FamilyBase *family() const { return family_; }
    virtual std::unique_ptr<NodeBase> createNode(Container &c) const = 0;

private:
    friend class FamilyBase;
    QString name_;
    Lifetime lifetime_;
    const FamilyBase *family_ = nullptr;
};

// The bookkeeping of one build of a node; a Ref points at it. `alive` turns false when the build is
// superseded (invalidation, rebuild) or the node is disposed.
struct BuildState {
    Container *container = nullptr;
    NodeBase *node = nullptr;
    bool alive = true;
};

struct NodeBase {
    explicit NodeBase(const ProviderBase *p, Container *c) : provider(p), container(c) {}
    virtual ~NodeBase() = default;

    const ProviderBase *provider;
    Container *container;
    quint64 serial = 0;
    std::set<NodeBase *> dependencies;
    std::set<NodeBase *> dependents;
    std::map<int, std::function<void()>> listeners;
    std::vector<std::function<void()>> disposeHooks;
    std::shared_ptr<BuildState> build;
    bool dirty = true;
    bool disposeScheduled = false;
    int retryAttempt = 0;
    bool retryScheduled = false;

    bool inUse() const { return !listeners.empty() || !dependents.empty(); }
    std::shared_ptr<BuildState> newBuild();
    // Starts (or, for values, runs) a build. Called only when dirty.
    virtual void runBuild() = 0;
    // Called when the node becomes stale (before its dependents learn of it).
    virtual void markStale() {}
    // Called when the node is removed from the container.
    virtual void onRemoved() {}
};

// Handed to every build: watch/read other providers, register dispose hooks, check liveness.
class Ref {
public:
    explicit Ref(std::shared_ptr<BuildState> s) : s_(std::move(s)) {}

    // Watching records a dependency: when the watched provider is invalidated or rebuilt, this
    // provider is rebuilt too. Reading takes the current value without a dependency.
    template <class P>
    auto watch(const P &provider) const;
    template <class P>
    auto read(const P &provider) const;
    // Runs when this build is superseded or the node is disposed.
    void onDispose(std::function<void()> hook) const;
    // False once this build was superseded or its node disposed (check after every wait).
    bool mounted() const { return s_ && s_->alive; }
    void invalidateSelf() const;
    Container &container() const;

private:
    void checkMounted() const;
    std::shared_ptr<BuildState> s_;
};

// RAII handle of a listener; the listened provider stays alive while it exists.
class Subscription {
public:
    Subscription() = default;
    Subscription(Container *c, const ProviderBase *p, int id) : c_(c), p_(p), id_(id) {}
    Subscription(Subscription &&o) noexcept { *this = std::move(o); }
    Subscription &operator=(Subscription &&o) noexcept;
    Subscription(const Subscription &) = delete;
    Subscription &operator=(const Subscription &) = delete;
    ~Subscription() { cancel(); }
    void cancel();

private:
    QPointer<Container> c_;
    const ProviderBase *p_ = nullptr;
    int id_ = 0;
};

// ---- value providers ---------------------------------------------------------------------------

template <class T>
struct ValueNode : NodeBase {
    std::function<T(Ref)> builder;
    std::optional<T> value;
    std::exception_ptr error;
    using NodeBase::NodeBase;
    void runBuild() override {
        value.reset();
        error = nullptr;
        try {
            value.emplace(builder(Ref(newBuild())));
        } catch (...) {
            error = std::current_exception();
        }
    }
    const T &get() const {
        if (error) std::rethrow_exception(error);
        return *value;
    }
};

template <class T>
class Provider final : public ProviderBase {
public:
    using Builder = std::function<T(Ref)>;
    Provider(QString name, Builder b, Lifetime l = Lifetime::keepAlive)
        : ProviderBase(std::move(name), l), builder_(std::move(b)) {}

    std::unique_ptr<NodeBase> createNode(Container &c) const override { return make(c, builder_); }
    Override overrideWith(Builder b) const {
        return {this, [this, b](Container &c) { return make(c, b); }};
    }
    Override overrideWithValue(T v) const {
        return overrideWith([v](Ref) { return v; });
    }

private:
    std::unique_ptr<NodeBase> make(Container &c, Builder b) const {
        auto n = std::make_unique<ValueNode<T>>(this, &c);
        n->builder = std::move(b);
        return n;
    }
    Builder builder_;
};

// A synchronous notifier: `build` yields the first value, `setState` replaces it (and rebuilds
// the providers that watch it).
template <class T>
class Notifier {
public:
    using ValueType = T;
    virtual ~Notifier() = default;
    virtual T build(Ref ref) = 0;
    const T &state() const { return *node_->value; }
    void setState(T value);
    Container &container() const { return *node_->container; }

private:
    template <class N>
    friend class NotifierProvider;
    ValueNode<T> *node_ = nullptr;
};

template <class N>
class NotifierProvider final : public ProviderBase {
public:
    using T = typename N::ValueType;
    using Factory = std::function<std::unique_ptr<N>()>;
    NotifierProvider(QString name, Factory f, Lifetime l = Lifetime::keepAlive)
        : ProviderBase(std::move(name), l), factory_(std::move(f)) {}

    std::unique_ptr<NodeBase> createNode(Container &c) const override { return make(c, factory_); }
    Override overrideWith(Factory f) const {
        return {this, [this, f](Container &c) { return make(c, f); }};
    }

    struct Node final : ValueNode<T> {
        using ValueNode<T>::ValueNode;
        std::unique_ptr<N> notifier;
    };

private:
    std::unique_ptr<NodeBase> make(Container &c, const Factory &f) const {
        auto n = std::make_unique<Node>(this, &c);
        n->notifier = f();
        n->notifier->node_ = n.get();
        N *raw = n->notifier.get();
        n->builder = [raw](Ref ref) { return raw->build(std::move(ref)); };
        return n;
    }
    Factory factory_;
};

// ---- asynchronous providers --------------------------------------------------------------------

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

template <class T>
struct AsyncNode : NodeBase {
    using NodeBase::NodeBase;
    AsyncValue<T> state;
    std::vector<std::shared_ptr<QPromise<T>>> pending;  // readers waiting for the next outcome
    std::optional<QFuture<T>> settled;                 // the last outcome, when no build runs

    QFuture<T> future() {
        if (settled && !state.isLoading) return *settled;
        auto p = std::make_shared<QPromise<T>>();
        p->start();
        pending.push_back(p);
        return p->future();
    }

    virtual QCoro::Task<T> invokeBuilder(Ref ref) = 0;

    void runBuild() override {
        auto bs = newBuild();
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
    bs.reset();
    std::optional<T> v;
    std::exception_ptr e;
    try {
        v.emplace(co_await invokeBuilder(ref));
    } catch (...) {
        e = std::current_exception();
    }
    auto alive = weak.lock();
    if (!alive || !alive->alive) co_return;  // superseded: a newer build owns the outcome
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
        return {this, [this, b](Container &c) { return make(c, b); }};
    }
    Override overrideWithValue(T v) const {
        return overrideWith([v](Ref) -> QCoro::Task<T> { co_return v; });
    }

private:
    struct Node final : AsyncNode<T> {
        using AsyncNode<T>::AsyncNode;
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
    AsyncNode<T> *node_ = nullptr;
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
        void onRemoved() override {
            *notifier->alive_ = false;
            AsyncNode<T>::onRemoved();
        }
    };

private:
    std::unique_ptr<NodeBase> make(Container &c, const Factory &f) const {
        auto n = std::make_unique<Node>(this, &c);
        n->notifier = f();
        n->notifier->node_ = n.get();
        return n;
    }
    Factory factory_;
};

// ---- families ----------------------------------------------------------------------------------

inline QString familyKey(const QString &s) { return s; }
inline QString familyKey(int v) { return QString::number(v); }

class FamilyBase {
public:
    FamilyBase(QString name, Lifetime l) : name_(std::move(name)), lifetime_(l) {}
    virtual ~FamilyBase() = default;
    FamilyBase(const FamilyBase &) = delete;
    FamilyBase &operator=(const FamilyBase &) = delete;
    const QString &name() const { return name_; }
    std::vector<const ProviderBase *> members() const {
        std::vector<const ProviderBase *> out;
        for (const auto &[k, p] : members_) out.push_back(p.get());
        return out;
    }

protected:
    const ProviderBase *adopt(const QString &key, std::unique_ptr<ProviderBase> p) const {
        p->family_ = this;
        return members_.emplace(key, std::move(p)).first->second.get();
    }
    const ProviderBase *find(const QString &key) const {
        auto it = members_.find(key);
        return it == members_.end() ? nullptr : it->second.get();
    }
    QString name_;
    Lifetime lifetime_;

private:
    mutable std::map<QString, std::unique_ptr<ProviderBase>> members_;
};

// A family of providers of one kind, one per argument; `family(arg)` is a stable provider.
// The builder takes the argument after the Ref.
template <class Arg, class P>
class Family final : public FamilyBase {
public:
    using Builder = std::function<decltype(std::declval<typename P::Builder>()(std::declval<Ref>()))(Ref, Arg)>;
    Family(QString name, Builder b, Lifetime l = Lifetime::autoDispose)
        : FamilyBase(std::move(name), l), builder_(std::move(b)) {}

    const P &operator()(const Arg &arg) const {
        const QString key = familyKey(arg);
        if (auto *p = find(key)) return static_cast<const P &>(*p);
        auto b = builder_;
        auto p = std::make_unique<P>(name_ + QStringLiteral("(") + key + QStringLiteral(")"),
                                     [b, arg](Ref r) { return b(std::move(r), arg); }, lifetime_);
        return static_cast<const P &>(*adopt(key, std::move(p)));
    }

private:
    Builder builder_;
};

template <class Arg, class T>
using FutureProviderFamily = Family<Arg, FutureProvider<T>>;
template <class Arg, class T>
using ProviderFamily = Family<Arg, Provider<T>>;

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

namespace mirelto::rx {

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
