#include "domain/study_days.h"

#include "domain/errors.h"

#include <QStringList>
#include <QTime>

#include <chrono>
#include <cstdint>

namespace mirelto {
namespace {

QString padded(qint64 value, int width) {
    return QString::number(value).rightJustified(width, QLatin1Char('0'));
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if (a % b != 0 && ((a < 0) != (b < 0))) --q;
    return q;
}

// Days since 1970-01-01 of a proleptic Gregorian date, for any month and day (they roll over).
std::int64_t daysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) {
    // Bring the month into 1..12 first, carrying whole years.
    const std::int64_t carry = floorDiv(month - 1, 12);
    year += carry;
    const std::int64_t m = month - 12 * carry;
    // Days from civil (H. Hinnant's algorithm) for the first of the month, then add the days.
    const std::int64_t y = m <= 2 ? year - 1 : year;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468 + (day - 1);
}

constexpr std::int64_t kJulianDayOfEpoch = 2440588;
// Far beyond any real key; keeps the arithmetic and QDate well inside their ranges.
constexpr std::int64_t kMaxAbsDays = 100'000LL * 366;

}  // namespace

QString formatDateKey(const QDate &date) {
    return padded(date.year(), 4) + QLatin1Char('-') + padded(date.month(), 2) +
           QLatin1Char('-') + padded(date.day(), 2);
}

QString formatDateKey(const QDateTime &dt) { return formatDateKey(dt.date()); }

QString studyDayKeyFromLocal(const QDateTime &local) {
    const QDate date = local.date();
    return formatDateKey(local.time().hour() < kStudyDayStartHour ? date.addDays(-1) : date);
}

QString studyDayKey(Instant t) { return studyDayKeyFromLocal(toLocalDateTime(t)); }

QDate parseDateKeyDate(const QString &key) {
    const QStringList parts = key.split(QLatin1Char('-'));
    if (parts.size() != 3)
        throw ArgumentError(QStringLiteral("key"), QStringLiteral("Data non valida"), key);
    std::int64_t fields[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        fields[i] = parts[i].toInt(&ok);
        if (!ok) throw FormatError(QStringLiteral("Data non valida: %1").arg(key));
    }
    const std::int64_t days = daysFromCivil(fields[0], fields[1], fields[2]);
    if (days > kMaxAbsDays || days < -kMaxAbsDays)
        throw FormatError(QStringLiteral("Data non valida: %1").arg(key));
    return QDate::fromJulianDay(days + kJulianDayOfEpoch);
}

Instant parseDateKey(const QString &key) {
    return instantFromDateTime(QDateTime(parseDateKeyDate(key), QTime(12, 0), Qt::LocalTime));
}

int activeStudySeconds(Micros span) {
    using namespace std::chrono;
    if (span <= Micros::zero()) return 0;
    if (span > seconds(kMaxStudySecondsPerAnswer)) return kMaxStudySecondsPerAnswer;
    return static_cast<int>(duration_cast<seconds>(span).count());
}

}  // namespace mirelto
