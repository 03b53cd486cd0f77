/*
 * Translates the round provider's state into what the intruder screen displays, and passes the
 * screen's actions to the round's controller. Every state change runs update, which fills the
 * prompt through showPrompt and then calls the base class to show loading, an error or the round.
 * The actions don't edit the displayed fields themselves; changes come back through the followed
 * provider.
 */
#include "features/games/intrusion/intrusion_vm.h"

#include "domain/meaning_display.h"
#include "features/games/intrusion/intrusion_providers.h"

namespace mirelto {

namespace {

// Same text as the controller's logPrefix, so messages from both carry one prefix.
const QString kLogPrefix = QStringLiteral("IntrusionController: ");

}  // namespace

void IntrusionVm::attach() {
    follow(intrusionControllerProvider, [this] { update(); });
    // Fills the fields at once from the present state instead of waiting for a change.
    update();
}

void IntrusionVm::showPrompt(const IntrusionQuestion *q) {
    // With no question the prompt counts as a meaning prompt with empty texts, so nothing from the
    // previous question remains.
    meaningPrompt_ = !q || q->kind == IntrusionPromptKind::meaning;
    meanings_.clear();
    english_ = false;
    draft_ = false;
    reading_.clear();
    if (!q) return;
    if (q->kind == IntrusionPromptKind::meaning) {
        const MeaningDisplay md = kanjiMeaningDisplay(q->target.meaningsEn, q->target.meaningsIt, q->target.meaningsItStatus);
        meanings_ = md.meanings;
        english_ = md.language == MeaningLanguage::english;
        draft_ = md.isDraft;
    } else {
        reading_ = q->reading.value_or(QStringLiteral("—"));
    }
}

void IntrusionVm::update() {
    const rx::AsyncValue<IntrusionRoundUiState<IntrusionQuestion>> s = container().state(intrusionControllerProvider);
    // Tested before the value, so a state that is loading shows as loading even if it also holds a
    // value.
    if (s.isLoading) {
        showPrompt(nullptr);
        showLoading();
        return;
    }
    if (s.hasError() || !s.value) {
        showPrompt(nullptr);
        showError(s.errorText());
        return;
    }
    const IntrusionRoundUiState<IntrusionQuestion> &state = *s.value;
    // Points into the local s, so it is valid only until update returns.
    const IntrusionQuestion *q = state.question ? &*state.question : nullptr;
    QList<TimedOptionModel> options;
    QString correctLine;
    QString questionLine;
    if (q) {
        for (const KanjiData &k : q->options)
            options.append(timedOption(k.literal, k.literal, k.literal == q->target.literal, state.feedback));
        correctLine = AppLocalizations::of().intrusionCorrectAnswer(q->target.literal);
        questionLine = q->kind == IntrusionPromptKind::meaning ? QStringLiteral("Quale kanji ha questo significato?")
                                                               : QStringLiteral("Quale kanji si legge così?");
    }
    showPrompt(q);
    show(state.phase, timedRoundModel(state, QStringLiteral("intrusion"), std::move(options), correctLine, questionLine));
}

void IntrusionVm::answer(const QString &text) {
    if (!live()) return;
    // The controller can be null, in which case the tap is dropped.
    if (IntrusionNotifier::Controller *c = container().notifier(intrusionControllerProvider).controller())
        runAction(c->answer(text), kLogPrefix);
}

void IntrusionVm::next() {
    if (!live()) return;
    if (IntrusionNotifier::Controller *c = container().notifier(intrusionControllerProvider).controller())
        runAction(c->next(), kLogPrefix);
}

void IntrusionVm::replay() {
    // Only the round is renewed; the question source stays, so the new round continues its pass.
    if (live()) container().invalidate(intrusionControllerProvider);
}

}  // namespace mirelto
