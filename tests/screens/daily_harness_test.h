#pragma once

// A whole application in the test process for the daily-study screens: the real content
// asset, a progress file in a temporary folder, a clock the test sets, and helpers that find
// keyed items in the window and drive it by keyboard.

#include "app/app_host.h"
#include "app/fonts.h"
#include "app/providers/app_providers.h"
#include "app/providers/settings_controller.h"
#include "data/progress/progress_repository.h"
#include "domain/instant.h"
#include "support/await.h"
#include "support/ui_harness.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQmlApplicationEngine>
#include <QQmlExpression>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <functional>
#include <memory>

namespace mirelto::screens {

using mirelto::testing::FolderDirectories;

using mirelto::testing::await;

// One data folder and one clock shared by the app instances a test starts one after the other.
struct DailyWorld {
    QTemporaryDir dir;
    std::shared_ptr<Instant> now = std::make_shared<Instant>(localInstant(2026, 3, 10, 9, 0));

    // More overrides for the app instances (a later override of a provider wins).
    std::vector<rx::Override> extra;

    std::vector<rx::Override> overrides() const {
        auto clock = now;
        std::vector<rx::Override> out{clockProvider.overrideWithValue([clock] { return *clock; }),
                                      appDirectoriesProvider.overrideWithValue(
                                          std::make_shared<FolderDirectories>(dir.path()))};
        out.insert(out.end(), extra.begin(), extra.end());
        return out;
    }

    // Writes the learner's settings before any window opens (onboarding done).
    void seedSettings(std::function<void(AppSettings &)> change) {
        rx::Container c(overrides(), rx::RetryPolicy::none());
        AppSettings s = await(c.future(settingsProvider));
        s.onboardingCompleted = true;
        change(s);
        await(c.notifier(settingsProvider).save(s));
        c.dispose();
    }
};

class RunningApp {
public:
    explicit RunningApp(DailyWorld &world)
        : host_(world.overrides(), rx::RetryPolicy::none()) {
        // The program's own fonts, as the app registers them (once per process: they stay), so
        // that pictures and text widths do not depend on which test ran first.
        static const bool fontsRegistered = (registerAppFonts(), true);
        Q_UNUSED(fontsRegistered);
        engine_.addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine_.load(QUrl(QStringLiteral("qrc:/qt/qml/Mirelto/MireltoApp.qml")));
        if (!engine_.rootObjects().isEmpty())
            window_ = qobject_cast<QQuickWindow *>(engine_.rootObjects().constFirst());
        if (window_) {
            window_->resize(1100, 800);
            window_->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window_));
            // Under a real display the keyboard reaches only the active window.
            window_->requestActivate();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window_, 2000));
        }
    }
    ~RunningApp() {
        engine_.clearComponentCache();
        for (QObject *o : engine_.rootObjects()) o->deleteLater();
        QCoreApplication::processEvents();
        host_.shutdown();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    QQuickWindow *window() const { return window_; }
    AppHost &host() { return host_; }
    QString location() { return host_.router().location(); }

    // Every item under the window's content whose objectName is `key`, visible ones only.
    QQuickItem *find(const QString &key) const {
        if (!window_) return nullptr;
        return findIn(window_->contentItem(), key);
    }
    bool shown(const QString &key) const { return find(key) != nullptr; }

    // The texts of every visible label under an item, joined by "|".
    QString texts(QQuickItem *item) const {
        QStringList out;
        collectTexts(item, out);
        return out.join(QLatin1Char('|'));
    }
    QString texts(const QString &key) const {
        QQuickItem *i = find(key);
        return i ? texts(i) : QString();
    }
    QString pageTexts() const { return texts(window_->contentItem()); }

    bool waitFor(std::function<bool()> pred, int ms = 15000) { return QTest::qWaitFor(pred, ms); }
    bool waitForKey(const QString &key, int ms = 15000) {
        return waitFor([&] { return shown(key); }, ms);
    }

    // A key press and release on the window, as the keyboard sends it.
    void press(int key, const QString &text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
        QGuiApplication::sendEvent(window_, &down);
        QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
        QGuiApplication::sendEvent(window_, &up);
        QCoreApplication::processEvents();
    }
    // Types text character by character into whatever holds the focus.
    void typeText(const QString &text) {
        for (const QChar ch : text) press(Qt::Key_unknown, QString(ch));
    }
    void click(const QString &key) {
        QQuickItem *item = find(key);
        ASSERT_NE(item, nullptr) << key.toStdString();
        QMetaObject::invokeMethod(item, "clicked");
        QCoreApplication::processEvents();
    }

private:
    static QQuickItem *findIn(QQuickItem *item, const QString &key) {
        if (!item || !item->isVisible()) return nullptr;
        if (item->objectName() == key) return item;
        for (QQuickItem *child : item->childItems())
            if (QQuickItem *found = findIn(child, key)) return found;
        return nullptr;
    }
    static void collectTexts(QQuickItem *item, QStringList &out) {
        if (!item || !item->isVisible()) return;
        if (item->inherits("QQuickText")) {
            const QString t = item->property("text").toString();
            if (!t.isEmpty()) out << t;
        }
        for (QQuickItem *child : item->childItems()) collectTexts(child, out);
    }

    AppHost host_;
    QQmlApplicationEngine engine_;
    QQuickWindow *window_ = nullptr;
};

// Waits until the app has settled on Today with its challenge card shown.
inline void openToday(RunningApp &app) {
    ASSERT_NE(app.window(), nullptr);
    ASSERT_TRUE(app.waitFor([&] { return app.location() == QLatin1String("/today"); }, 30000));
    ASSERT_TRUE(app.waitForKey(QStringLiteral("today.progress"), 30000));
}

}  // namespace mirelto::screens
