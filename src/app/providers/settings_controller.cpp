#include "app/providers/settings_controller.h"

#include "app/providers/app_providers.h"

namespace mirelto {

QCoro::Task<AppSettings> SettingsController::build(rx::Ref ref) {
    std::shared_ptr<SettingsStore> store = co_await ref.watch(settingsStoreProvider);
    const Instant now = ref.read(clockProvider)();
    AppSettings settings = co_await store->ensureSettings(now);
    const std::optional<QString> version = store->contentVersion();
    // An absent content version never clears the stored one.
    if (version && version != settings.contentVersion) {
        settings = settings.copyWith({.contentVersion = version});
        co_await store->saveSettings(settings, now);
    }
    co_return settings;
}

QCoro::Task<void> SettingsController::doSave(SettingsController *self,
                                             std::shared_ptr<const bool> alive,
                                             QFuture<void> previous, AppSettings settings) {
    try {
        co_await previous;
    } catch (...) {
        // The earlier write reported its own failure to its caller.
    }
    if (!*alive) throw StateError(QStringLiteral("Impostazioni non più disponibili"));
    rx::Container &c = self->container();
    std::shared_ptr<SettingsStore> store = co_await c.future(settingsStoreProvider);
    if (!*alive) throw StateError(QStringLiteral("Impostazioni non più disponibili"));
    const Instant now = c.read(clockProvider)();
    co_await store->saveSettings(settings, now);
    if (*alive) self->setState(settings);
}

QCoro::Task<AppSettings> SettingsController::doMarkExported(SettingsController *self,
                                                            std::shared_ptr<const bool> alive,
                                                            QFuture<void> previous) {
    try {
        co_await previous;
    } catch (...) {
    }
    if (!*alive) throw StateError(QStringLiteral("Impostazioni non più disponibili"));
    rx::Container &c = self->container();
    std::shared_ptr<SettingsStore> store = co_await c.future(settingsStoreProvider);
    if (!*alive) throw StateError(QStringLiteral("Impostazioni non più disponibili"));
    const Instant now = c.read(clockProvider)();
    AppSettings settings = co_await store->markExported(now);
    if (*alive) self->setState(settings);
    co_return settings;
}

QFuture<void> SettingsController::save(AppSettings settings) {
    QFuture<void> previous = tail_;
    auto alive = aliveToken();
    QFuture<void> f = rx::startFuture<void>(
        [this, alive, previous, settings]() { return doSave(this, alive, previous, settings); });
    tail_ = f;
    return f;
}

QFuture<AppSettings> SettingsController::markExported() {
    QFuture<void> previous = tail_;
    auto alive = aliveToken();
    QFuture<AppSettings> f = rx::startFuture<AppSettings>(
        [this, alive, previous]() { return doMarkExported(this, alive, previous); });
    // The queue only needs to know when it ended, not its value.
    auto done = std::make_shared<QPromise<void>>();
    done->start();
    tail_ = done->future();
    f.then(QtFuture::Launch::Sync, [done](QFuture<AppSettings>) { done->finish(); });
    return f;
}

}  // namespace mirelto
