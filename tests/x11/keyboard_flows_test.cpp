// Keyboard flows on a real X server: every key below is sent by xdotool through the server to
// the program's window (run by run_under_xvfb.sh), as a learner's keyboard sends it. A review
// session is left by Tab and Enter on its close cross; Escape closes the kana panel and the
// meaning suggestion dialog; the onboarding is finished by keys alone, a few Tabs a step.

#include "screens/daily_harness_test.h"

#include <QProcess>

Q_IMPORT_QML_PLUGIN(MireltoPlugin)

namespace mirelto::screens {
namespace {

// Runs xdotool with these arguments; fails the test when it does not run.
void xdotool(const QStringList &args) {
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    ASSERT_TRUE(p.waitForFinished(10000)) << "xdotool " << args.join(' ').toStdString() << ": " << p.errorString().toStdString();
    ASSERT_EQ(p.exitCode(), 0) << "xdotool " << args.join(' ').toStdString() << ": "
                               << p.readAllStandardError().toStdString();
    QCoreApplication::processEvents();
}

class RealKeys {
public:
    explicit RealKeys(RunningApp &app) : app_(app) {
        EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run through run_under_xvfb.sh";
        // No window manager runs on the server: the window takes the input focus itself.
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(app.window()->winId())});
    }
    // One key as the X server delivers it: "Tab", "shift+Tab", "Return", "space", "Escape".
    void key(const char *name) {
        xdotool({QStringLiteral("key"), QString::fromLatin1(name)});
        QTest::qWait(60);  // the server's event reaches the window
    }
    QString focused() const {
        QQuickItem *f = app_.window()->activeFocusItem();
        return f ? f->objectName() : QString();
    }
    bool waitFocus(const QString &key) {
        return app_.waitFor([&] { return focused() == key; }, 10000);
    }
    bool waitFocusPrefix(const QString &prefix) {
        return app_.waitFor([&] { return focused().startsWith(prefix); }, 10000);
    }
    // Real Tabs until the control with this key holds the focus; how many it took, or -1 when
    // `limit` were not enough.
    int tabTo(const QString &key, int limit) {
        for (int tabs = 0; tabs <= limit; ++tabs) {
            if (app_.waitFor([&] { return focused() == key; }, 400)) return tabs;
            if (tabs < limit) key_("Tab");
        }
        return -1;
    }

private:
    void key_(const char *name) { key(name); }
    RunningApp &app_;
};

void seedStudied(DailyWorld &world) {
    world.seedSettings([](AppSettings &s) {
        s.targetLevel = 5;
        s.kanaScope = KanaScope::all;
    });
}

TEST(RealKeyboard, TabReachesTheSessionsCloseCrossAndEnterLeavesTheSession) {
    DailyWorld world;
    seedStudied(world);
    RunningApp app(world);
    openToday(app);
    RealKeys keys(app);
    app.host().router().go(QStringLiteral("/today/session"));
    ASSERT_TRUE(app.waitForKey(QStringLiteral("session.question"), 30000));
    QTest::qWait(500);
    EXPECT_GE(keys.tabTo(QStringLiteral("session.close"), 12), 0) << "focus on " << keys.focused().toStdString();
    ASSERT_EQ(keys.focused(), QStringLiteral("session.close"));
    keys.key("Return");
    EXPECT_TRUE(app.waitFor([&] { return app.location() == QLatin1String("/today"); }));
}

