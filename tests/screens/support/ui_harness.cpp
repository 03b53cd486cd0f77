/*
 * Runs the whole application inside the test process and drives its window as a user would.
 * start() gathers the provider overrides, creates the host, loads the main QML and waits for the
 * shell; the other members use the window and host it leaves behind, so they may be called only
 * after it has returned true. Items are found by objectName, by walking the visual tree from the
 * window's content item. Input is sent as Qt test events, and the waits poll a condition while
 * events keep being processed. The destructor takes things down in the reverse order of their
 * making.
 */
#include "screens/support/ui_harness.h"

#include "app/fonts.h"
#include "app/providers/app_providers.h"
#include "features/today/today_warm_up.h"
#include "data/content/asset_bundle.h"
#include "data/native_paths.h"
#include "features/update/update_providers.h"

#include <QDir>
#include <QLocale>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlExpression>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// The QML module is linked in as a static plugin; without this import its types would not be
// registered and "import Mirelto" would fail.
Q_IMPORT_QML_PLUGIN(MireltoPlugin)

namespace mirelto::testing {

namespace {


// Visits a parent before its children. Returning false skips that item's subtree but not its
// siblings, so a search has to keep returning false once it has its match. A null item is ignored,
// which lets click() pass a page that doesn't exist.
void walk(QQuickItem *item, const std::function<bool(QQuickItem *)> &visit) {
    if (!item || !visit(item)) return;
    for (QQuickItem *child : item->childItems()) walk(child, visit);
}

// Opacity is checked on the item alone, visibility on its ancestors too. Position and clipping
// play no part: an item scrolled out of view still counts as shown.
bool shownOnScreen(QQuickItem *item) {
    if (!item->isVisible() || item->opacity() <= 0) return false;
    for (QQuickItem *p = item; p; p = p->parentItem())
        if (!p->isVisible()) return false;
    return true;
}

}  // namespace

// The text that goes with a key: A gives "a", Shift+A gives "A", while Shift+Tab and anything with
// Ctrl or Meta give none.
QString keyboardText(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    const bool shift = modifiers & Qt::ShiftModifier;
    if (modifiers & (Qt::ControlModifier | Qt::MetaModifier)) return {};
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return QStringLiteral("\r");
        case Qt::Key_Tab: return shift ? QString() : QStringLiteral("\t");
        case Qt::Key_Backspace: return QStringLiteral("\b");
        case Qt::Key_Escape: return QStringLiteral("\x1b");
        case Qt::Key_Delete: return QStringLiteral("\x7f");
        default: break;
    }
    // Has to come before the printable range below, which contains these codes too and would turn
    // a plain A into a capital. Key_C is two past Key_A, hence "c".
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        const QChar c = QChar(char16_t(u'a' + (key - Qt::Key_A)));
        return shift ? QString(c.toUpper()) : QString(c);
    }
    // Printable Latin-1 keys carry their own character (Space, digits, punctuation).
    if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde) return QString(QChar(char16_t(key)));
    return {};
}

void sendKeyboardKey(QWindow *window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    const QString text = keyboardText(key, modifiers);
    QTest::sendKeyEvent(QTest::Press, window, key, text, modifiers);
    QTest::sendKeyEvent(QTest::Release, window, key, text, modifiers);
}

UiHarness::UiHarness() : UiHarness(Options{}) {}

UiHarness::UiHarness(Options options) : options_(std::move(options)) {}

UiHarness::~UiHarness() {
    // Items made by createInWindow go before the engine that ran their QML, and the engine goes
    // before the host. The host is null if start() was never called.
    created_.clear();
    engine_.reset();
    if (host_) host_->shutdown();
    host_.reset();
    // Let the progress worker finish its close before the directory goes away.
    QTest::qWait(20);
}

