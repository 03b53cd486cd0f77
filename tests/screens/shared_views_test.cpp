// The shared views rendered by QML: meaning line and badges, two panes, error view, snack bar.
#include "screens/support/ui_harness.h"
#include "screens/support/view_test.h"

#include <QFontInfo>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace mirelto;
using namespace mirelto::testing;

namespace {

// Adds nothing to its base and only names the suite. The `make`, `child` and `ui` used below are
// inherited, and each test runs on a fresh fixture object.
class SharedViews : public QmlViewTest {};

// The device is created on the first call and kept in a function static, so later calls return the
// same pointer and a press and its release come from one device.
QPointingDevice *touchScreen() {
    static QPointingDevice *device = QTest::createTouchDevice();
    return device;
}

}  // namespace

// Each case compares the whole list of texts, so a badge that should be absent fails as surely as
// a missing one, and the order counts: the line, then EN, then bozza. No meanings at all give a
// single dash.
TEST_F(SharedViews, MeaningTextShowsTheLineAndTheRightBadges) {
    struct Case {
        const char *qml;
        QStringList texts;
    };
    const std::vector<Case> cases = {
        {"MeaningText { width: 300; meanings: [] }", {QString::fromUtf8("—")}},
        {"MeaningText { width: 300; meanings: ['water', 'river']; english: true }", {"water, river", "EN"}},
        {"MeaningText { width: 300; meanings: ['acqua']; draft: true }", {"acqua", "bozza"}},
        {"MeaningText { width: 300; meanings: ['sun']; english: true; draft: true }", {"sun", "EN", "bozza"}},
    };
    for (const auto &c : cases) {
        QQuickItem *item = make(c.qml);
        ASSERT_TRUE(item) << c.qml;
        EXPECT_EQ(UiHarness::texts(item), c.texts) << c.qml;
        item->setVisible(false);
    }
}

// The visible badge says only "bozza"; the accessible name must carry the full phrase instead.
TEST_F(SharedViews, DraftBadgeIsAnnouncedAsProvisional) {
    QQuickItem *item = make("MeaningText { width: 300; meanings: ['acqua']; draft: true }");
    EXPECT_EQ(UiHarness::accessibleName(child(item, "meaning.draftBadge")), "Significato provvisorio");
}

// The explanation of the draft badge: read as its description, shown while it holds the
// keyboard focus (Tab reaches it) and after a tap, hidden again by a second tap.
TEST_F(SharedViews, DraftBadgeExplainsItselfByKeyboardAndTouch) {
    // The button in front gives the keyboard a known starting point, one Tab stop before the
    // badge.
    QQuickItem *item = make("Column { FilledButton { objectName: 'before'; text: 'Prima' }\n"
                            " MeaningText { width: 300; meanings: ['acqua']; draft: true } }");
    ASSERT_TRUE(item);
    QQuickItem *badge = child(item, "meaning.draftBadge");
    ASSERT_TRUE(badge);
    // `Accessible` is an attached property, out of reach of `property()`, so it is evaluated as a
    // QML expression in the badge's own context.
    const auto description = [&] {
        QQmlExpression e(qmlContext(badge), badge, QStringLiteral("Accessible.description"));
        return e.evaluate().toString();
    };
    EXPECT_EQ(description(), QString::fromUtf8("Significato provvisorio, non ancora verificato."));
    EXPECT_FALSE(badge->property("tipShown").toBool());
    // Start from the button so that a single Tab has to land on the badge; a badge left out of the
    // tab order makes the wait below time out.
    child(item, "before")->forceActiveFocus(Qt::TabFocusReason);
    ui.pressKey(Qt::Key_Tab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return badge->hasActiveFocus(); }, 1000)) << "Tab does not reach the badge";
    EXPECT_TRUE(badge->property("tipShown").toBool());
    EXPECT_TRUE(child(badge, "focusRing")->isVisible());
    // Shift+Tab arrives in Qt as Backtab with the Shift modifier. Focus must really leave the
    // badge before the text is expected to be hidden.
    ui.pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !badge->hasActiveFocus(); }, 1000));
    EXPECT_FALSE(badge->property("tipShown").toBool());
    // A touch on it shows the text; another hides it.
    const QPoint centre = badge->mapToScene(QPointF(badge->width() / 2, badge->height() / 2)).toPoint();
    // Press and release are committed as two events with the same point id and position, which
    // together make one tap.
    QTest::touchEvent(ui.window(), touchScreen()).press(0, centre).commit();
    QTest::touchEvent(ui.window(), touchScreen()).release(0, centre).commit();
    EXPECT_TRUE(QTest::qWaitFor([&] { return badge->property("tipShown").toBool(); }, 1000));
    // Keeps the second tap apart from the first, as the wait above returns as soon as the text is
    // shown.
    QTest::qWait(400);
    QTest::touchEvent(ui.window(), touchScreen()).press(0, centre).commit();
    QTest::touchEvent(ui.window(), touchScreen()).release(0, centre).commit();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !badge->property("tipShown").toBool(); }, 1000));
}

