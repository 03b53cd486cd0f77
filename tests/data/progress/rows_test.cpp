/*
 * Checks the row and companion types of the progress tables: text form, column map, JSON, equality
 * and hash, and how they are written and read. A row holds a full record, while a companion holds
 * columns to write, each of them absent, present with a value, or present as NULL. Many checks
 * rest on that difference: an upsert leaves an absent column alone and clears one that is a
 * present NULL. Tests that need a database open their own in memory.
 */
#include "schema_support.h"

using namespace mirelto;
using progress_test::await;
using progress_test::onWorker;

namespace {

const QString kNow = QStringLiteral("2026-03-05T07:08:09.012Z");
const QString kLater = QStringLiteral("2026-03-06T10:00:00.000Z");

QStringList keys(const ColumnMap &map) {
    QStringList out;
    for (const auto &[k, v] : map) out << k;
    return out;
}

// Everything but stability is fixed, so two cards can differ in that alone. The empty fourth field
// is step.
CardRow card(std::optional<double> stability) {
    return {"kanjiMeaning", "日", 2, std::nullopt, stability, 5.0, kNow, kNow, 3, kNow, kNow};
}

}  // namespace

TEST(RowsTest, TextForms) {
    EXPECT_EQ(toString(StreakJollyRow{"2026-03-05", kNow}),
              QStringLiteral("StreakJollyRow(day: 2026-03-05, usedAt: 2026-03-05T07:08:09.012Z)"));
    EXPECT_EQ(toString(StampsTableCompanion::insert("kana:hiragana:a", kNow)),
              QStringLiteral("StampsTableCompanion(literal: Value(kana:hiragana:a), obtainedAt: "
                             "Value(2026-03-05T07:08:09.012Z), jlpt: absent, rowid: absent)"));
    // A present NULL is told apart from an absent column.
    EXPECT_EQ(toString(SuggestedMeaningsTableCompanion{.note = std::nullopt}),
              QStringLiteral("SuggestedMeaningsTableCompanion(literal: absent, meanings: absent, note: Value(null), "
                             "updatedAt: absent, rowid: absent)"));
    struct RealCase {
        double value;
        const char *text;
    };
    for (const RealCase &c : {RealCase{1.0, "1.0"}, RealCase{21.0, "21.0"}, RealCase{0.1, "0.1"},
                              RealCase{20.99, "20.99"}, RealCase{-3.0, "-3.0"}}) {
        SettingsRow row;
        row.japaneseFontScale = c.value;
        // Whole numbers keep one decimal, so 21 gives 21.0, and 20.99 stays as it is. The next
        // field is part of the match to mark where the number ends: 1.0 alone would also be found
        // in 1.05.
        EXPECT_TRUE(toString(row).contains(QStringLiteral("japaneseFontScale: ") + QLatin1String(c.text) +
                                           QStringLiteral(", reduceAnimations: false")))
            << toString(row).toStdString();
    }
    EXPECT_EQ(toString(SessionItemRow{1, 0, "kanaReading", "あ", "new", 3, true, std::nullopt, 1200}),
              QStringLiteral("SessionItemRow(sessionId: 1, position: 0, itemType: kanaReading, elementKey: あ, origin: "
                             "new, rating: 3, isCorrect: true, answeredAt: null, durationMs: 1200)"));
}

