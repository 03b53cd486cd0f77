// The shared date picker in a real window: opening clamped, keyboard moves, Enter and Esc,
// clicks on days, Italian names with Monday first.
#include "screens/support/ui_harness.h"

#include <QQmlContext>
#include <QQmlExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace mirelto;
using namespace mirelto::testing;

namespace {

// Opens one DatePickerDialog inside a small QML host and drives it with real key and mouse events.
// The host records the outcome: an accepted date lands in its chosen property, and a dismissal
// adds one to its rejections counter. Tests go through open(), which returns once the day grid has
// the focus, then send input and read either the current selection or the host's record. Host and
// dialog live for the whole test, so after a second open() the counter continues from its earlier
// value.
class DatePickerDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ui.start());
        // The alias makes the inner dialog reachable from C++. All dates cross the boundary as ISO
        // strings, and the limits run from 2026-01-01 to 2031-01-01, which the expectations below
        // rely on.
        host = ui.createInWindow(
            "import QtQuick\nimport Mirelto\n"
            "Item {\n"
            "  property string chosen: ''\n"
            "  property int rejections: 0\n"
            "  property alias dialog: dlg\n"
            "  DatePickerDialog { id: dlg; helpText: 'Data di prova'; keyPrefix: 'test.picker'\n"
            "    minimumDate: '2026-01-01'; maximumDate: '2031-01-01'; todayDate: '2026-12-31'\n"
            "    onAccepted: (date) => chosen = date\n"
            "    onRejected: rejections += 1 }\n"
            "}\n");
        ASSERT_TRUE(host);
        dialog = host->property("dialog").value<QObject *>();
        ASSERT_TRUE(dialog);
    }
    // Sets the date before opening, then waits for two things: the dialog reporting itself opened,
    // and the grid holding the focus. Keys go to the focused item, so a key sent earlier could
    // miss the grid.
    void open(const QString &initial) {
        dialog->setProperty("initialDate", initial);
        QMetaObject::invokeMethod(dialog, "open");
        ASSERT_TRUE(ui.waitUntil([&] { return dialog->property("opened").toBool(); }));
        ASSERT_TRUE(ui.waitUntil([&] {
            QQuickItem *g = ui.findVisible("test.picker.grid");
            return g && g->hasActiveFocus();
        }));
    }
    QString selected() const { return dialog->property("selectedDate").toString(); }
    // One key, then the event loop's turn a real keyboard leaves before the next one, on which
    // the grid shows the new selection.
    void press(Qt::Key key) {
        ui.pressKey(key);
        ASSERT_TRUE(ui.waitUntil([&] {
            QQuickItem *g = ui.findVisible("test.picker.grid");
            // A closed dialog also ends the wait, because the key may have confirmed or dismissed
            // it and then no grid will take the focus again.
            return !dialog->property("visible").toBool() || (g && g->hasActiveFocus());
        }));
    }
    UiHarness ui;
    // Both pointers are set in SetUp and are not deleted by the fixture.
    QQuickItem *host = nullptr;
    QObject *dialog = nullptr;
};

}  // namespace

TEST_F(DatePickerDialogTest, OpensOnADateOutsideTheBoundsAtTheNearestBound) {
    open("2040-05-05");
    EXPECT_EQ(selected(), "2031-01-01");
    EXPECT_TRUE(ui.visibleTexts().contains("gennaio 2031"));
    ui.pressKey(Qt::Key_Escape);
    // The same dialog is opened again below, so it has to be fully gone first.
    ASSERT_TRUE(ui.waitUntil([&] { return !dialog->property("visible").toBool(); }));
    open("1999-01-01");
    EXPECT_EQ(selected(), "2026-01-01");
    // January 2026 holds the earliest allowed day, so no earlier month has anything to offer and
    // the arrow is disabled.
    EXPECT_FALSE(ui.findVisible("test.picker.previousMonth")->isEnabled());
}

TEST_F(DatePickerDialogTest, KeyboardMovesTheDayAndTheMonthThenEnterConfirms) {
    open("2026-12-31");
    struct Step {
        Qt::Key key;
        const char *expected;
    };
    // Each step starts from the previous result. Down adds seven days, 2026-12-31 to 2027-01-07. A
    // month step keeps the day number where it can: 31 January becomes 28 February, and going back
    // gives 28 January, since the original 31 is not remembered.
    for (const Step s : {Step{Qt::Key_Right, "2027-01-01"}, Step{Qt::Key_Left, "2026-12-31"},
                         Step{Qt::Key_Down, "2027-01-07"}, Step{Qt::Key_Up, "2026-12-31"},
                         Step{Qt::Key_PageDown, "2027-01-31"}, Step{Qt::Key_PageDown, "2027-02-28"},
                         Step{Qt::Key_PageUp, "2027-01-28"}}) {
        press(s.key);
        EXPECT_EQ(selected(), s.expected);
    }
    EXPECT_TRUE(ui.visibleTexts().contains(QString::fromUtf8("gio 28 gen 2027")));
    ui.pressKey(Qt::Key_Return);
    // Waits explicitly for the close; press() would also be satisfied with a dialog that is still
    // open and focused.
    ASSERT_TRUE(ui.waitUntil([&] { return !dialog->property("visible").toBool(); }));
    EXPECT_EQ(host->property("chosen").toString(), "2027-01-28");
    EXPECT_EQ(host->property("rejections").toInt(), 0);
}

