// The views of the daily screens shown on their own: the new-stamps section and the summary
// without a completed session.

#include "daily_harness_test.h"
#include "features/progress/summary_vm.h"
#include "screens/support/ui_harness.h"
#include "screens/support/view_test.h"

#include <QTest>

namespace mirelto::screens {
namespace {

// Drives single QML views through UiHarness, which builds them from inline QML, and the summary
// screen through RunningApp, which runs on a DailyWorld prepared beforehand. Whatever a screen
// test needs, settings or provider overrides, goes into the world first; the test then waits for
// /today, navigates, and looks items up by key. Each test builds its own harness or world, so no
// state passes between tests.
QQuickItem *child(QQuickItem *root, const QString &key) { return testing::itemByKey(root, key); }

TEST(NewStampsSection, ShowsOneSealPerStampInOrderAndNothingWithoutStamps) {
    testing::UiHarness ui;
    ASSERT_TRUE(ui.start());
    const QList<StampRecord> stamps = {{QStringLiteral("日"), localInstant(2026, 3, 10, 9, 0), 5},
                                       {QStringLiteral("kana:katakana:ka"), localInstant(2026, 3, 10, 9, 1), {}}};
    // The second literal is a key, not a character: stampItems turns "kana:katakana:ka" into the
    // glyph カ, while the item keys further down still use the whole literal.
    const QVariantList items = stampItems(stamps);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[1].toMap().value("glyph").toString(), QStringLiteral("カ"));

    QQuickItem *section = ui.createInWindow(
        "import QtQuick\nimport Mirelto\nNewStampsSection { width: 600 }");
    ASSERT_NE(section, nullptr);
    // Without stamps the section must take no room in its parent's layout. Its card does exist
    // already, only hidden, which is why it can be looked up here.
    EXPECT_EQ(section->implicitHeight(), 0);
    EXPECT_FALSE(child(section, QStringLiteral("stamps.new"))->isVisible());

    section->setProperty("stamps", items);
    // Gives the event loop a turn, so that work queued by the new stamps is done before the items
    // are looked up.
    QTest::qWait(10);
    QQuickItem *card = child(section, QStringLiteral("stamps.new"));
    ASSERT_TRUE(card && card->isVisible());
    EXPECT_TRUE(testing::UiHarness::texts(card).contains(QStringLiteral("Nuovi timbri")));
    QQuickItem *kanji = child(section, QStringLiteral("stamps.new.item.日"));
    QQuickItem *row = child(section, QStringLiteral("stamps.new.item.kana:katakana:ka"));
    ASSERT_TRUE(kanji && row);
    EXPECT_EQ(kanji->property("position").toInt(), 0);
    EXPECT_EQ(row->property("position").toInt(), 1);
    // The Flow lays its seals out at the next polish, which a real display may deliver late.
    EXPECT_TRUE(QTest::qWaitFor([&] { return kanji->x() < row->x(); }, 2000))
        << kanji->x() << " vs " << row->x();
}

TEST(SummaryScreen, WithoutACompletedSessionSaysSoAndOffersNothingElse) {
    DailyWorld world;
    world.seedSettings([](AppSettings &s) { s.kanaScope = KanaScope::none; });
    RunningApp app(world);
    // Navigation starts only once the app has settled on /today. Start-up gets 30 seconds, while
    // the later waits use the default limit.
    ASSERT_TRUE(app.waitFor([&] { return app.location() == QLatin1String("/today"); }, 30000));
    app.host().router().go(QStringLiteral("/today/summary"));
    ASSERT_TRUE(app.waitForKey(QStringLiteral("summary.empty")));
    EXPECT_EQ(app.texts(QStringLiteral("summary.empty")), QStringLiteral("Non c'è ancora una sfida completata."));
    // Checked only after the empty message has appeared, so a missing key means the screen left it
    // out, not that it was still loading.
    EXPECT_FALSE(app.shown(QStringLiteral("summary.counts")));
    EXPECT_FALSE(app.shown(QStringLiteral("summary.back")));
    // Still not a dead end: the way back to the day.
    ASSERT_TRUE(app.shown(QStringLiteral("summary.empty.back")));
    app.click(QStringLiteral("summary.empty.back"));
    EXPECT_TRUE(app.waitFor([&] { return app.location() == QLatin1String("/today"); }));
}

TEST(SummaryScreen, AFailureOffersRetryAndTheWayBackToToday) {
    DailyWorld world;
    world.seedSettings([](AppSettings &s) { s.kanaScope = KanaScope::none; });
    // The override has to be in the world before RunningApp is constructed from it.
    world.extra.push_back(summaryProvider.overrideWith(
        [](rx::Ref) -> QCoro::Task<std::optional<SummaryData>> {
            throw StateError(QStringLiteral("progressi illeggibili"));
            // Never reached, but a co_return makes the lambda a coroutine: the exception is then
            // kept in the task and reaches whoever awaits it, instead of escaping from the call
            // itself.
            co_return std::nullopt;
        }));
    RunningApp app(world);
    ASSERT_TRUE(app.waitFor([&] { return app.location() == QLatin1String("/today"); }, 30000));
    app.host().router().go(QStringLiteral("/today/summary"));
    ASSERT_TRUE(app.waitForKey(QStringLiteral("summary.error.retry")));
    ASSERT_TRUE(app.shown(QStringLiteral("summary.error.back")));
    app.click(QStringLiteral("summary.error.back"));
    EXPECT_TRUE(app.waitFor([&] { return app.location() == QLatin1String("/today"); }));
}

}  // namespace
}  // namespace mirelto::screens

