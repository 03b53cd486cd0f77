#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace mirelto {

// Rules of the shared date picker. Every date it shows as selected or hands back lies within
// [first, last]; when the bounds are swapped they are taken the right way round, and an
// invalid bound leaves that side open.

QDate clampDate(QDate date, QDate first, QDate last);
// The date `days` days on, kept within the bounds.
QDate shiftDays(QDate date, int days, QDate first, QDate last);
// The same day `months` months on (the month's last day when it has fewer), kept within the
// bounds.
QDate shiftMonths(QDate date, int months, QDate first, QDate last);
// Whether a month (1..12) holds at least one date within the bounds.
bool monthHasSelectableDay(int year, int month, QDate first, QDate last);

// One cell of the month grid.
struct DatePickerDay {
    int day = 0;
    QString isoDate;
    bool inMonth = false;     // a day of the month shown, not of the weeks around it
    bool today = false;
    bool selected = false;
    bool selectable = false;  // a day of the month shown that lies within the bounds
    bool operator==(const DatePickerDay &) const = default;
};
inline constexpr int kDatePickerWeeks = 6;
// The cells of the month that holds `selected`: six whole weeks from the Monday on or before its
// first day, so each day stands under its weekday and the grid keeps one height for every month.
// Empty when `selected` is not a date.
QList<DatePickerDay> datePickerMonthDays(QDate selected, QDate today, QDate first, QDate last);
// "lun" … "dom": the Italian short weekday names, Monday first.
QStringList datePickerWeekdayNames();

// "gennaio 2027": the month as the Italian calendar names it, then the year.
QString datePickerMonthTitle(int year, int month);
// "gio 14 gen 2027": the Italian short weekday, day, short month and year.
QString mediumDateText(QDate date);

// Dates cross to QML as ISO texts ("2027-01-14"): a QDate handed to QML becomes a moment at
// UTC midnight, which is the day before in time zones west of Greenwich.
QString isoDateText(QDate date);
QDate dateFromIso(const QString &text);

}  // namespace mirelto
