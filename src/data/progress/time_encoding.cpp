/*
 * Turns instants into ISO 8601 UTC text and reads such text back. The writer splits the instant
 * into a calendar day and a time of day and pads each field into one string. The reader moves one
 * cursor over the text from left to right, checks the fields and adds them up as a wall-clock
 * count from 1970. A zone in the text then shifts that count to UTC; without one, local time
 * decides. A failed check throws a FormatError that quotes the whole input.
 */
#include "data/progress/time_encoding.h"

#include "domain/errors.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <chrono>
#include <cstdint>
#include <cstdlib>

namespace mirelto {

namespace {

using namespace std::chrono;

// The width is a minimum: 5 at width 3 gives "005", while the year 12026 at width 4 stays "12026".
void appendPadded(QString &out, long long value, int width) {
    out += QString::number(value).rightJustified(width, QLatin1Char('0'));
}

[[noreturn]] void invalid(const QString &text) {
    throw FormatError(QStringLiteral("Data e ora non valide: \"%1\"").arg(text));
}

// A cursor over the text with the few readers the ISO grammar needs.
struct Reader {
    const QString &text;
    qsizetype pos = 0;

    bool atEnd() const { return pos >= text.size(); }
    // The null QChar at the end matches none of the separators asked for below, so accept() needs
    // no bounds check of its own.
    QChar peek() const { return atEnd() ? QChar() : text.at(pos); }
    bool accept(QChar c) {
        if (peek() != c) return false;
        ++pos;
        return true;
    }
    // ASCII digits only, because the readers get a digit's value by subtracting '0'; digits of
    // other scripts would give wrong numbers.
    bool isDigit() const { return !atEnd() && text.at(pos) >= u'0' && text.at(pos) <= u'9'; }
    // Exactly `count` decimal digits.
    int digits(int count) {
        int value = 0;
        for (int i = 0; i < count; ++i) {
            if (!isDigit()) invalid(text);
            value = value * 10 + (text.at(pos).unicode() - u'0');
            ++pos;
        }
        return value;
    }
};

bool isLeap(long long y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// m must already be within 1 to 12, as the table index is not checked here.
int daysInMonth(long long y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

}  // namespace

QString isoUtcString(Instant instant) {
    // Both steps floor instead of truncating, so the time of day stays non-negative before 1970:
    // one microsecond before the epoch becomes 1969-12-31T23:59:59.999Z.
    const auto ms = floor<milliseconds>(instant.time_since_epoch());
    const auto dayPoint = floor<days>(sys_time<milliseconds>(ms));
    const year_month_day ymd(dayPoint);
    const hh_mm_ss<milliseconds> tod(ms - dayPoint.time_since_epoch());

    QString out;
    out.reserve(24);
    const int y = static_cast<int>(ymd.year());
    if (y < 0) out += QLatin1Char('-');
    appendPadded(out, std::abs(y), 4);
    out += QLatin1Char('-');
    appendPadded(out, static_cast<unsigned>(ymd.month()), 2);
    out += QLatin1Char('-');
    appendPadded(out, static_cast<unsigned>(ymd.day()), 2);
    out += QLatin1Char('T');
    appendPadded(out, tod.hours().count(), 2);
    out += QLatin1Char(':');
    appendPadded(out, tod.minutes().count(), 2);
    out += QLatin1Char(':');
    appendPadded(out, tod.seconds().count(), 2);
    out += QLatin1Char('.');
    appendPadded(out, tod.subseconds().count(), 3);
    out += QLatin1Char('Z');
    return out;
}

Instant parseIsoUtc(const QString &text) {
    Reader r{text};

    // Date: [+-]YYYY[YY]-MM-DD (four to six year digits) or YYYYMMDD.
    int sign = 1;
    if (r.accept(u'-')) sign = -1;
    else r.accept(u'+');
    long long year = 0;
    int yearDigits = 0;
    // Stopping at eight digits bounds the value; a ninth digit stays unread and is rejected
    // further on.
    while (r.isDigit() && yearDigits < 8) {
        year = year * 10 + (text.at(r.pos).unicode() - u'0');
        ++r.pos;
        ++yearDigits;
    }
    int month = 0;
    int day = 0;
    if (yearDigits == 8 && sign == 1 && r.peek() != u'-') {
        // Basic form without separators: YYYYMMDD.
        day = static_cast<int>(year % 100);
        month = static_cast<int>(year / 100 % 100);
        year /= 10000;
    } else {
        // Four digits up to 9999; later years, which the writer prints in full, take up to six.
        if (yearDigits < 4 || yearDigits > 6) invalid(text);
        if (!r.accept(u'-')) invalid(text);
        month = r.digits(2);
        if (!r.accept(u'-')) invalid(text);
        day = r.digits(2);
    }
    year *= sign;
    // The month test comes first and short-circuits, which keeps daysInMonth within its table.
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) invalid(text);

    int hour = 0, minute = 0, second = 0;
    long long micros = 0;
    bool hasZone = false;
    long long offsetMinutes = 0;
    if (!r.atEnd()) {
        if (!(r.accept(u'T') || r.accept(u't') || r.accept(u' '))) invalid(text);
        hour = r.digits(2);
        // Noted before the colon is consumed, so the two styles can't mix: "07:0809" leaves "09"
        // unread and fails the end check.
        const bool extended = r.peek() == u':';
        if (r.accept(u':') || r.isDigit()) {
            minute = r.digits(2);
            if ((extended && r.accept(u':')) || (!extended && r.isDigit())) {
                second = r.digits(2);
                if (r.accept(u'.') || r.accept(u',')) {
                    int fractionDigits = 0;
                    while (r.isDigit()) {
                        if (fractionDigits < 6) micros = micros * 10 + (text.at(r.pos).unicode() - u'0');
                        ++fractionDigits;
                        ++r.pos;
                    }
                    if (fractionDigits == 0) invalid(text);
                    // Scales a short fraction to microseconds: ".012" reads as 12 and becomes
                    // 12000. Digits after the sixth were dropped above.
                    for (int i = fractionDigits; i < 6; ++i) micros *= 10;
                }
            }
        }
        if (hour > 23 || minute > 59 || second > 59) invalid(text);
        if (r.accept(u'Z') || r.accept(u'z')) {
            hasZone = true;
        } else if (r.peek() == u'+' || r.peek() == u'-') {
            const int offsetSign = r.peek() == u'+' ? 1 : -1;
            ++r.pos;
            const int oh = r.digits(2);
            r.accept(u':');
            const int om = r.isDigit() ? r.digits(2) : 0;
            if (oh > 23 || om > 59) invalid(text);
            hasZone = true;
            // The sign covers hours and minutes alike: "-05:30" is -330, and subtracting it below
            // moves the instant 330 minutes later.
            offsetMinutes = offsetSign * (oh * 60LL + om);
        }
        if (!r.atEnd()) invalid(text);
    }

    const sys_days date = year_month_day(std::chrono::year(static_cast<int>(year)),
                                         std::chrono::month(static_cast<unsigned>(month)),
                                         std::chrono::day(static_cast<unsigned>(day)));
    const Micros wall = duration_cast<Micros>(date.time_since_epoch()) + hours(hour) +
                        minutes(minute) + seconds(second) + Micros(micros);
    if (hasZone) return Instant(wall - minutes(offsetMinutes));

    // No zone: the wall-clock time is local.
    const QDateTime local(QDate(static_cast<int>(year), month, day), QTime(hour, minute, second),
                          Qt::LocalTime);
    // The QTime was built without the fraction, so it is added here at full microsecond precision.
    if (local.isValid()) return instantFromMSecs(local.toMSecsSinceEpoch()) + Micros(micros);
    // A wall-clock time inside the spring-forward gap never happened: it is read with the
    // offset in force before the gap (02:30 on the night to summer time is 01:30 UTC in Rome).
    const qint64 wallMs = duration_cast<milliseconds>(wall).count();
    // wallMs treats the wall time as UTC, which is off by the zone's offset. Zone offsets are
    // shorter than a day, so going back 24 hours lands before the gap.
    const int offsetBefore =
        QDateTime::fromMSecsSinceEpoch(wallMs - qint64(24) * 3600 * 1000, Qt::LocalTime).offsetFromUtc();
    return Instant(wall - seconds(offsetBefore));
}

}  // namespace mirelto
