#include "domain/kana_policy.h"

#include "kana_scripted_random.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace mirelto;
using mirelto::test_support::ScriptedRandom;

namespace {

QStringList literalsOf(const QList<KanaEntry> &entries) {
    QStringList out;
    for (const auto &e : entries) out.push_back(e.literal);
    return out;
}

// The distractors among the options, sorted; the target must be there exactly once.
QStringList sortedDistractors(const QList<KanaEntry> &options, const QString &target) {
    QStringList out = literalsOf(options);
    EXPECT_EQ(out.count(target), 1);
    out.removeAll(target);
    std::sort(out.begin(), out.end());
    return out;
}

QStringList sorted(QStringList list) {
    std::sort(list.begin(), list.end());
    return list;
}

}  // namespace

TEST(KanaPolicy, SimilarPairsExpandWithVoicedForms) {
    const QList<SimilarKanaPair> &pairs = similarKanaPairs();
    ASSERT_EQ(pairs.size(), 51);
    EXPECT_EQ(pairs.first(), (SimilarKanaPair{"さ", "ち"}));
    EXPECT_EQ(pairs.last(), (SimilarKanaPair{"や", "ヤ"}));
    // The derived pairs are the ones holding a voiced kana; they follow their base pair.
    QStringList derived;
    for (const SimilarKanaPair &p : pairs)
        if (findKana(p.a)->type != KanaType::base) derived.push_back(p.a + p.b);
    EXPECT_EQ(derived, (QStringList{"ざぢ", "ざぎ", "ばぼ", "ぱぽ", "ばげ", "グゲ", "グダ", "ジヅ",
                                    "ヂデ", "ゼザ", "べベ", "ぺペ", "がガ", "ぎギ"}));
    EXPECT_EQ(pairs[1], (SimilarKanaPair{"ざ", "ぢ"}));
    // Every pair is distinct as an unordered pair.
    for (qsizetype i = 0; i < pairs.size(); ++i)
        for (qsizetype j = i + 1; j < pairs.size(); ++j)
            EXPECT_FALSE(pairs[i] == pairs[j] || (pairs[i].a == pairs[j].b && pairs[i].b == pairs[j].a));
}

TEST(KanaPolicy, SimilarKanaInTableOrder) {
    EXPECT_EQ(literalsOf(similarKanaFor(u"さ")), (QStringList{"き", "ち"}));
    EXPECT_EQ(literalsOf(similarKanaFor(u"ぢ")), QStringList{"ざ"});
    EXPECT_EQ(literalsOf(similarKanaFor(u"ヘ")), QStringList{"へ"});
    EXPECT_EQ(literalsOf(similarKanaFor(u"か")), (QStringList{"カ"}));
    EXPECT_TRUE(similarKanaFor(u"ま").isEmpty());
    EXPECT_TRUE(similarKanaFor(u"").isEmpty());
}

TEST(KanaPolicy, SoundToKanaDistractorsFollowThePasses) {
    struct Case {
        const char16_t *target;
        QSet<QString> introduced;
        QStringList distractors;
    };
    const Case cases[] = {
        {u"ぬ", {}, {"め", "な", "に"}},
        {u"ン", {"カ"}, {"シ", "ソ", "カ"}},
        {u"ン", {}, {"シ", "ソ", "ア"}},
        {u"ん", {}, {"あ", "い", "う"}},
        // お shares "o" with を and is never offered beside it.
        {u"を", {"あ", "お"}, {"わ", "あ", "い"}},
        // じ and ぢ share "ji": the look-alike ざ and row mates, never じ.
        {u"ぢ", {}, {"ざ", "だ", "づ"}},
        // ヘ's look-alike へ is of the other system.
        {u"ヘ", {}, {"ハ", "ヒ", "フ"}},
        {u"きゃ", {"ぴゃ"}, {"きゅ", "きょ", "ぴゃ"}},
    };
    for (const Case &c : cases) {
        ScriptedRandom random;
        const KanaEntry &target = *findKana(c.target);
        const QList<KanaEntry> options = soundToKanaOptions(c.introduced, random, target);
        EXPECT_EQ(sortedDistractors(options, target.literal), sorted(c.distractors))
            << QString::fromUtf16(c.target).toStdString();
        EXPECT_EQ(random.calls, options.size() - 1);
    }
}

TEST(KanaPolicy, SoundToKanaShufflesWithTheGivenSource) {
    const KanaEntry &nu = *findKana(u"ぬ");
    // Draws 3, 2, 1 leave the order as built: target, め, な, に.
    ScriptedRandom identity({3, 2, 1});
    EXPECT_EQ(literalsOf(soundToKanaOptions({}, identity, nu)), (QStringList{"ぬ", "め", "な", "に"}));
    // All zeros: n=4 swaps 0/3, n=3 swaps 0/2, n=2 swaps 0/1.
    ScriptedRandom zeros;
    EXPECT_EQ(literalsOf(soundToKanaOptions({}, zeros, nu)), (QStringList{"め", "な", "に", "ぬ"}));
    // The same seed gives the same order.
    SeededRandomSource a(42), b(42);
    EXPECT_EQ(soundToKanaOptions({}, a, nu), soundToKanaOptions({}, b, nu));
}

TEST(KanaPolicy, ScopeEntries) {
    EXPECT_TRUE(kanaScopeEntries(KanaScope::none).isEmpty());
    const QList<KanaEntry> katakana = kanaScopeEntries(KanaScope::katakana);
    ASSERT_EQ(katakana.size(), 104);
    EXPECT_EQ(katakana.first().literal, u"ア");
    const QList<KanaEntry> all = kanaScopeEntries(KanaScope::all);
    ASSERT_EQ(all.size(), 208);
    EXPECT_EQ(all.first().literal, u"あ");
    EXPECT_EQ(all[104].literal, u"ア");
}

TEST(KanaPolicy, SoundGroupsAndTopics) {
    EXPECT_EQ(kanaSoundGroup(*findKana(u"か")), KanaSoundGroup::base);
    EXPECT_EQ(kanaSoundGroup(*findKana(u"が")), KanaSoundGroup::dakuten);
    EXPECT_EQ(kanaSoundGroup(*findKana(u"パ")), KanaSoundGroup::dakuten);
    EXPECT_EQ(kanaSoundGroup(*findKana(u"ぎょ")), KanaSoundGroup::composed);
    QStringList names;
    for (KanaRuleTopic t : kAllKanaRuleTopics) names.push_back(kanaRuleTopicName(t));
    EXPECT_EQ(names, (QStringList{"voiced", "composed", "sokuon", "longVowel", "nasal"}));
}
