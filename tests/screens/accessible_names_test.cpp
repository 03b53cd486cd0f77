// What a screen reader says for every control a learner can reach by Tab: each route's
// focusable items carry a name of their own that says what they do, without icon glyphs.

#include "daily_harness_test.h"

#include <QQmlExpression>
#include <QRawFont>

namespace mirelto::screens {
namespace {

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

void collectFocusable(QQuickItem *item, std::vector<QQuickItem *> &out) {
    if (!item || !item->isVisible() || !item->isEnabled()) return;
    if (item->activeFocusOnTab()) out.push_back(item);
    for (QQuickItem *child : item->childItems()) collectFocusable(child, out);
}

void collectIcons(QQuickItem *item, std::vector<QQuickItem *> &out) {
    if (!item || !item->isVisible()) return;
    if (item->metaObject()->indexOfProperty("glyphs") >= 0 && item->inherits("QQuickText")) out.push_back(item);
    for (QQuickItem *child : item->childItems()) collectIcons(child, out);
}

// The faults of one screen: empty names, names shared by two controls, names with glyphs, and
// icons whose name has no glyph in the bundled icon font.
QStringList faultsOn(RunningApp &app) {
    QStringList faults;
    std::vector<QQuickItem *> items;
    collectFocusable(app.window()->contentItem(), items);
    QHash<QString, QString> seen;
    for (QQuickItem *item : items) {
        const QString key = item->objectName().isEmpty() ? QString::fromLatin1(item->metaObject()->className())
                                                         : item->objectName();
        const QString name = accessibleNameOf(item).trimmed();
        if (name.isEmpty())
            faults << QStringLiteral("no name: ") + key;
        else if (!plainText(name))
            faults << QStringLiteral("glyph in '%1': %2").arg(name, key);
        else if (seen.contains(name))
            faults << QStringLiteral("'%1' twice: %2 and %3").arg(name, seen.value(name), key);
        seen.insert(name, key);
    }
    static const QRawFont iconFont(QStringLiteral(":/assets/fonts/MaterialIcons-Regular.ttf"), 24);
    std::vector<QQuickItem *> icons;
    collectIcons(app.window()->contentItem(), icons);
    for (QQuickItem *icon : icons) {
        const QString name = icon->property("name").toString();
        if (name.isEmpty()) continue;
        const QString text = icon->property("text").toString();
        const uint cp = text.isEmpty() ? 0 : text.toUcs4().value(0);
        if (!cp || !iconFont.supportsCharacter(cp)) faults << QStringLiteral("icon without glyph: ") + name;
    }
    return faults;
}

TEST(AccessibleNames, EveryFocusableItemOfEveryRouteHasAPlainNameOfItsOwn) {
    DailyWorld world;
    world.seedSettings([](AppSettings &s) {
        s.targetLevel = 5;
        s.kanaScope = KanaScope::all;
    });
    const char *routes[] = {"/today", "/games/intrusion", "/games/compose", "/games/kana-intrusion",
                            "/games/read-word", "/games/reading-race", "/browse", "/kana", "/kana/rules",
                            "/stamps", "/kanji/%E6%97%A5", "/settings", "/settings/credits", "/settings/about"};
    RunningApp app(world);
    openToday(app);
    for (const char *route : routes) {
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
            const QStringList dialogFaults = faultsOn(app);
            EXPECT_TRUE(dialogFaults.isEmpty()) << dialogFaults.join(QStringLiteral("\n  ")).toStdString();
            app.press(Qt::Key_Escape, QStringLiteral("\x1b"));
            QTest::qWait(400);
        }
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
    EXPECT_TRUE(faultsOn(app).isEmpty()) << faultsOn(app).join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace mirelto::screens
