/*
 * Covers the content database from its declared tables up to a real file on disk. The row tests
 * need no database: small helpers pair column names with values, and the map functions decode that
 * pair into typed rows. The file tests write a fixture into a temporary directory before the first
 * query, because the database object opens its file only when a statement needs it. Errors are
 * told apart by type: FormatError for a value that can't be decoded, StateError for a missing
 * column or a refused migration, SqliteError for what SQLite itself rejects.
 */
#include "content_fixture.h"

#include "data/content/content_database.h"
#include "data/content/content_repository.h"
#include "data/content/content_schema.h"
#include "domain/errors.h"

#include <gtest/gtest.h>

#include <QHash>

using namespace mirelto;
using mirelto::testing::writeFixtureDatabase;

namespace {

// Names and values are matched by position, so both lists must have the same length and order. The
// names sit behind a shared pointer, which the row keeps alive.
sql::ResultRow makeRow(const QStringList &columns, sql::Values values) {
    return sql::ResultRow{std::make_shared<const QStringList>(columns), std::move(values)};
}

// Takes the column names from the declared table, while the values are written out by hand in that
// same order: strokes is second, jlpt (5) third, freq (null) fourth and grade (1) fifth.
// Reordering or adding a declared column means changing this list too, or values land under the
// wrong names. With a prefix of k the names become k.literal, k.strokes and so on, as a join would
// give them.
sql::ResultRow kanjiResult(sql::Value strokes, sql::Value meaningsIt, const QString &prefix = {}) {
    QStringList names;
    for (const ContentColumnInfo &c : KanjiRow::table().columns)
        names << (prefix.isEmpty() ? c.name : prefix + QLatin1Char('.') + c.name);
    return makeRow(names, {QStringLiteral("日"), strokes, std::int64_t(5), sql::null(), std::int64_t(1),
                           QStringLiteral("[]"), QStringLiteral("[]"), QStringLiteral("[\"day\"]"), meaningsIt,
                           QStringLiteral("draft"), QStringLiteral("[]")});
}

}  // namespace

TEST(ContentSchema, TablesInSchemaOrderWithTheirKeys) {
    QStringList names;
    // The list comparison is sensitive to order, so moving a table in the schema fails here as
    // surely as dropping one.
    for (const ContentTableInfo *t : ContentDatabase::allSchemaEntities()) names << t->name;
    EXPECT_EQ(names, (QStringList{"kanji", "kanji_strokes", "kana_strokes", "vocab", "vocab_reading_distractor",
                                  "vocab_kanji", "sentence", "vocab_sentence", "similar_kanji", "meta"}));
    // Both keys span two columns, which lets one vocab entry have several readings and one kanji
    // several strokes, but no pair twice.
    EXPECT_EQ(ContentDatabase::vocabReadingDistractorsTable().primaryKey, (QStringList{"vocab_id", "reading"}));
    EXPECT_EQ(ContentDatabase::kanjiStrokesTable().primaryKey, (QStringList{"literal", "idx"}));
    EXPECT_EQ(ContentDatabase::schemaVersion, 3);
}

// Runs the generated SQL on an empty in-memory database, so the constraints are tested by SQLite
// itself and not by comparing text.
TEST(ContentSchema, CreationStatementsEnforceTypesKeysAndTheIrregularCheck) {
    auto db = sql::Database::openInMemory();
    for (const QString &s : contentSchemaStatements()) db->exec(s);
    const QString kanjiInsert = QStringLiteral(
        "INSERT INTO kanji (literal, strokes, jlpt, on_readings, kun_readings, meanings_en, meanings_it_status, "
        "components) VALUES ('日', 4, 5, '[]', '[]', '[]', 'none', '[]')");
    db->exec(kanjiInsert);
    EXPECT_THROW(db->exec(kanjiInsert), sql::SqliteError);  // primary key
    // The key is new here, so the failure comes from the required columns left out and not from
    // the primary key.
    EXPECT_THROW(db->exec(QStringLiteral("INSERT INTO kanji (literal) VALUES ('月')")), sql::SqliteError);
    // reading_irregular defaults to 0 and accepts only 0 or 1.
    db->exec(QStringLiteral("INSERT INTO vocab (id, written, reading, jlpt, glosses_en, pos) "
                            "VALUES ('a', 'a', 'a', 5, '[]', '[]')"));
    // std::get throws when the value has another type, so this checks that the default is stored
    // as an integer as well as that it is 0.
    EXPECT_EQ(std::get<std::int64_t>(*db->selectValue(QStringLiteral("SELECT reading_irregular FROM vocab"))), 0);
    EXPECT_THROW(db->exec(QStringLiteral("INSERT INTO vocab (id, written, reading, jlpt, glosses_en, pos, "
                                         "reading_irregular) VALUES ('b', 'b', 'b', 5, '[]', '[]', 2)")),
                 sql::SqliteError);
}

