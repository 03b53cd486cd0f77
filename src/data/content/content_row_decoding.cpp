/*
 * Decodes JSON list columns and builds kanji and word models from SQLite rows, with a quick path
 * for the usual shape and a general one for the rest. The hand-written scanners give up without a
 * result at the first thing they don't handle, which leaves decodeContentStringList alone to
 * decide what is malformed. Kanji rows follow the same scheme: kanjiFromStatement checks the
 * column types and, if one is unusual, builds a ResultRow for kanjiFromRow. Statement readers need
 * a statement standing on a row. The only state kept between rows is the TextCache the caller
 * passes in.
 */
#include "data/content/content_row_decoding.h"

#include "domain/errors.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <sqlite3.h>

#include <algorithm>
#include <memory>

namespace mirelto {

namespace {

// Exactly the four characters JSON counts as whitespace. QChar::isSpace would also accept others,
// such as the no-break space, and let the quick path take text the full parser refuses.
bool isJsonSpace(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

// The common form of a list column, read without a JSON document: an array of plain strings
// (no escapes, no control characters). Anything else returns nothing and takes the full parser,
// so the two paths agree on every text.
std::optional<QStringList> decodePlainStringList(QStringView json) {
    qsizetype i = 0;
    const qsizetype n = json.size();
    auto skipSpace = [&] {
        while (i < n && isJsonSpace(json[i])) ++i;
    };
    skipSpace();
    if (i >= n || json[i] != u'[') return std::nullopt;
    ++i;
    QStringList out;
    skipSpace();
    // The empty array is settled before the loop, which demands a quote at the start of each
    // round. A trailing comma, as in ["a",], therefore finds no quote and falls to the full
    // parser.
    if (i < n && json[i] == u']') {
        ++i;
        skipSpace();
        return i == n ? std::optional<QStringList>(out) : std::nullopt;
    }
    while (true) {
        skipSpace();
        if (i >= n || json[i] != u'"') return std::nullopt;
        // Start is the index just after the opening quote. In ["ab"] the quote is at 1, start is
        // 2, the scan stops at 4, and the slice takes 2 characters.
        const qsizetype start = ++i;
        while (i < n && json[i] != u'"') {
            const QChar c = json[i];
            if (c == u'\\' || c.unicode() < 0x20) return std::nullopt;
            // A lone surrogate is no valid text: the full parser decides about it.
            if (c.isSurrogate()) {
                if (!c.isHighSurrogate() || i + 1 >= n || !json[i + 1].isLowSurrogate()) return std::nullopt;
                // Steps over the high half of the pair; the increment below then passes the low
                // half, so it isn't examined alone and rejected.
                ++i;
            }
            ++i;
        }
        if (i >= n) return std::nullopt;
        out << json.sliced(start, i - start).toString();
        ++i;
        skipSpace();
        if (i >= n) return std::nullopt;
        if (json[i] == u',') {
            ++i;
            continue;
        }
        if (json[i] != u']') return std::nullopt;
        ++i;
        skipSpace();
        return i == n ? std::optional<QStringList>(std::move(out)) : std::nullopt;
    }
}

}  // namespace

namespace content_rows {

namespace {

// The same plain form read from the column's UTF-8 bytes, each element converted on its own
// (through the cache when there is one).
std::optional<QStringList> decodePlainStringListUtf8(std::string_view json, TextCache *cache) {
    // Scanning by byte is enough here: every byte of a multi-byte UTF-8 character is 0x80 or
    // above, so none can be mistaken for a quote, backslash or bracket.
    std::size_t i = 0;
    const std::size_t n = json.size();
    auto skipSpace = [&] {
        while (i < n && (json[i] == ' ' || json[i] == '\t' || json[i] == '\n' || json[i] == '\r')) ++i;
    };
    skipSpace();
    if (i >= n || json[i] != '[') return std::nullopt;
    ++i;
    QStringList out;
    skipSpace();
    if (i < n && json[i] == ']') {
        ++i;
        skipSpace();
        return i == n ? std::optional<QStringList>(out) : std::nullopt;
    }
    // Two quotes per element give the capacity: ["a","b"] holds four quotes, so room for two. It
    // is only a hint, and a text with escaped quotes is given up below anyway.
    out.reserve(static_cast<qsizetype>(std::count(json.begin() + i, json.end(), '"') / 2));
    while (true) {
        skipSpace();
        if (i >= n || json[i] != '"') return std::nullopt;
        const std::size_t start = ++i;
        while (i < n && json[i] != '"') {
            // Without the unsigned cast, bytes from 0x80 up would be negative where char is
            // signed, pass as control characters and send all Japanese text to the slow path.
            const auto c = static_cast<unsigned char>(json[i]);
            if (c == '\\' || c < 0x20) return std::nullopt;
            ++i;
        }
        if (i >= n) return std::nullopt;
        const std::string_view element = json.substr(start, i - start);
        out << (cache ? cache->text(element)
                      : QString::fromUtf8(element.data(), static_cast<qsizetype>(element.size())));
        ++i;
        skipSpace();
        if (i >= n) return std::nullopt;
        if (json[i] == ',') {
            ++i;
            continue;
        }
        if (json[i] != ']') return std::nullopt;
        ++i;
        skipSpace();
        return i == n ? std::optional<QStringList>(std::move(out)) : std::nullopt;
    }
}

}  // namespace

void requireColumnType(const sql::Statement &st, int col, int type, const char *table) {
    // The type of the value in the current row, not the declared one. Ask before reading the
    // column as text, because SQLite leaves the type undefined after a conversion.
    const int actual = sqlite3_column_type(st.handle(), col);
    if (actual == type) return;
    const QString column = st.columnName(col);
    if (actual == SQLITE_NULL)
        throw FormatError(QStringLiteral("Valore mancante nella colonna %1.%2 del contenuto")
                              .arg(QLatin1String(table), column));
    throw FormatError(QStringLiteral("Valore di tipo inatteso nella colonna %1.%2 del contenuto")
                          .arg(QLatin1String(table), column));
}

// NULL reads as an empty list, but a text that is present and isn't JSON still throws.
QStringList decodeOptionalList(const std::optional<QString> &json) {
    return json ? decodeContentStringList(*json) : QStringList();
}

KanjiData kanjiFromRow(const sql::ResultRow &r) {
    const KanjiRow row = KanjiRow::map(r);
    // Braced initialisers run left to right, so when several lists are malformed the first in this
    // order supplies the error. The direct reader below decodes its lists in the same order.
    return KanjiData{row.literal,
                     static_cast<int>(row.strokes),
                     static_cast<int>(row.jlpt),
                     decodeContentStringList(row.onReadings),
                     decodeContentStringList(row.kunReadings),
                     decodeContentStringList(row.meaningsEn),
                     decodeOptionalList(row.meaningsIt),
                     row.meaningsItStatus,
                     decodeContentStringList(row.components)};
}

VocabData vocabFromRow(const sql::ResultRow &r, QStringView prefix) {
    const VocabRow row = VocabRow::map(r, prefix);
    decodeContentStringList(row.pos);  // not kept, but malformed content must not pass unnoticed
    return VocabData{row.id,
                     row.written,
                     row.reading,
                     static_cast<int>(row.jlpt),
                     decodeContentStringList(row.glossesEn),
                     decodeOptionalList(row.glossesIt)};
}

std::string_view columnUtf8(const sql::Statement &st, int col) {
    // The text must be fetched before its length, so that the byte count refers to the UTF-8 form.
    // The view points into SQLite's memory and ends with the next step, reset or finalize of the
    // statement. NULL gives an empty view.
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(st.handle(), col));
    return text ? std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(st.handle(), col)))
                : std::string_view();
}

