/*
 * Walks the calendar day by day from the first active day to today, extending the streak on active
 * days and spending a jolly on missed ones while any is left. The set built first drops duplicates
 * and sorts the days, so the input may come in any order.
 */
#include "domain/streaks.h"

#include "domain/study_days.h"

#include <QDate>

#include <algorithm>
#include <set>

namespace mirelto {

bool StreakCalculator::isActive(const StudyDayEntry &entry) {
    return entry.challengeCompleted || entry.studySeconds >= kActiveThresholdSeconds;
}

StreakSummary StreakCalculator::compute(const std::vector<StudyDayEntry> &entries, Instant now) {
    return computeForDay(entries, studyDayKey(now));
}

StreakSummary StreakCalculator::computeForDay(const std::vector<StudyDayEntry> &entries,
                                              const QString &today) {
    // Days are walked as plain calendar dates, so a daylight-saving night never skips or repeats
    // a day.
    std::set<qint64> activeDays;  // Julian day numbers
    for (const StudyDayEntry &entry : entries) {
        // Keys compare as text, which matches date order for zero-padded keys such as those
        // formatDateKey writes.
        if (entry.day > today || !isActive(entry)) continue;
        activeDays.insert(parseDateKeyDate(entry.day).toJulianDay());
    }
    const qint64 todayDay = parseDateKeyDate(today).toJulianDay();

    StreakSummary summary;
    if (activeDays.empty()) return summary;

    int run = 0;  // consecutive active days since the last break or jolly
    for (qint64 day = *activeDays.begin(); day <= todayDay; ++day) {
        if (activeDays.count(day) != 0) {
            ++summary.currentStreak;
            ++run;
            // At the cap the reward is lost, not saved for later.
            if (run % kJollyEveryActiveDays == 0 && summary.jolliesAvailable < kMaxJollies)
                ++summary.jolliesAvailable;
            summary.bestStreak = std::max(summary.bestStreak, summary.currentStreak);
            if (day == todayDay) summary.todayDone = true;
        } else if (day == todayDay) {
            // Today can still be saved.
        } else if (summary.jolliesAvailable > 0) {
            // A covered day lengthens the streak but not the run: 7 active days, one missed and
            // one active give a streak of 9, no jollies left and a run of 1.
            --summary.jolliesAvailable;
            summary.jollyDays.append(formatDateKey(QDate::fromJulianDay(day)));
            ++summary.currentStreak;
            summary.bestStreak = std::max(summary.bestStreak, summary.currentStreak);
            run = 0;
        } else {
            summary.currentStreak = 0;
            run = 0;
        }
    }
    summary.activeDays = static_cast<int>(activeDays.size());
    return summary;
}

}  // namespace mirelto
