#pragma once

// The questions of the kanji intruder: a prompt (the target's meanings, or one of its readings)
// and four kanji, the target and three look-alike intruders that could not also fit the prompt.
// `buildIntrusionQuestion` holds the pure selection rules; `IntrusionGameService` feeds it.

#include "data/content/content_models.h"
#include "features/games/common/intrusion_round.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace mirelto {

enum class IntrusionPromptKind { meaning, reading };

struct IntrusionQuestion {
    KanjiData target;
    IntrusionPromptKind kind = IntrusionPromptKind::meaning;
    QList<KanjiData> options;  // the target and three intruders, in display order
    std::optional<QString> reading;  // reading prompts only, already formatted

    bool operator==(const IntrusionQuestion &) const = default;
};

using IntrusionQuestionSource = IntrusionQuestionSourceBase<IntrusionQuestion>;

namespace intrusion {
inline constexpr int kBatchSize = 16;
inline constexpr int kSimilarLimit = 12;
inline constexpr int kIntruders = 3;
inline constexpr int kMinimumStudied = 3;
}  // namespace intrusion

// A meaning prompt when the target has a meaning-to-kanji card and meanings to show (it is never
// turned into a reading prompt); otherwise the first reading (on, then kun) for which three
// intruders can be found. Look-alikes are offered first, then same-level kanji near in strokes.
// With rotation r the target stands at position (4 - r) mod 4. None when no prompt works out.
std::optional<IntrusionQuestion> buildIntrusionQuestion(const QList<KanjiData> &near, bool hasMeaningCard,
                                                        const QList<KanjiData> &similar, const KanjiData &target,
                                                        int rotation);

// The reading as shown: dashes removed and trimmed; a kun reading's okurigana after the dot in
// parentheses (た.べる -> た(べる)), unless the dot is absent or first.
QString formatIntrusionReading(const QString &reading, bool isOn);

// Every meaning of both languages, split at commas and semicolons, trimmed and lower-cased.
QSet<QString> intrusionMeaningTokens(const KanjiData &kanji);

}  // namespace mirelto
