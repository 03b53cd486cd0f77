#pragma once

// The checks a backup document's values pass before anything is deleted: every value against its
// column (JSON kind, null only where the column takes one, 0/1 for flags, timestamps in their
// stored fixed form, day keys, card kinds, state and rating ranges, one settings row with id 1).
// A refused value throws BackupException (invalidStructure) with the check that refused it.

#include "data/progress/progress_tables.h"
#include "data/sql/sqlite.h"
#include "features/settings/backup/backup_service.h"

#include <nlohmann/json.hpp>

#include <QString>

namespace mirelto::backup_detail {

using ordered_json = nlohmann::ordered_json;

[[noreturn]] void refuse(const QString &reason);

const ColumnSpec &columnSpec(const TableLayout &layout, const QString &name);
const TableLayout &layoutOf(const QString &table);

// The SQL value of one JSON member, refused unless it is what the program itself stores there.
sql::Value checkedValue(const QString &table, const ColumnSpec &column, const ordered_json &json);

// The rows of one table member of a decoded document (null or missing for the stamps of a
// version before 3), every value checked.
BackupTable analyzeTable(const BackupTableShape &shape, const ordered_json *member, int version);

}  // namespace mirelto::backup_detail
