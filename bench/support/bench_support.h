#pragma once

// What the benchmark programs share: the shipped content asset (installed or copied into a
// scratch folder), a progress file open on its worker, a learner's kanji cards in review, the
// median / worst / floor figures each benchmark reports, and the program's entry point.

#include "data/content/content_database.h"
#include "data/content/content_install.h"
#include "data/content/content_repository.h"
#include "data/progress/progress_database.h"
#include "data/progress/progress_repository.h"
#include "features/challenge/daily_challenge_service.h"
#include "support/await.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace mirelto::bench {

// ---- the content asset ----------------------------------------------------------------------

inline QString contentAssetPath() { return QStringLiteral(MIRELTO_SOURCE_DIR "/assets/db/content.sqlite"); }

inline bool haveContentAsset() { return QFileInfo::exists(contentAssetPath()); }

// False, and the benchmark marked as skipped, when the tree has no content asset.
inline bool haveContentAsset(benchmark::State &state) {
    if (haveContentAsset()) return true;
    state.SkipWithError("assets/db/content.sqlite is not in the tree");
    return false;
}

// The source tree as the asset bundle the app installs its content from.
inline const DirectoryAssetBundle &contentBundle() {
    static const DirectoryAssetBundle bundle(QStringLiteral(MIRELTO_SOURCE_DIR));
    return bundle;
}

// The content installed into `dir` the way the app installs it at start-up.
inline std::unique_ptr<ContentDatabase> installContentAsset(const QTemporaryDir &dir) {
    return openContentDatabase(contentBundle(), dir.path());
}

// A plain copy of the shipped asset in `dir`, opened from there.
inline std::unique_ptr<ContentDatabase> copyContentAsset(const QTemporaryDir &dir) {
    const QString path = dir.filePath(QStringLiteral("content.sqlite"));
    if (!QFile::copy(contentAssetPath(), path)) throw std::runtime_error("content asset missing");
    return std::make_unique<ContentDatabase>(path);
}

// ---- the progress file ----------------------------------------------------------------------

// A new progress file in `dir`, open and migrated on its worker.
inline std::unique_ptr<ProgressDatabase> openProgressFile(const QTemporaryDir &dir, KanjiJlptLookup levels = {}) {
    auto db = ProgressDatabase::open(std::move(levels), dir.filePath(QStringLiteral("mirelto_progress.sqlite")));
    mirelto::testing::await(db->opened());
    return db;
}

// Up to `count` kanji cards in review, three per kanji (meaning, reading, meaning to kanji), N5
// first: created 60 days before `now`, last answered 10 days before it, due at `dueOf(i)` for
// the i-th card.
inline QList<CardRecord> kanjiReviewCards(const ContentRepository &content, int count, Instant now,
                                          const std::function<Instant(qsizetype)> &dueOf) {
    using namespace std::chrono;
    QList<CardRecord> cards;
    const Instant created = now - hours(24 * 60);
    for (int level = 5; level >= 1 && cards.size() < count; --level) {
        for (const KanjiData &k : content.kanjiForLevel(level)) {
            for (CardType t : {CardType::kanjiMeaning, CardType::kanjiReading, CardType::meaningToKanji}) {
                if (cards.size() >= count) break;
                CardRecord c = DailyChallengeService::newCard(t, k.literal, created);
                c.state.phase = CardPhase::review;
                c.state.step.reset();
                c.state.stability = 12.0;
                c.state.difficulty = 5.0;
                c.state.reviewCount = 3;
                c.state.lastReview = now - hours(24 * 10);
                c.state.due = dueOf(cards.size());
                cards.append(c);
            }
        }
    }
    return cards;
}

// ---- figures --------------------------------------------------------------------------------

inline double microsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

// How long `f` takes, in microseconds.
template <class F>
double microsOf(F &&f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return microsSince(start);
}

inline double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

inline double worst(const std::vector<double> &v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

// The counters `<prefix>median_us` and `<prefix>worst_us` of the timed calls.
inline void reportWork(benchmark::State &state, const std::string &prefix, const std::vector<double> &work) {
    state.counters[prefix + "median_us"] = median(work);
    state.counters[prefix + "worst_us"] = worst(work);
}

// The counters `<prefix>floor_median_us` and `<prefix>ratio`: the floor timed in the same run and
// the work's median over it.
inline void reportFloor(benchmark::State &state, const std::string &prefix, const std::vector<double> &work,
                        const std::vector<double> &floor) {
    const double m = median(work);
    const double f = median(floor);
    state.counters[prefix + "floor_median_us"] = f;
    state.counters[prefix + "ratio"] = f > 0 ? m / f : 0;
}

// Adds "max" beside the mean, median and deviation of a benchmark run with repetitions.
inline void addWorstStatistic(benchmark::internal::Benchmark *b) {
    b->ComputeStatistics("max", [](const std::vector<double> &v) { return *std::max_element(v.begin(), v.end()); });
}

// ---- the program ----------------------------------------------------------------------------

// Runs the benchmarks the command line selects with an application object (the progress worker
// and the awaits need its event loop); `atEnd` runs after them, while that object still exists.
inline int runBenchmarks(int argc, char **argv, const std::function<void()> &atEnd = {}) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (atEnd) atEnd();
    return 0;
}

}  // namespace mirelto::bench
