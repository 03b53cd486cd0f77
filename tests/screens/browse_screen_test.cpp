// The kanji browser over the real window and the real content: search with its pause, the
// chips, further pages, the detail pane of the wide layout and the pushed page of the narrow one.
#include "screens/support/ui_harness.h"

#include "app/providers/app_providers.h"
#include "data/progress/progress_repository.h"
#include "support/await.h"
#include "domain/errors.h"
#include "features/browse/kanji_browse.h"

#include <QPointer>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

using namespace mirelto;
using namespace mirelto::testing;

namespace {

class BrowseScreen : public ::testing::Test {
protected:
    void open(int width) {
        ASSERT_TRUE(ui.start());
        ASSERT_TRUE(ui.waitForLocation("/onboarding", 15000));
        ui.window()->resize(width, 900);
        ui.router().go("/browse");
        ASSERT_TRUE(ui.waitForLocation("/browse", 15000));
        ASSERT_TRUE(ui.waitForVisible("browse.grid", 15000));
    }
    int tiles() const {
        QQuickItem *grid = ui.find("browse.grid");
        return grid ? grid->property("count").toInt() : -1;
    }
    QStringList shownLiterals() const {
        QStringList out;
        QQuickItem *grid = ui.find("browse.grid");
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *i) {
            if (i->objectName().startsWith("browse.kanji.") && i->isVisible()) out << i->objectName().mid(13);
            for (QQuickItem *c : i->childItems()) walk(c);
        };
        if (grid) walk(grid);
        return out;
    }
    UiHarness ui;
};

TEST_F(BrowseScreen, SearchAppliesAfterThePauseAndClearAppliesAtOnce) {
    open(700);
    EXPECT_TRUE(ui.findVisible("browse.emptySearch"));
    EXPECT_FALSE(ui.findVisible("browse.searchClear"));
    // N5 comes first; the first tiles include the most frequent kanji.
    EXPECT_TRUE(ui.waitUntil([&] { return tiles() >= 60; }));

    ASSERT_TRUE(ui.click("browse.search"));
    ui.type(QString::fromUtf8("水"));
    // The clear button follows the keystroke, the results wait for the pause.
    EXPECT_TRUE(ui.findVisible("browse.searchClear"));
    EXPECT_GE(tiles(), 60);
    ASSERT_TRUE(ui.waitUntil([&] { return tiles() >= 1 && tiles() < 60; }, 3000));
    EXPECT_TRUE(shownLiterals().contains(QString::fromUtf8("水")));
    EXPECT_FALSE(ui.findVisible("browse.emptySearch"));

    // A query of blanks only: the clear button and the hint, and the results of no search.
    ASSERT_TRUE(ui.click("browse.searchClear"));
    ASSERT_TRUE(ui.waitUntil([&] { return tiles() >= 60; }, 3000));
    ASSERT_TRUE(ui.click("browse.search"));
    ui.type("   ");
    QTest::qWait(400);
    EXPECT_TRUE(ui.findVisible("browse.searchClear"));
    EXPECT_TRUE(ui.findVisible("browse.emptySearch"));
    EXPECT_GE(tiles(), 60);

    // Text that matches nothing, with "%" and "_" taken as plain characters.
    ASSERT_TRUE(ui.click("browse.searchClear"));
    ASSERT_TRUE(ui.click("browse.search"));
    ui.type("%_%");
    ASSERT_TRUE(ui.waitForVisible("browse.noResults", 3000));
    EXPECT_TRUE(ui.visibleTexts().contains("Nessun kanji trovato"));
}

