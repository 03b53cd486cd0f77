#pragma once

// The tables of the read-only content database: one description per table (columns, types,
// nullability, default, check, primary key) and one immutable row class per table that decodes
// a result row. The program never creates or writes these tables; the creation statements exist
// so that tools and tests can build a database of the same shape.

#include "data/sql/sqlite.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <tuple>
#include <vector>

namespace mirelto {

enum class ContentColumnType { text, integer, boolean };

struct ContentColumnInfo {
    QString name;    // SQL name, lower snake case
    QString field;   // row-field name, lower camel case
    ContentColumnType type = ContentColumnType::text;
    bool nullable = false;
    std::optional<QString> defaultSql;  // SQL text of the default, when there is one
    std::optional<QString> checkSql;    // SQL text of the check, when there is one

    QString sqlType() const;  // "TEXT" or "INTEGER"
    bool operator==(const ContentColumnInfo &) const = default;
};

struct ContentTableInfo {
    QString name;
    QString rowClass;  // name of the row class, for the text form
    std::vector<ContentColumnInfo> columns;
    QStringList primaryKey;

    const ContentColumnInfo &column(QStringView sqlName) const;
    // "CREATE TABLE <name> (...)" with every column and the primary key.
    QString createStatement() const;
    // The columns for a SELECT list: "a, b" without a prefix; with one, each column qualified by
    // the table and named "<prefix>.<column>" so that joined rows decode by prefix.
    QString selectList(QStringView prefix = {}) const;
};

// ---- rows ------------------------------------------------------------------------------------

struct KanjiRow {
    QString literal;
    std::int64_t strokes = 0;
    std::int64_t jlpt = 0;
    std::optional<std::int64_t> freq;
    std::optional<std::int64_t> grade;
    QString onReadings;
    QString kunReadings;
    QString meaningsEn;
    std::optional<QString> meaningsIt;
    QString meaningsItStatus;
    QString components;

    static const ContentTableInfo &table();
    // Decodes a result row; with a prefix each column is read from "<prefix>.<column>".
    // A NULL in a column that isn't nullable, or a value that doesn't fit its type, throws.
    static KanjiRow map(const sql::ResultRow &row, QStringView prefix = {});
    auto fields() const {
        return std::tie(literal, strokes, jlpt, freq, grade, onReadings, kunReadings, meaningsEn,
                        meaningsIt, meaningsItStatus, components);
    }
    bool operator==(const KanjiRow &) const = default;
};

// Strokes of a kanji or of a kana: both tables have the same columns, but their rows are of
// two distinct classes (a kanji stroke is never equal to a kana stroke).
template <class Tag>
struct BasicStrokeRow {
    QString literal;
    std::int64_t idx = 0;
    QString svgPath;

    static const ContentTableInfo &table();
    static BasicStrokeRow map(const sql::ResultRow &row, QStringView prefix = {});
    auto fields() const { return std::tie(literal, idx, svgPath); }
    bool operator==(const BasicStrokeRow &) const = default;
};
struct KanjiStrokesTag;
struct KanaStrokesTag;
using KanjiStrokeRow = BasicStrokeRow<KanjiStrokesTag>;
using KanaStrokeRow = BasicStrokeRow<KanaStrokesTag>;
template <>
const ContentTableInfo &KanjiStrokeRow::table();
template <>
const ContentTableInfo &KanaStrokeRow::table();

struct VocabRow {
    QString id;
    QString written;
    QString reading;
    std::int64_t jlpt = 0;
    QString glossesEn;
    std::optional<QString> glossesIt;
    QString pos;
    bool readingIrregular = false;
    std::optional<QString> readingIrregularSource;

    static const ContentTableInfo &table();
    static VocabRow map(const sql::ResultRow &row, QStringView prefix = {});
    auto fields() const {
        return std::tie(id, written, reading, jlpt, glossesEn, glossesIt, pos, readingIrregular,
                        readingIrregularSource);
    }
    bool operator==(const VocabRow &) const = default;
};

struct VocabReadingDistractorRow {
    QString vocabId;
    QString reading;
    QString kind;

    static const ContentTableInfo &table();
    static VocabReadingDistractorRow map(const sql::ResultRow &row, QStringView prefix = {});
    auto fields() const { return std::tie(vocabId, reading, kind); }
    bool operator==(const VocabReadingDistractorRow &) const = default;
};

struct VocabKanjiRow {
    QString vocabId;
    QString literal;

