/*
 * Turns the streak summary into ready-made texts for a page, together with a loading, error or
 * data status. Normally it follows the summary provider and recomputes on each update, emitting a
 * change only when something differs. If fixed figures were set beforehand, they are shown instead
 * and the provider is not followed.
 */
#include "features/progress/streak_vm.h"

#include "l10n/app_localizations.h"

#include <optional>

namespace mirelto {

// The order matters: with no active day at all, the first message wins whatever the state of
// today.
QString streakTodayMessage(const StreakSummary &s) {
    if (s.activeDays == 0) return QStringLiteral("La tua serie comincia dal prossimo giorno di studio.");
    if (s.todayDone) return QStringLiteral("Oggi hai già studiato: la serie è al sicuro.");
    return QStringLiteral("La giornata non è ancora finita: la serie ti aspetta.");
}

StreakFigures streakFigures(const StreakSummary &s) {
    const AppLocalizations &l = AppLocalizations::of();
    return {.message = streakTodayMessage(s),
            .current = l.streakDaysValue(s.currentStreak),
            .best = l.streakDaysValue(s.bestStreak),
            .total = l.streakDaysValue(s.activeDays),
            .jollies = l.streakJolliesValue(s.jolliesAvailable)};
}

namespace {
// One slot shared by all instances, empty until figures are set.
std::optional<StreakFigures> &fixedFigures() {
    static std::optional<StreakFigures> figures;
    return figures;
}
}  // namespace

// Must come before a page completes, as the slot is read only then.
void StreakVm::showFixedFigures(StreakFigures figures) {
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
    StreakFigures figures;
    if (s.isLoading && !s.value) {
        status = ScreenStatus::Loading;
    } else if (s.hasError() && !s.isLoading) {
        status = ScreenStatus::Error;
    } else if (s.value) {
        // A reload that still carries an earlier value lands here, so the old figures stay
        // visible.
        status = ScreenStatus::Data;
        figures = streakFigures(*s.value);
    } else {
        status = ScreenStatus::Loading;
    }
    if (status == status_ && figures == figures_) return;
    status_ = status;
    figures_ = figures;
    emit changed();
}

}  // namespace mirelto
