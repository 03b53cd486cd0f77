#include "features/games/read_word/read_word_providers.h"

#include "app/providers/app_providers.h"
#include "data/content/content_repository.h"
#include "data/progress/progress_repository.h"
#include "domain/errors.h"
#include "domain/study_days.h"

#include <QCoro/QCoroFuture>
#include <QPointer>

namespace mirelto {

namespace {

QCoro::Task<> addStudyTimeThroughContainer(QPointer<rx::Container> c, Micros elapsed, Instant now) {
    if (!c || c->disposed()) throw StateError(QStringLiteral("container disposed"));
    auto progress = co_await c->future(progressRepositoryProvider);
    co_await progress->addStudyTime(studyDayKey(now), now, activeStudySeconds(elapsed));
}

}  // namespace

const rx::FutureProvider<std::shared_ptr<ReadWordSource>> readWordSourceProvider(
    QStringLiteral("readWordSourceProvider"),
    [](rx::Ref ref) -> QCoro::Task<std::shared_ptr<ReadWordSource>> {
        auto content = co_await ref.watch(contentRepositoryProvider);
        auto progress = co_await ref.watch(progressRepositoryProvider);
        const AppSettings settings = co_await ref.watch(settingsProvider);
        co_return std::shared_ptr<ReadWordSource>(
            new ReadWordGameService(*content, *progress, settings.kanaScope),
            [content, progress](ReadWordSource *s) { delete s; });
    });

QCoro::Task<ReadWordUiState> ReadWordNotifier::build(rx::Ref ref) {
    auto source = co_await ref.watch(readWordSourceProvider);
    QPointer<rx::Container> c(&ref.container());
    // Not a coroutine itself: the closure may go away with the controller while a write waits.
    auto addStudyTime = [c](Micros elapsed, Instant now) {
        return addStudyTimeThroughContainer(c, elapsed, now);
    };
    auto controller = std::make_shared<ReadWordController>(source, addStudyTime, ref.read(clockProvider));
    controller_ = controller;
    ref.onDispose([this] { controller_.reset(); });
    auto alive = aliveToken();
    controller->setStateListener([this, alive](const ReadWordUiState &s) {
        if (*alive && state().value) setState(s);
    });
    co_return co_await controller->build();
}

const rx::AsyncNotifierProvider<ReadWordNotifier> readWordControllerProvider(
    QStringLiteral("readWordControllerProvider"), [] { return std::make_unique<ReadWordNotifier>(); },
    rx::Lifetime::autoDispose);

}  // namespace mirelto