TEST(RowsTest, ColumnMaps) {
    // insert takes the required values first, but the map follows its own column order: source is
    // passed seventh and listed last. The two trailing empty values are listed too, as present
    // NULLs.
    const auto log = ReviewLogsTableCompanion::insert("kanjiMeaning", "日", 3, kNow, 1, kLater, "review", Int{900},
                                                      std::nullopt, std::nullopt);
    EXPECT_EQ(keys(toColumns(log)),
              (QStringList{"item_type", "element_key", "rating", "reviewed_at", "duration_ms", "previous_state",
                           "previous_stability", "previous_difficulty", "scheduled_due", "source"}));
    // Even a set id is never written: the database assigns it.
    ReviewLogsTableCompanion withId = log;
    withId.id = Int{99};
    EXPECT_EQ(toColumns(withId), toColumns(log));
    // Equality compares the column maps, and the id is not in them, so the two are equal although
    // only one had its id set.
    EXPECT_EQ(withId, log);

    const auto saved = SettingsTableCompanion::insert(kNow, kLater, Int{1}, Int{3}, std::nullopt, Int{30}, "all", "dark",
                                                      1.25, true, true, "2026.1", std::nullopt);
    const ColumnMap map = toColumns(saved);
    ASSERT_EQ(map.size(), 13u);
    EXPECT_EQ(map.front(), (std::pair<QString, sql::Value>{"id", Int{1}}));
    EXPECT_EQ(map[7], (std::pair<QString, sql::Value>{"reduce_animations", Int{1}}));  // bools bound as 0/1
    EXPECT_TRUE(sql::isNull(map[2].second));

    // A row leaves its empty column out of the map, whereas a companion lists a present NULL. The
    // JSON form of the same row keeps the entry as null.
    EXPECT_EQ(keys(toColumns(StampRow{"日", kNow, std::nullopt})), (QStringList{"literal", "obtained_at"}));
    EXPECT_TRUE(toColumns(StreakJolliesTableCompanion{}).empty());

    // A present NULL in a column that can't hold one is a programming error: refused at once.
    EXPECT_THROW(toColumns(CardsTableCompanion{.due = std::nullopt}), StateError);
}

TEST(RowsTest, JsonMapKeepsFieldNamesInOrder) {
    // The result is an ordered list of pairs; a QJsonObject would sort its keys. Names are those
    // of the fields, not the columns, and a bool stays a bool instead of becoming 1.
    const JsonMap json = toJson(StudyDayRow{"2026-03-05", true, 4, 2, 600, kNow});
    QStringList names;
    for (const auto &[k, v] : json) names << k;
    EXPECT_EQ(names, (QStringList{"day", "challengeCompleted", "reviews", "newItems", "studySeconds", "recordedAt"}));
    EXPECT_EQ(json[1].second, QJsonValue(true));
    EXPECT_EQ(json[4].second, QJsonValue(600));
    EXPECT_EQ(toJson(StampRow{"日", kNow, std::nullopt})[2].second, QJsonValue(QJsonValue::Null));
}

TEST(RowsTest, EqualityAndHash) {
    EXPECT_NE(card(std::nullopt), card(0.0));
    EXPECT_EQ(card(1.5), card(1.5));
    EXPECT_EQ(qHash(card(1.5)), qHash(card(1.5)));

    auto db = progress_test::openInMemory();
    // Selects twice, so the two rows are separate objects read from the same record.
    const auto [first, second] = onWorker(*db, [&](sql::Database &sql) {
        db->cardsTable().insert(sql, card(21.0));  // a row can be written as well
        return std::pair{db->cardsTable().select(sql).front(), db->cardsTable().select(sql).front()};
    });
    EXPECT_EQ(first, second);
    EXPECT_EQ(qHash(first), qHash(second));
    EXPECT_EQ(first, card(21.0));

    // Companions compare by their column maps: absent and present NULL differ.
    EXPECT_EQ(StampsTableCompanion::insert("日", kNow), StampsTableCompanion::insert("日", kNow));
    EXPECT_NE(StampsTableCompanion::insert("日", kNow), StampsTableCompanion::insert("日", kNow, std::nullopt));
    EXPECT_EQ(qHash(StampsTableCompanion::insert("日", kNow)), qHash(StampsTableCompanion::insert("日", kNow)));
}