bool UiHarness::start() {
    // The program's own fonts, as the app registers them (once per process: they stay).
    static const bool fontsRegistered = (registerAppFonts(), true);
    Q_UNUSED(fontsRegistered);
    // Set before any QML is loaded, so formatting by the default locale doesn't follow the machine
    // the test runs on.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    std::vector<rx::Override> overrides;
    const QString root = dataDir();
    overrides.push_back(appDirectoriesProvider.overrideWithValue(std::make_shared<FolderDirectories>(root)));
    // A clock takes precedence over a fixed time. It is read through its pointer at each call, so
    // a test can move the time while the application runs; now stays still. With neither, the
    // provider keeps its own clock.
    if (options_.clock) {
        auto clock = options_.clock;
        overrides.push_back(clockProvider.overrideWithValue([clock] { return *clock; }));
    } else if (options_.now) {
        const Instant now = *options_.now;
        overrides.push_back(clockProvider.overrideWithValue([now] { return now; }));
    }
    if (!options_.assetRoot.isEmpty())
        overrides.push_back(contentAssetBundleProvider.overrideWithValue(
            std::make_shared<DirectoryAssetBundle>(options_.assetRoot)));
    // No screen test reaches the real download server: a check that a test does not point at a
    // server of its own fails at once on a closed loopback port.
    UpdateClientConfig offline;
    offline.server = QUrl(QStringLiteral("https://127.0.0.1:9"));
    overrides.push_back(updateClientConfigProvider.overrideWithValue(offline));
    auto opened = opened_;
    // Links are recorded instead of being opened, and the caller is told at once that it worked.
    overrides.push_back(externalUrlOpenerProvider.overrideWithValue([opened](const QUrl &url) {
        opened->push_back(url);
        return rx::readyFuture(true);
    }));
    for (auto &o : options_.overrides) overrides.push_back(o);

    // The program's own start: the day's screen is read while the screens are being made.
    installTodayWarmUp();
    // The overrides go in with the host, before the engine loads any QML, so no screen can read a
    // provider that is yet to be replaced.
    host_ = std::make_unique<AppHost>(std::move(overrides), options_.retry);
    engine_ = std::make_unique<QQmlApplicationEngine>();
    engine_->addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine_->load(QUrl(QStringLiteral("qrc:/qt/qml/Mirelto/MireltoApp.qml")));
    // load() returns nothing; a failure shows only as an empty list of root objects.
    if (engine_->rootObjects().isEmpty()) return false;
    window_ = qobject_cast<QQuickWindow *>(engine_->rootObjects().constFirst());
    if (!window_) return false;
    if (options_.windowSize.isValid()) window_->resize(options_.windowSize);
    window_->show();
    if (!QTest::qWaitForWindowExposed(window_)) {
        qWarning("UiHarness: the window was never exposed");
        return false;
    }
    // The keyboard reaches only the active window.
    window_->requestActivate();
    if (!QTest::qWaitForWindowActive(window_, 2000)) {
        qWarning("UiHarness: the window never became active");
        return false;
    }
    // The shell loads behind the first frame; a test starts once it is in place, so that the
    // first page does not take the focus from what the test has just focused itself.
    return waitUntil([this] { return host_->hasShownFirstFrame() && find(QStringLiteral("router.outlet")); });
}

// Returns the first match in tree order, hidden or not. Once found is set, the remaining branches
// are cut off at their roots.
QQuickItem *UiHarness::find(const QString &key) const {
    QQuickItem *found = nullptr;
    walk(window_->contentItem(), [&](QQuickItem *i) {
        if (found) return false;
        if (i->objectName() == key) found = i;
        return !found;
    });
    return found;
}

// Goes through all matches, since during a transition two pages may hold items of the same name
// and the first may be hidden.
QQuickItem *UiHarness::findVisible(const QString &key) const {
    for (QQuickItem *i : findAll(key))
        if (shownOnScreen(i)) return i;
    return nullptr;
}

std::vector<QQuickItem *> UiHarness::findAll(const QString &key) const {
    std::vector<QQuickItem *> out;
    walk(window_->contentItem(), [&](QQuickItem *i) {
        if (i->objectName() == key) out.push_back(i);
        return true;
    });
    return out;
}

bool UiHarness::waitUntil(const std::function<bool()> &condition, int timeoutMs) {
    return QTest::qWaitFor(condition, timeoutMs);
}

bool UiHarness::waitForVisible(const QString &key, int timeoutMs) {
    return waitUntil([&] { return findVisible(key) != nullptr; }, timeoutMs);
}

