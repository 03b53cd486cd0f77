#pragma once

// The backup service: the whole progress database as one JSON document and back.
//
// Export reads the ten tables inside one read transaction (a consistent snapshot) and writes the
// document with its members in a fixed order, two spaces of indentation, no final newline, reals
// in their shortest round-trip form (an integral real keeps its ".0") and UTF-8 as itself.
//
// The analysis is synchronous and runs wherever it is called. It refuses a document before
// anything is deleted: besides the structure (format, versions, tables, exact column sets per
// version) it checks every value against its column (JSON kind, null only where the column takes
// one, 0/1 for flags, timestamps in their stored fixed form, day keys, card kinds, state and
// rating ranges, one settings row with id 1), so an import never fails halfway on a value the
// program would not have written. The JSON reader has a nesting limit.
//
// Import and reset each run as one transaction on the progress worker: a failure rolls back and
// the previous contents stay as they were. Row ids are kept. Nothing else is touched (the content
// database, the updater's preferences).

#include "data/sql/sqlite.h"
#include "domain/errors.h"
#include "domain/instant.h"

#include <QByteArray>
#include <QFuture>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace mirelto {

class ProgressDatabase;

inline constexpr int kBackupSchemaVersion = 4;
inline constexpr const char *kBackupFormat = "mirelto-backup";
// Deeper documents are refused as "not JSON" before they are decoded.
inline constexpr int kBackupMaxNesting = 64;

// In this order; the settings screen picks its message by it.
enum class BackupError { notJson, invalidStructure, futureSchema };
QString backupErrorName(BackupError e);  // "notJson"

// A document refused by the analysis. `detail` is the decoder's message for notJson and the
// document's version for futureSchema; `reason` says, for the debug log and the tests, which
// check refused it.
class BackupException : public Error {
public:
    BackupException(BackupError error, std::optional<QString> detail, QString reason);
    BackupError error() const noexcept { return error_; }
    const std::optional<QString> &detail() const noexcept { return detail_; }
    const QString &reason() const noexcept { return reason_; }
    // "BackupException(futureSchema: 5)", "BackupException(invalidStructure)".
    QString toString() const override;

private:
    BackupError error_;
    std::optional<QString> detail_;
    QString reason_;
};

// The rows of one table as read from the database or from a document: every row holds one
// value per column, in the order of `columns`.
struct BackupTable {
    QString name;
    QStringList columns;
    std::vector<sql::Values> rows;
};

// One document in memory: the ten tables in document order.
struct BackupDocument {
    int schemaVersion = kBackupSchemaVersion;
    Instant exportedAt;
    std::vector<BackupTable> tables;
    const BackupTable *table(const QString &name) const;
};

using TableCounts = std::vector<std::pair<QString, std::int64_t>>;
// The count of `table`, 0 when the list lacks it.
std::int64_t countOf(const TableCounts &counts, const QString &table);

// An analysed document waiting for the learner's confirmation.
struct BackupPreview {
    BackupDocument document;
    TableCounts counts() const;  // document order
};

// The tables in document order with their column names and order-by columns.
struct BackupTableShape {
    QString name;
    QStringList columns;
    QStringList orderBy;
};
const std::vector<BackupTableShape> &backupTables();
// The columns a document of `version` carries for `table` (settings lose the columns that older
// versions lacked).
QStringList backupColumnsForVersion(const BackupTableShape &table, int version);

// The document's text (UTF-8) in the file format.
QByteArray backupDocumentJson(const BackupDocument &document);

class BackupService {
public:
    explicit BackupService(std::shared_ptr<ProgressDatabase> db);

    // The text of the whole database for the export time `now`.
    QFuture<QByteArray> exportJson(Instant now) const;
    QFuture<BackupDocument> buildDocument(Instant now) const;
    // Throws BackupException; takes UTF-8 text.
    static BackupPreview analyze(const QByteArray &text);
    // Replaces every row of the ten tables with the document's, in one transaction.
    QFuture<void> importPreview(BackupPreview preview) const;
    // Deletes every row of the ten tables (the settings row included), in one transaction.
    QFuture<void> resetAll() const;
    QFuture<TableCounts> tableCounts() const;

private:
    std::shared_ptr<ProgressDatabase> db_;
};

}  // namespace mirelto
