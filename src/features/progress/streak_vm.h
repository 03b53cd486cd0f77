#pragma once

#include "app/screen_binding_vm.h"
#include "app/screen_status_vm.h"
#include "features/challenge/streak_summary.h"

#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace mirelto {

// The texts of the streak card for a summary.
QString streakTodayMessage(const StreakSummary &s);

// The streak card's model: loading, error or data, and the four figures.
class StreakVm : public mirelto::ScreenBinding {
    Q_OBJECT
    QML_NAMED_ELEMENT(StreakVM)
    Q_PROPERTY(mirelto::screen_status::Status status READ status NOTIFY changed)
    Q_PROPERTY(QVariantMap figures READ figures NOTIFY changed)
public:
    using ScreenBinding::ScreenBinding;
    ScreenStatus status() const { return status_; }
    QVariantMap figures() const { return figures_; }

    void componentComplete() override;
    // Fixed figures in place of the provider, for drawing a page alone (the start-up
    // measurement's floor): every view model created afterwards shows them and reads nothing.
    static void showFixedFigures(QVariantMap figures);

protected:
    void attach() override;

private:
    void update();
    ScreenStatus status_ = ScreenStatus::Loading;
    QVariantMap figures_;
};

}  // namespace mirelto
