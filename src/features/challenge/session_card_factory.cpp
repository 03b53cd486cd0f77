/*
 * Builds review cards in two passes: the first collects the distinct kanji and word keys and loads
 * their content, the second walks the items in order and attaches what each type needs. Introduced
 * kana are loaded between the passes, and only when a kana question is present. Kanji options come
 * from the cache shared by all builds, whereas kana options are drawn anew in each build from a
 * seed fixed by the kana.
 */
#include "features/challenge/session_card_factory.h"

#include "domain/kana_policy.h"
#include "domain/random_source.h"
#include "domain/stable_hash.h"

#include <QCoro/QCoroFuture>
#include <algorithm>
#include <QSet>
#include <QStringList>

namespace mirelto {

namespace {

bool isKanjiType(CardType t) {
    return t == CardType::kanjiMeaning || t == CardType::kanjiReading || t == CardType::meaningToKanji;
}
bool isVocabType(CardType t) { return t == CardType::vocabMeaning || t == CardType::vocabReading; }
bool isKanaCardType(CardType t) { return t == CardType::kanaReading || t == CardType::soundToKana; }

SessionCardData cardFromItem(const SessionItemRecord &item) {
    SessionCardData card;
    card.position = item.position;
    card.type = item.type;
    card.elementKey = item.elementKey;
    card.origin = item.origin;
    card.answeredAt = item.answeredAt;
    // A presentation takes over only its answer time, so it carries no rating or correctness even
    // if the stored item has them.
    if (item.type != CardType::kanaPresentation) {
        card.answeredRating = item.rating;
        card.isCorrect = item.isCorrect;
    }
    return card;
}

// Appends to `out` the keys of the items of the matching types, each once, in item order.
template <typename Pred>
QStringList distinctKeys(const QList<SessionItemRecord> &items, Pred pred) {
    // The set answers the duplicate check and the list keeps the order: a meaning card and a
    // reading card of the same kanji yield one key, at the place of the first.
    QStringList out;
    QSet<QString> seen;
    for (const auto &item : items) {
        if (pred(item.type) && !seen.contains(item.elementKey)) {
            seen.insert(item.elementKey);
            out.append(item.elementKey);
        }
    }
    return out;
}

}  // namespace

// The guard keeps the modulus from dividing by zero; for a positive `n` the unsigned remainder
// lies between 0 and n - 1, a valid start index.
int SessionCardFactory::rotationOffset(const QString &literal, int n) {
    if (n <= 0) return 0;
    return static_cast<int>(stableHash(literal) % static_cast<std::uint32_t>(n));
}

QList<KanjiData> SessionCardFactory::optionsFor(const KanjiData &kanji) {
    if (auto it = optionCache_.constFind(kanji.literal); it != optionCache_.constEnd()) return *it;

    const QList<KanjiData> similar = content_->similarKanji(kanji.literal, 3);
    // The kanji itself and its look-alikes are excluded from the filler query, so no option is
    // requested twice.
    QSet<QString> excluded{kanji.literal};
    for (const auto &k : similar) excluded.insert(k.literal);
    QList<KanjiData> options{kanji};
    options.append(similar);
    // With one look-alike found, 3 - 1 = 2 fillers are requested; with three, none. If the level
    // cannot supply enough, the list stays shorter, which is why the rotation uses the real size.
    const int missing = 3 - static_cast<int>(similar.size());
    if (missing > 0) options.append(content_->otherKanjiAtLevel(kanji.jlpt, excluded, missing));

    const int n = static_cast<int>(options.size());
    const int offset = rotationOffset(kanji.literal, n);
    // The kanji starts at index 0, so without rotation the right answer would always come first.
    // With four options A B C D and offset 1, the result is B C D A, and the answer A stands last.
    QList<KanjiData> rotated = options.mid(offset);
    rotated.append(options.mid(0, offset));
    optionCache_.insert(kanji.literal, rotated);
    return rotated;
}

QCoro::Task<QList<SessionCardData>> SessionCardFactory::build(QList<SessionItemRecord> items) {
    const QStringList literals = distinctKeys(items, isKanjiType);
    const QStringList vocabIds = distinctKeys(items, isVocabType);

    QHash<QString, KanjiData> kanjiByLiteral;
    if (!literals.isEmpty()) {
        for (auto &k : content_->kanjiByLiterals(literals)) kanjiByLiteral.insert(k.literal, k);
    }
    QHash<QString, VocabData> vocabById;
    if (!vocabIds.isEmpty()) {
        for (auto &v : content_->vocabByIds(vocabIds)) vocabById.insert(v.id, v);
    }

    QSet<QString> introduced;
    // Reading and sound cards trigger this query; presentations alone do not, and the set then
    // stays empty.
    const bool needsIntroduced = std::any_of(items.cbegin(), items.cend(),
                                             [](const auto &i) { return isKanaCardType(i.type); });
    if (needsIntroduced) introduced = co_await progress_->introducedKanaKeys();

    QList<SessionCardData> cards;
    cards.reserve(items.size());
    for (const auto &item : items) {
        SessionCardData card = cardFromItem(item);
        if (item.type == CardType::kanaPresentation || isKanaCardType(item.type)) {
            const KanaEntry *kana = findKana(item.elementKey);
            // A skipped item leaves a gap: the remaining cards keep their stored `position`, so a
            // card's list index may differ from it.
            if (!kana) continue;
            card.kana = *kana;
            if (item.type == CardType::kanaPresentation) {
                card.rowMembers = kanaRowMembers(kana->row, kana->system);
                card.introducedKana = introduced;
            } else if (item.type == CardType::soundToKana) {
                // Seeding from the literal repeats the same random sequence for a kana in every
                // build, so its options change only when the other inputs, such as the introduced
                // set, do. The prefix makes the hashed text differ from the bare literal used for
                // the kanji rotation.
                SeededRandomSource random(stableHash(QStringLiteral("sound:") + kana->literal));
                card.kanaOptions = soundToKanaOptions(introduced, random, *kana);
            }
        } else if (isKanjiType(item.type)) {
            auto it = kanjiByLiteral.constFind(item.elementKey);
            if (it == kanjiByLiteral.constEnd()) continue;
            card.kanji = *it;
            if (item.type == CardType::meaningToKanji) card.options = optionsFor(*it);
        } else {
            // Every type that is neither kana nor kanji ends up here, so a newly added card type
            // would be looked up as a word unless it gets its own branch.
            auto it = vocabById.constFind(item.elementKey);
            if (it == vocabById.constEnd()) continue;
            card.vocab = *it;
        }
        cards.append(std::move(card));
    }
    co_return cards;
}

}  // namespace mirelto
