// Content store on the shipped asset: browse search while typing, the kanji of one level, the
// new-kanji candidates of the daily challenge, and the install (fingerprint, copy) at start-up.

#include "data/content/content_install.h"
#include "data/content/content_repository.h"
#include "data/native_paths.h"
#include "support/bench_support.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

using namespace mirelto;

namespace {

using bench::contentBundle;
using bench::haveContentAsset;

const QByteArray &assetBytes() {
    static const QByteArray bytes = loadContentAssetBytes(contentBundle());
    return bytes;
}

struct Installed {
    QTemporaryDir dir;
    std::unique_ptr<ContentDatabase> db;
    std::unique_ptr<ContentRepository> repo;
};

Installed &installed() {
    static Installed *i = [] {
        auto *x = new Installed;
        x->db = bench::installContentAsset(x->dir);
        x->repo = std::make_unique<ContentRepository>(*x->db);
        return x;
    }();
    return *i;
}

void browseSearch(benchmark::State &state, const QString &query) {
    if (!haveContentAsset(state)) return;
    ContentRepository &repo = *installed().repo;
    for (auto _ : state) benchmark::DoNotOptimize(repo.browseKanji({}, {}, {}, 0, query));
    state.counters["hits"] = static_cast<double>(repo.browseKanji({}, {}, {}, 0, query).size());
}

// The floor of a browse page: the same statement with the same values, stepped to its end and
// every column read as a value, with no rows built.
template <typename Statement>
void readRawRows(sql::Statement &st, const Statement &statement) {
    st.bindAll(statement.params);
    int rows = 0;
    while (st.step()) {
        for (int c = 0; c < st.columnCount(); ++c) benchmark::DoNotOptimize(st.value(c));
        ++rows;
    }
    st.reset();
    benchmark::DoNotOptimize(rows);
}

void browseRawSql(benchmark::State &state, const QString &query) {
    if (!haveContentAsset(state)) return;
    const auto statement = ContentRepository::browseKanjiStatement({}, {}, {}, 0, query);
    sql::Statement st = installed().db->connection().prepare(statement->sql);
    for (auto _ : state) readRawRows(st, *statement);
}

// A search page and its floor timed in turn in the same loop: what building the rows costs over
// reading the raw rows of the same statement.
void browseSearchAgainstRawRows(benchmark::State &state, const QString &query) {
    if (!haveContentAsset(state)) return;
    ContentRepository &repo = *installed().repo;
    const auto statement = ContentRepository::browseKanjiStatement({}, {}, {}, 0, query);
    sql::Statement st = installed().db->connection().prepare(statement->sql);
    std::vector<double> work, floor;
    for (auto _ : state) {
        work.push_back(bench::microsOf([&] { benchmark::DoNotOptimize(repo.browseKanji({}, {}, {}, 0, query)); }));
        floor.push_back(bench::microsOf([&] { readRawRows(st, *statement); }));
    }
    bench::reportWork(state, "", work);
    bench::reportFloor(state, "", work, floor);
}

void BM_BrowseSearchOneCharacter(benchmark::State &state) { browseSearch(state, QStringLiteral("水")); }
// One Latin letter: a full page of hits, where building the rows weighs most.
void BM_BrowseSearchOneLetter(benchmark::State &state) { browseSearch(state, QStringLiteral("a")); }
void BM_BrowseSearchOneLetterRawSql(benchmark::State &state) { browseRawSql(state, QStringLiteral("a")); }
void BM_BrowseSearchOneLetterAgainstRawRows(benchmark::State &state) {
    browseSearchAgainstRawRows(state, QStringLiteral("a"));
}
void BM_BrowseSearchOneCharacterRawSql(benchmark::State &state) { browseRawSql(state, QStringLiteral("水")); }
void BM_BrowseSearchKana(benchmark::State &state) { browseSearch(state, QStringLiteral("みず")); }
void BM_BrowseSearchEnglish(benchmark::State &state) { browseSearch(state, QStringLiteral("water")); }

// Browse without search, with the learner's known kanji left out (the browser's first page).
void BM_BrowseFirstPageExcludingKnown(benchmark::State &state) {
    if (!haveContentAsset(state)) return;
    ContentRepository &repo = *installed().repo;
    QSet<QString> known;
    for (const KanjiData &k : repo.kanjiForLevel(5)) known.insert(k.literal);
    for (auto _ : state) benchmark::DoNotOptimize(repo.browseKanji(known, {}, {}, 0, {}));
}

void BM_KanjiForLevel(benchmark::State &state) {
    if (!haveContentAsset(state)) return;
    ContentRepository &repo = *installed().repo;
    const int level = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(repo.kanjiForLevel(level));
    state.counters["kanji"] = static_cast<double>(repo.countKanji(level));
}

// Ten new kanji for a target of N3 when the learner already knows every N5 kanji and half of N4.
void BM_NewKanjiCandidatesForTarget(benchmark::State &state) {
    if (!haveContentAsset(state)) return;
    ContentRepository &repo = *installed().repo;
    QSet<QString> known;
    for (const KanjiData &k : repo.kanjiForLevel(5)) known.insert(k.literal);
    const QList<KanjiData> n4 = repo.kanjiForLevel(4);
    for (qsizetype i = 0; i < n4.size() / 2; ++i) known.insert(n4[i].literal);
    for (auto _ : state) benchmark::DoNotOptimize(repo.newKanjiCandidatesForTarget(known, 10, 3));
}

void BM_LoadAsset(benchmark::State &state) {
    if (!haveContentAsset(state)) return;
    for (auto _ : state) benchmark::DoNotOptimize(loadContentAssetBytes(contentBundle()));
    state.SetBytesProcessed(state.iterations() * assetBytes().size());
}

void BM_Fingerprint(benchmark::State &state) {
    if (!haveContentAsset(state)) return;
    for (auto _ : state) benchmark::DoNotOptimize(contentFingerprint(assetBytes()));
    state.SetBytesProcessed(state.iterations() * assetBytes().size());
}

// A normal start: the copy is in place, only the fingerprint is computed and compared.
void BM_InstallUnchanged(benchmark::State &state) {
    if (!haveContentAsset(state)) return;
    QTemporaryDir dir;
    prepareContentDatabase(assetBytes(), dir.path());
    for (auto _ : state) benchmark::DoNotOptimize(prepareContentDatabase(assetBytes(), dir.path()));
}

// A first start or a new release: fingerprint, copy through a temporary file, fsync, rename.
void BM_InstallCopy(benchmark::State &state) {
    if (!haveContentAsset(state)) return;
    QTemporaryDir dir;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(contentFingerprintPath(dir.path()));
        state.ResumeTiming();
        benchmark::DoNotOptimize(prepareContentDatabase(assetBytes(), dir.path()));
    }
    state.SetBytesProcessed(state.iterations() * assetBytes().size());
}

}  // namespace

BENCHMARK(BM_BrowseSearchOneCharacter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrowseSearchOneCharacterRawSql)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrowseSearchOneLetter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrowseSearchOneLetterRawSql)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrowseSearchOneLetterAgainstRawRows)->Unit(benchmark::kMillisecond)->Iterations(2000);
BENCHMARK(BM_BrowseSearchKana)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrowseSearchEnglish)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrowseFirstPageExcludingKnown)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KanjiForLevel)->Arg(5)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NewKanjiCandidatesForTarget)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAsset)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fingerprint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InstallUnchanged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InstallCopy)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
