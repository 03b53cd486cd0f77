// Every kind of pop-up opens and closes at once while the learner asks for fewer animations, and
// with its style's animation again once the choice is undone, through the real window.

#include "app/providers/app_providers.h"
#include "app/providers/settings_controller.h"
#include "screens/support/ui_harness.h"
#include "support/await.h"

#include <QQmlProperty>

#include <gtest/gtest.h>

namespace mirelto::screens {
namespace {

using mirelto::testing::await;
using testing::UiHarness;

void chooseReduceAnimations(UiHarness &ui, bool on) {
    rx::Container &c = ui.host().container();
    AppSettings s = await(c.future(settingsProvider));
    s.reduceAnimations = on;
    await(c.notifier(settingsProvider).save(s));
    ASSERT_TRUE(ui.waitUntil([&] { return ui.host().display().reduceAnimations() == on; }));
}

TEST(PopupMotion, EveryPopupFollowsTheReduceAnimationsChoice) {
    UiHarness ui;
    ASSERT_TRUE(ui.start());
    ASSERT_TRUE(ui.waitUntil([&] { return ui.router().location() != QLatin1String("/"); }, 30000));
    struct Case {
        const char *name;
        const char *declaration;
        // The property the style's opening animates, and its value once open.
        const char *animated;
    };
    const Case cases[] = {
        {"popup", "Popup { width: 200; height: 100 }", "opacity"},
        {"modal popup", "Popup { modal: true; width: 200; height: 100 }", "opacity"},
        {"dialog", "Dialog { title: 'Titolo'; width: 200; height: 100 }", "opacity"},
        {"menu", "Menu { MenuItem { text: 'Voce' } }", "opacity"},
        {"tooltip", "ToolTip { text: 'Suggerimento'; delay: 0; timeout: -1 }", "opacity"},
    };
    for (const Case &c : cases) {
        QByteArray declaration = c.declaration;
        declaration.insert(declaration.indexOf('{') + 1, " id: p;");
        // The holder hands the pop-up over (its id is only known inside the snippet).
        QQuickItem *holder = ui.createInWindow(QByteArray("import QtQuick\nimport QtQuick.Controls\n"
                                                          "Item { width: 400; height: 400; property var popup: p\n") +
                                               declaration + "\n}");
        ASSERT_TRUE(holder) << c.name;
        QObject *popup = holder->property("popup").value<QObject *>();
        ASSERT_TRUE(popup) << c.name;
        auto value = [&] { return popup->property(c.animated).toDouble(); };
        auto visible = [&] { return popup->property("visible").toBool(); };
        auto openAnimated = [&](bool expectAnimation) {
            QMetaObject::invokeMethod(popup, "open");
            EXPECT_TRUE(visible()) << c.name;
            if (expectAnimation) {
                EXPECT_LT(value(), 1.0) << c.name << ": the style's opening runs";
            } else {
                EXPECT_EQ(value(), 1.0) << c.name << ": open at once";
                EXPECT_EQ(popup->property("scale").toDouble(), 1.0) << c.name;
            }
            ASSERT_TRUE(ui.waitUntil([&] { return value() == 1.0; })) << c.name;
            QMetaObject::invokeMethod(popup, "close");
            if (expectAnimation)
                EXPECT_TRUE(visible()) << c.name << ": the style's closing runs";
            else
                EXPECT_FALSE(visible()) << c.name << ": closed at once";
            ASSERT_TRUE(ui.waitUntil([&] { return !visible(); })) << c.name;
        };
        openAnimated(true);
        chooseReduceAnimations(ui, true);
        openAnimated(false);
        openAnimated(false);  // a second opening too
        chooseReduceAnimations(ui, false);
        openAnimated(true);
    }
}

// Pop-ups take their style from their window: every kind, made after the window's theme has
// been set by the shell, shows the app's theme and the app's font, and an open one follows a
// change of theme (a tool tip is only ever open for a moment and keeps the theme it opened with;
// the shared one draws its colours from the app's theme itself).
TEST(PopupStyle, EveryPopupTakesTheAppsThemeAndFont) {
    UiHarness ui;
    ASSERT_TRUE(ui.start());
    ASSERT_TRUE(ui.waitUntilSettled(30000));
    ui.host().forceThemeMode(AppThemeMode::dark);
    ASSERT_TRUE(ui.waitUntil([&] { return ui.host().theme().dark(); }));
    struct Case {
        const char *declaration;
        bool followsAChange;
    };
    const Case cases[] = {
        {"Popup { width: 200; height: 100 }", true},
        {"Dialog { title: 'Titolo'; width: 200; height: 100 }", true},
        {"Menu { MenuItem { text: 'Voce' } }", true},
        {"ToolTip { text: 'Suggerimento'; delay: 0; timeout: -1 }", false},
    };
    for (const Case &c : cases) {
        const char *d = c.declaration;
        QByteArray declaration = d;
        declaration.insert(declaration.indexOf('{') + 1, " id: p;");
        QQuickItem *holder = ui.createInWindow(
            QByteArray("import QtQuick\nimport QtQuick.Controls\nimport QtQuick.Controls.Material\n"
                       "Item { width: 400; height: 400; property var popup: p\n"
                       "property bool dark: p.Material.theme === Material.Dark\n"
                       "property string family: p.font.family\n") +
            declaration + "\n}");
        ASSERT_TRUE(holder) << d;
        QObject *popup = holder->property("popup").value<QObject *>();
        ASSERT_TRUE(popup) << d;
        QMetaObject::invokeMethod(popup, "open");
        EXPECT_TRUE(holder->property("dark").toBool()) << d;
        EXPECT_EQ(holder->property("family").toString(), QStringLiteral("NotoSansJP")) << d;
        if (c.followsAChange) {
            ui.host().forceThemeMode(AppThemeMode::light);
            EXPECT_TRUE(ui.waitUntil([&] { return !holder->property("dark").toBool(); })) << d;
            ui.host().forceThemeMode(AppThemeMode::dark);
            EXPECT_TRUE(ui.waitUntil([&] { return holder->property("dark").toBool(); })) << d;
        }
        QMetaObject::invokeMethod(popup, "close");
        holder->setVisible(false);
    }
}

}  // namespace
}  // namespace mirelto::screens
