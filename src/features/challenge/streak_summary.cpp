/*
 * Loads all study days, converts them to the entries the streak calculator takes, and stores the
 * jolly days it reports before handing out the summary. Reading this provider therefore also
 * writes to the repository.
 */
#include "features/challenge/streak_summary.h"

#include "app/providers/app_providers.h"
#include "data/progress/progress_repository.h"

#include <QCoro/QCoroFuture>

namespace mirelto {

const rx::FutureProvider<StreakSummary> streakSummaryProvider(
    QStringLiteral("streakSummaryProvider"),
    [](rx::Ref ref) -> QCoro::Task<StreakSummary> {
        std::shared_ptr<ProgressRepository> repo = co_await ref.watch(progressRepositoryProvider);
        // One instant serves both the calculation and the write, so the two cannot disagree about
        // the current day.
        const Instant now = ref.read(clockProvider)();
        const QList<StudyDayRecord> days = co_await repo->studyDays();
        std::vector<StudyDayEntry> entries;
        entries.reserve(days.size());
        for (const StudyDayRecord &d : days)
            entries.push_back({d.day, d.studySeconds, d.challengeCompleted});
        StreakSummary summary = StreakCalculator::compute(entries, now);
        // Awaited before the return: the summary appears only once the jolly days are stored, and
        // a failed write fails the provider too.
        co_await repo->syncJollyDays(summary.jollyDays, now);
        co_return summary;
    },
    rx::Lifetime::autoDispose);

}  // namespace mirelto
