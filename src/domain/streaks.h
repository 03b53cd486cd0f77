#pragma once

#include "domain/instant.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace mirelto {

// The streak calculator's view of one study day.
struct StudyDayEntry {
    QString day;  // day key
    int studySeconds = 0;
    bool challengeCompleted = false;

    bool operator==(const StudyDayEntry &) const = default;
};

struct StreakSummary {
    int currentStreak = 0;   // streak reaching today, days covered by a jolly included
    int bestStreak = 0;      // longest streak ever, jolly days included
    int activeDays = 0;      // active days up to and including today
    int jolliesAvailable = 0;  // 0..2
    QStringList jollyDays;   // missed days a jolly covered, oldest first
    bool todayDone = false;  // today is already an active day

    bool operator==(const StreakSummary &) const = default;
};

// Recomputes the streak from the whole history each time; holds no state.
class StreakCalculator {
public:
    static constexpr int kActiveThresholdSeconds = 600;
    static constexpr int kJollyEveryActiveDays = 7;
    static constexpr int kMaxJollies = 2;

    StreakCalculator() = delete;

    // An entry counts as active with a completed challenge or at least 600 seconds of study.
    static bool isActive(const StudyDayEntry &entry);

    // computeForDay for the study day of `now` (04:00 boundary included).
    static StreakSummary compute(const std::vector<StudyDayEntry> &entries, Instant now);
    // Entries after `today` are ignored. Malformed day keys among the active days, or a
    // malformed `today`, fail with parseDateKey's error.
    static StreakSummary computeForDay(const std::vector<StudyDayEntry> &entries,
                                       const QString &today);
};

}  // namespace mirelto