TEST(RealKeyboard, EscapeClosesTheKanaPanelAndTheMeaningSuggestion) {
    DailyWorld world;
    seedStudied(world);
    RunningApp app(world);
    openToday(app);
    RealKeys keys(app);

    app.host().router().go(QStringLiteral("/kana"));
    ASSERT_TRUE(app.waitForKey(QString::fromUtf8("kana.cell.か"), 15000));
    QTest::qWait(400);
    app.click(QString::fromUtf8("kana.cell.か"));
    ASSERT_TRUE(app.waitForKey(QStringLiteral("kana.panel.close")));
    QTest::qWait(400);
    keys.key("Escape");
    EXPECT_TRUE(app.waitFor([&] { return !app.shown(QStringLiteral("kana.panel.close")); }, 5000));
    EXPECT_EQ(app.location(), QStringLiteral("/kana")) << "Escape closes the panel, not the page";

    app.host().router().go(QStringLiteral("/kanji/%E6%97%A5"));
    ASSERT_TRUE(app.waitForKey(QStringLiteral("kanji.suggestButton"), 15000));
    QTest::qWait(400);
    app.click(QStringLiteral("kanji.suggestButton"));
    ASSERT_TRUE(app.waitForKey(QStringLiteral("kanji.suggest.meanings")));
    QTest::qWait(400);
    keys.key("Escape");
    EXPECT_TRUE(app.waitFor([&] { return !app.shown(QStringLiteral("kanji.suggest.meanings")); }, 5000));
    EXPECT_TRUE(app.location().startsWith(QLatin1String("/kanji/")));
}

// The road through the placement test, every step's main button at most a few Tabs away.
TEST(RealKeyboard, TheOnboardingIsFinishedByKeysAlone) {
    constexpr int kFewTabs = 5;
    DailyWorld world;
    RunningApp app(world);
    ASSERT_NE(app.window(), nullptr);
    ASSERT_TRUE(app.waitFor([&] { return app.location() == QLatin1String("/onboarding"); }, 30000));
    RealKeys keys(app);
    const auto tabTo = [&](const char *key) {
        const int tabs = keys.tabTo(QString::fromLatin1(key), kFewTabs);
        EXPECT_GE(tabs, 0) << key << " not reached by " << kFewTabs << " Tabs; focus on " << keys.focused().toStdString();
        return tabs >= 0;
    };

    ASSERT_TRUE(keys.waitFocus(QStringLiteral("onboarding.start")));
    keys.key("Return");
    ASSERT_TRUE(keys.waitFocus(QStringLiteral("onboarding.kana.none")));
    keys.key("space");
    ASSERT_TRUE(tabTo("onboarding.kanaNext"));
    keys.key("Return");

    ASSERT_TRUE(keys.waitFocusPrefix(QStringLiteral("onboarding.target.")));
    ASSERT_TRUE(tabTo("onboarding.startTest"));
    keys.key("Return");

    for (int level = 0; level < 5 && !app.shown(QStringLiteral("onboarding.verify.option.0")); ++level) {
        ASSERT_TRUE(app.waitFor([&] { return keys.focused().startsWith(QLatin1String("onboarding.placement.")) ||
                                             app.shown(QStringLiteral("onboarding.verify.option.0")); }));
        if (app.shown(QStringLiteral("onboarding.verify.option.0"))) break;
        keys.key("space");  // the first tile is known
        ASSERT_TRUE(tabTo("onboarding.testNext"));
        keys.key("Return");
        QTest::qWait(300);
    }
    for (int question = 0; question < 20 && !app.shown(QStringLiteral("onboarding.gridFinish")); ++question) {
        SCOPED_TRACE(question);
        ASSERT_TRUE(app.waitFor([&] { return keys.focused() == QLatin1String("onboarding.verify.option.0") ||
                                             app.shown(QStringLiteral("onboarding.gridFinish")); }));
        if (app.shown(QStringLiteral("onboarding.gridFinish"))) break;
        keys.key("space");
        ASSERT_TRUE(keys.waitFocus(QStringLiteral("onboarding.verify.next"))) << "focus on " << keys.focused().toStdString();
        keys.key("Return");
        QTest::qWait(300);
    }

    ASSERT_TRUE(app.waitForKey(QStringLiteral("onboarding.gridFinish")));
    ASSERT_TRUE(tabTo("onboarding.gridFinish"));
    keys.key("Return");
    ASSERT_TRUE(app.waitFor([&] { return app.location() == QLatin1String("/today"); }, 30000));
    const auto settings = app.host().container().state(settingsProvider);
    ASSERT_TRUE(settings.value);
    EXPECT_TRUE(settings.value->onboardingCompleted);
}

}  // namespace
}  // namespace mirelto::screens
