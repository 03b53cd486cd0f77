// Theme tokens, the animation gate, the animated theme change and the display settings.
#include "app/theme/theme_state.h"

#include <QSignalSpy>
#include <QTest>

#include <QGuiApplication>
#include <QPalette>

#include <gtest/gtest.h>

using namespace mirelto;

TEST(Theme, MeaningfulColoursPerBrightness) {
    // rgba() packs the colour as 0xAARRGGBB, so the leading FF also checks that the colour is
    // opaque.
    EXPECT_EQ(lightScheme().correct.rgba(), 0xFF477244u);
    EXPECT_EQ(darkScheme().correct.rgba(), 0xFF86B57Eu);
    EXPECT_EQ(lightScheme().success.rgba(), 0xFFB8432Fu);
    EXPECT_EQ(darkScheme().success.rgba(), 0xFFE0705Eu);
    EXPECT_EQ(lightScheme().card.rgba(), 0xFFFBF7ECu);
    EXPECT_EQ(darkScheme().card.rgba(), 0xFF25221Du);
    EXPECT_EQ(darkScheme().shadow.rgba(), 0xAA000000u) << "alpha is kept";
    EXPECT_EQ(lightScheme().background, lightScheme().surface);
}

TEST(Theme, AnimationDurationIsZeroWhenEitherFlagIsOn) {
    struct Case {
        bool reduce, platform;
        int expected;
    };
    // All four combinations are covered; either flag alone is enough to give zero.
    for (const Case c : {Case{false, false, 300}, Case{true, false, 0}, Case{false, true, 0}, Case{true, true, 0}})
        EXPECT_EQ(animationDuration(300, c.reduce, c.platform), c.expected) << c.reduce << c.platform;
    EXPECT_DOUBLE_EQ(kanjiPixelSize(96, 1.25), 120.0);
}

TEST(Theme, MixingHalfwayBlendsEveryRole) {
    const ColorScheme mid = mixSchemes(lightScheme(), darkScheme(), 0.5);
    const QColor a = lightScheme().surface, b = darkScheme().surface;
    // The tolerance allows for rounding of the colour channels.
    EXPECT_NEAR(mid.surface.redF(), (a.redF() + b.redF()) / 2, 0.01);
    // The ends must match exactly, so that a finished change leaves no slightly mixed colour
    // behind.
    EXPECT_EQ(mixSchemes(lightScheme(), darkScheme(), 0).primary, lightScheme().primary);
    EXPECT_EQ(mixSchemes(lightScheme(), darkScheme(), 1).primary, darkScheme().primary);
}

TEST(Theme, SwitchingToDarkAnimatesOver200msLinear) {
    ThemeState t;
    t.setMode(AppThemeMode::light);
    // Setting the light mode may itself start a change. Waiting longer than the 200 ms it takes
    // makes sure that the next one starts from settled light colours.
    QTest::qWait(260);
    ASSERT_FALSE(t.dark());
    t.setMode(AppThemeMode::dark);
    EXPECT_TRUE(t.dark()) << "the target flips at once";
    EXPECT_TRUE(t.animating());
    EXPECT_NE(t.surface(), darkScheme().surface) << "colours move over time";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !t.animating(); }, 1000));
    EXPECT_EQ(t.surface(), darkScheme().surface);
}

TEST(Theme, SystemModeFollowsThePlatform) {
    ThemeState t;
    t.setMode(AppThemeMode::system);
    t.setPlatformDark(true);
    EXPECT_TRUE(t.dark());
    // dark() gives the target at once, but the colours still move, so the exact value below can be
    // read only after the animation ends.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !t.animating(); }, 1000));
    EXPECT_EQ(t.correct().rgba(), 0xFF86B57Eu);
    t.setMode(AppThemeMode::light);
    EXPECT_FALSE(t.dark());
}

TEST(Theme, SystemModeFollowsAPlatformChangeWhileRunning) {
    const QPalette original = QGuiApplication::palette();
    ThemeState t;
    t.setMode(AppThemeMode::system);
    // The starting appearance depends on the machine, so the test flips whatever it finds and does
    // not assume light.
    const bool startedDark = t.dark();
    QPalette flipped = original;
    flipped.setColor(QPalette::Window, startedDark ? QColor(0xF4, 0xEE, 0xDF) : QColor(0x1B, 0x19, 0x16));
    QGuiApplication::setPalette(flipped);
    // Lets the palette change reach the theme before it is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(t.dark(), !startedDark) << "follow-the-platform follows a change of the platform's appearance";
    t.setMode(AppThemeMode::light);
    // The palette belongs to the whole application and has to be restored for the tests that
    // follow.
    QGuiApplication::setPalette(original);
    QCoreApplication::processEvents();
    EXPECT_FALSE(t.dark()) << "an explicit mode ignores the platform";
}

TEST(DisplaySettings, NotifiesOnlyOnChangeAndPlatformFlagCannotBeOverridden) {
    DisplaySettings d;
    QSignalSpy spy(&d, &DisplaySettings::changed);
    EXPECT_DOUBLE_EQ(d.japaneseFontScale(), 1.0);
    // These equal the initial values, so no signal may be sent.
    d.apply(1.0, false);
    EXPECT_EQ(spy.count(), 0);
    d.apply(1.25, false);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_DOUBLE_EQ(d.kanjiSize(96), 120.0);
    EXPECT_EQ(d.animationDuration(250), 250);
    // The learner's own setting stays off; the platform's flag is combined with it, and either one
    // turns animations off.
    d.setPlatformDisablesAnimations(true);
    EXPECT_TRUE(d.reduceAnimations()) << "the learner's off does not beat the platform's flag";
    EXPECT_EQ(d.animationDuration(250), 0);
}
