#pragma once

// The "Aggiornamenti" card of the settings: installed version, last check, the automatic-check
// switch and "Cerca ora", whose outcome stays as a line in the card and shows in the snack bar.

#include "app/screen_binding_vm.h"
#include "features/update/update_views.h"

#include <QtQml/qqmlregistration.h>

namespace mirelto {

class UpdateSettingsVm : public mirelto::ScreenBinding {
    Q_OBJECT
    QML_NAMED_ELEMENT(UpdateSettingsVM)
    Q_PROPERTY(QString versionLine READ versionLine NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString lastCheckLine READ lastCheckLine NOTIFY changed)
    Q_PROPERTY(bool checkOnStartup READ checkOnStartup NOTIFY changed)
    Q_PROPERTY(bool checking READ checking NOTIFY changed)
    Q_PROPERTY(QString resultLine READ resultLine NOTIFY changed)
    Q_PROPERTY(bool hasRelease READ hasRelease NOTIFY changed)
public:
    using ScreenBinding::ScreenBinding;
    QString versionLine() const { return versionLine_; }
    bool loading() const { return !state_.has_value(); }
    QString lastCheckLine() const { return state_ ? mirelto::lastCheckLine(state_->lastCheck) : QString(); }
    bool checkOnStartup() const { return state_ && state_->checkOnStartup; }
    bool checking() const { return state_ && state_->checking; }
    QString resultLine() const { return resultLine_; }
    bool hasRelease() const { return state_ && (state_->available || state_->latestRelease); }

    Q_INVOKABLE void setCheckOnStartup(bool enabled);
    Q_INVOKABLE void checkNow();

signals:
    // A manual check found a release: the section brings its card into view.
    void releaseFound();

protected:
    void attach() override;

private:
    void update();
    std::optional<UpdateState> state_;
    QString versionLine_;
    QString resultLine_;
};

}  // namespace mirelto
