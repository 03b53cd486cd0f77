#pragma once

// The reminder cards of the Today screen.
//
// The backup reminder: shown when the learner has reviewed at least once and more than 14 days
// (of elapsed time) have passed since the last export, or since the settings were created when
// there was none; hidden for the rest of the run once dismissed.
//
// The install hint asks a learner who uses the program as a web page in Safari on iOS to add it
// to the home screen. This desktop build never runs in a browser: its environment says so, its
// store answers that the hint was shown, and the hint never appears.

#include "app/rx/rx.h"
#include "domain/instant.h"
#include "features/progress/screen_binding_vm.h"

#include <QtQml/qqmlregistration.h>

#include <optional>

namespace mirelto {

bool shouldShowBackupReminder(std::optional<Instant> createdAt, std::optional<Instant> lastExportAt,
                              Instant now, int reviewLogCount);

// Whether the learner closed the reminder during this run (never stored).
class BackupReminderDismissed final : public rx::Notifier<bool> {
public:
    bool build(rx::Ref) override { return false; }
    void dismiss() { setState(true); }
};
extern const rx::NotifierProvider<BackupReminderDismissed> backupReminderDismissedProvider;
extern const rx::FutureProvider<bool> backupReminderProvider;

class SafariHintDismissed final : public rx::Notifier<bool> {
public:
    bool build(rx::Ref) override { return false; }
    void dismiss() { setState(true); }
};
// Whether the install hint was already shown once; this build stores nothing and answers true.
class SafariHintStore {
public:
    virtual ~SafariHintStore() = default;
    virtual QFuture<bool> wasShown() { return rx::readyFuture(true); }
};
struct BrowserEnvironment {
    bool isIosSafari = false;
};
extern const rx::NotifierProvider<SafariHintDismissed> safariHintDismissedProvider;
extern const rx::Provider<std::shared_ptr<SafariHintStore>> safariHintStoreProvider;
extern const rx::Provider<BrowserEnvironment> browserEnvironmentProvider;
extern const rx::FutureProvider<bool> safariInstallHintProvider;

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
    bool shown_ = false;
};

}  // namespace mirelto
