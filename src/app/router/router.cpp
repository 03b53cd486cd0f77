/*
 * Keeps the page stack and emits `changed` after each change to it; locations become pages through
 * the route table, with a not-found page when nothing matches.
 */
#include "app/router/router.h"

namespace mirelto {

Router::Router(const RouteTable &table, QObject *parent) : QObject(parent), table_(table) {}

std::vector<PageSpec> Router::pagesFor(const QString &location) const {
    if (auto pages = table_.resolve(location)) return *pages;
    return {RouteTable::notFoundPage(location)};
}

void Router::go(const QString &location) {
    std::vector<PageSpec> next = pagesFor(location);
    // Pages are kept up to the first differing key. Going from "/today/summary" to
    // "/today/session" keeps the "/today" entry and replaces the one above it.
    for (size_t i = 0; i < next.size() && i < stack_.size(); ++i) {
        if (stack_[i].pageKey != next[i].pageKey) break;
        next[i] = stack_[i];
    }
    stack_ = std::move(next);
    ++goCount_;
    emit changed();
}

void Router::push(const QString &location) {
    // Only the last page is used, without its parents. pagesFor never returns an empty list, so
    // back() is valid.
    PageSpec leaf = pagesFor(location).back();
    // The counter makes each pushed key unique, so the same location can be pushed twice, and a
    // later go does not mistake a pushed page for its own.
    leaf.pageKey = QStringLiteral("push%1:").arg(++pushCount_) + leaf.location;
    stack_.push_back(std::move(leaf));
    emit changed();
}

bool Router::pop() {
    if (!canPop()) return false;
    stack_.pop_back();
    emit changed();
    return true;
}

void Router::back(const QString &fallback) {
    if (!pop()) go(fallback);
}

QString Router::location() const { return stack_.empty() ? QString() : stack_.back().location; }

QVariantList Router::pages() const {
    QVariantList out;
    for (const PageSpec &p : stack_) {
        out << QVariantMap{{"key", p.pageKey},       {"routeId", p.routeId},
                           {"location", p.location}, {"qmlFile", p.qmlFile},
                           {"title", p.title},       {"fallback", p.fallback},
                           {"params", p.params}};
    }
    return out;
}

}  // namespace mirelto