TEST_F(BrowseScreen, ChipsFilterAtOnceAndStatusesComeFromTheProgress) {
    open(700);
    ASSERT_TRUE(ui.click("browse.level.3"));
    ASSERT_TRUE(ui.waitUntil([&] { return ui.find("browse.level.3")->property("selected").toBool() && tiles() > 0; }));
    // Nothing studied yet: "In studio" matches nothing.
    ASSERT_TRUE(ui.click("browse.status.learning"));
    ASSERT_TRUE(ui.waitForVisible("browse.noResults", 5000));
    ASSERT_TRUE(ui.click("browse.status.newCard"));
    ASSERT_TRUE(ui.waitUntil([&] { return tiles() >= 60; }));
    // Exactly the chip chosen is selected: "Nuovo", neither "Tutti" nor the other statuses.
    const auto selectedStatuses = [&] {
        QStringList out;
        for (const char *key : {"all", "newCard", "learning", "consolidated"})
            if (ui.find(QStringLiteral("browse.status.%1").arg(QLatin1String(key)))->property("selected").toBool())
                out << QLatin1String(key);
        return out;
    };
    EXPECT_EQ(selectedStatuses(), QStringList{QStringLiteral("newCard")});
    ASSERT_TRUE(ui.click("browse.level.all"));
    ASSERT_TRUE(ui.click("browse.status.all"));
    ASSERT_TRUE(ui.waitUntil([&] { return tiles() >= 60; }));
    EXPECT_EQ(selectedStatuses(), QStringList{QStringLiteral("all")});
}

TEST_F(BrowseScreen, ScrollingNearTheEndLoadsTheNextPage) {
    open(700);
    ASSERT_TRUE(ui.waitUntil([&] { return tiles() >= 60; }));
    const int before = tiles();
    QQuickItem *grid = ui.find("browse.grid");
    QMetaObject::invokeMethod(grid, "positionViewAtEnd");
    ASSERT_TRUE(ui.waitUntil([&] { return tiles() > before; }));
    EXPECT_EQ(tiles() % 60, 0);
}

TEST_F(BrowseScreen, AFilterChangeShowsTheNewResultsFromTheTop) {
    open(700);
    ASSERT_TRUE(ui.waitUntil([&] { return tiles() >= 60; }));
    QQuickItem *grid = ui.find("browse.grid");
    QMetaObject::invokeMethod(grid, "positionViewAtEnd");
    ASSERT_TRUE(ui.waitUntil([&] { return tiles() > 60; }));
    ASSERT_GT(grid->property("contentY").toDouble(), 500.0);
    ASSERT_TRUE(ui.click("browse.level.4"));
    ASSERT_TRUE(ui.waitUntil([&] { return grid->isVisible() && tiles() >= 60; }));
    QTest::qWait(50);
    EXPECT_DOUBLE_EQ(grid->property("contentY").toDouble(), grid->property("originY").toDouble());
    EXPECT_EQ(tiles(), 60) << "one page at the top, no chain of further pages";
}

TEST_F(BrowseScreen, WideLayoutShowsThePaneAndNarrowPushesThePage) {
    open(1280);
    ASSERT_TRUE(ui.findVisible("browse.noSelection"));
    ASSERT_TRUE(ui.waitUntil([&] { return !shownLiterals().isEmpty(); }));
    const QString first = shownLiterals().first();
    ASSERT_TRUE(ui.click("browse.kanji." + first));
    ASSERT_TRUE(ui.waitForVisible("browse.detail." + first));
    ASSERT_TRUE(ui.waitForVisible("kanji.meaning", 5000));
    EXPECT_EQ(ui.router().location(), "/browse");
    // A filter change empties the pane.
    ASSERT_TRUE(ui.click("browse.level.5"));
    ASSERT_TRUE(ui.waitForVisible("browse.noSelection"));

    // The keyboard: arrows move across the tiles and Enter opens the current one.
    ui.window()->resize(700, 900);
    ASSERT_TRUE(ui.waitUntil([&] { return shownLiterals().size() > 2; }));
    QQuickItem *grid = ui.find("browse.grid");
    grid->forceActiveFocus();
    ui.pressKey(Qt::Key_Right);
    const int current = grid->property("currentIndex").toInt();
    EXPECT_EQ(current, 1);
    const QString second = shownLiterals().at(1);
    ui.pressKey(Qt::Key_Return);
    ASSERT_TRUE(ui.waitForLocation("/kanji/" + second));
    ASSERT_TRUE(ui.click("kanjiDetail.back"));
    ASSERT_TRUE(ui.waitForLocation("/browse"));
    // The keyboard carries on from the tile it opened.
    EXPECT_TRUE(ui.waitUntil([&] { return grid->hasActiveFocus(); }, 2000));
    EXPECT_EQ(grid->property("currentIndex").toInt(), 1);
}

