// The entry point: platform services, the application, the fonts, the root container and the
// root view. Nothing is awaited before the first frame; the databases start opening on their
// workers as the window is made.
//
// Diagnostics for measurements and visual checks (inert unless set):
//   MIRELTO_BENCH_EXIT=first-frame|today  print "MIRELTO_MARK <monotonic ns> <peak resident KiB>
//                                         <anonymous KiB> <file-backed KiB>"
//                                         at the first frame (or the first that paints the
//                                         Today page with its content) and quit;
//   MIRELTO_BENCH_FLOOR=1                 show only a minimal Qt Quick window, mark its first frame
//                                         (the same line) and quit (the floor of the start-up
//                                         benchmark);
//   MIRELTO_BENCH_FLOOR=today             show only the Today page, drawn from fixed values (no
//                                         database, no provider), mark its first frame and quit;
//   MIRELTO_SCREENSHOT=<file.png>         save the window 1.5 s after the first frame and quit;
//   MIRELTO_SCREENSHOT_LOCATION=<path>    go there first;
//   MIRELTO_SCREENSHOT_THEME=light|dark   show that theme whatever the settings say.
#include "app/app_host.h"
#include "app/fonts.h"
#include "app/platform/platform_services.h"
#include "app/toolkit_translations.h"
#include "features/progress/streak_vm.h"
#include "features/strokes/kanji_strokes.h"
#include "features/today/today_vm.h"
#include "features/today/today_warm_up.h"
#include "features/update/update_providers.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <atomic>
#include <cstdio>
#include <ctime>
#include <memory>

Q_IMPORT_QML_PLUGIN(MireltoPlugin)

namespace {

long long monotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

// The process's resident memory, in KiB (0 where the system does not say): its peak so far, and
// now the anonymous pages (shared memory included) and the pages mapped from files.
struct ResidentKiB {
    long peak = 0;
    long anonymous = 0;
    long fileBacked = 0;
};
ResidentKiB residentKiB() {
    ResidentKiB r;
    long anon = 0, shmem = 0;
    if (FILE *f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f)) {
            std::sscanf(line, "VmHWM: %ld", &r.peak);
            std::sscanf(line, "RssAnon: %ld", &anon);
            std::sscanf(line, "RssFile: %ld", &r.fileBacked);
            std::sscanf(line, "RssShmem: %ld", &shmem);
        }
        std::fclose(f);
    }
    r.anonymous = anon + shmem;
    return r;
}

void printMark() {
    const ResidentKiB r = residentKiB();
    std::printf("MIRELTO_MARK %lld %ld %ld %ld\n", monotonicNs(), r.peak, r.anonymous, r.fileBacked);
    std::fflush(stdout);
}

// Marks the first frame swapped once `ready` holds (any frame without it) as the render thread
// swaps it, with no queued call that the interface thread might hold up, and quits.
void markSwapAndQuit(QQuickWindow *window, std::shared_ptr<std::atomic_bool> ready = {}) {
    auto marked = std::make_shared<std::atomic_bool>(false);
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [ready, marked] {
            if ((ready && !ready->load()) || marked->exchange(true)) return;
            printMark();
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        },
        Qt::DirectConnection);
}

// The first item under `root` (in the item tree, which is not always the object tree) with
// that object name.
const QQuickItem *findItem(const QQuickItem *root, const QString &name) {
    if (root->objectName() == name) return root;
    for (const QQuickItem *child : root->childItems())
        if (const QQuickItem *found = findItem(child, name)) return found;
    return nullptr;
}

// What the program and its Today-page floor share: the names its settings and folders are
// found by, the Italian locale, the style and the bundled fonts.
void setUpApplication() {
    QGuiApplication::setOrganizationName(QStringLiteral("Mirelto"));
    QGuiApplication::setApplicationName(QStringLiteral("Mirelto"));
    QGuiApplication::setApplicationVersion(QStringLiteral(MIRELTO_VERSION));
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    QQuickStyle::setStyle(QStringLiteral("Material"));
    mirelto::registerAppFonts();
}

}  // namespace

// The floor of the start-up measurement: the same binary, a bare Qt Quick window.
int runMinimalWindow(int argc, char *argv[]) {
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData("import QtQuick\nWindow { visible: true; width: 1100; height: 760; color: \"#F4EEDF\" }");
    if (engine.rootObjects().isEmpty()) return 1;
    markSwapAndQuit(qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst()));
    return app.exec();
}

