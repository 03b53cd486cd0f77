/*
 * Checks the progress database from the text of its tables down to how SQLite treats rows that
 * break their rules. Most tests open a new in-memory database, while the first works on a file
 * because it has to open the same one twice. Typed table calls run inside a job given to onWorker,
 * raw SQL goes through the custom calls, and await blocks the test until each result is back, so
 * the steps take effect in written order. Each test builds its own database, so no test depends on
 * rows left by another.
 */
#include "schema_support.h"

#include <sqlite3.h>

using namespace mirelto;
using progress_test::await;
using progress_test::integer;
using progress_test::onWorker;

namespace {

// Serves as both created and updated time, so a whole row read back can be compared with an
// expected one by equality.
const QString kNow = QStringLiteral("2026-03-05T07:08:09.012Z");

// Rowid order in sqlite_master is creation order for a new file, so the expected lists check the
// order of creation as well as the names. The name filter drops what SQLite adds by itself:
// sqlite_sequence for AUTOINCREMENT and the sqlite_autoindex entries behind text and composite
// primary keys.
std::vector<QString> names(ProgressDatabase &db, const char *type) {
    std::vector<QString> out;
    for (const auto &row : await(db.customSelect(
             QStringLiteral("SELECT name FROM sqlite_master WHERE type = ? AND name NOT LIKE 'sqlite_%' ORDER BY rowid"),
             {QString::fromLatin1(type)})))
        out.push_back(std::get<QString>(row.at(QStringLiteral("name"))));
    return out;
}

}  // namespace

TEST(SchemaTest, FreshFileGetsTenTablesFiveIndexesAndVersionFour) {
    // Declared before the database, so the folder is removed only after the database in the loop
    // is gone.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.sqlite"));
    for (int opening = 0; opening < 2; ++opening) {  // the second opening runs neither step
        SCOPED_TRACE(opening);
        // The pointer lives inside the loop body, so the first database is destroyed before the
        // second one opens the same path.
        auto db = ProgressDatabase::open({}, path);
        await(db->opened());
        EXPECT_EQ(names(*db, "table"),
                  (std::vector<QString>{"settings", "cards", "review_logs", "study_days", "streak_jollies",
                                        "suggested_meanings", "stamps", "sessions", "session_items",
                                        "placement_results"}));
        EXPECT_EQ(names(*db, "index"), (std::vector<QString>{"cards_due", "cards_type", "review_logs_time",
                                                             "review_logs_card", "sessions_status_day"}));
        EXPECT_EQ(onWorker(*db, [](sql::Database &sql) { return sql.userVersion(); }), 4);
    }
}

