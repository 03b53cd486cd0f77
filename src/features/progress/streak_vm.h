#pragma once

#include "features/progress/screen_binding_vm.h"
#include "features/progress/streak_summary.h"

#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace mirelto {

// The texts of the streak card for a summary.
QString streakTodayMessage(const StreakSummary &s);

// The streak card's model: "loading", "error" or "data", and the four figures.
class StreakVm : public ScreenBinding {
    Q_OBJECT
    QML_NAMED_ELEMENT(StreakVM)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QVariantMap figures READ figures NOTIFY changed)
public:
    using ScreenBinding::ScreenBinding;
    QString status() const { return status_; }
    QVariantMap figures() const { return figures_; }

    void componentComplete() override;
    // Fixed figures in place of the provider, for drawing a page alone (the start-up
    // measurement's floor): every view model created afterwards shows them and reads nothing.
    static void showFixedFigures(QVariantMap figures);

protected:
    void attach() override;

private:
    void update();
    QString status_ = QStringLiteral("loading");
    QVariantMap figures_;
};

}  // namespace mirelto