namespace mirelto::screens {
namespace {

// A long word keeps inside its card at the narrowest window; a short one keeps its full size.
TEST(SessionQuestionCard, LongWordShrinksToTheCardAndShortOneKeepsItsSize) {
    testing::UiHarness ui;
    ASSERT_TRUE(ui.start());
    for (const int width : {448, 668, 1100}) {
        QList<qreal> heights;
        for (const QString &word : {QStringLiteral("日"), QStringLiteral("北アイルランド"),
                                   QStringLiteral("アルバイトアルバイトアルバイト")}) {
            // The session object supplies the three properties bound here and nothing else. The
            // word is pasted into a QML string literal, so a test word must not contain quotes or
            // backslashes.
            const QByteArray qml =
                "import QtQuick\nimport Mirelto\nSessionQuestionCard { width: " + QByteArray::number(width) +
                "\n sessionVm: QtObject { property string answerText: \"\"; property bool fieldShouldFocus: false;"
                " property bool emptyAnswerError: false }\n model: ({ kind: Session.Answer.SelfRated, promptKind: Session.Prompt.Glyph,"
                " promptText: \"" + word.toUtf8() + "\" })\n}";
            QQuickItem *card = ui.createInWindow(qml);
            ASSERT_NE(card, nullptr);
            QQuickItem *prompt = child(card, QStringLiteral("session.prompt"));
            ASSERT_NE(prompt, nullptr);
            QTest::qWait(10);
            // The inset counts on both sides. The half pixel allowed below absorbs rounding in the
            // text measurement.
            const qreal inner = card->width() - 2 * card->property("inset").toReal();
            EXPECT_LE(prompt->property("contentWidth").toReal(), inner + 0.5)
                << word.toStdString() << " at " << width;
            heights << prompt->property("contentHeight").toReal();
            // Hidden once measured, so the nine cards this test creates do not all stay visible
            // together.
            card->setVisible(false);
        }
        // The single kanji is drawn at the largest size, the long words smaller.
        EXPECT_GT(heights[0], heights[2]) << width;
        // Equality is allowed because seven characters may still fit a wide card at full size; the
        // fifteen-character word has to come out lower even at 1100.
        EXPECT_GE(heights[0], heights[1]) << width;
    }
}

}  // namespace
}  // namespace mirelto::screens
