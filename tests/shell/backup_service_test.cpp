// The backup document: its exact text, the way back into the database, and the documents that
// must be refused before anything is deleted.

#include "data/progress/progress_database.h"
#include "data/progress/time_encoding.h"
#include "features/settings/backup/backup_files.h"
#include "features/settings/backup/backup_service.h"
#include "features/settings/settings_rules.h"

#include "support/await.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace {

using namespace mirelto;
using mirelto::testing::await;

// The last argument is in microseconds: 12000 is 12 ms, written as ".012Z" in the exported text.
const Instant kExportTime = utcInstant(2026, 3, 5, 7, 8, 9, 12000);

// A small progress database whose rows reach every kind of value the format writes: integral and
// fractional reals, nulls, Japanese text, quotes, backslashes and control characters.
const char *const kSeed = R"sql(
INSERT INTO settings (id, target_level, exam_date, daily_minutes, kana_scope, theme_mode, japanese_font_scale,
  reduce_animations, onboarding_completed, content_version, last_export_at, created_at, updated_at)
  VALUES (1, 3, '2026-07-05', 25, 'katakana', 'dark', 1.15, 1, 1, '2026.12.1', NULL,
  '2026-01-02T03:04:05.006Z', '2026-02-03T04:05:06.007Z');
INSERT INTO cards VALUES ('kanjiMeaning', '日', 2, NULL, 1.0, 5.123456789012345, '2026-03-06T00:00:00.000Z',
  '2026-03-01T10:00:00.000Z', 4, '2026-01-10T10:00:00.000Z', '2026-03-01T10:00:00.000Z');
INSERT INTO cards VALUES ('kanaReading', 'あ', 1, 0, NULL, NULL, '2026-03-02T00:00:00.000Z', NULL, 0,
  '2026-03-01T09:00:00.000Z', '2026-03-01T09:00:00.000Z');
INSERT INTO review_logs VALUES (7, 'kanjiMeaning', '日', 3, '2026-03-01T10:00:00.000Z', 4200, 1, 0.5, 6.0,
  '2026-03-01T09:30:00.000Z', 'session');
INSERT INTO review_logs VALUES (12, 'kanaReading', 'あ', 1, '2026-03-01T10:01:00.000Z', NULL, 0, NULL, NULL,
  '2026-03-01T10:01:00.000Z', 'game');
INSERT INTO study_days VALUES ('2026-03-01', 1, 2, 1, 95, '2026-03-01T10:02:00.000Z');
INSERT INTO streak_jollies VALUES ('2026-02-27', '2026-02-28T08:00:00.000Z');
INSERT INTO suggested_meanings VALUES ('日', 'giorno; sole', 'dice "sole" \ e' || char(10) || 'va a capo' || char(9),
  '2026-03-01T11:00:00.000Z');
INSERT INTO stamps VALUES ('日', '2026-03-01T10:00:00.000Z', 5);
INSERT INTO stamps VALUES ('ka', '2026-03-01T10:05:00.000Z', NULL);
INSERT INTO sessions VALUES (3, 'daily', '2026-03-01', 'completed', '2026-03-01T09:59:00.000Z',
  '2026-03-01T10:02:00.000Z', '2026-03-01T09:59:00.000Z');
INSERT INTO session_items VALUES (3, 0, 'kanjiMeaning', '日', 'review', 3, 1, '2026-03-01T10:00:00.000Z', 4200);
INSERT INTO session_items VALUES (3, 1, 'kanaReading', 'あ', 'new', NULL, NULL, NULL, NULL);
INSERT INTO placement_results VALUES (5, 10, 8, 5, 4, 1, '2026-01-02T03:10:00.000Z');
)sql";

