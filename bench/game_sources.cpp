// The question sources of the timed games over the real content asset:
//  - ReadingRaceFirstQuestion: a fresh service's availability and first question with 2,000
//    kanjiReading cards, the useful readings looked up in the table the program builds before
//    the game opens (both pools are built); floor: reading the cards and loading their kanji;
//  - ReadingRaceFirstQuestionJudged: the same without the table, the useful readings of the
//    whole pool judged by the repository; floor: the cards and that one judging call;
//  - UsefulReadingsTableBuild: building that table on its worker thread, over its own
//    connection, for the whole content; floor: the two queries that read its inputs;
//  - ReadingRaceNextQuestion: every later question of the same service, the two most recent
//    targets excluded as in a round (a kanji question looks up the useful readings of look-alikes
//    and same-level kanji it has not met yet in the table);
//  - KanaIntrusionNextQuestion: the kana intruder's next question with all 208 kana cards.
// Each reports the median and the worst call in microseconds beside a floor timed in the same
// loop: the least work that serves the same question (the queries or the pure rule it needs).
#include "data/content/content_database.h"
#include "data/content/content_repository.h"
#include "data/content/useful_readings_table.h"
#include "data/progress/progress_database.h"
#include "data/progress/progress_repository.h"
#include "domain/kana_policy.h"
#include "domain/kana_table.h"
#include "domain/random_source.h"
#include "features/challenge/daily_challenge_service.h"
#include "features/games/kana_intrusion/kana_intrusion_source.h"
#include "features/games/reading_race/reading_race_source.h"
#include "support/await.h"
#include "support/bench_support.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

using namespace mirelto;
using namespace std::chrono;

namespace {

using mirelto::testing::await;

constexpr int kReadingCards = 2000;
constexpr int kTargetLevel = 1;

class GameWorld {
public:
    GameWorld() {
        contentDb = bench::copyContentAsset(dir);
        content = std::make_unique<ContentRepository>(*contentDb);
        progressDb = bench::openProgressFile(dir);
        progress = std::make_unique<ProgressRepository>(*progressDb);

        QList<CardRecord> cards;
        for (int level = 5; level >= 1 && cards.size() < kReadingCards; --level)
            for (const KanjiData &k : content->kanjiForLevel(level)) {
                if (cards.size() >= kReadingCards) break;
                cards.append(DailyChallengeService::newCard(CardType::kanjiReading, k.literal, now));
            }
        for (const KanaEntry &e : kanaTable()) {
            cards.append(DailyChallengeService::newCard(CardType::soundToKana, e.literal, now));
            cards.append(DailyChallengeService::newCard(CardType::kanaReading, e.literal, now));
        }
        await(progress->insertCardsIfAbsent(cards));
    }
    ~GameWorld() {
        progress.reset();
        await(progressDb->close());
    }

