/*
 * Runs the kana table, the stroke panel and the rules screen: each view model listens to a
 * provider, maps its state to a screen status and emits changed() so that the bindings read the
 * new values. Setters store their input at once but read the provider only when live; before that
 * attach() does the first read. Retries invalidate the provider and let the listener bring the new
 * state.
 */
#include "features/kana/kana_vm.h"

#include "app/router/router.h"
#include "domain/kana_table.h"
#include "domain/kana_text.h"
#include "domain/meaning_display.h"
#include "features/kanji_detail/kanji_detail_data.h"
#include "features/strokes/kanji_strokes.h"

namespace mirelto {


void KanaTableVm::setSystem(const QString &s) {
    // Normalised before the comparison, so an unknown name given while hiragana is shown changes
    // nothing and emits nothing.
    const QString next = s == QLatin1String("katakana") ? s : QStringLiteral("hiragana");
    if (next == system_) return;
    system_ = next;
    if (live()) update();
    else emit changed();
}

void KanaTableVm::attach() {
    follow(kanaStudyInfosProvider, [this] { update(); });
    update();
}

void KanaTableVm::update() {
    const auto s = container().state(kanaStudyInfosProvider);
    // Loading wins here even when an earlier value exists, whereas the strokes and the rules keep
    // showing a value they already have.
    if (s.isLoading) {
        status_ = ScreenStatus::Loading;
    } else if (s.hasError()) {
        status_ = ScreenStatus::Error;
        errorText_ = s.errorText();
    } else {
        status_ = ScreenStatus::Data;
        // The grids are rebuilt from the loaded infos and system_, so switching the system needs
        // no new query.
        sections_ = kanaTableSections(system_ == QLatin1String("katakana") ? KanaSystem::katakana : KanaSystem::hiragana,
                                      s.value.value_or(QHash<QString, KanjiStudyInfo>{}));
    }
    emit changed();
}

void KanaTableVm::retry() {
    if (live()) container().invalidate(kanaStudyInfosProvider);
}

void KanaTableVm::back() {
    if (live()) router().back(QStringLiteral("/today"));
}

void KanaTableVm::openRules() {
    if (live()) router().push(QStringLiteral("/kana/rules"));
}

void KanaStrokesVm::setCharacter(const QString &c) {
    if (c == character_) return;
    character_ = c;
    if (live()) subscribe();
    else emit changed();
}

void KanaStrokesVm::attach() { subscribe(); }

void KanaStrokesVm::subscribe() {
    if (character_.isEmpty()) return;
    // The provider is chosen by character_, as in update(), so a new character must be stored
    // before this runs.
    sub_ = container().listen(kanaStrokesProvider(character_), [this] {
        if (live()) update();
    });
    update();
}

void KanaStrokesVm::update() {
    const auto s = container().state(kanaStrokesProvider(character_));
    if (s.isLoading && !s.hasValue()) {
        status_ = ScreenStatus::Loading;
    } else if (s.hasError() || !s.value || s.value->isEmpty()) {
        // A failed load and a kana without strokes look the same to the panel; clearing removes
        // the drawing of an earlier character.
        status_ = ScreenStatus::Empty;
        strokes_.clear();
    } else {
        status_ = ScreenStatus::Data;
        strokes_ = strokeDataToVariantList(*s.value);
    }
    emit changed();
}

void KanaRulesVm::attach() {
    follow(kanaRuleExamplesProvider, [this] { update(); });
    update();
}

void KanaRulesVm::update() {
    const auto s = container().state(kanaRuleExamplesProvider);
    // A reload with a value at hand passes this test and the next one and reaches the last, so the
    // rules stay visible; an error shows once loading has ended.
    if (s.isLoading && !s.hasValue()) {
        status_ = ScreenStatus::Loading;
    } else if (s.hasError() && !s.isLoading) {
        status_ = ScreenStatus::Error;
        errorText_ = s.errorText();
    } else if (s.value) {
        status_ = ScreenStatus::Data;
        sections_ = kanaRuleSections(*s.value);
    }
    emit changed();
}

void KanaRulesVm::retry() {
    if (live()) container().invalidate(kanaRuleExamplesProvider);
}

void KanaRulesVm::back() {
    if (live()) router().back(QStringLiteral("/kana"));
}

void KanaRulesVm::openReadWord() {
    if (live()) router().push(QStringLiteral("/games/read-word"));
}

}  // namespace mirelto
