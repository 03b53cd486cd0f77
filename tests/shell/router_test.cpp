// The route table and the router's verbs.
#include "app/router/router.h"

#include <gtest/gtest.h>

using namespace mirelto;

namespace {
// Reduces a page stack to its ids, parents first, so one comparison covers content, order and
// depth.
std::vector<QString> routeIds(const std::vector<PageSpec> &pages) {
    std::vector<QString> out;
    for (const auto &p : pages) out.push_back(p.routeId);
    return out;
}
}  // namespace

TEST(RouteTable, ResolvesEveryLocationToItsPagesParentsFirst) {
    struct Case {
        const char *location;
        std::vector<QString> ids;
    };
    // A nested location yields its parents too: the final round gives three pages. The games have
    // no parent page, and a kanji page stands alone.
    const std::vector<Case> cases = {
        {"/", {"bootstrap"}},
        {"/onboarding", {"onboarding"}},
        {"/today", {"today"}},
        {"/today/session", {"today", "session"}},
        {"/today/summary", {"today", "summary"}},
        {"/today/summary/final-round", {"today", "summary", "finalRound"}},
        {"/games/intrusion", {"intrusion"}},
        {"/games/compose", {"compose"}},
        {"/games/kana-intrusion", {"kanaIntrusion"}},
        {"/games/read-word", {"readWord"}},
        {"/games/reading-race", {"readingRace"}},
        {"/browse", {"browse"}},
        {"/kana", {"kana"}},
        {"/kana/rules", {"kana", "kanaRules"}},
        {"/stamps", {"stamps"}},
        {"/kanji/日", {"kanjiDetail"}},
        {"/settings", {"settings"}},
        {"/settings/credits", {"settings", "credits"}},
        {"/settings/about", {"settings", "about"}},
    };
    for (const auto &c : cases) {
        auto pages = RouteTable::app().resolve(QString::fromUtf8(c.location));
        ASSERT_TRUE(pages) << c.location;
        EXPECT_EQ(routeIds(*pages), c.ids) << c.location;
        for (const auto &p : *pages) EXPECT_FALSE(p.qmlFile.isEmpty()) << c.location;
    }
    // Ties this list to the table: a route added without a row here makes the test fail.
    EXPECT_EQ(RouteTable::app().fullPaths().size(), cases.size());
}

TEST(RouteTable, UnknownLocationsMatchNothing) {
    // A shared prefix such as /games is no page, a surplus segment is not ignored, and a location
    // without its leading slash is refused.
    for (const char *loc : {"/games", "/games/unknown", "/today/nope", "/kanji", "/kanji/日/x",
                            "/settings/about/more", "", "today", "//", "/onboarding/x"}) {
        EXPECT_FALSE(RouteTable::app().resolve(QString::fromUtf8(loc))) << loc;
    }
}

TEST(RouteTable, KanaSystemQueryAndKanjiLiteral) {
    struct Case {
        const char *location;
        QVariant system;
    };
    // Only the exact lower-case names are passed on. Katakana with a capital, an empty value and a
    // missing query all give an invalid variant, yet the page still opens.
    const std::vector<Case> cases = {
        {"/kana?system=katakana", "katakana"},
        {"/kana?system=hiragana", "hiragana"},
        {"/kana?system=Katakana", {}},
        {"/kana?system=", {}},
        {"/kana", {}},
    };
    for (const auto &c : cases) {
        auto pages = RouteTable::app().resolve(c.location);
        ASSERT_TRUE(pages) << c.location;
        EXPECT_EQ(pages->back().params.value("system"), c.system) << c.location;
    }
    // The escapes are the UTF-8 bytes of 日. Both the escaped and the plain form must arrive as the
    // bare character.
    auto kanji = RouteTable::app().resolve(QStringLiteral("/kanji/%E6%97%A5"));
    ASSERT_TRUE(kanji);
    EXPECT_EQ(kanji->back().params.value("literal").toString(), QStringLiteral("日"));
    EXPECT_EQ(RouteTable::app().resolve(QStringLiteral("/kanji/木"))->back().params.value("literal").toString(),
              QStringLiteral("木"));
}

