#pragma once

// The date formats of the interface, all in the Italian locale, kept in one place.

#include "domain/instant.h"

#include <QDate>
#include <QString>

namespace mirelto {

// Numeric day, month and year: "5/3/2026".
QString italianCompactDate(QDate date);
// The same for the local calendar date of an instant.
QString italianCompactDate(Instant instant);

}  // namespace mirelto
