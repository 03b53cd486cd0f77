// The kana table and the kana rules over the real window and the real content: the system from
// the route, the panel with its strokes (two canvases for a composed kana), replay and numbers,
// and the rule cards with their examples.
#include "screens/support/ui_harness.h"

#include "app/providers/app_providers.h"
#include "app/theme/theme_state.h"
#include "data/progress/progress_database.h"
#include "data/sql/sqlite.h"
#include "support/await.h"

#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

using namespace mirelto;
using namespace mirelto::testing;

namespace {

// Fixture for the kana table, its panel and the rules page. Each test gets a fresh UiHarness, so
// focus, inserted rows and forced settings don't carry over to the next one. Tests that must
// change the database before the page reads it start the harness themselves instead of calling
// go().
class KanaScreens : public ::testing::Test {
protected:
    // Starts the app, waits for onboarding, fixes the window at 700 by 900 and pushes the location
    // on top. The size comes before the push so that the page is laid out once at the size the
    // scrolling tests rely on. `shown` names an item that proves the content has loaded, since the
    // location changes before the data is there. It returns void because the ASSERT macros need
    // that.
    void go(const QString &location, const QString &shown) {
        ASSERT_TRUE(ui.start());
        ASSERT_TRUE(ui.waitForLocation("/onboarding", 15000));
        ui.window()->resize(700, 900);
        ui.router().push(location);
        ASSERT_TRUE(ui.waitForLocation(location, 15000));
        ASSERT_TRUE(ui.waitForVisible(shown, 15000));
    }
    // Declared without options, so the harness defaults apply, automatic retry of failed loads
    // included.
    UiHarness ui;
};

// The query value is compared with its case: `katakana` opens the katakana table, while `Katakana`
// is no known value and leaves the table on hiragana.
TEST_F(KanaScreens, SystemComesOnlyFromAnExactQueryValue) {
    go("/kana?system=katakana", QString::fromUtf8("kana.cell.ア"));
    EXPECT_FALSE(ui.findVisible(QString::fromUtf8("kana.cell.あ")));
    ASSERT_TRUE(ui.click("kana.system.hiragana"));
    ASSERT_TRUE(ui.waitForVisible(QString::fromUtf8("kana.cell.あ")));
    // go() takes the place of the push used at the start, so the same page is reached with another
    // query value.
    ui.router().go("/kana?system=Katakana");
    ASSERT_TRUE(ui.waitForLocation("/kana?system=Katakana"));
    ASSERT_TRUE(ui.waitForVisible(QString::fromUtf8("kana.cell.あ")));
}

// The panel by keyboard alone: Enter on the focused replay button draws the strokes again, Enter
// on the focused Chiudi closes the panel.
TEST_F(KanaScreens, PanelButtonsTakeEnter) {
    go("/kana", QString::fromUtf8("kana.cell.か"));
    ASSERT_TRUE(ui.click(QString::fromUtf8("kana.cell.か")));
    ASSERT_TRUE(ui.waitForVisible("kana.panel.close"));
    ASSERT_TRUE(ui.waitForVisible(QString::fromUtf8("kana.strokes.か.0"), 5000));
    // Presses Tab until the named item has the focus, at most 8 times. The item is looked up again
    // on each round, so one that is replaced meanwhile leaves no stale pointer. The check comes
    // before the key press, hence the extra check after the loop for the eighth Tab. It returns
    // bool, and the caller asserts, because ASSERT can't be used in a function that returns a
    // value.
    const auto tabTo = [&](const QString &key) {
        for (int i = 0; i < 8; ++i) {
            QQuickItem *item = ui.findVisible(key);
            if (item && item->hasActiveFocus()) return true;
            ui.pressKey(Qt::Key_Tab);
        }
        QQuickItem *item = ui.findVisible(key);
        return item && item->hasActiveFocus();
    };
    ASSERT_TRUE(ui.findVisible("kana.replayStrokes"));
    ASSERT_TRUE(tabTo("kana.replayStrokes"));
    ui.pressKey(Qt::Key_Return);
    // The number at the end of the name counts the replays: か.0 is the first drawing and か.1 the
    // one after Enter. Waiting for か.1 therefore proves that the key reached the button.
    EXPECT_TRUE(ui.waitForVisible(QString::fromUtf8("kana.strokes.か.1"), 3000));
    ASSERT_TRUE(tabTo("kana.panel.close"));
    ui.pressKey(Qt::Key_Return);
    EXPECT_TRUE(ui.waitUntil([&] { return !ui.findVisible("kana.panel.close"); }, 3000));
}

// Checks the spoken name of a cell, the column layout and the panel of a kana with no card: status
// Nuovo and no review planned.
TEST_F(KanaScreens, CellSaysItsStatusAndThePanelDrawsTheStrokes) {
    go("/kana", QString::fromUtf8("kana.cell.か"));
    QQuickItem *cell = ui.findVisible(QString::fromUtf8("kana.cell.か"));
    EXPECT_EQ(UiHarness::accessibleName(cell), QString::fromUtf8("Kana か, ka, Nuovo"));
    // The ya row keeps its vowels' columns: や in the first, ゆ in the third, よ in the fifth.
    const qreal ya = ui.findVisible(QString::fromUtf8("kana.cell.や"))->mapToScene({0, 0}).x();
    // Positions are compared in scene coordinates, because cells of different rows need not share
    // a parent item.
    const qreal yu = ui.findVisible(QString::fromUtf8("kana.cell.ゆ"))->mapToScene({0, 0}).x();
    const qreal ka = cell->mapToScene({0, 0}).x();
    const qreal ki = ui.findVisible(QString::fromUtf8("kana.cell.き"))->mapToScene({0, 0}).x();
    EXPECT_NEAR(ya, ka, 0.5);
    // き stands one column right of か, so ki - ka is the width of one column with its gap. With a
    // step of 60, ゆ must lie 120 to the right of や, which leaves the second column empty.
    EXPECT_NEAR(yu - ya, 2 * (ki - ka), 0.5);

    ASSERT_TRUE(ui.click(QString::fromUtf8("kana.cell.か")));
    ASSERT_TRUE(ui.waitForVisible("kana.panel.close"));
    ASSERT_TRUE(ui.waitForVisible(QString::fromUtf8("kana.strokes.か.0"), 5000));
    EXPECT_EQ(ui.texts(ui.findVisible("kana.panel.nextReview")), QStringList{"Nessun ripasso programmato"});
    EXPECT_EQ(ui.texts(ui.findVisible("kana.panel.status")), QStringList{"Nuovo"});
    ASSERT_TRUE(ui.click("kana.panel.close"));
    // Closing may run a transition, so the test waits for the button to go instead of checking at
    // once.
    ASSERT_TRUE(ui.waitUntil([&] { return !ui.findVisible("kana.panel.close"); }));
}

// A composed kana such as きゃ is drawn as two characters, each on its own canvas, and both must
// obey the same two buttons.
TEST_F(KanaScreens, ComposedKanaHasTwoCanvasesThatReplayAndNumberTogether) {
    go("/kana", QString::fromUtf8("kana.cell.あ"));
    QQuickItem *cell = ui.find(QString::fromUtf8("kana.cell.きゃ"));
    ASSERT_TRUE(cell);
    // Calling the signal by name emits it directly, so the cell needn't lie under the pointer or
    // inside the visible part of the table.
    QMetaObject::invokeMethod(cell, "clicked");
    ASSERT_TRUE(ui.waitForVisible(QString::fromUtf8("kana.strokes.き.0"), 5000));
    ASSERT_TRUE(ui.waitForVisible(QString::fromUtf8("kana.strokes.ゃ.0"), 5000));
    // These pointers belong to the first drawing (.0). After the replay further down the canvases
    // are looked up again under .1.
    QQuickItem *big = ui.findVisible(QString::fromUtf8("kana.strokes.き.0"));
    QQuickItem *small = ui.findVisible(QString::fromUtf8("kana.strokes.ゃ.0"));
    EXPECT_TRUE(big->property("drawable").toBool());
    EXPECT_TRUE(small->property("drawable").toBool());
    EXPECT_DOUBLE_EQ(big->property("size").toDouble(), 130);
    // The small ゃ is drawn at 0.66 of the full size: 130 * 0.66 = 85.8.
    EXPECT_DOUBLE_EQ(small->property("size").toDouble(), 85.8);
    // Bottom edges aligned.
    EXPECT_NEAR(big->mapToScene({0, big->height()}).y(), small->mapToScene({0, small->height()}).y(), 0.5);

    // Numbers are switched on before the replay, so that the check on ゃ.1 shows the choice passing
    // to the new canvas.
    ASSERT_TRUE(ui.click("kana.strokeNumbers"));
    ASSERT_TRUE(ui.waitUntil([&] {
        return big->property("showNumbers").toBool() && small->property("showNumbers").toBool();
    }));
    ASSERT_TRUE(ui.click("kana.replayStrokes"));
    ASSERT_TRUE(ui.waitForVisible(QString::fromUtf8("kana.strokes.き.1")));
    ASSERT_TRUE(ui.waitForVisible(QString::fromUtf8("kana.strokes.ゃ.1")));
    // The old canvas must be gone, not merely covered: two drawings of き would otherwise lie on
    // top of each other.
    EXPECT_FALSE(ui.findVisible(QString::fromUtf8("kana.strokes.き.0")));
    EXPECT_TRUE(ui.findVisible(QString::fromUtf8("kana.strokes.ゃ.1"))->property("showNumbers").toBool());
}

TEST_F(KanaScreens, RulesShowFiveCardsWithTheirExamples) {
    go("/kana/rules", "kana.rule.voiced");
    // Streaming the topic into the expectation names the missing card, which the loop alone would
    // not tell.
    for (const char *topic : {"voiced", "composed", "sokuon", "longVowel", "nasal"})
        EXPECT_TRUE(ui.find(QStringLiteral("kana.rule.") + topic)) << topic;
    // The same word stands under two rules.
    EXPECT_TRUE(ui.find(QString::fromUtf8("kana.rule.example.voiced.がっこう")));
    EXPECT_TRUE(ui.find(QString::fromUtf8("kana.rule.example.sokuon.がっこう")));
    // The key holds the rule as well as the word. With the word alone, the がっこう under voiced and
    // the one under sokuon could not be told apart.
    const QStringList voiced = UiHarness::texts(ui.find(QString::fromUtf8("kana.rule.example.voiced.がっこう")));
    EXPECT_TRUE(voiced.contains("gakkou")) << voiced.join('|').toStdString();
    // Found by its reading: the written form is named.
    EXPECT_TRUE(voiced.contains(QString::fromUtf8("Forma scritta: 学校"))) << voiced.join('|').toStdString();

    ASSERT_TRUE(ui.click("kana.rulesReadWord"));
    ASSERT_TRUE(ui.waitForLocation("/games/read-word"));
}

// Fill and border of a cell follow its status: surface and thin outline for a new kana, the
// primary colour for one in study, the success colour for a consolidated one.
TEST_F(KanaScreens, CellsAreColouredByStudyStatus) {
    // The steps of go() are written out here because the cards must be in the database before the
    // page is pushed and reads them.
    ASSERT_TRUE(ui.start());
    ASSERT_TRUE(ui.waitForLocation("/onboarding", 15000));
    auto db = await(ui.host().container().future(progressDatabaseProvider));
    // Both rows have state 2. か has stability 30.0 and is expected as consolidated, き has 3.0 and
    // is expected as in study, and く gets no row, which makes it new. The transaction is awaited,
    // so the rows are there when the page loads.
    await(db->transaction([](sql::Database &d) {
        d.exec(QString::fromUtf8(
            "INSERT INTO cards (item_type, element_key, state, step, stability, difficulty, due, last_review, "
            "review_count, created_at, updated_at) VALUES "
            "('kanaReading', 'か', 2, NULL, 30.0, 5.0, '2026-03-20T08:00:00.000000Z', '2026-03-01T08:00:00.000000Z', "
            "6, '2026-01-01T08:00:00.000000Z', '2026-03-01T08:00:00.000000Z'), "
            "('kanaReading', 'き', 2, NULL, 3.0, 5.0, '2020-03-20T08:00:00.000000Z', '2026-03-01T08:00:00.000000Z', "
            "2, '2026-01-01T08:00:00.000000Z', '2026-03-01T08:00:00.000000Z')"));
    }));
    ui.window()->resize(700, 900);
    ui.router().push("/kana");
    ASSERT_TRUE(ui.waitForLocation("/kana", 15000));
    ASSERT_TRUE(ui.waitForVisible(QString::fromUtf8("kana.cell.か"), 15000));
    // A cell is a control whose frame is a separate item in its `background` property. The lambda
    // doesn't test for null, so call it for cells already known to be visible.
    auto background = [&](const char *literal) {
        return ui.findVisible(QString::fromUtf8(literal))->property("background").value<QQuickItem *>();
    };
    const ThemeState &theme = ui.host().theme();
    QQuickItem *ka = background("kana.cell.か");
    QQuickItem *ki = background("kana.cell.き");
    QQuickItem *ku = background("kana.cell.く");
    // `border` is a grouped QML property: from C++ it is read as an object of its own, and the
    // colour is then read from that object.
    EXPECT_EQ(ka->property("border").value<QObject *>()->property("color").value<QColor>(), theme.success());
    EXPECT_EQ(ki->property("border").value<QObject *>()->property("color").value<QColor>(), theme.primary());
    // く has no card, so it shows the neutral look: thin outline, surface fill.
    EXPECT_EQ(ku->property("border").value<QObject *>()->property("color").value<QColor>(), theme.outlineVariant());
    EXPECT_DOUBLE_EQ(ku->property("border").value<QObject *>()->property("width").toDouble(), 1.0);
    EXPECT_EQ(ku->property("color").value<QColor>(), theme.surface());
    EXPECT_EQ(UiHarness::accessibleName(ui.findVisible(QString::fromUtf8("kana.cell.か"))),
              QString::fromUtf8("Kana か, ka, Consolidato"));
    // A due date in the past is still the next review.
    QMetaObject::invokeMethod(ui.findVisible(QString::fromUtf8("kana.cell.き")), "clicked");
    ASSERT_TRUE(ui.waitForVisible("kana.panel.nextReview"));
    // The label carries no year. き is due on 20 March 2020, a Friday, which gives "ven 20 mar".
    EXPECT_EQ(ui.texts(ui.findVisible("kana.panel.nextReview")), QStringList{"ven 20 mar"});
    EXPECT_EQ(ui.texts(ui.findVisible("kana.panel.status")), QStringList{"In studio"});
}

// Enter on a focused cell opens the panel, Esc closes it, and the focus returns to the same cell.
// し is used because it has an alternative reading to show, si.
TEST_F(KanaScreens, KeyboardOpensAndClosesThePanel) {
    go("/kana", QString::fromUtf8("kana.cell.あ"));
    QQuickItem *cell = ui.findVisible(QString::fromUtf8("kana.cell.し"));
    ASSERT_TRUE(cell);
    // The Tab reason makes this count as keyboard focus, which Qt Quick controls tell apart from
    // focus given by the mouse.
    cell->forceActiveFocus(Qt::TabFocusReason);
    ui.pressKey(Qt::Key_Return);
    ASSERT_TRUE(ui.waitForVisible(QString::fromUtf8("kana.strokes.し.0"), 5000));
    EXPECT_EQ(ui.texts(ui.findVisible("kana.panel.alternatives")), QStringList{"si"});
    ui.pressKey(Qt::Key_Escape);
    // The close button stands for the whole panel: once it is no longer visible, the panel has
    // closed.
    ASSERT_TRUE(ui.waitUntil([&] { return !ui.findVisible("kana.panel.close"); }));
    // The keyboard carries on from the kana it opened.
    EXPECT_TRUE(ui.waitUntil([&] { return cell->hasActiveFocus(); }, 2000));
}

// The back button of the rules must land on /kana, the page the rules were opened from.
TEST_F(KanaScreens, RulesBackGoesToTheTable) {
    go("/kana", QString::fromUtf8("kana.cell.あ"));
    ASSERT_TRUE(ui.click("kana.rulesButton"));
    ASSERT_TRUE(ui.waitForLocation("/kana/rules"));
    ASSERT_TRUE(ui.click("kana.rules.back"));
    ASSERT_TRUE(ui.waitForLocation("/kana"));
}

TEST_F(KanaScreens, ArrowsThroughTheCellsKeepTheFocusedOneInView) {
    go("/kana", QString::fromUtf8("kana.cell.あ"));
    QQuickItem *scroller = ui.find("kana.scroll");
    ASSERT_TRUE(scroller);
    // The walk needs a cell as its starting point, since the arrows act on the item that has the
    // focus.
    ui.findVisible(QString::fromUtf8("kana.cell.あ"))->forceActiveFocus(Qt::TabFocusReason);
    // Far enough to leave the first screenful: the base section alone holds 46 kana.
    for (int i = 0; i < 60; ++i) {
        ui.pressKey(Qt::Key_Right);
        QQuickItem *focused = ui.window()->activeFocusItem();
        // The focus must never get lost on the way: a null item here would mean that the next
        // arrow has no receiver.
        ASSERT_TRUE(focused);
        // The arrows may pass through a control that isn't a cell. The bounds below are meant for
        // cells, so such a stop is skipped.
        if (!focused->objectName().startsWith("kana.cell.")) continue;
        // The rectangle is mapped into the scroller's own coordinates, where 0 is the top of the
        // visible part and height() its bottom, so contentY is already accounted for. In a view
        // 600 high, a cell from 560 to 620 would fail because 620 exceeds 600.5.
        const QRectF inView = focused->mapRectToItem(scroller, QRectF(0, 0, focused->width(), focused->height()));
        ASSERT_GE(inView.top(), -0.5) << focused->objectName().toStdString();
        ASSERT_LE(inView.bottom(), scroller->height() + 0.5) << focused->objectName().toStdString();
    }
    // Without this the loop could pass on a table that never moved, with the focus staying in the
    // first screenful.
    EXPECT_GT(scroller->property("contentY").toDouble(), 0.0);
}

TEST_F(KanaScreens, WithReducedAnimationsThePanelOpensAndClosesAtOnce) {
    go("/kana", QString::fromUtf8("kana.cell.あ"));
    // Set after the page is open and before the panel is, so the panel has to follow the current
    // setting and not the one the page started with.
    ui.host().display().setPlatformDisablesAnimations(true);
    // A Qt Quick popup is a plain object and not an item, so it is looked up as a QObject child of
    // the page.
    QObject *panel = ui.currentPage()->findChild<QObject *>("kana.panel");
    ASSERT_TRUE(panel);
    QMetaObject::invokeMethod(ui.findVisible(QString::fromUtf8("kana.cell.か")), "clicked");
    // No frame has been drawn yet: a panel that still zooms in is not fully there.
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(panel->property("opacity").toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(panel->property("scale").toDouble(), 1.0);
    // `opened` turns true once the enter transition is over, so it is stricter than `visible`.
    EXPECT_TRUE(panel->property("opened").toBool());
    // No replay either, and the strokes are complete.
    EXPECT_FALSE(ui.findVisible("kana.replayStrokes"));
    QMetaObject::invokeMethod(panel, "close");
    QCoreApplication::processEvents();
    // One pass of the event loop is enough here because no exit transition may run. With one, the
    // panel would still be visible at this point.
    EXPECT_FALSE(panel->property("visible").toBool());
}

TEST_F(KanaScreens, RulesScrollByKeyboardDownToTheLastRule) {
    go("/kana/rules", "kana.rulesReadWord");
    QQuickItem *scroller = ui.findVisible("kana.rules.scroll");
    QQuickItem *last = ui.find("kana.rule.nasal");
    ASSERT_TRUE(scroller && last);
    // Tells whether the whole card lies inside the visible part. There is no tolerance: a card cut
    // off by a fraction at either edge counts as not in view.
    auto inView = [&] {
        const QRectF r = last->mapRectToItem(scroller, QRectF(0, 0, last->width(), last->height()));
        return r.top() >= 0 && r.bottom() <= scroller->height();
    };
    // This precondition gives the test its meaning: if the card fitted at once, the paging loop
    // would end before its first key.
    ASSERT_FALSE(inView()) << "the last rule card lies below the first screenful";
    // The only control is at the top: the keys scroll the text below it.
    ui.findVisible("kana.rulesReadWord")->forceActiveFocus(Qt::TabFocusReason);
    // Stops at the first page that shows the whole card. The limit of 20 ends the loop if the keys
    // have no effect, and the next check then fails.
    for (int i = 0; i < 20 && !inView(); ++i) ui.pressKey(Qt::Key_PageDown);
    EXPECT_TRUE(inView());
    const double bottom = scroller->property("contentY").toDouble();
    // A single Up must move the text a little, so the arrows scroll as well as the page keys.
    ui.pressKey(Qt::Key_Up);
    EXPECT_LT(scroller->property("contentY").toDouble(), bottom);
    for (int i = 0; i < 20; ++i) ui.pressKey(Qt::Key_PageUp);
    // Twenty PageUp are more than the way down took, so this also checks that scrolling halts
    // exactly at the top instead of running past it.
    EXPECT_DOUBLE_EQ(scroller->property("contentY").toDouble(), 0.0);
}

// The whole visit by keyboard: the panel is opened from a cell with Enter, then replay and close
// are reached with Tab.
TEST_F(KanaScreens, PanelControlsWorkByKeyboard) {
    go("/kana", QString::fromUtf8("kana.cell.あ"));
    ui.findVisible(QString::fromUtf8("kana.cell.し"))->forceActiveFocus(Qt::TabFocusReason);
    ui.pressKey(Qt::Key_Return);
    ASSERT_TRUE(ui.waitForVisible(QString::fromUtf8("kana.strokes.し.0"), 5000));
    // Here the item is looked up once and kept, so it has to survive the Tab presses. A missing
    // item skips the loop and gives false.
    auto tabTo = [&](const QString &key) {
        QQuickItem *item = ui.findVisible(key);
        for (int i = 0; i < 8 && item && !item->hasActiveFocus(); ++i) ui.pressKey(Qt::Key_Tab);
        return item && item->hasActiveFocus();
    };
    ASSERT_TRUE(tabTo("kana.replayStrokes"));
    ui.pressKey(Qt::Key_Return);
    ASSERT_TRUE(ui.waitForVisible(QString::fromUtf8("kana.strokes.し.1")));
    ASSERT_TRUE(tabTo("kana.panel.close"));
    ui.pressKey(Qt::Key_Return);
    EXPECT_TRUE(ui.waitUntil([&] { return !ui.findVisible("kana.panel.close"); }));
}

// Renaming the table away makes the read of the statuses fail. The page must then offer a retry
// instead of the cells, while the system switch and the rules button go on working.
TEST_F(KanaScreens, StatusesThatFailToLoadGiveARetryAndLeaveTheSwitchUsable) {
    ASSERT_TRUE(ui.start());
    ASSERT_TRUE(ui.waitForLocation("/onboarding", 15000));
    auto db = await(ui.host().container().future(progressDatabaseProvider));
    // A table name can't be bound as an SQL parameter, so it is put into the text. The transaction
    // is awaited, which means the rename is in force when the lambda returns.
    auto rename = [&](const char *from, const char *to) {
        await(db->transaction([&](sql::Database &d) {
            d.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(QLatin1String(from), QLatin1String(to)));
        }));
    };
    rename("cards", "cards_away");
    ui.window()->resize(700, 900);
    ui.router().push("/kana");
    ASSERT_TRUE(ui.waitForLocation("/kana", 15000));
    ASSERT_TRUE(ui.waitForVisible("kana.retry", 15000));
    EXPECT_TRUE(ui.visibleTexts().contains(QString::fromUtf8("Non è stato possibile caricare i progressi.")));
    EXPECT_FALSE(ui.findVisible(QString::fromUtf8("kana.cell.あ")));
    // Katakana is chosen while the load is still failed. The retry below must then bring up ア,
    // which shows that the choice was kept.
    ASSERT_TRUE(ui.click("kana.system.katakana"));
    EXPECT_TRUE(ui.find("kana.system.katakana")->property("chosen").toBool());
    EXPECT_TRUE(ui.findVisible("kana.rulesButton")->isEnabled());
    // The table has to be back before the retry is clicked, or the second load would fail like the
    // first.
    rename("cards_away", "cards");
    ASSERT_TRUE(ui.click("kana.retry"));
    EXPECT_TRUE(ui.waitForVisible(QString::fromUtf8("kana.cell.ア"), 5000));
    EXPECT_FALSE(ui.findVisible("kana.retry"));
}

// The dimming layer must be nearly black in the dark theme as well: a light colour would brighten
// the page behind the panel instead of dimming it.
TEST_F(KanaScreens, ThePanelDimsThePageToBlackInTheDarkThemeToo) {
    go("/kana", QString::fromUtf8("kana.cell.あ"));
    ui.host().forceThemeMode(AppThemeMode::dark);
    ASSERT_TRUE(ui.click(QString::fromUtf8("kana.cell.か")));
    ASSERT_TRUE(ui.waitForVisible("kana.panel.close"));
    QQuickItem *barrier = ui.findVisible("kana.panel.barrier");
    ASSERT_TRUE(barrier);
    const QColor dim = barrier->property("color").value<QColor>();
    EXPECT_LT(dim.lightnessF(), 0.1);
    // An alpha of 0.54 is about 138 of 255. The tolerance of 0.01 covers the rounding of the
    // colour channels.
    EXPECT_NEAR(dim.alphaF(), 0.54, 0.01);
}

}  // namespace
