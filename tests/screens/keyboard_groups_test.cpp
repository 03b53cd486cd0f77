// Groups of choices and grids of tiles are one Tab stop each, moved through with the arrow keys,
// so every step's main button is a few Tabs away; and whatever holds the keyboard focus shows
// the focus ring.

#include "screens/support/ui_harness.h"

#include "daily_harness_test.h"

#include "data/content/content_repository.h"

#include <QTest>

#include <gtest/gtest.h>

namespace mirelto::screens {
namespace {

using mirelto::testing::UiHarness;

// True when a visible focus ring is drawn inside the item (or around its own parts).
bool ringShown(QQuickItem *item) {
    if (!item) return false;
    if (item->objectName() == QLatin1String("focusRing") && item->isVisible() && item->opacity() > 0) return true;
    for (QQuickItem *c : item->childItems())
        if (ringShown(c)) return true;
    return false;
}

QString focusedKey(QQuickWindow *w) {
    QQuickItem *f = w->activeFocusItem();
    return f ? f->objectName() : QString();
}

// How many Tabs take the focus from where it is to the keyed control; -1 when it never gets there.
int tabsTo(UiHarness &ui, const QString &key, int limit = 60) {
    for (int i = 1; i <= limit; ++i) {
        ui.pressKey(Qt::Key_Tab);
        if (focusedKey(ui.window()) == key) return i;
    }
    return -1;
}

// Walks the whole Tab chain from where the focus is, once around; every stop must show the
// ring. Returns the keys of the stops that do not (or a note when the walk never closes).
QStringList stopsWithoutRing(QQuickWindow *w, const std::function<void()> &tab, int limit = 80) {
    QStringList missing;
    QQuickItem *first = nullptr;
    for (int i = 0; i < limit; ++i) {
        tab();
        QQuickItem *f = w->activeFocusItem();
        if (!f) return {QStringLiteral("<no focus>")};
        if (f == first) return missing;
        if (!first) first = f;
        if (!ringShown(f)) {
            const QString name = f->objectName().isEmpty() ? QString::fromLatin1(f->metaObject()->className())
                                                           : f->objectName();
            missing << name;
        }
    }
    return missing << QStringLiteral("<the Tab chain did not close>");
}

QQuickItem *firstWithPrefix(QQuickItem *item, const QString &prefix) {
    if (!item || !item->isVisible()) return nullptr;
    if (item->objectName().startsWith(prefix)) return item;
    for (QQuickItem *c : item->childItems())
        if (QQuickItem *found = firstWithPrefix(c, prefix)) return found;
    return nullptr;
}

class Onboarding {
public:
    Onboarding() : ui(UiHarness::Options{.now = localInstant(2026, 12, 15, 10, 0)}) {}
    bool open() {
        if (!ui.start() || !ui.waitForLocation(QStringLiteral("/onboarding"), 15000)) return false;
        ui.window()->requestActivate();
        return QTest::qWaitForWindowActive(ui.window(), 2000);
    }
    bool waitFocus(const QString &key) {
        return ui.waitUntil([&] { return focusedKey(ui.window()) == key; }, 10000);
    }
    bool waitFocusPrefix(const QString &prefix) {
        return ui.waitUntil([&] { return focusedKey(ui.window()).startsWith(prefix); }, 10000);
    }
    QString focused() const { return focusedKey(ui.window()); }
    std::shared_ptr<ContentRepository> content() {
        return await(ui.host().container().future(contentRepositoryProvider));
    }
    // Through the kana step ("Sì, tutti e due") to the goal.
    void toGoal() {
        ASSERT_TRUE(waitFocus("onboarding.start"));
        ui.pressKey(Qt::Key_Return);
        ASSERT_TRUE(waitFocusPrefix("onboarding.kana."));
        ui.pressKey(Qt::Key_Space);
        ASSERT_EQ(tabsTo(ui, "onboarding.kanaNext"), 1);
        ui.pressKey(Qt::Key_Return);
        ASSERT_TRUE(waitFocusPrefix("onboarding.target."));
    }
    UiHarness ui;
};

QString firstOfLevel(Onboarding &o, const char *level) {
    const auto list = o.content()->kanjiForLevel(QString::fromLatin1(level).toInt(), 1);
    return list.isEmpty() ? QString() : list.first().literal;
}

// The onboarding's steps by keyboard: on each, the Tabs from the step's first focus to its main
// button, with the groups in between passed in one Tab each.
TEST(KeyboardGroups, OnboardingStepsReachTheirMainButtonInAFewTabs) {
    Onboarding o;
    ASSERT_TRUE(o.open());
    ASSERT_TRUE(o.waitFocus("onboarding.start"));
    o.ui.pressKey(Qt::Key_Return);

    struct Step {
        const char *arrival;  // prefix of the key that holds the focus on arrival
        const char *main;
        int most;
    };
    const Step steps[] = {
        {"onboarding.kana.", "onboarding.kanaNext", 1},
        {"onboarding.target.", "onboarding.startTest", 3},  // date, minutes, the test
        {"onboarding.placement.", "onboarding.testNext", 1},
        {"onboarding.placement.", "onboarding.testNext", 1},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.main);
        ASSERT_TRUE(o.waitFocusPrefix(QString::fromLatin1(s.arrival))) << o.focused().toStdString();
        // The kana step wants an answer before "Continua" opens.
        if (QString::fromLatin1(s.arrival) == QLatin1String("onboarding.kana.")) o.ui.pressKey(Qt::Key_Space);
        const int tabs = tabsTo(o.ui, QString::fromLatin1(s.main));
        EXPECT_GE(tabs, 1);
        EXPECT_LE(tabs, s.most);
        o.ui.pressKey(Qt::Key_Return);
        if (QString::fromLatin1(s.main) == QLatin1String("onboarding.testNext"))
            o.ui.waitUntil([&] { return !o.focused().startsWith(QLatin1String("onboarding.testNext")); }, 10000);
    }
}

// The known-kanji grid: the level chips and the tiles of a level are a stop each before
// "Inizia la sfida", whichever level is shown.
TEST(KeyboardGroups, KnownKanjiGridIsTwoStopsBeforeTheFinish) {
    Onboarding o;
    ASSERT_TRUE(o.open());
    o.toGoal();
    if (HasFatalFailure()) return;
    // N3, so the grid holds three levels; the test skipped.
    o.ui.pressKey(Qt::Key_Home);
    ASSERT_EQ(o.focused(), "onboarding.target.5");
    o.ui.pressKey(Qt::Key_Down);
    o.ui.pressKey(Qt::Key_Down);
    ASSERT_EQ(o.focused(), "onboarding.target.3");
    o.ui.pressKey(Qt::Key_Space);
    ASSERT_TRUE(o.ui.findVisible("onboarding.target.3")->property("selected").toBool());
    ASSERT_GT(tabsTo(o.ui, "onboarding.skipTest"), 0);
    o.ui.pressKey(Qt::Key_Return);
    ASSERT_TRUE(o.waitFocus("onboarding.grid.level.5"));
    for (const char *level : {"5", "4", "3"}) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(o.ui.waitUntil([&] {
            return o.ui.findVisible("onboarding.grid.level." + QString::fromLatin1(level)) != nullptr;
        }));
        ASSERT_EQ(o.focused(), "onboarding.grid.level." + QString::fromLatin1(level));
        o.ui.pressKey(Qt::Key_Space);
        ASSERT_TRUE(o.ui.waitUntil([&] { return o.ui.findVisible("onboarding.grid.kanji." + firstOfLevel(o, level)); }));
        ASSERT_EQ(tabsTo(o.ui, "onboarding.gridFinish"), 2) << "chips, tiles, the finish";
        // Back to the chips by Shift+Tab twice, then on to the next level by the arrow.
        o.ui.pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_TRUE(o.focused().startsWith(QLatin1String("onboarding.grid.kanji."))) << o.focused().toStdString();
        o.ui.pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(o.focused(), "onboarding.grid.level." + QString::fromLatin1(level));
        o.ui.pressKey(Qt::Key_Right);
    }
}

