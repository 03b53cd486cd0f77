// The views the games share, rendered by QML: the countdown meters, the feedback card, the
// round's result and the unavailable view.
#include "screens/support/ui_harness.h"
#include "screens/support/view_test.h"

#include <QQmlProperty>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace mirelto;
using namespace mirelto::testing;

namespace {

// Checks the shared game views at two levels. The fixture's tests build each view from a line of
// QML, read texts and properties from children found by key, and trigger the buttons while signal
// spies count what the view emits. The plain test at the end needs no window: it feeds round
// states into timedRoundModel and checks the texts, flags and result rows it derives.
class GameViewsQml : public QmlViewTest {};

TEST_F(GameViewsQml, CountdownMetersShowCeilingSecondsAndEmptyBars) {
    QQuickItem *item = make("GameCountdowns { width: 600; keyPrefix: 'intrusion';"
                            " questionRemainingMs: 9300; roundRemainingMs: 0 }");
    ASSERT_TRUE(item);
    // Seconds are rounded up: 9300 ms reads "10 s", so "0 s" appears only when no time is left.
    // The bar is not rounded, and its 0.93 is 9300 out of 10000 ms.
    EXPECT_EQ(child(item, "intrusion.questionRemaining")->property("text").toString(), "10 s");
    EXPECT_EQ(child(item, "intrusion.roundRemaining")->property("text").toString(), "0 s");
    EXPECT_NEAR(child(item, "intrusion.questionBar")->property("fill").toDouble(), 0.93, 1e-9);
    EXPECT_EQ(child(item, "intrusion.roundBar")->property("fill").toDouble(), 0.0);
    // Equal widths, 16 apart.
    QQuickItem *q = child(item, "intrusion.questionBar");
    QQuickItem *r = child(item, "intrusion.roundBar");
    EXPECT_DOUBLE_EQ(q->width(), r->width());
    // The gap is taken off before halving: 600 less 16 leaves 292 for each bar.
    EXPECT_DOUBLE_EQ(q->width(), (600 - 16) / 2.0);
}

TEST_F(GameViewsQml, FeedbackCardShowsTheVerdictItsDetailAndContinues) {
    QQuickItem *item = make("GameFeedbackCard { width: 500; cardKey: 'g.feedback'; continueKey: 'g.next';"
                            " title: 'Tempo scaduto'; correct: false; timedOut: true;"
                            " detail: 'Il kanji giusto era 木.' }");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->objectName(), "g.feedback");
    const QStringList texts = UiHarness::texts(item);
    EXPECT_TRUE(texts.contains("Tempo scaduto")) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(QString::fromUtf8("Il kanji giusto era 木.")));
    // The button label is not set in the QML above, so this is the card's own text.
    EXPECT_TRUE(texts.contains(QStringLiteral("Continua")));
    // A time-out shows the timer (no check, no cross) in the muted colour.
    EXPECT_EQ(child(item, "g.feedback.icon")->property("name").toString(), QStringLiteral("timer"));
    // The signal is named as a string because the view is written in QML and has no C++ member to
    // point to.
    QSignalSpy spy(item, SIGNAL(continueClicked()));
    // Emits the button's signal directly, without a mouse event, so the card's position does not
    // matter.
    QMetaObject::invokeMethod(child(item, "g.next"), "clicked");
    EXPECT_EQ(spy.count(), 1);

    QQuickItem *right = make("GameFeedbackCard { width: 500; cardKey: 'g.right'; title: 'Giusto!'; correct: true }");
    EXPECT_EQ(child(right, "g.right.icon")->property("name").toString(), QStringLiteral("check_circle"));
    QQuickItem *wrong = make("GameFeedbackCard { width: 500; cardKey: 'g.wrong'; title: 'Non proprio'; correct: false }");
    // The same correct: false as in the first card but without timedOut, which shows that a
    // time-out takes precedence when the icon is chosen.
    EXPECT_EQ(child(wrong, "g.wrong.icon")->property("name").toString(), QStringLiteral("highlight_off"));
    // No detail was given, so its line must be hidden and not just empty.
    EXPECT_FALSE(shown(child(right, "g.right.detail")));
}

