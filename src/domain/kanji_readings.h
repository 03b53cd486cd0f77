#pragma once

#include "domain/random_source.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>

namespace mirelto {

// Readings come as stored in the content: on readings in katakana, kun readings in hiragana
// with "." before the okurigana, possibly with "-" marks. Texts are walked by code point.

// The readings of one kanji, as composition uses them.
struct KanjiReadings {
    QStringList onReadings;
    QStringList kunReadings;
};

// One word as composition sees it.
struct ReadingVocab {
    QString written;  // written form
    QString reading;  // reading in kana
    int jlpt = 5;     // 1 (N1) to 5 (N5)
};

// One reading of a kanji that words of the learner's levels use.
struct UsefulKanjiReading {
    QString reading;  // exactly as stored
    bool isOn = false;
    bool operator==(const UsefulKanjiReading &) const = default;
};

// A useful reading with the easiest level (the highest jlpt) of a word read with it: the reading
// is useful at every target level up to that one.
struct LeveledKanjiReading {
    UsefulKanjiReading reading;
    int easiestLevel = 0;
    bool operator==(const LeveledKanjiReading &) const = default;
};

// One kanji as a source of wrong reading options.
struct KanjiReadingInfo {
    QString literal;
    int jlpt = 5;
    QStringList onReadings;
    QStringList kunReadings;
    QStringList usefulOn;   // texts of its useful on readings
    QStringList usefulKun;  // texts of its useful kun readings
    bool isSimilar = false; // a look-alike of the kanji being asked
};

// Display form of a reading: dashes removed and trimmed; a kun reading shows its okurigana in
// parentheses (い.きる -> い(きる)); otherwise dots are dropped. Empty when nothing is left.
QString formatKanjiReading(const QString &reading, bool isOn);

// True when the text holds a CJK ideograph (the repetition mark 々 is not one).
bool containsKanji(QStringView text);
// True for a code point of the CJK ideograph ranges containsKanji looks for.
bool isKanjiCodePoint(char32_t cp);

// Every small っ (or ッ) is followed by a kana that can be doubled.
bool hasValidSokuon(QStringView reading);

// The reading pieces of a kanji: on readings in hiragana, then kun stems, without repeats.
QStringList kanjiCompositionReadings(const KanjiReadings &readings);

// The sound-changed forms of a piece: rendaku when not first, half-voicing after ん/っ,
// a final つ/ち/く/き turned into っ when not last. The piece itself comes first.
QStringList readingPieceVariants(const QString &piece, bool notLast, bool notFirst, bool afterNasal);

// True when `reading` can be spelt from the readings of the kanji of `written`, with the usual
// sound changes. `overrides` maps a code-point index of `written` to the readings used at that
// one place instead of the character's own.
bool canComposeReading(const QHash<QString, KanjiReadings> &readings,
                       const QHash<int, KanjiReadings> &overrides, const QString &reading,
                       const QString &written);

// The on and kun readings of `literal` that at least one word of jlpt >= targetLevel is read
// with where the kanji stands. Candidates in stored order, on first; each reading judged once.
QList<UsefulKanjiReading> usefulKanjiReadings(const QHash<QString, KanjiReadings> &readings,
                                              const QStringList &kunReadings,
                                              const QString &literal,
                                              const QStringList &onReadings, int targetLevel,
                                              const QList<ReadingVocab> &words);

// The same judgement for many kanji over one readings table (which must hold each kanji's own
// readings, outlive the judge and stay unchanged): the work that depends on the table alone is
// shared between them. A kanji without an entry in the table has no useful reading.
class UsefulReadingJudge {
public:
    explicit UsefulReadingJudge(const QHash<QString, KanjiReadings> &readings);
    ~UsefulReadingJudge();
    UsefulReadingJudge(const UsefulReadingJudge &) = delete;
    UsefulReadingJudge &operator=(const UsefulReadingJudge &) = delete;
    QList<UsefulKanjiReading> usefulReadings(const QString &literal, int targetLevel,
                                             const QList<ReadingVocab> &words);
    // The same judgement for every target level at once: the candidates some word (of any
    // level) is read with, in the order usefulReadings gives them, each with the easiest level
    // of such a word. usefulReadings(literal, t, words) holds exactly those whose level is >= t.
    QList<LeveledKanjiReading> readingLevels(const QString &literal, const QList<ReadingVocab> &words);

private:
    QList<UsefulKanjiReading> candidatesOf(const QString &literal) const;

    struct Cache;
    const QHash<QString, KanjiReadings> *readings_;
    std::unique_ptr<Cache> cache_;
};

// Up to `count` wrong readings (display forms) to offer beside `answer` for the kanji `asked`,
// drawn from the pool's readings of the answer's kind (on when it holds katakana) and ranked:
// useful first, look-alikes first, same level first, closer length first, then random.
// Draws one random key per option built; nothing when count < 1.
QStringList kanjiReadingOptions(const QList<KanjiReadingInfo> &pool, const QString &answer,
                                int count, RandomSource &random, const KanjiReadingInfo &asked);

}  // namespace mirelto