TEST(ContentRows, DecodeNullableColumnsAndPrefixes) {
    // Null is accepted for meanings_it and freq and becomes an empty optional, not an empty string
    // or 0.
    const KanjiRow plain = KanjiRow::map(kanjiResult(std::int64_t(4), sql::null()));
    EXPECT_EQ(plain.literal, QStringLiteral("日"));
    EXPECT_EQ(plain.strokes, 4);
    EXPECT_FALSE(plain.meaningsIt.has_value());
    EXPECT_FALSE(plain.freq.has_value());
    EXPECT_EQ(plain.grade, 1);

    // With a prefix each column is read from "<prefix>.<column>"; without one that key is absent.
    const sql::ResultRow joined = kanjiResult(std::int64_t(4), QStringLiteral("[\"giorno\"]"), QStringLiteral("k"));
    EXPECT_EQ(KanjiRow::map(joined, u"k").meaningsIt, QStringLiteral("[\"giorno\"]"));
    EXPECT_THROW(KanjiRow::map(joined), StateError);

    // Strokes is not nullable: the column is present but its null can't be decoded, hence
    // FormatError, where an absent column gives StateError.
    EXPECT_THROW(KanjiRow::map(kanjiResult(sql::null(), sql::null())), FormatError);
}

TEST(ContentRows, ConvertValuesByColumnType) {
    struct Case {
        sql::Value strokes;
        std::optional<std::int64_t> expected;  // nullopt: decoding fails
    };
    // Reals are cut toward zero, not rounded or floored: 7.9 gives 7, and -2.5 gives -2 where
    // flooring would give -3. Text is parsed as a number, so "12" passes and "x" fails.
    const Case cases[] = {
        {std::int64_t(7), 7}, {7.9, 7}, {-2.5, -2}, {QStringLiteral("12"), 12}, {QStringLiteral("x"), std::nullopt}};
    for (const Case &c : cases) {
        const sql::ResultRow row = kanjiResult(c.strokes, sql::null());
        if (c.expected) EXPECT_EQ(KanjiRow::map(row).strokes, *c.expected) << sql::valueDebugString(c.strokes).toStdString();
        else EXPECT_THROW(KanjiRow::map(row), FormatError);
    }

    // The names follow the declaration, so the nine values in the helper below must keep its
    // order; the flag under test is the eighth.
    const QStringList vocabColumns = [] {
        QStringList n;
        for (const ContentColumnInfo &c : VocabRow::table().columns) n << c.name;
        return n;
    }();
    auto vocab = [&](sql::Value irregular) {
        return VocabRow::map(makeRow(vocabColumns, {QStringLiteral("id"), QStringLiteral("w"), QStringLiteral("r"),
                                                    std::int64_t(5), QStringLiteral("[]"), sql::null(),
                                                    QStringLiteral("[]"), irregular, sql::null()}));
    };
    // SQLite has no boolean type, so the flag arrives as an integer and has to be turned into a
    // bool.
    EXPECT_TRUE(vocab(std::int64_t(1)).readingIrregular);
    EXPECT_FALSE(vocab(std::int64_t(0)).readingIrregular);
    // A text column gives the text form of a number.
    const SimilarKanjiRow similar = SimilarKanjiRow::map(
        makeRow({"a", "b", "score"}, {std::int64_t(1), QStringLiteral("本"), std::int64_t(3)}));
    EXPECT_EQ(similar.a, QStringLiteral("1"));
}

TEST(ContentRows, EqualityHashAndTextForm) {
    const KanjiRow a = KanjiRow::map(kanjiResult(std::int64_t(4), sql::null()));
    KanjiRow b = a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    // Only freq changes, from null to 3, so the checks below show that this nullable field takes
    // part in both equality and the hash.
    b.freq = 3;
    EXPECT_NE(a, b);
    // Unequal rows may share a hash in general; this holds for these two values and would fail if
    // freq were left out of the hash.
    EXPECT_NE(qHash(a), qHash(b));
    EXPECT_TRUE(toString(a).startsWith(QStringLiteral("KanjiRow(literal: 日, strokes: 4, jlpt: 5, freq: null")))
        << toString(a).toStdString();
    EXPECT_EQ(toString(KanaStrokeRow{QStringLiteral("あ"), 1, QStringLiteral("M1")}),
              QStringLiteral("KanaStrokeRow(literal: あ, idx: 1, svgPath: M1)"));
    // Kanji and kana strokes are rows of distinct classes.
    static_assert(!std::is_same_v<KanjiStrokeRow, KanaStrokeRow>);
}

