/*
 * Formats dates with a fixed Italian locale; the instant overload converts to local time, then
 * reuses the date one.
 */
#include "l10n/date_formats.h"

#include <QLocale>

namespace mirelto {

QString italianCompactDate(QDate date) {
    return QLocale(QLocale::Italian, QLocale::Italy).toString(date, QStringLiteral("d/M/yyyy"));
}

QString italianCompactDate(Instant instant) { return italianCompactDate(toLocalDateTime(instant).date()); }

}  // namespace mirelto
