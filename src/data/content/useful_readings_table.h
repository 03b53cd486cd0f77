#pragma once

// The useful readings of every kanji of the content, at every target level, judged once. The
// content never changes while the program runs, so the answer is worked out a single time, off
// the main thread, over a connection of its own, and every later question is a lookup. The
// judgement is the one of ContentRepository::usefulReadingsForKanji; the table only keeps, for
// each reading, the easiest level of a word read with it. Beside it the table keeps the words
// with an irregular reading and their wrong readings, the race's other kind of question.

#include "data/content/content_models.h"
#include "domain/kanji_readings.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>

namespace mirelto {

class ContentDatabase;

class UsefulReadingsTable {
public:
    UsefulReadingsTable() = default;

    // Reads the kanji readings and the words of every kanji through `database` and judges them.
    // Database and decoding errors propagate.
    static UsefulReadingsTable build(ContentDatabase &database);
    // The same on a worker thread, over its own read-only connection to the file at `path`; the
    // future carries the error of a failed build.
    static QFuture<std::shared_ptr<const UsefulReadingsTable>> buildInBackground(const QString &path);

    // What usefulReadingsForKanji gives for the kanji at the target level (1 to 5): candidates
    // in stored order, on first; nothing for a literal without a kanji row.
    QList<UsefulKanjiReading> usefulReadings(const QString &literal, int targetLevel) const;
    qsizetype kanjiCount() const { return levels_.size(); }

    // The race's other question, from the same content: what irregularReadingVocab and
    // readingDistractors give, read once with the table.
    QList<VocabData> irregularReadingVocab(int maxJlptLevel) const;
    QList<ReadingDistractorData> readingDistractors(const QString &vocabId) const;

private:
    QHash<QString, QList<LeveledKanjiReading>> levels_;
    QList<VocabData> irregular_;  // every level, N5 first, then by id
    QHash<QString, QList<ReadingDistractorData>> distractors_;
};

}  // namespace mirelto
