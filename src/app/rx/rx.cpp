/*
 * Drives the provider graph: ensure creates and builds nodes on demand, watching links them, and
 * markDirty tears down a stale node and walks on to its dependents. An invalidation marks the
 * whole affected set before notify calls the first listener, so listeners don't run against a
 * half-marked graph. Retries and the disposal of unused nodes run later from timers, which look
 * their node up again by provider and compare its serial, because the node may have been removed
 * or replaced by then.
 */
#include "app/rx/rx.h"

#include <QTimer>

#include <algorithm>
#include <stdexcept>

namespace mirelto::rx {

std::optional<std::chrono::milliseconds> RetryPolicy::delayFor(int attempt,
                                                               std::exception_ptr error) const {
    // Attempts count from 0, so the default policy allows 0 to 9 and returns nothing for 10.
    if (attempt < 0 || attempt >= maxRetries || isProgrammingError(error)) return std::nullopt;
    auto delay = firstDelay;
    // With the defaults, attempt 3 doubles 200 ms three times to 1600, and attempt 5 reaches 6400.
    // Stopping at the maximum keeps a large attempt number from overflowing the delay.
    for (int i = 0; i < attempt && delay < maxDelay; ++i) delay *= 2;
    return std::min(delay, maxDelay);
}

bool RetryPolicy::isProgrammingError(std::exception_ptr error) {
    if (!error) return false;
    try {
        // The type behind an exception_ptr can only be examined by throwing it again and catching
        // it.
        std::rethrow_exception(error);
    } catch (const StateError &) {
        return true;
    } catch (const ArgumentError &) {
        // A rejected argument fails the same way however often it is asked again.
        return true;
    } catch (const std::logic_error &) {
        // std::out_of_range and std::invalid_argument end here, while a plain std::runtime_error
        // falls to the last handler and may be retried.
        return true;
    } catch (...) {
        return false;
    }
}

QString exceptionText(std::exception_ptr error) {
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return describeException(e);
    } catch (...) {
        return QStringLiteral("Errore sconosciuto");
    }
}

std::shared_ptr<BuildState> NodeBase::newBuild() {
    // Refs of the previous build share that BuildState, so even a copy held by a late callback
    // sees mounted() turn false.
    if (build) build->alive = false;
    build = std::make_shared<BuildState>();
    build->container = container;
    build->node = this;
    return build;
}

// ---- Ref ---------------------------------------------------------------------------------------

void Ref::checkMounted() const {
    if (!mounted())
        throw StateError(QStringLiteral("Provider non più attivo: la sua costruzione è stata superata"));
}

void Ref::onDispose(std::function<void()> hook) const {
    checkMounted();
    // Hooks are stored on the node, yet belong to the current build: teardown empties the list
    // before the next one starts.
    s_->node->disposeHooks.push_back(std::move(hook));
}

void Ref::invalidateSelf() const {
    // A superseded build is ignored here instead of throwing, so a late callback can't invalidate
    // its successor.
    if (mounted()) s_->container->invalidate(*s_->node->provider);
}

Container &Ref::container() const {
    checkMounted();
    return *s_->container;
}

// ---- Subscription ------------------------------------------------------------------------------

Subscription &Subscription::operator=(Subscription &&o) noexcept {
    if (this != &o) {
        cancel();
        c_ = o.c_;
        p_ = o.p_;
        id_ = o.id_;
        // Emptying the source makes its destructor's cancel a no-op; otherwise the listener just
        // taken over would be removed.
        o.c_ = nullptr;
        o.p_ = nullptr;
    }
    return *this;
}

void Subscription::cancel() {
    // The QPointer is null once the container is destroyed, so a subscription may outlive it.
    if (c_ && p_) c_->removeListener(p_, id_);
    c_ = nullptr;
    p_ = nullptr;
}

// ---- Container ---------------------------------------------------------------------------------

Container::Container(std::vector<Override> overrides, RetryPolicy retry, QObject *parent)
    : QObject(parent), retry_(retry) {
    // When two overrides name the same provider, the last one wins.
    for (auto &o : overrides) overrides_[o.provider] = std::move(o);
}

Container::~Container() { dispose(); }