// Separates three outcomes: an array yields its text elements and skips the rest without
// descending into nested arrays, other valid JSON yields an empty list, and malformed JSON throws.
// In the first case "b" and the object are dropped, leaving "a" and "d".
TEST(ContentStringList, DecodesOnlyTextElementsOfArrays) {
    struct Case {
        const char *json;
        QStringList expected;
    };
    const Case cases[] = {
        {R"(["a", 1, null, ["b"], {"c": 1}, "d"])", {"a", "d"}},
        {R"([])", {}},
        {R"({"a": "b"})", {}},
        {R"("text")", {}},
        {R"(3)", {}},
        {R"(null)", {}},
        {R"(["日本","に ほん"])", {"日本", "に ほん"}},
        // Plain lists in every spacing, and lists with escapes, read the same.
        {" [ \"a\" ,\n\t\"b\" ] ", {"a", "b"}},
        {R"([ ])", {}},
        {R"([""])", {""}},
        {R"(["a\"b", "c\\d", "\u65e5"])", {"a\"b", "c\\d", "日"}},
        {R"(["𠀋"])", {"𠀋"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(decodeContentStringList(QString::fromUtf8(c.json)), c.expected) << c.json;
    // Malformed text must not pass for an empty list. The cases include empty input, trailing and
    // doubled commas, a missing comma, text after the closing bracket and input that ends inside a
    // string.
    for (const char *bad : {"", "[", "[\"a\",]", "nope", "1, 2", "[\"a\" \"b\"]", "[\"a\"]x", "[\"a\"", "[\"a", "[,]",
                            "[\"a\",,\"b\"]"})
        EXPECT_THROW(decodeContentStringList(QString::fromUtf8(bad)), FormatError) << bad;
}

// GoogleTest builds a new fixture object for each test, so each one has its own directory, deleted
// with the object.
class ContentDatabaseTest : public ::testing::Test {
protected:
    QTemporaryDir dir_;
    // Gives only a name inside the directory; no file exists there until a test writes one.
    QString path() const { return dir_.filePath(QStringLiteral("content.sqlite")); }
};

// Versions below, equal to and above the declared schema version 3 all open, and the number in the
// file stays as written: opening neither checks nor upgrades it.
TEST_F(ContentDatabaseTest, OpensAtFirstStatementReadOnlyAndLeavesUserVersion) {
    for (int version : {0, 3, 7}) {
        writeFixtureDatabase(path(), true, version);
        ContentDatabase db(path());
        EXPECT_FALSE(db.isOpen());
        ContentRepository repo(db);
        // This is the first statement, so it triggers the opening; the check before it shows that
        // building the database object does not.
        EXPECT_EQ(repo.contentVersion(), QStringLiteral("2026.12.1"));
        EXPECT_TRUE(db.isOpen());
        try {
            // Goes straight to the connection, past the repository, so the refusal must come from
            // SQLite's read-only mode.
            db.connection().exec(QStringLiteral("DELETE FROM kanji"));
            ADD_FAILURE() << "write accepted";
        } catch (const sql::SqliteError &e) {
            EXPECT_EQ(e.code(), SQLITE_READONLY);
        }
        EXPECT_EQ(db.connection().userVersion(), version);
        // The next round writes to the same path, so the connection has to let go of the file
        // before it is removed; some platforms refuse to delete an open file.
        db.close();
        QFile::remove(path());
    }
}

TEST_F(ContentDatabaseTest, FailedOpeningIsRetriedAtTheNextStatement) {
    // The parent of the path is a regular file: the directory can't be made, SQLite can't open.
    const QString blocker = dir_.filePath(QStringLiteral("blocker"));
    QFile f(blocker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ContentDatabase db(blocker + QStringLiteral("/content.sqlite"));
    ContentRepository repo(db);
    EXPECT_THROW(repo.contentVersion(), sql::SqliteError);
    EXPECT_FALSE(db.isOpen());
    // Swapping the blocking file for a real folder makes the same path valid, without touching the
    // database or repository objects.
    ASSERT_TRUE(QFile::remove(blocker));
    ASSERT_TRUE(QDir().mkpath(blocker));
    writeFixtureDatabase(blocker + QStringLiteral("/content.sqlite"));
    // The same repository now succeeds, so the earlier error was not kept and the opening was
    // tried anew.
    EXPECT_EQ(repo.countKanji(5), 6);
}

// Calls the steps directly with an unrelated in-memory connection, so their messages can be
// checked without a content file. The database object itself stays closed throughout.
TEST_F(ContentDatabaseTest, MigrationStepsRefuse) {
    ContentDatabase db(path());
    auto conn = sql::Database::openInMemory();
    try {
        db.migration().onCreate(*conn);
        ADD_FAILURE();
    } catch (const StateError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("content.sqlite è in sola lettura e deve arrivare dalla pipeline"));
    }
    try {
        db.migration().onUpgrade(*conn, 2, 3);
        ADD_FAILURE();
    } catch (const StateError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("content.sqlite non supporta migrazioni nell'app"));
    }
    EXPECT_FALSE(db.isOpen());
}
