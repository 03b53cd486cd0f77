#pragma once

// The one reader of the content database: kanji, browse pages, candidates, look-alikes, words,
// sentences, strokes, distractors and useful readings, as content models. It runs on the main
// thread and answers synchronously; every value is bound as a parameter. Argument errors
// (ArgumentError) come before any query; database and decoding errors propagate unchanged.

#include "data/content/content_database.h"
#include "data/content/content_models.h"
#include "domain/kanji_readings.h"

#include <QList>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace mirelto {

class ContentRepository {
public:
    static constexpr int kBrowsePageSize = 60;
    static constexpr int kInListChunk = 800;
    static constexpr int kCandidatePageSize = 200;
    static constexpr int kNearStrokesLimit = 40;
    static constexpr int kVocabPerKanjiLevel = 500;

    // The database must outlive the repository.
    explicit ContentRepository(ContentDatabase &database) : db_(&database) {}

    // ---- kanji ----
    std::optional<KanjiData> kanji(const QString &literal) const;
    // In input order; literals without a row are skipped, one given twice comes twice.
    QList<KanjiData> kanjiByLiterals(const QStringList &literals) const;
    // The level in standard order (freq ascending, none last, then literal). Without a limit
    // the whole level, and the offset is ignored.
    QList<KanjiData> kanjiForLevel(int level, std::optional<int> limit = std::nullopt, int offset = 0) const;
    // One page of at most 60 kanji, N5 first, then standard order. `exclude`: literals to leave
    // out (an empty set filters nothing); `only`: literals to keep exclusively (an empty set gives
    // no page); `jlpt`: 1 to 5; `offset`: 0 or more; `query`: trimmed, blank means no search.
    // Throws ArgumentError "jlpt" or "offset".
    QList<KanjiData> browseKanji(const std::optional<QSet<QString>> &exclude,
                                 const std::optional<QSet<QString>> &only, std::optional<int> jlpt,
                                 int offset = 0, const QString &query = {}) const;
    // The statement and values browseKanji runs for these arguments (none when `only` is empty),
    // for measuring the query on its own. Throws as browseKanji does.
    struct Statement {
        QString sql;
        sql::Values params;
    };
    static std::optional<Statement> browseKanjiStatement(const std::optional<QSet<QString>> &exclude,
                                                         const std::optional<QSet<QString>> &only,
                                                         std::optional<int> jlpt, int offset = 0,
                                                         const QString &query = {});
    // Up to `count` kanji not in `excluded`, from N5 down to the target level, each level in
    // standard order. Throws ArgumentError "targetLevel".
    QList<KanjiData> newKanjiCandidatesForTarget(const QSet<QString> &excluded, int count,
                                                 int targetLevel) const;
    QList<KanjiData> newKanjiCandidates(const QSet<QString> &excluded, int level, int count) const;
    QList<KanjiData> otherKanjiAtLevel(int level, const QSet<QString> &excluded, int count) const;
    // The partners of the look-alike pairs holding `literal`, highest score first.
    QList<KanjiData> similarKanji(const QString &literal, int limit) const;
    // Up to 40 kanji of the level, nearest stroke count first.
    QList<KanjiData> kanjiNearStrokes(const QSet<QString> &excluded, int level, int strokes) const;
    // Level -> number of kanji; a level without kanji has no entry.
    QMap<int, int> kanjiCountsByLevel() const;
    // The JLPT level of every kanji, by literal (one light query, no model decoding).
    QHash<QString, int> kanjiLevels() const;
    int countKanji(int level) const;
    // One kanji per calendar day, walking the level in standard order from 1 January 2026.
    // A malformed day key throws the error of parseDateKey.
    std::optional<KanjiData> kanjiOfTheDay(const QString &dayKey, int level) const;
    // The decoded component list of every kanji of the level, in the database's row order.
    QList<QStringList> componentsForLevel(int level) const;
    // The "content_version" entry of the metadata, or nothing.
    std::optional<QString> contentVersion() const;

    // ---- words, sentences, strokes, distractors ----
    // At most 2 words holding the kanji and not excluded, easiest level first, down to the
    // target level. Throws ArgumentError "targetLevel".
    QList<VocabData> newVocabForKanji(const QSet<QString> &excludedIds, const QString &literal,
                                      int targetLevel) const;
    // In the order of `ids` (duplicates dropped); ids without a row are skipped.
    QList<VocabData> vocabByIds(const QStringList &ids) const;
    // The kanji's words at or easier than the target level, target level first, each with its
    // first sentence. Throws ArgumentError "targetLevel".
    QList<VocabExample> vocabWithExampleForKanji(const QString &literal, int targetLevel) const;
    // Word id -> its kanji literals, sorted; words without links have no entry.
    QMap<QString, QStringList> vocabKanjiLiterals(const QStringList &ids) const;
    // The N5 words whose written form or reading is one of `forms`.
    QList<VocabData> vocabN5ByForms(const QSet<QString> &forms) const;
    // N5 words, by id, written otherwise than their reading, read in hiragana (and ー) only.
    QList<VocabData> kanjiReadingVocab() const;
    // Words of the level, by id, written in kana only (written form equal to the reading).
    QList<VocabData> kanaOnlyVocab(int level) const;
    // Words flagged irregular at or easier than the level, N5 first, then by id. Throws
    // ArgumentError "maxJlptLevel".
    QList<VocabData> irregularReadingVocab(int maxJlptLevel) const;
    // "composed" first, then by reading.
    QList<ReadingDistractorData> readingDistractors(const QString &vocabId) const;
    // One entry per distinct literal (in text order): the readings that words at or easier
    // than the target level use. Throws ArgumentError "targetLevel".
    QMap<QString, QList<UsefulKanjiReading>> usefulReadingsForKanji(const QStringList &literals,
                                                                    int targetLevel) const;
    QList<KanjiStrokeData> strokes(const QString &literal) const;
    QList<KanjiStrokeData> kanaStrokes(const QString &kana) const;

private:
    QList<KanjiData> selectKanji(const QString &where, const sql::Values &params,
                                 const QString &tail = {}) const;
    QList<KanjiData> kanjiFromQuery(const QString &sql, const sql::Values &params) const;
    QList<VocabData> selectVocab(const QString &where, const sql::Values &params,
                                 const QString &tail = {}) const;
    QList<VocabData> vocabForKanji(const QString &literal, int level) const;
    QMap<QString, SentenceData> firstSentencesForVocabs(const QStringList &ids) const;
    QList<KanjiStrokeData> strokesFrom(const ContentTableInfo &table, const QString &literal) const;

    ContentDatabase *db_;

public:
    class TextCache;  // decoded list texts, shared between rows

private:
    TextCache &texts() const;
    mutable std::shared_ptr<TextCache> texts_;
};

// A list column's JSON text as its text elements: a value that is no array reads as an empty
// list and elements that are no text are dropped. Text that isn't JSON throws a FormatError.
QStringList decodeContentStringList(const QString &json);

}  // namespace mirelto
