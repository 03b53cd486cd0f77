#pragma once

#include "domain/instant.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace mirelto {

// A study day is the local calendar day, except that local times before 04:00 still belong to the
// previous day. Its key is "yyyy-MM-dd" (year padded to at least four digits).
inline constexpr int kStudyDayStartHour = 4;

// The key of the study day that holds the instant, in local time.
QString studyDayKey(Instant t);
// The same rule applied to a date-time whose fields are already local: the fields are read as
// they stand, without any conversion.
QString studyDayKeyFromLocal(const QDateTime &local);
// The key of the date-time's own calendar fields (no conversion, no 04:00 rule).
QString formatDateKey(const QDateTime &dt);
QString formatDateKey(const QDate &date);
// Reads a key back as 12:00 local time of the keyed day. Out-of-range months and days roll over
// into the following month or year. Throws ArgumentError ("key", "Data non valida") unless the
// key has exactly three parts, FormatError when a part is not an integer.
Instant parseDateKey(const QString &key);
// The calendar date of a key (the same reading and roll-over as parseDateKey).
QDate parseDateKeyDate(const QString &key);

// Whole seconds of study time credited for one answer: 0 for a span of zero or less, at most 60.
inline constexpr int kMaxStudySecondsPerAnswer = 60;
int activeStudySeconds(Micros span);

}  // namespace mirelto
