#pragma once

// What every daily-study view model shares: the host of the window it lives in, and the
// provider subscriptions it keeps while the screen is shown.

#include "app/app_host.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace mirelto {

class ScreenBinding : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ANONYMOUS
public:
    using QObject::QObject;
    void classBegin() override {}
    void componentComplete() override {
        if (drawnAlone()) return;
        host_ = AppHost::current();
        if (host_) attach();
    }

    // For drawing a page alone (the start-up measurement's floor): view models created from now
    // on read no provider and keep their first values, or the fixed ones they were given.
    static void drawPagesAlone() { drawnAlone() = true; }

signals:
    void changed();

protected:
    // Subscribes to the providers; called once the view model is part of a window.
    virtual void attach() = 0;
    bool live() const { return host_ && !host_->container().disposed(); }
    rx::Container &container() const { return host_->container(); }
    Router &router() const { return host_->router(); }
    template <class P, class F>
    void follow(const P &provider, F onChange) {
        subs_.push_back(container().listen(provider, [this, onChange] {
            if (live()) onChange();
        }));
    }
    // Runs `f` after the current frame, unless this view model is gone by then.
    template <class F>
    void afterFrame(F f) {
        QTimer::singleShot(0, this, [this, f] {
            if (live()) f();
        });
    }

    static bool &drawnAlone() {
        static bool alone = false;
        return alone;
    }

    QPointer<AppHost> host_;
    std::vector<rx::Subscription> subs_;
};

}  // namespace mirelto
