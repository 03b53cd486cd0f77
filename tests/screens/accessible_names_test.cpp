// What a screen reader says for every control a learner can reach by Tab: each route's
// focusable items carry a name of their own that says what they do, without icon glyphs.

#include "daily_harness_test.h"

#include "app/views/keyboard_group_item.h"
#include "data/content/content_repository.h"
#include "features/challenge/summary_data.h"

#include <QQmlExpression>
#include <QRawFont>

namespace mirelto::screens {
namespace {

// Evaluates the attached property in the item's own QML context, as a binding written there would
// be. An expression that fails gives an invalid value and so an empty string, which faultsOn
// reports as a missing name.
QString accessibleNameOf(QQuickItem *item) {
    QQmlExpression expr(qmlContext(item), item, QStringLiteral("Accessible.name"));
    return expr.evaluate().toString();
}

// Letters (any script), digits, spaces, combining marks and ordinary punctuation; an arrow,
// a check mark or an icon font's private code point is none of these.
bool plainText(const QString &name) {
    for (const QChar c : name)
        if (!(c.isLetterOrNumber() || c.isSpace() || c.isPunct() || c.isMark())) return false;
    return true;
}

// A control inside a keyboard group is not a Tab stop of its own, yet the arrows reach it.
bool inKeyboardGroup(QQuickItem *item) {
    // Items without a focusPolicy property are left out, so that the layout and text items inside
    // a group that lack one aren't taken for controls.
    if (item->metaObject()->indexOfProperty("focusPolicy") < 0) return false;
    // The search starts at the parent, so an item that carries a group itself doesn't count as
    // being inside it. A disabled group doesn't end the search, as an enabled one may sit further
    // up.
    for (QQuickItem *p = item->parentItem(); p; p = p->parentItem()) {
        // The false argument asks for an existing attached object only. Without it the lookup
        // would create one on every ancestor and change the screen under test.
        const auto *group = qobject_cast<KeyboardGroupAttached *>(qmlAttachedPropertiesObject<KeyboardGroup>(p, false));
        if (group && group->enabled()) return true;
    }
    return false;
}

// Goes down the item tree with parents before children. A hidden or disabled item ends its branch,
// so nothing below it is expected to have a name.
void collectFocusable(QQuickItem *item, std::vector<QQuickItem *> &out) {
    if (!item || !item->isVisible() || !item->isEnabled()) return;
    if (item->activeFocusOnTab() || inKeyboardGroup(item)) out.push_back(item);
    for (QQuickItem *child : item->childItems()) collectFocusable(child, out);
}

// Unlike collectFocusable, this also walks into disabled items, since their icons are still drawn
// and need a glyph too.
void collectIcons(QQuickItem *item, std::vector<QQuickItem *> &out) {
    if (!item || !item->isVisible()) return;
    if (item->metaObject()->indexOfProperty("glyphs") >= 0 && item->inherits("QQuickText")) out.push_back(item);
    for (QQuickItem *child : item->childItems()) collectIcons(child, out);
}

// The faults of one screen: empty names, names shared by two controls, names with glyphs, and
// icons whose name has no glyph in the bundled icon font.
QStringList faultsOn(RunningApp &app) {
    // Gathers every fault instead of stopping at the first, so one failure message lists all that
    // is wrong on the screen. The walk starts at the window's content item, not at the current
    // page.
    QStringList faults;
    std::vector<QQuickItem *> items;
    collectFocusable(app.window()->contentItem(), items);
    QHash<QString, QString> seen;
    for (QQuickItem *item : items) {
        // The class name stands in for a missing object name, so the message still gives a hint
        // where to look.
        const QString key = item->objectName().isEmpty() ? QString::fromLatin1(item->metaObject()->className())
                                                         : item->objectName();
        const QString name = accessibleNameOf(item).trimmed();
        // The order of the branches matters: each control gets at most one naming fault, and an
        // empty name is never compared with other empty names as a duplicate.
        if (name.isEmpty())
            faults << QStringLiteral("no name: ") + key;
        else if (!plainText(name))
            faults << QStringLiteral("glyph in '%1': %2").arg(name, key);
        else if (seen.contains(name))
            faults << QStringLiteral("'%1' twice: %2 and %3").arg(name, seen.value(name), key);
        // A repeated name replaces the earlier key. With three controls of the same name, the
        // second fault therefore pairs the third control with the second.
        seen.insert(name, key);
        // A tool button (an app bar's, a card's close) draws an icon, never a text symbol.
        if (item->inherits("QQuickToolButton")) {
            // The content item counts as an icon if it has a glyphs property, the same mark
            // collectIcons looks for.
            QQuickItem *content = item->property("contentItem").value<QQuickItem *>();
            if (!content || content->metaObject()->indexOfProperty("glyphs") < 0)
                faults << QStringLiteral("tool button without icon: ") + key;
        }
    }
    // Loaded once and kept for all later calls. The font is a Qt resource, so it must be available
    // by the first call.
    static const QRawFont iconFont(QStringLiteral(":/assets/fonts/MaterialIcons-Regular.ttf"), 24);
    std::vector<QQuickItem *> icons;
    collectIcons(app.window()->contentItem(), icons);
    for (QQuickItem *icon : icons) {
        const QString name = icon->property("name").toString();
        // An icon without a name has nothing to look up and is not a fault.
        if (name.isEmpty()) continue;
        const QString text = icon->property("text").toString();
        // Converting to UCS-4 first keeps a code point outside the basic plane whole, where the
        // first QChar would be only half of a surrogate pair. An empty text gives 0, which counts
        // as a missing glyph.
        const uint cp = text.isEmpty() ? 0 : text.toUcs4().value(0);
        if (!cp || !iconFont.supportsCharacter(cp)) faults << QStringLiteral("icon without glyph: ") + name;
    }
    return faults;
}

TEST(AccessibleNames, EveryFocusableItemOfEveryRouteHasAPlainNameOfItsOwn) {
    DailyWorld world;
    // The settings are seeded before the app is created, so it starts with them already in place.
    world.seedSettings([](AppSettings &s) {
        s.targetLevel = 5;
        s.kanaScope = KanaScope::all;
    });
    const char *routes[] = {"/today", "/today/session", "/games/intrusion", "/games/compose", "/games/kana-intrusion",
                            "/games/read-word", "/games/reading-race", "/browse", "/kana", "/kana/rules",
                            "/stamps", "/kanji/%E6%97%A5", "/settings", "/settings/credits", "/settings/about"};
    RunningApp app(world);
    openToday(app);
    for (const char *route : routes) {
        // Names the requested route in every failure below, including one where the app ended up
        // at another location.
        SCOPED_TRACE(route);
        app.host().router().go(QString::fromLatin1(route));
        ASSERT_TRUE(app.waitFor([&] { return !app.location().isEmpty() && app.location() != QLatin1String("/"); }));
        QTest::qWait(800);  // the page's transition and its data
        const QStringList faults = faultsOn(app);
        EXPECT_TRUE(faults.isEmpty()) << app.location().toStdString() << ":\n  "
                                      << faults.join(QStringLiteral("\n  ")).toStdString();
        if (app.location().startsWith(QLatin1String("/kanji/"))) {
            // The meaning suggestion's two fields take their names from the labels above them.
            app.click(QStringLiteral("kanji.suggestButton"));
            ASSERT_TRUE(app.waitForKey(QStringLiteral("kanji.suggest.meanings")));
            QTest::qWait(400);
            EXPECT_EQ(accessibleNameOf(app.find(QStringLiteral("kanji.suggest.meanings"))),
                      QStringLiteral("Significati (separati da virgola)"));
            EXPECT_EQ(accessibleNameOf(app.find(QStringLiteral("kanji.suggest.note"))),
                      QStringLiteral("Nota (facoltativa)"));
            // The whole screen is checked again with the dialog open, as its fields and buttons
            // weren't there the first time.
            const QStringList dialogFaults = faultsOn(app);
            EXPECT_TRUE(dialogFaults.isEmpty()) << dialogFaults.join(QStringLiteral("\n  ")).toStdString();
            // Escape gets time to act before the loop moves on, so that the next route isn't
            // checked with this dialog still open.
            app.press(Qt::Key_Escape, QStringLiteral("\x1b"));
            QTest::qWait(400);
        }
        // Browse has an "all" chip for the levels and another for the statuses. With the same name
        // on both, faultsOn would report it as used twice, so each name says what it covers.
        if (app.location() == QLatin1String("/browse")) {
            EXPECT_EQ(accessibleNameOf(app.find(QStringLiteral("browse.level.all"))), QStringLiteral("Tutti i livelli"));
            EXPECT_EQ(accessibleNameOf(app.find(QStringLiteral("browse.status.all"))), QStringLiteral("Tutti gli stati"));
        }
    }
}

TEST(AccessibleNames, TodaysGameButtonsNameTheirGame) {
    DailyWorld world;
    world.seedSettings([](AppSettings &s) {
        s.targetLevel = 5;
        s.kanaScope = KanaScope::all;
    });
    RunningApp app(world);
    openToday(app);
    // Pairs the object name of each button with its full accessible name. The shared visible label
    // could not tell the five games apart when read aloud.
    const std::pair<const char *, const char *> cases[] = {
        {"today.intrusionPlay", "Gioca a Caccia all'intruso"},
        {"today.composePlay", "Gioca a Componi il kanji"},
        {"today.readingRacePlay", "Gioca a Corsa delle letture"},
        {"today.kanaIntrusionPlay", "Gioca a Caccia ai kana"},
        {"today.readWordPlay", "Gioca a Leggi la parola"},
    };
    for (const auto &[key, name] : cases) {
        QQuickItem *button = app.find(QString::fromLatin1(key));
        ASSERT_NE(button, nullptr) << key;
        EXPECT_EQ(accessibleNameOf(button), QString::fromUtf8(name));
        // On screen the button still reads "Gioca", with its icon beside it.
        EXPECT_TRUE(app.texts(button).contains(QStringLiteral("Gioca"))) << key;
    }
    // The second faultsOn call sits in the failure message, which GoogleTest builds only when the
    // check fails.
    EXPECT_TRUE(faultsOn(app).isEmpty()) << faultsOn(app).join(QLatin1Char('\n')).toStdString();
}

// Every step of the first run, on the road through the placement test and on the road from
// zero that skips it, down to the known-kanji grid of every level offered.
struct OnboardingRoad {
    const char *name;
    // Object name of the control clicked at the kana step.
    const char *kanaChoice;
    bool takesTheTest;
};

// GoogleTest finds this by argument-dependent lookup and prints the road's name; otherwise it
// would dump the bytes of the struct, pointers included.
void PrintTo(const OnboardingRoad &road, std::ostream *os) { *os << road.name; }

class OnboardingNames : public ::testing::TestWithParam<OnboardingRoad> {};

TEST_P(OnboardingNames, EveryStepNamesEachControlPlainlyAndOnce) {
    const OnboardingRoad road = GetParam();
    DailyWorld world;
    // No settings are seeded here, unlike in the route tests, so the app has to open on the
    // onboarding.
    RunningApp app(world);
    ASSERT_NE(app.window(), nullptr);
    ASSERT_TRUE(app.waitFor([&] { return app.location() == QLatin1String("/onboarding"); }, 30000));
    // Uses EXPECT, so a step with faults is reported and the walk still goes on to the later
    // steps.
    const auto check = [&](const char *step) {
        QTest::qWait(500);  // the step's transition
        const QStringList faults = faultsOn(app);
        EXPECT_TRUE(faults.isEmpty()) << step << ":\n  " << faults.join(QStringLiteral("\n  ")).toStdString();
    };
    // Waits for the control before clicking it. A failed ASSERT in here leaves only the lambda;
    // the test body then carries on with its next line.
    const auto step = [&](const char *key) {
        ASSERT_TRUE(app.waitForKey(QString::fromLatin1(key))) << key;
        app.click(QString::fromLatin1(key));
    };

    ASSERT_TRUE(app.waitForKey(QStringLiteral("onboarding.start")));
    check("welcome");
    step("onboarding.start");
    ASSERT_TRUE(app.waitForKey(QStringLiteral("onboarding.kanaNext")));
    check("kana");
    step(road.kanaChoice);
    check("kana chosen");
    step("onboarding.kanaNext");

    ASSERT_TRUE(app.waitForKey(QStringLiteral("onboarding.startTest")));
    check("goal");
    step("onboarding.chooseDate");
    ASSERT_TRUE(app.waitForKey(QStringLiteral("onboarding.datePicker.grid")));
    check("date picker");
    // Return accepts the date the picker has focused. The button that clears the date appears only
    // afterwards, which shows that a date was set.
    app.press(Qt::Key_Return, QStringLiteral("\r"));
    ASSERT_TRUE(app.waitForKey(QStringLiteral("onboarding.clearDate")));
    check("goal with a date");
    // Target 4 gives the placement test two levels, N5 and N4. The other road leaves the target
    // alone.
    if (road.takesTheTest) step("onboarding.target.4");
    step("onboarding.startTest");

    if (road.takesTheTest) {
        for (const char *level : {"N5", "N4"}) {
            SCOPED_TRACE(level);
            // Waits for the level's heading because the next button has the same object name on
            // both levels: on its own it could still be the one of the page before.
            ASSERT_TRUE(app.waitFor([&] { return app.pageTexts().contains(QStringLiteral("Kanji di livello ") + QLatin1String(level)); }));
            ASSERT_TRUE(app.waitForKey(QStringLiteral("onboarding.testNext")));
            check("placement");
            step("onboarding.testNext");
        }
        // The number of questions isn't fixed, so the loop runs until the grid's finish button
        // shows. The limit of 20 makes the test fail instead of running on if that never happens.
        for (int question = 0; !app.shown(QStringLiteral("onboarding.gridFinish")); ++question) {
            SCOPED_TRACE(question);
            ASSERT_LT(question, 20);
            ASSERT_TRUE(app.waitFor([&] { return app.shown(QStringLiteral("onboarding.verify.option.0")) ||
                                                 app.shown(QStringLiteral("onboarding.gridFinish")); }));
            // The wait above also ends when the grid appears, and then there is no question left
            // to answer.
            if (app.shown(QStringLiteral("onboarding.gridFinish"))) break;
            QQuickItem *kanji = app.find(QStringLiteral("onboarding.verify.kanji"));
            ASSERT_NE(kanji, nullptr);
            // Remembered before answering, because every question reuses the same object names.
            // Only a changed kanji, or the grid, shows that the next step has arrived.
            const QString literal = kanji->property("text").toString();
            if (question == 0) check("verification");
            // Always takes the first option, right or wrong: the names are under test, not the
            // score.
            step("onboarding.verify.option.0");
            ASSERT_TRUE(app.waitForKey(QStringLiteral("onboarding.verify.next")));
            if (question == 0) check("verification answered");
            step("onboarding.verify.next");
            ASSERT_TRUE(app.waitFor([&] {
                QQuickItem *k = app.find(QStringLiteral("onboarding.verify.kanji"));
                return app.shown(QStringLiteral("onboarding.gridFinish")) || (k && k->property("text").toString() != literal);
            }));
        }
    }

    ASSERT_TRUE(app.waitForKey(QStringLiteral("onboarding.gridFinish")));
    // Lowest level number the loop visits: levels 5 and 4 after the test, only 5 on the road from
    // zero.
    const int easiest = road.takesTheTest ? 4 : 5;
    for (int level = 5; level >= easiest; --level) {
        SCOPED_TRACE(level);
        const QString chip = QStringLiteral("onboarding.grid.level.") + QString::number(level);
        // The temporary byte array lives until the end of this statement, and step uses the
        // pointer only during the call.
        step(chip.toLatin1().constData());
        ASSERT_TRUE(app.waitFor([&] { return app.find(chip) && app.find(chip)->property("selected").toBool(); }));
        check("known-kanji grid");
    }
    step("onboarding.gridFinish");
    EXPECT_TRUE(app.waitFor([&] { return app.location() == QLatin1String("/today"); }, 30000));
}

// The last argument turns each road's name into the test's suffix, so names must be unique and
// hold only characters GoogleTest accepts, without spaces or dashes.
INSTANTIATE_TEST_SUITE_P(AccessibleNames, OnboardingNames,
                         ::testing::Values(OnboardingRoad{"WithThePlacementTest", "onboarding.kana.none", true},
                                           OnboardingRoad{"FromZero", "onboarding.kana.all", false}),
                         [](const auto &info) { return std::string(info.param.name); });

// The summary with a completed day (counts, the kana milestone, new stamps, the streak, the final
// round) and without one.
TEST(AccessibleNames, TheSummaryNamesEachControlPlainlyAndOnce) {
    const std::pair<const char *, std::optional<SummaryData>> cases[] = {
        {"completed day", SummaryData{.reviewedCount = 12, .newCount = 5, .correctCount = 14,
                                      .stamps = {{QStringLiteral("日"), localInstant(2026, 3, 10, 8, 50), 5},
                                                 {QStringLiteral("kana:hiragana:a"), localInstant(2026, 3, 10, 8, 55), {}}},
                                      .kanaScope = KanaScope::all, .kanaCompleted = true}},
        {"no completed day", std::nullopt},
    };
    for (const auto &[name, summary] : cases) {
        SCOPED_TRACE(name);
        DailyWorld world;
        world.seedSettings([](AppSettings &s) { s.targetLevel = 5; });
        // Replaces the summary's data with the case's own value, so no day has to be played
        // through. It must be added before RunningApp is built from the world.
        world.extra.push_back(summaryProvider.overrideWith(
            [summary](rx::Ref) -> QCoro::Task<std::optional<SummaryData>> { co_return summary; }));
        RunningApp app(world);
        openToday(app);
        app.host().router().go(QStringLiteral("/today/summary"));
        // The two cases end in different views, each with its own back button. Waiting for the
        // matching one also proves that the right view came up.
        ASSERT_TRUE(app.waitForKey(summary ? QStringLiteral("summary.back") : QStringLiteral("summary.empty.back")));
        QTest::qWait(800);
        const QStringList faults = faultsOn(app);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("\n  ")).toStdString();
    }
}

}  // namespace
}  // namespace mirelto::screens