TEST_F(DatePickerDialogTest, EscAndAnnullaChooseNothing) {
    open("2027-06-10");
    // Moves the selection to 2027-06-11 first, so an empty result shows that a changed selection
    // is not handed over by Esc.
    ui.pressKey(Qt::Key_Right);
    ui.pressKey(Qt::Key_Escape);
    ASSERT_TRUE(ui.waitUntil([&] { return !dialog->property("visible").toBool(); }));
    EXPECT_EQ(host->property("chosen").toString(), "");
    EXPECT_EQ(host->property("rejections").toInt(), 1);

    open("2027-06-10");
    ASSERT_TRUE(ui.click("test.picker.cancel"));
    ASSERT_TRUE(ui.waitUntil([&] { return !dialog->property("visible").toBool(); }));
    // Two because the host has counted the Esc above as well.
    EXPECT_EQ(host->property("rejections").toInt(), 2);
    EXPECT_EQ(host->property("chosen").toString(), "");
}

TEST_F(DatePickerDialogTest, ClickingADayAndOkHandsBackThatDay) {
    open("2027-06-10");
    ASSERT_TRUE(ui.click("test.picker.day.2027-06-21"));
    EXPECT_EQ(selected(), "2027-06-21");
    ASSERT_TRUE(ui.click("test.picker.nextMonth"));
    // Turning the month carries the selected day along, 21 June to 21 July, so OK returns a date
    // that was never clicked itself.
    EXPECT_EQ(selected(), "2027-07-21");
    ASSERT_TRUE(ui.click("test.picker.ok"));
    ASSERT_TRUE(ui.waitUntil([&] { return !dialog->property("visible").toBool(); }));
    EXPECT_EQ(host->property("chosen").toString(), "2027-07-21");
}

TEST_F(DatePickerDialogTest, ADoubleClickOnADayHandsBackThatDay) {
    // The first click selects the day; the cells must survive it for the second to reach them.
    open("2027-06-10");
    QQuickItem *day = ui.findVisible("test.picker.day.2027-06-23");
    ASSERT_TRUE(day);
    // The event takes window coordinates, hence the mapping of the cell's centre to the scene. No
    // OK follows: the double click alone has to confirm.
    QTest::mouseDClick(ui.window(), Qt::LeftButton, Qt::NoModifier,
                       day->mapToScene(QPointF(day->width() / 2, day->height() / 2)).toPoint());
    ASSERT_TRUE(ui.waitUntil([&] { return !dialog->property("visible").toBool(); }));
    EXPECT_EQ(host->property("chosen").toString(), "2027-06-23");
    EXPECT_EQ(host->property("rejections").toInt(), 0);
}

TEST_F(DatePickerDialogTest, DaysOutsideTheBoundsCannotBePicked) {
    open("2026-01-05");
    // 1 January 2026 is a Thursday, so with Monday first the opening week also covers 29 to 31
    // December. The plain find() is used because the cell may be hidden or absent.
    QQuickItem *before = ui.find("test.picker.day.2025-12-31");
    // The grid shows December's last days greyed out, or not at all.
    if (before) { EXPECT_FALSE(before->isVisible() && before->isEnabled()); }
    QQuickItem *first = ui.findVisible("test.picker.day.2026-01-01");
    ASSERT_TRUE(first);
    // The minimum date itself can be picked: the bound is inclusive.
    EXPECT_TRUE(first->isEnabled());
}

TEST_F(DatePickerDialogTest, WeekStartsOnMondayWithItalianNames) {
    open("2027-03-10");
    const QStringList texts = ui.visibleTexts();
    // Matches a whole text, so a longer one that merely contains "lun" does not count. The six
    // other names must follow directly in the order in which the texts are collected.
    const qsizetype mon = texts.indexOf("lun");
    ASSERT_GE(mon, 0) << texts.join('|').toStdString();
    EXPECT_EQ(texts.mid(mon, 7), (QStringList{"lun", "mar", "mer", "gio", "ven", "sab", "dom"}));
    EXPECT_TRUE(texts.contains("marzo 2027"));
    EXPECT_TRUE(texts.contains("Data di prova"));
    EXPECT_TRUE(texts.contains("Annulla"));
    EXPECT_TRUE(texts.contains("OK"));
}

