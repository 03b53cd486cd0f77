/*
 * Loads kanji readings, the words that use them and the irregular words with their distractors
 * into memory, so that later questions are answered without SQL. build() fills the table in one
 * go, and buildInBackground() runs it on a worker thread and hands out a shared const result. The
 * query methods are const and merely filter or look up what was loaded.
 */
#include "data/content/useful_readings_table.h"

#include "data/content/content_database.h"
#include "data/content/content_repository.h"
#include "data/content/content_row_decoding.h"
#include "domain/errors.h"

#include <QtConcurrent/QtConcurrentRun>

#include <sqlite3.h>

namespace mirelto {

namespace {

// A column of another type fails the build as it fails the repository's reading of it.
QString textColumn(const sql::Statement &st, int col, const char *table) {
    content_rows::requireColumnType(st, col, SQLITE_TEXT, table);
    return st.text(col);
}

}  // namespace

UsefulReadingsTable UsefulReadingsTable::build(ContentDatabase &database) {
    QHash<QString, KanjiReadings> readings;
    database.forEachRow(QStringLiteral("SELECT literal, on_readings, kun_readings FROM kanji"), {},
                        [&](const sql::Statement &st) {
                            readings.insert(textColumn(st, 0, "kanji"),
                                            KanjiReadings{decodeContentStringList(textColumn(st, 1, "kanji")),
                                                          decodeContentStringList(textColumn(st, 2, "kanji"))});
                        });

    // The words of each kanji as the repository joins them, grouped by kanji.
    QHash<QString, QList<ReadingVocab>> wordsByLiteral;
    wordsByLiteral.reserve(readings.size());
    database.forEachRow(QStringLiteral("SELECT vocab_kanji.literal, vocab.written, vocab.reading, vocab.jlpt "
                                       "FROM vocab_kanji JOIN vocab ON vocab.id = vocab_kanji.vocab_id"),
                        {}, [&](const sql::Statement &st) {
                            if (sqlite3_column_type(st.handle(), 3) == SQLITE_NULL) return;  // never >= a level
                            // Runs after the null test, so a word without a level is skipped while
                            // a level of another type is an error.
                            content_rows::requireColumnType(st, 3, SQLITE_INTEGER, "vocab");
                            wordsByLiteral[textColumn(st, 0, "vocab_kanji")].push_back(ReadingVocab{
                                textColumn(st, 1, "vocab"), textColumn(st, 2, "vocab"), st.integer(3)});
                        });

    UsefulReadingsTable table;
    table.levels_.reserve(readings.size());
    // Created once readings is complete; the map isn't changed after this.
    UsefulReadingJudge judge(readings);
    for (auto it = readings.cbegin(); it != readings.cend(); ++it) {
        // constFind doesn't insert an empty entry as operator[] would. The loop follows readings,
        // so words linked to a literal absent from kanji are dropped.
        const auto words = wordsByLiteral.constFind(it.key());
        if (words == wordsByLiteral.constEnd()) continue;
        QList<LeveledKanjiReading> levels = judge.readingLevels(it.key(), *words);
        if (!levels.isEmpty()) table.levels_.insert(it.key(), std::move(levels));
    }

    const ContentRepository repository(database);
    // Loaded once with limit 1; irregularReadingVocab() can only narrow this list, never widen it.
    table.irregular_ = repository.irregularReadingVocab(1);
    for (const VocabData &w : std::as_const(table.irregular_))
        table.distractors_.insert(w.id, repository.readingDistractors(w.id));
    return table;
}

QFuture<std::shared_ptr<const UsefulReadingsTable>> UsefulReadingsTable::buildInBackground(const QString &path) {
    // The path is captured by value because the caller's string may be gone when the task runs. An
    // exception from the build is kept in the future and rethrown when its result is fetched.
    return QtConcurrent::run([path]() -> std::shared_ptr<const UsefulReadingsTable> {
        // The worker opens its own connection instead of sharing one with the calling thread.
        ContentDatabase own(path);
        auto table = std::make_shared<const UsefulReadingsTable>(build(own));
        own.close();
        return table;
    });
}

// Larger numbers are easier levels: a target of 3 keeps readings whose easiestLevel is 5, 4 or 3.
// An unknown kanji gives an empty list.
QList<UsefulKanjiReading> UsefulReadingsTable::usefulReadings(const QString &literal, int targetLevel) const {
    QList<UsefulKanjiReading> out;
    const auto it = levels_.constFind(literal);
    if (it == levels_.constEnd()) return out;
    for (const LeveledKanjiReading &r : *it)
        if (r.easiestLevel >= targetLevel) out.push_back(r.reading);
    return out;
}

}  // namespace mirelto

namespace mirelto {

// Despite the name, the limit is a lower bound on the number: 4 keeps words of level 4 and 5.
QList<VocabData> UsefulReadingsTable::irregularReadingVocab(int maxJlptLevel) const {
    QList<VocabData> out;
    for (const VocabData &w : irregular_)
        if (w.jlpt >= maxJlptLevel) out.push_back(w);
    return out;
}

// An unknown id yields an empty list, the same answer as for a word without distractors.
QList<ReadingDistractorData> UsefulReadingsTable::readingDistractors(const QString &vocabId) const {
    return distractors_.value(vocabId);
}

}  // namespace mirelto