// Checks both sides of the limit: exactly 900 already gives two panes, while 899.9 still stacks
// them, so the width must not be rounded before it is compared.
TEST_F(SharedViews, AdaptiveTwoPaneSplitsFrom900Pixels) {
    QQuickItem *wide = make(
        "AdaptiveTwoPane { width: 900; primary: Rectangle { implicitHeight: 100 }\n"
        "  secondary: Rectangle { implicitHeight: 50 } }");
    ASSERT_TRUE(wide);
    EXPECT_TRUE(wide->property("twoPanes").toBool());
    QQuickItem *second = child(wide, "twoPane.secondary");
    EXPECT_DOUBLE_EQ(second->y(), 0);
    // The 32 pixel gap comes off first, then the rest is split 3 to 2: 900 - 32 = 868, of which
    // the primary gets 520.8.
    EXPECT_DOUBLE_EQ(child(wide, "twoPane.primary")->width(), (900 - 32) * 3.0 / 5);
    // Side by side, the height is that of the taller pane, here 100, and not the sum.
    EXPECT_DOUBLE_EQ(wide->implicitHeight(), 100);

    QQuickItem *narrow = make(
        "AdaptiveTwoPane { width: 899.9; primary: Rectangle { implicitHeight: 100 }\n"
        "  secondary: Rectangle { implicitHeight: 50 } }");
    EXPECT_FALSE(narrow->property("twoPanes").toBool());
    // Stacked, the secondary starts below the primary and a gap of 24: 100 + 24 = 124. Adding its
    // own 50 gives the total height of 174 checked below.
    EXPECT_DOUBLE_EQ(child(narrow, "twoPane.secondary")->y(), 124);
    EXPECT_DOUBLE_EQ(child(narrow, "twoPane.secondary")->width(), 899.9);
    EXPECT_DOUBLE_EQ(narrow->implicitHeight(), 174);
}