TEST(RowsTest, UpsertAndUpdateTouchOnlyPresentColumns) {
    auto db = progress_test::openInMemory();
    const auto &settings = db->settingsTable();
    const auto &items = db->sessionItemsTable();
    onWorker(*db, [&](sql::Database &sql) {
        settings.insert(sql, SettingsTableCompanion::insert(kNow, kNow, Int{1}, Int{3}, QStringLiteral("2026-07-05")));
        // Absent exam date: kept.
        settings.upsert(sql, SettingsTableCompanion::insert(kNow, kLater, Int{1}, {}, {}, Int{45}));
        // Empty braces as an argument of insert mean absent, so the upsert above keeps target
        // level 3 and the exam date. Only std::nullopt passes a NULL.
        SettingsRow row = *settings.selectFirst(sql);
        EXPECT_EQ(row.examDate, QStringLiteral("2026-07-05"));
        EXPECT_EQ(row.dailyMinutes, 45);
        EXPECT_EQ(row.targetLevel, 3);
        EXPECT_EQ(row.createdAt, kNow);
        EXPECT_EQ(row.updatedAt, kLater);
        // Present NULL: cleared.
        settings.upsert(sql, SettingsTableCompanion::insert(kNow, kLater, Int{1}, {}, std::nullopt));
        EXPECT_EQ(settings.selectFirst(sql)->examDate, std::nullopt);

        items.insert(sql, SessionItemsTableCompanion::insert(1, 0, "kanaReading", "あ", "new"));
        items.insert(sql, SessionItemsTableCompanion::insert(1, 1, "kanaReading", "い", "review"));
        // The result is the number of rows changed. The parameters pick position 1, so the item at
        // position 0 must come back untouched.
        EXPECT_EQ(items.update(sql, SessionItemsTableCompanion{.answeredAt = kLater},
                               QStringLiteral("session_id = ? AND position = ?"), {Int{1}, Int{1}}),
                  1);
        // With no column present there is nothing to set, so the call reports 0 even though two
        // rows match the condition.
        EXPECT_EQ(items.update(sql, SessionItemsTableCompanion{}, QStringLiteral("session_id = ?"), {Int{1}}), 0);
    });
    // Sorted by position, because SQLite promises no row order without it and the checks below go
    // by index.
    const auto rows = onWorker(*db, [&](sql::Database &sql) { return items.select(sql, {}, {}, "position"); });
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (SessionItemRow{1, 0, "kanaReading", "あ", "new", std::nullopt, std::nullopt, std::nullopt, std::nullopt}));
    EXPECT_EQ(rows[1], (SessionItemRow{1, 1, "kanaReading", "い", "review", std::nullopt, std::nullopt, kLater, std::nullopt}));
}

TEST(RowsTest, RowReaderUsesThePrefixAndRefusesMissingValues) {
    auto db = progress_test::openInMemory();
    const auto &cards = db->cardsTable();
    // The card's columns carry the table name, as in a join. The bare due is a decoy: a reader
    // that ignored the prefix there would return other instead of kNow.
    const auto joined = await(db->customSelect(QStringLiteral(
        "SELECT 'kanjiReading' AS \"cards.item_type\", '月' AS \"cards.element_key\", 1 AS \"cards.state\", "
        "NULL AS \"cards.step\", NULL AS \"cards.stability\", NULL AS \"cards.difficulty\", ? AS \"cards.due\", "
        "NULL AS \"cards.last_review\", 0 AS \"cards.review_count\", ? AS \"cards.created_at\", "
        "? AS \"cards.updated_at\", 'other' AS due"),
        {kNow, kNow, kNow}));
    const CardRow row = cards.map(joined.front(), QStringLiteral("cards"));
    EXPECT_EQ(row, (CardRow{"kanjiReading", "月", 1, std::nullopt, std::nullopt, std::nullopt, kNow, std::nullopt, 0, kNow, kNow}));
    // Without the prefix the entries (item_type, ...) are missing.
    EXPECT_THROW(cards.map(joined.front()), StateError);

    // Stored values are converted to the column's kind.
    const auto loose = await(db->customSelect(QStringLiteral(
        "SELECT 'd' AS day, 5 AS challenge_completed, 2.9 AS reviews, '7' AS new_items, 0 AS study_seconds, "
        "'x' AS recorded_at")));
    // 5 becomes true, 2.9 is cut to 2 and the text 7 becomes a number. Times stay plain text at
    // this level, so x is accepted.
    EXPECT_EQ(db->studyDaysTable().map(loose.front()), (StudyDayRow{"d", true, 2, 7, 0, "x"}));
}

TEST(RowsTest, TableObjectsEqualOnlyTheSameTableOfTheSameDatabase) {
    auto one = progress_test::openInMemory();
    auto other = progress_test::openInMemory();
    const TableInfo &cards = one->cardsTable();
    EXPECT_EQ(cards, one->cardsTable());
    EXPECT_EQ(qHash(cards), qHash(one->cardsTable()));
    EXPECT_FALSE(cards == other->cardsTable());
    // The two accessors return different table types, so the cast brings the second to the common
    // base for the comparison.
    EXPECT_FALSE(cards == static_cast<const TableInfo &>(one->stampsTable()));
    // An alias counts as a different table, even when made from the same table of the same
    // database.
    EXPECT_FALSE(cards == one->cardsTable().createAlias(QStringLiteral("excluded")));
}
