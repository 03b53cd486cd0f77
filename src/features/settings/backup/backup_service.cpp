/*
 * Moves the whole progress database into a JSON text and back, with one list of table shapes
 * setting the order and columns throughout. Export streams rows from the database straight into
 * the writer. A restore takes two steps: analyze checks a text without touching the database and
 * yields a preview, and importPreview then replaces the stored rows with it in one transaction.
 * Analysis tries the one-pass reader first and falls back to a full parse, which words the refusal
 * when the document is bad.
 */
#include "features/settings/backup/backup_service.h"

#include "data/progress/progress_database.h"
#include "data/progress/progress_tables.h"
#include "data/progress/time_encoding.h"
#include "features/settings/backup/backup_document_writer.h"
#include "features/settings/backup/backup_stream_reader.h"
#include "features/settings/backup/backup_value_checks.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace mirelto {

using ordered_json = nlohmann::ordered_json;

using backup_detail::analyzeTable;
using backup_detail::DocumentWriter;
using backup_detail::refuse;
using backup_detail::writeDocument;

QString backupErrorName(BackupError e) {
    switch (e) {
    case BackupError::notJson: return QStringLiteral("notJson");
    case BackupError::invalidStructure: return QStringLiteral("invalidStructure");
    case BackupError::futureSchema: return QStringLiteral("futureSchema");
    }
    // Reached only by a value outside the enumerators. Without a default label the compiler can
    // warn when a new enumerator has no name here.
    return {};
}

// Bases are initialised before members, so Error gets its copy of the reason before the parameter
// is moved into reason_.
BackupException::BackupException(BackupError error, std::optional<QString> detail, QString reason)
    : Error(reason), error_(error), detail_(std::move(detail)), reason_(std::move(reason)) {}

QString BackupException::toString() const {
    QString text = QStringLiteral("BackupException(") + backupErrorName(error_);
    if (detail_) text += QStringLiteral(": ") + *detail_;
    return text + QLatin1Char(')');
}

// Linear search by exact name. The pointer aims into `tables`, so it must not be kept once the
// document is gone or the vector changes; importPreview treats null as a table without rows.
const BackupTable *BackupDocument::table(const QString &name) const {
    for (const BackupTable &t : tables)
        if (t.name == name) return &t;
    return nullptr;
}

// A result of 0 doesn't tell an empty table from one that is not in the list.
std::int64_t countOf(const TableCounts &counts, const QString &table) {
    for (const auto &[name, n] : counts)
        if (name == table) return n;
    return 0;
}

// Counts the rows held in the preview, not those in the database, so it tells what an import would
// insert.
TableCounts BackupPreview::counts() const {
    TableCounts out;
    for (const BackupTable &t : document.tables) out.emplace_back(t.name, static_cast<std::int64_t>(t.rows.size()));
    return out;
}

// C++ runs the initialiser of a local static once, even when several threads arrive together. That
// matters because analyze and the database jobs both call this.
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

// Version 1 loses all three settings columns, versions 2 and 3 lose only kana_scope, and version 4
// loses none. Both readers demand exactly this set, so a column added to any table needs its
// version step here, or older backups are refused.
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

// Inner quotes are doubled, as SQL asks: a"b becomes "a""b".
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

// Result column c is shape.columns[c], a position the row loops rely on. Sorting by the primary
// key makes the row order repeatable.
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
    // The live tables are read with the full column set, so the document bears the current
    // version.
    doc.schemaVersion = kBackupSchemaVersion;
    doc.exportedAt = now;
    // One read transaction: every table comes from the same state of the database.
    db.transaction([&] {
        for (const BackupTableShape &shape : backupTables()) doc.tables.push_back(readTable(db, shape));
    });
    return doc;
}