// Panes given as items made by the caller are moved into the two places, take their widths and
// keep the caller's bindings: a pane that grows moves the secondary below it and the height.
TEST_F(SharedViews, AdaptiveTwoPanePlacesPaneItemsMadeByTheCaller) {
    // Expected geometry once the primary has grown, not as first created.
    struct Case {
        double width;
        bool twoPanes;
        double primaryWidth, secondaryX, secondaryY, secondaryWidth, height;
    };
    // At 900 the primary is 520.8 wide, the secondary starts at 552.8 and is 347.2 wide, and the
    // height is the taller 150. At 899.9 both take the full width, the secondary starts at 174 and
    // the height is 224.
    const std::vector<Case> cases = {
        // The primary grows from 100 to 150 high below.
        {900, true, (900 - 32) * 3.0 / 5, (900 - 32) * 3.0 / 5 + 32, 0, (900 - 32) * 2.0 / 5, 150},
        {899.9, false, 899.9, 0, 150 + 24, 899.9, 150 + 24 + 50},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        // The width is put into the QML source before it is compiled, so each case is created at
        // its final width and not resized into it.
        QQuickItem *panes = make(QStringLiteral(
            "AdaptiveTwoPane { id: panes; width: %1; property real grown: 100\n"
            "  primaryItem: Rectangle { objectName: 'first'; implicitHeight: panes.grown }\n"
            "  secondaryItem: Rectangle { objectName: 'second'; implicitHeight: 50 } }")
                                     .arg(c.width)
                                     .toUtf8());
        ASSERT_TRUE(panes);
        // Changed only after creation: the first pane's height is bound to `grown`, so it reaches
        // 150 only if that binding outlived the move into its place. A height copied at creation
        // would stay at 100.
        panes->setProperty("grown", 150);
        QQuickItem *first = child(panes, "first");
        QQuickItem *second = child(panes, "second");
        ASSERT_TRUE(first && second);
        // The visual parent must be the place itself, since the positions below are read from the
        // places and the widths from the items.
        EXPECT_EQ(first->parentItem(), child(panes, "twoPane.primary"));
        EXPECT_EQ(second->parentItem(), child(panes, "twoPane.secondary"));
        EXPECT_EQ(panes->property("twoPanes").toBool(), c.twoPanes);
        // The rectangles set no width of their own and would stay at 0, so this value can only
        // come from the pane.
        EXPECT_DOUBLE_EQ(first->width(), c.primaryWidth);
        EXPECT_DOUBLE_EQ(second->width(), c.secondaryWidth);
        EXPECT_DOUBLE_EQ(child(panes, "twoPane.secondary")->x(), c.secondaryX);
        EXPECT_DOUBLE_EQ(child(panes, "twoPane.secondary")->y(), c.secondaryY);
        EXPECT_DOUBLE_EQ(panes->implicitHeight(), c.height);
    }
}

TEST_F(SharedViews, ErrorViewWithAnEmptyErrorStillOffersRetry) {
    // The view's `keyPrefix` is the first part of the button's name, hence `probe.retry` in the
    // click below. The handler counts on the item itself, so the test can read the result as a
    // property.
    QQuickItem *item = make(
        "ErrorView { width: 400; keyPrefix: 'probe'; message: 'Qualcosa non va.'; errorText: '';\n"
        "  property int retries: 0; onRetry: retries++ }");
    ASSERT_TRUE(item);
    EXPECT_TRUE(UiHarness::texts(item).contains("Qualcosa non va."));
    ASSERT_TRUE(ui.click("probe.retry"));
    // Exactly one: a signal sent twice for one click would fail as well.
    EXPECT_EQ(item->property("retries").toInt(), 1);
}

// The body's width is the smaller of its own width and `maxWidth`: 500 stays 500, while 1000 is
// held to 680.
TEST_F(SharedViews, PageBodyTakesTheWholeWidthWhenNarrower) {
    QQuickItem *narrow = make("PageBody { width: 500; maxWidth: 680; Item { objectName: 'probe.inner'; width: parent.width; height: 10 } }");
    EXPECT_DOUBLE_EQ(child(narrow, "probe.inner")->width(), 500);
    QQuickItem *wide = make("PageBody { width: 1000; maxWidth: 680; Item { objectName: 'probe.inner2'; width: parent.width; height: 10 } }");
    QQuickItem *inner = child(wide, "probe.inner2");
    EXPECT_DOUBLE_EQ(inner->width(), 680);
    // The narrower body is centred: (1000 - 680) / 2 = 160 on the left. Mapping to the outer item
    // counts every offset between the two.
    EXPECT_DOUBLE_EQ(inner->mapToItem(wide, QPointF(0, 0)).x(), 160);
}

// Level 5 has to appear as "N5". The texts are looked up with `contains`, so their order and any
// further text are left open.
TEST_F(SharedViews, TargetLevelOptionCarriesItsDescriptionAndSelection) {
    QQuickItem *item = make("TargetLevelOption { width: 420; level: 5; selected: true }");
    const QStringList texts = UiHarness::texts(item);
    EXPECT_TRUE(texts.contains("N5"));
    EXPECT_TRUE(texts.contains("Le basi: kanji semplici e molto frequenti."));
    // Selection must reach assistive technology too, so the attached `Accessible.checked` is read
    // and not just the `selected` property set above.
    QQmlExpression checked(qmlContext(item), item, "Accessible.checked");
    EXPECT_TRUE(checked.evaluate().toBool());
}

