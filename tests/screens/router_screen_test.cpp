// The router over the real window: every route shows a page; go, push, pop, back; not found.
#include "screens/support/ui_harness.h"

#include "app/router/route_table.h"

#include <QQmlContext>
#include <QQmlExpression>
#include <QTest>

#include <gtest/gtest.h>

using namespace mirelto;
using namespace mirelto::testing;

namespace {

// googletest builds a new fixture object for each test, so a page stack left by one test does not
// reach the next.
class RouterScreen : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ui.start());
        // The bootstrap leaves "/" by itself. Waiting for that here keeps its navigation from
        // landing on top of a test's first go.
        ASSERT_TRUE(ui.waitForLocation("/onboarding", 15000));
    }
    UiHarness ui;
};

}  // namespace

TEST_F(RouterScreen, EveryRouteOfTheTableShowsItsScreen) {
    for (QString path : RouteTable::app().fullPaths()) {
        if (path == "/") continue;  // the bootstrap navigates away by itself
        // A placeholder segment becomes a real character, so "/x/:literal" turns into "/x/日"; a
        // path without one is unchanged. The loop variable is a copy because of this edit.
        path.replace(":literal", QString::fromUtf8("日"));
        ui.router().go(path);
        ASSERT_TRUE(ui.waitForLocation(path)) << path.toStdString();
        QQuickItem *page = ui.currentPage();
        ASSERT_TRUE(page) << path.toStdString();
        // The location string can match while the wrong page is on top, so the page's own spec is
        // compared too.
        EXPECT_EQ(page->property("pageSpec").toMap().value("location").toString(), path);
        EXPECT_FALSE(ui.texts(page).isEmpty()) << path.toStdString();
    }
}

TEST_F(RouterScreen, GoPushPopAndBackMoveTheStackView) {
    ui.router().go("/settings/credits");
    ASSERT_TRUE(ui.waitForLocation("/settings/credits"));
    // A go builds the parents as well: /settings lies under /settings/credits, depth 2. The push
    // below adds one page to that, depth 3.
    EXPECT_EQ(ui.find("router.outlet")->property("depth").toInt(), 2);

    ui.router().push("/stamps");
    ASSERT_TRUE(ui.waitForLocation("/stamps"));
    EXPECT_EQ(ui.find("router.outlet")->property("depth").toInt(), 3);
    EXPECT_TRUE(ui.router().canPop());

    // A screen's back pops when it can...
    ASSERT_TRUE(ui.click("stamps.back"));
    ASSERT_TRUE(ui.waitForLocation("/settings/credits"));
    ASSERT_TRUE(ui.click("credits.back"));
    ASSERT_TRUE(ui.waitForLocation("/settings"));
    EXPECT_FALSE(ui.router().canPop());

    // ...and otherwise goes to its parent location.
    ui.router().go("/kana/rules");
    ASSERT_TRUE(ui.waitForLocation("/kana/rules"));
    // The stack is /kana and /kana/rules. This pop leaves /kana alone, so its back button has
    // nothing to pop and must use the parent location.
    ui.router().pop();
    ASSERT_TRUE(ui.waitForLocation("/kana"));
    ASSERT_TRUE(ui.click("kana.back"));
    ASSERT_TRUE(ui.waitForLocation("/today"));
}

TEST_F(RouterScreen, KeepsTheCommonPageAcrossAGo) {
    ui.router().go("/settings/credits");
    ASSERT_TRUE(ui.waitForLocation("/settings/credits"));
    QQuickItem *outlet = ui.find("router.outlet");
    // Pages below the top are created lazily; force the settings page into being.
    auto pageAt0 = [&] {
        // The expression runs in the outlet's own QML context, where the name StackView resolves.
        // ForceLoad creates the item if it does not exist yet.
        QQmlExpression e(qmlContext(outlet), outlet, "get(0, StackView.ForceLoad)");
        return e.evaluate().value<QQuickItem *>();
    };
    QQuickItem *settingsPage = pageAt0();
    ASSERT_TRUE(settingsPage);
    ui.router().go("/settings/about");
    ASSERT_TRUE(ui.waitForLocation("/settings/about"));
    // The same address means the same item, so whatever state the page held survived the go.
    EXPECT_EQ(pageAt0(), settingsPage) << "the settings page is not rebuilt";
    ui.router().pop();
    ASSERT_TRUE(ui.waitForLocation("/settings"));
    EXPECT_EQ(ui.currentPage(), settingsPage);
}

TEST_F(RouterScreen, UnknownLocationShowsNotFoundAndItsButtonLeadsBackThroughTheBootstrap) {
    ui.router().go("/games/unknown");
    ASSERT_TRUE(ui.waitForLocation("/games/unknown"));
    EXPECT_EQ(ui.currentPage()->objectName(), "notFound");
    EXPECT_TRUE(ui.visibleTexts().contains("Pagina non trovata"));
    EXPECT_TRUE(ui.visibleTexts().contains("/games/unknown"));
    // Counted after the go to the unknown location. The button's go to "/" adds one and the
    // bootstrap's go adds one; a bootstrap that ran twice would give three.
    const int gosBefore = ui.router().goCount();
    ASSERT_TRUE(ui.click("notFound.home"));
    ASSERT_TRUE(ui.waitForLocation("/onboarding", 15000));
    EXPECT_EQ(ui.router().goCount(), gosBefore + 2) << "to / and then on, once";
}

TEST_F(RouterScreen, KanjiLiteralReachesThePage) {
    ui.router().push(QString::fromUtf8("/kanji/水"));
    ASSERT_TRUE(ui.waitForLocation(QString::fromUtf8("/kanji/水")));
    const QVariantMap page = ui.currentPage()->property("pageSpec").toMap();
    EXPECT_EQ(page.value("params").toMap().value("literal").toString(), QString::fromUtf8("水"));
    EXPECT_TRUE(ui.visibleTexts().contains("Scheda del kanji"));
}

TEST_F(RouterScreen, GoThatKeepsTwoPagesPopsOnlyAboveThem) {
    // Three pages: /today, summary, final-round. The push makes four, and the go to /today/summary
    // must bring that down to two.
    ui.router().go("/today/summary/final-round");
    ASSERT_TRUE(ui.waitForLocation("/today/summary/final-round"));
    ui.router().push("/settings");
    ASSERT_TRUE(ui.waitForLocation("/settings"));
    // Same first two pages: only the pushed page and the final round go.
    ui.router().go("/today/summary");
    ASSERT_TRUE(ui.waitForLocation("/today/summary"));
    EXPECT_EQ(ui.find("router.outlet")->property("depth").toInt(), 2);
    EXPECT_EQ(ui.currentPage()->property("pageSpec").toMap().value("routeId").toString(), "summary");
}