// The comparison is character by character: a moved column, another default or a single extra
// space fails it. The four tables cover different forms: a key on one column, an auto-incremented
// key, a composite key with a reference, and a composite key alone.
TEST(SchemaTest, TableStatementsAreExactlyTheStoredSchema) {
    auto db = progress_test::openInMemory();
    EXPECT_EQ(db->settingsTable().createStatement(),
              QStringLiteral(
                  "CREATE TABLE IF NOT EXISTS \"settings\" (\"id\" INTEGER NOT NULL DEFAULT 1, \"target_level\" INTEGER "
                  "NOT NULL DEFAULT 2, \"exam_date\" TEXT NULL, \"daily_minutes\" INTEGER NOT NULL DEFAULT 20, "
                  "\"kana_scope\" TEXT NOT NULL DEFAULT 'none', \"theme_mode\" TEXT NOT NULL DEFAULT 'system', "
                  "\"japanese_font_scale\" REAL NOT NULL DEFAULT 1.0, \"reduce_animations\" INTEGER NOT NULL DEFAULT 0 "
                  "CHECK (\"reduce_animations\" IN (0, 1)), \"onboarding_completed\" INTEGER NOT NULL DEFAULT 0 CHECK "
                  "(\"onboarding_completed\" IN (0, 1)), \"content_version\" TEXT NULL, \"last_export_at\" TEXT NULL, "
                  "\"created_at\" TEXT NOT NULL, \"updated_at\" TEXT NOT NULL, PRIMARY KEY (\"id\"));"));
    // SQLite accepts AUTOINCREMENT only right after PRIMARY KEY in the column's own definition, so
    // this key cannot stand at the end of the statement as the one in settings does.
    EXPECT_EQ(db->reviewLogsTable().createStatement(),
              QStringLiteral(
                  "CREATE TABLE IF NOT EXISTS \"review_logs\" (\"id\" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "
                  "\"item_type\" TEXT NOT NULL, \"element_key\" TEXT NOT NULL, \"rating\" INTEGER NOT NULL, "
                  "\"reviewed_at\" TEXT NOT NULL, \"duration_ms\" INTEGER NULL, \"previous_state\" INTEGER NOT NULL, "
                  "\"previous_stability\" REAL NULL, \"previous_difficulty\" REAL NULL, \"scheduled_due\" TEXT NOT "
                  "NULL, \"source\" TEXT NOT NULL);"));
    EXPECT_EQ(db->sessionItemsTable().createStatement(),
              QStringLiteral(
                  "CREATE TABLE IF NOT EXISTS \"session_items\" (\"session_id\" INTEGER NOT NULL REFERENCES sessions "
                  "(id) ON DELETE CASCADE, \"position\" INTEGER NOT NULL, \"item_type\" TEXT NOT NULL, \"element_key\" "
                  "TEXT NOT NULL, \"origin\" TEXT NOT NULL, \"rating\" INTEGER NULL, \"is_correct\" INTEGER NULL CHECK "
                  "(\"is_correct\" IN (0, 1)), \"answered_at\" TEXT NULL, \"duration_ms\" INTEGER NULL, PRIMARY KEY "
                  "(\"session_id\", \"position\"));"));
    EXPECT_EQ(db->cardsTable().createStatement(),
              QStringLiteral(
                  "CREATE TABLE IF NOT EXISTS \"cards\" (\"item_type\" TEXT NOT NULL, \"element_key\" TEXT NOT NULL, "
                  "\"state\" INTEGER NOT NULL, \"step\" INTEGER NULL, \"stability\" REAL NULL, \"difficulty\" REAL "
                  "NULL, \"due\" TEXT NOT NULL, \"last_review\" TEXT NULL, \"review_count\" INTEGER NOT NULL DEFAULT "
                  "0, \"created_at\" TEXT NOT NULL, \"updated_at\" TEXT NOT NULL, PRIMARY KEY (\"item_type\", "
                  "\"element_key\"));"));
}