TEST_F(SharedViews, KanjiGlyphScalesWithTheJapaneseFontScale) {
    // The scale is applied before the glyph is made, so its size of 96 becomes 96 × 1.25 = 120
    // pixels.
    ui.host().display().apply(1.25, false);
    QQuickItem *item = make("KanjiGlyph { literal: '日'; size: 96 }");
    EXPECT_EQ(item->property("font").value<QFont>().pixelSize(), 120);
    EXPECT_EQ(UiHarness::accessibleName(item), QString::fromUtf8("Kanji 日"));
}

TEST_F(SharedViews, SnackBarShowsAFailedActionFor4Seconds) {
    // Of the three texts passed, the bar must show the last one alone; the equality check below
    // fails if either of the others is added to it.
    ui.host().snackBar().reportFailure("Salvataggio non riuscito: ", "disco pieno",
                                       "Non è stato possibile salvare.");
    ASSERT_TRUE(ui.waitForVisible("app.snackBar"));
    EXPECT_EQ(ui.findVisible("app.snackBar.text")->property("text").toString(),
              QString::fromUtf8("Non è stato possibile salvare."));
    // Brackets the 4 seconds: the bar must still be there after 3.5 and be gone within a further
    // 1.5, which leaves slack on both sides for a slow machine.
    QTest::qWait(3500);
    EXPECT_TRUE(ui.findVisible("app.snackBar"));
    EXPECT_TRUE(ui.waitUntil([&] { return !ui.findVisible("app.snackBar"); }, 1500));
}

TEST_F(SharedViews, HarnessTypesAndPressesKeysIntoTheFocusedField) {
    QQuickItem *field = ui.createInWindow(
        "import QtQuick\nimport QtQuick.Controls\n"
        "TextField { objectName: 'probe.field'; width: 200; property int accepted: 0; onAccepted: accepted++ }");
    ASSERT_TRUE(field);
    // The click gives the field its focus, and the wait after it matters because keys go to
    // whichever item has focus when they are sent.
    ASSERT_TRUE(ui.click("probe.field"));
    ASSERT_TRUE(ui.waitUntil([&] { return field->hasActiveFocus(); }));
    ui.type(QString::fromUtf8("kaきゃ"));
    EXPECT_EQ(field->property("text").toString(), QString::fromUtf8("kaきゃ"));
    // Backspace takes off the last character only, the small ゃ, so "kaきゃ" becomes "kaき". Return
    // then fires `accepted` once and must leave the text alone.
    ui.pressKey(Qt::Key_Backspace);
    ui.pressKey(Qt::Key_Return);
    EXPECT_EQ(field->property("text").toString(), QString::fromUtf8("kaき"));
    EXPECT_EQ(field->property("accepted").toInt(), 1);
}

// Texts from the content or from files arrive as they are: markup in them is shown as
// characters, never rendered (an <img> would even be fetched).
TEST_F(SharedViews, OutsideTextsAreShownAsPlainText) {
    // The same string is written into the QML below; the copy here is for comparing what the items
    // hold.
    const QString markup = QStringLiteral("<b>x</b><img src=http://127.0.0.1:9/x.png>");
    QQuickItem *meaning = make("MeaningText { width: 300; meanings: ['<b>x</b><img src=http://127.0.0.1:9/x.png>'] }");
    QQuickItem *error = make("ErrorView { width: 300; errorText: '<b>x</b><img src=http://127.0.0.1:9/x.png>' }");
    QQuickItem *glyph = make("KanjiGlyph { literal: '<i>日</i>' }");
    ASSERT_TRUE(meaning && error && glyph);
    std::vector<QQuickItem *> shown;
    // A `std::function` because the lambda calls itself. It follows the visual children at every
    // depth, and `inherits` matches by class name, so types derived from `QQuickText`, such as
    // `Label`, are found too.
    std::function<void(QQuickItem *)> walk = [&](QQuickItem *i) {
        if (i->inherits("QQuickText") && i->property("text").toString().contains("<")) shown.push_back(i);
        for (QQuickItem *c : i->childItems()) walk(c);
    };
    for (QQuickItem *root : {meaning, error, glyph}) walk(root);
    // One text from each of the three views. A view that drops its text, or shows it in a second
    // place, changes the count and stops the test here.
    ASSERT_EQ(shown.size(), 3u);
    for (QQuickItem *t : shown) {
        // The default format of `Text` is AutoText, which renders anything that looks like markup,
        // so each text has to ask for plain text explicitly.
        EXPECT_EQ(t->property("textFormat").toInt(), int(Qt::PlainText)) << t->property("text").toString().toStdString();
        // The text must also be unaltered: escaping or stripping the tags would not pass.
        EXPECT_TRUE(t->property("text").toString() == markup || t->property("text").toString() == "<i>日</i>");
    }
}