// A file that cannot be opened gives the same empty array as an empty file, so callers that need
// the content must check for that.
QByteArray readAll(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// Each test gets its own database in a real file, not in memory, because some tests close it, hash
// its bytes and open it again.
class BackupServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here leaves the database unopened. TearDown() still runs then, which is
        // why close() accepts a null database.
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("mirelto_progress.sqlite"));
        open();
    }
    void TearDown() override { close(); }

    void open() {
        // The factory's result is turned into a shared_ptr because the fixture and the service
        // both hold the database.
        database = std::shared_ptr<ProgressDatabase>(ProgressDatabase::open({}, path).release());
        await(database->opened());
        service = std::make_unique<BackupService>(database);
    }
    void close() {
        // The service goes first because it was given the shared database; after that the database
        // is closed and the fixture's own pointer dropped.
        service.reset();
        if (database) await(database->close());
        database.reset();
    }
    void exec(const QString &sql) {
        // The text is captured by value, so the job does not depend on the caller's string.
        await(database->run([sql](sql::Database &db) { db.exec(sql); }));
    }
    // The seed is UTF-8 in the source and holds Japanese keys, so it must be decoded as UTF-8 for
    // the keys to match.
    void seed() { exec(QString::fromUtf8(kSeed)); }

    // Every row of every table with the stored kind of each value, in key order.
    QString dump() {
        // Tables, columns and sort order come from backupTables(), the same description the format
        // uses, so a table added there is compared here too. Sorting by key makes two dumps
        // comparable as plain strings.
        return await(database->run([](sql::Database &db) {
            QString out;
            for (const BackupTableShape &t : backupTables()) {
                out += t.name + QLatin1Char('\n');
                QStringList typed;
                // Each column is selected twice, first its storage class and then its value. A
                // real 1.0 that came back as the integer 1 would therefore show up as a
                // difference.
                for (const QString &c : t.columns) typed << QStringLiteral("typeof(\"%1\"), \"%1\"").arg(c);
                for (const auto &row : db.select(QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY %3")
                                                     .arg(typed.join(QStringLiteral(", ")), t.name,
                                                          t.orderBy.join(QStringLiteral(", "))))) {
                    QStringList cells;
                    for (const auto &v : row.values) cells << sql::valueDebugString(v);
                    out += cells.join(QLatin1Char('|')) + QLatin1Char('\n');
                }
            }
            return out;
        }));
    }
    // The database file's bytes, read with the database closed.
    QByteArray fileHash() {
        // Closing first means no connection is writing while the file is read. Afterwards
        // "database" and "service" point to new objects, so a pointer or reference taken before
        // this call must not be used after it.
        close();
        const QByteArray hash = QCryptographicHash::hash(readAll(path), QCryptographicHash::Sha256);
        open();
        return hash;
    }

    // Declared first and so destroyed last: the directory is removed only after the database and
    // service members are gone.
    QTemporaryDir dir;
    QString path;
    std::shared_ptr<ProgressDatabase> database;
    std::unique_ptr<BackupService> service;
};

TEST_F(BackupServiceTest, ExportMatchesTheGoldenFileByteForByte) {
    seed();
    const QByteArray text = await(service->exportJson(kExportTime));
    // The macro has to be a string literal, since it is joined to the rest of the path at compile
    // time.
    const QString goldenPath = QStringLiteral(MIRELTO_TEST_DATA_DIR "/backup/backup_golden.json");
    // After a deliberate change of the format: MIRELTO_UPDATE_GOLDEN=1 rewrites the file.
    if (qEnvironmentVariableIsSet("MIRELTO_UPDATE_GOLDEN")) writeBackupFile(goldenPath, text);
    // Read again even after a rewrite, so in an updating run the comparison is against the file
    // just written.
    const QByteArray golden = readAll(goldenPath);
    // readAll() returns nothing for a missing file, so this stops the test with a clear failure
    // before the long text comparison.
    ASSERT_FALSE(golden.isEmpty());
    // As std::string, both texts are printed by gtest on a mismatch.
    EXPECT_EQ(text.toStdString(), golden.toStdString());
    EXPECT_FALSE(text.endsWith('\n'));
    // The document in memory writes the same text as the export that streams from the database.
    EXPECT_EQ(backupDocumentJson(await(service->buildDocument(kExportTime))), text);
}

