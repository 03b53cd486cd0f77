#pragma once

#include <QDateTime>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>

namespace mirelto {

// An instant on the UTC time line with microsecond precision (QDateTime keeps milliseconds
// only, which the scheduler's arithmetic must not lose).
using Micros = std::chrono::microseconds;
using Instant = std::chrono::sys_time<Micros>;

// A function that returns "now"; every part reads the time through one of these.
using Clock = std::function<Instant()>;

Instant systemNow();

inline Instant instantFromMicros(std::int64_t micros) { return Instant(Micros(micros)); }
inline std::int64_t microsSinceEpoch(Instant t) { return t.time_since_epoch().count(); }
inline Instant instantFromMSecs(std::int64_t ms) { return Instant(Micros(ms * 1000)); }
// Milliseconds since the epoch, floored (a negative instant rounds towards the past).
std::int64_t msecsSinceEpochFloor(Instant t);

// Conversions to Qt's types. The QDateTime keeps the millisecond floor of the instant.
Instant instantFromDateTime(const QDateTime &dt);
QDateTime toUtcDateTime(Instant t);
QDateTime toLocalDateTime(Instant t);

// Builds an instant from a local wall-clock time (the system time zone, TZ honoured).
Instant localInstant(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
// Builds an instant from a UTC wall-clock time.
Instant utcInstant(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                   int micros = 0);

// Diagnostic text: ISO 8601 in UTC with microseconds, e.g. "2026-12-31T10:00:00.000000Z".
QString debugString(Instant t);

}  // namespace mirelto