TEST_F(GameViewsQml, ResultViewShowsRowsStampsOnlyWhenEarnedAndItsTwoWaysOut) {
    QQuickItem *plain = make("GameRoundResultView { width: 600; height: 900; viewKey: 'g.result'; praise: 'お見事';"
                             " message: 'Bella partita!'; replayKey: 'g.replay'; exitKey: 'g.exit';"
                             " exitLabel: 'Torna a Oggi';"
                             " rows: [{ key: 'g.result.correct', label: 'Risposte giuste', value: '3' }] }");
    ASSERT_TRUE(plain);
    EXPECT_TRUE(shown(child(plain, "g.result.correct")));
    EXPECT_TRUE(UiHarness::texts(child(plain, "g.result.correct")).contains("3"));
    EXPECT_FALSE(shown(child(plain, "stamps.new")));
    // With one row there is no divider: the row is the card's only line.
    QQuickItem *replay = child(plain, "g.replay");
    ASSERT_TRUE(replay);
    // Both spies are attached before either button is triggered, and a count of one each shows
    // that neither button sets off the other's signal.
    QSignalSpy replays(plain, SIGNAL(replay()));
    QSignalSpy exits(plain, SIGNAL(exit()));
    QMetaObject::invokeMethod(replay, "clicked");
    QMetaObject::invokeMethod(child(plain, "g.exit"), "clicked");
    EXPECT_EQ(replays.count(), 1);
    EXPECT_EQ(exits.count(), 1);
    const QStringList texts = UiHarness::texts(plain);
    for (const char *t : {"お見事", "Round concluso", "Bella partita!", "Risposte giuste", "Rigioca", "Torna a Oggi"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;

    // Leaves out praise, message and button keys, so the view also has to load with only its
    // stamps and rows filled in.
    QQuickItem *stamped = make("GameRoundResultView { width: 600; height: 900; viewKey: 'g.result2';"
                               " newStamps: [{ literal: '木', glyph: '木' }];"
                               " rows: [{ key: 'a', label: 'A', value: '1' }, { key: 'b', label: 'B', value: '2' }] }");
    ASSERT_TRUE(stamped);
    EXPECT_TRUE(shown(child(stamped, "stamps.new")));
    EXPECT_TRUE(child(stamped, QString::fromUtf8("stamps.new.item.木")));
}

TEST_F(GameViewsQml, UnavailableViewLeadsBack) {
    QQuickItem *item = make("GameUnavailableView { width: 600; height: 600; viewKey: 'g.unavailable';"
                            " title: 'Ancora pochi kanji'; message: 'Più tardi.';"
                            " backKey: 'g.back' }");
    ASSERT_TRUE(item);
    const QStringList texts = UiHarness::texts(item);
    EXPECT_TRUE(texts.contains("Ancora pochi kanji"));
    EXPECT_TRUE(texts.contains(QStringLiteral("Torna a Oggi")));
    QSignalSpy spy(item, SIGNAL(back()));
    QMetaObject::invokeMethod(child(item, "g.back"), "clicked");
    EXPECT_EQ(spy.count(), 1);
}

}  // namespace

#include "features/games/common/game_views_vm.h"

namespace {

// The round state is a template over its question type, and a key with equality is all this test
// needs to fill it.
struct Q {
    QString key;
    bool operator==(const Q &) const = default;
};

TEST(TimedRoundModelRules, FeedbackDetailSelectionAndResultFollowThePhase) {
    using namespace std::chrono_literals;
    // One state serves all three cases, and only its feedback changes between them. The current
    // streak of 0 and the best streak of 1 differ on purpose of the check: the streak text has to
    // follow the current one.
    IntrusionRoundUiState<Q> s;
    s.phase = IntrusionPhase::feedback;
    s.question = Q{"a"};
    s.score = 1;
    s.answered = 2;
    s.streak = 0;
    s.bestStreak = 1;
    s.questionRemaining = 5800ms;
    s.roundRemaining = 41200ms;
    struct Case {
        IntrusionAnswerFeedback feedback;
        QString title;
        QString detail;
        bool firstSelected;
    };
    // Each feedback holds whether the answer was right, whether time ran out, and the chosen
    // option. The detail passed in, "giusta", appears for a wrong answer and for a time-out, and
    // stays empty for a right one. After a time-out nothing was chosen, so neither option may be
    // marked.
    const std::vector<Case> cases = {
        {{true, false, QStringLiteral("木")}, QStringLiteral("Giusto!"), QString(), true},
        {{false, false, QStringLiteral("本")}, QStringLiteral("Non proprio"), QStringLiteral("giusta"), false},
        {{false, true, std::nullopt}, QStringLiteral("Tempo scaduto"), QStringLiteral("giusta"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        s.feedback = c.feedback;
        // The options are built from the feedback, so they have to be made again after it changes.
        // In the second case the chosen 本 marks the second option, although 木 is the right one.
        const QList<TimedOptionModel> options = {timedOption(QStringLiteral("木"), QStringLiteral("木"), true, s.feedback),
                                                 timedOption(QStringLiteral("本"), QStringLiteral("本"), false, s.feedback)};
        const TimedRoundModel m = timedRoundModel(s, QStringLiteral("g"), options, QStringLiteral("giusta"), QStringLiteral("?"));
        EXPECT_EQ(m.feedbackTitle, c.title);
        EXPECT_EQ(m.feedbackDetail, c.detail);
        EXPECT_TRUE(m.locked);
        EXPECT_EQ(m.options[0].isSelected, c.firstSelected);
        EXPECT_EQ(m.options[1].isSelected, c.feedback.selected == QStringLiteral("本"));
        EXPECT_EQ(m.scoreText, QStringLiteral("Giuste: 1 di 2"));
        EXPECT_EQ(m.streakText, QStringLiteral("Nessuna di fila"));
        EXPECT_EQ(m.questionRemainingMs, 5800);
        // Result rows belong to the finished phase and must not appear while feedback is showing.
        EXPECT_TRUE(m.resultRows.isEmpty());
    }

    // A fresh state without question or feedback, so nothing from the cases above can leak into
    // the result.
    IntrusionRoundUiState<Q> done;
    done.phase = IntrusionPhase::finished;
    done.score = 4;
    done.answered = 7;
    done.bestStreak = 1;
    done.newStamps = {StampRecord{QStringLiteral("木"), {}, 5}};
    // With the round over, empty options and texts are accepted. The prefix "g" is what the row
    // keys below start with.
    const TimedRoundModel m = timedRoundModel(done, QStringLiteral("g"), {}, {}, {});
    ASSERT_EQ(m.resultRows.size(), 3);
    EXPECT_EQ(m.resultRows[0], (GameResultRowData{"g.result.correct", "Risposte giuste", "4"}));
    // The total is the number of answered questions, 7, and not just the 4 right ones.
    EXPECT_EQ(m.resultRows[1], (GameResultRowData{"g.result.total", "Domande", "7"}));
    EXPECT_EQ(m.resultRows[2], (GameResultRowData{"g.result.bestStreak", "Miglior serie", "1 di fila"}));
    ASSERT_EQ(m.newStamps.size(), 1);
    // The stamp records come out as maps, the form in which the QML views read them.
    EXPECT_EQ(m.newStamps[0].toMap().value("literal").toString(), QStringLiteral("木"));
    EXPECT_FALSE(m.hasQuestion);
    // The lock goes with the feedback phase; a finished round has no options left to lock.
    EXPECT_FALSE(m.locked);
}

}  // namespace