TEST_F(BackupServiceTest, EmptyDatabaseExportsTenEmptyTablesAndAnalysesToZeroCounts) {
    // Makes sure settings is empty like the other nine tables. An empty table must still be
    // written as [], because a version-4 document that lacks a table is refused.
    exec(QStringLiteral("DELETE FROM settings"));
    const QByteArray text = await(service->exportJson(kExportTime));
    // Pins the layout as well: two-space indentation, the table order, [] on one line and no
    // newline at the end.
    EXPECT_EQ(text.toStdString(),
              "{\n  \"format\": \"mirelto-backup\",\n  \"schema_version\": 4,\n"
              "  \"exported_at\": \"2026-03-05T07:08:09.012Z\",\n  \"tables\": {\n"
              "    \"settings\": [],\n    \"cards\": [],\n    \"review_logs\": [],\n    \"study_days\": [],\n"
              "    \"streak_jollies\": [],\n    \"suggested_meanings\": [],\n    \"stamps\": [],\n"
              "    \"sessions\": [],\n    \"session_items\": [],\n    \"placement_results\": []\n  }\n}");
    const BackupPreview preview = BackupService::analyze(text);
    ASSERT_EQ(preview.counts().size(), 10u);
    for (const auto &[table, n] : preview.counts()) EXPECT_EQ(n, 0) << table.toStdString();
    // The milliseconds survive too: ".012Z" is read back as the 12000 microseconds of kExportTime.
    EXPECT_EQ(preview.document.exportedAt, kExportTime);
}

TEST_F(BackupServiceTest, ExportImportedBackGivesTheSameRowsIdsAndKinds) {
    seed();
    // Taken before the export and the reset, this is the reference for the rows the import has to
    // restore.
    const QString before = dump();
    const QByteArray text = await(service->exportJson(kExportTime));
    const BackupPreview preview = BackupService::analyze(text);
    EXPECT_EQ(countOf(preview.counts(), QStringLiteral("review_logs")), 2);
    EXPECT_EQ(countOf(preview.counts(), QStringLiteral("session_items")), 2);

    await(service->resetAll());
    // Proves that the reset really emptied the tables; otherwise the final comparison could pass
    // on rows that were never removed.
    for (const auto &[table, n] : await(service->tableCounts())) EXPECT_EQ(n, 0) << table.toStdString();
    // A row the backup does not hold. An import that merged instead of replacing would leave it
    // behind and the dumps would differ.
    exec(QStringLiteral("INSERT INTO stamps VALUES ('山', '2026-03-04T00:00:00.000Z', 5)"));

    await(service->importPreview(preview));
    EXPECT_EQ(dump(), before);
    // With the same export time, equal rows must give equal bytes, so this checks reader and
    // writer against each other.
    EXPECT_EQ(await(service->exportJson(kExportTime)), text);
}

TEST_F(BackupServiceTest, FailingImportRollsBackAndKeepsThePreviousRows) {
    seed();
    const QString before = dump();
    QByteArray text = await(service->exportJson(kExportTime));
    // Two review logs with the same id pass every value check but break the primary key on
    // insert, after every table was already emptied inside the transaction.
    text.replace("\"id\": 12,", "\"id\": 7,");
    // analyze() must accept the altered text, as it checks each value but does not look for
    // repeated ids. That leaves the failure to the insert, which is the path under test.
    const BackupPreview preview = BackupService::analyze(text);
    // The error type matters: SqliteError comes from the database during the import, while a
    // refusal by analyze() would be a BackupException.
    EXPECT_THROW(await(service->importPreview(preview)), sql::SqliteError);
    EXPECT_EQ(dump(), before);
}

