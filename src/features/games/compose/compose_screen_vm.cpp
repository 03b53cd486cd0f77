/*
 * Turns the round's provider state into plain fields for the screen and passes the learner's
 * actions to the controller. Provider changes arrive in update(), which handles loading and errors
 * and leaves the rest to show(); stroke data comes from a second provider, followed only while a
 * solved kanji is shown. Actions set no fields here: their effect comes back through the provider.
 */
#include "features/games/compose/compose_screen_vm.h"

#include "domain/errors.h"
#include "domain/kana_table.h"
#include "domain/meaning_display.h"
#include "features/games/common/logged_action.h"
#include "features/games/compose/compose_providers.h"
#include "features/stamps/new_stamp_items.h"
#include "features/strokes/kanji_strokes.h"
#include "features/strokes/kanji_strokes_provider.h"

#include <QCoro/QCoroTask>
#include <QDebug>

#include <algorithm>

namespace mirelto {

void ComposeScreenVm::attach() {
    follow(composeControllerProvider, [this] { update(); });
    update();
}

// Loading and error change the status and drop the strokes; the question and result fields keep
// their last values until show() runs again.
void ComposeScreenVm::update() {
    const auto value = container().state(composeControllerProvider);
    if (value.isLoading) {
        status_ = Status::loading;
        followStrokes({});
        emit changed();
        return;
    }
    if (value.hasError()) {
        status_ = Status::error;
        errorText_ = value.errorText();
        followStrokes({});
        emit changed();
        return;
    }
    if (value.value) show(*value.value);
}

// Rewrites the question's fields on each call, so nothing of the previous question stays when the
// new state has none.
void ComposeScreenVm::show(const ComposeUiState &s) {
    switch (s.phase) {
        case ComposePhase::playing: status_ = Status::playing; break;
        case ComposePhase::solved: status_ = Status::solved; break;
        case ComposePhase::finished: status_ = Status::finished; break;
        case ComposePhase::unavailable: status_ = Status::unavailable; break;
    }
    errorText_.clear();
    hasQuestion_ = s.question.has_value();
    progressNumber_ = std::clamp(s.completed + 1, 1, kComposeRoundLength);
    meanings_.clear();
    meaningsEnglish_ = meaningsDraft_ = false;
    literal_.clear();
    if (s.question) {
        const KanjiData &k = s.question->target;
        const MeaningDisplay md = kanjiMeaningDisplay(k.meaningsEn, k.meaningsIt, k.meaningsItStatus);
        meanings_ = md.meanings;
        meaningsEnglish_ = md.language == MeaningLanguage::english;
        meaningsDraft_ = md.isDraft;
        literal_ = k.literal;
    }
    slotTiles_.clear();
    // An empty slot becomes an empty string rather than being left out, so positions still match
    // the index that removeTile() expects.
    for (const auto &slot : s.slotTiles) slotTiles_ << slot.value_or(QString());
    reserve_ = s.reserve;
    // The set has no order, so the order of this list means nothing.
    wrongTiles_ = QStringList(s.wrongTiles.cbegin(), s.wrongTiles.cend());
    surrendered_ = s.surrendered;
    // The count is raised when a question closes, so this is already true while the eighth is
    // shown solved.
    lastOfRound_ = s.completed >= kComposeRoundLength;
    resultComposed_ = s.composed;
    resultFirstTry_ = s.firstTry;
    resultTotal_ = s.completed;
    composedKanji_ = s.composedKanji;
    newStamps_ = newStampItems(s.newStamps);
    // An empty literal in the other phases ends the subscription, so strokes are asked for only
    // once the answer is revealed.
    followStrokes(s.phase == ComposePhase::solved ? literal_ : QString());
    emit changed();
}

// Runs on every update, including those that the stroke listener itself triggers. It therefore
// subscribes only when the literal changes; otherwise it just reads the provider's current state
// again.
void ComposeScreenVm::followStrokes(const QString &literal) {
    if (literal != strokesLiteral_) {
        strokesLiteral_ = literal;
        strokesSub_ = literal.isEmpty() ? rx::Subscription()
                                        : container().listen(kanjiStrokesProvider(literal), [this] {
                                              if (live()) update();
                                          });
    }
    strokesStatus_ = StrokesStatus::loading;
    strokes_.clear();
    if (literal.isEmpty()) return;
    const auto s = container().state(kanjiStrokesProvider(literal));
    if (s.isLoading) return;
    // A failed load and a kanji without strokes look the same here: the solved question is shown
    // without them and no error is raised.
    if (s.hasError() || !s.value || s.value->isEmpty()) {
        strokesStatus_ = StrokesStatus::none;
        return;
    }
    strokesStatus_ = StrokesStatus::ready;
    strokes_ = strokeDataToVariantList(*s.value);
}

void ComposeScreenVm::placeTile(const QString &tile) {
    if (!live()) return;
    // The controller is null until the notifier's build() has passed its waits, and again after
    // disposal; a tap then does nothing.
    if (ComposeController *c = container().notifier(composeControllerProvider).controller())
        runLogged(QStringLiteral("ComposeScreen: "), c->placeTile(tile));
}

void ComposeScreenVm::removeTile(int index) {
    if (!live()) return;
    // Runs to its end at once, so unlike the other moves there is no task to hand to runLogged.
    if (ComposeController *c = container().notifier(composeControllerProvider).controller()) c->removeTile(index);
}

void ComposeScreenVm::surrender() {
    if (!live()) return;
    if (ComposeController *c = container().notifier(composeControllerProvider).controller())
        runLogged(QStringLiteral("ComposeScreen: "), c->surrender());
}

void ComposeScreenVm::next() {
    if (!live()) return;
    if (ComposeController *c = container().notifier(composeControllerProvider).controller())
        runLogged(QStringLiteral("ComposeScreen: "), c->next());
}

void ComposeScreenVm::replay() {
    // Invalidates the round only. The question source has its own provider, so the new round goes
    // on from its cursor.
    if (live()) container().invalidate(composeControllerProvider);
}

void ComposeScreenVm::exit() {
    if (live()) router().back(QStringLiteral("/today"));
}

}  // namespace mirelto
