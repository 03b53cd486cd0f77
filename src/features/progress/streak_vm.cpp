#include "features/progress/streak_vm.h"

#include "l10n/app_localizations.h"

#include <optional>

namespace mirelto {

QString streakTodayMessage(const StreakSummary &s) {
    if (s.activeDays == 0) return QStringLiteral("La tua serie comincia dal prossimo giorno di studio.");
    if (s.todayDone) return QStringLiteral("Oggi hai già studiato: la serie è al sicuro.");
    return QStringLiteral("La giornata non è ancora finita: la serie ti aspetta.");
}

namespace {
std::optional<QVariantMap> &fixedFigures() {
    static std::optional<QVariantMap> figures;
    return figures;
}
}  // namespace

void StreakVm::showFixedFigures(QVariantMap figures) {
    fixedFigures() = std::move(figures);
    drawPagesAlone();
}

void StreakVm::componentComplete() {
    if (!fixedFigures()) {
        ScreenBinding::componentComplete();
        return;
    }
    status_ = ScreenStatus::Data;
    figures_ = *fixedFigures();
    emit changed();
}

void StreakVm::attach() {
    follow(streakSummaryProvider, [this] { update(); });
    update();
}

void StreakVm::update() {
    const rx::AsyncValue<StreakSummary> s = container().state(streakSummaryProvider);
    ScreenStatus status = ScreenStatus::Loading;
    QVariantMap figures;
    if (s.isLoading && !s.value) {
        status = ScreenStatus::Loading;
    } else if (s.hasError() && !s.isLoading) {
        status = ScreenStatus::Error;
    } else if (s.value) {
        const AppLocalizations &l = AppLocalizations::of();
        status = ScreenStatus::Data;
        figures = {
            {QStringLiteral("message"), streakTodayMessage(*s.value)},
            {QStringLiteral("current"), l.streakDaysValue(s.value->currentStreak)},
            {QStringLiteral("best"), l.streakDaysValue(s.value->bestStreak)},
            {QStringLiteral("total"), l.streakDaysValue(s.value->activeDays)},
            {QStringLiteral("jollies"), l.streakJolliesValue(s.value->jolliesAvailable)},
        };
    } else {
        status = ScreenStatus::Loading;
    }
    if (status == status_ && figures == figures_) return;
    status_ = status;
    figures_ = figures;
    emit changed();
}

}  // namespace mirelto