TEST_F(BrowseScreen, SearchFieldHoldsTheFocusFirst) {
    open(700);
    QQuickItem *search = ui.find("browse.search");
    ASSERT_TRUE(ui.waitUntil([&] { return search->hasActiveFocus(); }, 3000));
    ui.pressKey(Qt::Key_Tab);
    EXPECT_TRUE(ui.find("browse.level.all")->hasActiveFocus());
}

TEST_F(BrowseScreen, KeyboardReachesTheClearButtonAndClearsAtOnce) {
    open(700);
    ASSERT_TRUE(ui.waitUntil([&] { return tiles() >= 60; }));
    QQuickItem *search = ui.find("browse.search");
    ASSERT_TRUE(ui.waitUntil([&] { return search->hasActiveFocus(); }, 3000));
    ui.type(QString::fromUtf8("水"));
    ASSERT_TRUE(ui.waitUntil([&] { return tiles() >= 1 && tiles() < 60; }, 3000));
    // While there is text the clear button follows the field in Tab order; Enter presses it.
    ui.pressKey(Qt::Key_Tab);
    QQuickItem *clear = ui.find("browse.searchClear");
    ASSERT_TRUE(clear->hasActiveFocus());
    ui.pressKey(Qt::Key_Return);
    EXPECT_EQ(search->property("text").toString(), QString());
    EXPECT_TRUE(ui.waitUntil([&] { return tiles() >= 60; }, 1000));
    EXPECT_TRUE(search->hasActiveFocus());
    ui.pressKey(Qt::Key_Tab);
    EXPECT_TRUE(ui.find("browse.level.all")->hasActiveFocus());
}

}  // namespace

