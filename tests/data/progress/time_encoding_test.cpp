#include "data/progress/time_encoding.h"

#include "domain/errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace mirelto;

TEST(TimeEncoding, FormatsFixedWidthUtcWithMilliseconds) {
    struct Case {
        Instant instant;
        const char *text;
    };
    const Case cases[] = {
        {utcInstant(2026, 3, 5, 7, 8, 9, 12345), "2026-03-05T07:08:09.012Z"},
        // Microseconds are floored, never rounded up.
        {utcInstant(2026, 12, 31, 23, 59, 59, 999999), "2026-12-31T23:59:59.999Z"},
        {utcInstant(987, 6, 5, 4, 3, 2), "0987-06-05T04:03:02.000Z"},
        {utcInstant(1, 1, 1), "0001-01-01T00:00:00.000Z"},
        // Before the epoch the floor goes towards the past.
        {instantFromMicros(-1), "1969-12-31T23:59:59.999Z"},
        // Rome in winter is UTC+1: local 01:30 on 1 January is 00:30 UTC.
        {localInstant(2026, 1, 1, 1, 30), "2026-01-01T00:30:00.000Z"},
    };
    for (const Case &c : cases) {
        const QString text = isoUtcString(c.instant);
        EXPECT_EQ(text, QString::fromLatin1(c.text));
        EXPECT_EQ(text.size(), 24);
    }
}

TEST(TimeEncoding, OffsetTimeAcrossTheYearBoundary) {
    // 01:30 at two hours east of UTC on 1 January is 23:30 UTC of the day before.
    const Instant t = parseIsoUtc(QStringLiteral("2026-01-01T01:30:00.000+02:00"));
    EXPECT_EQ(isoUtcString(t), QStringLiteral("2025-12-31T23:30:00.000Z"));
}

TEST(TimeEncoding, TextOrderIsTimeOrder) {
    // Across years, around the DST changes of Rome, and at sub-second steps.
    std::vector<Instant> instants = {
        utcInstant(999, 12, 31, 23, 59, 59, 999000), utcInstant(1000, 1, 1),
        localInstant(2026, 3, 29, 1, 59, 59), localInstant(2026, 3, 29, 3, 0, 0),
        localInstant(2026, 10, 25, 2, 30), localInstant(2026, 10, 25, 2, 30) + std::chrono::hours(1),
        utcInstant(2026, 10, 25, 1, 0, 0, 1000), utcInstant(2026, 10, 25, 1, 0, 0, 2000),
        utcInstant(2027, 1, 1), utcInstant(9999, 12, 31, 23, 59, 59),
    };
    std::sort(instants.begin(), instants.end());
    for (size_t i = 1; i < instants.size(); ++i)
        EXPECT_LT(isoUtcString(instants[i - 1]), isoUtcString(instants[i])) << i;
}

TEST(TimeEncoding, RoundTripKeepsTheMillisecond) {
    for (Instant t : {utcInstant(2026, 3, 5, 7, 8, 9, 12345), utcInstant(987, 1, 1, 0, 0, 0, 999),
                      localInstant(2026, 10, 25, 2, 30), instantFromMicros(-1500),
                      utcInstant(12026, 3, 5, 7, 8, 9)}) {  // past 9999 the year takes five digits
        const Instant floored = instantFromMSecs(msecsSinceEpochFloor(t));
        EXPECT_EQ(parseIsoUtc(isoUtcString(t)), floored) << debugString(t).toStdString();
    }
}

TEST(TimeEncoding, ParsesOtherIsoForms) {
    struct Case {
        const char *text;
        Instant expected;
    };
    const Case cases[] = {
        {"2026-03-05T07:08:09Z", utcInstant(2026, 3, 5, 7, 8, 9)},
        {"2026-03-05 07:08:09.5z", utcInstant(2026, 3, 5, 7, 8, 9, 500000)},
        {"2026-03-05T07:08:09.123456789Z", utcInstant(2026, 3, 5, 7, 8, 9, 123456)},
        {"2026-03-05T07:08-0130", utcInstant(2026, 3, 5, 8, 38)},
        {"20260305T070809Z", utcInstant(2026, 3, 5, 7, 8, 9)},
        // Without a zone the text is local time (Rome, summer: UTC+2).
        {"2026-07-15T12:00:00", utcInstant(2026, 7, 15, 10)},
        {"2026-07-15", utcInstant(2026, 7, 14, 22)},
        // Inside the spring-forward gap (02:00 to 03:00 does not exist that night) the offset in
        // force before it holds; either side of the gap reads as usual.
        {"2026-03-29T02:30:00", utcInstant(2026, 3, 29, 1, 30)},
        {"2026-03-29T02:00:00.250", utcInstant(2026, 3, 29, 1, 0, 0, 250000)},
        {"2026-03-29T01:59:59", utcInstant(2026, 3, 29, 0, 59, 59)},
        {"2026-03-29T03:00:00", utcInstant(2026, 3, 29, 1)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(parseIsoUtc(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(TimeEncoding, RejectsTextThatIsNoDateTime) {
    for (const char *text : {"", "ieri", "2026-13-01T00:00:00.000Z", "2026-02-29T00:00:00.000Z",
                             "2026-03-05T24:00:00.000Z", "2026-03-05T07:60:00.000Z",
                             "2026-03-05T07:08:09.Z", "2026-03-05T07:08:09.000Zx", "2026-3-5",
                             "2026-03-05X07:08"}) {
        EXPECT_THROW(parseIsoUtc(QString::fromLatin1(text)), FormatError) << text;
    }
    try {
        parseIsoUtc(QStringLiteral("ieri"));
    } catch (const FormatError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("ieri")));
    }
}
