/*
 * Wires the reading race together in three stages: a table of useful readings, a question source
 * that uses it, and a controller that asks the source and records answers. Each stage awaits the
 * one before it, except that a failed table does not stop the source. The table can be started
 * early, so that less of its build is left to wait for when the game opens.
 */
#include "features/games/reading_race/reading_race_providers.h"

#include "app/providers/app_providers.h"
#include "features/games/common/game_providers.h"

#include <QCoro/QCoroFuture>
#include "data/content/content_database.h"
#include "data/content/content_repository.h"
#include "data/progress/progress_repository.h"

namespace mirelto {

const rx::FutureProvider<std::shared_ptr<const UsefulReadingsTable>> usefulReadingsTableProvider(
    QStringLiteral("usefulReadingsTableProvider"),
    [](rx::Ref ref) -> QCoro::Task<std::shared_ptr<const UsefulReadingsTable>> {
        // Only the path is taken from the opened database, as the build reads the file itself.
        std::shared_ptr<ContentDatabase> db = co_await ref.watch(contentDatabaseProvider);
        co_return co_await UsefulReadingsTable::buildInBackground(db->path());
    });

void prepareUsefulReadings(rx::Container &container) { (void)container.future(usefulReadingsTableProvider); }

const rx::FutureProvider<std::shared_ptr<ReadingRaceQuestionSource>> readingRaceSourceProvider(
    QStringLiteral("readingRaceSourceProvider"),
    [](rx::Ref ref) -> QCoro::Task<std::shared_ptr<ReadingRaceQuestionSource>> {
        std::shared_ptr<ContentRepository> content = co_await ref.watch(contentRepositoryProvider);
        std::shared_ptr<ProgressRepository> progress = co_await ref.watch(progressRepositoryProvider);
        // The service fixes its target level at construction, so a new level needs a new service;
        // watching the settings brings that about.
        const AppSettings settings = co_await ref.watch(settingsProvider);
        // Without the table (its build failed) the repository judges the readings as they are needed.
        std::shared_ptr<const UsefulReadingsTable> table;
        // Only the table may fail without harm. The three awaits above stand outside the try, so
        // an error in any of them fails this provider too.
        try {
            // A build still running is waited for here, so the source is ready only once the table
            // is finished or has failed.
            table = co_await ref.watch(usefulReadingsTableProvider);
        } catch (const std::exception &) {
            table = nullptr;
        }
        // The service keeps both repositories alive for as long as it lives.
        co_return std::shared_ptr<ReadingRaceQuestionSource>(
            new ReadingRaceGameService(*content, *progress, settings.targetLevel, ref.read(gameRandomProvider)(),
                                       std::move(table)),
            [content, progress](ReadingRaceQuestionSource *s) { delete s; });
    });

QCoro::Task<std::shared_ptr<ReadingRaceNotifier::Controller>> ReadingRaceNotifier::makeController(rx::Ref ref) {
    // Held as the base type the controller's constructor takes; the source itself belongs to its
    // provider and outlives a single round.
    std::shared_ptr<IntrusionQuestionSourceBase<ReadingRaceQuestion>> source = co_await ref.watch(readingRaceSourceProvider);
    std::shared_ptr<GameAnswerRecorder> recorder = co_await ref.watch(gameAnswerRecorderProvider);
    co_return std::make_shared<ReadingRaceController>(std::move(source), ref.read(clockProvider), ref.read(timerServiceProvider),
                                   std::move(recorder));
}

const rx::AsyncNotifierProvider<ReadingRaceNotifier> readingRaceControllerProvider(
    QStringLiteral("readingRaceControllerProvider"), [] { return std::make_unique<ReadingRaceNotifier>(); },
    rx::Lifetime::autoDispose);

}  // namespace mirelto
