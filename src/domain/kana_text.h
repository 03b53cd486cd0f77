#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace mirelto {

// White space as answers and readings see it: ASCII white space, no-break space, the
// ideographic space and the other Unicode space separators (plus the BOM and line separators).
bool isWhiteSpace(char32_t cp);
// The text without white space at either end.
QString trimWhiteSpace(QStringView text);
// True when the text is empty or made only of white space.
bool isBlank(QStringView text);

// Katakana (U+30A1..U+30F6) folded to hiragana, then white space and the marks
// . ． ・ - － — – 〜 ~ 、 。 , removed. The long mark ー stays.
QString normalizeKana(QStringView text);
// Every hiragana code point (U+3041..U+3096) moved to its katakana partner.
QString toKatakana(QStringView text);

// The voiced (か -> が, ち -> ぢ) and half-voiced (は -> ぱ) partner of a plain hiragana code
// point, or 0 when it has none.
char32_t voicedKana(char32_t hiragana);
char32_t halfVoicedKana(char32_t hiragana);

// The two forms a search text is matched in: normalized (hiragana) and its katakana.
struct KanaSearchForms {
    QString hiragana;
    QString katakana;
    bool operator==(const KanaSearchForms &) const = default;
};
KanaSearchForms kanaSearchForms(QStringView text);

// Non-empty and only hiragana, katakana or the long mark ー.
bool isKanaText(QStringView text);
// Non-empty and only katakana or the long mark ー.
bool isKatakanaText(QStringView text);

// The normalized answers accepted for an expected reading, which may mark its okurigana with a
// dot (あたら.しい accepts あたらしい and the stem あたら). Distinct, in insertion order.
QStringList kanaAnswerVariants(QStringView expected);
// True when the normalized answer is not empty and one of the expected reading's variants.
bool matchesKanaAnswer(QStringView expected, QStringView answer);
bool matchesAnyKanaAnswer(const QStringList &expected, QStringView answer);

// The canonical romaji of one unit of a kana word (syllable, small tsu, long mark or nasal).
struct KanaRomajiSegment {
    int start = 0;   // index of the unit's first character in the word, in code points
    int length = 0;  // characters covered (1 or 2)
    QString romaji;  // may be empty (a small tsu with nothing to double)
    bool operator==(const KanaRomajiSegment &) const = default;
};
// The word's segments in order; nullopt for an empty word or one holding a character that is
// neither part of a kana-table literal nor っ, ッ or ー.
std::optional<QList<KanaRomajiSegment>> kanaRomajiSegments(QStringView word);
// The canonical transcription shown to the learner ("gakkou"), or nullopt as above.
std::optional<QString> kanaToRomaji(QStringView word);
// True when the typed romaji reads the word with any accepted spelling of its syllables.
// Case, inner white space and curly apostrophes are ignored.
bool matchesKanaRomaji(QStringView word, QStringView answer);
// The first segment whose canonical romaji the answer lacks at its place, or nullopt when all
// match or the word cannot be split.
std::optional<KanaRomajiSegment> firstWrongKanaSegment(QStringView word, QStringView answer);

}  // namespace mirelto