TEST_F(BackupServiceTest, OlderVersionsTakeTheColumnDefaultsAndMayLackStamps) {
    seed();
    // A version-1 document without reduce_animations, last_export_at, kana_scope and the stamps
    // table. It also has an unknown member, "extra", and an unknown table, "not_a_table", whose
    // content is not even made of rows; both are skipped.
    const QByteArray v1 = R"({"format": "mirelto-backup", "schema_version": 1, "exported_at": "2025-12-01T10:00:00Z",
      "extra": true, "tables": {"settings": [{"id": 1, "target_level": 4, "exam_date": null, "daily_minutes": 10,
      "theme_mode": "light", "japanese_font_scale": 1.3, "onboarding_completed": 1, "content_version": null,
      "created_at": "2025-11-01T10:00:00.000Z", "updated_at": "2025-11-02T10:00:00.000Z"}],
      "cards": [], "review_logs": [], "study_days": [], "streak_jollies": [], "suggested_meanings": [],
      "sessions": [], "session_items": [], "placement_results": [], "not_a_table": [1, 2]}})";
    const BackupPreview preview = BackupService::analyze(v1);
    // The missing table is still listed, with a count of zero, and is not treated as an error.
    EXPECT_EQ(countOf(preview.counts(), QStringLiteral("stamps")), 0);
    // The seeded rows are still there, so the import has to replace them and not only fill an
    // empty database.
    await(service->importPreview(preview));
    const auto rows = await(database->customSelect(QStringLiteral(
        "SELECT reduce_animations, last_export_at, kana_scope, target_level FROM settings")));
    ASSERT_EQ(rows.size(), 1u);
    // The seed had 1 here and 'katakana' in kana_scope. Reading 0 and 'none' shows that the
    // missing columns took their defaults and did not keep the old row's values.
    EXPECT_EQ(sql::valueDebugString(rows[0].values[0]), QStringLiteral("0"));
    EXPECT_EQ(sql::valueDebugString(rows[0].values[1]), QStringLiteral("NULL"));
    EXPECT_EQ(sql::valueDebugString(rows[0].values[2]), QStringLiteral("'none'"));
    EXPECT_EQ(sql::valueDebugString(rows[0].values[3]), QStringLiteral("4"));
    // The seed filled all ten tables, so zeros everywhere but in settings show that empty or
    // missing tables in the document clear the stored ones.
    for (const auto &[table, n] : await(service->tableCounts()))
        EXPECT_EQ(n, table == QLatin1String("settings") ? 1 : 0) << table.toStdString();

    // A version-2 document that does hold stamps has them checked and imported.
    QByteArray v2 = v1;
    // The version-2 document is made from the first by text replacement, so each pattern must
    // match the spacing of the literal above exactly.
    v2.replace("\"schema_version\": 1", "\"schema_version\": 2");
    // kana_scope stays out: the columns a settings row may hold depend on the document's version,
    // and this one is accepted without it.
    v2.replace("\"content_version\": null,", "\"content_version\": null, \"reduce_animations\": 1, \"last_export_at\": null,");
    v2.replace("\"sessions\": []", "\"stamps\": [{\"literal\": \"日\", \"obtained_at\": \"2026-03-01T10:00:00.000Z\", \"jlpt\": 5}], \"sessions\": []");
    EXPECT_EQ(countOf(BackupService::analyze(v2).counts(), QStringLiteral("stamps")), 1);
}

// What the import flow shows for a chosen file: the text of its refusal, or "" when it passes.
QString importMessageFor(const QString &path) {
    // There are two kinds of refusal: BackupFileError for a file that cannot be read, with one
    // fixed text, and BackupException for content, with a text chosen by its error code. Any other
    // exception passes through and fails the test.
    try {
        // Reading comes first and already checks the encoding, so broken UTF-8 ends in the file
        // message and never reaches analyze().
        const QByteArray text = readBackupFileAt(path);
        BackupService::analyze(text);
        return {};
    } catch (const BackupFileError &) {
        return QStringLiteral("Non è stato possibile importare i progressi.");
    } catch (const BackupException &e) {
        return backupErrorText(e.error());
    }
}