TEST_F(DatePickerDialogTest, EnterOnAFocusedMonthArrowTurnsTheMonthAndKeepsTheDialogOpen) {
    open("2026-12-31");
    QQuickItem *next = ui.findVisible("test.picker.nextMonth");
    ASSERT_TRUE(next);
    // Focus is given as Tab would give it. Return then belongs to the arrow and must not also
    // reach the dialog, where it would confirm the date.
    next->forceActiveFocus(Qt::TabFocusReason);
    ui.pressKey(Qt::Key_Return);
    EXPECT_EQ(selected(), "2027-01-31");
    EXPECT_TRUE(dialog->property("visible").toBool());
    EXPECT_EQ(host->property("chosen").toString(), "");
    ui.findVisible("test.picker.previousMonth")->forceActiveFocus(Qt::TabFocusReason);
    // The keypad's Enter is a different key code from Return, so the two arrows together cover
    // both.
    ui.pressKey(Qt::Key_Enter);
    EXPECT_EQ(selected(), "2026-12-31");
    EXPECT_TRUE(dialog->property("visible").toBool());
    EXPECT_EQ(host->property("chosen").toString(), "");
}

TEST_F(DatePickerDialogTest, APressOutsideDismissesLikeAnnulla) {
    open("2027-03-10");
    ui.pressKey(Qt::Key_Right);
    // A point in the window's top left corner, which counts on the dialog not reaching that far.
    QTest::mouseClick(ui.window(), Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    ASSERT_TRUE(ui.waitUntil([&] { return !dialog->property("visible").toBool(); }));
    EXPECT_EQ(host->property("rejections").toInt(), 1);
    EXPECT_EQ(host->property("chosen").toString(), "");
    // Confirming afterwards tells only the acceptance.
    open("2027-03-10");
    ui.pressKey(Qt::Key_Return);
    ASSERT_TRUE(ui.waitUntil([&] { return !dialog->property("visible").toBool(); }));
    // The earlier Right had moved the selection to 11 March. Since initialDate is set to the value
    // it already had, the selection has to be reset by the opening itself, not by a change of that
    // property.
    EXPECT_EQ(host->property("chosen").toString(), "2027-03-10");
    EXPECT_EQ(host->property("rejections").toInt(), 1);
}

TEST_F(DatePickerDialogTest, EveryDayStandsUnderItsWeekday) {
    // Months that start on a Friday, a Monday and a Sunday.
    for (const char *initial : {"2027-01-14", "2027-03-10", "2026-11-20"}) {
        open(initial);
        const QDate shown = QDate::fromString(QString::fromLatin1(initial), Qt::ISODate);
        // The centre of each weekday's name in the row above the days, Monday first.
        std::map<int, double> column;
        const QStringList names{"lun", "mar", "mer", "gio", "ven", "sab", "dom"};
        // A std::function because the lambda calls itself for the child items. Names are stored
        // under index plus one to match QDate::dayOfWeek, where Monday is 1: "mar" has index 1 and
        // is stored under 2, Tuesday.
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *i) {
            if (i->isVisible() && i->inherits("QQuickText")) {
                const qsizetype n = names.indexOf(i->property("text").toString());
                if (n >= 0) column[int(n) + 1] = i->mapToScene({i->width() / 2, 0}).x();
            }
            for (QQuickItem *c : i->childItems()) walk(c);
        };
        walk(ui.window()->contentItem());
        // All seven must be present, because looking up a missing weekday in the map below would
        // quietly insert 0 and compare against that.
        ASSERT_EQ(column.size(), 7u);
        for (int day = 1; day <= shown.daysInMonth(); ++day) {
            const QDate d(shown.year(), shown.month(), day);
            QQuickItem *cell = ui.findVisible("test.picker.day." + d.toString(Qt::ISODate));
            ASSERT_TRUE(cell) << d.toString(Qt::ISODate).toStdString();
            // Both centres are in scene coordinates, so the two rows may sit in different parents.
            // Two pixels are allowed for rounding.
            EXPECT_NEAR(cell->mapToScene({cell->width() / 2, 0}).x(), column[d.dayOfWeek()], 2.0)
                << d.toString(Qt::ISODate).toStdString();
        }
        ui.pressKey(Qt::Key_Escape);
        ASSERT_TRUE(ui.waitUntil([&] { return !dialog->property("visible").toBool(); }));
    }
}
