/*
 * Turns a round's state into what QML reads, and keeps the timed screen's status, error text and
 * model in step. A game's subclass calls `showLoading`, `showError` or `show`; each sets the three
 * together before one `changed` signal, so a reader never sees a mix. The question serial is kept
 * outside the model and survives the resets made by loading and errors.
 */
#include "features/games/common/game_views_vm.h"

#include "features/games/common/intrusion_round_controller.h"

namespace mirelto {

QString timedFeedbackTitle(const IntrusionAnswerFeedback &f) {
    // A time-out also has `correct` false, so it is tested first; otherwise it would read as a
    // wrong answer.
    if (f.timedOut) return QStringLiteral("Tempo scaduto");
    return f.correct ? QStringLiteral("Giusto!") : QStringLiteral("Non proprio");
}

QList<GameResultRowData> timedResultRows(const QString &keyPrefix, const IntrusionRoundResult &r) {
    const AppLocalizations &l10n = AppLocalizations::of();
    return {{keyPrefix + QStringLiteral(".result.correct"), QStringLiteral("Risposte giuste"), QString::number(r.correct)},
            {keyPrefix + QStringLiteral(".result.total"), QStringLiteral("Domande"), QString::number(r.total)},
            {keyPrefix + QStringLiteral(".result.bestStreak"), QStringLiteral("Miglior serie"),
             l10n.intrusionBestStreakValue(r.bestStreak)}};
}

TimedOptionModel timedOption(const QString &text, const QString &display, bool isTarget,
                             const std::optional<IntrusionAnswerFeedback> &feedback) {
    // Matches on `text`, not on `display`. Without feedback, or after a time-out, which selects
    // nothing, the result is false.
    return {text, display, isTarget, feedback && feedback->selected && *feedback->selected == text};
}

int GameViews::countdownSeconds(int remainingMs) const {
    // Widened to 64 bits before multiplying: as an int, the product would overflow above 2,147,483
    // ms.
    return mirelto::countdownSeconds(Micros(std::int64_t(remainingMs) * 1000));
}

double GameViews::countdownFill(int remainingMs, int totalMs) const {
    return mirelto::countdownFill(Micros(std::int64_t(remainingMs) * 1000), Micros(std::int64_t(totalMs) * 1000));
}

void TimedGameVm::setFinalRound(bool f) {
    if (f == finalRound_) return;
    finalRound_ = f;
    emit finalRoundChanged();
}

void TimedGameVm::exit() {
    if (live()) router().back(finalRound_ ? QStringLiteral("/today/summary") : QStringLiteral("/today"));
}

void TimedGameVm::showLoading() {
    status_ = Status::loading;
    errorText_.clear();
    round_ = {};
    emit changed();
}

void TimedGameVm::showError(const QString &text) {
    status_ = Status::error;
    errorText_ = text;
    round_ = {};
    emit changed();
}

void TimedGameVm::show(IntrusionPhase phase, TimedRoundModel model) {
    Status next = Status::unavailable;
    switch (phase) {
        case IntrusionPhase::playing: next = Status::playing; break;
        case IntrusionPhase::feedback: next = Status::feedback; break;
        case IntrusionPhase::finished: next = Status::finished; break;
        case IntrusionPhase::unavailable: next = Status::unavailable; break;
    }
    // A question is new whenever play resumes; ticks of the same question keep the serial.
    if (next == Status::playing && status_ != Status::playing) ++serial_;
    // `timedRoundModel` leaves the serial at 0, so it must be set before the comparison below, or
    // an unchanged state would look different and emit again.
    model.questionSerial = serial_;
    if (next == status_ && model == round_ && errorText_.isEmpty()) return;
    status_ = next;
    errorText_.clear();
    round_ = std::move(model);
    emit changed();
}

void TimedGameVm::runAction(QCoro::Task<> task, const QString &logPrefix) {
    runLoggingFailure(std::move(task), logPrefix);
}

}  // namespace mirelto
