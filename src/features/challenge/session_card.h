#pragma once

// One card of a daily session, with everything the review screen shows: the kanji, word or
// kana behind the stored item, the options of a multiple-choice card, the row of a presented
// kana and the answer already given.

#include "data/content/content_models.h"
#include "data/progress/progress_records.h"
#include "domain/instant.h"
#include "domain/kana_table.h"
#include "domain/scheduling.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace mirelto {

// How a card is asked. Lives only in memory.
enum class QuestionKind { selfRated, typedKana, typedRomaji, multipleChoice, presentation };

QuestionKind questionKindFor(CardType type);
QString questionKindName(QuestionKind kind);  // "selfRated"

struct SessionCardData {
    int position = 0;
    CardType type = CardType::kanjiMeaning;
    QString elementKey;
    SessionOrigin origin = SessionOrigin::review;
    std::optional<KanjiData> kanji;  // kanjiMeaning, kanjiReading, meaningToKanji
    std::optional<VocabData> vocab;  // vocabReading, vocabMeaning
    std::optional<KanaEntry> kana;   // kanaPresentation, kanaReading, soundToKana
    QList<KanjiData> options;        // meaningToKanji only
    QList<KanaEntry> kanaOptions;    // soundToKana only
    QList<KanaEntry> rowMembers;     // kanaPresentation only: the kana's row in table order
    QSet<QString> introducedKana;    // kanaPresentation only: kana keys with a card at build time
    std::optional<Rating> answeredRating;
    std::optional<bool> isCorrect;
    std::optional<Instant> answeredAt;

    QuestionKind questionKind() const { return questionKindFor(type); }
    // Answered when a rating or an answer time is set (a presentation only ever gets the time).
    bool isAnswered() const { return answeredRating.has_value() || answeredAt.has_value(); }
    // The accepted answers of a typed card: the kanji's on then kun readings, the word's
    // reading, or the kana's accepted romaji (canonical first); empty otherwise.
    QStringList expectedReadings() const;
    // A copy answered at `at`; rating and correctness replaced only when given.
    SessionCardData copyWith(Instant at, std::optional<Rating> rating = std::nullopt,
                             std::optional<bool> correct = std::nullopt) const;

    bool operator==(const SessionCardData &) const = default;
};

}  // namespace mirelto
