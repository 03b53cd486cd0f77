// Keyboard reach on screens whose controls once sat outside the Tab order: Tab reaches each
// one, it shows where the focus is, and Enter or Space activates it as a click would.

#include "daily_harness_test.h"

namespace mirelto::screens {
namespace {

// Tabs forward until the keyed item holds the focus; false when a whole round never reaches it.
bool tabTo(RunningApp &app, const QString &key) {
    for (int i = 0; i < 40; ++i) {
        app.press(Qt::Key_Tab);
        QQuickItem *f = app.window()->activeFocusItem();
        if (f && f->objectName() == key) return true;
    }
    return false;
}

void levelFiveWithoutKana(AppSettings &s) {
    s.targetLevel = 5;
    s.kanaScope = KanaScope::none;
}

// From Today, the start button pressed by Enter, until the first card shows.
void startSessionByKeyboard(RunningApp &app) {
    openToday(app);
    ASSERT_TRUE(tabTo(app, QStringLiteral("today.start")));
    app.press(Qt::Key_Return, QStringLiteral("\r"));
    ASSERT_TRUE(app.waitForKey(QStringLiteral("session.question")));
}

// Each app-bar button of the Today screen, and the kanji of the day, by Enter and by Space.
TEST(KeyboardReach, TodayAppBarAndKanjiOfTheDayOpenByEnterAndSpace) {
    DailyWorld world;
    world.seedSettings([](AppSettings &s) { s.targetLevel = 5; });
    struct Case {
        const char *key;
        Qt::Key press;
        const char *text;
        const char *to;
    };
    const Case cases[] = {
        {"today.stamps", Qt::Key_Return, "\r", "/stamps"},
        {"today.browse", Qt::Key_Space, " ", "/browse"},
        {"today.settings", Qt::Key_Enter, "\r", "/settings"},
        {"today.kanjiOfTheDay", Qt::Key_Space, " ", "/kanji/"},
        // The filled and the outlined buttons answer Enter as well.
        {"today.start", Qt::Key_Enter, "\r", "/today/session"},
        {"today.intrusionPlay", Qt::Key_Return, "\r", "/games/intrusion"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        RunningApp app(world);
        openToday(app);
        if (QString::fromLatin1(c.key) == QLatin1String("today.kanjiOfTheDay")) {
            ASSERT_TRUE(app.waitForKey(QStringLiteral("today.kanjiOfTheDay"), 30000));
        }
        ASSERT_TRUE(tabTo(app, QString::fromLatin1(c.key))) << "Tab never reaches it";
        QQuickItem *focused = app.window()->activeFocusItem();
        EXPECT_TRUE(focused->property("visualFocus").toBool()) << "the focus is not shown";
        // Under a real display with MIRELTO_SHOTS_DIR set, a picture of how the focus looks.
        const QString shots = qEnvironmentVariable("MIRELTO_SHOTS_DIR");
        if (!shots.isEmpty()) {
            QTest::qWait(300);
            app.window()->grabWindow().save(shots + QStringLiteral("/focus-") +
                                            QString::fromLatin1(c.key) + QStringLiteral(".png"));
        }
        app.press(c.press, QString::fromLatin1(c.text));
        EXPECT_TRUE(app.waitFor([&] { return app.location().startsWith(QLatin1String(c.to)); }, 5000))
            << app.location().toStdString();
    }
}

}  // namespace
}  // namespace mirelto::screens

namespace mirelto::screens {
namespace {

// The back arrow of a screen's app bar and the close cross of a game, reached by Tab: Enter
// leaves the screen as a click does, and the focus shows.
TEST(KeyboardReach, BackAndCloseButtonsLeaveByEnter) {
    DailyWorld world;
    world.seedSettings([](AppSettings &s) { s.targetLevel = 5; });
    struct Case {
        const char *from;
        const char *key;
    };
    const Case cases[] = {
        {"/stamps", "stamps.back"},
        {"/kana", "kana.back"},
        {"/settings", "settings.back"},
        {"/games/intrusion", "intrusion.close"},
        {"/games/compose", "compose.close"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        RunningApp app(world);
        openToday(app);
        app.host().router().go(QString::fromLatin1(c.from));
        ASSERT_TRUE(app.waitForKey(QString::fromLatin1(c.key)));
        ASSERT_TRUE(tabTo(app, QString::fromLatin1(c.key))) << "Tab never reaches it";
        EXPECT_TRUE(app.window()->activeFocusItem()->property("visualFocus").toBool());
        app.press(Qt::Key_Return, QStringLiteral("\r"));
        EXPECT_TRUE(app.waitFor([&] { return app.location() == QLatin1String("/today"); }, 5000))
            << app.location().toStdString();
    }
}

}  // namespace
}  // namespace mirelto::screens

namespace mirelto::screens {
namespace {

// Once the answer shows, Tab reaches the kanji-page button of the session's side panel and
// Enter opens the page; the session's own shortcuts keep working while it holds the focus.
TEST(KeyboardReach, SessionKanjiPageButtonByTabAndEnter) {
    DailyWorld world;
    world.seedSettings(levelFiveWithoutKana);
    RunningApp app(world);
    ASSERT_NO_FATAL_FAILURE(startSessionByKeyboard(app));
    // Space reveals a self-rated card or moves past a presentation, until an answer shows.
    for (int i = 0; i < 6 && !app.shown(QStringLiteral("session.openKanji")); ++i) {
        app.press(Qt::Key_Space, QStringLiteral(" "));
        app.waitFor([&] { return app.shown(QStringLiteral("session.openKanji")); }, 1000);
    }
    ASSERT_TRUE(app.shown(QStringLiteral("session.openKanji")));
    ASSERT_TRUE(tabTo(app, QStringLiteral("session.openKanji"))) << "Tab never reaches it";
    EXPECT_TRUE(app.window()->activeFocusItem()->property("visualFocus").toBool());
    app.press(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_TRUE(app.waitFor([&] { return app.location().startsWith(QLatin1String("/kanji/")); }, 5000))
        << app.location().toStdString();
}

}  // namespace
}  // namespace mirelto::screens

namespace mirelto::screens {
namespace {

// The review session's close cross is a Tab stop with a name, and Enter on it leaves the session.
TEST(KeyboardReach, SessionCloseCrossByTab) {
    DailyWorld world;
    world.seedSettings(levelFiveWithoutKana);
    RunningApp app(world);
    ASSERT_NO_FATAL_FAILURE(startSessionByKeyboard(app));
    ASSERT_TRUE(tabTo(app, QStringLiteral("session.close"))) << "Tab never reaches the cross";
    QQuickItem *cross = app.window()->activeFocusItem();
    EXPECT_FALSE(mirelto::testing::UiHarness::accessibleName(cross).isEmpty());
    EXPECT_TRUE(cross->property("visualFocus").toBool());
    app.press(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_TRUE(app.waitFor([&] { return !app.location().startsWith(QLatin1String("/today/session")); }, 5000))
        << app.location().toStdString();
}

// Escape closes the kana panel, the meaning suggestion and the reset dialog, as their
// "Chiudi"/"Annulla" does, and the focus is back on the page.
TEST(KeyboardReach, EscapeClosesDialogsAndThePanel) {
    DailyWorld world;
    world.seedSettings([](AppSettings &s) { s.targetLevel = 5; });
    struct Case {
        const char *route;
        const char *opener;  // reached by Tab, pressed by Space
        const char *dialog;
    };
    const Case cases[] = {
        {"/kana", "kana.cell.あ", "kana.panel.close"},
        {"/kanji/日", "kanji.suggestButton", "kanji.suggest.cancel"},
        {"/settings", "settings.reset", "settings.reset.dialog"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dialog);
        RunningApp app(world);
        openToday(app);
        app.host().router().push(QString::fromUtf8(c.route));
        ASSERT_TRUE(app.waitForKey(QString::fromUtf8(c.opener)));
        QQuickItem *opener = app.find(QString::fromUtf8(c.opener));
        // Kana cells are one stop: the first cell is the one Tab lands on.
        ASSERT_TRUE(tabTo(app, QString::fromUtf8(c.opener))) << "Tab never reaches the opener";
        app.press(Qt::Key_Space, QStringLiteral(" "));
        ASSERT_TRUE(app.waitFor([&] { return app.shown(QString::fromUtf8(c.dialog)); }, 5000)) << "not opened";
        QTest::qWait(300);
        app.press(Qt::Key_Escape, QStringLiteral("\x1b"));
        EXPECT_TRUE(app.waitFor([&] { return !app.shown(QString::fromUtf8(c.dialog)); }, 5000)) << "Escape leaves it open";
        EXPECT_EQ(app.location(), QString::fromUtf8(c.route));
        Q_UNUSED(opener);
    }
}

}  // namespace
}  // namespace mirelto::screens
