/*
 * Exposes two cards to QML, each through a read-only shown property and invokable actions. The
 * flag is written only by update(), which attach() connects to the providers.
 */
#pragma once

#include "app/screen_binding_vm.h"
#include "features/today/backup_reminder.h"

#include <QtQml/qqmlregistration.h>

namespace mirelto {

// The reminder cards of the Today screen (what they show: backup_reminder.h).
class BackupReminderVm : public mirelto::ScreenBinding {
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
    // Starts hidden, so the card can't flash up before the provider has answered.
    bool shown_ = false;
};

class SafariInstallHintVm : public mirelto::ScreenBinding {
    Q_OBJECT
    QML_NAMED_ELEMENT(SafariInstallHintVM)
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
public:
    using ScreenBinding::ScreenBinding;
    bool shown() const { return shown_; }
    Q_INVOKABLE void dismiss();

protected:
    void attach() override;

private:
    void update();
    // update() compares against this to skip needless signals.
    bool shown_ = false;
};

}  // namespace mirelto
