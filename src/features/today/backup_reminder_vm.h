#pragma once

// The backup reminder of the Today screen: shown when the learner has reviewed at least once and
// more than 14 days (of elapsed time) have passed since the last export, or since the settings
// were created when there was none; hidden for the rest of the run once dismissed.

#include "app/rx/rx.h"
#include "domain/instant.h"
#include "features/progress/screen_binding_vm.h"

#include <QtQml/qqmlregistration.h>

#include <optional>

namespace mirelto {

bool shouldShowBackupReminder(std::optional<Instant> createdAt, std::optional<Instant> lastExportAt,
                              Instant now, int reviewLogCount);

// Whether the learner closed the reminder during this run (never stored).
extern const rx::Provider<std::shared_ptr<bool>> backupReminderDismissedProvider;
extern const rx::FutureProvider<bool> backupReminderProvider;

class BackupReminderVm : public ScreenBinding {
    Q_OBJECT
    QML_NAMED_ELEMENT(BackupReminderVM)
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
public:
    using ScreenBinding::ScreenBinding;
    bool shown() const { return shown_; }
    Q_INVOKABLE void openData();
    Q_INVOKABLE void dismiss();

protected:
    void attach() override;

private:
    void update();
    bool shown_ = false;
};

}  // namespace mirelto
