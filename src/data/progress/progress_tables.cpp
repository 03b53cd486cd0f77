/*
 * Builds and runs the SQL for the progress tables from their static TableLayout descriptions.
 * Writes take a ColumnMap, which the typed Table wrappers make with toColumns, pass it through the
 * integrity check, and only then turn it into a statement with quoted names and bound values.
 * Reads and deletes go straight from the caller's WHERE fragment to the given connection.
 * Statements name the table by its layout name; an alias only shows in descriptors, equality and
 * hashing.
 */
#include "data/progress/progress_tables.h"

namespace mirelto {

namespace {

// Quotes inside the name are not doubled, so layout names must contain none.
QString quoted(const char *name) { return QLatin1Char('"') + QString::fromLatin1(name) + QLatin1Char('"'); }

QString sqlType(ColumnKind kind) {
    switch (kind) {
    case ColumnKind::real: return QStringLiteral("REAL");
    case ColumnKind::text: return QStringLiteral("TEXT");
    // Booleans share INTEGER storage with whole numbers; bindValue writes them as 0 or 1.
    case ColumnKind::integer:
    case ColumnKind::boolean: break;
    }
    return QStringLiteral("INTEGER");
}

}  // namespace

// Nullability is spelled out either way, and the constraint text comes last, so it can hold any
// clause SQLite accepts after DEFAULT.
QString ColumnDescriptor::definition() const {
    QString out = QLatin1Char('"') + name + QLatin1Char('"') + QLatin1Char(' ') + sqlType(kind) +
                  (nullable ? QStringLiteral(" NULL") : QStringLiteral(" NOT NULL"));
    if (defaultSql) out += QStringLiteral(" DEFAULT ") + *defaultSql;
    if (constraint) out += QLatin1Char(' ') + *constraint;
    return out;
}

DataValidationError::DataValidationError(QString insertable, VerificationResult issues)
    : Error([&] {
          // The base class is initialised before issues_, so the lambda still sees the full list
          // here; the move into issues_ happens afterwards.
          QString text = QStringLiteral("Dati non validi per %1:").arg(insertable);
          for (const auto &issue : issues) text += QStringLiteral("\n%1: %2").arg(issue.field, issue.reason);
          return text;
      }()),
      issues_(std::move(issues)) {}

// ---- TableInfo ---------------------------------------------------------------------------------

TableInfo::TableInfo(const ProgressDatabase *attachedDatabase, const TableLayout &layout, std::optional<QString> alias)
    : db_(attachedDatabase), layout_(&layout), alias_(std::move(alias)) {}

std::vector<ColumnDescriptor> TableInfo::columns() const {
    std::vector<ColumnDescriptor> out;
    out.reserve(layout_->columns.size());
    // Resolved once, so that every descriptor in the list carries the same alias or table name.
    const QString table = aliasedName();
    for (const ColumnSpec &c : layout_->columns) {
        ColumnDescriptor d;
        d.name = QString::fromLatin1(c.name);
        d.tableName = table;
        d.field = QString::fromLatin1(c.field);
        d.kind = c.kind;
        d.nullable = c.nullable;
        // A nullptr in the layout leaves the optional empty, and definition() then writes no
        // DEFAULT clause.
        if (c.defaultSql) d.defaultSql = QString::fromLatin1(c.defaultSql);
        if (c.constraint) d.constraint = QString::fromLatin1(c.constraint);
        d.autoIncrement = c.autoIncrement;
        d.requiredOnInsert = c.requiredOnInsert;
        out.push_back(std::move(d));
    }
    return out;
}

QStringList TableInfo::columnNames() const {
    QStringList out;
    for (const ColumnSpec &c : layout_->columns) out << QString::fromLatin1(c.name);
    return out;
}

std::vector<ColumnDescriptor> TableInfo::primaryKey() const {
    const auto all = columns();
    std::vector<ColumnDescriptor> out;
    // Follows the order of the layout's key indexes, which may differ from declaration order. The
    // indexes are not range-checked, so each must point into the layout's columns.
    for (int i : layout_->primaryKey) out.push_back(all[static_cast<std::size_t>(i)]);
    return out;
}

// Matches the row's field name such as "targetLevel", not the SQL name "target_level".
ColumnDescriptor TableInfo::column(const QString &field) const {
    for (auto &d : columns())
        if (d.field == field) return d;
    throw StateError(QStringLiteral("Colonna sconosciuta %1 nella tabella %2").arg(field, entityName()));
}

QString TableInfo::createStatement() const {
    QStringList parts;
    bool hasAutoIncrement = false;
    for (const ColumnDescriptor &c : columns()) {
        parts << c.definition();
        hasAutoIncrement = hasAutoIncrement || c.autoIncrement;
    }
    QString body = parts.join(QStringLiteral(", "));
    // SQLite accepts AUTOINCREMENT only inside a column definition and allows one primary key per
    // table. With an auto-increment column the key must therefore come from that column's
    // constraint text, and the table-level clause is left out.
    if (!hasAutoIncrement) {
        QStringList key;
        for (int i : layout_->primaryKey) key << quoted(layout_->columns[static_cast<std::size_t>(i)].name);
        body += QStringLiteral(", PRIMARY KEY (") + key.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    return QStringLiteral("CREATE TABLE IF NOT EXISTS ") + quoted(layout_->name) + QStringLiteral(" (") + body +
           QStringLiteral(");");
}

// Collects every problem instead of stopping at the first. A NULL in a non-nullable column is
// reported for inserts and updates alike, while a missing column counts only on insert and only if
// it is required: an update that leaves out a required column passes. Map entries whose name is
// not in the layout are not reported here.
VerificationResult TableInfo::validateIntegrity(const ColumnMap &map, bool isInserting) const {
    VerificationResult issues;
    for (const ColumnSpec &c : layout_->columns) {
        const QString name = QString::fromLatin1(c.name);
        const auto it = std::find_if(map.begin(), map.end(), [&](const auto &e) { return e.first == name; });
        if (it != map.end()) {
            if (!c.nullable && sql::isNull(it->second))
                issues.push_back({QString::fromLatin1(c.field),
                                  QStringLiteral("la colonna non accetta NULL e non ha un valore predefinito")});
        } else if (isInserting && c.requiredOnInsert) {
            issues.push_back({QString::fromLatin1(c.field), QStringLiteral("valore obbligatorio mancante")});
        }
    }
    return issues;
}

void TableInfo::check(const ColumnMap &map, bool isInserting, const QString &insertable) const {
    VerificationResult issues = validateIntegrity(map, isInserting);
    if (!issues.empty()) throw DataValidationError(insertable, std::move(issues));
}

namespace {
// The values stand in the same order as the column names in the text, since they are bound by
// position.
struct InsertParts {
    QString sql;
    sql::Values params;
};

InsertParts insertStatement(const TableLayout &layout, const ColumnMap &map, InsertMode mode) {
    InsertParts out;
    const QString verb =
        mode == InsertMode::insertOrIgnore ? QStringLiteral("INSERT OR IGNORE INTO ") : QStringLiteral("INSERT INTO ");
    if (map.empty()) {
        // An upsert without columns cannot conflict on anything it names: a row of defaults.
        out.sql = verb + quoted(layout.name) + QStringLiteral(" DEFAULT VALUES");
        return out;
    }
    QStringList names;
    for (const auto &[name, value] : map) {
        names << QLatin1Char('"') + name + QLatin1Char('"');
        out.params.push_back(value);
    }
    out.sql = verb + quoted(layout.name) + QStringLiteral(" (") + names.join(QStringLiteral(", ")) +
              QStringLiteral(") VALUES (") + sql::placeholders(static_cast<qsizetype>(map.size())) + QLatin1Char(')');
    // For a map with columns a and b and key a, this appends ON CONFLICT ("a") DO UPDATE SET "a" =
    // excluded."a", "b" = excluded."b". Here excluded is SQLite's name for the row that failed to
    // go in. Key columns are set too, to the value they already have, and columns outside the map
    // stay untouched.
    if (mode == InsertMode::upsert) {
        QStringList key;
        for (int i : layout.primaryKey) key << quoted(layout.columns[static_cast<std::size_t>(i)].name);
        QStringList sets;
        for (const QString &n : names) sets << n + QStringLiteral(" = excluded.") + n;
        out.sql += QStringLiteral(" ON CONFLICT (") + key.join(QStringLiteral(", ")) + QStringLiteral(") DO UPDATE SET ") +
                   sets.join(QStringLiteral(", "));
    }
    return out;
}
}  // namespace

std::int64_t TableInfo::write(sql::Database &db, const ColumnMap &map, InsertMode mode,
                              const QString &insertable) const {
    check(map, true, insertable);
    const InsertParts parts = insertStatement(*layout_, map, mode);
    const int changed = db.execute(parts.sql, parts.params);
    // After an ignored insert SQLite still reports the row id of an earlier insert, so the change
    // count decides. The 0 is what Table::insertOrIgnore reads as "nothing inserted".
    return changed > 0 ? db.lastInsertRowId() : 0;
}

sql::ResultRow TableInfo::insertReturningRow(sql::Database &db, const ColumnMap &map,
                                             const QString &insertable) const {
    check(map, true, insertable);
    const InsertParts parts = insertStatement(*layout_, map, InsertMode::insert);
    // Goes through select() because RETURNING makes the insert yield a row, with defaults and
    // generated ids filled in.
    auto rows = db.select(parts.sql + QStringLiteral(" RETURNING *"), parts.params);
    if (rows.size() != 1) throw StateError(QStringLiteral("L'inserimento non ha restituito la riga inserita"));
    return std::move(rows.front());
}

int TableInfo::updateWhere(sql::Database &db, const ColumnMap &map, const QString &insertable, const QString &where,
                           const sql::Values &whereParams) const {
    // An UPDATE with an empty SET list is a syntax error, so nothing is sent.
    if (map.empty()) return 0;
    check(map, false, insertable);
    QStringList sets;
    sql::Values params;
    for (const auto &[name, value] : map) {
        sets << QLatin1Char('"') + name + QStringLiteral("\" = ?");
        params.push_back(value);
    }
    QString sql = QStringLiteral("UPDATE ") + quoted(layout_->name) + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "));
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where;
    // SET placeholders come before those of WHERE in the text, so their values must come first:
    // two columns and one condition bind as 1, 2 and then 3.
    params.insert(params.end(), whereParams.begin(), whereParams.end());
    return db.execute(sql, params);
}

// An empty `where` deletes every row of the table.
int TableInfo::deleteWhere(sql::Database &db, const QString &where, const sql::Values &params) const {
    QString sql = QStringLiteral("DELETE FROM ") + quoted(layout_->name);
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where;
    return db.execute(sql, params);
}

// The order of the columns in SELECT * does not matter, because readRow looks each one up by name.
// `orderBy` is pasted in as SQL text, while the limit is a formatted integer.
std::vector<sql::ResultRow> TableInfo::selectRows(sql::Database &db, const QString &where, const sql::Values &params,
                                                  const QString &orderBy, std::optional<int> limit) const {
    QString sql = QStringLiteral("SELECT * FROM ") + quoted(layout_->name);
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where;
    if (!orderBy.isEmpty()) sql += QStringLiteral(" ORDER BY ") + orderBy;
    if (limit) sql += QStringLiteral(" LIMIT %1").arg(*limit);
    return db.select(sql, params);
}

// Layouts are compared by address, so each table needs a single TableLayout instance. An alias
// that equals the table's own name counts as no alias.
bool TableInfo::operator==(const TableInfo &other) const {
    return layout_ == other.layout_ && db_ == other.db_ && aliasedName() == other.aliasedName();
}

// Hashes only what operator== compares, with the entity name standing in for the layout, so equal
// tables get equal hashes. A change to one function must be mirrored in the other.
std::size_t qHash(const TableInfo &table, std::size_t seed) {
    seed = ::qHash(table.aliasedName(), seed);
    seed = ::qHash(table.entityName(), seed);
    return ::qHash(reinterpret_cast<quintptr>(table.attachedDatabase()), seed);
}

}  // namespace mirelto