TEST_F(BackupServiceTest, MalformedBackupsAreRefusedWithTheirMessageAndTheDatabaseUnchanged) {
    seed();
    const QByteArray good = await(service->exportJson(kExportTime));
    // The unchanged export must pass, so that each refusal below is due to its one alteration. The
    // file is written inside the lambda because the QFile is closed, and its data flushed, when
    // the lambda returns and before the path is read.
    ASSERT_TRUE(importMessageFor([&] {
                    const QString p = dir.filePath(QStringLiteral("good.json"));
                    QFile f(p);
                    f.open(QIODevice::WriteOnly);
                    f.write(good);
                    return p;
                }())
                    .isEmpty());
    const QString notJson = backupErrorText(BackupError::notJson);
    const QString structure = backupErrorText(BackupError::invalidStructure);
    const QString future = backupErrorText(BackupError::futureSchema);
    const QString unreadable = QStringLiteral("Non è stato possibile importare i progressi.");
    // Works on a copy of the good export and replaces every occurrence of the pattern. The check
    // that the pattern is present matters: if the format changed and nothing matched, the case
    // would test an unaltered document.
    const auto replaced = [&](const char *from, const char *to) {
        QByteArray t = good;
        EXPECT_TRUE(t.contains(from)) << from;
        return t.replace(from, to);
    };
    struct Case {
        const char *name;
        QByteArray text;
        QString message;
    };
    // Each case names the message it must give, not just that it fails. The 10,000-deep array is
    // balanced, valid JSON, yet counts as not JSON because of its depth. Version 5 without tables
    // is reported as newer, so the version is judged before the tables. Version 4.0 is refused
    // although it equals 4, because only an integer literal counts. The rating pattern includes
    // the following member, since session items have a rating of 3 too.
    const std::vector<Case> cases{
        {"empty file", "", notJson},
        {"truncated file", good.left(good.size() / 2), notJson},
        {"not JSON", "mirelto", notJson},
        {"10,000-deep array", QByteArray(10000, '[') + QByteArray(10000, ']'), notJson},
        {"broken UTF-8 in a string", replaced("giorno; sole", "giorno\xff sole"), unreadable},
        {"top-level array", "[]", structure},
        {"top-level string", "\"mirelto-backup\"", structure},
        {"other format", replaced("\"mirelto-backup\"", "\"mirelto\""), structure},
        {"newer version, no tables", R"({"format": "mirelto-backup", "schema_version": 5})", future},
        {"version 0", replaced("\"schema_version\": 4", "\"schema_version\": 0"), structure},
        {"version 4.0", replaced("\"schema_version\": 4", "\"schema_version\": 4.0"), structure},
        {"version as text", replaced("\"schema_version\": 4", "\"schema_version\": \"4\""), structure},
        {"export time not a date", replaced("2026-03-05T07:08:09.012Z", "ieri"), structure},
        {"missing table", replaced("\"cards\"", "\"kards\""), structure},
        {"version-4 document without stamps", replaced("\"stamps\"", "\"stampz\""), structure},
        {"extra column", replaced("\"jlpt\": 5,", "\"jlpt\": 5, \"colour\": 1,"), structure},
        {"missing column", replaced("\"kana_scope\": \"katakana\",", ""), structure},
        {"version-3 settings with kana scope", replaced("\"schema_version\": 4", "\"schema_version\": 3"), structure},
        {"text in an integer column", replaced("\"target_level\": 3", "\"target_level\": \"3\""), structure},
        {"fraction in an integer column", replaced("\"daily_minutes\": 25", "\"daily_minutes\": 25.5"), structure},
        {"true in a flag column", replaced("\"reduce_animations\": 1", "\"reduce_animations\": true"), structure},
        {"2 in a flag column", replaced("\"reduce_animations\": 1", "\"reduce_animations\": 2"), structure},
        {"array as a value", replaced("\"meanings\": \"giorno; sole\"", "\"meanings\": [\"giorno\"]"), structure},
        {"object as a value", replaced("\"meanings\": \"giorno; sole\"", "\"meanings\": {}"), structure},
        {"null in a required column", replaced("\"source\": \"game\"", "\"source\": null"), structure},
        {"timestamp not in the stored form", replaced("2026-03-01T10:01:00.000Z", "2026-03-01 10:01:00"), structure},
        {"day key not a day", replaced("\"2026-07-05\"", "\"2026-02-30\""), structure},
        {"unknown card type", replaced("\"kanaReading\"", "\"kanaWriting\""), structure},
        {"card state out of range", replaced("\"state\": 2", "\"state\": 7"), structure},
        {"rating out of range", replaced("\"rating\": 3,\n        \"reviewed_at\"", "\"rating\": 5,\n        \"reviewed_at\""), structure},
        {"settings row with another id", replaced("\"id\": 1,", "\"id\": 2,"), structure},
        {"unknown theme", replaced("\"theme_mode\": \"dark\"", "\"theme_mode\": \"<b>dark</b>\""), structure},
    };
    // Both references are taken after the seed and before the first bad file. The dump compares
    // the rows, and the hash can also show a write that left the rows equal.
    const QString before = dump();
    const QByteArray hash = fileHash();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = dir.filePath(QStringLiteral("case.json"));
        // All cases share one file name, so it is truncated each time; otherwise a short text
        // would keep the tail of a longer one before it.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.text);
        // Closing flushes the text to disk before importMessageFor() opens the same path.
        f.close();
        EXPECT_EQ(importMessageFor(file), c.message);
    }
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(fileHash(), hash);
}

