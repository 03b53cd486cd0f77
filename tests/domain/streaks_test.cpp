/*
 * Checks how daily study entries, together with a day taken as today, turn into a streak summary.
 * Most cases are written as a string with one character per day; history() expands it into entries
 * and a today key, and the whole summary is compared with the expected one. The remaining tests
 * call the calculator with hand-written entries: later days, the early-morning hours and malformed
 * keys. Date steps go through calendar days, not through blocks of 24 hours, so clock changes
 * don't shift the keys.
 */
#include "domain/errors.h"
#include "domain/streaks.h"
#include "domain/study_days.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace mirelto;

namespace {

QString dayAfter(const QString &start, int offset) {
    return formatDateKey(parseDateKeyDate(start).addDays(offset));
}

// One character per day from `start`, the last one being today:
// 'A' challenge completed (0 s), 'T' 600 s of study, 'i' 599 s only, '_' no entry.
struct History {
    std::vector<StudyDayEntry> entries;
    QString today;
};
// Offset i in the string is day start + i, so "TiA" from 2026-03-23 gives entries for the 23rd,
// 24th and 25th, with the 25th as today. A '_' falls into the default branch and adds nothing, yet
// still takes up a day.
History history(const QString &start, const char *days) {
    History h;
    const int n = static_cast<int>(strlen(days));
    for (int i = 0; i < n; ++i) {
        const QString key = dayAfter(start, i);
        switch (days[i]) {
        case 'A': h.entries.push_back({key, 0, true}); break;
        case 'T': h.entries.push_back({key, 600, false}); break;
        case 'i': h.entries.push_back({key, 599, false}); break;
        default: break;
        }
    }
    h.today = dayAfter(start, n - 1);
    return h;
}

// The count must not be negative, as the cast to size_t would turn it into a huge length.
std::string repeat(char c, int n) { return std::string(static_cast<size_t>(n), c); }

}  // namespace

TEST(Streaks, Histories) {
    // The start puts most histories across the spring DST night (29 March 2026).
    const QString start = QStringLiteral("2026-03-23");
    // The offsets in jollyOffsets count from 0 at the start day. In "AAAAAAA_A" the seven days
    // earn one jolly, which covers offset 7: the streak is 7 + 1 + 1 = 9, but only 8 days are
    // active.
    struct Case {
        std::string days;
        int current, best, active, jollies;
        std::vector<int> jollyOffsets;
        bool todayDone;
    };
    const Case cases[] = {
        {"_", 0, 0, 0, 0, {}, false},
        {"iii", 0, 0, 0, 0, {}, false},
        {"T", 1, 1, 1, 0, {}, true},
        {"i", 0, 0, 0, 0, {}, false},
        {"Ti", 1, 1, 1, 0, {}, false},  // 599 s today: not yet done
        {"TiA", 1, 1, 2, 0, {}, true},
        {"AAAAAAA", 7, 7, 7, 1, {}, true},
        {"AAAAAAA_", 7, 7, 7, 1, {}, false},
        {"AAAAAAA_A", 9, 9, 8, 0, {7}, true},
        {"AAA__A", 1, 3, 4, 0, {}, true},
        {repeat('A', 14), 14, 14, 14, 2, {}, true},
        {repeat('A', 21), 21, 21, 21, 2, {}, true},
        // Two jollies cover days 15 and 16; day 17 breaks the streak; today still open.
        {repeat('A', 14) + "____", 0, 16, 14, 0, {14, 15}, false},
        // A jolly restarts the run: seven more days are needed for the next one.
        {repeat('A', 10) + "_" + repeat('A', 4) + "_A", 1, 15, 15, 0, {10}, true},
        {repeat('A', 7) + "_" + repeat('A', 7) + "_A", 17, 17, 15, 0, {7, 15}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.days);
        const History h = history(start, c.days.c_str());
        StreakSummary expected;
        expected.currentStreak = c.current;
        expected.bestStreak = c.best;
        expected.activeDays = c.active;
        expected.jolliesAvailable = c.jollies;
        for (int offset : c.jollyOffsets) expected.jollyDays.append(dayAfter(start, offset));
        expected.todayDone = c.todayDone;
        EXPECT_EQ(StreakCalculator::computeForDay(h.entries, h.today), expected);
    }
}

TEST(Streaks, CalendarWalkSurvivesTheAutumnNight) {
    // 20 October to 3 November 2026, across the fall-back night of 25 October.
    const History h = history(QStringLiteral("2026-10-20"), "AAAAAAAAAAAAAAA");
    const StreakSummary s = StreakCalculator::computeForDay(h.entries, h.today);
    EXPECT_EQ(s.currentStreak, 15);
    EXPECT_EQ(s.activeDays, 15);
}

TEST(Streaks, EntriesAfterTodayAreIgnored) {
    // Seen from 1 May both entries lie ahead, so the result equals an empty summary. Seen from 2
    // May only the first one counts.
    const std::vector<StudyDayEntry> entries = {{QStringLiteral("2026-05-02"), 900, true},
                                                {QStringLiteral("2026-05-03"), 0, true}};
    EXPECT_EQ(StreakCalculator::computeForDay(entries, QStringLiteral("2026-05-01")),
              StreakSummary{});
    const StreakSummary s = StreakCalculator::computeForDay(entries, QStringLiteral("2026-05-02"));
    EXPECT_EQ(s.activeDays, 1);
    EXPECT_TRUE(s.todayDone);
}

TEST(Streaks, ComputeUsesTheStudyDayOfNow) {
    const std::vector<StudyDayEntry> entries = {{QStringLiteral("2026-03-09"), 0, true}};
    // 03:30 on the 10th still belongs to the 9th.
    const StreakSummary early = StreakCalculator::compute(entries, localInstant(2026, 3, 10, 3, 30));
    EXPECT_TRUE(early.todayDone);
    const StreakSummary later = StreakCalculator::compute(entries, localInstant(2026, 3, 10, 4, 0));
    // At 04:00 the study day becomes the 10th, which has no entry. The streak of 1 stays because
    // today is still open.
    EXPECT_FALSE(later.todayDone);
    EXPECT_EQ(later.currentStreak, 1);
}

TEST(Streaks, MalformedKeysFail) {
    const std::vector<StudyDayEntry> bad = {{QStringLiteral("2026-03"), 0, true}};
    EXPECT_THROW(StreakCalculator::computeForDay(bad, QStringLiteral("2026-03-10")), ArgumentError);
    // The entry is well formed here, so the exception can only come from the today key with its
    // four parts.
    const std::vector<StudyDayEntry> good = {{QStringLiteral("2026-03-09"), 0, true}};
    EXPECT_THROW(StreakCalculator::computeForDay(good, QStringLiteral("2026-03-10-1")),
                 ArgumentError);
}