// The settings: the segmented controls and the level rows are a stop each, so the data card's
// first button comes soon after the app bar's back arrow.
TEST(KeyboardGroups, SettingsReachExportInAFewTabs) {
    DailyWorld world;
    world.seedSettings([](AppSettings &s) { s.targetLevel = 4; });
    RunningApp app(world);
    ASSERT_TRUE(app.waitFor([&] { return app.location() == QLatin1String("/today"); }, 30000));
    app.host().router().push(QStringLiteral("/settings"));
    ASSERT_TRUE(app.waitForKey(QStringLiteral("settings.export")));
    const auto tabTo = [&](const QString &key) {
        for (int i = 1; i <= 60; ++i) {
            app.press(Qt::Key_Tab, QStringLiteral("\t"));
            if (focusedKey(app.window()) == key) return i;
        }
        return -1;
    };
    ASSERT_GT(tabTo(QStringLiteral("settings.back")), 0);
    struct Stop {
        const char *key;
        int tabs;  // from the one before
    };
    // Theme, level (on the stored one), kana, minutes, date, font size, the switch, export.
    const Stop stops[] = {{"settings.theme.system", 1}, {"settings.target.4", 1}, {"settings.kanaScope.none", 1},
                          {"settings.dailyMinutes.20", 1}, {"settings.examDate.pick", 1}, {"settings.fontScale.1", 1},
                          {"settings.reduceAnimations", 1}, {"settings.export", 1}};
    for (const Stop &s : stops) {
        SCOPED_TRACE(s.key);
        EXPECT_EQ(tabTo(QString::fromLatin1(s.key)), s.tabs);
    }
    // Inside a group the arrows move and Space chooses; the stop follows the choice.
    app.press(Qt::Key_Backtab, {}, Qt::ShiftModifier);
    app.press(Qt::Key_Backtab, {}, Qt::ShiftModifier);
    ASSERT_EQ(focusedKey(app.window()), "settings.fontScale.1");
    app.press(Qt::Key_Right);
    ASSERT_EQ(focusedKey(app.window()), "settings.fontScale.1.15");
    app.press(Qt::Key_Space, QStringLiteral(" "));
    EXPECT_TRUE(app.waitFor([&] { return app.find("settings.fontScale.1.15")->property("selected").toBool(); }, 5000));
    app.press(Qt::Key_Tab, QStringLiteral("\t"));
    app.press(Qt::Key_Backtab, {}, Qt::ShiftModifier);
    EXPECT_EQ(focusedKey(app.window()), "settings.fontScale.1.15");
}

