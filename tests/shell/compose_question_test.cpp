/*
 * Checks how a compose question is made, from the rule for a usable kanji up to the service that
 * hands questions out. Components are folded to a common form first; the kanji needs two to five
 * distinct forms, and distractors from look-alikes and then from its level bring the tiles to
 * eight. The service gathers its targets from the studied cards once, shuffles them and walks them
 * with a cursor. The builder tests pass in small hand-made kanji, while the service tests add
 * cards to a fixture and use its content.
 */
#include "features/games/compose/compose_question.h"

#include "domain/random_source.h"
#include "games_fixture.h"

#include <gtest/gtest.h>

namespace mirelto {
namespace {

using testing::await;

KanjiData kanji(const QString &literal, const QStringList &components, int jlpt = 5) {
    KanjiData k;
    k.literal = literal;
    k.jlpt = jlpt;
    k.components = components;
    return k;
}

// Tiles are shuffled, so they are compared as sets. A set hides duplicates, which is why the
// number of tiles is checked separately.
QSet<QString> asSet(const QStringList &l) { return QSet<QString>(l.cbegin(), l.cend()); }

TEST(ComposeTarget, DistinctFoldedFormsBetweenTwoAndFiveWithoutTheKanjiItself) {
    struct Case {
        const char *name;
        KanjiData k;
        bool target;
    };
    // Counting happens after folding: 化 becomes 亻, while 邦 and 阡 both become 阝. So 邦 with 邦 and 阡
    // has one form and fails, and adding 口 makes two. That row also shows that the kanji's own
    // literal is compared with the folded forms, since the raw list contains 邦. 木 with 木 and 一 has
    // two forms and fails only because it contains itself.
    const Case cases[] = {
        {"two forms", kanji("明", {"日", "月"}), true},
        {"variant folded to its radical", kanji("休", {"化", "木"}), true},
        {"five forms", kanji("X", {"一", "二", "三", "四", "五"}), true},
        {"one form", kanji("林", {"木", "木"}), false},
        {"no component", kanji("口", {}), false},
        {"six forms", kanji("森", {"一", "二", "三", "四", "五", "六"}), false},
        {"six entries, five forms", kanji("Y", {"一", "二", "三", "四", "五", "一"}), true},
        {"lists itself", kanji("木", {"木", "一"}), false},
        {"two variants of one radical count once", kanji("邦", {"邦", "阡"}), false},
        {"two variants of one radical and one more", kanji("邦", {"邦", "阡", "口"}), true},
        {"its own literal only after folding", kanji("亻", {"化", "木"}), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isComposeTarget(c.k), c.target);
    }
}

TEST(ComposeQuestionBuild, DistractorsFromLookAlikesFirstThenLevelFormsAllDifferent) {
    SeededRandomSource random(3);
    // The look-alikes' entries in stored order: 化 folds to an answer form, 本 is new, the empty
    // entry is skipped, 木 is an answer form, 一 is new, 本 is used already.
    const QList<KanjiData> similar = {kanji("体", {"化", "本", ""}), kanji("本", {"木", "一", "本"})};
    // Two answer forms leave six places. 本 and 一 are taken already, so four come from here: 木 is
    // an answer form, 口 and 日 are new, 一 is used, 月 and 女 complete the set. 子 and 宀 are never
    // reached.
    const QStringList level = {"木", "口", "日", "一", "月", "女", "子", "宀"};
    const auto q = buildComposeQuestion(kanji("休", {"化", "木"}), similar, level, random);
    ASSERT_TRUE(q);
    // The answer keeps the order of the kanji's own list, with 化 replaced by its folded form.
    EXPECT_EQ(q->components, QStringList({"亻", "木"}));
    ASSERT_EQ(q->tiles.size(), 8);
    // 本 and 一 come from the look-alikes; the rest are the level's first new forms in order.
    EXPECT_EQ(asSet(q->tiles), asSet({"亻", "木", "本", "一", "口", "日", "月", "女"}));
    EXPECT_FALSE(q->tiles.contains(QString()));
}

TEST(ComposeQuestionBuild, LookAlikesAloneCanFillEveryTileAndStopTheWalk) {
    SeededRandomSource random(1);
    // Three answer forms need five distractors: four come from the first look-alike and 五 from the
    // second. The walk stops there, so neither 六 nor the level forms 口 and 女 appear.
    const QList<KanjiData> similar = {kanji("A", {"一", "二", "三", "四"}),
                                      kanji("B", {"五", "六", "七", "八"})};
    const auto q = buildComposeQuestion(kanji("明", {"日", "月", "田"}), similar, {"口", "女"}, random);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->components.size(), 3);
    EXPECT_EQ(asSet(q->tiles), asSet({"日", "月", "田", "一", "二", "三", "四", "五"}));
}

TEST(ComposeQuestionBuild, TooFewNewFormsOrNoTargetGivesNothing) {
    SeededRandomSource random(1);
    // 2 answer forms need 6 distractors; only 5 new forms exist (木 repeats an answer form).
    EXPECT_FALSE(buildComposeQuestion(kanji("休", {"化", "木"}), {kanji("体", {"化", "木", "本"})},
                                      {"一", "二", "三", "四", "木"}, random));
    // Seven level forms would be plenty; the refusal comes from 林 itself, which has only the form
    // 木.
    EXPECT_FALSE(buildComposeQuestion(kanji("林", {"木", "木"}), {}, {"一", "二", "三", "四", "五", "六", "七"},
                                      random));
}

TEST(ComposeQuestionBuild, TilesAreShuffledWithTheGivenSource) {
    const KanjiData target = kanji("明", {"日", "月"});
    // Six forms are exactly what a two-form target needs, so every seed gets the same eight tiles
    // and only their order can differ. That also makes it possible to dereference the result
    // directly.
    const QStringList level = {"一", "二", "三", "四", "五", "六"};
    QSet<QStringList> orders;
    for (int seed = 0; seed < 8; ++seed) {
        SeededRandomSource random(seed);
        orders.insert(buildComposeQuestion(target, {}, level, random)->tiles);
    }
    // Two seeds may happen to give the same order, so the test asks for more than one order, not
    // for eight.
    EXPECT_GT(orders.size(), 1);
}

TEST(ComposeLevelForms, CountedUnderTheirFormMostFrequentFirstTiesByText) {
    // 亻 counts 化 and 亻 together (3); 木 is listed twice by one kanji (2); 口 and 一 tie at 1.
    const QList<QStringList> lists = {{"化", "木", "木"}, {"亻", "口"}, {"化", "一"}};
    // The tie at 1 is settled by character order: 一 (U+4E00) comes before 口 (U+53E3).
    EXPECT_EQ(orderedLevelForms(lists), QStringList({"亻", "木", "一", "口"}));
}

class ComposeServiceTest : public testing::GamesTest {
protected:
    // Every call gives a service with its own target list and cursor over the same repositories.
    // The fixed seed makes the shuffle repeatable.
    ComposeGameService makeService() {
        return ComposeGameService(*content, *progress, std::make_shared<SeededRandomSource>(11));
    }
};

TEST_F(ComposeServiceTest, OpensWithFourStudiedTargetsNotThree) {
    // Targets are gathered across card types: 休 and 体 come from meaning cards, 明 from a reading
    // card.
    addCards(CardType::kanjiMeaning, {"休", "体", "林", "木"});
    addCards(CardType::kanjiReading, {"明"});
    {
        auto service = makeService();
        EXPECT_FALSE(await(service.isAvailable()));  // 休 体 明: 林 and 木 are no targets
    }
    addCards(CardType::meaningToKanji, {"好", "未知"});  // a literal the content lacks is dropped
    // A new service is needed to see the added cards, as the earlier one keeps the list it has
    // read.
    auto service = makeService();
    EXPECT_TRUE(await(service.isAvailable()));
    EXPECT_EQ(service.targets().size(), 4);
}

TEST_F(ComposeServiceTest, WalksTheShuffledListThenReshufflesAtTheWrap) {
    addCards(CardType::kanjiMeaning, {"休", "体", "明", "好", "字"});
    auto service = makeService();
    // isAvailable() loads the list, so it has to run first. The lambda returns a copy, which keeps
    // the first order for comparison after the service reshuffles.
    const QList<KanjiData> firstOrder = [&] {
        await(service.isAvailable());
        return service.targets();
    }();
    ASSERT_EQ(firstOrder.size(), 5);
    for (int i = 0; i < 5; ++i) {
        const auto q = await(service.nextQuestion());
        ASSERT_TRUE(q);
        EXPECT_EQ(q->target.literal, firstOrder[i].literal);
        EXPECT_EQ(q->tiles.size(), 8);
    }
    // The fifth question uses up the list and puts the cursor back at the start.
    EXPECT_EQ(service.cursor(), 0);
    // After the wrap the same kanji may come again; excluding the last one makes it come last.
    const QString last = firstOrder.last().literal;
    QSet<QString> seen;
    for (int i = 0; i < 4; ++i) seen.insert(await(service.nextQuestion({last}))->target.literal);
    EXPECT_FALSE(seen.contains(last));
    EXPECT_EQ(seen.size(), 4);
}

TEST_F(ComposeServiceTest, ExcludedTargetsAreTriedLastNotSkipped) {
    addCards(CardType::kanjiMeaning, {"休", "体", "明", "好"});
    auto service = makeService();
    await(service.isAvailable());
    const QList<KanjiData> order = service.targets();
    QSet<QString> all;
    for (const auto &k : order) all.insert(k.literal);
    // With every target excluded the service still answers, falling back to the first one in its
    // order; exclusion is a preference and not a ban.
    const auto q = await(service.nextQuestion(all));
    ASSERT_TRUE(q);
    EXPECT_EQ(q->target.literal, order.first().literal);

    QSet<QString> allButThird = all;
    allButThird.remove(order[3].literal);
    // The only target not excluded is at index 3, the last of four. The walk passes the others to
    // reach it, and the cursor then wraps to 0.
    EXPECT_EQ(await(service.nextQuestion(allButThird))->target.literal, order[3].literal);
    EXPECT_EQ(service.cursor(), 0);
}

// N4 holds only 会 (人 云): its level offers no new forms, so it can never be asked.
TEST_F(ComposeServiceTest, AnUnbuildableTargetIsSkippedAndNoneBuildableLeavesTheCursor) {
    addCards(CardType::kanjiMeaning, {"会", "休"});
    auto service = makeService();
    // Too few targets to open the game, but nextQuestion() does not depend on that and still
    // serves 休 below.
    EXPECT_FALSE(await(service.isAvailable()));
    // Three draws from two targets pass the position of 会 wherever the shuffle put it.
    for (int i = 0; i < 3; ++i) {
        const auto q = await(service.nextQuestion());
        ASSERT_TRUE(q);
        EXPECT_EQ(q->target.literal, QStringLiteral("休"));
    }
}

TEST_F(ComposeServiceTest, NoBuildableCandidateGivesNothingAndLeavesTheCursor) {
    addCards(CardType::kanjiMeaning, {"会"});
    auto service = makeService();
    EXPECT_FALSE(await(service.nextQuestion()));
    // 会 stays in the list because it meets the rule for a target. That no question can be built
    // from it only shows when one is asked for.
    EXPECT_EQ(service.targets().size(), 1);
    EXPECT_EQ(service.cursor(), 0);
}

TEST_F(ComposeServiceTest, TheTargetListIsReadOncePerService) {
    addCards(CardType::kanjiMeaning, {"休", "体", "明"});
    auto service = makeService();
    EXPECT_FALSE(await(service.isAvailable()));
    addCards(CardType::kanjiMeaning, {"好", "字"});
    // There are five studied targets by now, but this service still counts the three it read
    // first; the new one on the next line sees them all.
    EXPECT_FALSE(await(service.isAvailable()));
    EXPECT_TRUE(await(makeService().isAvailable()));
}

TEST_F(ComposeServiceTest, FoldedComponentsGiveOneSlotPerForm) {
    addCards(CardType::kanjiMeaning, {"邦"});
    auto service = makeService();
    const auto q = await(service.nextQuestion());
    ASSERT_TRUE(q);
    EXPECT_EQ(q->components, QStringList({"阝", "口"}));
    // A duplicate would shrink the set, so a size of 8 means that all the tiles differ.
    EXPECT_EQ(asSet(q->tiles).size(), 8);
}

}  // namespace
}  // namespace mirelto