// The deepest nesting of arrays and objects, counted without decoding (strings skipped); stops
// counting once past `limit`.
int nestingDepth(std::string_view text, int limit) {
    // An opener raises the depth and a closer lowers it: [[{}],[]] goes 1, 2, 3, back to 1, then
    // 2, so the answer is 3. Whether the brackets pair up by kind is left to the parser.
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // A backslash hides just the next character: in "a\"[" the escaped quote doesn't end
            // the string, so the bracket after it is not counted.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            // With a limit of 64, the 65th open bracket returns 65 at once and the rest of the
            // text is not scanned.
            if (deepest > limit) return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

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
            // The statements run inside this callback, so the writer has to be called while the
            // transaction is open; reading the tables after it would lose the single state.
            text = writeDocument(kBackupSchemaVersion, now, [&](DocumentWriter &w) {
                bool first = true;
                for (const BackupTableShape &shape : backupTables()) {
                    w.beginTable(shape.name, first);
                    first = false;
                    w.setColumns(shape.columns);
                    sql::Statement st = db.prepare(selectAll(shape));
                    // One buffer serves all rows of a table. The writer gets references into it,
                    // and the next row overwrites what they refer to.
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

BackupPreview BackupService::analyze(const QByteArray &text) {
    const std::string_view view(text.constData(), static_cast<std::size_t>(text.size()));
    // Placed before both readers, so neither meets deeper text, even inside members they would
    // ignore.
    if (nestingDepth(view, kBackupMaxNesting) > kBackupMaxNesting)
        throw BackupException(BackupError::notJson, QStringLiteral("annidamento troppo profondo"),
                              QStringLiteral("annidamento oltre %1 livelli").arg(kBackupMaxNesting));
    // A document in the usual form ends here, fully checked. An empty result is not yet a refusal:
    // the text is parsed again below and can still be accepted, for instance when its tables come
    // before its version.
    if (std::optional<BackupPreview> preview = backup_detail::readWrittenDocument(view)) return std::move(*preview);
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
    // The parser stores nonnegative integers as unsigned. One above the int64 range would turn
    // negative in the signed read below and be refused as too small, so the unsigned comparison
    // comes first and reports it as futureSchema.
    if (versionIt->is_number_unsigned() && versionIt->get<std::uint64_t>() > std::uint64_t(kBackupSchemaVersion)) {
        const QString v = QString::number(versionIt->get<std::uint64_t>());
        throw BackupException(BackupError::futureSchema, v, QStringLiteral("versione ") + v);
    }
    const std::int64_t version = versionIt->get<std::int64_t>();
    if (version > kBackupSchemaVersion) {
        const QString v = QString::number(version);
        throw BackupException(BackupError::futureSchema, v, QStringLiteral("versione ") + v);
    }
    // Catches 0 and negative numbers. A version written as 1.0 was refused earlier, because the
    // parser takes it for a real.
    if (version < 1) refuse(QStringLiteral("versione minore di 1"));
    const auto exportedIt = json.find("exported_at");
    if (exportedIt == json.end() || !exportedIt->is_string()) refuse(QStringLiteral("data di esportazione mancante"));
    Instant exportedAt;
    try {
        exportedAt = parseIsoUtc(QString::fromStdString(exportedIt->get_ref<const std::string &>()));
    } catch (const FormatError &) {
        // refuse doesn't return, so exportedAt is set whenever control gets past this block.
        refuse(QStringLiteral("data di esportazione non valida"));
    }
    const auto tablesIt = json.find("tables");
    if (tablesIt == json.end() || !tablesIt->is_object()) refuse(QStringLiteral("tabelle mancanti"));

    BackupPreview preview;
    preview.document.schemaVersion = static_cast<int>(version);
    preview.document.exportedAt = exportedAt;
    // The loop follows the known tables, not the document's members: an extra table is ignored, a
    // missing one reaches analyzeTable as a null pointer, and the result has the program's order
    // whatever the order in the text.
    for (const BackupTableShape &shape : backupTables()) {
        const auto member = tablesIt->find(shape.name.toStdString());
        preview.document.tables.push_back(
            analyzeTable(shape, member == tablesIt->end() ? nullptr : &*member, static_cast<int>(version)));
    }
    return preview;
}

QFuture<void> BackupService::importPreview(BackupPreview preview) const {
    // The job shares the document through a pointer, so copying the closure doesn't copy the rows,
    // and the document lives as long as the job needs it.
    auto doc = std::make_shared<const BackupDocument>(std::move(preview.document));
    return db_->transaction([doc](sql::Database &db) {
        const auto &tables = backupTables();
        // Tables are emptied in the reverse of the insert order, so rows that refer to an earlier
        // table go before the rows they refer to.
        for (auto it = tables.rbegin(); it != tables.rend(); ++it)
            db.execute(QStringLiteral("DELETE FROM ") + quote(it->name));
        for (const BackupTableShape &shape : tables) {
            const BackupTable *table = doc->table(shape.name);
            if (!table || table->rows.empty() || table->columns.isEmpty()) continue;
            // Only the document's own columns are named. For a version 3 backup kana_scope is left
            // out of the settings insert, and SQLite fills in that column's default.
            sql::Statement st = db.prepare(QStringLiteral("INSERT INTO ") + quote(shape.name) + QStringLiteral(" (") +
                                           quoteAll(table->columns).join(QStringLiteral(", ")) +
                                           QStringLiteral(") VALUES (") + sql::placeholders(table->columns.size()) +
                                           QLatin1Char(')'));
            for (const sql::Values &row : table->rows) {
                // SQLite takes new bindings on a statement that has run only after a reset.
                st.reset();
                st.bindAll(row);
                st.run();
            }
        }
    });
}

// Deletes in the same reverse order as an import, with nothing put back.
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
            // COUNT(*) without grouping gives exactly one row, even for an empty table, so row 0
            // exists and holds an integer.
            const auto rows = db.select(QStringLiteral("SELECT COUNT(*) AS row_count FROM ") + quote(shape.name));
            counts.emplace_back(shape.name, std::get<std::int64_t>(rows.at(0).at(QStringLiteral("row_count"))));
        }
        return counts;
    });
}

}  // namespace mirelto