// Accepts any location except the bootstrap screen's "/", for tests that don't care where the
// application lands.
bool UiHarness::waitUntilSettled(int timeoutMs) {
    return waitUntil(
        [this] {
            const QQuickItem *outlet = find(QStringLiteral("router.outlet"));
            return outlet && host_->router().location() != QLatin1String("/") && !outlet->property("busy").toBool();
        },
        timeoutMs);
}

// The router and the outlet can be out of step: after a pop the router may say depth 1 while the
// outlet still says 2. So location, depth, the page on top and its status must all agree before
// this returns true.
bool UiHarness::waitForLocation(const QString &location, int timeoutMs) {
    return waitUntil(
        [&] {
            if (router().location() != location) return false;
            QQuickItem *outlet = find(QStringLiteral("router.outlet"));
            if (!outlet || outlet->property("busy").toBool() ||
                outlet->property("depth").toInt() != router().depth())
                return false;
            // The page on top shows this location and its transition has ended.
            QQuickItem *page = currentPage();
            if (!page || page->property("pageSpec").toMap().value("location").toString() != location)
                return false;
            // The status is an attached property, read here through an expression evaluated in the
            // page's own context. A page still sliding in has status 2 and keeps the wait going.
            QQmlExpression status(qmlContext(page), page, QStringLiteral("StackView.status"));
            return status.evaluate().toInt() == 3;  // StackView.Active
        },
        timeoutMs);
}

bool UiHarness::click(const QString &key) {
    // The page on top first: a page leaving the stack may still be on screen.
    QQuickItem *item = nullptr;
    walk(currentPage(), [&](QQuickItem *i) {
        if (item || !shownOnScreen(i)) return false;
        if (i->objectName() == key) item = i;
        return !item;
    });
    if (!item) item = findVisible(key);
    if (!item) return false;
    // An item 100 by 40 placed at (20, 10) is clicked at (70, 30). True means that the click was
    // sent, not that the item received it: something lying on top would get it instead.
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window_, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    return true;
}

void UiHarness::pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    sendKeyboardKey(window_, key, modifiers);
}

void UiHarness::pressKeyWithText(Qt::Key key, const QString &text, Qt::KeyboardModifiers modifiers) {
    QTest::sendKeyEvent(QTest::Press, window_, key, text, modifiers);
    QTest::sendKeyEvent(QTest::Release, window_, key, text, modifiers);
}

void UiHarness::type(const QString &text) {
    // One event for each UTF-16 unit, with no real key code, so only code that reads the event's
    // text reacts.
    for (QChar ch : text) QTest::sendKeyEvent(QTest::Click, window_, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

QStringList UiHarness::texts(QQuickItem *item) {
    QStringList out;
    walk(item, [&](QQuickItem *i) {
        if (!shownOnScreen(i)) return false;
        // QQuickText is a private class, so it is matched by name; types derived from it match as
        // well.
        if (i->inherits("QQuickText")) {
            const QString t = i->property("text").toString();
            if (!t.isEmpty()) out << t;
        }
        return true;
    });
    return out;
}

QString UiHarness::accessibleName(QQuickItem *item) {
    if (!item) return {};
    QQmlExpression expr(qmlContext(item), item, QStringLiteral("Accessible.name"));
    return expr.evaluate().toString();
}

QQuickItem *UiHarness::currentPage() const {
    QQuickItem *outlet = find(QStringLiteral("router.outlet"));
    return outlet ? outlet->property("currentItem").value<QQuickItem *>() : nullptr;
}

bool UiHarness::grab(const QString &path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    return window_->grabWindow().save(path);
}

QQuickItem *UiHarness::createInWindow(const QByteArray &qml) {
    QQmlComponent component(engine_.get());
    // The address lies in the module's own folder, so the snippet resolves relative names as the
    // module's files do.
    component.setData(qml, QUrl(QStringLiteral("qrc:/qt/qml/Mirelto/TestSnippet.qml")));
    QObject *obj = component.create(engine_->rootContext());
    auto *item = qobject_cast<QQuickItem *>(obj);
    if (!item) {
        qWarning().noquote() << component.errorString();
        delete obj;
        return nullptr;
    }
    // This only places the item in the scene and doesn't make the window its owner; created_ keeps
    // it until the destructor clears the list.
    item->setParentItem(window_->contentItem());
    created_.emplace_back(item);
    return item;
}

}  // namespace mirelto::testing
