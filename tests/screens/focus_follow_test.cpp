// Long screens by keyboard alone: Tab down to a control below the fold scrolls it into view, so
// a learner always sees where the focus is.

#include "daily_harness_test.h"

#include "app/providers/app_providers.h"

namespace mirelto::screens {
namespace {

// Runs the whole app once per route and key pair, pushes the route, and finds the scrolling view
// around the target control. The control must start outside that view; Tab is then pressed until
// it has the focus, and the view has to scroll far enough to show all of it.
QQuickItem *scrollingAncestor(QQuickItem *item) {
    for (QQuickItem *p = item ? item->parentItem() : nullptr; p; p = p->parentItem())
        if (p->inherits("QQuickFlickable")) return p;
    return nullptr;
}

struct FarControl {
    const char *route;
    const char *key;  // a control that starts below the fold of an 1100 × 800 window
};

// Lets GoogleTest name the parameter by route and key in its messages.
void PrintTo(const FarControl &c, std::ostream *os) { *os << c.route << " " << c.key; }

class FocusFollow : public ::testing::TestWithParam<FarControl> {};

TEST_P(FocusFollow, TabToAControlBelowTheFoldBringsItIntoView) {
    DailyWorld world;
    ASSERT_TRUE(world.dir.isValid());
    world.seedSettings([](AppSettings &s) { s.kanaScope = KanaScope::all; });
    RunningApp app(world);
    ASSERT_NE(app.window(), nullptr);
    ASSERT_TRUE(app.waitFor([&] { return app.location() == QLatin1String("/today"); }, 30000));
    app.host().router().push(QString::fromLatin1(GetParam().route));
    const QString key = QString::fromUtf8(GetParam().key);
    ASSERT_TRUE(app.waitForKey(key));
    QQuickItem *target = app.find(key);
    QQuickItem *view = scrollingAncestor(target);
    ASSERT_NE(view, nullptr);
    // Until the content is taller than the view there is nothing to scroll, and the check for the
    // fold would be premature.
    ASSERT_TRUE(app.waitFor([&] { return view->property("contentHeight").toDouble() > view->height(); }));
    const auto inView = [&] {
        // Mapped into the view's own coordinates, so the result changes as the content scrolls.
        const QRectF r = target->mapRectToItem(view, QRectF(0, 0, target->width(), target->height()));
        return r.top() >= 0 && r.bottom() <= view->height();
    };
    ASSERT_FALSE(inView()) << "the fixture needs the control below the fold";
    // The limit of 120 ends the loop when the control cannot be reached by Tab.
    for (int i = 0; i < 120 && !target->hasActiveFocus(); ++i) app.press(Qt::Key_Tab, QStringLiteral("\t"));
    ASSERT_TRUE(target->hasActiveFocus()) << GetParam().key << " is not reached by Tab";
    EXPECT_TRUE(app.waitFor(inView, 2000));
}

INSTANTIATE_TEST_SUITE_P(Screens, FocusFollow,
                         ::testing::Values(FarControl{"/settings", "settings.privacy"},
                                           FarControl{"/settings/credits", "credits.packageLicenses"}));

}  // namespace
}  // namespace mirelto::screens