TEST(BackupAnalysis, RefusalsCarryTheirErrorAndDetail) {
    // Returns the exception so that its code and text can be checked, or nullopt when the document
    // was accepted. The ASSERT after each call stops the test before an empty optional is used.
    const auto refusal = [](const QByteArray &text) -> std::optional<BackupException> {
        try {
            BackupService::analyze(text);
        } catch (const BackupException &e) {
            return e;
        }
        return std::nullopt;
    };
    // "tables": 3 would be a structure error by itself, but the newer version is reported first,
    // because the shape of a later format cannot be judged here.
    const auto future = refusal(R"({"format": "mirelto-backup", "schema_version": 5, "tables": 3})");
    ASSERT_TRUE(future);
    EXPECT_EQ(future->error(), BackupError::futureSchema);
    // The detail is the version that was found.
    EXPECT_EQ(future->toString(), QStringLiteral("BackupException(futureSchema: 5)"));
    // This is the largest unsigned 64-bit number. Forced into a signed 64-bit integer it would
    // become -1 and be refused as invalid structure, like the next case, but it has to count as a
    // newer version.
    const auto huge = refusal(R"({"format": "mirelto-backup", "schema_version": 18446744073709551615})");
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->error(), BackupError::futureSchema);
    const auto negative = refusal(R"({"format": "mirelto-backup", "schema_version": -1})");
    ASSERT_TRUE(negative);
    // Below the valid range there is no version worth reporting, so the text carries the code
    // without a detail.
    EXPECT_EQ(negative->toString(), QStringLiteral("BackupException(invalidStructure)"));
    // A hundred thousand open brackets must come back as an ordinary refusal, so the reader may
    // not recurse once per level without a limit and use up the stack.
    const auto deep = refusal(QByteArray(100000, '['));
    ASSERT_TRUE(deep);
    EXPECT_EQ(deep->error(), BackupError::notJson);
}

TEST(BackupFiles, WritingReplacesWholeFilesAndReadingRefusesOversizeAndBrokenText) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("b.json"));
    // A shorter text first, then a longer one over it, so the read below shows that the second
    // write left nothing of the first.
    writeBackupFile(file, "first");
    writeBackupFile(file, "{\"a\": \"日本\"}");
    EXPECT_EQ(readBackupFileAt(file), QByteArray("{\"a\": \"日本\"}"));
    // A failed write leaves the older file as it was.
    EXPECT_THROW(writeBackupFile(dir.filePath(QStringLiteral("missing/b.json")), "x"), BackupFileError);
    // The second argument is the size limit in bytes. The file has 15, as each of its two kanji
    // takes three in UTF-8, so a limit of 5 refuses it.
    EXPECT_THROW(readBackupFileAt(file, 5), BackupFileError);
    // 0xC3 opens a two-byte sequence, but 0x28 is "(" and not a continuation byte. Writing accepts
    // the bytes as they are; the check belongs to reading.
    writeBackupFile(file, "\"\xc3\x28\"");
    EXPECT_THROW(readBackupFileAt(file), BackupFileError);
    EXPECT_THROW(readBackupFileAt(dir.filePath(QStringLiteral("none.json"))), BackupFileError);
    // After two replacements, a failed write and a further replacement, no temporary file may be
    // left next to the result.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("b.json")});
}

}  // namespace

