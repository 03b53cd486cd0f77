// Romaji transcription and answer matching over a few thousand synthetic kana words.
#include "domain/kana_table.h"
#include "domain/kana_text.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

using namespace mirelto;

namespace {

constexpr int kWordCount = 4000;

struct Sample {
    QString word;
    QString canonical;  // the transcription shown to the learner
    QString variant;    // another accepted spelling (alternatives and capitals)
    QString wrong;      // one letter dropped
};

// Fixed linear congruential sequence, so every run measures the same words.
struct Lcg {
    std::uint64_t state = 0x2545F4914F6CDD1DULL;
    std::uint32_t next(std::uint32_t bound) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(state >> 33) % bound;
    }
};

// 2 to 6 syllables from the table, with the odd small tsu, long mark and nasal between them.
std::vector<Sample> makeSamples() {
    Lcg lcg;
    std::vector<Sample> samples;
    samples.reserve(kWordCount);
    while (static_cast<int>(samples.size()) < kWordCount) {
        const KanaSystem system = lcg.next(4) == 0 ? KanaSystem::katakana : KanaSystem::hiragana;
        const QList<KanaEntry> &entries = kanaBySystem(system);
        const int syllables = 2 + static_cast<int>(lcg.next(5));
        QString word;
        for (int i = 0; i < syllables; ++i) {
            const KanaEntry &e = entries[lcg.next(static_cast<std::uint32_t>(entries.size()))];
            word += e.literal;
            if (i + 1 == syllables) break;
            switch (lcg.next(10)) {
            case 0: word += system == KanaSystem::katakana ? u"ッ" : u"っ"; break;
            case 1: if (system == KanaSystem::katakana) word += u"ー"; break;
            case 2: word += system == KanaSystem::katakana ? u"ン" : u"ん"; break;
            default: break;
            }
        }
        const auto canonical = kanaToRomaji(word);
        if (!canonical || canonical->isEmpty()) continue;
        QString variant = canonical->toUpper();
        variant.replace(QStringLiteral("SHI"), QStringLiteral("SI"));
        variant.replace(QStringLiteral("CHI"), QStringLiteral("TI"));
        variant.replace(QStringLiteral("TSU"), QStringLiteral("TU"));
        QString wrong = *canonical;
        wrong.remove(lcg.next(static_cast<std::uint32_t>(wrong.size())), 1);
        samples.push_back({word, *canonical, variant, wrong});
    }
    return samples;
}

const std::vector<Sample> &samples() {
    static const std::vector<Sample> s = makeSamples();
    return s;
}

// Runs `work` over every sample once per iteration; items are words.
template <typename Work>
void overSamples(benchmark::State &state, Work work) {
    const auto &words = samples();
    for (auto _ : state) {
        for (const Sample &s : words) work(s);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(words.size()));
}

void BM_KanaToRomaji(benchmark::State &state) {
    overSamples(state, [](const Sample &s) { benchmark::DoNotOptimize(kanaToRomaji(s.word)); });
}
BENCHMARK(BM_KanaToRomaji)->Unit(benchmark::kMillisecond);

void BM_MatchCanonical(benchmark::State &state) {
    overSamples(state, [](const Sample &s) { benchmark::DoNotOptimize(matchesKanaRomaji(s.word, s.canonical)); });
}
BENCHMARK(BM_MatchCanonical)->Unit(benchmark::kMillisecond);

void BM_MatchVariant(benchmark::State &state) {
    overSamples(state, [](const Sample &s) { benchmark::DoNotOptimize(matchesKanaRomaji(s.word, s.variant)); });
}
BENCHMARK(BM_MatchVariant)->Unit(benchmark::kMillisecond);

// A rejected answer and the segment the read-word game then marks.
void BM_RejectAndMarkWrongSegment(benchmark::State &state) {
    overSamples(state, [](const Sample &s) {
        if (!matchesKanaRomaji(s.word, s.wrong)) benchmark::DoNotOptimize(firstWrongKanaSegment(s.word, s.wrong));
    });
}
BENCHMARK(BM_RejectAndMarkWrongSegment)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
