/*
 * Chooses the words of a round. The service's round() gathers the introduced kana and the
 * vocabulary, and selectReadWordRound reduces both lists to readable words with distinct kana,
 * splits them by script and draws from the parts. Primary words come first: the fallback is drawn
 * on only when they cannot fill the round, and then all of them are in it. Draws from the random
 * source follow a fixed order, so changing the order of the steps changes the round that a
 * scripted source produces.
 */
#include "features/games/read_word/read_word_round.h"

#include "data/content/content_repository.h"
#include "data/progress/progress_repository.h"
#include "domain/kana_table.h"
#include "domain/kana_text.h"

#include <QCoro/QCoroFuture>

#include <algorithm>

namespace mirelto {

namespace {

template <class T>
void shuffleList(QList<T> &list, RandomSource &random) {
    for (qsizetype n = list.size(); n >= 2; --n)
        list.swapItemsAt(random.nextInt(static_cast<int>(n)), n - 1);
}

// k words of a shuffled copy of the list (all of them when k exceeds its length).
QList<ReadWord> draw(const QList<ReadWord> &from, qsizetype k, RandomSource &random) {
    // Callers may pass a negative k, for instance when the quota is already exceeded; it draws
    // nothing.
    if (k <= 0 || from.isEmpty()) return {};
    QList<ReadWord> copy = from;
    shuffleList(copy, random);
    if (k < copy.size()) copy.resize(k);
    return copy;
}

QList<ReadWord> notTaken(const QList<ReadWord> &from, const QList<ReadWord> &taken) {
    QList<ReadWord> out;
    for (const ReadWord &w : from)
        if (!taken.contains(w)) out.push_back(w);
    return out;
}

// Keeps the first word for each kana spelling, so words that sound alike but differ in kanji or
// meaning appear once. The order of the input decides which one stays.
QList<ReadWord> candidates(const QList<VocabData> &words, const QSet<QString> &introduced,
                           const QSet<QString> &excludedKana) {
    QList<ReadWord> out;
    QSet<QString> seen;
    for (const VocabData &v : words) {
        ReadWord w = readWordFromVocab(v);
        // Dropping words without a transcription here is what guarantees a canonical romaji for
        // each word of a round.
        if (!kanaToRomaji(w.kana) || !isKanaSequenceIntroduced(w.kana, introduced)) continue;
        if (seen.contains(w.kana) || excludedKana.contains(w.kana)) continue;
        seen.insert(w.kana);
        out.push_back(std::move(w));
    }
    return out;
}

void split(const QList<ReadWord> &words, QList<ReadWord> &katakana, QList<ReadWord> &other) {
    for (const ReadWord &w : words) (isKatakanaText(w.kana) ? katakana : other).push_back(w);
}

}  // namespace

QString ReadWord::canonicalRomaji() const { return kanaToRomaji(kana).value_or(QString()); }

ReadWord readWordFromVocab(const VocabData &vocab) {
    // Equal written and reading forms mean that there is no separate kanji form to show.
    if (vocab.written == vocab.reading) return ReadWord{vocab.written, std::nullopt, vocab.meaning()};
    return ReadWord{vocab.reading, vocab.written, vocab.meaning()};
}

bool isKanaSequenceIntroduced(const QString &text, const QSet<QString> &introduced) {
    if (text.isEmpty()) return false;
    // Split into code points, so that an index counts characters and not UTF-16 units.
    const QList<uint> cps = text.toUcs4();
    const auto &table = kanaByLiteral();
    const auto str = [&](qsizetype from, qsizetype n) {
        return QString::fromUcs4(reinterpret_cast<const char32_t *>(cps.constData() + from), n);
    };
    // The syllable starting at i: its length when it is a table entry that is introduced, else 0.
    const auto syllableAt = [&](qsizetype i) -> qsizetype {
        if (i >= cps.size()) return 0;
        if (i + 1 < cps.size()) {
            const QString pair = str(i, 2);
            // A pair found in the table settles the matter. For きゃ without its own introduced
            // entry the result is 0, even if き alone is introduced.
            if (table.contains(pair)) return introduced.contains(pair) ? 2 : 0;
        }
        const QString one = str(i, 1);
        return table.contains(one) && introduced.contains(one) ? 1 : 0;
    };
    bool afterSyllable = false;
    qsizetype i = 0;
    while (i < cps.size()) {
        const uint c = cps[i];
        if (c == U'っ' || c == U'ッ') {
            // Only looks ahead: in きって the っ checks that て is introduced, and the next turn of the
            // loop consumes て.
            if (syllableAt(i + 1) == 0) return false;
            i += 1;
            afterSyllable = false;
        } else if (c == U'ー') {
            // The flag stays set after a long mark, so a second one in a row passes too.
            if (!afterSyllable) return false;
            i += 1;
        } else if (c == U'ん' || c == U'ン') {
            if (!introduced.contains(str(i, 1))) return false;
            i += 1;
            afterSyllable = true;
        } else {
            const qsizetype len = syllableAt(i);
            if (len == 0) return false;
            i += len;
            afterSyllable = true;
        }
    }
    return true;
}

QList<ReadWord> selectReadWordRound(const QSet<QString> &introduced, const QList<VocabData> &fallback,
                                    const QList<VocabData> &primary, RandomSource &random,
                                    KanaScope scope) {
    const QList<ReadWord> p = candidates(primary, introduced, {});
    QSet<QString> primaryKana;
    for (const ReadWord &w : p) primaryKana.insert(w.kana);
    const QList<ReadWord> e = candidates(fallback, introduced, primaryKana);

    // With 7 primary and 8 fallback words n is 10; with 2 and 3 it is 5, and the round takes them
    // all.
    const qsizetype n = std::min<qsizetype>(p.size() + e.size(), kReadWordRoundMax);
    if (n == 0) return {};
    // In the katakana scope the quota is half the round, rounded up: 5 of 10, 4 of 7.
    const qsizetype q = scope == KanaScope::katakana ? (n + 1) / 2 : kReadWordKatakanaQuota;

    QList<ReadWord> pk, po, ek, eo;
    split(p, pk, po);
    split(e, ek, eo);

    QList<ReadWord> taken;
    // Say 7 primary words, 1 of them katakana, with n 10 and quota 3: all 7 are taken, then up to
    // 2 fallback katakana words, then other fallback words for the rest. If those run short, the
    // remaining katakana fill the gap.
    if (p.size() < n) {
        taken = p;
        // Never more katakana than the round still has room for, so it stays at n words.
        taken += draw(ek, std::min({q - pk.size(), ek.size(), n - taken.size()}), random);
        taken += draw(eo, n - taken.size(), random);
        if (taken.size() < n) taken += draw(notTaken(ek, taken), n - taken.size(), random);
    } else {
        // The quota is a goal, not a limit. With 8 katakana and 4 other words, n 10 and quota 3,
        // this takes 3 and 4, then 3 more of the katakana left over.
        taken = draw(pk, std::min(q, pk.size()), random);
        taken += draw(po, n - taken.size(), random);
        if (taken.size() < n) taken += draw(notTaken(pk, taken), n - taken.size(), random);
    }
    // The words were taken group by group; without this shuffle the order would show the groups.
    shuffleList(taken, random);
    return taken;
}

ReadWordGameService::ReadWordGameService(ContentRepository &content, ProgressRepository &progress,
                                         KanaScope scope, std::shared_ptr<RandomSource> random)
    : content_(&content), progress_(&progress), scope_(scope), random_(std::move(random)) {}

QCoro::Task<QList<ReadWord>> ReadWordGameService::round() {
    QSet<QString> introduced = co_await progress_->introducedKanaKeys();
    // In the katakana scope all hiragana count as introduced, so words that contain hiragana are
    // not ruled out for lack of hiragana cards.
    if (scope_ == KanaScope::katakana)
        for (const KanaEntry &e : kanaBySystem(KanaSystem::hiragana)) introduced.insert(e.literal);
    QList<VocabData> primary = content_->kanaOnlyVocab(5) + content_->kanjiReadingVocab();
    // Puts the two joined lists into one order by id. Since candidates keeps the first word of
    // each spelling, the lowest id wins, and on equal ids the kana-only word stays ahead.
    std::stable_sort(primary.begin(), primary.end(),
                     [](const VocabData &a, const VocabData &b) { return a.id < b.id; });
    const QList<VocabData> fallback = content_->kanaOnlyVocab(4);
    co_return selectReadWordRound(introduced, fallback, primary, *random_, scope_);
}

}  // namespace mirelto
