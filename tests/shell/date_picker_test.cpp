// The date picker's rules: bounds, moves by day and month, month titles and date texts.
#include "app/views/date_picker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

using namespace mirelto;

namespace mirelto {
// GoogleTest finds this by argument-dependent lookup, so it has to sit in the namespace of
// DatePickerDay, outside the anonymous one. A failed cell comparison then prints the date and the
// flags that are true, instead of raw bytes.
void PrintTo(const DatePickerDay &c, std::ostream *os) {
    *os << c.isoDate.toStdString() << " day " << c.day << (c.inMonth ? " inMonth" : "") << (c.today ? " today" : "")
        << (c.selected ? " selected" : "") << (c.selectable ? " selectable" : "");
}
}  // namespace mirelto

namespace {
QDate d(int y, int m, int day) { return QDate(y, m, day); }
}  // namespace

// An invalid QDate as a bound leaves that side open, while an invalid date to clamp falls back to
// the first bound. Bounds given in the wrong order are sorted before clamping: 2035-05-05 between
// 2031-01-01 and 2026-01-01 gives 2031-01-01.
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

// The move is computed first and the result clamped after it: 2026-01-03 minus 7 days is
// 2025-12-27, which becomes the first bound.
TEST(DatePicker, MovesStayInsideTheBoundsAndKeepTheDayWhereTheMonthHasIt) {
    const QDate first = d(2026, 1, 1), last = d(2031, 1, 1);
    EXPECT_EQ(shiftDays(d(2026, 12, 31), 1, first, last), d(2027, 1, 1));
    EXPECT_EQ(shiftDays(d(2026, 1, 3), -7, first, last), first);
    EXPECT_EQ(shiftDays(d(2030, 12, 30), 7, first, last), last);
    // February has no 31st, so the day shrinks to the month's last one: the 28th in 2027, the 29th
    // in the leap year 2028.
    EXPECT_EQ(shiftMonths(d(2027, 1, 31), 1, first, last), d(2027, 2, 28));
    EXPECT_EQ(shiftMonths(d(2028, 3, 31), -1, first, last), d(2028, 2, 29));
    // A month move that leaves the bounds lands on the bound itself and does not keep the day:
    // 2026-01-20 back one month is 2025-12-20, so the result is 1 January, not 20 January.
    EXPECT_EQ(shiftMonths(d(2026, 1, 20), -1, first, last), first);
    EXPECT_EQ(shiftMonths(d(2030, 12, 15), 1, first, last), last);
    // A selection that starts outside the bounds is first brought in.
    EXPECT_EQ(shiftDays(d(2020, 6, 1), 1, first, last), d(2026, 1, 2));
}

// One day inside the bounds is enough for a month to count. January 2026 is only open from the
// 15th and January 2031 only on the 1st, yet both are reachable; a month number of 13 answers
// false.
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
    // The expected text is plain ASCII apart from nothing in its weekday and month names, which
    // are the short Italian ones; an invalid date gives an empty text, not a placeholder.
    EXPECT_EQ(mediumDateText(d(2027, 1, 14)), QString::fromUtf8("gio 14 gen 2027"));
    EXPECT_EQ(mediumDateText(QDate()), "");
    EXPECT_EQ(isoDateText(d(2027, 3, 28)), "2027-03-28");
    EXPECT_EQ(dateFromIso("2027-03-28"), d(2027, 3, 28));
    EXPECT_FALSE(dateFromIso("28/03/2027").isValid());
    EXPECT_FALSE(dateFromIso("").isValid());
}

