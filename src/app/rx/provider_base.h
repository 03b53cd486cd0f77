#pragma once

// The pieces every provider is made of: its base, the node that holds one provider's state in a
// container, the Ref handed to its builds, listener subscriptions, retry policy and overrides.
// Part of the provider container; include "app/rx/rx.h", which completes these templates.

#include <QPointer>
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

}  // namespace mirelto::rx