namespace {

using namespace mirelto;

// Documents the program does not write but that are backups all the same: members in another
// order, tables before the version, extra members holding nested values, a duplicated member.
TEST(BackupAnalysis, UnusualButValidDocumentsGiveTheSameRows) {
    // The card's members stand in the reverse of the column order and "cards" comes before
    // "settings", so the reader has to match tables and columns by name and not by position.
    const QByteArray tables = R"("tables": {"unknown": [{"a": [1, {"b": []}]}], "cards": [{"updated_at":
      "2026-03-01T10:00:00.000Z", "created_at": "2026-01-10T10:00:00.000Z", "review_count": 4, "last_review": null,
      "due": "2026-03-06T00:00:00.000Z", "difficulty": 5.5, "stability": 2, "step": null, "state": 2,
      "element_key": "日", "item_type": "kanjiMeaning"}], "settings": [], "review_logs": [], "study_days": [],
      "streak_jollies": [], "suggested_meanings": [], "stamps": [], "sessions": [], "session_items": [],
      "placement_results": []})";
    // The export time has an offset: 08:00 at +01:00 is 07:00 UTC, the instant expected below.
    const QByteArray head = R"("format": "mirelto-backup", "schema_version": 4, "exported_at": "2026-03-05T08:00:00+01:00")";
    const QByteArray extra = R"("note": {"deep": [[1], {"x": null}]})";
    // The second document puts the tables before the version, so its rows cannot be judged until
    // the version has been read. The third repeats "format" with the same value, which is allowed
    // at the top level.
    const std::vector<QByteArray> documents{
        "{" + head + ", " + extra + ", " + tables + "}",
        "{" + tables + ", " + extra + ", " + head + "}",
        "{" + head + ", \"format\": \"mirelto-backup\", " + tables + "}",
    };
    for (const QByteArray &doc : documents) {
        SCOPED_TRACE(doc.left(60).toStdString());
        const BackupPreview p = BackupService::analyze(doc);
        EXPECT_EQ(p.document.exportedAt, utcInstant(2026, 3, 5, 7));
        // Ten tables, so the unknown one was dropped and not added to the list.
        ASSERT_EQ(p.document.tables.size(), 10u);
        // Index 1 is the format's own order, settings and then cards, although this document lists
        // cards first.
        EXPECT_EQ(p.document.tables[1].name, QStringLiteral("cards"));
        ASSERT_EQ(p.document.tables[1].rows.size(), 1u);
        // The values are in column order whatever order the members had: 0 is item_type, 4 is
        // stability and 8 is review_count. std::get throws if the value has another kind, so these
        // lines check kinds as well as contents.
        const sql::Values &row = p.document.tables[1].rows[0];
        EXPECT_EQ(std::get<QString>(row[0]), QStringLiteral("kanjiMeaning"));
        EXPECT_EQ(std::get<double>(row[4]), 2.0) << "an integer in a real column is a real";
        EXPECT_EQ(std::get<std::int64_t>(row[8]), 4);
    }
    // A row holding one column twice (and so missing another) is refused either way.
    QByteArray twice = "{" + head + ", " + tables + "}";
    // Renaming review_count to state gives two "state" members and no review_count. The row still
    // has eleven members, so counting them would not reveal the mistake.
    twice.replace("\"review_count\": 4", "\"state\": 4");
    EXPECT_THROW(BackupService::analyze(twice), BackupException);
}

}  // namespace
