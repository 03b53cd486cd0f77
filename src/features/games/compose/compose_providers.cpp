#include "features/games/compose/compose_providers.h"

#include "app/providers/app_providers.h"
#include "data/content/content_repository.h"
#include "domain/errors.h"
#include "domain/study_days.h"

#include <QCoro/QCoroFuture>
#include <QPointer>

namespace mirelto {

namespace {

const QString kComposeSource = QStringLiteral("compose");

QCoro::Task<std::optional<StampRecord>> recordThroughContainer(QPointer<rx::Container> c,
                                                               QString literal, bool correct,
                                                               Micros elapsed, Instant now,
                                                               Rating rating) {
    if (!c || c->disposed()) throw StateError(QStringLiteral("container disposed"));
    auto progress = co_await c->future(progressRepositoryProvider);
    if (!c || c->disposed()) throw StateError(QStringLiteral("container disposed"));
    const auto scheduler = c->read(schedulerProvider);
    co_return co_await recordComposeAnswer(*progress, *scheduler, std::move(literal), correct, elapsed,
                                           now, rating);
}

}  // namespace

const rx::FutureProvider<std::shared_ptr<ComposeQuestionSource>> composeSourceProvider(
    QStringLiteral("composeSourceProvider"),
    [](rx::Ref ref) -> QCoro::Task<std::shared_ptr<ComposeQuestionSource>> {
        auto content = co_await ref.watch(contentRepositoryProvider);
        auto progress = co_await ref.watch(progressRepositoryProvider);
        co_await ref.watch(settingsProvider);
        // The service keeps both repositories alive for as long as it lives.
        co_return std::shared_ptr<ComposeQuestionSource>(
            new ComposeGameService(*content, *progress),
            [content, progress](ComposeQuestionSource *s) { delete s; });
    });

QCoro::Task<std::optional<StampRecord>> recordComposeAnswer(ProgressRepository &progress,
                                                            const Scheduler &scheduler,
                                                            QString literal, bool correct,
                                                            Micros elapsed, Instant now,
                                                            Rating rating) {
    std::optional<StampRecord> stamp;
    const std::optional<CardRecord> card = co_await progress.card(CardType::meaningToKanji, literal);
    if (card && !co_await progress.hasReviewInStudyDay(literal, now, CardType::meaningToKanji)) {
        const ReviewOutcome outcome = scheduler.review(card->state, rating, now);
        CardRecord updated = *card;
        updated.state = outcome.state;
        updated.updatedAt = now;
        stamp = co_await progress.recordReview(updated, elapsed, correct, outcome, kComposeSource);
    }
    co_await progress.addStudyTime(studyDayKey(now), now, activeStudySeconds(elapsed));
    co_return stamp;
}

QCoro::Task<ComposeUiState> ComposeNotifier::build(rx::Ref ref) {
    auto source = co_await ref.watch(composeSourceProvider);
    rx::Container *c = &ref.container();
    const Clock clock = ref.read(clockProvider);
    // Not a coroutine itself: the controller (and with it this closure) may go away while a
    // recording waits, so everything the recording needs travels as its arguments.
    auto recorder = [c](QString literal, bool correct, Micros elapsed, Instant now, Rating rating) {
        return recordThroughContainer(QPointer<rx::Container>(c), std::move(literal), correct,
                                      elapsed, now, rating);
    };
    auto controller = std::make_shared<ComposeController>(source, recorder, clock);
    controller_ = controller;
    ref.onDispose([this] { controller_.reset(); });
    auto alive = aliveToken();
    controller->setStateListener([this, alive](const ComposeUiState &s) {
        if (*alive && state().value) setState(s);
    });
    co_return co_await controller->build();
}

const rx::AsyncNotifierProvider<ComposeNotifier> composeControllerProvider(
    QStringLiteral("composeControllerProvider"), [] { return std::make_unique<ComposeNotifier>(); },
    rx::Lifetime::autoDispose);

}  // namespace mirelto
