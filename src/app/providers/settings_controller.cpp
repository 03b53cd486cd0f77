/*
 * Loads the settings once and then runs every later write through a queue of one future, `tail_`.
 * A public method takes the current tail as its predecessor, starts a coroutine that waits for it,
 * and installs its own end as the new tail. The coroutine then gets the store through takeTurn,
 * writes, and publishes with setState only after the write succeeded. The alive token travels with
 * each coroutine, because the controller may be disposed during any wait.
 */
#include "app/providers/settings_controller.h"

#include "app/providers/app_providers.h"

namespace mirelto {

QCoro::Task<AppSettings> SettingsController::build(rx::Ref ref) {
    std::shared_ptr<SettingsStore> store = co_await ref.watch(settingsStoreProvider);
    // One instant serves both calls below, so creating the row and stamping the version carry the
    // same time.
    const Instant now = ref.read(clockProvider)();
    AppSettings settings = co_await store->ensureSettings(now);
    // With "3" stored and "4" in the content database, the row is rewritten with "4"; when the two
    // are equal nothing is written.
    const std::optional<QString> version = store->contentVersion();
    // An absent content version never clears the stored one.
    if (version && version != settings.contentVersion) {
        settings = settings.copyWith({.contentVersion = version});
        co_await store->saveSettings(settings, now);
    }
    co_return settings;
}

// Static, with the controller passed as a plain pointer: `self` may dangle after a wait, so it is
// used only once `alive` has been checked.
QCoro::Task<std::shared_ptr<SettingsStore>> SettingsController::takeTurn(
    SettingsController *self, std::shared_ptr<const bool> alive, QFuture<void> previous) {
    try {
        // Awaiting a failed future rethrows its exception. Swallowing it here keeps one failed
        // write from failing all those queued behind it.
        co_await previous;
    } catch (...) {
        // The earlier write reported its own failure to its caller.
    }
    if (!*alive) throw StateError(QStringLiteral("Impostazioni non più disponibili"));
    std::shared_ptr<SettingsStore> store = co_await self->container().future(settingsStoreProvider);
    // Fetching the store can suspend too, so the first check no longer holds for the callers,
    // which use `self` right after this returns.
    if (!*alive) throw StateError(QStringLiteral("Impostazioni non più disponibili"));
    co_return store;
}

QCoro::Task<void> SettingsController::doSave(SettingsController *self,
                                             std::shared_ptr<const bool> alive,
                                             QFuture<void> previous, AppSettings settings) {
    std::shared_ptr<SettingsStore> store = co_await takeTurn(self, alive, previous);
    // The clock is read after the queue wait, so the time is that of the write and not of the
    // call. If the write throws, the publishing step is skipped.
    co_await store->saveSettings(settings, self->container().read(clockProvider)());
    if (*alive) self->setState(settings);
}

QCoro::Task<AppSettings> SettingsController::doMarkExported(SettingsController *self,
                                                            std::shared_ptr<const bool> alive,
                                                            QFuture<void> previous) {
    std::shared_ptr<SettingsStore> store = co_await takeTurn(self, alive, previous);
    AppSettings settings = co_await store->markExported(self->container().read(clockProvider)());
    if (*alive) self->setState(settings);
    co_return settings;
}

QCoro::Task<void> SettingsController::doUpdate(SettingsController *self, std::shared_ptr<const bool> alive,
                                               QFuture<void> previous,
                                               std::function<AppSettings(const AppSettings &)> change) {
    std::shared_ptr<SettingsStore> store = co_await takeTurn(self, alive, previous);
    // Read only after the turn has come, so it includes what earlier writes published. The
    // reference points into the node's state, which can change during a wait; `change` therefore
    // produces a separate copy before the next one.
    const std::optional<AppSettings> &latest = self->state().value;
    if (!latest) throw StateError(QStringLiteral("Impostazioni non ancora caricate"));
    const AppSettings settings = change(*latest);
    co_await store->saveSettings(settings, self->container().read(clockProvider)());
    if (*alive) self->setState(settings);
}

QFuture<void> SettingsController::update(std::function<AppSettings(const AppSettings &)> change) {
    // The old tail must be taken before `tail_` is replaced below, otherwise the write would wait
    // for itself.
    QFuture<void> previous = tail_;
    auto alive = aliveToken();
    QFuture<void> f = rx::startFuture<void>([this, alive, previous, change = std::move(change)]() {
        return doUpdate(this, alive, previous, change);
    });
    tail_ = f;
    return f;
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
    // A continuation that takes the future itself also runs when that future failed, so the tail
    // finishes either way and the queue moves on.
    f.then(QtFuture::Launch::Sync, [done](QFuture<AppSettings>) { done->finish(); });
    return f;
}

}  // namespace mirelto
