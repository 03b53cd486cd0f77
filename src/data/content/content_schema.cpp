/*
 * Describes the content tables as data and turns query results into typed rows. A row type's
 * table() holds the ordered column list from which the CREATE TABLE and SELECT texts are
 * generated, so a query built from selectList() and a later map() with the same prefix agree on
 * column names. map() wraps the result row in a ContentColumnReader, which finds values by name,
 * applies the null and type rules and throws on a misfit. Text forms and hashes walk fields()
 * instead, and the text form pairs those fields with the column list by position, so the two must
 * keep the same order.
 */
#include "data/content/content_schema.h"

#include "domain/errors.h"

#include <QHashFunctions>

#include <cmath>

namespace mirelto {

namespace {

// Leaves the default and the check unset; a column that needs them has them filled in afterwards,
// as VocabRow::table() does. Names go through fromLatin1, so they must stay within Latin-1.
ContentColumnInfo col(const char *name, const char *field, ContentColumnType type, bool nullable = false) {
    return ContentColumnInfo{QString::fromLatin1(name), QString::fromLatin1(field), type, nullable, {}, {}};
}

ContentColumnInfo textCol(const char *name, const char *field) { return col(name, field, ContentColumnType::text); }
ContentColumnInfo optTextCol(const char *name, const char *field) {
    return col(name, field, ContentColumnType::text, true);
}
ContentColumnInfo intCol(const char *name, const char *field) { return col(name, field, ContentColumnType::integer); }

// The order of the columns is significant: rowText takes the label of field i from columns[i], so
// the list needs one entry per element of the row's fields(), in the same order.
ContentTableInfo makeTable(const char *name, const char *rowClass, std::vector<ContentColumnInfo> columns,
                    QStringList primaryKey) {
    return ContentTableInfo{QString::fromLatin1(name), QString::fromLatin1(rowClass), std::move(columns),
                     std::move(primaryKey)};
}

// Both stroke tables get their columns here, so a change affects kanji and kana alike. The key is
// the pair (literal, idx): a character has many strokes but only one per idx.
ContentTableInfo strokesTable(const char *name, const char *rowClass) {
    return makeTable(name, rowClass,
                     {textCol("literal", "literal"), intCol("idx", "idx"), textCol("svg_path", "svgPath")},
                     {QStringLiteral("literal"), QStringLiteral("idx")});
}

// ---- text form and hash over a row's fields ---------------------------------------------------

QString fieldText(const QString &v) { return v; }
QString fieldText(std::int64_t v) { return QString::number(v); }
QString fieldText(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }
// Must stay below the plain overloads and above rowText. For an integer or bool,
// argument-dependent lookup adds no namespace, so only overloads already declared at this point
// are found when the template is instantiated.
template <typename T>
QString fieldText(const std::optional<T> &v) {
    return v ? fieldText(*v) : QStringLiteral("null");
}

// Builds the text form by walking fields() and the column list side by side. A text field isn't
// quoted, so one that holds the word null reads the same as a missing value.
template <typename Row>
QString rowText(const Row &row) {
    const ContentTableInfo &table = Row::table();
    QStringList parts;
    std::size_t i = 0;
    // The fold uses the comma operator, which runs left to right, so i++ keeps step with the
    // fields: for a KanjiRow, i = 0 labels literal, i = 1 labels strokes, and so on. More fields
    // than columns would index past the end of the vector.
    std::apply([&](const auto &...f) { ((parts << table.columns[i++].field + QStringLiteral(": ") + fieldText(f)), ...); },
               row.fields());
    return table.rowClass + QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

std::size_t fieldHash(const QString &v, std::size_t seed) { return ::qHash(v, seed); }
std::size_t fieldHash(std::int64_t v, std::size_t seed) { return ::qHash(static_cast<qint64>(v), seed); }
std::size_t fieldHash(bool v, std::size_t seed) { return ::qHash(v ? 1 : 0, seed); }
// A present optional hashes exactly like its plain value and an absent one like the int -1.
// Collisions are harmless, since hash containers settle them with operator==.
template <typename T>
std::size_t fieldHash(const std::optional<T> &v, std::size_t seed) {
    return v ? fieldHash(*v, seed) : ::qHash(-1, seed);
}

// Fields are hashed with seed 0 and the caller's seed enters once, as the starting value of h.
// fields() covers the same members that the defaulted operator== compares, so equal rows get equal
// hashes; a member added to a row belongs in fields() too. The table isn't mixed in: a kanji
// stroke and a kana stroke with the same contents hash alike.
template <typename Row>
std::size_t rowHash(const Row &row, std::size_t seed) {
    QtPrivate::QHashCombine combine;
    std::size_t h = seed;
    std::apply([&](const auto &...f) { ((h = combine(h, fieldHash(f, 0))), ...); }, row.fields());
    return h;
}

}  // namespace

// ---- descriptions -----------------------------------------------------------------------------

QString ContentColumnInfo::sqlType() const {
    // Booleans share INTEGER because SQLite has no boolean storage class; a column limits itself
    // to 0 and 1 through its check.
    return type == ContentColumnType::text ? QStringLiteral("TEXT") : QStringLiteral("INTEGER");
}

// Exact, case-sensitive search by SQL name, not by field name. The reference points into this
// table's column vector and lives as long as the table does. An unknown name throws StateError.
const ContentColumnInfo &ContentTableInfo::column(QStringView sqlName) const {
    for (const ContentColumnInfo &c : columns)
        if (c.name == sqlName) return c;
    throw StateError(QStringLiteral("Colonna sconosciuta nella tabella %1: %2").arg(name, sqlName));
}

// Names, default and check go into the statement unquoted, so they must already be valid SQL. The
// vocab flag, for instance, becomes "reading_irregular INTEGER NOT NULL DEFAULT 0 CHECK
// (reading_irregular IN (0, 1))".
QString ContentTableInfo::createStatement() const {
    QStringList defs;
    for (const ContentColumnInfo &c : columns) {
        QString def = c.name + QLatin1Char(' ') + c.sqlType();
        if (!c.nullable) def += QStringLiteral(" NOT NULL");
        if (c.defaultSql) def += QStringLiteral(" DEFAULT ") + *c.defaultSql;
        if (c.checkSql) def += QStringLiteral(" CHECK (") + *c.checkSql + QLatin1Char(')');
        defs << def;
    }
    // Written as a table constraint rather than on a column, because the same form then serves
    // keys of one column and of two.
    defs << QStringLiteral("PRIMARY KEY (") + primaryKey.join(QStringLiteral(", ")) + QLatin1Char(')');
    // The two-argument arg() substitutes in a single pass, so a percent sign inside a definition
    // isn't taken for a placeholder.
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(name, defs.join(QStringLiteral(", ")));
}

// With prefix "k" the kanji table yields kanji.literal AS "k.literal" and so on. The source side
// is qualified by the table's own name, so the query must not give the table an alias in its FROM
// clause.
QString ContentTableInfo::selectList(QStringView prefix) const {
    QStringList parts;
    for (const ContentColumnInfo &c : columns) {
        if (prefix.isEmpty()) parts << c.name;
        else parts << QStringLiteral("%1.%2 AS \"%3.%2\"").arg(name, c.name, prefix);
    }
    return parts.join(QStringLiteral(", "));
}

// A function-local static is built on the first call, thread-safely, and stays at one address
// until the program ends. Other code can therefore keep references and pointers to it, and static
// initialisation order across source files doesn't matter.
const ContentTableInfo &KanjiRow::table() {
    static const ContentTableInfo t = makeTable(
        "kanji", "KanjiRow",
        {textCol("literal", "literal"), intCol("strokes", "strokes"), intCol("jlpt", "jlpt"),
         col("freq", "freq", ContentColumnType::integer, true), col("grade", "grade", ContentColumnType::integer, true),
         textCol("on_readings", "onReadings"), textCol("kun_readings", "kunReadings"),
         textCol("meanings_en", "meaningsEn"), optTextCol("meanings_it", "meaningsIt"),
         textCol("meanings_it_status", "meaningsItStatus"), textCol("components", "components")},
        {QStringLiteral("literal")});
    return t;
}

// Each stroke tag needs its own table() specialisation; the shared map() reaches the right
// description through it.
template <>
const ContentTableInfo &KanjiStrokeRow::table() {
    static const ContentTableInfo t = strokesTable("kanji_strokes", "KanjiStrokeRow");
    return t;
}

template <>
const ContentTableInfo &KanaStrokeRow::table() {
    static const ContentTableInfo t = strokesTable("kana_strokes", "KanaStrokeRow");
    return t;
}

const ContentTableInfo &VocabRow::table() {
    static const ContentTableInfo t = [] {
        // This column is prepared apart because the helpers can't set a default or a check. Both
        // are SQL text, hence "0" and not false.
        ContentColumnInfo irregular = col("reading_irregular", "readingIrregular", ContentColumnType::boolean);
        irregular.defaultSql = QStringLiteral("0");
        irregular.checkSql = QStringLiteral("reading_irregular IN (0, 1)");
        return makeTable("vocab", "VocabRow",
                         {textCol("id", "id"), textCol("written", "written"), textCol("reading", "reading"),
                          intCol("jlpt", "jlpt"), textCol("glosses_en", "glossesEn"),
                          optTextCol("glosses_it", "glossesIt"), textCol("pos", "pos"), irregular,
                          optTextCol("reading_irregular_source", "readingIrregularSource")},
                         {QStringLiteral("id")});
    }();
    return t;
}

// kind is outside the key, so a word can't list the same reading twice under different kinds.
const ContentTableInfo &VocabReadingDistractorRow::table() {
    static const ContentTableInfo t = makeTable(
        "vocab_reading_distractor", "VocabReadingDistractorRow",
        {textCol("vocab_id", "vocabId"), textCol("reading", "reading"), textCol("kind", "kind")},
        {QStringLiteral("vocab_id"), QStringLiteral("reading")});
    return t;
}

// A pure link table whose key spans both columns: a kanji that occurs twice in a word still has a
// single row.
const ContentTableInfo &VocabKanjiRow::table() {
    static const ContentTableInfo t =
        makeTable("vocab_kanji", "VocabKanjiRow", {textCol("vocab_id", "vocabId"), textCol("literal", "literal")},
                  {QStringLiteral("vocab_id"), QStringLiteral("literal")});
    return t;
}

const ContentTableInfo &SentenceRow::table() {
    static const ContentTableInfo t = makeTable(
        "sentence", "SentenceRow",
        {textCol("id", "id"), textCol("ja", "ja"), optTextCol("reading", "reading"), textCol("en", "en"),
         optTextCol("it", "it")},
        {QStringLiteral("id")});
    return t;
}

const ContentTableInfo &VocabSentenceRow::table() {
    static const ContentTableInfo t = makeTable("vocab_sentence", "VocabSentenceRow",
                                         {textCol("vocab_id", "vocabId"), textCol("sentence_id", "sentenceId")},
                                         {QStringLiteral("vocab_id"), QStringLiteral("sentence_id")});
    return t;
}

// The key is the ordered pair, so the schema accepts both (x, y) and (y, x) as separate rows.
const ContentTableInfo &SimilarKanjiRow::table() {
    static const ContentTableInfo t = makeTable("similar_kanji", "SimilarKanjiRow",
                                         {textCol("a", "a"), textCol("b", "b"), intCol("score", "score")},
                                         {QStringLiteral("a"), QStringLiteral("b")});
    return t;
}

const ContentTableInfo &ContentMetaRow::table() {
    static const ContentTableInfo t = makeTable("meta", "ContentMetaRow",
                                         {textCol("key", "key"), textCol("value", "value")},
                                         {QStringLiteral("key")});
    return t;
}

// Holds pointers to the static descriptions, which never move. A table left out of this list gets
// no creation statement from contentSchemaStatements().
const std::vector<const ContentTableInfo *> &allContentTables() {
    static const std::vector<const ContentTableInfo *> tables = {
        &KanjiRow::table(),       &KanjiStrokeRow::table(), &KanaStrokeRow::table(),
        &VocabRow::table(),       &VocabReadingDistractorRow::table(),
        &VocabKanjiRow::table(),  &SentenceRow::table(),    &VocabSentenceRow::table(),
        &SimilarKanjiRow::table(), &ContentMetaRow::table()};
    return tables;
}

// One statement per entry, without a closing semicolon, so joining them into one script takes a
// separator.
QStringList contentSchemaStatements() {
    QStringList out;
    for (const ContentTableInfo *t : allContentTables()) out << t->createStatement();
    return out;
}

// ---- decoding ---------------------------------------------------------------------------------

ContentColumnReader::ContentColumnReader(const sql::ResultRow &row, const ContentTableInfo &table, QStringView prefix)
    : row_(row), table_(table), prefix_(prefix.toString()) {}

// Finds a value by column name and remembers the position after it in next_. Because this const
// method changes next_, a reader must not be shared between threads. If two result columns carry
// the same name, the one met first from next_ onwards wins, not the leftmost.
const sql::Value &ContentColumnReader::value(QStringView column) const {
    // Compared in place: building "<prefix>.<column>" for every value cost more than the rest.
    if (row_.columns) {
        const QStringList &names = *row_.columns;
        auto matches = [&](qsizetype i) {
            QStringView name = names[i];
            if (!prefix_.isEmpty()) {
                // The length test comes first and keeps the index and the slice below in range.
                // Prefix "k" and column "freq" need a name of 1 + 1 + 4 = 6 characters, "k.freq".
                if (name.size() != prefix_.size() + 1 + column.size() || !name.startsWith(prefix_) ||
                    name[prefix_.size()] != u'.')
                    return false;
                name = name.sliced(prefix_.size() + 1);
            }
            return name == column;
        };
        // Rows are mostly read in their columns' order: the column after the last one read first.
        const qsizetype guess = next_;
        // Visits each position at most once. With no columns the body never runs, so the modulo
        // can't divide by zero.
        for (qsizetype k = 0; k < names.size(); ++k) {
            // Wraps round to the start: after the last of 11 columns next_ is 11, and (11 + 0) %
            // 11 = 0 tries the first column again.
            const qsizetype i = (guess + k) % names.size();
            if (matches(i)) {
                next_ = i + 1;
                return row_.values[static_cast<std::size_t>(i)];
            }
        }
    }
    // Reached when the row has no column names or none matched; only then is the full key built.
    const QString key = prefix_.isEmpty() ? column.toString() : prefix_ + QLatin1Char('.') + column.toString();
    return row_.at(key);  // reports the missing column as it always has
}

// The null barrier for text(), integer() and boolean(). The optional readers test for NULL
// themselves, since there it is a valid answer.
const sql::Value &ContentColumnReader::required(QStringView column) const {
    const sql::Value &v = value(column);
    if (sql::isNull(v))
        throw FormatError(QStringLiteral("Valore mancante nella colonna %1.%2 del contenuto")
                              .arg(table_.name, column));
    return v;
}

namespace {
// Accepts every storage type. Seventeen significant digits are enough to restore a double exactly,
// so 0.1 reads 0.10000000000000001 and 2.0 reads 2. Callers have ruled out NULL before they get
// here.
QString valueText(const sql::Value &v) {
    if (auto *s = std::get_if<QString>(&v)) return *s;
    if (auto *i = std::get_if<std::int64_t>(&v)) return QString::number(*i);
    if (auto *d = std::get_if<double>(&v)) return QString::number(*d, 'g', 17);
    if (auto *b = std::get_if<QByteArray>(&v)) return QString::fromUtf8(*b);
    return {};
}
}  // namespace

// Lenient about type: an integer 5 stored in a text column comes back as "5".
QString ContentColumnReader::text(QStringView column) const { return valueText(required(column)); }

std::optional<QString> ContentColumnReader::optionalText(QStringView column) const {
    const sql::Value &v = value(column);
    if (sql::isNull(v)) return std::nullopt;
    return valueText(v);
}

std::int64_t ContentColumnReader::integer(QStringView column) const {
    const sql::Value &v = required(column);
    if (auto *i = std::get_if<std::int64_t>(&v)) return *i;
    if (auto *d = std::get_if<double>(&v)) return static_cast<std::int64_t>(std::trunc(*d));
    bool ok = false;
    const std::int64_t parsed = valueText(v).trimmed().toLongLong(&ok);
    if (!ok)
        throw FormatError(QStringLiteral("Valore non intero nella colonna %1.%2 del contenuto: %3")
                              .arg(table_.name, column, valueText(v)));
    return parsed;
}

// Only NULL becomes nullopt; a present value that isn't a number still throws through integer().
// That call looks the column up again, wrapping round from next_, and leaves next_ just past it as
// before.
std::optional<std::int64_t> ContentColumnReader::optionalInteger(QStringView column) const {
    if (sql::isNull(value(column))) return std::nullopt;
    return integer(column);
}

// Any number other than zero is true, and non-null text or bytes count as true whatever they
// contain.
bool ContentColumnReader::boolean(QStringView column) const {
    const sql::Value &v = required(column);
    if (auto *i = std::get_if<std::int64_t>(&v)) return *i != 0;
    if (auto *d = std::get_if<double>(&v)) return *d != 0.0;
    return true;
}

// Braced initialisers are evaluated left to right, so reading in column order lets the reader hit
// each column early. The values are matched to members by position: swapping two neighbours of the
// same type, such as the on and kun readings, would still compile and fill the wrong fields.
KanjiRow KanjiRow::map(const sql::ResultRow &row, QStringView prefix) {
    const ContentColumnReader r(row, table(), prefix);
    return KanjiRow{r.text(u"literal"),         r.integer(u"strokes"),
                    r.integer(u"jlpt"),         r.optionalInteger(u"freq"),
                    r.optionalInteger(u"grade"), r.text(u"on_readings"),
                    r.text(u"kun_readings"),    r.text(u"meanings_en"),
                    r.optionalText(u"meanings_it"), r.text(u"meanings_it_status"),
                    r.text(u"components")};
}

// One definition serves both stroke types; table() resolves to the specialisation for the tag,
// which also decides the table named in error messages.
template <class Tag>
BasicStrokeRow<Tag> BasicStrokeRow<Tag>::map(const sql::ResultRow &row, QStringView prefix) {
    const ContentColumnReader r(row, table(), prefix);
    return BasicStrokeRow{r.text(u"literal"), r.integer(u"idx"), r.text(u"svg_path")};
}
// The template body of map() lives in this source file, so other files can link to it only through
// these instantiations. A new tag needs a line here as well.
template struct BasicStrokeRow<KanjiStrokesTag>;
template struct BasicStrokeRow<KanaStrokesTag>;

// The flag is read with boolean(), so a stored 0 or 1 becomes a real bool; a NULL there throws
// like in the other required columns.
VocabRow VocabRow::map(const sql::ResultRow &row, QStringView prefix) {
    const ContentColumnReader r(row, table(), prefix);
    return VocabRow{r.text(u"id"),          r.text(u"written"),
                    r.text(u"reading"),     r.integer(u"jlpt"),
                    r.text(u"glosses_en"),  r.optionalText(u"glosses_it"),
                    r.text(u"pos"),         r.boolean(u"reading_irregular"),
                    r.optionalText(u"reading_irregular_source")};
}

VocabReadingDistractorRow VocabReadingDistractorRow::map(const sql::ResultRow &row, QStringView prefix) {
    const ContentColumnReader r(row, table(), prefix);
    return VocabReadingDistractorRow{r.text(u"vocab_id"), r.text(u"reading"), r.text(u"kind")};
}

VocabKanjiRow VocabKanjiRow::map(const sql::ResultRow &row, QStringView prefix) {
    const ContentColumnReader r(row, table(), prefix);
    return VocabKanjiRow{r.text(u"vocab_id"), r.text(u"literal")};
}

// reading and it may be NULL and stay nullopt, so callers can tell a missing text from an empty
// one.
SentenceRow SentenceRow::map(const sql::ResultRow &row, QStringView prefix) {
    const ContentColumnReader r(row, table(), prefix);
    return SentenceRow{r.text(u"id"), r.text(u"ja"), r.optionalText(u"reading"), r.text(u"en"),
                       r.optionalText(u"it")};
}

VocabSentenceRow VocabSentenceRow::map(const sql::ResultRow &row, QStringView prefix) {
    const ContentColumnReader r(row, table(), prefix);
    return VocabSentenceRow{r.text(u"vocab_id"), r.text(u"sentence_id")};
}

SimilarKanjiRow SimilarKanjiRow::map(const sql::ResultRow &row, QStringView prefix) {
    const ContentColumnReader r(row, table(), prefix);
    return SimilarKanjiRow{r.text(u"a"), r.text(u"b"), r.integer(u"score")};
}

ContentMetaRow ContentMetaRow::map(const sql::ResultRow &row, QStringView prefix) {
    const ContentColumnReader r(row, table(), prefix);
    return ContentMetaRow{r.text(u"key"), r.text(u"value")};
}

// ---- text forms and hashes --------------------------------------------------------------------

QString toString(const KanjiRow &row) { return rowText(row); }
// The stroke overloads differ only in the class name that rowText takes from the table
// description.
QString toString(const KanjiStrokeRow &row) { return rowText(row); }
QString toString(const KanaStrokeRow &row) { return rowText(row); }
QString toString(const VocabRow &row) { return rowText(row); }
QString toString(const VocabReadingDistractorRow &row) { return rowText(row); }
QString toString(const VocabKanjiRow &row) { return rowText(row); }
QString toString(const SentenceRow &row) { return rowText(row); }
QString toString(const VocabSentenceRow &row) { return rowText(row); }
QString toString(const SimilarKanjiRow &row) { return rowText(row); }
QString toString(const ContentMetaRow &row) { return rowText(row); }

// These overloads sit in the rows' own namespace, where QHash and QSet find them by
// argument-dependent lookup; that lets rows serve as keys.
std::size_t qHash(const KanjiRow &row, std::size_t seed) { return rowHash(row, seed); }
std::size_t qHash(const KanjiStrokeRow &row, std::size_t seed) { return rowHash(row, seed); }
std::size_t qHash(const KanaStrokeRow &row, std::size_t seed) { return rowHash(row, seed); }
std::size_t qHash(const VocabRow &row, std::size_t seed) { return rowHash(row, seed); }
std::size_t qHash(const VocabReadingDistractorRow &row, std::size_t seed) { return rowHash(row, seed); }
std::size_t qHash(const VocabKanjiRow &row, std::size_t seed) { return rowHash(row, seed); }
std::size_t qHash(const SentenceRow &row, std::size_t seed) { return rowHash(row, seed); }
std::size_t qHash(const VocabSentenceRow &row, std::size_t seed) { return rowHash(row, seed); }
std::size_t qHash(const SimilarKanjiRow &row, std::size_t seed) { return rowHash(row, seed); }
std::size_t qHash(const ContentMetaRow &row, std::size_t seed) { return rowHash(row, seed); }

}  // namespace mirelto
