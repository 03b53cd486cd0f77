/*
 * Works out which kana are easy to confuse and uses that to build multiple-choice options. Base
 * look-alike pairs are expanded with their voiced and half-voiced forms, indexed by literal in
 * both directions, and then looked up by similarKanaFor, the first source of distractors in
 * soundToKanaOptions. The pair list and the index are built on first use and then shared as const
 * data, so references to them stay valid while the program runs.
 */
#include "domain/kana_policy.h"

#include "domain/code_points.h"
#include "domain/kana_text.h"

#include <QHash>

#include <utility>

namespace mirelto {
namespace {

// Look-alike kana by shape: hiragana, katakana, then pairs across the two scripts.
constexpr std::pair<const char16_t *, const char16_t *> kBasePairs[] = {
    {u"さ", u"ち"}, {u"さ", u"き"}, {u"ぬ", u"め"}, {u"ね", u"れ"}, {u"ね", u"わ"}, {u"れ", u"わ"},
    {u"る", u"ろ"}, {u"は", u"ほ"}, {u"は", u"け"}, {u"い", u"り"}, {u"こ", u"に"}, {u"あ", u"お"},
    {u"あ", u"め"}, {u"お", u"む"}, {u"う", u"つ"},
    {u"ク", u"ケ"}, {u"ク", u"タ"}, {u"シ", u"ツ"}, {u"ソ", u"ン"}, {u"シ", u"ン"}, {u"ソ", u"リ"},
    {u"ウ", u"ワ"}, {u"ワ", u"フ"}, {u"ア", u"マ"}, {u"ス", u"ヌ"}, {u"チ", u"テ"}, {u"コ", u"ユ"},
    {u"セ", u"サ"}, {u"ナ", u"メ"}, {u"ヲ", u"ヨ"}, {u"ノ", u"メ"},
    {u"へ", u"ヘ"}, {u"り", u"リ"}, {u"か", u"カ"}, {u"き", u"キ"}, {u"も", u"モ"}, {u"や", u"ヤ"},
};

// The voiced (or half-voiced) partner of a one-kana literal, kept in the literal's own script.
std::optional<QString> markedPartner(char32_t (*partner)(char32_t), const QString &literal) {
    const QString hiragana = normalizeKana(literal);
    // The lookup takes a single character, so a two-kana literal such as きゃ stops here without a
    // partner.
    if (!isSingleCodePoint(hiragana)) return std::nullopt;
    const char32_t marked = partner(hiragana.front().unicode());
    // Zero from the lookup means the kana has no such form.
    if (marked == 0) return std::nullopt;
    const QString text = fromCodePoint(marked);
    return isKatakanaText(literal) ? toKatakana(text) : text;
}

QList<SimilarKanaPair> buildPairs() {
    QList<SimilarKanaPair> pairs;
    QSet<QString> keys;
    const auto add = [&](const QString &a, const QString &b) {
        if (a == b || !findKana(a) || !findKana(b)) return;
        // Ordering the two literals gives a/b and b/a the same key, so a reversed repeat is
        // dropped.
        const QString key = a < b ? a + QChar(0) + b : b + QChar(0) + a;
        if (keys.contains(key)) return;
        keys.insert(key);
        pairs.push_back({a, b});
    };
    for (const auto &[first, second] : kBasePairs) {
        const QString a = QString::fromUtf16(first);
        const QString b = QString::fromUtf16(second);
        add(a, b);
        // Both sides need the mark: は/ほ also yields ば/ぼ and ぱ/ぽ, but は/け yields just ば/げ because け
        // has no half-voiced form.
        for (const auto partner : {&voicedKana, &halfVoicedKana}) {
            const auto va = markedPartner(partner, a);
            const auto vb = markedPartner(partner, b);
            if (va && vb) add(*va, *vb);
        }
    }
    return pairs;
}

const QHash<QString, QSet<QString>> &similarByLiteral() {
    static const QHash<QString, QSet<QString>> map = [] {
        QHash<QString, QSet<QString>> m;
        for (const SimilarKanaPair &p : similarKanaPairs()) {
            m[p.a].insert(p.b);
            m[p.b].insert(p.a);
        }
        return m;
    }();
    return map;
}

// Compares alternatives as well as the main romaji: じ (ji, zi) and ぢ (ji, di) meet on ji, so
// neither may be a distractor for the other, or the question would have two right answers.
bool sharesRomaji(const KanaEntry &a, const KanaEntry &b) {
    const QStringList other = b.accepted();
    for (const QString &r : a.accepted())
        if (other.contains(r)) return true;
    return false;
}

}  // namespace

KanaSoundGroup kanaSoundGroup(KanaType type) {
    switch (type) {
    case KanaType::base: return KanaSoundGroup::base;
    case KanaType::dakuten:
    case KanaType::handakuten: return KanaSoundGroup::dakuten;
    case KanaType::composed: return KanaSoundGroup::composed;
    }
    return KanaSoundGroup::base;
}

QString kanaRuleTopicName(KanaRuleTopic t) {
    switch (t) {
    case KanaRuleTopic::voiced: return QStringLiteral("voiced");
    case KanaRuleTopic::composed: return QStringLiteral("composed");
    case KanaRuleTopic::sokuon: return QStringLiteral("sokuon");
    case KanaRuleTopic::longVowel: return QStringLiteral("longVowel");
    case KanaRuleTopic::nasal: return QStringLiteral("nasal");
    }
    return {};
}

const QList<SimilarKanaPair> &similarKanaPairs() {
    static const QList<SimilarKanaPair> pairs = buildPairs();
    return pairs;
}

QList<KanaEntry> similarKanaFor(QStringView literal) {
    const auto &map = similarByLiteral();
    const auto it = map.constFind(literal.toString());
    if (it == map.constEnd()) return {};
    QList<KanaEntry> out;
    // The partners sit in an unordered set, so walking the table is what gives a stable order.
    for (const KanaEntry &e : kanaTable())
        if (it.value().contains(e.literal)) out.push_back(e);
    return out;
}

QList<KanaEntry> soundToKanaOptions(const QSet<QString> &introducedKeys, RandomSource &random,
                                    const KanaEntry &target) {
    constexpr qsizetype kDistractors = 3;
    QSet<QString> used{target.literal};
    QList<KanaEntry> options{target};
    const auto offer = [&](const KanaEntry &candidate) {
        // The target counts towards the size, so offers stop having an effect at four options.
        if (options.size() > kDistractors || used.contains(candidate.literal)) return;
        if (candidate.system != target.system || sharesRomaji(candidate, target)) return;
        options.push_back(candidate);
        used.insert(candidate.literal);
    };

    // Earlier sources take the places first, so the order of these loops is the priority. For シ
    // the look-alikes ツ and ン go in, then サ from its row fills the last place.
    for (const KanaEntry &e : similarKanaFor(target.literal)) offer(e);
    const QList<KanaEntry> &system = kanaBySystem(target.system);
    for (const KanaEntry &e : system)
        if (e.row == target.row) offer(e);
    const KanaSoundGroup group = kanaSoundGroup(target);
    for (const KanaEntry &e : system)
        if (kanaSoundGroup(e) == group && introducedKeys.contains(e.literal)) offer(e);
    for (const KanaEntry &e : system)
        if (kanaSoundGroup(e) == group) offer(e);

    // Fisher-Yates shuffle: the last unsettled place n - 1 swaps with a random index, which has to
    // lie in 0..n-1. Without it the target would stay first.
    for (qsizetype n = options.size(); n >= 2; --n) options.swapItemsAt(random.nextInt(static_cast<int>(n)), n - 1);
    return options;
}

QList<KanaEntry> kanaScopeEntries(KanaScope scope) {
    switch (scope) {
    case KanaScope::none: return {};
    case KanaScope::katakana: return kanaBySystem(KanaSystem::katakana);
    case KanaScope::all: return kanaTable();
    }
    return {};
}

}  // namespace mirelto
