/*
 * Decides whether the Today page shows two cards: a reminder to export a backup and a hint for
 * Safari on iOS. The backup rule is a plain function of times and a count, and its provider
 * gathers those inputs from the settings, the progress repository and the clock. The other
 * providers hold the dismissals, the hint's store and the browser environment.
 */
#include "features/today/backup_reminder.h"

#include "app/providers/app_providers.h"
#include "data/progress/progress_repository.h"

#include <QCoro/QCoroFuture>

namespace mirelto {

// Needs at least one review and more than 14 full days since the last export, or since creation
// when nothing was exported. Exactly 14 days is still false, and so is having neither time.
// Created 30 days ago but exported 3 days ago counts as 3.
bool shouldShowBackupReminder(std::optional<Instant> createdAt, std::optional<Instant> lastExportAt,
                              Instant now, int reviewLogCount) {
    if (reviewLogCount <= 0) return false;
    const std::optional<Instant> since = lastExportAt ? lastExportAt : createdAt;
    if (!since) return false;
    return now - *since > std::chrono::hours(14 * 24);
}

const rx::NotifierProvider<BackupReminderDismissed> backupReminderDismissedProvider(
    QStringLiteral("backupReminderDismissedProvider"), [] { return std::make_unique<BackupReminderDismissed>(); });

const rx::FutureProvider<bool> backupReminderProvider(
    QStringLiteral("backupReminderProvider"), [](rx::Ref ref) -> QCoro::Task<bool> {
        // Tested first, so a dismissed reminder answers without waiting for settings or
        // repository.
        if (ref.watch(backupReminderDismissedProvider)) co_return false;
        const AppSettings settings = co_await ref.watch(settingsProvider);
        std::shared_ptr<ProgressRepository> repo = co_await ref.watch(progressRepositoryProvider);
        const int count = co_await repo->reviewLogCount();
        const Instant now = ref.read(clockProvider)();
        co_return shouldShowBackupReminder(settings.createdAt, settings.lastExportAt, now, count);
    });

const rx::NotifierProvider<SafariHintDismissed> safariHintDismissedProvider(
    QStringLiteral("safariHintDismissedProvider"), [] { return std::make_unique<SafariHintDismissed>(); });

const rx::Provider<std::shared_ptr<SafariHintStore>> safariHintStoreProvider(
    QStringLiteral("safariHintStoreProvider"), [](rx::Ref) { return std::make_shared<SafariHintStore>(); });

const rx::Provider<BrowserEnvironment> browserEnvironmentProvider(
    QStringLiteral("browserEnvironmentProvider"), [](rx::Ref) { return BrowserEnvironment{}; });

const rx::FutureProvider<bool> safariInstallHintProvider(
    QStringLiteral("safariInstallHintProvider"), [](rx::Ref ref) -> QCoro::Task<bool> {
        const BrowserEnvironment env = ref.watch(browserEnvironmentProvider);
        std::shared_ptr<SafariHintStore> store = ref.watch(safariHintStoreProvider);
        const bool shown = co_await store->wasShown();
        co_return env.isIosSafari && !shown;
    });

}  // namespace mirelto
