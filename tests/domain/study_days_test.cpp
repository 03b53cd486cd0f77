/*
 * Pins down which study day an instant belongs to, how date keys are written and read back, and
 * how study time is counted in whole seconds. The day changes at 04:00 local time, so the tables
 * sit close to that hour, on ordinary nights and on both clock-change nights. Parsing goes the
 * other way and gives local noon, which lies well inside the study day of the same date, so a key
 * survives the round trip. Expected values depend on the process running in the Rome time zone.
 */
#include "domain/errors.h"
#include "domain/study_days.h"

#include <gtest/gtest.h>

using namespace mirelto;
using namespace std::chrono;

// Tests run with TZ=Europe/Rome.
TEST(StudyDays, DayChangesAtFourLocal) {
    struct Case {
        Instant at;
        const char *key;
    };
    const Case cases[] = {
        {localInstant(2025, 1, 1, 3, 59, 59) + Micros(999'999), "2024-12-31"},
        {localInstant(2025, 1, 1, 4, 0, 0), "2025-01-01"},
        {localInstant(2025, 1, 1, 23, 59, 59), "2025-01-01"},
        {localInstant(2024, 3, 1, 0, 30), "2024-02-29"},
        {localInstant(2025, 3, 1, 0, 30), "2025-02-28"},
        // 29 March 2026: 02:00 CET jumps to 03:00 CEST.
        {utcInstant(2026, 3, 29, 0, 30), "2026-03-28"},  // 01:30 CET
        {utcInstant(2026, 3, 29, 1, 0), "2026-03-28"},   // 03:00 CEST
        {utcInstant(2026, 3, 29, 1, 59, 59), "2026-03-28"},
        {utcInstant(2026, 3, 29, 2, 0), "2026-03-29"},   // 04:00 CEST
        // 25 October 2026: 03:00 CEST falls back to 02:00 CET; 02:xx happens twice.
        {utcInstant(2026, 10, 25, 0, 30), "2026-10-24"},  // 02:30 CEST
        {utcInstant(2026, 10, 25, 1, 30), "2026-10-24"},  // 02:30 CET
        {utcInstant(2026, 10, 25, 2, 59, 59), "2026-10-24"},  // 03:59:59 CET
        {utcInstant(2026, 10, 25, 3, 0), "2026-10-25"},   // 04:00 CET
        // The UTC date is not what counts: 23:30 UTC is already the next local day.
        {utcInstant(2026, 6, 30, 23, 30), "2026-06-30"},  // 01:30 CEST on 1 July
        {utcInstant(2026, 7, 1, 2, 0), "2026-07-01"},     // 04:00 CEST
    };
    // The instant is printed on failure, since the key alone would not tell which row of the table
    // is wrong.
    for (const Case &c : cases) EXPECT_EQ(studyDayKey(c.at), QString::fromLatin1(c.key)) << debugString(c.at).toStdString();
}

TEST(StudyDays, LocalFieldsAreReadAsTheyStand) {
    // A UTC date-time is not converted: its own fields decide.
    EXPECT_EQ(studyDayKeyFromLocal(QDateTime(QDate(2025, 1, 1), QTime(3, 59), Qt::UTC)),
              QStringLiteral("2024-12-31"));
    EXPECT_EQ(studyDayKeyFromLocal(QDateTime(QDate(2025, 1, 1), QTime(4, 0), Qt::UTC)),
              QStringLiteral("2025-01-01"));
    EXPECT_EQ(studyDayKeyFromLocal(QDateTime(QDate(2026, 3, 1), QTime(1, 0), Qt::UTC)),
              QStringLiteral("2026-02-28"));
    // formatDateKey applies no four-hour shift: 01:00 on 1 January stays 1 January, where the
    // study day would be 31 December.
    EXPECT_EQ(formatDateKey(QDateTime(QDate(2025, 1, 1), QTime(1, 0), Qt::UTC)),
              QStringLiteral("2025-01-01"));
    // The year is padded to four digits but never cut, so a five-digit year keeps them all.
    EXPECT_EQ(formatDateKey(QDate(987, 6, 5)), QStringLiteral("0987-06-05"));
    EXPECT_EQ(formatDateKey(QDate(12345, 11, 30)), QStringLiteral("12345-11-30"));
}

TEST(StudyDays, ParseDateKeyGivesLocalNoonAndRollsOver) {
    EXPECT_EQ(parseDateKey(QStringLiteral("2025-03-09")), localInstant(2025, 3, 9, 12));
    // Numeric parts out of range carry over instead of failing: 30 February 2025 is two days past
    // the 28th, so 2 March. Likewise month 13 is January of the next year and day 0 is the last
    // day of the month before.
    EXPECT_EQ(parseDateKey(QStringLiteral("2025-02-30")), localInstant(2025, 3, 2, 12));
    EXPECT_EQ(parseDateKey(QStringLiteral("2025-13-01")), localInstant(2026, 1, 1, 12));
    EXPECT_EQ(parseDateKey(QStringLiteral("2025-03-00")), localInstant(2025, 2, 28, 12));
    // Noon on both DST days.
    EXPECT_EQ(parseDateKey(QStringLiteral("2026-03-29")), utcInstant(2026, 3, 29, 10));
    EXPECT_EQ(parseDateKey(QStringLiteral("2026-10-25")), utcInstant(2026, 10, 25, 11));
    // Round trip through the study day.
    for (const char *key : {"2024-02-29", "2026-03-29", "2026-10-25", "0987-06-05"})
        EXPECT_EQ(studyDayKey(parseDateKey(QString::fromLatin1(key))), QString::fromLatin1(key));
}

// A key without exactly three parts is an ArgumentError that carries the key as given. With three
// parts, one that isn't a usable number is a FormatError: "2025--01" has an empty middle part, and
// 99999999999 doesn't fit a 32-bit int.
TEST(StudyDays, MalformedKeysThrow) {
    for (const char *key : {"2025-03", "2025-03-09-01", "", "20250309"}) {
        try {
            parseDateKey(QString::fromLatin1(key));
            // Reached only when nothing was thrown; without it a key that parses would pass
            // unnoticed.
            ADD_FAILURE() << key;
        } catch (const ArgumentError &e) {
            EXPECT_EQ(e.name(), QStringLiteral("key"));
            EXPECT_EQ(e.message(), QStringLiteral("Data non valida"));
            EXPECT_EQ(e.invalidValue().toString(), QString::fromLatin1(key));
        }
    }
    for (const char *key : {"2025-ab-01", "2025--01", "2025-03-9x", "99999999999-01-01"})
        EXPECT_THROW(parseDateKey(QString::fromLatin1(key)), FormatError) << key;
}

TEST(StudyDays, ActiveStudySecondsAreCappedAndTruncated) {
    struct Case {
        Micros span;
        int seconds;
    };
    // Fractions are dropped, not rounded (59999 ms gives 59), negative spans give 0, and anything
    // above a minute gives 60.
    const Case cases[] = {{-1s, 0},   {0s, 0},     {900ms, 0},    {1s, 1},     {59999ms, 59},
                          {60s, 60},  {60001ms, 60}, {75s, 60},   {hours(5), 60}};
    for (const Case &c : cases) EXPECT_EQ(activeStudySeconds(c.span), c.seconds) << c.span.count();
}
