/*
 * Supplies the nodes and providers whose values are computed synchronously. A provider creates a
 * node carrying its builder, the container runs that builder through runBuild, and reads take the
 * stored value or rethrow the stored failure. Notifier providers use the same node, with a builder
 * that calls build on a notifier object the node owns.
 */
#pragma once

// Value providers and synchronous notifiers.
// Part of the provider container; include "app/rx/rx.h", which completes these templates.

#include "app/rx/provider_base.h"

#include <functional>
#include <memory>
#include <optional>

namespace mirelto::rx {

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
            // newBuild retires the Refs of the preceding build before the builder receives its
            // own.
            value.emplace(builder(Ref(newBuild())));
        } catch (...) {
            // The failure is kept, not retried: each read rethrows it until another build or
            // setState clears it.
            error = std::current_exception();
        }
    }
    // The reference points into the node, so it must not be used after a rebuild or removal.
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
        // The node still refers to this provider, so an override keeps its name, lifetime and key;
        // the provider must outlive the container using it.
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
    // Needs a stored value: runBuild empties it before calling build, and a build that throws
    // leaves it empty.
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
        // Made once per node, so the notifier's own fields survive rebuilds and are lost when the
        // node is removed.
        n->notifier = f();
        n->notifier->node_ = n.get();
        N *raw = n->notifier.get();
        // The raw pointer stays valid because the node owns both the notifier and this builder.
        n->builder = [raw](Ref ref) { return raw->build(std::move(ref)); };
        return n;
    }
    Factory factory_;
};

}  // namespace mirelto::rx
