#pragma once

// The one text form of a point in time in the progress database: ISO 8601 in UTC with exactly
// three digits of milliseconds and a trailing Z ("2026-03-05T07:08:09.012Z"). For the years 0 to
// 9999 the text is always 24 characters long, so comparing two texts as strings orders them as
// the instants they name; the range queries of the progress store rely on it.

#include "domain/instant.h"

#include <QString>

namespace mirelto {

// Formats the instant in UTC; the microseconds are dropped (floor to the millisecond).
QString isoUtcString(Instant instant);

// Reads an ISO 8601 date-time ("2026-03-05T07:08:09.012Z", also with a space for the "T", an
// offset such as "+02:00", or no zone at all, which means local time) and returns the instant.
// Throws FormatError on any other text.
Instant parseIsoUtc(const QString &text);

}  // namespace mirelto
