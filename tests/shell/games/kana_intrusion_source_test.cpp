/*
 * Checks how the kana intruder's questions are drawn from stored cards: which cards open the game,
 * in what order targets come, and which options may stand beside them. Each test stores cards
 * through the fixture's repository and then asks a KanaIntrusionGameService built on it. The order
 * matters, since a service that has answered once keeps its targets and does not see cards added
 * later. Random sources with fixed seeds make the runs repeatable.
 */
#include "../daily_fixture.h"

#include "domain/kana_scripted_random.h"
#include "domain/kana_table.h"
#include "features/games/kana_intrusion/kana_intrusion_source.h"

#include <QSet>

namespace mirelto::testing {
namespace {

using test_support::ScriptedRandom;

class KanaIntrusionSourceTest : public DailyTest {
protected:
    void addCards(CardType type, const QStringList &kana) {
        QList<CardRecord> cards;
        for (const QString &k : kana) cards.push_back(DailyChallengeService::newCard(type, k, now));
        await(progress->insertCardsIfAbsent(cards));
    }
    void addSound(const QStringList &kana) { addCards(CardType::soundToKana, kana); }

    // Without a source of its own a test gets seed 11, so a failure shows up again with the same
    // order of targets.
    std::unique_ptr<KanaIntrusionGameService> service(KanaScope scope,
                                                      std::shared_ptr<RandomSource> random = nullptr) {
        if (!random) random = std::make_shared<SeededRandomSource>(11);
        return std::make_unique<KanaIntrusionGameService>(*progress, scope, random);
    }

