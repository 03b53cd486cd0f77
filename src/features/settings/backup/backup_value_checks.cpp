/*
 * Decides whether backup rows fit the progress tables and turns their JSON values into SQL values.
 * checkedValue judges one value and serves both readers, so they hold values to the same rules;
 * analyzeTable checks a whole table of a parsed tree and calls it for each column. The checks go
 * from the JSON kind to the form of a text to the ranges of particular columns, and the first that
 * fails throws through refuse. Many rules are picked by column name, so renaming a column changes
 * what is checked.
 */
#include "features/settings/backup/backup_value_checks.h"

#include "data/progress/time_encoding.h"
#include "domain/kana_scope.h"
#include "domain/scheduling.h"

#include <QDate>

#include <algorithm>
#include <limits>

namespace mirelto::backup_detail {

// The noreturn mark lets callers use a value right after the check that guards it, with no return
// or else branch.
[[noreturn]] void refuse(const QString &reason) {
    throw BackupException(BackupError::invalidStructure, std::nullopt, reason);
}


// A name missing from the layout is a mismatch within the program, not a bad document, so it
// throws StateError, which the readers don't catch. They keep the address of the result, so the
// layout has to outlive their use of it.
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

namespace {

// The suffix covers names such as last_export_at; the other three lack it and are listed. A new
// timestamp column with neither would pass as plain text.
bool isTimestampColumn(const QString &column) {
    return column.endsWith(QLatin1String("_at")) || column == QLatin1String("due") ||
           column == QLatin1String("last_review") || column == QLatin1String("scheduled_due");
}

bool isDayColumn(const QString &column) {
    return column == QLatin1String("day") || column == QLatin1String("exam_date");
}

// Parsing and writing back must give the same 24 characters, so a valid time in another spelling
// is refused and stored times keep one form.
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
    // A date that doesn't exist, such as 30 February, parses as invalid; the comparison then holds
    // the text to the exact pattern.
    const QDate d = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    return d.isValid() && d.toString(QStringLiteral("yyyy-MM-dd")) == text;
}

bool isCardType(const QString &text) {
    return std::any_of(kAllCardTypes.begin(), kAllCardTypes.end(),
                       [&](CardType t) { return cardTypeName(t) == text; });
}

// get_if gives null for any other type, so a text, a real or an SQL null counts as out of range.
bool inRange(const sql::Value &v, std::int64_t lo, std::int64_t hi) {
    const auto *i = std::get_if<std::int64_t>(&v);
    return i && *i >= lo && *i <= hi;
}

}  // namespace

sql::Value checkedValue(const QString &table, const ColumnSpec &column, const ordered_json &json) {
    const QString name = QString::fromLatin1(column.name);
    const QString where = table + QLatin1Char('.') + name;
    // An accepted null returns before the range checks below, so a nullable column with a range
    // may hold null or a value within it.
    if (json.is_null()) {
        if (!column.nullable) refuse(where + QStringLiteral(": null in una colonna obbligatoria"));
        return sql::null();
    }
    sql::Value value;
    switch (column.kind) {
    case ColumnKind::integer:
    case ColumnKind::boolean: {
        // JSON true and false are not numbers, so a flag has to be written as 0 or 1.
        if (!json.is_number_integer()) refuse(where + QStringLiteral(": atteso un intero"));
        // Without this test 9223372036854775808, one above the int64 maximum, would turn negative
        // in the signed read.
        if (json.is_number_unsigned() &&
            json.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            refuse(where + QStringLiteral(": intero fuori misura"));
        const std::int64_t i = json.get<std::int64_t>();
        if (column.kind == ColumnKind::boolean && i != 0 && i != 1) refuse(where + QStringLiteral(": atteso 0 o 1"));
        value = i;
        break;
    }
    case ColumnKind::real:
        // A whole number is accepted too: 3 becomes 3.0.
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
    // A card's state runs from 1 to 3, while previous_state in the log also takes 0.
    if (is("cards", "state") && !inRange(value, 1, 3)) refuse(where + QStringLiteral(": stato fuori intervallo"));
    if (is("review_logs", "previous_state") && !inRange(value, 0, 3))
        refuse(where + QStringLiteral(": stato fuori intervallo"));
    if ((is("review_logs", "rating") || is("session_items", "rating")) && !inRange(value, 1, 4))
        refuse(where + QStringLiteral(": voto fuori intervallo"));
    if (is("settings", "id") && !inRange(value, 1, 1)) refuse(where + QStringLiteral(": l'unica riga ha id 1"));
    if (is("settings", "target_level") && !inRange(value, 1, 5))
        refuse(where + QStringLiteral(": livello fuori intervallo"));
    if (is("settings", "theme_mode")) {
        // std::get throws bad_variant_access on another type, so this relies on the column being
        // of kind text.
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
    // Before version 3 a missing or null stamps table counts as empty; any other table without a
    // list is refused.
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
        // The equal count here and the lookup of each expected key below together demand the exact
        // column set. With one name misspelt the count still matches, but the lookup fails.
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
    // With the id check in checkedValue this leaves either no settings row or a single one with id
    // 1.
    if (shape.name == QLatin1String("settings") && table.rows.size() > 1)
        refuse(QStringLiteral("settings: più di una riga"));
    return table;
}

}  // namespace mirelto::backup_detail
