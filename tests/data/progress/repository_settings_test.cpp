/*
 * Checks how the repository stores the settings row and reads it back, using a real database file
 * that the fixture creates afresh for each test. Most tests create the row with ensureSettings,
 * change it through saveSettings or raw SQL, and read it through ensureSettings again, so the
 * compared values have been through the database. Raw queries check the stored form where the
 * typed result can't show it.
 */
#include "repository_support.h"

#include "domain/study_days.h"

using namespace repository_test;

namespace {

class RepositorySettings : public RepositoryTest {};

// The last argument is in microseconds, but times are stored with milliseconds, so 12345 comes
// back as 12000: tests pass kNow in and expect kNowMs out.
const Instant kNow = utcInstant(2026, 3, 5, 7, 8, 9, 12345);
const Instant kNowMs = utcInstant(2026, 3, 5, 7, 8, 9, 12000);

TEST_F(RepositorySettings, NewDatabaseGetsRowOneWithDefaults) {
    const AppSettings s = await(repo->ensureSettings(kNow));
    EXPECT_EQ(s.targetLevel, 2);
    EXPECT_FALSE(s.examDate);
    EXPECT_EQ(s.dailyMinutes, 20);
    EXPECT_EQ(s.themeMode, AppThemeMode::system);
    EXPECT_EQ(s.japaneseFontScale, 1.0);
    EXPECT_FALSE(s.onboardingCompleted);
    EXPECT_FALSE(s.contentVersion);
    EXPECT_FALSE(s.reduceAnimations);
    EXPECT_EQ(s.kanaScope, KanaScope::none);
    EXPECT_FALSE(s.lastExportAt);
    EXPECT_EQ(s.createdAt, kNowMs);

    // The in-memory defaults agree with the row's.
    const AppSettings defaults;
    EXPECT_EQ(defaults.targetLevel, s.targetLevel);
    EXPECT_EQ(defaults.dailyMinutes, s.dailyMinutes);
    EXPECT_EQ(defaults.kanaScope, s.kanaScope);

    const auto rows = query(QStringLiteral("SELECT id, created_at, updated_at FROM settings"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at(QStringLiteral("id")), sql::Value(std::int64_t{1}));
    EXPECT_EQ(rows[0].at(QStringLiteral("created_at")), sql::Value(QStringLiteral("2026-03-05T07:08:09.012Z")));

    // A second read finds the row and creates nothing.
    await(repo->ensureSettings(kNow + std::chrono::hours(1)));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM settings")), sql::Value(std::int64_t{1}));
}

TEST_F(RepositorySettings, RowOneIsCreatedEvenWhenAnotherRowExists) {
    // A stray row (e.g. from a hand-edited backup) must not make the new row take key 6.
    exec(QStringLiteral("INSERT INTO settings (id, target_level, created_at, updated_at) "
                        "VALUES (5, 4, '2025-01-01T00:00:00.000Z', '2025-01-01T00:00:00.000Z')"));
    // Row 5 has level 4, so getting 2 shows that the read goes to id 1 and not to whichever row
    // comes first.
    const AppSettings s = await(repo->ensureSettings(kNow));
    EXPECT_EQ(s.targetLevel, 2);
    EXPECT_EQ(s.createdAt, kNowMs);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM settings WHERE id = 1")), sql::Value(std::int64_t{1}));
}

TEST_F(RepositorySettings, StoredValuesOutsideTheirMembersFallBack) {
    struct Case {
        const char *column;
        sql::Value stored;
    };
    await(repo->ensureSettings(kNow));
    for (const Case &c : {Case{"target_level", std::int64_t{0}}, Case{"target_level", std::int64_t{7}},
                          // 2^32 + 3: cut to 32 bits it would read as level 3.
                          Case{"target_level", std::int64_t{4294967299}}, Case{"theme_mode", QStringLiteral("Dark")}, Case{"kana_scope", QString()}}) {
        // Resets all three columns, so a bad value from the previous case can't linger and make a
        // failure show up under the wrong column name.
        exec(QStringLiteral("UPDATE settings SET target_level = 2, theme_mode = 'system', kana_scope = 'none'"));
        exec(QStringLiteral("UPDATE settings SET %1 = ?").arg(QLatin1String(c.column)), {c.stored});
        const AppSettings s = await(repo->ensureSettings(kNow));
        EXPECT_EQ(s.targetLevel, 2) << c.column;
        EXPECT_EQ(s.themeMode, AppThemeMode::system) << c.column;
        EXPECT_EQ(s.kanaScope, KanaScope::none) << c.column;
    }
}

TEST_F(RepositorySettings, SaveRoundTripsEveryField) {
    AppSettings s = await(repo->ensureSettings(kNow));
    AppSettings::Changes changes;
    changes.targetLevel = 4;
    changes.examDate = localInstant(2027, 7, 4, 23, 30);  // late evening: the local date counts
    changes.dailyMinutes = 45;
    changes.themeMode = AppThemeMode::dark;
    changes.japaneseFontScale = 1.25;
    changes.onboardingCompleted = true;
    changes.contentVersion = QStringLiteral("2026.03");
    changes.reduceAnimations = true;
    changes.kanaScope = KanaScope::katakana;
    changes.lastExportAt = utcInstant(2026, 3, 1, 10, 0, 0, 999999);
    const AppSettings changed = s.copyWith(changes);
    await(repo->saveSettings(changed, kNow + std::chrono::minutes(5)));

    const AppSettings read = await(repo->ensureSettings(kNow));
    EXPECT_EQ(read.targetLevel, 4);
    // Only the date is stored, and it reads back as local noon: 23:30 on 4 July becomes 12:00 on 4
    // July. In UTC the same moment would already be 5 July for a zone an hour behind.
    EXPECT_EQ(read.examDate, localInstant(2027, 7, 4, 12));
    EXPECT_EQ(scalar(QStringLiteral("SELECT exam_date FROM settings")), sql::Value(QStringLiteral("2027-07-04")));
    EXPECT_EQ(read.dailyMinutes, 45);
    EXPECT_EQ(read.themeMode, AppThemeMode::dark);
    EXPECT_EQ(read.japaneseFontScale, 1.25);
    EXPECT_TRUE(read.onboardingCompleted);
    EXPECT_EQ(read.contentVersion, QStringLiteral("2026.03"));
    EXPECT_TRUE(read.reduceAnimations);
    EXPECT_EQ(read.kanaScope, KanaScope::katakana);
    // Microseconds are cut off, not rounded: 999999 gives 999000, where rounding would move on to
    // the next second.
    EXPECT_EQ(read.lastExportAt, utcInstant(2026, 3, 1, 10, 0, 0, 999000));
    EXPECT_EQ(read.createdAt, kNowMs);
    EXPECT_EQ(scalar(QStringLiteral("SELECT updated_at FROM settings")),
              sql::Value(QStringLiteral("2026-03-05T07:13:09.012Z")));

    // Clearing the exam date stores NULL again.
    AppSettings::Changes clear;
    clear.clearExamDate = true;
    await(repo->saveSettings(read.copyWith(clear), kNow));
    EXPECT_FALSE(await(repo->ensureSettings(kNow)).examDate);
}

TEST_F(RepositorySettings, SaveRejectsATargetLevelOutsideOneToFive) {
    AppSettings s = await(repo->ensureSettings(kNow));
    for (int level : {0, 6}) {
        AppSettings bad = s;
        bad.targetLevel = level;
        // A marker that differs from the default 20: if a rejected save still wrote its other
        // fields, the last read of the test would show 99.
        bad.dailyMinutes = 99;
        // The error has to arrive through the future. A throw from saveSettings itself would
        // happen while the argument is evaluated, before failureOf enters its try block.
        const auto error = failureOf<ArgumentError>(repo->saveSettings(bad, kNow));
        ASSERT_TRUE(error);
        EXPECT_EQ(error->name(), QStringLiteral("targetLevel"));
        EXPECT_EQ(error->message(), QStringLiteral("Il livello obiettivo deve essere tra 1 (N1) e 5 (N5)"));
        EXPECT_EQ(error->invalidValue().toInt(), level);
    }
    EXPECT_EQ(await(repo->ensureSettings(kNow)).dailyMinutes, 20);
}

TEST_F(RepositorySettings, SaveKeepsTheStoredCreationTime) {
    struct Case {
        bool rowExists;
        std::optional<Instant> carried;
        Instant expected;
    };
    const Instant carried = utcInstant(2025, 6, 1, 8);
    // Two hours on, so a creation time taken from the save (09:08:09.012) can't be mistaken for
    // the stored one (07:08:09.012).
    const Instant later = kNow + std::chrono::hours(2);
    const Case cases[] = {
        {true, carried, kNowMs},                                        // stored wins
        {false, carried, carried},                                      // else the carried one
        {false, std::nullopt, instantFromMSecs(msecsSinceEpochFloor(later))},  // else now
    };
    for (const Case &c : cases) {
        exec(QStringLiteral("DELETE FROM settings"));
        if (c.rowExists) await(repo->ensureSettings(kNow));
        AppSettings s;
        if (c.carried) s.createdAt = *c.carried;
        await(repo->saveSettings(s, later));
        EXPECT_EQ(await(repo->ensureSettings(later)).createdAt, c.expected);
    }
}

TEST_F(RepositorySettings, MarkExportedRecordsTheExportTime) {
    const Instant exportedAt = utcInstant(2026, 4, 2, 18, 30, 0, 123456);
    // No settings row exists yet, so this call has to work without an earlier ensureSettings. Its
    // result still carries the full 123456 microseconds, while the next read returns the stored
    // 123000.
    const AppSettings s = await(repo->markExported(exportedAt));
    EXPECT_EQ(s.lastExportAt, exportedAt);
    EXPECT_EQ(await(repo->ensureSettings(kNow)).lastExportAt, utcInstant(2026, 4, 2, 18, 30, 0, 123000));
}

TEST_F(RepositorySettings, CorruptStoredTimeFailsTheRead) {
    await(repo->ensureSettings(kNow));
    // Unlike a bad level or theme, an unreadable time has no fallback: the read fails.
    exec(QStringLiteral("UPDATE settings SET created_at = 'ieri'"));
    EXPECT_TRUE(failureOf<FormatError>(repo->ensureSettings(kNow)));
    // created_at is made valid again, or its error would hide the one from exam_date, which lacks
    // the day.
    exec(QStringLiteral("UPDATE settings SET created_at = '2026-01-01T00:00:00.000Z', exam_date = '2026-05'"));
    EXPECT_TRUE(failureOf<ArgumentError>(repo->ensureSettings(kNow)));
}

TEST_F(RepositorySettings, FontScaleThatIsNoNumberReadsAsTheNormalSize) {
    await(repo->ensureSettings(kNow));
    // Each entry is a piece of SQL, quotes included: a word, an empty text and a blob. It is
    // joined into the statement, since binding it would store the quotes as well.
    for (const char *stored : {"'grande'", "''", "x'00ff'"}) {
        exec(QStringLiteral("UPDATE settings SET japanese_font_scale = ") + QLatin1String(stored));
        EXPECT_EQ(await(repo->ensureSettings(kNow)).japaneseFontScale, 1.0) << stored;
    }
    exec(QStringLiteral("UPDATE settings SET japanese_font_scale = '1.25'"));
    EXPECT_EQ(await(repo->ensureSettings(kNow)).japaneseFontScale, 1.25);
}

}  // namespace
