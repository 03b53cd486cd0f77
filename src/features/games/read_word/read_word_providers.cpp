/*
 * Supplies the word source and, for each round, a controller whose state the notifier publishes.
 * The first state is the result of build; later ones arrive through the listener. The controller
 * knows nothing of the repositories: it gets the source and a function that writes the study time.
 */
#include "features/games/read_word/read_word_providers.h"

#include "app/providers/app_providers.h"
#include "data/content/content_repository.h"
#include "data/progress/progress_repository.h"
#include "features/games/common/game_answer_recording.h"
#include "features/games/common/game_providers.h"

#include <QCoro/QCoroFuture>

namespace mirelto {

const rx::FutureProvider<std::shared_ptr<ReadWordSource>> readWordSourceProvider(
    QStringLiteral("readWordSourceProvider"),
    [](rx::Ref ref) -> QCoro::Task<std::shared_ptr<ReadWordSource>> {
        auto content = co_await ref.watch(contentRepositoryProvider);
        auto progress = co_await ref.watch(progressRepositoryProvider);
        const AppSettings settings = co_await ref.watch(settingsProvider);
        auto random = ref.read(gameRandomProvider)();
        // The service holds raw pointers, so the deleter captures both repositories; they are
        // released only after the service has been deleted.
        co_return std::shared_ptr<ReadWordSource>(
            new ReadWordGameService(*content, *progress, settings.kanaScope, std::move(random)),
            [content, progress](ReadWordSource *s) { delete s; });
    });

QCoro::Task<ReadWordUiState> ReadWordNotifier::build(rx::Ref ref) {
    auto source = co_await ref.watch(readWordSourceProvider);
    std::shared_ptr<ProgressRepository> progress = co_await ref.watch(progressRepositoryProvider);
    // The task holds the repository itself, so the write outlives a controller closed meanwhile.
    auto addStudyTime = [progress](Micros elapsed, Instant now) {
        // A plain lambda that returns the task: were it a coroutine itself, its captures would
        // live in the lambda object and not in the task.
        return addGameStudyTime(progress, elapsed, now);
    };
    auto controller = std::make_shared<ReadWordController>(source, addStudyTime, ref.read(clockProvider));
    // The local pointer keeps the controller alive during the build awaited below, even if
    // disposal resets the member.
    controller_ = controller;
    ref.onDispose([this] { controller_.reset(); });
    auto alive = aliveToken();
    controller->setStateListener([this, alive](const ReadWordUiState &s) {
        // The token is tested first, since state() already needs a living notifier. Without a
        // published value there is nothing to update yet.
        if (*alive && state().value) setState(s);
    });
    co_return co_await controller->build();
}

const rx::AsyncNotifierProvider<ReadWordNotifier> readWordControllerProvider(
    QStringLiteral("readWordControllerProvider"), [] { return std::make_unique<ReadWordNotifier>(); },
    rx::Lifetime::autoDispose);

}  // namespace mirelto