NodeBase *Container::findNode(const ProviderBase *p) const {
    auto it = nodes_.find(p);
    return it == nodes_.end() ? nullptr : it->second.get();
}

NodeBase &Container::ensure(const ProviderBase &p) {
    if (disposed_) throw StateError(QStringLiteral("Il contenitore dei provider è stato eliminato"));
    NodeBase *n = findNode(&p);
    if (!n) {
        auto it = overrides_.find(&p);
        auto node = it != overrides_.end() ? it->second.makeNode(*this) : p.createNode(*this);
        node->serial = nextSerial_++;
        n = node.get();
        // Stored before the build runs, so that lookups made during the build, such as an
        // invalidation, find this node.
        nodes_.emplace(&p, std::move(node));
        creationOrder_.push_back(&p);
    }
    if (n->dirty) {
        // Cleared before the build, so an invalidation arriving while it runs leaves the node
        // dirty for the next read.
        n->dirty = false;
        n->runBuild();
        // A value nobody holds is dropped on the next turn, like any unused auto-dispose node.
        maybeScheduleDispose(n);
    }
    return *n;
}

void Container::addDependency(NodeBase *dependent, NodeBase *dependency) {
    if (dependent == dependency)
        throw StateError(QStringLiteral("Il provider %1 dipende da sé stesso").arg(dependent->provider->name()));
    dependent->dependencies.insert(dependency);
    dependency->dependents.insert(dependent);
}

Subscription Container::listen(const ProviderBase &p, std::function<void()> onChange) {
    // Built before the listener is added, so changes during this first build don't reach it. A
    // disposal that ensure scheduled finds the listener when its timer fires and leaves the node.
    NodeBase &n = ensure(p);
    const int id = nextListenerId_++;
    n.listeners.emplace(id, std::move(onChange));
    return Subscription(this, &p, id);
}

void Container::removeListener(const ProviderBase *p, int id) {
    NodeBase *n = findNode(p);
    if (!n) return;
    n->listeners.erase(id);
    maybeScheduleDispose(n);
}

void Container::teardown(NodeBase *n) {
    // Done before the hooks run: inside them mounted() is already false, and adding another hook
    // through the old Ref throws.
    if (n->build) n->build->alive = false;
    auto hooks = std::move(n->disposeHooks);
    n->disposeHooks.clear();
    for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) (*it)();
    auto deps = std::move(n->dependencies);
    n->dependencies.clear();
    for (NodeBase *d : deps) {
        d->dependents.erase(n);
        // Disposal waits for the next event-loop turn, so a source watched again by a rebuild in
        // this turn is kept.
        maybeScheduleDispose(d);
    }
}

void Container::markDirty(NodeBase *n, std::vector<NodeBase *> &touched) {
    // A node can be reached twice: if B and C watch A and C also watches B, C may come up through
    // B and again from A's own copied list.
    if (std::find(touched.begin(), touched.end(), n) != touched.end()) return;
    touched.push_back(n);
    teardown(n);
    n->dirty = true;
    // The timer itself isn't stopped; its callback finds the failed build no longer alive and
    // returns.
    n->retryScheduled = false;
    n->markStale();
    // Copied because tearing down each dependent erases it from this set during the walk.
    auto dependents = n->dependents;
    for (NodeBase *d : dependents) markDirty(d, touched);
}

void Container::notify(const std::vector<NodeBase *> &touched) {
    // Listeners may read (and so rebuild) or cancel; look every node up again by its provider.
    std::vector<std::pair<const ProviderBase *, quint64>> keys;
    for (NodeBase *n : touched) keys.emplace_back(n->provider, n->serial);
    for (auto [p, serial] : keys) {
        NodeBase *n = findNode(p);
        if (!n || n->serial != serial) continue;
        // A listened node is rebuilt at once, so it keeps hearing its sources.
        if (n->dirty && !n->listeners.empty()) ensure(*p);
        // Ids are collected first, so a listener added by a callback waits for the next change,
        // and one cancelled by a callback is skipped.
        std::vector<int> ids;
        for (auto &[id, fn] : n->listeners) ids.push_back(id);
        for (int id : ids) {
            NodeBase *again = findNode(p);
            if (!again || again->serial != serial) break;
            auto it = again->listeners.find(id);
            if (it == again->listeners.end()) continue;
            // The copy keeps the function alive if the listener cancels its own subscription while
            // running.
            auto fn = it->second;
            fn();
        }
    }
}

