#pragma once

// Display rules of the settings screen and its data flows, free of any window: the option shown
// for a stored value, the texts of dates, the backup file's name, the count rows of the dialogs,
// the reset confirmation, the range of the exam-date picker.

#include "domain/instant.h"
#include "features/settings/backup/backup_service.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace mirelto {

inline constexpr int kDailyMinuteOptions[] = {10, 20, 30};
inline constexpr double kFontScaleOptions[] = {1.0, 1.15, 1.3};

// The option shown as selected for a stored value that may be none of them: the nearest one, a
// tie going to the smaller; a scale that is not a number shows 1.0.
int nearestDailyMinutes(int minutes);
double nearestFontScale(double scale);
// "Normale" up to 1.0, "Grande" below 1.2, "Molto grande" from 1.2.
QString fontScaleLabel(double scale);

// Italian medium date without year ("gio 5 mar") of the local day of `t`.
QString italianMediumDate(Instant t);
// "gio 5 mar, 07:08" in local time.
QString formatDateTime(Instant t);

// "mirelto-progressi-2026-03-05.json" after the local calendar date (no 04:00 boundary).
QString backupFileName(Instant now);

QString backupErrorText(BackupError error);

struct CountRow {
    QString table;
    QString label;
    std::int64_t count = 0;
    bool operator==(const CountRow &) const = default;
};
// The eight rows the dialogs show, in their fixed order; a missing table counts 0. The reset
// dialog adds the settings row.
std::vector<CountRow> backupCountRows(const TableCounts &counts, bool withSettings = false);

// True when there is no export or the last one is more than 24 hours old.
bool needsExportBeforeReset(std::optional<Instant> lastExportAt, Instant now);
// The confirmation word, trimmed and upper-cased, is "AZZERA".
bool resetConfirmationAccepted(const QString &text);

// The exam-date picker: where it opens and which days it offers (1 January of last year to
// 1 January five years ahead). A stored date outside the range opens on the nearest end.
struct ExamDatePickerRange {
    QDate initial;
    QDate first;
    QDate last;
    bool operator==(const ExamDatePickerRange &) const = default;
};
ExamDatePickerRange examDatePickerRange(std::optional<Instant> stored, Instant now);

}  // namespace mirelto
