/*
 * Builds multiple-choice questions on how kanji and irregular words are read, from two pools
 * filled on first use. A request for a question makes sure of both pools, adds a third to a
 * credit, and asks an irregular word when the credit is full, or a kanji otherwise or when no word
 * gives a question. Both pools are walked in a circle from a cursor that is kept between calls.
 * The free functions build and rank from plain data and a random source, while the service loads
 * the data and holds the caches. The pools must be built before the methods that walk them run.
 */
#include "features/games/reading_race/reading_race_source.h"

#include "data/content/content_repository.h"
#include "data/content/useful_readings_table.h"
#include "data/progress/progress_repository.h"
#include "domain/kana_text.h"
#include "domain/kanji_status.h"
#include "features/games/random_order.h"

#include <QCoro/QCoroFuture>

#include <algorithm>
#include <climits>

namespace mirelto {

namespace {

constexpr int kSimilarLimit = 12;
constexpr int kSameLevelCount = 40;
// With the answer this makes the four options of a question; a builder that finds fewer
// distractors gives no question at all.
constexpr int kDistractorCount = 3;
constexpr double kOneThird = 0.3333333333333333;
// Three additions of a third give exactly 1.0; the margin only guards against rounding.
constexpr double kCreditThreshold = 0.999999999;
// Counting a word's usable distractors must not draw from the game's own source; the count
// does not depend on the shuffle, so any fixed seed serves.
constexpr std::uint64_t kCountingSeed = 0x5eed;

QStringList sortedList(QStringList items) {
    std::sort(items.begin(), items.end());
    return items;
}

// A QSet has no fixed order, so sorting gives the repository the same argument list for the same
// set.
QStringList sortedList(const QSet<QString> &items) { return sortedList(QStringList(items.cbegin(), items.cend())); }

// A kanji missing from the map counts as having no useful readings, so the map must be filled for
// every candidate beforehand.
KanjiReadingInfo readingInfo(const KanjiData &kanji, bool isSimilar,
                             const QHash<QString, QList<UsefulKanjiReading>> &useful) {
    KanjiReadingInfo info;
    info.literal = kanji.literal;
    info.jlpt = kanji.jlpt;
    info.onReadings = kanji.onReadings;
    info.kunReadings = kanji.kunReadings;
    for (const UsefulKanjiReading &r : useful.value(kanji.literal))
        (r.isOn ? info.usefulOn : info.usefulKun).push_back(r.reading);
    info.isSimilar = isSimilar;
    return info;
}

// One walk over a pool from its cursor: the first entry not excluded that builds a question
// moves the cursor past itself; when every entry fails the cursor stays.
template <class Entry, class Key, class Build>
std::optional<ReadingRaceQuestion> walkPool(const QList<Entry> &pool, int &cursor,
                                            const QSet<QString> &exclude, Key key, Build build) {
    // With five entries and the cursor at 3 the walk visits 3, 4, 0, 1, 2; a question built at 0
    // leaves the cursor at 1. An empty pool skips the loop, so the remainder is never taken by
    // zero.
    const int n = static_cast<int>(pool.size());
    for (int i = 0; i < n; ++i) {
        const int pos = (cursor + i) % n;
        if (exclude.contains(key(pool[pos]))) continue;
        if (std::optional<ReadingRaceQuestion> q = build(pool[pos])) {
            cursor = (pos + 1) % n;
            return q;
        }
    }
    return std::nullopt;
}

// The second walk ignores the exclusions, so a small pool repeats a recent target rather than
// giving nothing.
template <class Entry, class Key, class Build>
std::optional<ReadingRaceQuestion> walkWithFallback(const QList<Entry> &pool, int &cursor,
                                                    const QSet<QString> &exclude, Key key, Build build) {
    if (pool.isEmpty()) return std::nullopt;
    if (auto q = walkPool(pool, cursor, exclude, key, build)) return q;
    // Nothing was excluded, so a second walk would only try the same entries again.
    if (exclude.isEmpty()) return std::nullopt;
    return walkPool(pool, cursor, QSet<QString>{}, key, build);
}

}  // namespace

// ---- the question ------------------------------------------------------------------------------

ReadingRaceQuestion ReadingRaceQuestion::ofKanji(QString answer, QStringList options, KanjiData kanji) {
    ReadingRaceQuestion q;
    q.kanji = std::move(kanji);
    q.kind = ReadingRaceQuestionKind::kanjiReading;
    q.answer = std::move(answer);
    q.options = std::move(options);
    return q;
}

ReadingRaceQuestion ReadingRaceQuestion::ofIrregular(QString answer, QStringList options, VocabData vocab) {
    ReadingRaceQuestion q;
    q.vocab = std::move(vocab);
    q.kind = ReadingRaceQuestionKind::irregularReading;
    q.answer = std::move(answer);
    q.options = std::move(options);
    return q;
}

// The kind picks which optional is read, and an absent one gives an empty string instead of being
// dereferenced.
QString ReadingRaceQuestion::prompt() const {
    if (kind == ReadingRaceQuestionKind::irregularReading) return vocab ? vocab->written : QString();
    return kanji ? kanji->literal : QString();
}

QString ReadingRaceQuestion::targetKey() const {
    if (kind == ReadingRaceQuestionKind::irregularReading) return vocab ? vocab->id : QString();
    return kanji ? kanji->literal : QString();
}

// ---- pure builders -----------------------------------------------------------------------------

std::optional<ReadingRaceQuestion> buildKanjiReadingQuestion(
    RandomSource &random, const QList<KanjiData> &sameLevel, const QList<KanjiData> &similar,
    const KanjiData &asked, const QHash<QString, QList<UsefulKanjiReading>> &usefulReadings) {
    QStringList onList;
    QStringList kunList;
    for (const UsefulKanjiReading &r : usefulReadings.value(asked.literal)) {
        // Readings that format to nothing could not be shown as an option, so they are dropped
        // before the draw.
        if (formatKanjiReading(r.reading, r.isOn).isEmpty()) continue;
        (r.isOn ? onList : kunList).push_back(r.reading);
    }
    if (onList.isEmpty() && kunList.isEmpty()) return std::nullopt;

    // With both kinds present a draw of 0 or 1 decides, 1 meaning on first. With a single kind no
    // random number is used and that kind goes first.
    bool onFirst = !onList.isEmpty();
    if (!onList.isEmpty() && !kunList.isEmpty()) onFirst = random.nextInt(2) == 1;

    QList<KanjiReadingInfo> candidates;
    candidates.reserve(similar.size() + sameLevel.size());
    for (const KanjiData &k : similar) candidates.push_back(readingInfo(k, true, usefulReadings));
    for (const KanjiData &k : sameLevel) candidates.push_back(readingInfo(k, false, usefulReadings));
    const KanjiReadingInfo askedInfo = readingInfo(asked, false, usefulReadings);

    // The second pass is the fallback: if a kun reading was tried first and only two distractors
    // remained, an on reading is tried next. One reading is drawn per kind, and an empty kind is
    // skipped before nextInt could be given a zero bound.
    for (const bool isOn : {onFirst, !onFirst}) {
        const QStringList &list = isOn ? onList : kunList;
        if (list.isEmpty()) continue;
        const QString &reading = list[random.nextInt(static_cast<int>(list.size()))];
        const QString answer = formatKanjiReading(reading, isOn);
        if (answer.isEmpty()) continue;
        // Distinctness is enforced here on the shown texts: with answer A, the options A, B, B, C
        // leave only B and C, which is one too few.
        QStringList kept;
        for (const QString &d : kanjiReadingOptions(candidates, reading, kDistractorCount, random, askedInfo))
            if (d != answer && !kept.contains(d)) kept.push_back(d);
        if (kept.size() < kDistractorCount) continue;
        QStringList options{answer};
        options.append(kept.mid(0, kDistractorCount));
        // The answer stands first until this shuffle, so leaving it out would give the answer
        // away.
        shuffleWith(options, random);
        return ReadingRaceQuestion::ofKanji(answer, options, asked);
    }
    return std::nullopt;
}

QStringList irregularReadingDistractors(const QString &correctReading,
                                        const QList<ReadingDistractorData> &distractors,
                                        RandomSource &random, int count) {
    if (count < 1) return {};
    // Starting with the correct reading in folded form rejects a distractor that differs from it
    // only in ways the folding removes; the same set then drops duplicates.
    QSet<QString> seen{normalizeKana(correctReading)};
    QStringList composed;
    QStringList others;
    for (const ReadingDistractorData &d : distractors) {
        const QString folded = normalizeKana(trimWhiteSpace(d.reading));
        if (folded.isEmpty() || seen.contains(folded)) continue;
        seen.insert(folded);
        (d.kind == u"composed" ? composed : others).push_back(folded);
    }
    // The groups are shuffled apart and joined afterwards, which keeps the composed ones in front.
    // With two composed, four others and a count of 3, both composed ones are taken and one other
    // at random.
    shuffleWith(composed, random);
    shuffleWith(others, random);
    QStringList out = composed + others;
    return out.mid(0, count);
}

std::optional<ReadingRaceQuestion> buildIrregularReadingQuestion(
    const QList<ReadingDistractorData> &distractors, RandomSource &random, const VocabData &word) {
    const QString answer = word.readingGame();
    const QStringList wrong = irregularReadingDistractors(answer, distractors, random, kDistractorCount);
    if (wrong.size() < kDistractorCount) return std::nullopt;
    QStringList options{answer};
    options.append(wrong);
    shuffleWith(options, random);
    return ReadingRaceQuestion::ofIrregular(answer, options, word);
}

QList<VocabData> prioritizeReadingRaceVocab(const QSet<QString> &studiedLiterals, int priorityLevel,
                                            RandomSource &random, const QList<VocabData> &words,
                                            const QMap<QString, QStringList> &kanjiOfWord) {
    struct Ranked {
        int cardRank;
        int levelRank;
        int randomKey;
        VocabData vocab;
    };
    std::vector<Ranked> ranked;
    ranked.reserve(words.size());
    for (const VocabData &w : words) {
        const QStringList literals = kanjiOfWord.value(w.id);
        // all_of is true for an empty list, so without the first test a word with no known kanji
        // would rank as fully studied.
        const bool allStudied =
            !literals.isEmpty() && std::all_of(literals.cbegin(), literals.cend(), [&](const QString &l) {
                return studiedLiterals.contains(l);
            });
        // The random key is drawn once per word, before sorting. Drawing inside the comparison
        // would make its results inconsistent, which std::sort does not allow.
        ranked.push_back({allStudied ? 0 : 1, w.jlpt == priorityLevel ? 0 : 1, random.nextInt(INT_MAX), w});
    }
    // Level outranks study: with priority level 4, a level 4 word with unstudied kanji still
    // precedes a level 5 word whose kanji are all studied. Within equal ranks higher level
    // numbers, the easier ones, come first, then the random key decides, and the id settles a tie.
    std::sort(ranked.begin(), ranked.end(), [](const Ranked &a, const Ranked &b) {
        if (a.levelRank != b.levelRank) return a.levelRank < b.levelRank;
        if (a.cardRank != b.cardRank) return a.cardRank < b.cardRank;
        if (a.vocab.jlpt != b.vocab.jlpt) return a.vocab.jlpt > b.vocab.jlpt;
        if (a.randomKey != b.randomKey) return a.randomKey < b.randomKey;
        return a.vocab.id < b.vocab.id;
    });
    QList<VocabData> out;
    out.reserve(static_cast<qsizetype>(ranked.size()));
    for (Ranked &r : ranked) out.push_back(std::move(r.vocab));
    return out;
}

// A higher number is an easier level, so the maximum is the easiest. Levels 3 and 4 with target 2
// give 4; level 2 with target 3 gives 3. Values outside 1 to 5 are ignored, and if none is left
// the result is 5 whatever the target.
int readingRacePriorityLevel(const QList<int> &levels, int targetLevel) {
    int highest = 0;
    for (const int level : levels)
        if (level >= 1 && level <= 5) highest = std::max(highest, level);
    if (highest == 0) return 5;
    return std::max(highest, targetLevel);
}

// ---- the service -------------------------------------------------------------------------------

ReadingRaceGameService::ReadingRaceGameService(ContentRepository &content, ProgressRepository &progress,
                                               int targetLevel, std::shared_ptr<RandomSource> random,
                                               std::shared_ptr<const UsefulReadingsTable> usefulTable)
    : content_(&content), progress_(&progress), targetLevel_(targetLevel), random_(std::move(random)),
      usefulTable_(std::move(usefulTable)) {}

void ReadingRaceGameService::ensureUsefulReadings(const QStringList &literals) {
    // Keeps a literal that occurs twice in the input from being looked up twice.
    QSet<QString> seen;
    QStringList missing;
    for (const QString &l : literals) {
        if (usefulReadings_.contains(l) || seen.contains(l)) continue;
        seen.insert(l);
        missing.push_back(l);
    }
    if (missing.isEmpty()) return;
    if (usefulTable_) {
        for (const QString &l : std::as_const(missing)) usefulReadings_.insert(l, usefulTable_->usefulReadings(l, targetLevel_));
        return;
    }
    // One query covers all the missing literals. A literal absent from the reply gets no cache
    // entry; it reads as having no useful readings and is asked for again next time.
    const QMap<QString, QList<UsefulKanjiReading>> loaded =
        content_->usefulReadingsForKanji(sortedList(missing), targetLevel_);
    for (auto it = loaded.cbegin(); it != loaded.cend(); ++it) usefulReadings_.insert(it.key(), it.value());
}

QCoro::Task<const QList<KanjiData> *> ReadingRaceGameService::ensureKanjiPool() {
    // This tests whether the pool was built, not whether it has entries: an empty pool counts as
    // built. The pointer handed out refers to the member itself, so it stays valid while the
    // service lives.
    if (kanjiPool_) co_return &*kanjiPool_;
    const QSet<QString> literals = co_await progress_->kanjiReadingLiterals();
    if (kanjiPool_) co_return &*kanjiPool_;  // another call built it while this one waited
    // There is no suspension from here to the end, so no other call on the same thread can see a
    // half-built pool.
    QList<KanjiData> withReadings;
    for (KanjiData &k : content_->kanjiByLiterals(sortedList(literals)))
        if (!k.onReadings.isEmpty() || !k.kunReadings.isEmpty()) withReadings.push_back(std::move(k));
    QStringList kept;
    for (const KanjiData &k : withReadings) kept.push_back(k.literal);
    // Must come before the filter below, which reads the cache and would otherwise drop kanji not
    // yet looked up.
    ensureUsefulReadings(kept);
    QList<KanjiData> pool;
    for (KanjiData &k : withReadings)
        if (!usefulReadings_.value(k.literal).isEmpty()) pool.push_back(std::move(k));
    shuffleWith(pool, *random_);
    kanjiPool_ = std::move(pool);
    kanjiCursor_ = 0;
    co_return &*kanjiPool_;
}

QCoro::Task<const QList<VocabData> *> ReadingRaceGameService::ensureIrregularPool() {
    if (irregularPool_) co_return &*irregularPool_;
    const QList<VocabData> flagged =
        usefulTable_ ? usefulTable_->irregularReadingVocab(targetLevel_) : content_->irregularReadingVocab(targetLevel_);
    // Without flagged words the empty pool is stored at once, and the progress queries below are
    // spared on this and later calls.
    if (flagged.isEmpty()) {
        irregularPool_ = QList<VocabData>{};
        co_return &*irregularPool_;
    }
    const QHash<QString, KanjiStudyStatus> statuses = co_await progress_->kanjiStatuses();
    QStringList open;
    for (auto it = statuses.cbegin(); it != statuses.cend(); ++it)
        if (it.value() != KanjiStudyStatus::consolidated) open.push_back(it.key());
    // Only the levels of the open kanji are needed: one light query, no kanji rows decoded.
    QList<int> levels;
    if (!open.isEmpty()) {
        const QHash<QString, int> levelOf = content_->kanjiLevels();
        // A literal the content gives no level for is skipped. If no level is collected, the
        // priority level becomes 5.
        for (const QString &literal : sortedList(open))
            if (const auto it = levelOf.constFind(literal); it != levelOf.constEnd()) levels.push_back(it.value());
    }
    const int priorityLevel = readingRacePriorityLevel(levels, targetLevel_);

    const QSet<QString> studied = co_await progress_->studiedKanjiLiterals();
    // Another call may have finished the pool during the awaits above. Building it again would
    // replace the list that call's pointer refers to and set the cursor back.
    if (irregularPool_) co_return &*irregularPool_;
    QStringList ids;
    for (const VocabData &w : flagged) ids.push_back(w.id);
    const QMap<QString, QStringList> kanjiOfWord = content_->vocabKanjiLiterals(ids);

    QList<VocabData> usable;
    QHash<QString, QList<ReadingDistractorData>> loaded;
    for (const VocabData &w : flagged) {
        QList<ReadingDistractorData> distractors =
            usefulTable_ ? usefulTable_->readingDistractors(w.id) : content_->readingDistractors(w.id);
        // A fresh source per word leaves random_ untouched by the check. Words with fewer than
        // three usable distractors are left out here, so the walk need not stumble over them.
        SeededRandomSource counting(kCountingSeed);
        if (irregularReadingDistractors(normalizeKana(w.reading), distractors, counting).size() < kDistractorCount)
            continue;
        loaded.insert(w.id, std::move(distractors));
        usable.push_back(w);
    }
    // Copied to the cache only after the loop, so an exception while loading a word leaves the
    // cache as it was.
    for (auto it = loaded.cbegin(); it != loaded.cend(); ++it) distractorCache_.insert(it.key(), it.value());
    irregularPool_ = prioritizeReadingRaceVocab(studied, priorityLevel, *random_, usable, kanjiOfWord);
    irregularCursor_ = 0;
    co_return &*irregularPool_;
}

// From zero the credit goes to one third, two thirds, then 1.0, so the third call returns true and
// brings it back to zero. An empty pool clears the credit, so none is saved up.
bool ReadingRaceGameService::shouldAskIrregular(const QList<VocabData> &pool) {
    if (pool.isEmpty()) {
        irregularCredit_ = 0.0;
        return false;
    }
    irregularCredit_ += kOneThird;
    if (irregularCredit_ >= kCreditThreshold) {
        irregularCredit_ -= 1.0;
        return true;
    }
    return false;
}

std::optional<ReadingRaceQuestion> ReadingRaceGameService::buildKanjiQuestion(const KanjiData &kanji) {
    const QList<KanjiData> similar = content_->similarKanji(kanji.literal, kSimilarLimit);
    // Excluding the similar kanji as well as the asked one keeps a kanji from entering the
    // candidates twice, once in each group.
    QSet<QString> excluded{kanji.literal};
    for (const KanjiData &k : similar) excluded.insert(k.literal);
    const QList<KanjiData> sameLevel = content_->otherKanjiAtLevel(kanji.jlpt, excluded, kSameLevelCount);
    QStringList literals{kanji.literal};
    for (const KanjiData &k : similar) literals.push_back(k.literal);
    for (const KanjiData &k : sameLevel) literals.push_back(k.literal);
    // Loads readings for the candidates too, since the builder takes a literal missing from the
    // cache as having none.
    ensureUsefulReadings(literals);
    return buildKanjiReadingQuestion(*random_, sameLevel, similar, kanji, usefulReadings_);
}

std::optional<ReadingRaceQuestion> ReadingRaceGameService::pickIrregular(const VocabData &word) {
    // Building the pool already cached the distractors of its words; the repository is asked only
    // for a word without an entry.
    auto it = distractorCache_.find(word.id);
    if (it == distractorCache_.end()) it = distractorCache_.insert(word.id, content_->readingDistractors(word.id));
    return buildIrregularReadingQuestion(it.value(), *random_, word);
}

// Requires ensureKanjiPool to have finished, as the pool is dereferenced without a check.
std::optional<ReadingRaceQuestion> ReadingRaceGameService::nextKanjiQuestion(const QSet<QString> &exclude) {
    return walkWithFallback(
        *kanjiPool_, kanjiCursor_, exclude, [](const KanjiData &k) { return k.literal; },
        [this](const KanjiData &k) { return buildKanjiQuestion(k); });
}

// Requires a built irregular pool. The exclusions are matched against word ids here, while the
// kanji walk matches the same set against literals.
std::optional<ReadingRaceQuestion> ReadingRaceGameService::nextIrregularQuestion(const QSet<QString> &exclude) {
    return walkWithFallback(
        *irregularPool_, irregularCursor_, exclude, [](const VocabData &w) { return w.id; },
        [this](const VocabData &w) { return pickIrregular(w); });
}

// Only the kanji pool counts: three kanji are too few, however many irregular words there are.
QCoro::Task<bool> ReadingRaceGameService::isAvailable() {
    const QList<KanjiData> *pool = co_await ensureKanjiPool();
    co_return pool->size() >= kReadingRaceMinKanji;
}

// The exclusions are taken by value because the coroutine uses them after its awaits, when a
// caller's own set might be gone.
QCoro::Task<std::optional<ReadingRaceQuestion>> ReadingRaceGameService::nextQuestion(
    QSet<QString> excludeLiterals) {
    // The result is not used, but the call is needed: the kanji walk at the end relies on the pool
    // being there.
    co_await ensureKanjiPool();
    const QList<VocabData> *irregular = co_await ensureIrregularPool();
    // The credit is spent even if no irregular question can be built; a kanji question then takes
    // its place, and the next irregular turn is three calls away. The result is empty only if the
    // kanji pool yields nothing either.
    if (shouldAskIrregular(*irregular))
        if (auto q = nextIrregularQuestion(excludeLiterals)) co_return q;
    co_return nextKanjiQuestion(excludeLiterals);
}

}  // namespace mirelto
