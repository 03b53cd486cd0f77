#pragma once

// Drives the real QML of the program in-process (offscreen): builds the app with overrides
// (fake clock, temporary data directory, content asset, URL opener), finds elements by their key
// (objectName) walking the item tree, clicks, types, presses keys, waits, reads texts and
// accessible names, and grabs the window to a PNG.

#include "app/app_host.h"
#include "app/platform/platform_services.h"
#include "app/rx/rx.h"
#include "domain/instant.h"
#include "support/folder_directories.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSize>
#include <QTemporaryDir>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace mirelto::testing {

// The text a real keyboard puts in the event of this key: " " for Space, "1" for the digit,
// "a"/"A" for a letter (Shift), "\r" for Return and Enter, "\t" for Tab, "\b" for Backspace,
// "\x1b" for Escape; none for keys that write nothing (arrows, function keys) or with Control.
QString keyboardText(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Sends a press and release of the key to the window, with the text the keyboard gives it.
void sendKeyboardKey(QWindow *window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

class UiHarness {
public:
    struct Options {
        // The time every part reads as "now"; the system clock when absent.
        std::optional<Instant> now{};
        // A directory holding "assets/db/content.sqlite"; the program's own asset when empty.
        QString assetRoot{};
        // Retry policy of the container (the program's default unless set).
        rx::RetryPolicy retry{};
        std::vector<rx::Override> overrides{};
        // A clock the test moves between app instances; read at every "now". Wins over `now`.
        std::shared_ptr<Instant> clock{};
        // An application-support folder of the test's own, for instances that follow one
        // another over the same files; a temporary folder of this harness when empty.
        QString dataDirectory{};
        // The window's size once shown; the root view's own when empty.
        QSize windowSize{};
    };

    UiHarness();
    explicit UiHarness(Options options);
    ~UiHarness();
    UiHarness(const UiHarness &) = delete;
    UiHarness &operator=(const UiHarness &) = delete;

    // The application-support directory of this run (exists before start()).
    QString dataDir() const { return options_.dataDirectory.isEmpty() ? dir_.path() : options_.dataDirectory; }
    // Loads the root view and waits for the window's first frame.
    bool start();

    QQuickWindow *window() const { return window_; }
    AppHost &host() { return *host_; }
    Router &router() { return host_->router(); }
    QQmlEngine &engine() { return *engine_; }
    const std::vector<QUrl> &openedUrls() const { return *opened_; }

    // The first item with this key (objectName), searched depth-first from the window's root.
    QQuickItem *find(const QString &key) const;
    // The same, among items that are visible on screen.
    QQuickItem *findVisible(const QString &key) const;
    std::vector<QQuickItem *> findAll(const QString &key) const;
    bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 5000);
    bool waitForVisible(const QString &key, int timeoutMs = 5000);
    // Waits until the router shows the location and its page transitions have ended.
    bool waitForLocation(const QString &location, int timeoutMs = 5000);
    // Waits until the bootstrap has led somewhere and the page stack's transition has ended.
    bool waitUntilSettled(int timeoutMs = 5000);

    // Clicks the centre of the visible item with this key.
    bool click(const QString &key);
    // A key press and release with the text a real keyboard gives it (see keyboardText).
    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // The same with the text given here (a key a real keyboard would send with another text).
    void pressKeyWithText(Qt::Key key, const QString &text, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Types into the focused item, one key event per character.
    void type(const QString &text);

    // The texts of every visible Text/Label at or below the item, in tree order.
    static QStringList texts(QQuickItem *item);
    QStringList visibleTexts() const { return texts(window_->contentItem()); }
    static QString accessibleName(QQuickItem *item);
    // The item currently shown by the router's StackView.
    QQuickItem *currentPage() const;

    // Saves the window to a PNG (for a person to look at).
    bool grab(const QString &path);
    // Creates a QML snippet (it may `import Mirelto`) inside the window, for view tests.
    QQuickItem *createInWindow(const QByteArray &qml);

private:
    Options options_;
    QTemporaryDir dir_;
    std::shared_ptr<std::vector<QUrl>> opened_ = std::make_shared<std::vector<QUrl>>();
    std::unique_ptr<AppHost> host_;
    std::unique_ptr<QQmlApplicationEngine> engine_;
    QQuickWindow *window_ = nullptr;
    std::vector<std::unique_ptr<QObject>> created_;
};

}  // namespace mirelto::testing