    // No question becomes an empty string, which callers must tell apart from a real target.
    static QString next(KanaIntrusionGameService &s, QSet<QString> exclude = {}) {
        const auto q = await(s.nextQuestion(std::move(exclude)));
        return q ? q->target.literal : QString();
    }
};

// The threshold is four sound cards that pass the scope, not four cards in all. Three sound cards
// and two reading cards stay closed, and so do five cards of which only three are katakana under
// the katakana scope.
TEST_F(KanaIntrusionSourceTest, OpensWithFourSoundCardsInScope) {
    const struct {
        const char *name;
        KanaScope scope;
        QStringList sound;
        QStringList readingOnly;  // kanaReading cards: never targets by themselves
        bool available;
    } cases[] = {
        {"scope none ignores every card", KanaScope::none, {u"あ"_qs, u"い"_qs, u"う"_qs, u"え"_qs, u"ア"_qs}, {}, false},
        {"three in scope", KanaScope::all, {u"あ"_qs, u"い"_qs, u"う"_qs}, {u"か"_qs, u"き"_qs}, false},
        {"four in scope", KanaScope::all, {u"あ"_qs, u"い"_qs, u"う"_qs, u"ア"_qs}, {}, true},
        {"katakana scope drops hiragana", KanaScope::katakana,
         {u"あ"_qs, u"い"_qs, u"ア"_qs, u"イ"_qs, u"ウ"_qs}, {}, false},
        {"katakana scope with four", KanaScope::katakana,
         {u"あ"_qs, u"ア"_qs, u"イ"_qs, u"ウ"_qs, u"エ"_qs}, {}, true},
        {"ji and zu of the ta row never count", KanaScope::all,
         {u"あ"_qs, u"い"_qs, u"う"_qs, u"ぢ"_qs, u"づ"_qs, u"ヂ"_qs, u"ヅ"_qs}, {}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so cards left from the previous case would count towards
        // the four.
        exec(u"DELETE FROM cards"_qs);
        addSound(c.sound);
        addCards(CardType::kanaReading, c.readingOnly);
        auto s = service(c.scope);
        EXPECT_EQ(await(s->isAvailable()), c.available);
        if (c.scope == KanaScope::none) { EXPECT_FALSE(await(s->nextQuestion()).has_value()); }
    }
}

// Eight cards give six targets, so six calls make one pass. The first pass is compared as a set,
// because its order comes from the random source; the second is compared as a list, because it
// must repeat that order.
TEST_F(KanaIntrusionSourceTest, TargetsFollowOneFixedOrderRoundAfterRound) {
    const QStringList sound{u"か"_qs, u"き"_qs, u"く"_qs, u"け"_qs, u"こ"_qs, u"ぢ"_qs, u"づ"_qs, u"ア"_qs};
    addSound(sound);
    auto s = service(KanaScope::all);
    QStringList firstPass;
    for (int i = 0; i < 6; ++i) firstPass << next(*s);
    // Every target once per pass, ぢ and づ never.
    EXPECT_EQ(QSet<QString>(firstPass.cbegin(), firstPass.cend()),
              (QSet<QString>{u"か"_qs, u"き"_qs, u"く"_qs, u"け"_qs, u"こ"_qs, u"ア"_qs}));
    QStringList secondPass;
    for (int i = 0; i < 6; ++i) secondPass << next(*s);
    EXPECT_EQ(secondPass, firstPass);
}

TEST_F(KanaIntrusionSourceTest, RecentTargetsComeBackOnlyWhenNothingElseIsLeft) {
    addSound({u"さ"_qs, u"し"_qs, u"す"_qs, u"せ"_qs, u"そ"_qs});
    auto s = service(KanaScope::all);
    QStringList recent;
    for (int i = 0; i < 20; ++i) {
        const QString target = next(*s, QSet<QString>(recent.cbegin(), recent.cend()));
        ASSERT_FALSE(target.isEmpty());
        EXPECT_FALSE(recent.contains(target)) << qPrintable(target) << " after " << qPrintable(recent.join(u' '));
        recent << target;
        // Trimming after the append leaves at most two recent targets. With five in all, at least
        // three are free at each call, so a repeat is never forced.
        if (recent.size() > 2) recent.removeFirst();
    }

    // With every target excluded the one at the cursor is used: the same as without exclusion.
    auto a = service(KanaScope::all, std::make_shared<SeededRandomSource>(3));
    auto b = service(KanaScope::all, std::make_shared<SeededRandomSource>(3));
    next(*a);
    next(*b);
    EXPECT_EQ(next(*b, {u"さ"_qs, u"し"_qs, u"す"_qs, u"せ"_qs, u"そ"_qs}), next(*a));
}

TEST_F(KanaIntrusionSourceTest, OptionsShareTheScriptAndNoRomajiWithTheTarget) {
    // Targets with alternative spellings (shi/si, tsu/tu, ji/zi) and look-alikes in both scripts.
    addSound({u"し"_qs, u"つ"_qs, u"じ"_qs, u"シ"_qs, u"ツ"_qs, u"ソ"_qs, u"ン"_qs, u"ぬ"_qs, u"め"_qs});
    addCards(CardType::kanaReading, {u"さ"_qs, u"す"_qs});
    for (const std::uint64_t seed : {1u, 2u, 3u}) {
        auto s = service(KanaScope::all, std::make_shared<SeededRandomSource>(seed));
        // Nine sound cards are nine targets, so nine calls take each of them once for every seed.
        for (int i = 0; i < 9; ++i) {
            const auto q = await(s->nextQuestion());
            ASSERT_TRUE(q.has_value());
            ASSERT_EQ(q->options.size(), 4);
            EXPECT_TRUE(q->options.contains(q->target));
            QSet<QString> seen;
            for (const KanaEntry &o : q->options) {
                seen.insert(o.literal);
                EXPECT_EQ(o.system, q->target.system) << qPrintable(o.literal);
                // The target accepts its own romaji, so it has to be left out of the check that
                // follows.
                if (o.literal == q->target.literal) continue;
                for (const QString &romaji : q->target.accepted())
                    EXPECT_FALSE(o.accepts(romaji)) << qPrintable(o.literal + u" / "_qs + romaji);
            }
            // Four options with four different literals: a repeated one would make the set
            // smaller.
            EXPECT_EQ(seen.size(), 4);
        }
    }
}

TEST_F(KanaIntrusionSourceTest, CardsAddedLaterWaitForANewService) {
    addSound({u"な"_qs, u"に"_qs, u"ぬ"_qs});
    auto s = service(KanaScope::all, std::make_shared<ScriptedRandom>());
    // Asking now, with three targets, is what the test depends on: the same service must still say
    // no after the fourth card is stored, while a new one says yes.
    EXPECT_FALSE(await(s->isAvailable()));
    addSound({u"ね"_qs});
    EXPECT_FALSE(await(s->isAvailable()));
    EXPECT_TRUE(await(service(KanaScope::all)->isAvailable()));
}

}  // namespace
}  // namespace mirelto::testing
