/*
 * Turns the state of the reading race into the models its screen shows and passes the player's
 * actions back to the round. attach() follows the controller's provider, and a change it reports
 * runs update(), which picks loading, error or the question view. The detail and the round model
 * are built from the same state, so prompt, options and feedback belong to one question. answer()
 * and next() act on the current controller, while replay() invalidates the provider; their effects
 * come back through the followed state.
 */
#include "reading_race_vm.h"

#include "domain/kana_text.h"
#include "domain/kanji_readings.h"
#include "domain/meaning_display.h"
#include "features/games/reading_race/reading_race_controller.h"
#include "features/games/reading_race/reading_race_providers.h"
#include "l10n/app_localizations.h"

namespace mirelto {

namespace {
const QString kLogPrefix = QStringLiteral("ReadingRaceScreen: ");
const QString kKeyPrefix = QStringLiteral("readingRace");

// Formats first and joins afterwards, so a reading whose formatted text is empty leaves no stray
// separator: three readings of which the second formats to nothing give two items and one comma.
QString joinedReadings(const QStringList &readings, bool isOn) {
    QStringList shown;
    for (const QString &r : readings) {
        const QString f = formatKanjiReading(r, isOn);
        if (!f.isEmpty()) shown << f;
    }
    return shown.join(QStringLiteral(", "));
}
}  // namespace

TimedRoundModel readingRaceRoundModel(const IntrusionRoundUiState<ReadingRaceQuestion> &state) {
    QList<TimedOptionModel> options;
    QString correctLine;
    if (state.question) {
        // The right option is found by comparing text with the answer, so two options with equal
        // text would both be marked as right.
        for (const QString &o : state.question->options)
            options.push_back(timedOption(o, o, o == state.question->answer, state.feedback));
        correctLine = AppLocalizations::of().readingRaceCorrectAnswer(state.question->answer);
    }
    // The prompt carries its own question, so the card has no separate question line.
    TimedRoundModel m = timedRoundModel(state, kKeyPrefix, std::move(options), correctLine, QString());
    if (state.phase == IntrusionPhase::finished) m.resultRows = readingRaceResultRows(state);
    return m;
}

QList<GameResultRowData> readingRaceResultRows(const IntrusionRoundUiState<ReadingRaceQuestion> &state) {
    // Right answers and total come from the round's result, the special readings from
    // categoryCounts; a round that counted none has no such key and shows 0.
    const IntrusionRoundResult r = state.result();
    return {{kKeyPrefix + QStringLiteral(".result.correct"), QStringLiteral("Risposte giuste"), QString::number(r.correct)},
            {kKeyPrefix + QStringLiteral(".result.special"), QStringLiteral("Letture speciali indovinate"),
             QString::number(state.categoryCounts.value(kReadingRaceIrregularCount))},
            {kKeyPrefix + QStringLiteral(".result.total"), QStringLiteral("Domande"), QString::number(r.total)}};
}

ReadingRaceDetailModel readingRaceDetail(const IntrusionRoundUiState<ReadingRaceQuestion> &state) {
    ReadingRaceDetailModel d;
    // Without a question the default model goes back, with empty texts and false flags.
    if (!state.question) return d;
    const ReadingRaceQuestion &q = *state.question;
    d.prompt = q.prompt();
    MeaningDisplay meaning;
    // The word branch needs both the kind and a word; otherwise the kanji is tried, and with
    // neither of them the prompt stands beside an empty meaning.
    if (q.kind == ReadingRaceQuestionKind::irregularReading && q.vocab) {
        d.irregular = true;
        d.reading = normalizeKana(q.vocab->reading);
        meaning = vocabMeaningDisplay(q.vocab->glossesEn, q.vocab->glossesIt);
    } else if (q.kanji) {
        d.kanjiQuestion = AppLocalizations::of().readingRaceKanjiQuestion(q.kanji->literal);
        d.onReadings = joinedReadings(q.kanji->onReadings, true);
        d.kunReadings = joinedReadings(q.kanji->kunReadings, false);
        meaning = kanjiMeaningDisplay(q.kanji->meaningsEn, q.kanji->meaningsIt, q.kanji->meaningsItStatus);
    }
    d.meanings = meaning.meanings;
    d.meaningEnglish = meaning.language == MeaningLanguage::english;
    d.meaningDraft = meaning.isDraft;
    return d;
}

void ReadingRaceVm::attach() {
    follow(readingRaceControllerProvider, [this] { update(); });
    update();
}

void ReadingRaceVm::update() {
    try {
        const auto s = container().state(readingRaceControllerProvider);
        // A state with neither value nor error counts as loading too, so the last branch can
        // dereference s.value.
        if (s.isLoading || (!s.hasValue() && !s.hasError())) {
            showLoading();
        } else if (s.hasError()) {
            showError(s.errorText());
        } else {
            // The detail is stored before show() is called, so a reader notified during that call
            // gets the detail of the same question.
            detail_ = readingRaceDetail(*s.value);
            show(s.value->phase, readingRaceRoundModel(*s.value));
        }
    } catch (...) {
        qDebug().noquote() << kLogPrefix + describeCurrentException();
    }
}

void ReadingRaceVm::answer(const QString &text) {
    if (!live()) return;
    if (auto *c = container().notifier(readingRaceControllerProvider).controller())
        runAction(c->answer(text), kLogPrefix);
}

void ReadingRaceVm::next() {
    if (!live()) return;
    if (auto *c = container().notifier(readingRaceControllerProvider).controller())
        runAction(c->next(), kLogPrefix);
}

// Needs no controller, unlike answer() and next(), so it also serves as a retry after a build that
// failed.
void ReadingRaceVm::replay() {
    if (live()) container().invalidate(readingRaceControllerProvider);
}

}  // namespace mirelto