TEST_F(SharedViews, TextFieldIsFilledAndOutlinedAndShowsItsFocus) {
    QQuickItem *pair = make("Column { width: 300\n"
                            " AppTextField { objectName: 'first'; width: 300; placeholderText: 'Nome' }\n"
                            " AppTextField { objectName: 'second'; width: 300 } }");
    ASSERT_TRUE(pair);
    QQuickItem *first = child(pair, "first");
    QQuickItem *second = child(pair, "second");
    ASSERT_TRUE(first && second);
    // The field's outline and fill are drawn by its `background` item, so the style is read there
    // and not from the field.
    auto frame = [](QQuickItem *field) { return field->property("background").value<QQuickItem *>(); };
    // `border` is a grouped property holding an object of its own, so width and colour take a
    // second lookup on that object.
    auto border = [&](QQuickItem *field, const char *what) {
        QObject *b = frame(field)->property("border").value<QObject *>();
        return b->property(what);
    };
    const ThemeState &theme = ui.host().theme();
    ASSERT_TRUE(frame(first));
    EXPECT_EQ(frame(first)->property("radius").toReal(), 14);
    // Opacity and colour are checked apart: `rgb()` leaves out the alpha, so the translucent fill
    // can be compared with the opaque theme colour. The alpha gets a tolerance because QColor
    // stores it as an integer fraction.
    const QColor fill = frame(first)->property("color").value<QColor>();
    EXPECT_NEAR(fill.alphaF(), 0.45, 0.01);
    EXPECT_EQ(fill.rgb(), theme.surfaceContainerHighest().rgb());

    // With only the first field focused, it must have the 2 pixel outline in the primary colour
    // while the other keeps the 1 pixel one.
    first->forceActiveFocus();
    QTest::qWait(10);
    EXPECT_EQ(border(first, "width").toReal(), 2);
    EXPECT_EQ(border(first, "color").value<QColor>(), theme.primary());
    EXPECT_EQ(border(second, "width").toReal(), 1);
    EXPECT_EQ(border(second, "color").value<QColor>(), theme.outlineVariant());
    // Tab moves the focus, and the outline with it.
    ui.pressKey(Qt::Key_Tab);
    EXPECT_TRUE(QTest::qWaitFor([&] { return second->hasActiveFocus(); }, 1000));
    EXPECT_EQ(border(first, "width").toReal(), 1);
    EXPECT_EQ(border(second, "width").toReal(), 2);
}

TEST_F(SharedViews, ButtonsShowWhereTheKeyboardFocusIs) {
    // StrongFocus accepts both Tab and click. The option gets it here and the button gets it
    // further down, before the first Tab.
    QQuickItem *row = make("Row { spacing: 12\n"
                           " FilledButton { objectName: 'a'; text: 'Inizia' }\n"
                           " TargetLevelOption { objectName: 'b'; level: 4; focusPolicy: Qt.StrongFocus } }");
    ASSERT_TRUE(row);
    QQuickItem *a = child(row, "a");
    QQuickItem *b = child(row, "b");
    ASSERT_TRUE(a && b);
    // The ring is part of the control's background, so the search starts there.
    auto ring = [&](QQuickItem *control) {
        return child(control->property("background").value<QQuickItem *>(), "focusRing");
    };
    // Both rings exist from the start; focus only switches their visibility.
    ASSERT_TRUE(ring(a) && ring(b));
    EXPECT_FALSE(ring(a)->isVisible());
    // Focus given by Tab shows the ring on that control only.
    a->setProperty("focusPolicy", int(Qt::StrongFocus));
    // Takes focus away from both controls, so that the button gets it through a real Tab press.
    // The number of stops before it is not assumed: up to six presses are tried, ending as soon as
    // it has focus.
    ui.window()->contentItem()->forceActiveFocus();
    for (int i = 0; i < 6 && !a->hasActiveFocus(); ++i) ui.pressKey(Qt::Key_Tab);
    ASSERT_TRUE(a->hasActiveFocus());
    EXPECT_TRUE(ring(a)->isVisible());
    EXPECT_FALSE(ring(b)->isVisible());
    // The option follows the button in the row, so one more Tab must move the ring across, leaving
    // just one visible.
    ui.pressKey(Qt::Key_Tab);
    EXPECT_TRUE(QTest::qWaitFor([&] { return b->hasActiveFocus(); }, 1000));
    EXPECT_FALSE(ring(a)->isVisible());
    EXPECT_TRUE(ring(b)->isVisible());
    // A click focuses without the ring, as the pointer already shows where it is.
    ASSERT_TRUE(ui.click("a"));
    EXPECT_FALSE(ring(a)->isVisible());
}

