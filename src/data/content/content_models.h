#pragma once

// The values in which the content store hands out learning content. Only ContentRepository
// builds them, from rows of the content database; everyone else reads them.

#include "domain/meaning_display.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace mirelto {

struct KanjiData {
    QString literal;
    int strokes = 0;
    int jlpt = 0;              // 1 (N1) to 5 (N5)
    QStringList onReadings;    // as stored, in katakana, marks included
    QStringList kunReadings;   // as stored, in hiragana, "." before the okurigana
    QStringList meaningsEn;
    QStringList meaningsIt;    // empty when the content has none
    QString meaningsItStatus;  // "none" and "draft" have a meaning
    QStringList components;    // as stored

    // Every on reading then every kun reading, in stored order, duplicates kept.
    QStringList allReadings() const;
    bool operator==(const KanjiData &) const = default;
};

struct VocabData {
    QString id;
    QString written;
    QString reading;
    int jlpt = 0;
    QStringList glossesEn;
    QStringList glossesIt;  // empty when the content has none

    // Italian glosses when one of them isn't blank, otherwise English; never a draft.
    MeaningDisplay meaning() const;
    // The reading normalised for answers: katakana folded to hiragana, marks removed.
    QString readingGame() const;
    bool operator==(const VocabData &) const = default;
};

struct SentenceData {
    QString ja;
    std::optional<QString> reading;
    QString en;
    std::optional<QString> it;

    // The Italian text is present and not blank.
    bool hasItalian() const;
    // The Italian text exactly as stored when hasItalian(), otherwise the English one.
    QString translation() const;
    bool operator==(const SentenceData &) const = default;
};

struct VocabExample {
    VocabData vocab;
    std::optional<SentenceData> sentence;  // none when the word has no linked sentence
    bool operator==(const VocabExample &) const = default;
};

// One stroke of a kanji or of a kana.
struct KanjiStrokeData {
    int index = 0;    // strokes come in ascending index
    QString svgPath;  // SVG path data in a 109 x 109 box
    bool operator==(const KanjiStrokeData &) const = default;
};

// One wrong reading stored for a word.
struct ReadingDistractorData {
    QString reading;
    QString kind;  // "composed" comes first
    bool operator==(const ReadingDistractorData &) const = default;
};

}  // namespace mirelto
