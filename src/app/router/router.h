#pragma once

#include "app/router/route_table.h"

#include <QObject>
#include <QVariantList>

#include <vector>

namespace mirelto {

// The application's URL router: go replaces the page stack with the pages of a location (pages
// with the same key at the same place are kept), push puts the location's page on top, pop
// removes the top page. The QML outlet mirrors `stack()` into a StackView.
class Router : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString location READ location NOTIFY changed)
    Q_PROPERTY(bool canPop READ canPop NOTIFY changed)
    Q_PROPERTY(int depth READ depth NOTIFY changed)
public:
    explicit Router(const RouteTable &table, QObject *parent = nullptr);

    Q_INVOKABLE void go(const QString &location);
    Q_INVOKABLE void push(const QString &location);
    Q_INVOKABLE bool pop();
    bool canPop() const { return stack_.size() > 1; }
    // Pops when the stack allows it, otherwise goes to `fallback`.
    Q_INVOKABLE void back(const QString &fallback);

    QString location() const;
    int depth() const { return int(stack_.size()); }
    const std::vector<PageSpec> &stack() const { return stack_; }
    int goCount() const { return goCount_; }
    // The stack for QML: one map per page (key, routeId, location, qmlFile, title, fallback, params).
    Q_INVOKABLE QVariantList pages() const;

signals:
    void changed();

private:
    std::vector<PageSpec> pagesFor(const QString &location) const;
    const RouteTable &table_;
    std::vector<PageSpec> stack_;
    int goCount_ = 0;
    int pushCount_ = 0;
};

}  // namespace mirelto