// The second floor: the Today page itself in the program's window, set up as the program sets
// it up, its view model holding fixed values. The host only serves the theme and the display
// settings; its first frame is never announced, so no provider is read and no database opens.
int runTodayPageAlone(int argc, char *argv[]) {
    using namespace mirelto;
    registerPlatformServices(desktopServiceRegistrations(), PlatformServices::instance());
    QGuiApplication app(argc, argv);
    setUpApplication();
    AppHost host;

    TodayVm::FixedPage page;
    page.card.title = QStringLiteral("La sfida di oggi");
    page.card.actionLabel = QStringLiteral("Inizia la sfida");
    page.card.progressLabel = QStringLiteral("0 di 20");
    page.card.dueText = QStringLiteral("12 in scadenza");
    page.card.newText = QStringLiteral("8 nuovi oggi");
    page.dateLine = QStringLiteral("lunedì 4 gennaio 2027");
    page.examLine = QStringLiteral("Nessuna data d'esame impostata");
    page.kanji.literal = QStringLiteral("日");
    page.kanji.meanings = {QStringLiteral("giorno"), QStringLiteral("sole")};
    page.kanji.level = 5;
    page.strokes = strokeDataToVariantList({{1, QStringLiteral("M30,20 L30,90")},
                                            {2, QStringLiteral("M30,20 L80,20 L80,90")},
                                            {3, QStringLiteral("M30,55 L80,55")},
                                            {4, QStringLiteral("M30,88 L80,88")}});
    TodayVm::showFixedPage(std::move(page));
    StreakVm::showFixedFigures({.message = QStringLiteral("Oggi hai già studiato: la serie è al sicuro."),
                                .current = QStringLiteral("12 giorni"),
                                .best = QStringLiteral("30 giorni"),
                                .total = QStringLiteral("64 giorni"),
                                .jollies = QStringLiteral("2 di 2")});

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.loadData(R"(import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Mirelto
ApplicationWindow {
    width: 1100; height: 760; visible: true
    locale: Qt.locale("it_IT")
    Material.theme: MireltoTheme.dark ? Material.Dark : Material.Light
    Material.primary: MireltoTheme.primary
    Material.accent: MireltoTheme.primary
    Material.background: MireltoTheme.background
    Material.foreground: MireltoTheme.onSurface
    font.family: MireltoTheme.uiFamily
    color: MireltoTheme.background
    Loader { anchors.fill: parent; source: App.screenUrl("TodayScreen.qml") }
})");
    if (engine.rootObjects().isEmpty()) return 1;
    markSwapAndQuit(qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst()));
    const int code = app.exec();
    host.shutdown();
    return code;
}

int main(int argc, char *argv[]) {
    using namespace mirelto;
    if (qgetenv("MIRELTO_BENCH_FLOOR") == "today") return runTodayPageAlone(argc, argv);
    if (qEnvironmentVariableIsSet("MIRELTO_BENCH_FLOOR")) return runMinimalWindow(argc, argv);
    registerPlatformServices(desktopServiceRegistrations(), PlatformServices::instance());

    // A widget application: the file dialogs are the toolkit's widget dialogs.
    QApplication app(argc, argv);
    setUpApplication();
    installToolkitTranslations(app);

    installStartupUpdateCheck();
    installTodayWarmUp();
    AppHost host;
    const QByteArray benchExit = qgetenv("MIRELTO_BENCH_EXIT");
    const QString screenshot = qEnvironmentVariable("MIRELTO_SCREENSHOT");
    const QByteArray forcedTheme = qgetenv("MIRELTO_SCREENSHOT_THEME");
    if (forcedTheme == "dark" || forcedTheme == "light")
        host.forceThemeMode(forcedTheme == "dark" ? AppThemeMode::dark : AppThemeMode::light);

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Mirelto/MireltoApp.qml")));
    if (engine.rootObjects().isEmpty()) return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());

    if (benchExit == "first-frame") {
        markSwapAndQuit(window);
    } else if (benchExit == "today") {
        // The mark is the first frame that paints the Today page with its content: the frame
        // after the route changes may still show the page's loading state, or none of the page
        // when it enters with a transition. Read while the scene is synchronised (the interface
        // thread waits then) and marked when that frame has been swapped, both on the render
        // thread.
        auto todaySynced = std::make_shared<std::atomic_bool>(false);
        QObject::connect(
            window, &QQuickWindow::beforeSynchronizing, window,
            [window, todaySynced] {
                if (todaySynced->load()) return;
                const QQuickItem *page = findItem(window->contentItem(), QStringLiteral("today"));
                if (!page || !page->isVisible() || page->opacity() <= 0) return;
                const QQuickItem *content = findItem(page, QStringLiteral("today.scroll"));
                if (content && content->isVisible()) todaySynced->store(true);
            },
            Qt::DirectConnection);
        markSwapAndQuit(window, todaySynced);
    }
    if (!screenshot.isEmpty() && window) {
        const QString location = qEnvironmentVariable("MIRELTO_SCREENSHOT_LOCATION");
        QObject::connect(&host, &AppHost::firstFrame, &app, [&host, window, screenshot, location] {
            if (!location.isEmpty())
                QTimer::singleShot(600, window, [&host, location] { host.router().go(location); });
            QTimer::singleShot(1500, window, [window, screenshot] {
                window->grabWindow().save(screenshot);
                QCoreApplication::quit();
            });
        });
    }

    const int code = app.exec();
    host.shutdown();
    return code;
}