namespace {

// The browser over a scripted service: every page request is recorded, and further pages can be
// made to fail, so the pause of the search and the footer of a failed page can be watched.
struct ScriptedPages {
    std::vector<KanjiBrowseFilter> firstPages;
    std::vector<int> offsets;
    bool failFurther = false;
    bool failFirst = false;
    int total = 100;
};

class BrowseScreenScripted : public ::testing::Test {
protected:
    BrowseScreenScripted() : ui(options()) {}
    UiHarness::Options options() {
        UiHarness::Options o;
        auto pages = script;
        o.overrides.push_back(browseServiceProvider.overrideWithValue(std::make_shared<KanjiBrowseService>(
            [] { return rx::readyFuture(QHash<QString, KanjiStudyStatus>{}); },
            [pages](const std::optional<QSet<QString>> &, const std::optional<QSet<QString>> &,
                    std::optional<int> level, int offset, const QString &query) {
                pages->offsets.push_back(offset);
                if (offset == 0) pages->firstPages.push_back({level, std::nullopt, query});
                if (offset > 0 && pages->failFurther) throw StateError(QStringLiteral("disco guasto"));
                if (offset == 0 && pages->failFirst) throw StateError(QStringLiteral("indice illeggibile"));
                QList<KanjiData> out;
                for (int i = offset; i < std::min(pages->total, offset + 60); ++i) {
                    KanjiData k;
                    k.literal = QString(QChar(char16_t(0x4E00 + i)));
                    k.jlpt = 5;
                    k.meaningsEn = {QStringLiteral("m%1").arg(i)};
                    out << k;
                }
                return out;
            })));
        return o;
    }
    void open() {
        ASSERT_TRUE(ui.start());
        ASSERT_TRUE(ui.waitForLocation("/onboarding", 15000));
        ui.window()->resize(700, 600);
        ui.router().go("/browse");
        ASSERT_TRUE(ui.waitForLocation("/browse", 15000));
        ASSERT_TRUE(ui.waitForVisible("browse.grid", 15000));
    }
    std::shared_ptr<ScriptedPages> script = std::make_shared<ScriptedPages>();
    UiHarness ui;
};

TEST_F(BrowseScreenScripted, QuickTypingSendsOneFilterAndClearCancelsThePendingOne) {
    open();
    ASSERT_EQ(script->firstPages.size(), 1u);
    ASSERT_TRUE(ui.click("browse.search"));
    ui.type("acq");
    QTest::qWait(100);
    ui.type("ua");
    EXPECT_EQ(script->firstPages.size(), 1u);  // nothing before the pause
    ASSERT_TRUE(ui.waitUntil([&] { return script->firstPages.size() == 2; }, 2000));
    EXPECT_EQ(script->firstPages.back().query, QStringLiteral("acqua"));
    QTest::qWait(400);
    EXPECT_EQ(script->firstPages.size(), 2u);

    // The keyboard's search action applies nothing by itself; clearing applies at once and the
    // pending pause never fires.
    ui.type("x");
    ui.pressKey(Qt::Key_Return);
    EXPECT_EQ(script->firstPages.size(), 2u);
    ASSERT_TRUE(ui.click("browse.searchClear"));
    EXPECT_EQ(script->firstPages.size(), 3u);
    EXPECT_EQ(script->firstPages.back().query, QString());
    QTest::qWait(400);
    EXPECT_EQ(script->firstPages.size(), 3u);

    // The selected chip again reloads.
    ASSERT_TRUE(ui.click("browse.level.3"));
    ASSERT_TRUE(ui.click("browse.level.3"));
    ASSERT_EQ(script->firstPages.size(), 5u);
    EXPECT_EQ(script->firstPages.back().level, 3);
}

TEST_F(BrowseScreenScripted, FailedFurtherPageShowsTheFooterAndRetryAsksTheSameOffset) {
    script->failFurther = true;
    open();
    QQuickItem *grid = ui.find("browse.grid");
    ASSERT_TRUE(ui.waitUntil([&] { return grid->property("count").toInt() == 60; }));
    QMetaObject::invokeMethod(grid, "positionViewAtEnd");
    ASSERT_TRUE(ui.waitForVisible("browse.loadMoreRetry", 3000));
    EXPECT_TRUE(ui.visibleTexts().contains(QString::fromUtf8("Non è stato possibile caricare altri kanji.")));
    EXPECT_EQ(grid->property("count").toInt(), 60);
    // No chain of automatic retries while the failure is shown.
    const size_t asked = script->offsets.size();
    QTest::qWait(300);
    EXPECT_EQ(script->offsets.size(), asked);

    script->failFurther = false;
    QMetaObject::invokeMethod(ui.findVisible("browse.loadMoreRetry"), "clicked");
    ASSERT_TRUE(ui.waitUntil([&] { return grid->property("count").toInt() == 100; }));
    EXPECT_EQ(script->offsets.back(), 60);
    EXPECT_FALSE(ui.findVisible("browse.loadMoreRetry"));
}

// The grid's footer is made from a component the grid loads itself; a garbage collection must
// not take that component from under the view, which keeps only a plain pointer to it.
TEST_F(BrowseScreenScripted, TheFooterOutlivesAGarbageCollection) {
    open();
    QQuickItem *grid = ui.find("browse.grid");
    ASSERT_TRUE(ui.waitUntil([&] { return grid->property("count").toInt() == 60; }));
    QPointer<QObject> footer = grid->property("footer").value<QObject *>();
    ASSERT_TRUE(footer);
    ui.engine().collectGarbage();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::qWait(50);
    EXPECT_TRUE(footer);
    script->failFurther = true;
    ASSERT_TRUE(ui.click("browse.level.5"));
    ASSERT_TRUE(ui.waitUntil([&] { return script->firstPages.size() == 2 && grid->property("count").toInt() == 60; }));
    QMetaObject::invokeMethod(grid, "positionViewAtEnd");
    ASSERT_TRUE(ui.waitForVisible("browse.loadMoreRetry", 3000));
}

TEST_F(BrowseScreenScripted, AWiderWindowThatNoLongerFillsTheGridLoadsTheNextPage) {
    open();
    QQuickItem *grid = ui.find("browse.grid");
    // A search hides the hint above the grid, whose wrapping would change the grid's height too.
    ASSERT_TRUE(ui.click("browse.search"));
    ui.type("x");
    ASSERT_TRUE(ui.waitUntil([&] { return script->firstPages.size() == 2 && grid->isVisible(); }, 2000));
    ASSERT_TRUE(ui.waitUntil([&] { return grid->property("count").toInt() == 60; }));
    // Four columns: fifteen rows, more than a tall window shows.
    ui.window()->resize(500, 2000);
    QTest::qWait(100);
    ASSERT_EQ(grid->property("count").toInt(), 60);
    ASSERT_EQ(script->offsets, (std::vector<int>{0, 0}));
    const double height = grid->height();
    // Seven columns: nine rows, which no longer fill it; only the width changed.
    ui.window()->resize(899, 2000);
    EXPECT_TRUE(ui.waitUntil([&] { return grid->property("count").toInt() > 60; }, 2000));
    EXPECT_DOUBLE_EQ(grid->height(), height);
    EXPECT_EQ(script->offsets, (std::vector<int>{0, 0, 60}));
}

TEST_F(BrowseScreenScripted, AFailedFirstPageShowsTheErrorAndRetryAsksTheCurrentFilterAgain) {
    script->failFirst = true;
    ASSERT_TRUE(ui.start());
    ASSERT_TRUE(ui.waitForLocation("/onboarding", 15000));
    ui.window()->resize(700, 600);
    ui.router().go("/browse");
    ASSERT_TRUE(ui.waitForLocation("/browse", 15000));
    ASSERT_TRUE(ui.waitForVisible("browse.error.retry", 5000));
    const QStringList texts = ui.visibleTexts();
    EXPECT_TRUE(texts.contains(QString::fromUtf8("Non è stato possibile caricare i kanji.")));
    EXPECT_TRUE(std::any_of(texts.cbegin(), texts.cend(), [](const QString &t) { return t.contains("indice illeggibile"); }));
    // The chips stay usable; the retry asks for the filter the screen shows.
    ASSERT_TRUE(ui.click("browse.level.4"));
    ASSERT_TRUE(ui.waitForVisible("browse.error.retry", 5000));
    script->failFirst = false;
    ASSERT_TRUE(ui.click("browse.error.retry"));
    ASSERT_TRUE(ui.waitForVisible("browse.grid", 5000));
    EXPECT_EQ(script->firstPages.back().level, 4);
    EXPECT_FALSE(ui.findVisible("browse.error.retry"));
}

}  // namespace

