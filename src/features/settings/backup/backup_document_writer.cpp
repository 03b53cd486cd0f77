/*
 * Serialises a backup document held in memory by feeding its tables to the shared writer, and maps
 * database values to JSON scalars.
 */
#include "features/settings/backup/backup_document_writer.h"

#include "domain/errors.h"

namespace mirelto {

namespace backup_detail {

// An integer 1 prints as 1 and a real 1 as 1.0, so the two stay distinct in the text. A value of
// any other type throws, which abandons the whole document.
ordered_json jsonOf(const sql::Value &v) {
    if (std::holds_alternative<std::monostate>(v)) return nullptr;
    if (const auto *i = std::get_if<std::int64_t>(&v)) return *i;
    if (const auto *d = std::get_if<double>(&v)) return *d;
    if (const auto *s = std::get_if<QString>(&v)) return s->toStdString();
    throw StateError(QStringLiteral("Valore binario inatteso nel database dei progressi"));
}

}  // namespace backup_detail

using backup_detail::DocumentWriter;
using backup_detail::writeDocument;

QByteArray backupDocumentJson(const BackupDocument &document) {
    return writeDocument(document.schemaVersion, document.exportedAt, [&](DocumentWriter &w) {
        bool first = true;
        for (const BackupTable &t : document.tables) {
            w.beginTable(t.name, first);
            first = false;
            w.setColumns(t.columns);
            // Cells are matched to the column names by position, so a row needs at least as many
            // values as the table has columns.
            for (const sql::Values &r : t.rows) w.row([&](std::size_t i) -> const sql::Value & { return r[i]; });
            w.endTable();
        }
    });
}

}  // namespace mirelto