    static const ContentTableInfo &table();
    static VocabKanjiRow map(const sql::ResultRow &row, QStringView prefix = {});
    auto fields() const { return std::tie(vocabId, literal); }
    bool operator==(const VocabKanjiRow &) const = default;
};

struct SentenceRow {
    QString id;
    QString ja;
    std::optional<QString> reading;
    QString en;
    std::optional<QString> it;

    static const ContentTableInfo &table();
    static SentenceRow map(const sql::ResultRow &row, QStringView prefix = {});
    auto fields() const { return std::tie(id, ja, reading, en, it); }
    bool operator==(const SentenceRow &) const = default;
};

struct VocabSentenceRow {
    QString vocabId;
    QString sentenceId;

    static const ContentTableInfo &table();
    static VocabSentenceRow map(const sql::ResultRow &row, QStringView prefix = {});
    auto fields() const { return std::tie(vocabId, sentenceId); }
    bool operator==(const VocabSentenceRow &) const = default;
};

struct SimilarKanjiRow {
    QString a;
    QString b;
    std::int64_t score = 0;

    static const ContentTableInfo &table();
    static SimilarKanjiRow map(const sql::ResultRow &row, QStringView prefix = {});
    auto fields() const { return std::tie(a, b, score); }
    bool operator==(const SimilarKanjiRow &) const = default;
};

struct ContentMetaRow {
    QString key;
    QString value;

    static const ContentTableInfo &table();
    static ContentMetaRow map(const sql::ResultRow &row, QStringView prefix = {});
    auto fields() const { return std::tie(key, value); }
    bool operator==(const ContentMetaRow &) const = default;
};

// The ten tables in schema order.
const std::vector<const ContentTableInfo *> &allContentTables();
// The creation statements of the ten tables, in schema order.
QStringList contentSchemaStatements();

// Text form "KanjiRow(literal: 日, strokes: 4, ...)"; a null field reads "null".
QString toString(const KanjiRow &row);
QString toString(const KanjiStrokeRow &row);
QString toString(const KanaStrokeRow &row);
QString toString(const VocabRow &row);
QString toString(const VocabReadingDistractorRow &row);
QString toString(const VocabKanjiRow &row);
QString toString(const SentenceRow &row);
QString toString(const VocabSentenceRow &row);
QString toString(const SimilarKanjiRow &row);
QString toString(const ContentMetaRow &row);

// Hash over every field in column order.
std::size_t qHash(const KanjiRow &row, std::size_t seed = 0);
std::size_t qHash(const KanjiStrokeRow &row, std::size_t seed = 0);
std::size_t qHash(const KanaStrokeRow &row, std::size_t seed = 0);
std::size_t qHash(const VocabRow &row, std::size_t seed = 0);
std::size_t qHash(const VocabReadingDistractorRow &row, std::size_t seed = 0);
std::size_t qHash(const VocabKanjiRow &row, std::size_t seed = 0);
std::size_t qHash(const SentenceRow &row, std::size_t seed = 0);
std::size_t qHash(const VocabSentenceRow &row, std::size_t seed = 0);
std::size_t qHash(const SimilarKanjiRow &row, std::size_t seed = 0);
std::size_t qHash(const ContentMetaRow &row, std::size_t seed = 0);

// Reads the columns of one table from a result row, by SQL name (or "<prefix>.<name>") and with
// the decoding rules of the content tables. Used by the row classes and by the repository.
class ContentColumnReader {
public:
    ContentColumnReader(const sql::ResultRow &row, const ContentTableInfo &table, QStringView prefix);
    QString text(QStringView column) const;
    std::optional<QString> optionalText(QStringView column) const;
    std::int64_t integer(QStringView column) const;
    std::optional<std::int64_t> optionalInteger(QStringView column) const;
    bool boolean(QStringView column) const;

private:
    const sql::Value &value(QStringView column) const;
    const sql::Value &required(QStringView column) const;

    const sql::ResultRow &row_;
    const ContentTableInfo &table_;
    QString prefix_;
    mutable qsizetype next_ = 0;  // where the next column is looked for first
};

}  // namespace mirelto
