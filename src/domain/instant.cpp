/*
 * Supplies the clock reading and converts instants to and from QDateTime, calendar fields and
 * text. Conversions to QDateTime go through msecsSinceEpochFloor, so instants before 1970 round in
 * the same direction as later ones.
 */
#include "domain/instant.h"

#include <QTimeZone>

namespace mirelto {

Instant systemNow() {
    return std::chrono::time_point_cast<Micros>(std::chrono::system_clock::now());
}

std::int64_t msecsSinceEpochFloor(Instant t) {
    return std::chrono::floor<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

Instant instantFromDateTime(const QDateTime &dt) { return instantFromMSecs(dt.toMSecsSinceEpoch()); }

QDateTime toUtcDateTime(Instant t) {
    return QDateTime::fromMSecsSinceEpoch(msecsSinceEpochFloor(t), Qt::UTC);
}

QDateTime toLocalDateTime(Instant t) {
    return QDateTime::fromMSecsSinceEpoch(msecsSinceEpochFloor(t), Qt::LocalTime);
}

Instant localInstant(int year, int month, int day, int hour, int minute, int second) {
    return instantFromDateTime(
        QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::LocalTime));
}

Instant utcInstant(int year, int month, int day, int hour, int minute, int second, int micros) {
    using namespace std::chrono;
    const auto days = sys_days(std::chrono::year(year) / month / day);
    // The fields are added as durations without range checks, so hour 24 carries into the next
    // day.
    return Instant(duration_cast<Micros>(days.time_since_epoch()) + hours(hour) + minutes(minute) +
                   seconds(second) + Micros(micros));
}

QString debugString(Instant t) {
    const std::int64_t us = microsSinceEpoch(t);
    const std::int64_t msFloor = msecsSinceEpochFloor(t);
    // Flooring keeps this within 0..999 for negative instants too: -1 us gives msFloor -1 and
    // subMs 999, printed as 1969-12-31T23:59:59.999999Z.
    const std::int64_t subMs = us - msFloor * 1000;
    const QDateTime dt = QDateTime::fromMSecsSinceEpoch(msFloor, Qt::UTC);
    return dt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) +
           QStringLiteral("%1Z").arg(subMs, 3, 10, QLatin1Char('0'));
}

}  // namespace mirelto
