/*
 * Pure functions that turn stored settings, instants and table counts into what the settings
 * screen shows or decides. They hold no state except one shared Italian locale, and those that
 * depend on the present take it as an argument, so the same input gives the same answer within one
 * time zone. Values out of range are mapped to a displayable one instead of being refused.
 */
#include "features/settings/settings_rules.h"

#include <QLocale>

#include <cmath>

namespace mirelto {

// The strict comparison keeps the earlier option on a tie, so the options must stay in ascending
// order: 15 is 5 away from both 10 and 20 and gives 10. The widening to long long keeps the
// subtraction from overflowing for extreme stored values.
int nearestDailyMinutes(int minutes) {
    int best = kDailyMinuteOptions[0];
    for (int option : kDailyMinuteOptions)
        if (std::abs(static_cast<long long>(option) - minutes) < std::abs(static_cast<long long>(best) - minutes))
            best = option;
    return best;
}

// 1.25 is 0.1 from 1.15 and 0.05 from 1.3, so it gives 1.3. An infinite scale is equally far from
// every option and stays at 1.0.
double nearestFontScale(double scale) {
    double best = kFontScaleOptions[0];
    if (std::isnan(scale)) return best;
    for (double option : kFontScaleOptions)
        if (std::abs(option - scale) < std::abs(best - scale)) best = option;
    return best;
}

QString fontScaleLabel(double scale) {
    // Written as a negation so that NaN, for which every comparison is false, also lands on
    // "Normale".
    if (!(scale > 1.0)) return QStringLiteral("Normale");
    if (scale < 1.2) return QStringLiteral("Grande");
    return QStringLiteral("Molto grande");
}

namespace {
// A fixed locale keeps day and month names Italian whatever the system language is.
const QLocale &italian() {
    static const QLocale locale(QLocale::Italian, QLocale::Italy);
    return locale;
}
}  // namespace

QString italianMediumDate(Instant t) {
    return italian().toString(toLocalDateTime(t).date(), QStringLiteral("ddd d MMM"));
}

QString formatDateTime(Instant t) {
    const QDateTime local = toLocalDateTime(t);
    return italian().toString(local.date(), QStringLiteral("ddd d MMM")) + QStringLiteral(", ") +
           italian().toString(local.time(), QStringLiteral("HH:mm"));
}

// Month and day are padded to two digits, so names of the same four-digit year range sort by date.
QString backupFileName(Instant now) {
    const QDate d = toLocalDateTime(now).date();
    return QStringLiteral("mirelto-progressi-%1-%2-%3.json")
        .arg(d.year())
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'));
}

QString backupErrorText(BackupError error) {
    switch (error) {
    case BackupError::notJson: return QStringLiteral("Il file scelto non è un JSON valido.");
    case BackupError::invalidStructure: return QStringLiteral("Il file non ha la struttura di un backup di Mirelto.");
    case BackupError::futureSchema:
        return QStringLiteral("Il file è stato creato da una versione più recente dell'app e non può essere importato.");
    }
    // Reached only by a value outside the enumeration; the switch has no default, which lets the
    // compiler warn about an enumerator without a text.
    return {};
}

std::vector<CountRow> backupCountRows(const TableCounts &counts, bool withSettings) {
    static const std::pair<const char *, const char *> kRows[] = {
        {"cards", "Schede FSRS"},
        {"review_logs", "Ripassi nello storico"},
        {"study_days", "Giorni di studio"},
        {"streak_jollies", "Giorni jolly"},
        {"suggested_meanings", "Significati suggeriti"},
        {"stamps", "Timbri hanko"},
        {"sessions", "Sessioni"},
        {"placement_results", "Esiti del test d'ingresso"},
    };
    std::vector<CountRow> rows;
    for (const auto &[table, label] : kRows) {
        const QString name = QString::fromLatin1(table);
        rows.push_back({name, QString::fromUtf8(label), countOf(counts, name)});
    }
    if (withSettings)
        rows.push_back({QStringLiteral("settings"), QStringLiteral("Impostazioni"),
                        countOf(counts, QStringLiteral("settings"))});
    return rows;
}

bool needsExportBeforeReset(std::optional<Instant> lastExportAt, Instant now) {
    if (!lastExportAt) return true;
    // Exactly 24 hours is still recent enough, and an export time later than now gives a negative
    // difference, which also counts as recent.
    return now - *lastExportAt > std::chrono::hours(24);
}

bool resetConfirmationAccepted(const QString &text) {
    return text.trimmed().toUpper() == QLatin1String("AZZERA");
}

// With today 5 March 2026 the range is 1 January 2025 to 1 January 2031, and without a stored date
// the picker opens on 4 April 2026. A stored 10 June 2024 opens on 1 January 2025.
ExamDatePickerRange examDatePickerRange(std::optional<Instant> stored, Instant now) {
    const QDate today = toLocalDateTime(now).date();
    ExamDatePickerRange r;
    r.first = QDate(today.year() - 1, 1, 1);
    r.last = QDate(today.year() + 5, 1, 1);
    r.initial = stored ? toLocalDateTime(*stored).date() : today.addDays(30);
    // The picker must open even for a stored date outside its range: it starts at the nearest end.
    if (r.initial < r.first) r.initial = r.first;
    if (r.initial > r.last) r.initial = r.last;
    return r;
}

}  // namespace mirelto
