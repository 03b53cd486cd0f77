// The Today screen by keyboard alone: every way out of it is reachable by Tab, Enter presses the
// focused button as Space does, and the focused control never stays below the fold.

#include "daily_harness_test.h"

#include "app/providers/app_providers.h"

namespace mirelto::screens {
namespace {

void openTodayWithItsStart(RunningApp &app) {
    ASSERT_NO_FATAL_FAILURE(openToday(app));
    ASSERT_TRUE(app.waitForKey(QStringLiteral("today.start")));
}

// Presses Tab until the item with this key holds the focus; false after a full lap without it.
bool tabTo(RunningApp &app, const QString &key, int most = 30) {
    for (int i = 0; i < most; ++i) {
        QQuickItem *item = app.find(key);
        if (item && item->hasActiveFocus()) return true;
        app.press(Qt::Key_Tab, QStringLiteral("\t"));
    }
    QQuickItem *item = app.find(key);
    return item && item->hasActiveFocus();
}

bool insideViewport(QQuickItem *item, QQuickItem *viewport) {
    const QRectF r = item->mapRectToItem(viewport, QRectF(0, 0, item->width(), item->height()));
    return r.top() >= 0 && r.bottom() <= viewport->height();
}

struct Exit {
    const char *key;
    const char *location;
};

void PrintTo(const Exit &e, std::ostream *os) { *os << e.key; }

class TodayExit : public ::testing::TestWithParam<Exit> {};

TEST_P(TodayExit, IsReachedByTabAndTakenWithEnter) {
    DailyWorld world;
    ASSERT_TRUE(world.dir.isValid());
    world.seedSettings([](AppSettings &s) {
        s.kanaScope = KanaScope::all;
        s.targetLevel = 5;
    });
    RunningApp app(world);
    openTodayWithItsStart(app);
    const QString key = QString::fromLatin1(GetParam().key);
    ASSERT_TRUE(tabTo(app, key)) << GetParam().key;
    app.press(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_TRUE(app.waitFor([&] { return app.location() == QLatin1String(GetParam().location); }, 5000))
        << GetParam().key << " led to " << app.location().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Today, TodayExit,
                         ::testing::Values(Exit{"today.start", "/today/session"},
                                           Exit{"today.kana", "/kana"},
                                           Exit{"today.stamps", "/stamps"},
                                           Exit{"today.browse", "/browse"},
                                           Exit{"today.settings", "/settings"},
                                           Exit{"today.readWordPlay", "/games/read-word"}));

TEST(TodayKeyboard, FocusBelowTheFoldScrollsIntoViewAndBackUp) {
    DailyWorld world;
    ASSERT_TRUE(world.dir.isValid());
    world.seedSettings([](AppSettings &s) { s.kanaScope = KanaScope::all; });
    RunningApp app(world);
    openTodayWithItsStart(app);
    QQuickItem *scroll = app.find(QStringLiteral("today.scroll"));
    ASSERT_NE(scroll, nullptr);
    // The last game of the column lies below the fold of a 800-pixel window.
    QQuickItem *last = app.find(QStringLiteral("today.readWordPlay"));
    ASSERT_NE(last, nullptr);
    ASSERT_FALSE(insideViewport(last, scroll)) << "the fixture needs a game below the fold";
    ASSERT_TRUE(tabTo(app, QStringLiteral("today.readWordPlay")));
    EXPECT_TRUE(app.waitFor([&] { return insideViewport(last, scroll); }, 2000));
    // Back to the top with Shift+Tab: the start button shows again.
    ASSERT_TRUE(app.waitForKey(QStringLiteral("today.start")));
    QQuickItem *start = app.find(QStringLiteral("today.start"));
    for (int i = 0; i < 12 && !start->hasActiveFocus(); ++i)
        app.press(Qt::Key_Backtab, QString(), Qt::ShiftModifier);
    ASSERT_TRUE(start->hasActiveFocus());
    EXPECT_TRUE(app.waitFor([&] { return insideViewport(start, scroll); }, 2000));
}

}  // namespace
}  // namespace mirelto::screens