QStringList listFromColumn(const sql::Statement &st, int col, TextCache *cache) {
    const std::string_view utf8 = columnUtf8(st, col);
    if (auto plain = decodePlainStringListUtf8(utf8, cache)) return std::move(*plain);
    return decodeContentStringList(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

KanjiData kanjiFromStatement(const sql::Statement &st, bool columnsInOrder, TextCache *cache) {
    auto is = [&](int col, int type) { return sqlite3_column_type(st.handle(), col) == type; };
    auto intOrNull = [&](int col) { return is(col, SQLITE_INTEGER) || is(col, SQLITE_NULL); };
    // The order flag comes first, so no type is asked of a column that may not exist. Columns 3
    // and 4 don't enter the model, yet an odd type there must still reach KanjiRow::map through
    // the general reader.
    const bool usual = columnsInOrder && is(0, SQLITE_TEXT) && is(1, SQLITE_INTEGER) && is(2, SQLITE_INTEGER) &&
                       intOrNull(3) && intOrNull(4) && is(5, SQLITE_TEXT) && is(6, SQLITE_TEXT) &&
                       is(7, SQLITE_TEXT) && (is(8, SQLITE_TEXT) || is(8, SQLITE_NULL)) && is(9, SQLITE_TEXT) &&
                       is(10, SQLITE_TEXT);
    if (!usual) {
        // Names and values are added in step, so one index serves both.
        auto names = std::make_shared<QStringList>();
        sql::ResultRow row;
        for (int c = 0; c < st.columnCount(); ++c) {
            names->push_back(st.columnName(c));
            row.values.push_back(st.value(c));
        }
        row.columns = std::move(names);
        return kanjiFromRow(row);
    }
    auto text = [&](int col) {
        const std::string_view utf8 = columnUtf8(st, col);
        return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    };
    // The cache must not be null on this path, since column 9 goes through it unconditionally;
    // only the list decoding accepts a null one.
    return KanjiData{text(0),
                     static_cast<int>(sqlite3_column_int64(st.handle(), 1)),
                     static_cast<int>(sqlite3_column_int64(st.handle(), 2)),
                     listFromColumn(st, 5, cache),
                     listFromColumn(st, 6, cache),
                     listFromColumn(st, 7, cache),
                     is(8, SQLITE_NULL) ? QStringList() : listFromColumn(st, 8, cache),
                     cache->text(columnUtf8(st, 9)),
                     listFromColumn(st, 10, cache)};
}

bool hasKanjiColumnsInOrder(const sql::Statement &st) {
    const auto &columns = KanjiRow::table().columns;
    // Equal counts keep the index below within the table's columns. The result depends on the
    // statement and not on the row, so one check can serve a whole result set.
    if (st.columnCount() != static_cast<int>(columns.size())) return false;
    for (int c = 0; c < st.columnCount(); ++c)
        if (st.columnName(c) != columns[static_cast<std::size_t>(c)].name) return false;
    return true;
}

QString utf8Text(std::string_view utf8) {
    // The length is passed explicitly because a view need not end in a zero byte.
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The query must select its columns in this order; the table names serve only the error message.
// The first column that fails decides which message is thrown.
void requireWordColumns(const sql::Statement &st) {
    requireColumnType(st, 0, SQLITE_TEXT, "vocab_kanji");
    requireColumnType(st, 1, SQLITE_TEXT, "vocab");
    requireColumnType(st, 2, SQLITE_TEXT, "vocab");
    requireColumnType(st, 3, SQLITE_INTEGER, "vocab");
}

void requireReadingColumns(const sql::Statement &st) {
    requireColumnType(st, 0, SQLITE_TEXT, "kanji");
    requireColumnType(st, 1, SQLITE_TEXT, "kanji");
    requireColumnType(st, 2, SQLITE_TEXT, "kanji");
}

}  // namespace content_rows

QStringList decodeContentStringList(const QString &json) {
    if (auto plain = decodePlainStringList(json)) return std::move(*plain);
    const QByteArray utf8 = json.toUtf8();
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(utf8, &error);
    if (error.error == QJsonParseError::NoError) {
        // Reached by valid JSON the scanner gave up on, such as escapes or mixed elements:
        // ["a",3,"b"] gives a and b.
        QStringList out;
        if (!doc.isArray()) return out;
        const QJsonArray array = doc.array();
        out.reserve(array.size());
        for (const QJsonValue &v : array)
            if (v.isString()) out << v.toString();
        return out;
    }
    // A lone scalar ("text", 3, null) is valid JSON but no list; wrapped, it parses as one value.
    QJsonParseError wrappedError{};
    // Exactly one element is required: 3 becomes [3] and gives an empty list, while an empty text
    // becomes [] and 1,2 becomes [1,2], and both of these throw.
    const QJsonDocument wrapped = QJsonDocument::fromJson("[" + utf8 + "]", &wrappedError);
    if (wrappedError.error == QJsonParseError::NoError && wrapped.array().size() == 1) return {};
    // Reports the error of the first parse, which concerns the text as stored and not the wrapped
    // copy.
    throw FormatError(QStringLiteral("Elenco non valido nel contenuto (%1): %2").arg(error.errorString(), json));
}

}  // namespace mirelto
