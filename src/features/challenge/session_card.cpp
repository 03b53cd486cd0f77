/*
 * Derives from a card's type how it is asked and which answers a typed card accepts, and produces
 * answered copies of a card. Both the question kind and the accepted readings are computed from
 * the type on demand, so they are not stored and cannot drift from it.
 */
#include "features/challenge/session_card.h"

namespace mirelto {

QuestionKind questionKindFor(CardType type) {
    switch (type) {
        case CardType::kanjiMeaning:
        case CardType::vocabMeaning: return QuestionKind::selfRated;
        case CardType::kanjiReading:
        case CardType::vocabReading: return QuestionKind::typedKana;
        case CardType::kanaReading: return QuestionKind::typedRomaji;
        case CardType::meaningToKanji:
        case CardType::soundToKana: return QuestionKind::multipleChoice;
        case CardType::kanaPresentation: return QuestionKind::presentation;
    }
    // Reached only by a value outside the listed types, which is then asked as a self-rated card.
    return QuestionKind::selfRated;
}

QString questionKindName(QuestionKind kind) {
    switch (kind) {
        case QuestionKind::selfRated: return QStringLiteral("selfRated");
        case QuestionKind::typedKana: return QStringLiteral("typedKana");
        case QuestionKind::typedRomaji: return QStringLiteral("typedRomaji");
        case QuestionKind::multipleChoice: return QStringLiteral("multipleChoice");
        case QuestionKind::presentation: return QStringLiteral("presentation");
    }
    return {};
}

QStringList SessionCardData::expectedReadings() const {
    switch (type) {
        // A card whose content was not filled in yields an empty list here instead of reading an
        // empty optional.
        case CardType::kanjiReading: return kanji ? kanji->allReadings() : QStringList{};
        case CardType::vocabReading: return vocab ? QStringList{vocab->reading} : QStringList{};
        case CardType::kanaReading: return kana ? kana->accepted() : QStringList{};
        default: return {};
    }
}

// Works on a copy, so the original card stays unanswered. The time is always overwritten, while an
// omitted rating or correctness keeps its old value; passing nullopt therefore cannot clear one.
// For a presentation the time alone is enough to make `isAnswered` true.
SessionCardData SessionCardData::copyWith(Instant at, std::optional<Rating> rating,
                                          std::optional<bool> correct) const {
    SessionCardData copy = *this;
    copy.answeredAt = at;
    if (rating) copy.answeredRating = rating;
    if (correct) copy.isCorrect = correct;
    return copy;
}

}  // namespace mirelto
