/*
 * Brings the progress file's schema up to progressSchemaVersion. migrateProgressDatabase reads the
 * stored version and either creates the whole schema, for version 0, or runs the upgrade steps
 * above the stored version in rising order, then writes the new version in the same transaction.
 * The step to version 3 also awards stamps for progress made earlier, using the lookup the caller
 * passes in. Column definitions come from the current table layouts, so the steps name a column
 * without spelling out its type.
 */
#include "data/progress/progress_schema.h"
#include "data/progress/progress_tables.h"
#include "data/progress/time_encoding.h"

#include <QSet>

namespace mirelto {

namespace {

const QString kSettings = QStringLiteral("settings");

QSet<QString> columnsOf(sql::Database &db, const QString &table) {
    QSet<QString> names;
    for (const auto &row : db.select(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table)))
        names.insert(std::get<QString>(row.at(QStringLiteral("name"))));
    return names;
}

// ALTER TABLE ... ADD COLUMN with the column's full definition, skipped when the column is
// already there (a file that an earlier program version upgraded in part).
void addColumnIfMissing(sql::Database &db, const TableLayout &layout, const char *column) {
    const TableInfo table(nullptr, layout);
    const QString name = QString::fromLatin1(column);
    // The existing columns are read from the file on each call, so a step can run again on a table
    // that already has the column; SQLite would refuse a second ADD COLUMN with the same name.
    if (columnsOf(db, table.entityName()).contains(name)) return;
    for (const ColumnDescriptor &c : table.columns()) {
        if (c.name != name) continue;
        db.exec(QStringLiteral("ALTER TABLE ") + table.entityName() + QStringLiteral(" ADD COLUMN ") + c.definition() +
                QLatin1Char(';'));
        return;
    }
    throw StateError(QStringLiteral("Colonna sconosciuta: ") + name);
}

}  // namespace

void createProgressSchema(sql::Database &db) {
    for (const QString &statement : progressSchemaStatements()) db.exec(statement);
}

void backfillStamps(sql::Database &db, const KanjiJlptLookup &kanjiJlptLookup, const QString &obtainedAt) {
    const auto tables = db.select(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name IN ('cards', 'review_logs')"));
    // The query below reads both tables and would fail if one were missing, so nothing is
    // backfilled unless both are there.
    if (tables.size() < 2) return;

    const auto groups = db.select(
        QStringLiteral("SELECT c.element_key AS literal, COUNT(*) AS card_count, "
                       "SUM(CASE WHEN c.state = ? AND COALESCE(c.stability, 0) >= ? THEN 1 ELSE 0 END) "
                       "AS consolidated_count, "
                       "SUM(CASE WHEN EXISTS (SELECT 1 FROM review_logs r WHERE r.item_type = c.item_type "
                       "AND r.element_key = c.element_key) THEN 1 ELSE 0 END) AS reviewed_count "
                       "FROM cards c WHERE c.item_type IN (?, ?, ?) GROUP BY c.element_key"),
        {std::int64_t{2}, 21.0, QStringLiteral("kanjiMeaning"), QStringLiteral("kanjiReading"),
         QStringLiteral("meaningToKanji")});

    const StampsTableTable stamps(nullptr);
    const auto count = [](const sql::ResultRow &row, const char *name) {
        const sql::Value &v = row.at(QString::fromLatin1(name));
        return sql::isNull(v) ? std::int64_t{0} : std::get<std::int64_t>(v);
    };
    for (const auto &row : groups) {
        const std::int64_t cards = count(row, "card_count");
        // With three cards of which two are consolidated, 2 differs from 3 and the kanji is passed
        // over; with 3 of 3 and at least one reviewed card it gets a stamp. The stamp's time is
        // obtainedAt, the moment of the migration, not that of the last review.
        if (cards <= 0 || count(row, "consolidated_count") != cards || count(row, "reviewed_count") <= 0) continue;
        const QString literal = std::get<QString>(row.at(QStringLiteral("literal")));
        const std::optional<int> level = lookUpKanjiLevel(
            kanjiJlptLookup, literal,
            QStringLiteral("Livello JLPT non letto per ") + literal + QStringLiteral(" durante la migrazione"));
        stamps.insertOrIgnore(db, StampsTableCompanion::insert(literal, obtainedAt, level));
    }
}

void upgradeProgressSchema(sql::Database &db, int from, const KanjiJlptLookup &kanjiJlptLookup) {
    const TableLayout &settings = tableSpec(TableId::settings);
    if (from < 2) {
        addColumnIfMissing(db, settings, "reduce_animations");
        addColumnIfMissing(db, settings, "last_export_at");
    }
    if (from < 3) {
        // The table has to exist before the backfill inserts into it.
        db.exec(TableInfo(nullptr, tableSpec(TableId::stamps)).createStatement());
        backfillStamps(db, kanjiJlptLookup, isoUtcString(systemNow()));
    }
    if (from < 4) addColumnIfMissing(db, settings, "kana_scope");
}

void migrateProgressDatabase(sql::Database &db, const KanjiJlptLookup &kanjiJlptLookup) {
    const int stored = db.userVersion();
    if (stored == progressSchemaVersion) return;
    if (stored > progressSchemaVersion) {
        // Written by a newer program: keep its tables and its version as they are.
        return;
    }
    // The step and the version write commit together: a run cut short leaves the old file.
    db.transaction([&] {
        // A file SQLite has just created reports user version 0, so 0 means there are no tables to
        // upgrade.
        if (stored == 0) createProgressSchema(db);
        else upgradeProgressSchema(db, stored, kanjiJlptLookup);
        db.setUserVersion(progressSchemaVersion);
    });
}

}  // namespace mirelto
