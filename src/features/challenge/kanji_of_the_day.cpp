/*
 * Looks up the day's kanji from the learner's target level and the study day of the current clock
 * time. Settings and content repository are awaited first, and only then is the clock called.
 */
#include "features/challenge/kanji_of_the_day.h"

#include "app/providers/app_providers.h"
#include "data/content/content_repository.h"
#include "domain/study_days.h"

namespace mirelto {

const rx::FutureProvider<std::optional<KanjiData>> kanjiOfTheDayProvider(
    QStringLiteral("kanjiOfTheDayProvider"),
    [](rx::Ref ref) -> QCoro::Task<std::optional<KanjiData>> {
        const AppSettings settings = co_await ref.watch(settingsProvider);
        std::shared_ptr<ContentRepository> content = co_await ref.watch(contentRepositoryProvider);
        // Taken after both awaits, so the study day key reflects the moment of the lookup, not the
        // moment the provider started.
        const Instant now = ref.read(clockProvider)();
        co_return content->kanjiOfTheDay(studyDayKey(now), settings.targetLevel);
    },
    rx::Lifetime::autoDispose);

}  // namespace mirelto
