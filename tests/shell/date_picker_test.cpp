// The date picker's rules: bounds, moves by day and month, month titles and date texts.
#include "app/views/date_picker.h"

#include <gtest/gtest.h>

using namespace mirelto;

namespace {
QDate d(int y, int m, int day) { return QDate(y, m, day); }
}  // namespace

TEST(DatePicker, ClampBringsEveryDateIntoTheBounds) {
    const QDate first = d(2026, 1, 1), last = d(2031, 1, 1);
    struct Case {
        const char *name;
        QDate date, first, last, expected;
    };
    const std::vector<Case> cases = {
        {"inside", d(2027, 1, 14), first, last, d(2027, 1, 14)},
        {"before", d(2025, 12, 31), first, last, first},
        {"after", d(2031, 1, 2), first, last, last},
        {"on the last day", last, first, last, last},
        {"invalid date takes the first bound", QDate(), first, last, first},
        {"swapped bounds", d(2035, 5, 5), last, first, last},
        {"open upper side", d(2099, 1, 1), first, QDate(), d(2099, 1, 1)},
        {"open lower side", d(1990, 1, 1), QDate(), last, d(1990, 1, 1)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(clampDate(c.date, c.first, c.last), c.expected);
    }
}

TEST(DatePicker, MovesStayInsideTheBoundsAndKeepTheDayWhereTheMonthHasIt) {
    const QDate first = d(2026, 1, 1), last = d(2031, 1, 1);
    EXPECT_EQ(shiftDays(d(2026, 12, 31), 1, first, last), d(2027, 1, 1));
    EXPECT_EQ(shiftDays(d(2026, 1, 3), -7, first, last), first);
    EXPECT_EQ(shiftDays(d(2030, 12, 30), 7, first, last), last);
    EXPECT_EQ(shiftMonths(d(2027, 1, 31), 1, first, last), d(2027, 2, 28));
    EXPECT_EQ(shiftMonths(d(2028, 3, 31), -1, first, last), d(2028, 2, 29));
    EXPECT_EQ(shiftMonths(d(2026, 1, 20), -1, first, last), first);
    EXPECT_EQ(shiftMonths(d(2030, 12, 15), 1, first, last), last);
    // A selection that starts outside the bounds is first brought in.
    EXPECT_EQ(shiftDays(d(2020, 6, 1), 1, first, last), d(2026, 1, 2));
}

TEST(DatePicker, MonthArrowsOnlyReachMonthsWithASelectableDay) {
    const QDate first = d(2026, 1, 15), last = d(2031, 1, 1);
    EXPECT_FALSE(monthHasSelectableDay(2025, 12, first, last));
    EXPECT_TRUE(monthHasSelectableDay(2026, 1, first, last));
    EXPECT_TRUE(monthHasSelectableDay(2031, 1, first, last));
    EXPECT_FALSE(monthHasSelectableDay(2031, 2, first, last));
    EXPECT_FALSE(monthHasSelectableDay(2031, 13, first, last));
}

TEST(DatePicker, ItalianTextsAndIsoRoundTrip) {
    EXPECT_EQ(datePickerMonthTitle(2027, 1), "gennaio 2027");
    EXPECT_EQ(datePickerMonthTitle(2026, 12), "dicembre 2026");
    EXPECT_EQ(mediumDateText(d(2027, 1, 14)), QString::fromUtf8("gio 14 gen 2027"));
    EXPECT_EQ(mediumDateText(QDate()), "");
    EXPECT_EQ(isoDateText(d(2027, 3, 28)), "2027-03-28");
    EXPECT_EQ(dateFromIso("2027-03-28"), d(2027, 3, 28));
    EXPECT_FALSE(dateFromIso("28/03/2027").isValid());
    EXPECT_FALSE(dateFromIso("").isValid());
}