namespace {

// At every width a tile's meanings that need more than two lines end in "…" on the second
// line, also when the cut falls on a break between words; meanings that fit are shown whole. A
// plain wrapping text of the label's font and width, without a line limit, says which need more.
TEST_F(BrowseScreen, ATilesLongMeaningEndsWithAnEllipsisWheneverItIsCut) {
    open(360);
    QQuickItem *probe = ui.createInWindow("import QtQuick\nText { visible: false; wrapMode: Text.Wrap; textFormat: Text.PlainText }");
    ASSERT_NE(probe, nullptr);
    for (const int width : {360, 480, 560, 700, 1280}) {
        SCOPED_TRACE(width);
        ui.window()->resize(width, 900);
        ASSERT_TRUE(ui.waitUntil([&] { return tiles() > 0 && !shownLiterals().isEmpty(); }, 15000));
        QTest::qWait(300);
        int cut = 0;
        for (const QString &literal : shownLiterals()) {
            QQuickItem *meanings = ui.find(QStringLiteral("browse.meanings.") + literal);
            ASSERT_TRUE(meanings) << literal.toStdString();
            const QString full = meanings->property("fullText").toString();
            const QString shown = meanings->property("text").toString();
            probe->setProperty("font", meanings->property("font"));
            probe->setWidth(meanings->width());
            probe->setProperty("text", full);
            const bool needsMore = probe->property("lineCount").toInt() > 2;
            const std::string at = literal.toStdString() + " \"" + shown.toStdString() + "\"";
            EXPECT_LE(meanings->property("lineCount").toInt(), 2) << at;
            EXPECT_FALSE(meanings->property("truncated").toBool()) << "the label cuts nothing more: " << at;
            EXPECT_LE(meanings->property("contentWidth").toReal(), meanings->width() + 0.5) << at;
            if (needsMore) {
                ++cut;
                EXPECT_TRUE(shown.endsWith(QStringLiteral("…"))) << at;
                EXPECT_TRUE(full.startsWith(shown.chopped(1))) << at;
            } else {
                EXPECT_EQ(shown, full) << at;
            }
        }
        if (width <= 480) {
            EXPECT_GT(cut, 0) << "no tile's meanings needed more than two lines";
        }
    }
}

}  // namespace
