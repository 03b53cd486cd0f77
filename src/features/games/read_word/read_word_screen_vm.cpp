/*
 * Flattens the state of the round into the fields that the screen reads, and forwards the player's
 * actions to the controller. Provider changes arrive in update, which handles loading and errors
 * itself and leaves a value to show. Either way one changed signal goes out after the fields are
 * set, so the screen never reads a half-updated word.
 */
#include "features/games/read_word/read_word_screen_vm.h"

#include "domain/errors.h"
#include "domain/kana_text.h"
#include "features/games/read_word/read_word_providers.h"

#include "features/games/common/logged_action.h"

#include <QCoro/QCoroTask>
#include <QDebug>

#include <algorithm>

namespace mirelto {

QList<ReadWordSegmentModel> readWordSegments(const QString &kana, std::optional<int> wrongStart) {
    const auto segments = kanaRomajiSegments(kana);
    // Text that cannot be transcribed gives no segments at all.
    if (!segments) return {};
    const QList<uint> cps = kana.toUcs4();
    QList<ReadWordSegmentModel> out;
    for (const KanaRomajiSegment &s : *segments) {
        const QString text = QString::fromUcs4(reinterpret_cast<const char32_t *>(cps.constData() + s.start), s.length);
        // Both starts count characters, not UTF-16 units, so the wrong start matches the start of
        // at most one segment.
        out.push_back({s.start, text, wrongStart && *wrongStart == s.start});
    }
    return out;
}

void ReadWordScreenVm::attach() {
    follow(readWordControllerProvider, [this] { update(); });
    update();
}

void ReadWordScreenVm::update() {
    const auto value = container().state(readWordControllerProvider);
    // Loading is tested first, so it hides any value or error still held from before. The word
    // fields keep their old contents meanwhile; only the status tells that they are out of date.
    if (value.isLoading) {
        status_ = Status::loading;
    } else if (value.hasError()) {
        status_ = Status::error;
        errorText_ = value.errorText();
    } else if (value.value) {
        show(*value.value);
        // show has already emitted changed; going on would emit it twice.
        return;
    }
    emit changed();
}

void ReadWordScreenVm::show(const ReadWordUiState &s) {
    switch (s.phase) {
        case ReadWordPhase::playing: status_ = Status::playing; break;
        case ReadWordPhase::feedback: status_ = Status::feedback; break;
        case ReadWordPhase::finished: status_ = Status::finished; break;
        case ReadWordPhase::unavailable: status_ = Status::unavailable; break;
    }
    errorText_.clear();
    const ReadWord *w = s.current();
    // In a finished or unavailable round there is no current word, and the fields that depend on
    // it are emptied below.
    hasWord_ = w != nullptr;
    index_ = s.index;
    wordCount_ = static_cast<int>(s.words.size());
    // Index 9 of 10 words gives 10. With no words the upper bound would be 0, below the lower one,
    // which std::clamp does not allow; the inner max makes the result 1.
    wordNumber_ = std::clamp(s.index + 1, 1, std::max(1, wordCount_));
    word_ = w ? w->kana : QString();
    // Before the answer there is no feedback, so no segment is marked wrong; after a correct one
    // the start is empty as well.
    segments_ = w ? readWordSegments(w->kana, s.feedback ? s.feedback->wrongSegmentStart : std::nullopt)
                  : QList<ReadWordSegmentModel>{};
    kanjiForm_ = w && w->kanji ? *w->kanji : QString();
    meanings_ = w ? w->meaning.meanings : QStringList{};
    meaningsEnglish_ = w && w->meaning.language == MeaningLanguage::english;
    meaningsDraft_ = w && w->meaning.isDraft;
    answerCorrect_ = s.feedback && s.feedback->correct;
    canonicalRomaji_ = s.feedback ? s.feedback->canonicalRomaji : QString();
    correctCount_ = s.correct;
    answeredCount_ = s.answered;
    emit changed();
}

QVariantList ReadWordScreenVm::resultRows() const {
    // The total comes from the answered counter, because the word list is cleared when the round
    // finishes and wordCount_ is then 0.
    return {QVariantMap{{QStringLiteral("key"), QStringLiteral("readWord.result.correct")},
                        {QStringLiteral("label"), QStringLiteral("Giuste al primo colpo")},
                        {QStringLiteral("value"), QString::number(correctCount_)}},
            QVariantMap{{QStringLiteral("key"), QStringLiteral("readWord.result.total")},
                        {QStringLiteral("label"), QStringLiteral("Parole del round")},
                        {QStringLiteral("value"), QString::number(answeredCount_)}}};
}

void ReadWordScreenVm::submit(const QString &answer) {
    // Stops a blank answer before a task is started; the controller ignores one as well.
    if (!live() || isBlank(answer)) return;
    if (ReadWordController *c = container().notifier(readWordControllerProvider).controller())
        runLogged(QStringLiteral("ReadWordScreen: "), c->submit(answer));
}

void ReadWordScreenVm::next() {
    if (!live()) return;
    if (ReadWordController *c = container().notifier(readWordControllerProvider).controller()) c->next();
}

void ReadWordScreenVm::replay() {
    // Discards the round with its controller; the build that follows asks the source for a new set
    // of words.
    if (live()) container().invalidate(readWordControllerProvider);
}

void ReadWordScreenVm::exit() {
    if (live()) router().back(QStringLiteral("/today"));
}

}  // namespace mirelto
