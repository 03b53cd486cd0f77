// The daily flow over the real content asset and a progress file of 5,000 cards:
//  - DailyCompose: loadOrCompose when the day has no session yet (due cards, new kanji, words);
//  - DailyResume: loadOrCompose when the day's session is active (the view rebuilt from the store);
//  - DailyAnswerToFeedback: one answer of the review session, from the action to its feedback
//    (card read, scheduling, the review's transaction and the study time).
#include "data/content/content_database.h"
#include "data/content/content_repository.h"
#include "data/progress/progress_database.h"
#include "data/progress/progress_repository.h"
#include "data/progress/time_encoding.h"
#include "domain/fsrs_scheduler.h"
#include "domain/random_source.h"
#include "features/challenge/daily_challenge_service.h"
#include "features/review/session_controller.h"
#include "support/await.h"
#include "support/bench_support.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>

using namespace mirelto;
using namespace std::chrono;

namespace {

using mirelto::testing::await;

class DailyWorld {
public:
    static constexpr int kCards = 5000;

    DailyWorld() {
        contentDb = bench::copyContentAsset(dir);
        content = std::make_unique<ContentRepository>(*contentDb);
        progressDb = bench::openProgressFile(dir);
        progress = std::make_unique<ProgressRepository>(*progressDb);
        service = std::make_unique<DailyChallengeService>(*content, *progress);

        AppSettings settings = await(progress->ensureSettings(now));
        settings.kanaScope = KanaScope::none;
        settings.dailyMinutes = 20;
        settings.targetLevel = 1;
        await(progress->saveSettings(settings, now));
        seedCards();
    }
    ~DailyWorld() {
        service.reset();
        progress.reset();
        await(progressDb->close());
    }

    // Three kanji cards per kanji, N5 first, in review; one card in ten is due now.
    void seedCards() {
        const QList<CardRecord> cards = bench::kanjiReviewCards(*content, kCards, now, [this](qsizetype i) {
            return i % 10 == 0 ? now - minutes(i % 600) : now + hours(24 * (1 + i % 30));
        });
        for (qsizetype i = 0; i < cards.size(); i += 10) dueKeys.append({cards[i].type, cards[i].elementKey});
        await(progress->insertCardsIfAbsent(cards));
    }

    // Forgets the day's sessions and the cards the composer created for them.
    void forgetToday() {
        await(progressDb->customStatement(QStringLiteral("DELETE FROM session_items")));
        await(progressDb->customStatement(QStringLiteral("DELETE FROM sessions")));
        await(progressDb->customStatement(QStringLiteral("DELETE FROM cards WHERE created_at = ?"),
                                          {isoUtcString(now)}));
    }

    // A stored active session of `count` due cards, the one the next load resumes.
    void storeReviewSession(int count) {
        QList<NewSessionItem> items;
        for (int i = 0; i < count; ++i) {
            const auto &[type, key] = dueKeys[(nextDue++) % dueKeys.size()];
            items.append(NewSessionItem{i, type, key, SessionOrigin::review});
        }
        await(progress->createSession(QStringLiteral("2026-03-05"), items, now));
    }

    QTemporaryDir dir;
    std::unique_ptr<ContentDatabase> contentDb;
    std::unique_ptr<ContentRepository> content;
    std::unique_ptr<ProgressDatabase> progressDb;
    std::unique_ptr<ProgressRepository> progress;
    std::unique_ptr<DailyChallengeService> service;
    Instant now = localInstant(2026, 3, 5, 10, 0);
    QList<std::pair<CardType, QString>> dueKeys;
    int nextDue = 0;
};

DailyWorld &world() {
    static DailyWorld w;
    return w;
}

void DailyCompose(benchmark::State &state) {
    DailyWorld &w = world();
    int items = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w.forgetToday();
        state.ResumeTiming();
        const ChallengeView view = await(w.service->loadOrCompose(w.now));
        items = view.total();
    }
    state.counters["cards"] = items;
}
BENCHMARK(DailyCompose)->Unit(benchmark::kMillisecond)->Iterations(30);

// The floor of composing: what any composer must do at least, reading the due cards and
// storing a session of as many items as the composed one.
void DailyComposeFloor(benchmark::State &state) {
    DailyWorld &w = world();
    w.forgetToday();
    const int total = await(w.service->loadOrCompose(w.now)).total();
    for (auto _ : state) {
        state.PauseTiming();
        w.forgetToday();
        state.ResumeTiming();
        benchmark::DoNotOptimize(await(w.progress->dueCards(w.now, total)));
        w.storeReviewSession(total);
    }
    state.counters["cards"] = total;
}
BENCHMARK(DailyComposeFloor)->Unit(benchmark::kMillisecond)->Iterations(30);

void DailyResume(benchmark::State &state) {
    DailyWorld &w = world();
    w.forgetToday();
    const int total = await(w.service->loadOrCompose(w.now)).total();
    for (auto _ : state) benchmark::DoNotOptimize(await(w.service->loadOrCompose(w.now)));
    state.counters["cards"] = total;
}
BENCHMARK(DailyResume)->Unit(benchmark::kMillisecond);

void DailyAnswerToFeedback(benchmark::State &state) {
    DailyWorld &w = world();
    FsrsScheduler scheduler(std::make_shared<SeededRandomSource>(3), false);
    Instant clockNow = w.now;
    std::unique_ptr<SessionController> controller;
    auto openSession = [&] {
        controller.reset();
        w.forgetToday();
        w.storeReviewSession(200);
        controller = std::make_unique<SessionController>(*w.service, *w.progress, scheduler,
                                                         [&clockNow] { return clockNow; });
        await(controller->build());
    };
    openSession();
    for (auto _ : state) {
        state.PauseTiming();
        if (controller->state()->finished) openSession();
        const SessionCardData card = *controller->state()->current();
        clockNow += seconds(4);
        if (card.questionKind() == QuestionKind::selfRated) controller->reveal();
        state.ResumeTiming();
        switch (card.questionKind()) {
            case QuestionKind::selfRated: await(controller->rate(Rating::good)); break;
            case QuestionKind::typedKana: await(controller->submitKana(QStringLiteral("あ"))); break;
            default: await(controller->chooseOption(card.elementKey)); break;
        }
        state.PauseTiming();
        if (!controller->state()->feedback) state.SkipWithError("no feedback");
        await(controller->next());
        state.ResumeTiming();
    }
}
BENCHMARK(DailyAnswerToFeedback)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

int main(int argc, char **argv) { return bench::runBenchmarks(argc, argv); }