// The grid is checked twice: by rules that hold for all its cells, and by a few cells per case
// compared field by field.
TEST(DatePicker, MonthCellsStartOnMondayAndMarkTodayTheSelectionAndTheBounds) {
    struct Case {
        const char *name;
        QDate selected, today, first, last;
        const char *firstCell;  // the Monday the grid opens on
        // Cells checked by ISO date; the rest of each case holds by the rules below.
        std::vector<DatePickerDay> cells;
    };
    // The four flags are all bool, so a swapped pair would still compile. Their order is inMonth,
    // today, selected, selectable.
    const auto cell = [](int day, const char *iso, bool inMonth, bool today, bool selected, bool selectable) {
        return DatePickerDay{day, QString::fromLatin1(iso), inMonth, today, selected, selectable};
    };
    // Days of the neighbouring months can carry the today mark but are not selectable even inside
    // the bounds, as 2026-12-31 shows in the first case. The cell 2027-04-11 is the 42nd from
    // 2027-03-01, so the grid needs at least six week rows. In the last case the bounds arrive
    // swapped, and 10 to 29 February are still the selectable days.
    const std::vector<Case> cases = {
        {"a month that starts on a Friday", d(2027, 1, 14), d(2026, 12, 31), d(2026, 1, 1), d(2031, 1, 1),
         "2026-12-28",
         {cell(31, "2026-12-31", false, true, false, false), cell(1, "2027-01-01", true, false, false, true),
          cell(14, "2027-01-14", true, false, true, true), cell(7, "2027-02-07", false, false, false, false)}},
        {"a month that starts on a Monday", d(2027, 3, 10), QDate(), QDate(), QDate(), "2027-03-01",
         {cell(1, "2027-03-01", true, false, false, true), cell(31, "2027-03-31", true, false, false, true),
          cell(11, "2027-04-11", false, false, false, false)}},
        {"a month that starts on a Sunday", d(2026, 11, 20), d(2026, 11, 1), d(2026, 11, 5), d(2026, 11, 25),
         "2026-10-26",
         {cell(1, "2026-11-01", true, true, false, false), cell(4, "2026-11-04", true, false, false, false),
          cell(5, "2026-11-05", true, false, false, true), cell(25, "2026-11-25", true, false, false, true),
          cell(26, "2026-11-26", true, false, false, false), cell(20, "2026-11-20", true, false, true, true)}},
        {"a leap February with swapped bounds", d(2028, 2, 29), d(2028, 3, 1), d(2028, 2, 29), d(2028, 2, 10),
         "2028-01-31",
         {cell(9, "2028-02-09", true, false, false, false), cell(10, "2028-02-10", true, false, false, true),
          cell(29, "2028-02-29", true, false, true, true), cell(1, "2028-03-01", false, true, false, false)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QList<DatePickerDay> days = datePickerMonthDays(c.selected, c.today, c.first, c.last);
        // This has to stop the test on a wrong size, because first() below needs a list that is
        // not empty.
        ASSERT_EQ(days.size(), 7 * kDatePickerWeeks);
        EXPECT_EQ(days.first().isoDate, QString::fromLatin1(c.firstCell));
        // The walk starts from the grid's own first cell; the literal checked above is what ties
        // it to the right Monday.
        QDate expected = dateFromIso(days.first().isoDate);
        EXPECT_EQ(expected.dayOfWeek(), Qt::Monday);
        int selectedCells = 0;
        for (const DatePickerDay &day : days) {
            // Consecutive days, each in-month flag true exactly for the shown month.
            EXPECT_EQ(day.isoDate, isoDateText(expected));
            EXPECT_EQ(day.day, expected.day());
            EXPECT_EQ(day.inMonth, expected.month() == c.selected.month());
            EXPECT_FALSE(day.selectable && !day.inMonth) << day.isoDate.toStdString();
            // A bool adds 0 or 1, so the sum counts the selected cells; more than one, or none,
            // fails after the loop.
            selectedCells += day.selected;
            expected = expected.addDays(1);
        }
        EXPECT_EQ(selectedCells, 1);
        for (const DatePickerDay &want : c.cells) {
            const auto at = std::find_if(days.begin(), days.end(),
                                         [&](const DatePickerDay &x) { return x.isoDate == want.isoDate; });
            // The iterator is dereferenced next, so a missing date must end the test here.
            ASSERT_NE(at, days.end()) << want.isoDate.toStdString();
            EXPECT_EQ(*at, want) << want.isoDate.toStdString();
        }
    }
    // Without a valid selection there is no month to show, and the result is an empty list, even
    // when today is valid.
    EXPECT_TRUE(datePickerMonthDays(QDate(), d(2027, 1, 1), QDate(), QDate()).isEmpty());
}

// The order has to match the grid's columns, which open on Monday.
TEST(DatePicker, WeekdayNamesAreItalianFromMonday) {
    EXPECT_EQ(datePickerWeekdayNames(), (QStringList{"lun", "mar", "mer", "gio", "ven", "sab", "dom"}));
}