TEST(SchemaTest, ColumnListsAndPrimaryKeysInDeclarationOrder) {
    auto db = progress_test::openInMemory();
    // One row per table: the number of columns, the names at both ends of the list, and the key
    // columns in key order.
    struct Case {
        QString table;
        int count;
        QString first;
        QString last;
        QStringList key;
    };
    const std::vector<Case> cases{
        {"settings", 13, "id", "updated_at", {"id"}},
        {"cards", 11, "item_type", "updated_at", {"item_type", "element_key"}},
        {"review_logs", 11, "id", "source", {"id"}},
        {"study_days", 6, "day", "recorded_at", {"day"}},
        {"streak_jollies", 2, "day", "used_at", {"day"}},
        {"suggested_meanings", 4, "literal", "updated_at", {"literal"}},
        {"stamps", 3, "literal", "jlpt", {"literal"}},
        {"sessions", 7, "id", "created_at", {"id"}},
        {"session_items", 9, "session_id", "duration_ms", {"session_id", "position"}},
        {"placement_results", 7, "jlpt", "completed_at", {"jlpt"}},
    };
    const auto tables = db->allTables();
    // Has to stop the test on a mismatch, because the loop uses the same index for both lists.
    ASSERT_EQ(tables.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const TableInfo &t = *tables[i];
        SCOPED_TRACE(cases[i].table.toStdString());
        EXPECT_EQ(t.entityName(), cases[i].table);
        const auto columns = t.columns();
        // Also guards the front() and back() calls below, which are undefined on an empty list.
        ASSERT_EQ(static_cast<int>(columns.size()), cases[i].count);
        EXPECT_EQ(columns.front().name, cases[i].first);
        EXPECT_EQ(columns.back().name, cases[i].last);
        EXPECT_EQ(columns.front().tableName, cases[i].table);
        QStringList key;
        // Order counts for composite keys: session_items must give session_id before position.
        for (const auto &c : t.primaryKey()) key << c.name;
        EXPECT_EQ(key, cases[i].key);
    }
    EXPECT_EQ(db->settingsTable().columnNames(),
              (QStringList{"id", "target_level", "exam_date", "daily_minutes", "kana_scope", "theme_mode",
                           "japanese_font_scale", "reduce_animations", "onboarding_completed", "content_version",
                           "last_export_at", "created_at", "updated_at"}));
    // Gives each auto-incremented column as table.column, such as "sessions.id". The id of
    // settings is an integer key too but must not appear, since its row has a fixed id.
    const auto autoIncremented = [](const TableInfo &t) {
        QStringList out;
        for (const auto &c : t.columns())
            if (c.autoIncrement) out << t.entityName() + QLatin1Char('.') + c.name;
        return out;
    };
    QStringList all;
    for (const TableInfo *t : tables) all << autoIncremented(*t);
    EXPECT_EQ(all, (QStringList{"review_logs.id", "sessions.id"}));
    // Columns of an alias must report the alias as their table. "excluded" is the name SQLite
    // gives, in an upsert, to the row that could not be inserted.
    EXPECT_EQ(db->sessionsTable().createAlias(QStringLiteral("excluded")).columns().front().tableName,
              QStringLiteral("excluded"));
}

TEST(SchemaTest, SettingsRowOfDefaultsAlwaysHasIdOne) {
    auto db = progress_test::openInMemory();
    const auto &settings = db->settingsTable();
    // SQLite ignores a DEFAULT on an integer primary key and picks the largest id plus one. With
    // row 7 present, a row without an id would become 8, so firstRow has to carry id 1 itself.
    const SettingsRow row = onWorker(*db, [&](sql::Database &sql) {
        // A stray row (e.g. from an older import) must not push the settings row to another id.
        settings.insert(sql, SettingsTableCompanion::insert(kNow, kNow, Int{7}));
        EXPECT_TRUE(settings.insertOrIgnore(sql, SettingsTableCompanion::firstRow(kNow, kNow)));
        // Id 1 is taken by now, so the insert is skipped and reported as false instead of
        // throwing.
        EXPECT_FALSE(settings.insertOrIgnore(sql, SettingsTableCompanion::firstRow(kNow, kNow)));
        // Removes the stray row, so the count at the end sees just the settings row.
        settings.deleteWhere(sql, QStringLiteral("id = ?"), {Int{7}});
        return *settings.selectFirst(sql, QStringLiteral("id = ?"), {Int{1}});
    });
    // Values follow the column order of the table. Those between the id and the two timestamps
    // must equal the defaults in the CREATE statement, such as level 2 and 20 minutes, with null
    // where a column has no default.
    const SettingsRow expected{1,     2,     std::nullopt, 20,           QStringLiteral("none"), QStringLiteral("system"),
                               1.0,   false, false,        std::nullopt, std::nullopt,           kNow,
                               kNow};
    EXPECT_EQ(row, expected);
    EXPECT_EQ(integer(await(db->customSelectSingle(QStringLiteral("SELECT count(*) AS n FROM settings")))
                          .at(QStringLiteral("n"))),
              1);
}

