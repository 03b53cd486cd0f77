/*
 * Turns the state of the kana round's provider into what the screen shows, and passes the player's
 * actions to the controller behind it. attach subscribes, and update then picks loading, error or
 * the round on each change. answer and next do not touch the display themselves: it changes when
 * new provider state reaches update.
 */
#include "kana_intrusion_vm.h"

#include "features/games/kana_intrusion/kana_intrusion_providers.h"
#include "l10n/app_localizations.h"

namespace mirelto {

namespace {
const QString kLogPrefix = QStringLiteral("KanaIntrusionScreen: ");
}

TimedRoundModel kanaIntrusionRoundModel(const IntrusionRoundUiState<KanaIntrusionQuestion> &state) {
    QList<TimedOptionModel> options;
    QString correctLine;
    // Without a question the options and the correct-answer line stay empty, and the model is
    // still built.
    if (state.question) {
        const KanaEntry &target = state.question->target;
        for (const KanaEntry &o : state.question->options)
            options.push_back(timedOption(o.literal, o.literal, o.literal == target.literal, state.feedback));
        correctLine = AppLocalizations::of().kanaIntrusionCorrectAnswer(target.literal);
    }
    return timedRoundModel(state, QStringLiteral("kanaIntrusion"), std::move(options), correctLine,
                           QStringLiteral("Quale kana si legge così?"));
}

QString kanaIntrusionPrompt(const IntrusionRoundUiState<KanaIntrusionQuestion> &state) {
    return state.question ? state.question->target.romaji : QString();
}

void KanaIntrusionVm::attach() {
    follow(kanaIntrusionControllerProvider, [this] { update(); });
    // Shows the state as it stands now, without waiting for a first change.
    update();
}

void KanaIntrusionVm::update() {
    try {
        const auto s = container().state(kanaIntrusionControllerProvider);
        // A state with neither value nor error counts as loading too, so the last branch can
        // dereference the value.
        if (s.isLoading || (!s.hasValue() && !s.hasError())) {
            showLoading();
        } else if (s.hasError()) {
            showError(s.errorText());
        } else {
            // Set before show, so that the prompt already belongs to the question being shown.
            prompt_ = kanaIntrusionPrompt(*s.value);
            show(s.value->phase, kanaIntrusionRoundModel(*s.value));
        }
    } catch (...) {
        qDebug().noquote() << kLogPrefix + describeCurrentException();
    }
}

void KanaIntrusionVm::answer(const QString &text) {
    if (!live()) return;
    if (auto *c = container().notifier(kanaIntrusionControllerProvider).controller())
        runAction(c->answer(text), kLogPrefix);
}

void KanaIntrusionVm::next() {
    if (!live()) return;
    if (auto *c = container().notifier(kanaIntrusionControllerProvider).controller())
        runAction(c->next(), kLogPrefix);
}

void KanaIntrusionVm::replay() {
    if (live()) container().invalidate(kanaIntrusionControllerProvider);
}

}  // namespace mirelto