// Every attached tooltip is one shared instance: its text must stay readable on its dark
// background in both themes (the window's foreground reached it before), and stay plain text.
TEST_F(SharedViews, TooltipsAreLightOnDarkAndPlainInBothThemes) {
    // The tooltip is opened at creation, and its text holds a tag so that the format check has
    // something to protect.
    QQuickItem *button = make("import QtQuick.Controls\nButton { text: 'x'; ToolTip.text: '<b>Indietro</b>'; ToolTip.visible: true }");
    ASSERT_TRUE(button);
    // Evaluates the expression afresh on each call, so the second pass sees the colours of the
    // theme then in force. The paths go through the attached `ToolTip.toolTip`, which is the
    // shared instance.
    auto read = [&](const char *expr) {
        QQmlExpression e(qmlContext(button), button, QString::fromLatin1(expr));
        return e.evaluate();
    };
    // The same button and tooltip serve both passes, so the second one also proves that an
    // existing tooltip follows a change of theme.
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        ui.host().forceThemeMode(dark ? AppThemeMode::dark : AppThemeMode::light);
        QTest::qWait(260);  // the theme's colours change over 200 ms
        const ThemeState &theme = ui.host().theme();
        EXPECT_EQ(read("ToolTip.toolTip.contentItem.color").value<QColor>(), theme.onInverseSurface());
        EXPECT_EQ(read("ToolTip.toolTip.background.color").value<QColor>(), theme.inverseSurface());
        EXPECT_EQ(read("ToolTip.toolTip.contentItem.textFormat").toInt(), int(Qt::PlainText));
    }
}

// A text made before it has a window to take the font from (a delegate before it is parented, a
// dialog of its own) is laid out in the bundled interface font, not in a system font.
TEST_F(SharedViews, TextOutsideAnyWindowTakesTheInterfaceFont) {
    // Built straight from the engine, not with `make`, so that nothing puts the items into a
    // window.
    QQmlComponent component(&ui.engine());
    // The two texts are values of properties, not children of the Item, so they have no visual
    // parent to take a font from either.
    component.setData("import QtQuick\nimport QtQuick.Controls\n"
                      "Item { property Label label: Label { text: 'Gioca' }\n"
                      "       property Text text: Text { text: 'Gioca' } }",
                      QUrl());
    // `create()` hands the object to the caller, so the unique pointer has to delete it.
    std::unique_ptr<QObject> holder(component.create());
    ASSERT_TRUE(holder) << component.errorString().toStdString();
    // `Label` comes from Qt Quick Controls and `Text` from plain Qt Quick; they get their default
    // font by different routes, so each is checked.
    for (const char *name : {"label", "text"}) {
        const auto *item = holder->property(name).value<QQuickItem *>();
        ASSERT_TRUE(item) << name;
        // QFontInfo reports the family actually matched, not the one asked for, so a bundled font
        // that failed to load would show up here as its substitute.
        EXPECT_EQ(QFontInfo(item->property("font").value<QFont>()).family().toStdString(), "NotoSansJP") << name;
    }
}
