#pragma once

// The daily-study screens over the shared screen harness: the real content asset, a progress
// file in a folder that outlives one app instance, a clock the test sets, and helpers that find
// keyed items in the window and drive it by keyboard.

#include "app/app_host.h"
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

    // More overrides for the app instances (a failing provider, ...).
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

// One app instance over a DailyWorld, driven through the shared screen harness; the helpers
// the daily tests read best (visible-only lookups, texts joined by "|", keys as a keyboard
// sends them).
class RunningApp {
public:
    explicit RunningApp(DailyWorld &world) {
        mirelto::testing::UiHarness::Options options;
        options.clock = world.now;
        options.dataDirectory = world.dir.path();
        options.retry = rx::RetryPolicy::none();
        options.overrides = world.extra;
        options.windowSize = QSize(1100, 800);
        ui_ = std::make_unique<mirelto::testing::UiHarness>(std::move(options));
        // A window that never appears, or never gets the keyboard, fails the test here rather
        // than as a confusing timeout later.
        if (!ui_->start()) {
            ADD_FAILURE() << "the app window never appeared or never became active";
            return;
        }
        window_ = ui_->window();
    }

    QQuickWindow *window() const { return window_; }
    AppHost &host() { return ui_->host(); }
    mirelto::testing::UiHarness &ui() { return *ui_; }
    QString location() { return host().router().location(); }

    // The first item under the window's content whose objectName is `key`, visible ones only.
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

    // A key press and release on the window with the text a real keyboard gives the key.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        press(key, mirelto::testing::keyboardText(Qt::Key(key), modifiers), modifiers);
    }
    void press(int key, const QString &text, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        ui_->pressKeyWithText(Qt::Key(key), text, modifiers);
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

    std::unique_ptr<mirelto::testing::UiHarness> ui_;
    QQuickWindow *window_ = nullptr;
};

}  // namespace mirelto::screens