bool Container::retryPending(const ProviderBase &p) const {
    NodeBase *n = findNode(&p);
    return n && n->retryScheduled;
}

void Container::invalidate(const ProviderBase &p) {
    if (disposed_) return;
    NodeBase *n = findNode(&p);
    if (!n) return;
    // An explicit invalidation grants this node a full new series of retries; its dependents keep
    // their counts.
    n->retryAttempt = 0;
    std::vector<NodeBase *> touched;
    markDirty(n, touched);
    notify(touched);
}

void Container::invalidateFamily(const FamilyBase &f) {
    for (const ProviderBase *p : f.members()) invalidate(*p);
}

void Container::nodeChanged(NodeBase *n, bool staleDependents) {
    // The changed node is listed without being marked dirty: its new state stands, and the walk
    // through its dependents can't mark it either.
    std::vector<NodeBase *> touched{n};
    if (staleDependents) {
        auto dependents = n->dependents;
        for (NodeBase *d : dependents) markDirty(d, touched);
    }
    notify(touched);
}

void Container::scheduleRetry(NodeBase *n, std::exception_ptr e) {
    auto delay = retry_.delayFor(n->retryAttempt, e);
    if (!delay) return;
    n->retryScheduled = true;
    const ProviderBase *p = n->provider;
    const quint64 serial = n->serial;
    std::weak_ptr<BuildState> failedBuild = n->build;
    QTimer::singleShot(*delay, this, [this, p, serial, failedBuild] {
        NodeBase *node = findNode(p);
        auto b = failedBuild.lock();
        // Only the build that failed is retried: an invalidation in between already rebuilt it.
        if (!node || node->serial != serial || !b || node->build != b || !b->alive) return;
        node->retryScheduled = false;
        const int attempt = node->retryAttempt + 1;
        std::vector<NodeBase *> touched;
        markDirty(node, touched);
        // Set before the rebuild, so a build that fails at once gets the next longer delay, while
        // one that loads at once resets the count to 0.
        node->retryAttempt = attempt;
        ensure(*p);
        notify(touched);
    });
}

void Container::maybeScheduleDispose(NodeBase *n) {
    if (disposed_ || n->provider->keepAlive() || n->inUse() || n->disposeScheduled) return;
    n->disposeScheduled = true;
    const ProviderBase *p = n->provider;
    const quint64 serial = n->serial;
    QTimer::singleShot(0, this, [this, p, serial] {
        NodeBase *node = findNode(p);
        if (!node || node->serial != serial) return;
        node->disposeScheduled = false;
        // Use is checked again because a listener or dependent may have arrived since the timer
        // was set.
        if (!node->inUse()) removeNode(node);
    });
}

void Container::removeNode(NodeBase *n) {
    const ProviderBase *p = n->provider;
    teardown(n);
    n->onRemoved();
    // Dependents (if any) lose their source: they are stale now.
    auto dependents = n->dependents;
    for (NodeBase *d : dependents) d->dependencies.erase(n);
    creationOrder_.erase(std::remove(creationOrder_.begin(), creationOrder_.end(), p),
                         creationOrder_.end());
    nodes_.erase(p);
}

void Container::dispose() {
    if (disposed_) return;
    // Set first, so hooks run below can't create nodes, invalidate or schedule disposals.
    disposed_ = true;
    while (!creationOrder_.empty()) {
        const ProviderBase *p = creationOrder_.back();
        NodeBase *n = findNode(p);
        if (n) {
            teardown(n);
            n->onRemoved();
            // A source first watched during a build is newer than its dependent and goes first;
            // the dependent must forget it, or its own teardown would touch a destroyed node.
            for (NodeBase *d : n->dependents) d->dependencies.erase(n);
            for (auto &[q, other] : nodes_) other->dependents.erase(n);
        }
        creationOrder_.pop_back();
        nodes_.erase(p);
    }
    nodes_.clear();
}

}  // namespace mirelto::rx
