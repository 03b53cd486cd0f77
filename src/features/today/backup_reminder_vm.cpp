/*
 * Reduces each card's provider state to one shown flag and emits changed only when that flag
 * flips. Attaching subscribes first and then updates once, so a state that is already there is
 * picked up too.
 */
#include "features/today/backup_reminder_vm.h"

namespace mirelto {

void BackupReminderVm::attach() {
    follow(backupReminderProvider, [this] { update(); });
    update();
}

void BackupReminderVm::update() {
    const auto s = container().state(backupReminderProvider);
    // Loading and failure both hide the card, even if a value is held.
    const bool shown = !s.isLoading && !s.hasError() && s.value.value_or(false);
    if (shown == shown_) return;
    shown_ = shown;
    emit changed();
}

void BackupReminderVm::openData() {
    if (live()) router().push(QStringLiteral("/settings"));
}

void BackupReminderVm::dismiss() {
    if (live()) container().notifier(backupReminderDismissedProvider).dismiss();
}

void SafariInstallHintVm::attach() {
    follow(safariHintDismissedProvider, [this] { update(); });
    follow(safariInstallHintProvider, [this] { update(); });
    update();
}

void SafariInstallHintVm::update() {
    // Checked here because the hint's provider doesn't look at the dismissal.
    const bool dismissed = container().read(safariHintDismissedProvider);
    const auto s = container().state(safariInstallHintProvider);
    const bool shown = !dismissed && !s.isLoading && !s.hasError() && s.value.value_or(false);
    if (shown == shown_) return;
    shown_ = shown;
    emit changed();
}

void SafariInstallHintVm::dismiss() {
    if (live()) container().notifier(safariHintDismissedProvider).dismiss();
}

}  // namespace mirelto