TEST(RouteTable, TheIntrusionGameKnowsWhetherItIsTheFinalRound) {
    // Uses EXPECT because an ASSERT returns without a value, which a lambda returning QVariant
    // can't do. If nothing resolves, the invalid variant fails the comparison too.
    const auto finalRound = [](const char *location) {
        auto pages = RouteTable::app().resolve(QString::fromUtf8(location));
        EXPECT_TRUE(pages) << location;
        return pages ? pages->back().params.value("finalRound") : QVariant();
    };
    EXPECT_EQ(finalRound("/today/summary/final-round"), QVariant(true));
    // The argument is an explicit false here, not merely absent.
    EXPECT_EQ(finalRound("/games/intrusion"), QVariant(false));
    auto summary = RouteTable::app().resolve(QStringLiteral("/today/summary/final-round"));
    ASSERT_TRUE(summary);
    // Index 1 is the summary, between Today and the final round.
    EXPECT_FALSE((*summary)[1].params.contains("finalRound")) << "the summary under it takes no argument";
    // A push of the final round keeps the argument on the pushed page.
    Router r(RouteTable::app());
    r.go("/today/summary");
    r.push("/today/summary/final-round");
    EXPECT_EQ(r.stack().back().params.value("finalRound"), QVariant(true));
}

TEST(Router, GoReplacesThePageStackAndKeepsTheCommonPrefix) {
    Router r(RouteTable::app());
    r.go("/");
    r.go("/today/summary");
    // Depth 2 and not 3: go() replaced the first page with Today and its summary instead of adding
    // to it.
    ASSERT_EQ(r.depth(), 2);
    EXPECT_EQ(r.stack()[0].location, "/today");
    EXPECT_TRUE(r.canPop());
    EXPECT_TRUE(r.pop());
    EXPECT_EQ(r.location(), "/today") << "popping the summary returns to Today";
    EXPECT_FALSE(r.canPop());
    // The last page can't be popped, so the stack doesn't become empty.
    EXPECT_FALSE(r.pop());

    r.go("/today/session");
    // Copied, because the next go() changes the stack it is read from.
    const QString todayKey = r.stack()[0].pageKey;
    r.go("/today/summary");
    // An equal key means that Today was kept, not built again, while only the page above it
    // changed.
    EXPECT_EQ(r.stack()[0].pageKey, todayKey);
    EXPECT_EQ(r.location(), "/today/summary");
}

TEST(Router, PushPutsOnlyTheLeafOnTopWithAUniqueKey) {
    Router r(RouteTable::app());
    r.go("/today");
    r.push("/settings/about");
    r.push("/settings/about");
    // Today plus two About pages make 3. The parent page, Settings, is not pushed along, as it
    // would be with go().
    ASSERT_EQ(r.depth(), 3);
    EXPECT_EQ(r.stack()[1].routeId, "about");
    // The same location is open twice, so the location alone can't identify a page.
    EXPECT_NE(r.stack()[1].pageKey, r.stack()[2].pageKey);
    // While there is a page to pop, the fallback is not used.
    r.back("/today");
    r.back("/today");
    EXPECT_EQ(r.location(), "/today");
    r.back("/settings");
    EXPECT_EQ(r.location(), "/settings") << "nothing to pop: back goes to the fallback";
}

// Any literal, one from an imported backup included, opens the page of exactly that literal.
TEST(Router, AKanjiLocationCarriesItsLiteralWhateverItHolds) {
    // Holds characters that have a meaning in a URL, path steps such as ".." and text that already
    // looks escaped.
    const char *literals[] = {"日", "a/b", "/", "?", "x?y=1", "#", "日#本", "%", "%41", "50%", "a b", "+",
                              "..", ".", "&;=", "日/本?#%"};
    for (const char *l : literals) {
        const QString literal = QString::fromUtf8(l);
        Router r(RouteTable::app());
        r.go("/today");
        // The literal must be escaped once and decoded once: %41 has to come back as %41, and a
        // second decoding would turn it into A. An unescaped slash would split it into two
        // segments and match no route.
        r.push(kanjiDetailLocation(literal));
        ASSERT_EQ(r.depth(), 2) << l;
        EXPECT_EQ(r.stack().back().routeId, "kanjiDetail") << l;
        EXPECT_EQ(r.stack().back().params.value("literal").toString(), literal) << l;
    }
}

TEST(Router, UnknownLocationShowsTheNotFoundPage) {
    Router r(RouteTable::app());
    r.go("/games/unknown");
    ASSERT_EQ(r.depth(), 1);
    // An unknown location still gives one page, which keeps the requested location as a parameter
    // and names a fallback to leave by.
    EXPECT_EQ(r.stack()[0].routeId, "notFound");
    EXPECT_EQ(r.stack()[0].fallback, "/");
    EXPECT_EQ(r.stack()[0].params.value("location").toString(), "/games/unknown");
}
