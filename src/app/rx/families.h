#pragma once

// Families: one provider of a kind per argument, made on first use.
// Part of the provider container; include "app/rx/rx.h", which completes these templates.

#include "app/rx/async_providers.h"
#include "app/rx/provider_base.h"
#include "app/rx/value_providers.h"

#include <QString>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace mirelto::rx {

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

}  // namespace mirelto::rx