TEST(SchemaTest, IntegrityCheckRefusesMissingRequiredColumnsBeforeSqlite) {
    auto db = progress_test::openInMemory();
    // Sets every column that an insert needs except due.
    const CardsTableCompanion noDue{.itemType = QStringLiteral("kanjiMeaning"),
                                    .elementKey = QStringLiteral("日"),
                                    .state = Int{1},
                                    .createdAt = kNow,
                                    .updatedAt = kNow};
    // With true the companion is checked as a complete new row, so the absent due is an issue.
    EXPECT_EQ(db->cardsTable().validateIntegrity(noDue, true),
              (VerificationResult{{"due", "valore obbligatorio mancante"}}));
    // With false absent fields are accepted, so the same companion passes.
    EXPECT_TRUE(db->cardsTable().validateIntegrity(noDue, false).empty());
    try {
        // The error is raised inside the worker's job and has to reach this thread with its type
        // kept, or the catch below would not match. Its message holds the companion's text and
        // then each issue on a line of its own.
        onWorker(*db, [&](sql::Database &sql) { db->cardsTable().insert(sql, noDue); });
        FAIL() << "the insert should be refused";
    } catch (const DataValidationError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("CardsTableCompanion(")));
        EXPECT_TRUE(e.message().contains(QStringLiteral("\ndue: valore obbligatorio mancante")));
    }
    // An empty table confirms that the refused insert stored nothing.
    EXPECT_TRUE(await(db->customSelect(QStringLiteral("SELECT * FROM cards"))).empty());

    // The placement key may be left out; every other column of that table is required.
    const auto &placement = db->placementResultsTable();
    EXPECT_TRUE(placement.validateIntegrity(PlacementResultsTableCompanion::insert(10, 8, 5, 4, true, kNow), true).empty());
    QStringList missing;
    // Issues carry the companion's field names, completedAt and not the column name completed_at,
    // and come in column order.
    for (const auto &issue : placement.validateIntegrity(PlacementResultsTableCompanion{}, true)) missing << issue.field;
    EXPECT_EQ(missing,
              (QStringList{"sampled", "selfKnown", "verifiedCount", "verifiedCorrect", "levelKnown", "completedAt"}));
}

TEST(SchemaTest, ConstraintsAreEnforcedBySqliteWithTypedErrors) {
    auto db = progress_test::openInMemory();
    struct Case {
        const char *name;
        QString sql;
        int extendedCode;  // 0: accepted
    };
    // The cases share one database and run in this order. A CHECK fails only when its result is
    // false: NULL IN (0, 1) gives NULL, so a null is_correct is accepted, while a null
    // onboarding_completed is stopped by NOT NULL. Session 1 does not exist, yet its item goes in,
    // because SQLite looks at REFERENCES only where foreign key enforcement is on.
    const std::vector<Case> cases{
        {"boolean 2 in settings", "INSERT INTO settings (id, reduce_animations, created_at, updated_at) VALUES (1, 2, 'a', 'b')",
         SQLITE_CONSTRAINT_CHECK},
        {"boolean 2 in study_days", "INSERT INTO study_days (day, challenge_completed, recorded_at) VALUES ('d', 2, 'x')",
         SQLITE_CONSTRAINT_CHECK},
        {"boolean 2 in placement", "INSERT INTO placement_results VALUES (5, 1, 1, 1, 1, 2, 'x')",
         SQLITE_CONSTRAINT_CHECK},
        {"boolean 2 in session_items", "INSERT INTO session_items (session_id, position, item_type, element_key, origin, is_correct) VALUES (1, 0, 't', 'k', 'new', 2)",
         SQLITE_CONSTRAINT_CHECK},
        {"is_correct NULL", "INSERT INTO session_items (session_id, position, item_type, element_key, origin, is_correct) VALUES (1, 1, 't', 'k', 'new', NULL)",
         0},
        {"onboarding NULL", "INSERT INTO settings (id, onboarding_completed, created_at, updated_at) VALUES (1, NULL, 'a', 'b')",
         SQLITE_CONSTRAINT_NOTNULL},
        {"duplicate card key", "INSERT INTO cards (item_type, element_key, state, due, created_at, updated_at) VALUES ('t', 'k', 1, 'd', 'c', 'u'), ('t', 'k', 1, 'd', 'c', 'u')",
         SQLITE_CONSTRAINT_PRIMARYKEY},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Stays 0 when the statement throws nothing, which is how an accepted case matches its
        // expected code.
        int code = 0;
        try {
            await(db->customStatement(c.sql));
        } catch (const sql::SqliteError &e) {
            // The extended code is needed to tell the cases apart: CHECK, NOT NULL and PRIMARY KEY
            // failures all share the primary code SQLITE_CONSTRAINT.
            code = e.extendedCode();
        }
        EXPECT_EQ(code, c.extendedCode);
    }
    // The failed multi-row insert wrote nothing.
    EXPECT_TRUE(await(db->customSelect(QStringLiteral("SELECT * FROM cards"))).empty());
}

