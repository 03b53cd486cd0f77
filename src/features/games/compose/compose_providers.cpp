/*
 * Wires the compose game together: the source is made from the two repositories and a random
 * source, and each round's controller from that source, the answer recorder and the clock. The
 * first state reaches the provider as the result of build(), later ones through the controller's
 * listener.
 */
#include "features/games/compose/compose_providers.h"

#include "app/providers/app_providers.h"
#include "data/content/content_repository.h"
#include "features/games/common/game_providers.h"

#include <QCoro/QCoroFuture>

namespace mirelto {

const rx::FutureProvider<std::shared_ptr<ComposeQuestionSource>> composeSourceProvider(
    QStringLiteral("composeSourceProvider"),
    [](rx::Ref ref) -> QCoro::Task<std::shared_ptr<ComposeQuestionSource>> {
        auto content = co_await ref.watch(contentRepositoryProvider);
        auto progress = co_await ref.watch(progressRepositoryProvider);
        auto random = ref.read(gameRandomProvider)();
        // The service keeps both repositories alive for as long as it lives.
        co_return std::shared_ptr<ComposeQuestionSource>(
            new ComposeGameService(*content, *progress, std::move(random)),
            [content, progress](ComposeQuestionSource *s) { delete s; });
    });

GameAnswer composeGameAnswer(const QString &literal, bool correct, Micros elapsed, Instant now,
                             Rating rating) {
    return GameAnswer{CardType::meaningToKanji, literal, correct, elapsed, now, rating, game_source::compose};
}

QCoro::Task<ComposeUiState> ComposeNotifier::build(rx::Ref ref) {
    auto source = co_await ref.watch(composeSourceProvider);
    auto recorder = co_await ref.watch(gameAnswerRecorderProvider);
    const Clock clock = ref.read(clockProvider);
    // The task holds the recorder's repository and scheduler itself, so a recording outlives a
    // controller that is closed while it waits.
    auto persist = [recorder](QString literal, bool correct, Micros elapsed, Instant now, Rating rating) {
        return recorder->record(composeGameAnswer(literal, correct, elapsed, now, rating));
    };
    auto controller = std::make_shared<ComposeController>(source, persist, clock);
    controller_ = controller;
    // Drops only the notifier's share. The local `controller` keeps the object alive in this
    // coroutine until its own build() has returned.
    ref.onDispose([this] { controller_.reset(); });
    auto alive = aliveToken();
    controller->setStateListener([this, alive](const ComposeUiState &s) {
        // `alive` is tested first, so that `this` is not touched once the notifier is gone. States
        // that arrive before the provider has a value are dropped, as build() delivers the first
        // one itself.
        if (*alive && state().value) setState(s);
    });
    co_return co_await controller->build();
}

const rx::AsyncNotifierProvider<ComposeNotifier> composeControllerProvider(
    QStringLiteral("composeControllerProvider"), [] { return std::make_unique<ComposeNotifier>(); },
    rx::Lifetime::autoDispose);

}  // namespace mirelto
