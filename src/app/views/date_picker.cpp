/*
 * Does the date arithmetic, month grid and Italian texts of a date picker as free functions
 * without state. The shifting functions and the grid rely on clampDate() for the bounds, so
 * swapped or open bounds mean the same to all of them.
 */
#include "app/views/date_picker.h"

#include <QLocale>

#include <utility>

namespace mirelto {

namespace {

void order(QDate &first, QDate &last) {
    if (first.isValid() && last.isValid() && last < first) std::swap(first, last);
}

}  // namespace

QDate clampDate(QDate date, QDate first, QDate last) {
    order(first, last);
    // An invalid date falls back to a valid bound, the first if there is one; with no valid bound
    // the result stays invalid.
    if (!date.isValid()) date = first.isValid() ? first : last;
    if (first.isValid() && date < first) return first;
    if (last.isValid() && date > last) return last;
    return date;
}

QDate shiftDays(QDate date, int days, QDate first, QDate last) {
    // Clamping first gives an invalid or outside date a real starting point; clamping again
    // catches a step past a bound.
    return clampDate(clampDate(date, first, last).addDays(days), first, last);
}

QDate shiftMonths(QDate date, int months, QDate first, QDate last) {
    return clampDate(clampDate(date, first, last).addMonths(months), first, last);
}

bool monthHasSelectableDay(int year, int month, QDate first, QDate last) {
    order(first, last);
    const QDate start(year, month, 1);
    if (!start.isValid()) return false;
    const QDate end(year, month, start.daysInMonth());
    if (first.isValid() && end < first) return false;
    if (last.isValid() && start > last) return false;
    return true;
}

QList<DatePickerDay> datePickerMonthDays(QDate selected, QDate today, QDate first, QDate last) {
    QList<DatePickerDay> days;
    if (!selected.isValid()) return days;
    const QDate start(selected.year(), selected.month(), 1);
    // dayOfWeek() is 1 for Monday: 1 January 2027 is a Friday (5), so the grid starts 4 days
    // earlier, on 28 December.
    const QDate monday = start.addDays(1 - start.dayOfWeek());
    days.reserve(7 * kDatePickerWeeks);
    for (int i = 0; i < 7 * kDatePickerWeeks; ++i) {
        const QDate d = monday.addDays(i);
        // Comparing months without years is enough, as 42 days cannot reach the same month of
        // another year.
        const bool inMonth = d.month() == start.month();
        // A date that clamping leaves unchanged is within the bounds.
        days.append({.day = d.day(),
                     .isoDate = isoDateText(d),
                     .inMonth = inMonth,
                     .today = d == today,
                     .selected = d == selected,
                     .selectable = inMonth && clampDate(d, first, last) == d});
    }
    return days;
}

QStringList datePickerWeekdayNames() {
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    QStringList names;
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day)
        names.append(italian.dayName(day, QLocale::ShortFormat));
    return names;
}

QString datePickerMonthTitle(int year, int month) {
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    if (month < 1 || month > 12) return {};
    return italian.standaloneMonthName(month, QLocale::LongFormat) + QLatin1Char(' ') +
           QString::number(year);
}

QString mediumDateText(QDate date) {
    if (!date.isValid()) return {};
    return QLocale(QLocale::Italian, QLocale::Italy).toString(date, QStringLiteral("ddd d MMM yyyy"));
}

QString isoDateText(QDate date) {
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

QDate dateFromIso(const QString &text) {
    // Text that is not an ISO date gives an invalid QDate.
    return QDate::fromString(text.trimmed(), Qt::ISODate);
}

}  // namespace mirelto