// AUTOINCREMENT remembers the highest id ever used, even after its row is deleted. Sessions get 1,
// 2 and 3, then 3 is deleted and the next one gets 4. The log gets 1, the table is emptied, and
// the next log gets 2.
TEST(SchemaTest, AutoIncrementedIdsAreNeverHandedOutAgain) {
    auto db = progress_test::openInMemory();
    const auto ids = onWorker(*db, [&](sql::Database &sql) {
        const auto &sessions = db->sessionsTable();
        std::vector<Int> out;
        for (int i = 0; i < 3; ++i) out.push_back(sessions.insertReturning(sql, SessionsTableCompanion::insert("2026-01-01", kNow, kNow)).id);
        // It has to be the newest row: without AUTOINCREMENT SQLite would give 3 out again,
        // whereas deleting an older row would show no difference.
        sessions.deleteWhere(sql, QStringLiteral("id = ?"), {out.back()});
        // insert returns the new id itself, while insertReturning above returns the whole stored
        // row.
        out.push_back(sessions.insert(sql, SessionsTableCompanion::insert("2026-01-02", kNow, kNow)));
        const auto &logs = db->reviewLogsTable();
        const auto log = ReviewLogsTableCompanion::insert("kanjiMeaning", "日", 3, kNow, 1, kNow, "review");
        logs.insert(sql, log);
        // Without a condition every row is deleted.
        logs.deleteWhere(sql);
        out.push_back(logs.insert(sql, log));
        return out;
    });
    EXPECT_EQ(ids, (std::vector<Int>{1, 2, 3, 4, 2}));
}

TEST(SchemaTest, DeletingASessionLeavesItsItems) {
    auto db = progress_test::openInMemory();
    const auto items = onWorker(*db, [&](sql::Database &sql) {
        const SessionRow s = db->sessionsTable().insertReturning(sql, SessionsTableCompanion::insert("2026-01-01", kNow, kNow));
        // The insert names neither status nor kind, so both values read back here are defaults.
        EXPECT_EQ(s.status, QStringLiteral("active"));
        EXPECT_EQ(s.kind, QStringLiteral("daily"));
        db->sessionItemsTable().insert(sql, SessionItemsTableCompanion::insert(s.id, 0, "kanaReading", "あ", "new"));
        // The table declares ON DELETE CASCADE, but SQLite acts on it only with foreign key
        // enforcement on. This test fixes the present behaviour: the item outlives its session, so
        // code that deletes sessions cannot count on the cascade.
        db->sessionsTable().deleteWhere(sql, QStringLiteral("id = ?"), {s.id});
        return db->sessionItemsTable().select(sql);
    });
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items.front().elementKey, QStringLiteral("あ"));
}
