// The stamps screen on the real content: the empty state, the collection with kanji and kana-row
// seals, and a seal leading to its kanji page or kana table, by mouse and by keyboard.

#include "app/providers/app_providers.h"
#include "app/providers/settings_controller.h"
#include "data/content/content_repository.h"
#include "data/progress/progress_repository.h"
#include "features/stamps/stamps_collection.h"
#include "screens/support/ui_harness.h"
#include "support/await.h"

#include <QTest>

#include <cmath>

#include <gtest/gtest.h>

namespace mirelto::screens {
namespace {

using testing::UiHarness;
using mirelto::testing::await;

// Writes the row straight into the progress database, past the stamps provider. Each row gets the
// same fixed time, so seals read 10/3/2026 and tie on date. A missing level is stored as NULL,
// which is how the tests here enter kana rows. Call it before the page is opened; with the page
// already open, stampsCollectionProvider must be invalidated afterwards, as the screenshot test
// does.
void addStamp(UiHarness &ui, const QString &literal, std::optional<int> jlpt) {
    auto repo = await(ui.host().container().future(progressRepositoryProvider));
    // The values are bound, not spliced into the SQL, so literals such as "?x" or "%41" go in
    // unchanged.
    await(repo->database().customStatement(
        QStringLiteral("INSERT INTO stamps (literal, obtained_at, jlpt) VALUES (?, ?, ?)"),
        {literal, QStringLiteral("2026-03-10T08:00:00.000Z"),
         jlpt ? sql::Value(std::int64_t(*jlpt)) : sql::null()}));
}

// Reads the current settings, changes the one field and saves the whole object, so the other
// settings keep their values. The save is awaited, so a page opened after this call starts from
// the new scope.
void setKanaScope(UiHarness &ui, KanaScope scope) {
    rx::Container &c = ui.host().container();
    AppSettings s = await(c.future(settingsProvider));
    s.kanaScope = scope;
    await(c.notifier(settingsProvider).save(s));
}

// Lets the bootstrap screen make its one move first, so it can't replace the stamps page.
void openStamps(UiHarness &ui) {
    // An ASSERT that fails in a helper leaves only the helper; the calling test then goes on to
    // its own next wait.
    ASSERT_TRUE(ui.waitUntil([&] { return ui.router().location() != QLatin1String("/"); }, 30000));
    ui.router().go(QStringLiteral("/stamps"));
    // Returns only when the page is on top and its transition has ended, so a click or key sent
    // next doesn't fall into a moving stack.
    ASSERT_TRUE(ui.waitForLocation(QStringLiteral("/stamps"), 30000));
}

TEST(StampsScreen, WithoutStampsAndKanaItShowsTheEmptyState) {
    UiHarness ui;
    ASSERT_TRUE(ui.start());
    openStamps(ui);
    ASSERT_TRUE(ui.waitForVisible(QStringLiteral("stamps.empty"), 30000));
    const QStringList texts = UiHarness::texts(ui.findVisible(QStringLiteral("stamps.empty")));
    EXPECT_TRUE(texts.contains(QStringLiteral("La collezione è ancora vuota")));
    // findVisible gives null for a hidden item as well as for a missing one, so this holds even if
    // the collection exists but isn't shown.
    EXPECT_EQ(ui.findVisible(QStringLiteral("stamps.collection")), nullptr);
}

TEST(StampsScreen, ShowsEarnedSealsByLevelAndKanaSystemAndOpensWhatTheyStampFor) {
    UiHarness ui;
    ASSERT_TRUE(ui.start());
    // One kanji of level 5 and one kana row without a level: the total below is therefore 2, while
    // the level 5 card and the hiragana card count 1 each.
    addStamp(ui, QStringLiteral("日"), 5);
    addStamp(ui, QStringLiteral("kana:hiragana:ka"), std::nullopt);
    openStamps(ui);
    ASSERT_TRUE(ui.waitForVisible(QStringLiteral("stamps.collection"), 30000));

    // Kana scope none, yet a kana-row stamp was earned: the kana cards are shown.
    ASSERT_TRUE(ui.findVisible(QStringLiteral("stamps.kana")));
    const QStringList total = UiHarness::texts(ui.findVisible(QStringLiteral("stamps.total")));
    ASSERT_EQ(total.size(), 1);
    // Only the earned part is pinned here, so the number after "su" may move with the content. The
    // card counts below do pin theirs, 103 and 27.
    EXPECT_TRUE(total[0].startsWith(QStringLiteral("Timbri ottenuti: 2 su "))) << total[0].toStdString();
    EXPECT_EQ(UiHarness::texts(ui.findVisible(QStringLiteral("stamps.level.5.count"))),
              QStringList{QStringLiteral("Ottenuti 1 / 103")});
    EXPECT_EQ(UiHarness::texts(ui.findVisible(QStringLiteral("stamps.kana.hiragana.count"))),
              QStringList{QStringLiteral("Ottenuti 1 / 27")});
    EXPECT_TRUE(UiHarness::texts(ui.findVisible(QStringLiteral("stamps.kana.katakana")))
                    .contains(QStringLiteral("Nessun timbro ancora per queste righe.")));
    EXPECT_TRUE(UiHarness::texts(ui.findVisible(QStringLiteral("stamps.level.1")))
                    .contains(QStringLiteral("Nessun timbro ancora in questo livello.")));

    QQuickItem *kanji = ui.findVisible(QStringLiteral("stamps.item.日"));
    ASSERT_TRUE(kanji);
    // The stored 2026-03-10 is announced day first and without leading zeros.
    EXPECT_EQ(UiHarness::accessibleName(kanji), QStringLiteral("Timbro del kanji 日, ottenuto il 10/3/2026"));

    ASSERT_TRUE(ui.click(QStringLiteral("stamps.item.kana:hiragana:ka")));
    // The whole location is compared, query included: the seal of the row "ka" must lead to the
    // hiragana table and not just to the kana page.
    ASSERT_TRUE(ui.waitForLocation(QStringLiteral("/kana?system=hiragana"))) << ui.router().location().toStdString();
    ui.router().pop();
    // Waits out the pop's transition before the seal is looked up again and given the focus; the
    // pointer found before the round trip isn't relied on.
    ASSERT_TRUE(ui.waitForLocation(QStringLiteral("/stamps")));

    // By keyboard: the seal takes the focus and Enter opens it.
    kanji = ui.findVisible(QStringLiteral("stamps.item.日"));
    ASSERT_TRUE(kanji);
    kanji->forceActiveFocus(Qt::TabFocusReason);
    // A key goes to whatever holds the active focus, so Enter is sent only once the seal has it.
    ASSERT_TRUE(ui.waitUntil([&] { return kanji->hasActiveFocus(); }));
    ui.pressKey(Qt::Key_Return);
    EXPECT_TRUE(ui.waitForLocation(QStringLiteral("/kanji/日")));
}

// A stamp whose literal came from an imported backup opens the page of that very literal, as the
// browser's tiles do, even when it holds characters that mean something in a location.
TEST(StampsScreen, ASealWithAnyLiteralOpensThePageOfThatLiteral) {
    UiHarness ui;
    ASSERT_TRUE(ui.start());
    // Unescaped in a location, "/" would split the path, "?" would start a query, "#" would start
    // a fragment, and "%41" would be decoded to "A".
    const QStringList literals = {QStringLiteral("日/本"), QStringLiteral("?x"), QStringLiteral("#"),
                                  QStringLiteral("%41")};
    for (const QString &l : literals) addStamp(ui, l, 5);
    openStamps(ui);
    ASSERT_TRUE(ui.waitForVisible(QStringLiteral("stamps.collection"), 30000));
    // Taken with the stamps page on top. Each turn of the loop pushes one page and pops it again,
    // so the same depth serves for every literal.
    const int depth = ui.router().depth();
    for (const QString &l : literals) {
        ASSERT_TRUE(ui.click(QStringLiteral("stamps.item.") + l)) << l.toStdString();
        // Waits on the depth and not on a location string, so the test doesn't depend on how the
        // literal is escaped there.
        ASSERT_TRUE(ui.waitUntil([&] { return ui.router().depth() == depth + 1; })) << l.toStdString();
        EXPECT_EQ(ui.router().stack().back().routeId, QStringLiteral("kanjiDetail")) << l.toStdString();
        // The parameter must be the raw literal: for "%41" a result of "A" would mean it was
        // decoded once too often.
        EXPECT_EQ(ui.router().stack().back().params.value(QStringLiteral("literal")).toString(), l);
        ui.router().pop();
        ASSERT_TRUE(ui.waitForLocation(QStringLiteral("/stamps")));
    }
}

TEST(StampsScreen, WithKanaInScopeButNoStampsShowsEveryCardEmpty) {
    UiHarness ui;
    ASSERT_TRUE(ui.start());
    // A scope other than none is enough to replace the empty state with the collection, even with
    // no stamps. Choosing katakana alone still shows the hiragana card too.
    setKanaScope(ui, KanaScope::katakana);
    openStamps(ui);
    ASSERT_TRUE(ui.waitForVisible(QStringLiteral("stamps.collection"), 30000));
    EXPECT_TRUE(ui.findVisible(QStringLiteral("stamps.kana.hiragana")));
    EXPECT_TRUE(ui.findVisible(QStringLiteral("stamps.kana.katakana")));
    for (int level = 5; level >= 1; --level)
        EXPECT_TRUE(ui.findVisible(QStringLiteral("stamps.level.%1").arg(level))) << level;
}

TEST(StampsScreen, TheEmptyStateStandsInTheMiddleOfThePage) {
    UiHarness ui;
    ASSERT_TRUE(ui.start());
    ui.window()->resize(1280, 800);
    openStamps(ui);
    ASSERT_TRUE(ui.waitForVisible(QStringLiteral("stamps.empty"), 30000));
    QQuickItem *page = ui.findVisible(QStringLiteral("stamps.empty"));
    const QStringList texts = UiHarness::texts(page);
    // The page keeps its content in a contentItem, whose first child is the block to measure.
    // value(0) gives null when there are no children, which the next assertion catches.
    QQuickItem *body = page->property("contentItem").value<QQuickItem *>()->childItems().value(0);
    ASSERT_TRUE(body);
    // Until the layout has run the height can be 0, and the margins computed from it would mean
    // nothing.
    ASSERT_TRUE(ui.waitUntil([&] { return body->height() > 0; }));
    const double above = body->y();
    // What is left under the block: in a page 700 high, a block at y 250 that is 200 high leaves
    // 700 - 250 - 200 = 250, equal to the space above. The tolerance of 2 allows for rounding.
    const double below = page->height() - body->y() - body->height();
    EXPECT_NEAR(above, below, 2.0) << above << " above, " << below << " below";
}

// Relative luminance as WCAG defines it: each sRGB channel is made linear, then weighted. The
// weights add up to 1, so black gives 0 and white gives 1.
double luminance(const QColor &c) {
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The order of the arguments doesn't matter, as the lighter colour always goes on top. Equal
// colours give 1, black and white give 1.05 / 0.05 = 21; the 0.05 also keeps the divisor above
// zero.
double contrast(const QColor &a, const QColor &b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The tooltip is where a seal shows its date: it must be readable in both themes.
TEST(StampsScreen, ASealsTooltipIsReadableInBothThemes) {
    // Each theme gets an application started afresh, and the trace puts the theme's name into any
    // failure message.
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        UiHarness ui;
        ASSERT_TRUE(ui.start());
        ui.host().forceThemeMode(dark ? AppThemeMode::dark : AppThemeMode::light);
        addStamp(ui, QStringLiteral("日"), 5);
        openStamps(ui);
        ASSERT_TRUE(ui.waitForVisible(QStringLiteral("stamps.item.日"), 30000));
        // The tooltip is brought up by keyboard focus; the test moves no mouse.
        ui.findVisible(QStringLiteral("stamps.item.日"))->forceActiveFocus(Qt::TabFocusReason);
        QQuickItem *text = nullptr;
        ASSERT_TRUE(ui.waitUntil([&] {
            // Several items can carry this name, so the one wanted is picked by being visible and
            // by holding the date. The wait ends as soon as one matches.
            for (QQuickItem *i : ui.findAll(QStringLiteral("stamps.item.tooltip")))
                if (i->isVisible() && i->property("text").toString().contains(QStringLiteral("10/3/2026"))) text = i;
            return text != nullptr;
        }, 3000));
        QQuickItem *background = nullptr;
        for (QQuickItem *i : ui.findAll(QStringLiteral("stamps.item.tooltip.background"))) background = i;
        ASSERT_TRUE(background);
        const QColor ink = text->property("color").value<QColor>();
        const QColor paper = background->property("color").value<QColor>();
        // 4.5 is the WCAG AA minimum for text of normal size.
        EXPECT_GE(contrast(ink, paper), 4.5) << ink.name().toStdString() << " on " << paper.name().toStdString();
    }
}

// With many seals, Tab walks through them and the page follows the focus.
TEST(StampsScreen, ASealReachedByTheArrowsIsScrolledIntoView) {
    UiHarness ui;
    ASSERT_TRUE(ui.start());
    // Small enough that forty seals don't fit at once; the check on contentY below depends on
    // that.
    ui.window()->resize(700, 500);
    QStringList n5;
    for (const KanjiData &k : await(ui.host().container().future(contentRepositoryProvider))->kanjiForLevel(5, 40))
        n5 << k.literal;
    ASSERT_EQ(n5.size(), 40);
    n5.sort();  // stamps earned at one time are listed by literal
    // All forty share one time, so the page's order is that of the sorted list: n5[0] is the first
    // seal and n5[39] the last.
    for (int i = 0; i < 40; ++i) addStamp(ui, n5[i], 5);
    openStamps(ui);
    ASSERT_TRUE(ui.waitForVisible(QStringLiteral("stamps.collection"), 30000));
    QQuickItem *scroller = ui.findVisible(QStringLiteral("stamps.collection"));
    QQuickItem *first = ui.findVisible(QStringLiteral("stamps.item.") + n5[0]);
    ASSERT_TRUE(first);
    first->forceActiveFocus(Qt::TabFocusReason);
    // From index 0, 39 steps to the right end on index 39, provided that each key moves the focus
    // by exactly one seal.
    for (int i = 0; i < 39; ++i) ui.pressKey(Qt::Key_Right);
    QQuickItem *last = ui.find(QStringLiteral("stamps.item.") + n5[39]);
    ASSERT_TRUE(last);
    ASSERT_TRUE(last->hasActiveFocus());
    // In the scroller's own coordinates the visible part runs from 0 to its height. With a
    // scroller 400 high and a seal 60 high, y must lie between 0 and 340 for the seal to be wholly
    // in view.
    const QPointF top = last->mapToItem(scroller, QPointF(0, 0));
    EXPECT_GT(scroller->property("contentY").toDouble(), 0);
    EXPECT_GE(top.y(), 0);
    EXPECT_LE(top.y() + last->height(), scroller->height());
    // And back with the arrows to the first seal, which comes back into view.
    for (int i = 0; i < 39; ++i) ui.pressKey(Qt::Key_Left);
    ASSERT_TRUE(first->hasActiveFocus());
    // While the page is still scrolled down, the first seal maps to a negative y.
    EXPECT_GE(first->mapToItem(scroller, QPointF(0, 0)).y(), 0);
}

TEST(NewStampsSection, WithReducedAnimationsEverySealShowsSettledAtOnce) {
    UiHarness ui;
    ASSERT_TRUE(ui.start());
    rx::Container &c = ui.host().container();
    AppSettings s = await(c.future(settingsProvider));
    // Saved before the section is created, so the seals never see the setting switched off.
    s.reduceAnimations = true;
    await(c.notifier(settingsProvider).save(s));

    QQuickItem *section = ui.createInWindow(
        "import QtQuick\nimport Mirelto\nNewStampsSection { width: 600 }");
    ASSERT_TRUE(section);
    QVariantList items;
    for (const char *l : {"日", "月", "火"})
        items << QVariantMap{{"literal", QString::fromUtf8(l)}, {"glyph", QString::fromUtf8(l)},
                             {"label", QStringLiteral("Timbro del kanji ") + QString::fromUtf8(l)}};
    items << QVariantMap{{"literal", "kana:katakana:kya"}, {"glyph", QStringLiteral("キャ")},
                         {"label", QStringLiteral("Timbro della riga キャ キュ キョ (Katakana)")}};
    section->setProperty("stamps", items);
    // Were the seals staggered by 90 ms as in the next test, the fourth would be 270 ms behind the
    // first and wouldn't have settled after this short wait.
    QTest::qWait(20);
    for (const QVariant &v : items) {
        const QString key = QStringLiteral("stamps.new.item.") + v.toMap().value("literal").toString();
        QQuickItem *landing = nullptr;
        for (QQuickItem *i : ui.findAll(key)) landing = i;
        ASSERT_TRUE(landing) << key.toStdString();
        EXPECT_DOUBLE_EQ(landing->property("value").toDouble(), 1.0) << key.toStdString();
        // The landing item holds the progress value and its first child is the seal drawn from it.
        // Full opacity, scale 1 and no rotation are the resting pose.
        QQuickItem *seal = landing->childItems().value(0);
        ASSERT_TRUE(seal);
        EXPECT_DOUBLE_EQ(seal->opacity(), 1.0);
        EXPECT_DOUBLE_EQ(seal->scale(), 1.0);
        EXPECT_DOUBLE_EQ(seal->rotation(), 0.0);
    }
}

TEST(NewStampsSection, SealsLandOneAfterAnotherAndARebuildDoesNotRestartThem) {
    UiHarness ui;
    ASSERT_TRUE(ui.start());
    QQuickItem *section = ui.createInWindow(
        "import QtQuick\nimport Mirelto\nNewStampsSection { width: 600 }");
    ASSERT_TRUE(section);
    const QVariantList items = {QVariantMap{{"literal", "日"}, {"glyph", "日"}},
                                QVariantMap{{"literal", "月"}, {"glyph", "月"}}};
    section->setProperty("stamps", items);
    // Looks the item up on every call, so a seal that was recreated is read in its new state. A
    // missing seal gives -1, which satisfies neither the wait for "> 0" nor the one for 1.
    auto value = [&](const char *literal) {
        QQuickItem *landing = nullptr;
        for (QQuickItem *i : ui.findAll(QStringLiteral("stamps.new.item.") + QString::fromUtf8(literal)))
            landing = i;
        return landing ? landing->property("value").toDouble() : -1.0;
    };
    ASSERT_TRUE(ui.waitUntil([&] { return value("日") > 0; }, 2000));
    // Catches the first seal in flight: a value that jumped straight to 1 would pass the wait
    // above but fail here.
    EXPECT_LT(value("日"), 1.0);
    ASSERT_TRUE(ui.waitUntil([&] { return value("日") == 1.0; }, 3000));
    // The second seal, 90 ms slower, is still landing or has just settled.
    ASSERT_TRUE(ui.waitUntil([&] { return value("月") == 1.0; }, 3000));

    // The same stamps handed in again (a new list, as a rebuild makes): the seals stay settled.
    section->setProperty("stamps", QVariantList(items));
    // A landing that had started over would still be below 1 after 30 ms.
    QTest::qWait(30);
    EXPECT_DOUBLE_EQ(value("日"), 1.0);
    EXPECT_DOUBLE_EQ(value("月"), 1.0);
}

// Pictures of the stamp screens for a person to look at, taken only when MIRELTO_SHOTS_DIR names
// a folder; run it under a real display for the Material look.
TEST(StampsScreenshots, EmptyAndFullCollectionAndNewStamps) {
    const QString out = qEnvironmentVariable("MIRELTO_SHOTS_DIR");
    if (out.isEmpty()) GTEST_SKIP() << "MIRELTO_SHOTS_DIR not set";
    // Three widths by two themes make six runs of four pictures each, named like
    // stamps-1280-dark-empty.png.
    for (const int width : {1280, 700, 480}) {
        for (const bool dark : {false, true}) {
            UiHarness ui;
            ASSERT_TRUE(ui.start());
            ui.window()->resize(width, 800);
            ui.host().forceThemeMode(dark ? AppThemeMode::dark : AppThemeMode::light);
            const QString tag = QString::number(width) + (dark ? QStringLiteral("-dark-") : QStringLiteral("-light-"));
            auto shot = [&](const QString &name) {
                // Gives animations and repaints time to finish before the window is grabbed.
                QTest::qWait(600);
                ui.window()->grabWindow().save(out + QStringLiteral("/stamps-") + tag + name + QStringLiteral(".png"));
            };
            openStamps(ui);
            ASSERT_TRUE(ui.waitForVisible(QStringLiteral("stamps.empty"), 30000));
            shot(QStringLiteral("empty"));
            for (const char *l : {"日", "月", "火", "水", "木", "金", "土", "本", "人", "大"})
                addStamp(ui, QString::fromUtf8(l), 5);
            for (const char *l : {"語", "話"}) addStamp(ui, QString::fromUtf8(l), 4);
            addStamp(ui, QStringLiteral("kana:hiragana:ka"), std::nullopt);
            addStamp(ui, QStringLiteral("kana:katakana:kya"), std::nullopt);
            // The rows were inserted behind the provider's back while the page was open on an
            // empty collection. Without this it would have no cue to read them.
            ui.host().container().invalidate(stampsCollectionProvider);
            ASSERT_TRUE(ui.waitForVisible(QStringLiteral("stamps.collection"), 30000));
            shot(QStringLiteral("collection"));
            QQuickItem *tile = ui.findVisible(QStringLiteral("stamps.item.日"));
            ASSERT_TRUE(tile);
            tile->forceActiveFocus(Qt::TabFocusReason);
            shot(QStringLiteral("collection-focus"));
            ui.router().go(QStringLiteral("/today/summary"));
            QQuickItem *section = ui.createInWindow(
                "import QtQuick\nimport Mirelto\nRectangle { width: 440; height: 260; color: MireltoTheme.background;"
                " NewStampsSection { x: 20; y: 20; width: 400; stamps: ["
                "{literal: '日', glyph: '日'}, {literal: 'kana:katakana:kya', glyph: 'キャ'}, {literal: '語', glyph: '語'}] } }");
            ASSERT_TRUE(section);
            // With the 600 ms inside shot, the picture is taken about 750 ms after the section was
            // created.
            QTest::qWait(150);
            shot(QStringLiteral("new-landing"));
        }
    }
}

}  // namespace
}  // namespace mirelto::screens
