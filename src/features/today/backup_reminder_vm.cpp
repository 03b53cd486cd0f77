#include "features/today/backup_reminder_vm.h"

#include "app/providers/app_providers.h"
#include "data/progress/progress_repository.h"

#include <QCoro/QCoroFuture>

namespace mirelto {

bool shouldShowBackupReminder(std::optional<Instant> createdAt, std::optional<Instant> lastExportAt,
                              Instant now, int reviewLogCount) {
    if (reviewLogCount <= 0) return false;
    const std::optional<Instant> since = lastExportAt ? lastExportAt : createdAt;
    if (!since) return false;
    return now - *since > std::chrono::hours(14 * 24);
}

const rx::Provider<std::shared_ptr<bool>> backupReminderDismissedProvider(
    QStringLiteral("backupReminderDismissedProvider"), [](rx::Ref) { return std::make_shared<bool>(false); });

const rx::FutureProvider<bool> backupReminderProvider(
    QStringLiteral("backupReminderProvider"), [](rx::Ref ref) -> QCoro::Task<bool> {
        if (*ref.watch(backupReminderDismissedProvider)) co_return false;
        const AppSettings settings = co_await ref.watch(settingsProvider);
        std::shared_ptr<ProgressRepository> repo = co_await ref.watch(progressRepositoryProvider);
        const int count = co_await repo->reviewLogCount();
        const Instant now = ref.read(clockProvider)();
        co_return shouldShowBackupReminder(settings.createdAt, settings.lastExportAt, now, count);
    });

void BackupReminderVm::attach() {
    follow(backupReminderProvider, [this] { update(); });
    update();
}

void BackupReminderVm::update() {
    const auto s = container().state(backupReminderProvider);
    const bool shown = !s.isLoading && !s.hasError() && s.value.value_or(false);
    if (shown == shown_) return;
    shown_ = shown;
    emit changed();
}

void BackupReminderVm::openData() {
    if (live()) router().push(QStringLiteral("/settings"));
}

void BackupReminderVm::dismiss() {
    if (!live()) return;
    *container().read(backupReminderDismissedProvider) = true;
    container().invalidate(backupReminderProvider);
}

}  // namespace mirelto
