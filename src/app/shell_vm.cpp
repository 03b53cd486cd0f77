#include "app/shell_vm.h"

#include "app/providers/app_providers.h"

#include <QTimer>

namespace mirelto {

namespace {
AppHost &host() {
    AppHost *h = AppHost::current();
    if (!h) qFatal("The window needs an AppHost before its QML is loaded");
    return *h;
}
template <class T>
T *keepCppOwned(T *obj, QJSEngine *engine) {
    engine->setObjectOwnership(obj, QJSEngine::CppOwnership);
    return obj;
}
}  // namespace

AppVm *AppVm::create(QQmlEngine *, QJSEngine *) { return new AppVm(&host()); }

ThemeState *ThemeForeign::create(QQmlEngine *, QJSEngine *engine) {
    return keepCppOwned(&host().theme(), engine);
}
DisplaySettings *DisplaySettingsForeign::create(QQmlEngine *, QJSEngine *engine) {
    return keepCppOwned(&host().display(), engine);
}
AppLocalizations *LocalizationsForeign::create(QQmlEngine *, QJSEngine *engine) {
    return keepCppOwned(const_cast<AppLocalizations *>(&AppLocalizations::of()), engine);
}

void BootstrapVm::componentComplete() {
    host_ = AppHost::current();
    if (!host_) return;
    // The settings have been loading since the window was made; the navigation waits for the
    // first frame all the same, so that the splash always shows.
    if (host_->hasShownFirstFrame()) start();
    else connect(host_, &AppHost::firstFrame, this, &BootstrapVm::start, Qt::SingleShotConnection);
}

void BootstrapVm::start() {
    if (!host_) return;
    sub_ = host_->container().listen(settingsProvider, [this] { update(); });
    update();
}

void BootstrapVm::update() {
    if (!host_ || host_->container().disposed()) return;
    const rx::AsyncValue<AppSettings> s = host_->container().state(settingsProvider);
    const bool failed = s.hasError();
    const QString text = failed ? s.errorText() : QString();
    if (failed != failed_ || text != errorText_) {
        failed_ = failed;
        errorText_ = text;
        emit changed();
    }
    if (s.value && !s.hasError() && !s.isLoading && !navigated_) {
        navigated_ = true;
        const QString target = bootstrapDestination(*s.value);
        // After the current frame; dropped if this screen is gone by then.
        QTimer::singleShot(0, this, [this, target] {
            if (host_) host_->router().go(target);
        });
    }
}

void BootstrapVm::retry() {
    if (!host_) return;
    navigated_ = false;
    rx::Container &c = host_->container();
    // A database provider that has given up retrying would fail the settings again at once:
    // start it over too. Providers that are loaded or still retrying keep their outcome.
    auto restartIfGaveUp = [&c](const auto &p) {
        if (!c.exists(p)) return;
        const auto s = c.state(p);
        if (s.hasError() && !s.isLoading && !c.retryPending(p)) c.invalidate(p);
    };
    restartIfGaveUp(contentDatabaseProvider);
    restartIfGaveUp(contentRepositoryProvider);
    restartIfGaveUp(progressDatabaseProvider);
    restartIfGaveUp(progressRepositoryProvider);
    restartIfGaveUp(settingsStoreProvider);
    c.invalidate(settingsProvider);
}

}  // namespace mirelto
