/*
 * Drives the window from start to shutdown. Creating the window subscribes to the settings, and
 * each change passes through applySettings to the theme, the display and a single warm-up of the
 * screen that follows "/". The first frame and later returns to the foreground start the update
 * check. The latest host and the check live in function statics, so both can be reached without a
 * host in hand. Shutdown drops the warm-up and the subscription before it disposes the container.
 */
#include "app/app_host.h"

#include "app/providers/app_providers.h"

#include <QDebug>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>

namespace mirelto {

namespace {
// A QPointer turns null when its host is destroyed, so current() returns null then and not a
// dangling pointer.
QPointer<AppHost> &currentHost() {
    static QPointer<AppHost> host;
    return host;
}
AppHost::UpdateCheck &updateCheck() {
    static AppHost::UpdateCheck check;
    return check;
}
constexpr int kWarmUpHoldMs = 3000;
}  // namespace

QString bootstrapDestination(const AppSettings &settings) {
    return settings.onboardingCompleted ? QStringLiteral("/today") : QStringLiteral("/onboarding");
}

AppHost::AppHost(std::vector<rx::Override> overrides, rx::RetryPolicy retry, QObject *parent)
    : QObject(parent),
      container_(std::make_unique<rx::Container>(std::move(overrides), retry)),
      router_(RouteTable::app()) {
    currentHost() = this;
    router_.go(QStringLiteral("/"));
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        // Activation before the first frame is ignored, since firstFrameShown runs the check
        // itself.
        if (s == Qt::ApplicationActive && firstFrame_) applicationResumed();
    });
}

AppHost::~AppHost() { shutdown(); }

AppHost *AppHost::current() { return currentHost().data(); }

void AppHost::setUpdateCheck(UpdateCheck check) { updateCheck() = std::move(check); }

void AppHost::windowCreated() {
    if (settingsFollowed_) return;
    settingsFollowed_ = true;
    settingsSub_ = container_->listen(settingsProvider, [this] { applySettings(); });
    applySettings();
}

void AppHost::firstFrameShown() {
    if (firstFrame_) return;
    firstFrame_ = true;
    windowCreated();
    emit firstFrame();
    checkUpdates();
}

void AppHost::forceThemeMode(std::optional<AppThemeMode> mode) {
    forcedTheme_ = mode;
    if (mode) theme_.setMode(*mode);
}

void AppHost::applicationResumed() { checkUpdates(); }

void AppHost::applySettings() {
    if (container_->disposed()) return;
    const rx::AsyncValue<AppSettings> s = container_->state(settingsProvider);
    if (forcedTheme_) theme_.setMode(*forcedTheme_);
    if (s.value) {
        // While settings reload, the earlier value still sets theme and display, but the warm-up
        // waits for a settled one: it runs once and its destination depends on
        // onboardingCompleted.
        if (!s.isLoading && !s.hasError()) warmUpDestination(*s.value);
        if (!forcedTheme_) theme_.setMode(s.value->themeMode);
        display_.apply(s.value->japaneseFontScale, s.value->reduceAnimations);
    } else {
        if (!forcedTheme_) theme_.setMode(AppThemeMode::system);
        display_.apply(1.0, false);
    }
}

void AppHost::warmUpDestination(const AppSettings &settings) {
    if (warmUpStarted_ || router_.location() != QLatin1String("/")) return;
    warmUpStarted_ = true;
    warmUp_ = warmUpScreen(bootstrapDestination(settings), *container_);
    if (!warmUp_) return;
    // Let go a while after the bootstrap has led away from "/", by which time the screen holds
    // what it reads itself.
    warmUpRelease_ = connect(&router_, &Router::changed, this, [this] {
        if (router_.location() == QLatin1String("/")) return;
        disconnect(warmUpRelease_);
        QTimer::singleShot(kWarmUpHoldMs, this, [this] { warmUp_.reset(); });
    });
}

void AppHost::checkUpdates() {
    const UpdateCheck check = updateCheck();
    if (!check || container_->disposed()) return;
    // The lambda captures nothing: its arguments are copied into the coroutine frame and survive a
    // suspension, while captures would die with the temporary lambda at the end of this statement.
    [](UpdateCheck c, QPointer<AppHost> self) -> QCoro::Task<> {
        try {
            co_await c(self->container());
        } catch (...) {
            qDebug().noquote() << QStringLiteral("MireltoApp: controllo aggiornamenti non riuscito: ") +
                                      describeCurrentException();
        }
    }(check, this);
}

// The destructor calls this again, so each step must bear being repeated; the container object
// stays, so disposed() can still be asked.
void AppHost::shutdown() {
    warmUp_.reset();
    settingsSub_.cancel();
    if (container_) container_->dispose();
}

}  // namespace mirelto
