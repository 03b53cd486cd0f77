#include "features/settings/backup/backup_service.h"

#include "data/progress/progress_database.h"
#include "data/progress/progress_tables.h"
#include "data/progress/time_encoding.h"
#include "domain/app_settings.h"
#include "domain/kana_scope.h"
#include "domain/scheduling.h"

#include <QDate>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <set>
#include <limits>
#include <string_view>

namespace mirelto {

using ordered_json = nlohmann::ordered_json;

QString backupErrorName(BackupError e) {
    switch (e) {
    case BackupError::notJson: return QStringLiteral("notJson");
    case BackupError::invalidStructure: return QStringLiteral("invalidStructure");
    case BackupError::futureSchema: return QStringLiteral("futureSchema");
    }
    return {};
}

BackupException::BackupException(BackupError error, std::optional<QString> detail, QString reason)
    : Error(reason), error_(error), detail_(std::move(detail)), reason_(std::move(reason)) {}

QString BackupException::toString() const {
    QString text = QStringLiteral("BackupException(") + backupErrorName(error_);
    if (detail_) text += QStringLiteral(": ") + *detail_;
    return text + QLatin1Char(')');
}

const BackupTable *BackupDocument::table(const QString &name) const {
    for (const BackupTable &t : tables)
        if (t.name == name) return &t;
    return nullptr;
}

std::int64_t countOf(const TableCounts &counts, const QString &table) {
    for (const auto &[name, n] : counts)
        if (name == table) return n;
    return 0;
}

TableCounts BackupPreview::counts() const {
    TableCounts out;
    for (const BackupTable &t : document.tables) out.emplace_back(t.name, static_cast<std::int64_t>(t.rows.size()));
    return out;
}

const std::vector<BackupTableShape> &backupTables() {
    // The column lists come from the table definitions, so a new column joins the backup by
    // itself; the order of every table is its primary key.
    static const std::vector<BackupTableShape> tables = [] {
        std::vector<BackupTableShape> out;
        for (const TableLayout *layout : progressTableLayouts()) {
            const TableInfo info(nullptr, *layout);
            BackupTableShape shape{info.entityName(), info.columnNames(), {}};
            for (const ColumnDescriptor &c : info.primaryKey()) shape.orderBy << c.name;
            out.push_back(std::move(shape));
        }
        return out;
    }();
    return tables;
}

QStringList backupColumnsForVersion(const BackupTableShape &table, int version) {
    QStringList columns = table.columns;
    if (table.name == QLatin1String("settings")) {
        if (version <= 1) {
            columns.removeAll(QStringLiteral("reduce_animations"));
            columns.removeAll(QStringLiteral("last_export_at"));
        }
        if (version <= 3) columns.removeAll(QStringLiteral("kana_scope"));
    }
    return columns;
}

namespace {

QString quote(const QString &identifier) {
    QString inner = identifier;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QStringList quoteAll(const QStringList &names) {
    QStringList out;
    for (const QString &n : names) out << quote(n);
    return out;
}

QString selectAll(const BackupTableShape &shape) {
    return QStringLiteral("SELECT ") + quoteAll(shape.columns).join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
           quote(shape.name) + QStringLiteral(" ORDER BY ") + quoteAll(shape.orderBy).join(QStringLiteral(", "));
}

BackupTable readTable(sql::Database &db, const BackupTableShape &shape) {
    BackupTable table{shape.name, shape.columns, {}};
    sql::Statement st = db.prepare(selectAll(shape));
    const int n = static_cast<int>(shape.columns.size());
    while (st.step()) {
        sql::Values row;
        row.reserve(static_cast<std::size_t>(n));
        for (int c = 0; c < n; ++c) row.push_back(st.value(c));
        table.rows.push_back(std::move(row));
    }
    return table;
}

BackupDocument readDocument(sql::Database &db, Instant now) {
    BackupDocument doc;
    doc.schemaVersion = kBackupSchemaVersion;
    doc.exportedAt = now;
    // One read transaction: every table comes from the same state of the database.
    db.transaction([&] {
        for (const BackupTableShape &shape : backupTables()) doc.tables.push_back(readTable(db, shape));
    });
    return doc;
}

ordered_json jsonOf(const sql::Value &v) {
    if (std::holds_alternative<std::monostate>(v)) return nullptr;
    if (const auto *i = std::get_if<std::int64_t>(&v)) return *i;
    if (const auto *d = std::get_if<double>(&v)) return *d;
    if (const auto *s = std::get_if<QString>(&v)) return s->toStdString();
    throw StateError(QStringLiteral("Valore binario inatteso nel database dei progressi"));
}

// ---- analysis ---------------------------------------------------------------------------------

[[noreturn]] void refuse(const QString &reason) {
    throw BackupException(BackupError::invalidStructure, std::nullopt, reason);
}

// The deepest nesting of arrays and objects, counted without decoding (strings skipped); stops
// counting once past `limit`.
int nestingDepth(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

const ColumnSpec &columnSpec(const TableLayout &layout, const QString &name) {
    for (const ColumnSpec &c : layout.columns)
        if (name == QLatin1String(c.name)) return c;
    throw StateError(QStringLiteral("Colonna sconosciuta: ") + name);
}

const TableLayout &layoutOf(const QString &table) {
    for (const TableLayout *l : progressTableLayouts())
        if (table == QLatin1String(l->name)) return *l;
    throw StateError(QStringLiteral("Tabella sconosciuta: ") + table);
}

bool isTimestampColumn(const QString &column) {
    return column.endsWith(QLatin1String("_at")) || column == QLatin1String("due") ||
           column == QLatin1String("last_review") || column == QLatin1String("scheduled_due");
}

bool isDayColumn(const QString &column) {
    return column == QLatin1String("day") || column == QLatin1String("exam_date");
}

bool isStoredTimestamp(const QString &text) {
    if (text.size() != 24) return false;
    try {
        return isoUtcString(parseIsoUtc(text)) == text;
    } catch (const FormatError &) {
        return false;
    }
}

bool isDayKey(const QString &text) {
    if (text.size() != 10) return false;
    const QDate d = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    return d.isValid() && d.toString(QStringLiteral("yyyy-MM-dd")) == text;
}

bool isCardType(const QString &text) {
    return std::any_of(kAllCardTypes.begin(), kAllCardTypes.end(),
                       [&](CardType t) { return cardTypeName(t) == text; });
}

bool inRange(const sql::Value &v, std::int64_t lo, std::int64_t hi) {
    const auto *i = std::get_if<std::int64_t>(&v);
    return i && *i >= lo && *i <= hi;
}

// The SQL value of one JSON member, refused unless it is what the program itself stores there.
sql::Value checkedValue(const QString &table, const ColumnSpec &column, const ordered_json &json) {
    const QString name = QString::fromLatin1(column.name);
    const QString where = table + QLatin1Char('.') + name;
    if (json.is_null()) {
        if (!column.nullable) refuse(where + QStringLiteral(": null in una colonna obbligatoria"));
        return sql::null();
    }
    sql::Value value;
    switch (column.kind) {
    case ColumnKind::integer:
    case ColumnKind::boolean: {
        if (!json.is_number_integer()) refuse(where + QStringLiteral(": atteso un intero"));
        if (json.is_number_unsigned() &&
            json.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            refuse(where + QStringLiteral(": intero fuori misura"));
        const std::int64_t i = json.get<std::int64_t>();
        if (column.kind == ColumnKind::boolean && i != 0 && i != 1) refuse(where + QStringLiteral(": atteso 0 o 1"));
        value = i;
        break;
    }
    case ColumnKind::real:
        if (!json.is_number()) refuse(where + QStringLiteral(": atteso un numero"));
        value = json.get<double>();
        break;
    case ColumnKind::text: {
        if (!json.is_string()) refuse(where + QStringLiteral(": atteso un testo"));
        const QString text = QString::fromStdString(json.get_ref<const std::string &>());
        if (isTimestampColumn(name) && !isStoredTimestamp(text)) refuse(where + QStringLiteral(": data e ora non valide"));
        if (isDayColumn(name) && !isDayKey(text)) refuse(where + QStringLiteral(": giorno non valido"));
        if (name == QLatin1String("item_type") && !isCardType(text)) refuse(where + QStringLiteral(": tipo di scheda sconosciuto"));
        value = text;
        break;
    }
    }
    // Ranges of the enumerations stored as numbers or names.
    const auto is = [&](const char *t, const char *c) { return table == QLatin1String(t) && name == QLatin1String(c); };
    if (is("cards", "state") && !inRange(value, 1, 3)) refuse(where + QStringLiteral(": stato fuori intervallo"));
    if (is("review_logs", "previous_state") && !inRange(value, 0, 3))
        refuse(where + QStringLiteral(": stato fuori intervallo"));
    if ((is("review_logs", "rating") || is("session_items", "rating")) && !inRange(value, 1, 4))
        refuse(where + QStringLiteral(": voto fuori intervallo"));
    if (is("settings", "id") && !inRange(value, 1, 1)) refuse(where + QStringLiteral(": l'unica riga ha id 1"));
    if (is("settings", "target_level") && !inRange(value, 1, 5))
        refuse(where + QStringLiteral(": livello fuori intervallo"));
    if (is("settings", "theme_mode")) {
        const QString &t = std::get<QString>(value);
        if (t != QLatin1String("system") && t != QLatin1String("light") && t != QLatin1String("dark"))
            refuse(where + QStringLiteral(": tema sconosciuto"));
    }
    if (is("settings", "kana_scope")) {
        const QString &t = std::get<QString>(value);
        if (t != kanaScopeName(KanaScope::none) && t != kanaScopeName(KanaScope::katakana) &&
            t != kanaScopeName(KanaScope::all))
            refuse(where + QStringLiteral(": scelta dei kana sconosciuta"));
    }
    return value;
}

BackupTable analyzeTable(const BackupTableShape &shape, const ordered_json *member, int version) {
    BackupTable table{shape.name, backupColumnsForVersion(shape, version), {}};
    if ((!member || member->is_null()) && shape.name == QLatin1String("stamps") && version < 3) return table;
    if (!member || !member->is_array()) refuse(shape.name + QStringLiteral(": manca l'elenco delle righe"));
    const TableLayout &layout = layoutOf(shape.name);
    std::vector<const ColumnSpec *> columns;
    std::vector<std::string> keys;
    for (const QString &c : table.columns) {
        columns.push_back(&columnSpec(layout, c));
        keys.push_back(c.toStdString());
    }
    table.rows.reserve(member->size());
    for (const ordered_json &element : *member) {
        if (!element.is_object() || element.size() != keys.size())
            refuse(shape.name + QStringLiteral(": riga con colonne diverse da quelle attese"));
        sql::Values row;
        row.reserve(keys.size());
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const auto it = element.find(keys[i]);
            if (it == element.end()) refuse(shape.name + QStringLiteral(": riga senza ") + table.columns[qsizetype(i)]);
            row.push_back(checkedValue(shape.name, *columns[i], *it));
        }
        table.rows.push_back(std::move(row));
    }
    if (shape.name == QLatin1String("settings") && table.rows.size() > 1)
        refuse(QStringLiteral("settings: più di una riga"));
    return table;
}

}  // namespace

namespace {

// The document's text is written piece by piece, each scalar through the JSON library so strings
// are escaped and reals printed exactly as the library does (shortest round trip, "1.0"). No
// tree of the whole document is built: the export holds the rows of one statement at a time.
class DocumentWriter {
public:
    void begin(int version, Instant exportedAt) {
        out_ += "{\n  \"format\": ";
        scalar(ordered_json(kBackupFormat));
        out_ += ",\n  \"schema_version\": " + std::to_string(version);
        out_ += ",\n  \"exported_at\": ";
        scalar(ordered_json(isoUtcString(exportedAt).toStdString()));
        out_ += ",\n  \"tables\": ";
    }
    void beginTables(bool any) { out_ += any ? "{" : "{}"; }
    void beginTable(const QString &name, bool first) {
        out_ += first ? "\n    " : ",\n    ";
        scalar(ordered_json(name.toStdString()));
        out_ += ": [";
        rows_ = 0;
    }
    void setColumns(const QStringList &columns) {
        keys_.clear();
        for (const QString &c : columns) {
            std::string key = ordered_json(c.toStdString()).dump();
            keys_.push_back(std::move(key));
        }
    }
    void row(const std::function<const sql::Value &(std::size_t)> &value) {
        out_ += rows_++ == 0 ? "\n      {" : ",\n      {";
        for (std::size_t i = 0; i < keys_.size(); ++i) {
            out_ += i == 0 ? "\n        " : ",\n        ";
            out_ += keys_[i];
            out_ += ": ";
            scalar(jsonOf(value(i)));
        }
        out_ += keys_.empty() ? "}" : "\n      }";
    }
    void endTable() { out_ += rows_ == 0 ? "]" : "\n    ]"; }
    void endTables(bool any) {
        if (any) out_ += "\n  }";
        out_ += "\n}";
    }
    QByteArray take() { return QByteArray(out_.data(), static_cast<qsizetype>(out_.size())); }

private:
    void scalar(const ordered_json &v) { out_ += v.dump(-1, ' ', false); }
    std::string out_;
    std::vector<std::string> keys_;
    int rows_ = 0;
};

template <class Tables>
QByteArray writeDocument(int version, Instant exportedAt, const Tables &forEachTable) {
    DocumentWriter w;
    w.begin(version, exportedAt);
    const bool any = !backupTables().empty();
    w.beginTables(any);
    forEachTable(w);
    w.endTables(any);
    return w.take();
}

}  // namespace

QByteArray backupDocumentJson(const BackupDocument &document) {
    return writeDocument(document.schemaVersion, document.exportedAt, [&](DocumentWriter &w) {
        bool first = true;
        for (const BackupTable &t : document.tables) {
            w.beginTable(t.name, first);
            first = false;
            w.setColumns(t.columns);
            for (const sql::Values &r : t.rows) w.row([&](std::size_t i) -> const sql::Value & { return r[i]; });
            w.endTable();
        }
    });
}

BackupService::BackupService(std::shared_ptr<ProgressDatabase> db) : db_(std::move(db)) {}

QFuture<BackupDocument> BackupService::buildDocument(Instant now) const {
    return db_->run([now](sql::Database &db) { return readDocument(db, now); });
}

QFuture<QByteArray> BackupService::exportJson(Instant now) const {
    return db_->run([now](sql::Database &db) {
        QByteArray text;
        // One read transaction: every table comes from the same state of the database. Rows go
        // straight from each statement into the text.
        db.transaction([&] {
            text = writeDocument(kBackupSchemaVersion, now, [&](DocumentWriter &w) {
                bool first = true;
                for (const BackupTableShape &shape : backupTables()) {
                    w.beginTable(shape.name, first);
                    first = false;
                    w.setColumns(shape.columns);
                    sql::Statement st = db.prepare(selectAll(shape));
                    sql::Values row(static_cast<std::size_t>(shape.columns.size()));
                    while (st.step()) {
                        for (std::size_t c = 0; c < row.size(); ++c) row[c] = st.value(static_cast<int>(c));
                        w.row([&](std::size_t i) -> const sql::Value & { return row[i]; });
                    }
                    w.endTable();
                }
            });
        });
        return text;
    });
}

namespace {

// The common case read in one pass: a document the program wrote, with its version before its
// tables. Each row is checked and turned into SQL values as soon as it ends, so no tree of the
// whole document is ever built. Anything unusual (an error, a duplicate member, the tables before
// the version) stops this reader, and the full analysis below decides, with its own message.
class FastReader final : public nlohmann::json_sax<ordered_json> {
public:
    std::optional<BackupPreview> result() {
        if (failed_ || !rootDone_ || !format_ || !version_ || !exportedAt_ || !tablesDone_) return std::nullopt;
        preview_.document.schemaVersion = *version_;
        preview_.document.exportedAt = *exportedAt_;
        return std::move(preview_);
    }

    bool null() override { return scalar(ordered_json(nullptr)); }
    bool boolean(bool v) override { return scalar(ordered_json(v)); }
    bool number_integer(number_integer_t v) override { return scalar(ordered_json(v)); }
    bool number_unsigned(number_unsigned_t v) override { return scalar(ordered_json(v)); }
    bool number_float(number_float_t v, const string_t &) override { return scalar(ordered_json(v)); }
    bool string(string_t &v) override { return scalar(ordered_json(std::move(v))); }
    bool binary(binary_t &) override { return fail(); }

    bool start_object(std::size_t) override {
        if (skip_ > 0) return ++skip_, true;
        switch (depth_++) {
        case 0: return true;                               // the document
        case 1:                                            // a top-level member's value
            if (topKey_ != "tables") return startSkip();
            if (!version_ || tablesSeen_) return fail();
            tablesSeen_ = true;
            return true;
        case 3: return startRow();                         // a row of a table
        default: return fail();                            // a table that is an object, a value...
        }
    }
    bool start_array(std::size_t) override {
        if (skip_ > 0) return ++skip_, true;
        switch (depth_++) {
        case 1: return topKey_ == "tables" ? fail() : startSkip();
        case 2: return startTable();
        default: return fail();
        }
    }
    bool end_object() override {
        if (skip_ > 0) return endSkip();
        switch (--depth_) {
        case 0: rootDone_ = true; return true;
        case 1: return endTables();
        case 3: return endRow();
        default: return fail();
        }
    }
    bool end_array() override {
        if (skip_ > 0) return endSkip();
        --depth_;
        table_ = nullptr;
        return true;
    }
    bool key(string_t &k) override {
        if (skip_ > 0) return true;
        if (depth_ == 1) {
            if (!topKeys_.insert(k).second) return fail();
            topKey_ = k;
        } else if (depth_ == 2) {
            tableKey_ = k;
            if (!tableKeys_.insert(k).second) return fail();
        } else if (depth_ == 4) {
            column_ = -1;
            for (std::size_t i = 0; i < keys_.size(); ++i)
                if (keys_[i] == k) column_ = static_cast<int>(i);
            if (column_ < 0 || row_[std::size_t(column_)]) return fail();
        }
        return true;
    }
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &) override { return fail(); }

private:
    bool fail() {
        failed_ = true;
        return false;
    }
    bool startSkip() {
        skip_ = 1;
        --depth_;
        return true;
    }
    bool endSkip() {
        --skip_;
        return true;
    }
    bool scalar(ordered_json v) {
        if (skip_ > 0) return true;
        if (depth_ == 1) {
            if (topKey_ == "format") {
                if (!v.is_string() || v.get_ref<const std::string &>() != kBackupFormat) return fail();
                format_ = true;
            } else if (topKey_ == "schema_version") {
                if (!v.is_number_integer() || (v.is_number_unsigned() && v.get<std::uint64_t>() > 4)) return fail();
                const std::int64_t n = v.get<std::int64_t>();
                if (n < 1 || n > kBackupSchemaVersion) return fail();
                version_ = static_cast<int>(n);
            } else if (topKey_ == "exported_at") {
                if (!v.is_string()) return fail();
                try {
                    exportedAt_ = parseIsoUtc(QString::fromStdString(v.get_ref<const std::string &>()));
                } catch (const FormatError &) {
                    return fail();
                }
            } else if (topKey_ == "tables") {
                return fail();
            }
            return true;
        }
        if (depth_ == 2) {  // a table member that is no list
            const BackupTableShape *shape = shapeNamed(tableKey_);
            if (!shape) return true;
            return v.is_null() && shape->name == QLatin1String("stamps") && *version_ < 3 ? true : fail();
        }
        if (depth_ == 4 && table_) {
            try {
                row_[std::size_t(column_)] = checkedValue(table_->name, *columns_[std::size_t(column_)], v);
            } catch (const BackupException &) {
                return fail();
            }
            return true;
        }
        return fail();
    }
    static const BackupTableShape *shapeNamed(const std::string &name) {
        for (const BackupTableShape &t : backupTables())
            if (name == t.name.toStdString()) return &t;
        return nullptr;
    }
    bool startTable() {
        const BackupTableShape *shape = shapeNamed(tableKey_);
        if (!shape) return startSkip();
        preview_.document.tables.push_back({shape->name, backupColumnsForVersion(*shape, *version_), {}});
        table_ = &preview_.document.tables.back();
        const TableLayout &layout = layoutOf(shape->name);
        keys_.clear();
        columns_.clear();
        for (const QString &c : table_->columns) {
            keys_.push_back(c.toStdString());
            columns_.push_back(&columnSpec(layout, c));
        }
        return true;
    }
    bool startRow() {
        if (!table_) return fail();
        row_.assign(keys_.size(), std::nullopt);
        return true;
    }
    bool endRow() {
        sql::Values values;
        values.reserve(row_.size());
        for (auto &v : row_) {
            if (!v) return fail();
            values.push_back(std::move(*v));
        }
        table_->rows.push_back(std::move(values));
        if (table_->name == QLatin1String("settings") && table_->rows.size() > 1) return fail();
        return true;
    }
    bool endTables() {
        // Every table must be there (stamps may be missing before version 3), in table order.
        std::vector<BackupTable> ordered;
        for (const BackupTableShape &shape : backupTables()) {
            auto it = std::find_if(preview_.document.tables.begin(), preview_.document.tables.end(),
                                   [&](const BackupTable &t) { return t.name == shape.name; });
            if (it != preview_.document.tables.end()) {
                ordered.push_back(std::move(*it));
            } else if (shape.name == QLatin1String("stamps") && *version_ < 3) {
                ordered.push_back({shape.name, backupColumnsForVersion(shape, *version_), {}});
            } else {
                return fail();
            }
        }
        preview_.document.tables = std::move(ordered);
        tablesDone_ = true;
        return true;
    }

    BackupPreview preview_;
    int depth_ = 0;
    int skip_ = 0;
    bool failed_ = false;
    bool rootDone_ = false;
    bool format_ = false;
    bool tablesSeen_ = false;
    bool tablesDone_ = false;
    std::optional<int> version_;
    std::optional<Instant> exportedAt_;
    std::string topKey_;
    std::string tableKey_;
    std::set<std::string> topKeys_;
    std::set<std::string> tableKeys_;
    BackupTable *table_ = nullptr;
    std::vector<std::string> keys_;
    std::vector<const ColumnSpec *> columns_;
    std::vector<std::optional<sql::Value>> row_;
    int column_ = -1;
};

}  // namespace

BackupPreview BackupService::analyze(const QByteArray &text) {
    const std::string_view view(text.constData(), static_cast<std::size_t>(text.size()));
    if (nestingDepth(view, kBackupMaxNesting) > kBackupMaxNesting)
        throw BackupException(BackupError::notJson, QStringLiteral("annidamento troppo profondo"),
                              QStringLiteral("annidamento oltre %1 livelli").arg(kBackupMaxNesting));
    {
        FastReader reader;
        if (ordered_json::sax_parse(view.begin(), view.end(), &reader)) {
            if (std::optional<BackupPreview> preview = reader.result()) return std::move(*preview);
        }
    }
    ordered_json json;
    try {
        json = ordered_json::parse(view.begin(), view.end());
    } catch (const ordered_json::parse_error &e) {
        const QString message = QString::fromUtf8(e.what());
        throw BackupException(BackupError::notJson, message, message);
    }
    if (!json.is_object()) refuse(QStringLiteral("il documento non è un oggetto"));
    const auto format = json.find("format");
    if (format == json.end() || !format->is_string() || format->get_ref<const std::string &>() != kBackupFormat)
        refuse(QStringLiteral("formato mancante o diverso"));
    const auto versionIt = json.find("schema_version");
    if (versionIt == json.end() || !versionIt->is_number_integer()) refuse(QStringLiteral("versione non intera"));
    if (versionIt->is_number_unsigned() && versionIt->get<std::uint64_t>() > std::uint64_t(kBackupSchemaVersion)) {
        const QString v = QString::number(versionIt->get<std::uint64_t>());
        throw BackupException(BackupError::futureSchema, v, QStringLiteral("versione ") + v);
    }
    const std::int64_t version = versionIt->get<std::int64_t>();
    if (version > kBackupSchemaVersion) {
        const QString v = QString::number(version);
        throw BackupException(BackupError::futureSchema, v, QStringLiteral("versione ") + v);
    }
    if (version < 1) refuse(QStringLiteral("versione minore di 1"));
    const auto exportedIt = json.find("exported_at");
    if (exportedIt == json.end() || !exportedIt->is_string()) refuse(QStringLiteral("data di esportazione mancante"));
    Instant exportedAt;
    try {
        exportedAt = parseIsoUtc(QString::fromStdString(exportedIt->get_ref<const std::string &>()));
    } catch (const FormatError &) {
        refuse(QStringLiteral("data di esportazione non valida"));
    }
    const auto tablesIt = json.find("tables");
    if (tablesIt == json.end() || !tablesIt->is_object()) refuse(QStringLiteral("tabelle mancanti"));

    BackupPreview preview;
    preview.document.schemaVersion = static_cast<int>(version);
    preview.document.exportedAt = exportedAt;
    for (const BackupTableShape &shape : backupTables()) {
        const auto member = tablesIt->find(shape.name.toStdString());
        preview.document.tables.push_back(
            analyzeTable(shape, member == tablesIt->end() ? nullptr : &*member, static_cast<int>(version)));
    }
    return preview;
}

QFuture<void> BackupService::importPreview(BackupPreview preview) const {
    auto doc = std::make_shared<const BackupDocument>(std::move(preview.document));
    return db_->transaction([doc](sql::Database &db) {
        const auto &tables = backupTables();
        for (auto it = tables.rbegin(); it != tables.rend(); ++it)
            db.execute(QStringLiteral("DELETE FROM ") + quote(it->name));
        for (const BackupTableShape &shape : tables) {
            const BackupTable *table = doc->table(shape.name);
            if (!table || table->rows.empty() || table->columns.isEmpty()) continue;
            QStringList marks;
            for (qsizetype i = 0; i < table->columns.size(); ++i) marks << QStringLiteral("?");
            sql::Statement st = db.prepare(QStringLiteral("INSERT INTO ") + quote(shape.name) + QStringLiteral(" (") +
                                           quoteAll(table->columns).join(QStringLiteral(", ")) +
                                           QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) +
                                           QLatin1Char(')'));
            for (const sql::Values &row : table->rows) {
                st.reset();
                st.bindAll(row);
                st.run();
            }
        }
    });
}

QFuture<void> BackupService::resetAll() const {
    return db_->transaction([](sql::Database &db) {
        const auto &tables = backupTables();
        for (auto it = tables.rbegin(); it != tables.rend(); ++it)
            db.execute(QStringLiteral("DELETE FROM ") + quote(it->name));
    });
}

QFuture<TableCounts> BackupService::tableCounts() const {
    return db_->run([](sql::Database &db) {
        TableCounts counts;
        for (const BackupTableShape &shape : backupTables()) {
            const auto rows = db.select(QStringLiteral("SELECT COUNT(*) AS row_count FROM ") + quote(shape.name));
            counts.emplace_back(shape.name, std::get<std::int64_t>(rows.at(0).at(QStringLiteral("row_count"))));
        }
        return counts;
    });
}

}  // namespace mirelto
