#pragma once

#include "app/screen_binding_vm.h"
#include "app/screen_status_vm.h"
#include "features/challenge/streak_summary.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

namespace mirelto {

// The streak card's texts: today's message and the four figures, as they are shown.
struct StreakFigures {
    Q_GADGET
    QML_VALUE_TYPE(streakFigures)
    Q_PROPERTY(QString message MEMBER message)
    Q_PROPERTY(QString current MEMBER current)
    Q_PROPERTY(QString best MEMBER best)
    Q_PROPERTY(QString total MEMBER total)
    Q_PROPERTY(QString jollies MEMBER jollies)
public:
    QString message{};
    QString current{};  // "12 giorni"
    QString best{};
    QString total{};
    QString jollies{};  // "2 di 2"
    bool operator==(const StreakFigures &) const = default;
};

// The texts of the streak card for a summary.
QString streakTodayMessage(const StreakSummary &s);
StreakFigures streakFigures(const StreakSummary &s);

// The streak card's model: loading, error or data, and the four figures.
class StreakVm : public mirelto::ScreenBinding {
    Q_OBJECT
    QML_NAMED_ELEMENT(StreakVM)
    Q_PROPERTY(mirelto::screen_status::Status status READ status NOTIFY changed)
    Q_PROPERTY(mirelto::StreakFigures figures READ figures NOTIFY changed)
public:
    using ScreenBinding::ScreenBinding;
    ScreenStatus status() const { return status_; }
    StreakFigures figures() const { return figures_; }

    void componentComplete() override;
    // Fixed figures in place of the provider, for drawing a page alone (the start-up
    // measurement's floor): every view model created afterwards shows them and reads nothing.
    static void showFixedFigures(StreakFigures figures);

protected:
    void attach() override;

private:
    void update();
    ScreenStatus status_ = ScreenStatus::Loading;
    StreakFigures figures_;
};

}  // namespace mirelto