// Around every screen's Tab chain, each stop shows the focus ring: push buttons, flat and
// outlined buttons, tool buttons, "Scegli la data", switches, chips, segments, tiles, grids and
// text fields.
TEST(KeyboardGroups, EveryTabStopShowsTheFocusRing) {
    DailyWorld world;
    world.seedSettings([](AppSettings &s) {
        s.targetLevel = 5;
        s.kanaScope = KanaScope::all;
    });
    const char *routes[] = {"/today", "/settings", "/browse", "/stamps", "/kana", "/kana/rules",
                            "/games/compose", "/games/intrusion", "/settings/credits", "/settings/about",
                            "/kanji/日"};
    for (const char *route : routes) {
        SCOPED_TRACE(route);
        RunningApp app(world);
        ASSERT_TRUE(app.waitFor([&] { return app.location() == QLatin1String("/today"); }, 30000));
        if (QString::fromLatin1(route) != QLatin1String("/today")) app.host().router().push(QString::fromLatin1(route));
        ASSERT_TRUE(app.waitFor([&] { return app.location() == QLatin1String(route); }, 10000));
        QTest::qWait(400);
        const QStringList missing =
            stopsWithoutRing(app.window(), [&] { app.press(Qt::Key_Tab, QStringLiteral("\t")); }, 150);
        EXPECT_TRUE(missing.isEmpty()) << missing.join(", ").toStdString();
    }
}

TEST(KeyboardGroups, EveryOnboardingStopShowsTheFocusRing) {
    Onboarding o;
    ASSERT_TRUE(o.open());
    o.toGoal();
    if (HasFatalFailure()) return;
    const auto walk = [&] { return stopsWithoutRing(o.ui.window(), [&] { o.ui.pressKey(Qt::Key_Tab); }); };
    QStringList missing = walk();
    EXPECT_TRUE(missing.isEmpty()) << "goal: " << missing.join(", ").toStdString();
    ASSERT_GT(tabsTo(o.ui, "onboarding.startTest"), 0);
    o.ui.pressKey(Qt::Key_Return);
    ASSERT_TRUE(o.waitFocusPrefix("onboarding.placement."));
    missing = walk();
    EXPECT_TRUE(missing.isEmpty()) << "placement: " << missing.join(", ").toStdString();
}

}  // namespace
}  // namespace mirelto::screens