    QTemporaryDir dir;
    std::unique_ptr<ContentDatabase> contentDb;
    std::unique_ptr<ContentRepository> content;
    std::unique_ptr<ProgressDatabase> progressDb;
    std::unique_ptr<ProgressRepository> progress;
    Instant now = localInstant(2026, 3, 5, 10, 0);
};

GameWorld &world() {
    static GameWorld w;
    return w;
}

using bench::median;
using bench::microsOf;

void report(benchmark::State &state, const std::vector<double> &work, const std::vector<double> &floor) {
    bench::reportWork(state, "", work);
    bench::reportFloor(state, "", work, floor);
}

// The learner's reading cards and their kanji: what every first question reads.
double cardsFloorMicros(GameWorld &w, QStringList *sorted) {
    return microsOf([&] {
        const QSet<QString> keys = await(w.progress->kanjiReadingLiterals());
        *sorted = QStringList(keys.cbegin(), keys.cend());
        std::sort(sorted->begin(), sorted->end());
        benchmark::DoNotOptimize(w.content->kanjiByLiterals(*sorted));
    });
}

std::shared_ptr<const UsefulReadingsTable> builtTable(GameWorld &w) {
    static const std::shared_ptr<const UsefulReadingsTable> table =
        await(UsefulReadingsTable::buildInBackground(w.contentDb->path()));
    return table;
}

void ReadingRaceFirstQuestion(benchmark::State &state) {
    GameWorld &w = world();
    const std::shared_ptr<const UsefulReadingsTable> table = builtTable(w);
    std::vector<double> work, floor;
    for (auto _ : state) {
        ReadingRaceGameService service(*w.content, *w.progress, kTargetLevel, makeSystemRandom(), table);
        work.push_back(microsOf([&] {
            if (!await(service.isAvailable())) state.SkipWithError("unavailable");
            benchmark::DoNotOptimize(await(service.nextQuestion()));
        }));
        QStringList sorted;
        floor.push_back(cardsFloorMicros(w, &sorted));
    }
    report(state, work, floor);
}
BENCHMARK(ReadingRaceFirstQuestion)->Unit(benchmark::kMillisecond)->Iterations(10);

void UsefulReadingsTableBuild(benchmark::State &state) {
    GameWorld &w = world();
    std::vector<double> work, floor;
    for (auto _ : state) {
        work.push_back(microsOf([&] {
            benchmark::DoNotOptimize(await(UsefulReadingsTable::buildInBackground(w.contentDb->path())));
        }));
        floor.push_back(microsOf([&] {
            ContentDatabase own(w.contentDb->path());
            qsizetype rows = 0;
            own.forEachRow(QStringLiteral("SELECT literal, on_readings, kun_readings FROM kanji"), {},
                           [&](const sql::Statement &) { ++rows; });
            own.forEachRow(QStringLiteral("SELECT vocab_kanji.literal, vocab.written, vocab.reading, vocab.jlpt "
                                          "FROM vocab_kanji JOIN vocab ON vocab.id = vocab_kanji.vocab_id"),
                           {}, [&](const sql::Statement &) { ++rows; });
            benchmark::DoNotOptimize(rows);
            own.close();
        }));
    }
    report(state, work, floor);
}
BENCHMARK(UsefulReadingsTableBuild)->Unit(benchmark::kMillisecond)->Iterations(5);

void ReadingRaceFirstQuestionJudged(benchmark::State &state) {
    GameWorld &w = world();
    std::vector<double> work, floor, cardsFloor;
    for (auto _ : state) {
        ReadingRaceGameService service(*w.content, *w.progress, kTargetLevel, makeSystemRandom());
        work.push_back(microsOf([&] {
            if (!await(service.isAvailable())) state.SkipWithError("unavailable");
            benchmark::DoNotOptimize(await(service.nextQuestion()));
        }));
        // Floors: reading the learner's reading cards and loading their kanji; and that plus the
        // one call that judges their useful readings, which the pool cannot do without.
        QStringList sorted;
        cardsFloor.push_back(cardsFloorMicros(w, &sorted));
        floor.push_back(cardsFloor.back() + microsOf([&] {
            benchmark::DoNotOptimize(w.content->usefulReadingsForKanji(sorted, kTargetLevel));
        }));
    }
    report(state, work, floor);
    state.counters["cards_floor_median_us"] = median(cardsFloor);
}
BENCHMARK(ReadingRaceFirstQuestionJudged)->Unit(benchmark::kMillisecond)->Iterations(10);

void ReadingRaceNextQuestion(benchmark::State &state) {
    GameWorld &w = world();
    ReadingRaceGameService service(*w.content, *w.progress, kTargetLevel, makeSystemRandom(), builtTable(w));
    // The first question builds both pools: that call is ReadingRaceFirstQuestion's.
    await(service.isAvailable());
    const std::optional<ReadingRaceQuestion> first = await(service.nextQuestion());
    QStringList recent{first ? first->targetKey() : QString()};
    std::vector<double> work, floor;
    int irregular = 0;
    for (auto _ : state) {
        std::optional<ReadingRaceQuestion> q;
        work.push_back(microsOf([&] { q = await(service.nextQuestion(QSet<QString>(recent.cbegin(), recent.cend()))); }));
        if (!q) {
            state.SkipWithError("no question");
            break;
        }
        recent << q->targetKey();
        if (recent.size() > 2) recent.removeFirst();
        if (q->kind == ReadingRaceQuestionKind::irregularReading) {
            ++irregular;
            continue;
        }
        // Floor: the two content queries a kanji question needs, for the same kanji.
        const KanjiData &k = *q->kanji;
        floor.push_back(microsOf([&] {
            const QList<KanjiData> similar = w.content->similarKanji(k.literal, 12);
            QSet<QString> excluded{k.literal};
            for (const KanjiData &s : similar) excluded.insert(s.literal);
            benchmark::DoNotOptimize(w.content->otherKanjiAtLevel(k.jlpt, excluded, 40));
        }));
    }
    report(state, work, floor);
    state.counters["irregular"] = irregular;
}
BENCHMARK(ReadingRaceNextQuestion)->Unit(benchmark::kMicrosecond)->Iterations(600);

void KanaIntrusionNextQuestion(benchmark::State &state) {
    GameWorld &w = world();
    KanaIntrusionGameService service(*w.progress, KanaScope::all, makeSystemRandom());
    await(service.isAvailable());  // loads the cards once
    const QSet<QString> introduced = await(w.progress->introducedKanaKeys());
    SystemRandomSource random;
    QStringList recent;
    std::vector<double> work, floor;
    int i = 0;
    for (auto _ : state) {
        std::optional<KanaIntrusionQuestion> q;
        work.push_back(microsOf([&] { q = await(service.nextQuestion(QSet<QString>(recent.cbegin(), recent.cend()))); }));
        if (!q) {
            state.SkipWithError("no question");
            break;
        }
        recent << q->target.literal;
        if (recent.size() > 2) recent.removeFirst();
        // Floor: the options rule alone for a target of the table.
        const KanaEntry &target = kanaTable()[(i++) % kanaTable().size()];
        floor.push_back(microsOf([&] { benchmark::DoNotOptimize(soundToKanaOptions(introduced, random, target)); }));
    }
    report(state, work, floor);
}
BENCHMARK(KanaIntrusionNextQuestion)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace

int main(int argc, char **argv) { return bench::runBenchmarks(argc, argv); }
