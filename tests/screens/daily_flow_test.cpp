// The daily road in a real window over the shipped content: Today, the review session driven
// by the keyboard, the summary and back; a session left half-way and resumed by a new instance.

#include "daily_harness_test.h"

#include "features/review/session_providers_vm.h"

#include <QSet>

Q_IMPORT_QML_PLUGIN(MireltoPlugin)

namespace mirelto::screens {
namespace {

const SessionUiState *sessionState(RunningApp &app) {
    static std::optional<SessionUiState> last;
    const auto s = app.host().container().state(sessionControllerProvider);
    if (s.isLoading || !s.value) return nullptr;
    last = s.value;
    return &*last;
}

QQuickItem *focusedItem(RunningApp &app) { return app.window()->activeFocusItem(); }

bool fieldHasFocus(RunningApp &app) {
    QQuickItem *field = app.find(QStringLiteral("session.input"));
    return field && field->hasActiveFocus();
}

// Answers the shown card right, by keyboard only; returns its question kind.
QuestionKind answerByKeyboard(RunningApp &app, const SessionUiState &s) {
    const SessionCardData &card = *s.current();
    switch (card.questionKind()) {
        case QuestionKind::presentation:
            app.press(Qt::Key_Space);
            break;
        case QuestionKind::selfRated:
            // The shortcuts take their keys without modifiers only.
            for (const Qt::KeyboardModifier mod : {Qt::ShiftModifier, Qt::ControlModifier})
                app.press(Qt::Key_Space, QStringLiteral(" "), mod);
            QTest::qWait(20);
            EXPECT_FALSE(sessionState(app)->revealed);
            app.press(Qt::Key_Space);
            EXPECT_TRUE(app.waitFor([&] { auto *n = sessionState(app); return n && n->revealed; }));
            app.press(Qt::Key_3);
            break;
        case QuestionKind::multipleChoice: {
            QStringList literals;
            if (card.type == CardType::soundToKana)
                for (const auto &k : card.kanaOptions) literals << k.literal;
            else
                for (const auto &k : card.options) literals << k.literal;
            const int i = int(literals.indexOf(card.elementKey));
            EXPECT_GE(i, 0);
            EXPECT_LT(i, 4);
            app.press(Qt::Key_1 + i);
            break;
        }
        case QuestionKind::typedKana:
        case QuestionKind::typedRomaji: {
            // The field holds the focus at once: typing goes straight into it.
            EXPECT_TRUE(app.waitFor([&] { return fieldHasFocus(app); }, 3000))
                << "focus on " << (focusedItem(app) ? focusedItem(app)->objectName().toStdString() : "nothing");
            const QString answer = card.questionKind() == QuestionKind::typedRomaji
                                       ? card.kana->romaji
                                       : card.expectedReadings().constFirst();
            app.typeText(answer);
            app.press(Qt::Key_Return);
            break;
        }
    }
    return card.questionKind();
}

// Waits until the shown card has its feedback (or the session moved past it).
bool waitAnswered(RunningApp &app, int position) {
    return app.waitFor([&] {
        const SessionUiState *n = sessionState(app);
        return n && (n->finished || n->feedback || !n->current() || n->current()->position != position);
    });
}

// Enter on the feedback, then waits for the next card (or the end).
void continueByKeyboard(RunningApp &app, int position) {
    app.press(Qt::Key_Return);
    app.waitFor([&] {
        const SessionUiState *n = sessionState(app);
        return !n || n->finished || !n->current() || n->current()->position != position;
    });
}

// Plays until `stopAfter` cards are answered (all when negative); returns the kinds met.
QSet<QuestionKind> play(RunningApp &app, int stopAfter = -1) {
    QSet<QuestionKind> kinds;
    int answered = 0;
    while (app.location() == QLatin1String("/today/session")) {
        const SessionUiState *s = sessionState(app);
        if (!s || s->finished) {
            QTest::qWait(20);
            continue;
        }
        if (s->feedback) {
            if (stopAfter >= 0 && answered >= stopAfter) break;
            continueByKeyboard(app, s->current()->position);
            continue;
        }
        const SessionUiState copy = *s;
        kinds.insert(answerByKeyboard(app, copy));
        ++answered;
        if (!waitAnswered(app, copy.current()->position)) {
            ADD_FAILURE() << "card " << copy.current()->position << " was not answered";
            break;
        }
    }
    return kinds;
}

void openToday(RunningApp &app) {
    ASSERT_NE(app.window(), nullptr);
    ASSERT_TRUE(app.waitFor([&] { return app.location() == QLatin1String("/today"); }, 30000));
    ASSERT_TRUE(app.waitForKey(QStringLiteral("today.progress"), 30000));
}

void startByKeyboard(RunningApp &app) {
    ASSERT_TRUE(app.waitForKey(QStringLiteral("today.start")));
    app.press(Qt::Key_Tab);
    ASSERT_TRUE(app.waitFor([&] {
        QQuickItem *start = app.find(QStringLiteral("today.start"));
        return start && start->hasActiveFocus();
    }, 3000));
    app.press(Qt::Key_Space);
    ASSERT_TRUE(app.waitFor([&] { return app.location() == QLatin1String("/today/session"); }));
    ASSERT_TRUE(app.waitForKey(QStringLiteral("session.question")));
}

struct FirstDayCase {
    KanaScope scope;
    std::vector<QuestionKind> kinds;
};

void PrintTo(const FirstDayCase &c, std::ostream *os) { *os << kanaScopeName(c.scope).toStdString(); }

class FirstDay : public ::testing::TestWithParam<FirstDayCase> {};

TEST_P(FirstDay, IsPlayedByKeyboardFromTodayToTheSummaryAndBack) {
    DailyWorld world;
    ASSERT_TRUE(world.dir.isValid());
    world.seedSettings([](AppSettings &s) {
        s.kanaScope = GetParam().scope;
        s.targetLevel = 5;
        s.dailyMinutes = 10;
    });
    RunningApp app(world);
    openToday(app);
    EXPECT_TRUE(app.texts(QStringLiteral("today.progress")).contains(QStringLiteral("La sfida di oggi")));
    // Kana tools only for a learner who still has kana to learn; the reading race always.
    const bool kana = GetParam().scope != KanaScope::none;
    EXPECT_EQ(app.shown(QStringLiteral("today.kana")), kana);
    EXPECT_EQ(app.shown(QStringLiteral("today.kanaIntrusion")), kana);
    EXPECT_EQ(app.shown(QStringLiteral("today.readWord")), kana);
    EXPECT_TRUE(app.shown(QStringLiteral("today.readingRacePlay")));
    startByKeyboard(app);

    const QSet<QuestionKind> kinds = play(app);
    for (QuestionKind k : GetParam().kinds) EXPECT_TRUE(kinds.contains(k)) << questionKindName(k).toStdString();

    ASSERT_TRUE(app.waitFor([&] { return app.location() == QLatin1String("/today/summary"); }));
    ASSERT_TRUE(app.waitForKey(QStringLiteral("summary.counts")));
    {
        // The way back stands 28 below the final-round card.
        QQuickItem *round = app.find(QStringLiteral("summary.finalRound"));
        QQuickItem *back = app.find(QStringLiteral("summary.back"));
        ASSERT_TRUE(round && back);
        EXPECT_TRUE(app.waitFor([&] {
            return qAbs(back->mapToScene({0, 0}).y() - round->mapToScene({0, round->height()}).y() - 28) < 0.5;
        }, 3000)) << back->mapToScene({0, 0}).y() - round->mapToScene({0, round->height()}).y();
    }
    // The Today page under the summary already knows that the day is done.
    EXPECT_TRUE(app.waitFor([&] {
        const auto c = app.host().container().state(todayChallengeProvider);
        return !c.isLoading && c.value && c.value->session.status == SessionStatus::completed;
    }));
    EXPECT_TRUE(app.waitFor([&] { return app.texts(QStringLiteral("streak.todayMessage"))
                                             .contains(QStringLiteral("Oggi hai già studiato")); }));
    app.click(QStringLiteral("summary.back"));
    ASSERT_TRUE(app.waitFor([&] { return app.location() == QLatin1String("/today"); }));
    EXPECT_TRUE(app.waitFor([&] {
        return app.texts(QStringLiteral("today.progress")).contains(QStringLiteral("Sfida completata"));
    }));
    EXPECT_TRUE(app.shown(QStringLiteral("today.summary")));
    EXPECT_FALSE(app.shown(QStringLiteral("today.start")));
}

INSTANTIATE_TEST_SUITE_P(
    Scopes, FirstDay,
    ::testing::Values(
        FirstDayCase{KanaScope::none,
                     {QuestionKind::selfRated, QuestionKind::typedKana, QuestionKind::multipleChoice}},
        FirstDayCase{KanaScope::katakana,
                     {QuestionKind::presentation, QuestionKind::typedRomaji, QuestionKind::multipleChoice}}),
    [](const auto &info) { return kanaScopeName(info.param.scope).toStdString(); });

TEST(DailySession, LeftHalfWayResumesAtTheFirstUnansweredCardInANewInstance) {
    DailyWorld world;
    world.seedSettings([](AppSettings &s) {
        s.kanaScope = KanaScope::none;
        s.targetLevel = 5;
    });
    int total = 0;
    {
        RunningApp app(world);
        openToday(app);
        startByKeyboard(app);
        play(app, 3);
        const SessionUiState *s = sessionState(app);
        ASSERT_NE(s, nullptr);
        total = s->view.total();
        ASSERT_GT(total, 4);
    }
    RunningApp again(world);
    openToday(again);
    EXPECT_TRUE(again.texts(QStringLiteral("today.progress")).contains(QStringLiteral("Sessione in pausa")));
    startByKeyboard(again);
    ASSERT_TRUE(again.waitFor([&] { return sessionState(again) != nullptr; }));
    EXPECT_EQ(sessionState(again)->index, 3);
    EXPECT_EQ(again.texts(QStringLiteral("session.counter")), QStringLiteral("4 di %1").arg(total));
}

TEST(DailySession, KanjiPageIsOneStepAwayAndBackKeepsCardStateAndTypedText) {
    DailyWorld world;
    world.seedSettings([](AppSettings &s) {
        s.kanaScope = KanaScope::none;
        s.targetLevel = 5;
    });
    RunningApp app(world);
    openToday(app);
    startByKeyboard(app);

    // Go to the first kanji reading card, answer it wrong, and open the kanji page.
    while (true) {
        const SessionUiState *s = sessionState(app);
        ASSERT_NE(s, nullptr);
        ASSERT_FALSE(s->finished);
        if (!s->feedback && s->current()->type == CardType::kanjiReading) break;
        if (s->feedback) {
            continueByKeyboard(app, s->current()->position);
            continue;
        }
        const SessionUiState copy = *s;
        answerByKeyboard(app, copy);
        ASSERT_TRUE(waitAnswered(app, copy.current()->position));
    }
    const int position = sessionState(app)->current()->position;
    const QString literal = sessionState(app)->current()->kanji->literal;
    ASSERT_TRUE(app.waitFor([&] { return fieldHasFocus(app); }));
    // An empty answer is never sent: submitting the field asks for one.
    EXPECT_FALSE(app.shown(QStringLiteral("session.inputError")));
    app.press(Qt::Key_Return);
    ASSERT_TRUE(app.waitForKey(QStringLiteral("session.inputError")));
    EXPECT_FALSE(sessionState(app)->feedback.has_value());
    app.typeText(QStringLiteral("zzz"));
    app.press(Qt::Key_Return);
    ASSERT_TRUE(app.waitForKey(QStringLiteral("session.feedback")));
    EXPECT_TRUE(app.texts(QStringLiteral("session.feedback")).contains(QStringLiteral("Non proprio")));
    EXPECT_TRUE(app.texts(QStringLiteral("session.feedback")).contains(QStringLiteral("La tua risposta: zzz")));

    app.click(QStringLiteral("session.openKanji"));
    ASSERT_TRUE(app.waitFor([&] { return app.location() == QStringLiteral("/kanji/") + literal; }));
    ASSERT_TRUE(app.waitForKey(QStringLiteral("kanji.meaning")));
    EXPECT_TRUE(app.pageTexts().contains(QStringLiteral("Scheda del kanji")));
    app.click(QStringLiteral("kanjiDetail.back"));
    ASSERT_TRUE(app.waitFor([&] { return app.location() == QLatin1String("/today/session"); }));
    ASSERT_TRUE(app.waitForKey(QStringLiteral("session.feedback")));
    const SessionUiState *back = sessionState(app);
    EXPECT_EQ(back->current()->position, position);
    EXPECT_TRUE(back->feedback.has_value());
    QQuickItem *field = app.find(QStringLiteral("session.input"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("zzz"));
    // The shortcuts work again at once: Enter moves on.
    app.press(Qt::Key_Return);
    EXPECT_TRUE(app.waitFor([&] {
        const SessionUiState *n = sessionState(app);
        return n && (n->finished || n->current()->position != position);
    }));
}

TEST(KanjiPage, UnknownKanjiSaysSoAndBackGoesToTodayWhenNothingIsBelow) {
    DailyWorld world;
    world.seedSettings([](AppSettings &s) { s.kanaScope = KanaScope::none; });
    RunningApp app(world);
    openToday(app);
    app.host().router().go(QStringLiteral("/kanji/%E2%98%83"));
    ASSERT_TRUE(app.waitForKey(QStringLiteral("kanjiDetail.notFound")));
    EXPECT_EQ(app.texts(QStringLiteral("kanjiDetail.notFound")), QStringLiteral("Kanji non trovato."));
    app.click(QStringLiteral("kanjiDetail.back"));
    EXPECT_TRUE(app.waitFor([&] { return app.location() == QLatin1String("/today"); }));
}

}  // namespace
}  // namespace mirelto::screens

namespace mirelto::screens {
namespace {

// Pictures of every daily screen for a person to look at (light and dark), taken only when
// MIRELTO_SHOTS_DIR names a folder; run it under a real display for the Material look.
TEST(DailyScreenshots, EveryScreenInBothThemes) {
    const QString out = qEnvironmentVariable("MIRELTO_SHOTS_DIR");
    if (out.isEmpty()) GTEST_SKIP() << "MIRELTO_SHOTS_DIR not set";
    // 1280 shows the two panes side by side, 700 the single column below the breakpoint.
    for (const int width : {1280, 700}) {
        for (const bool dark : {false, true}) {
            for (const KanaScope scope : {KanaScope::none, KanaScope::katakana}) {
                DailyWorld world;
                world.seedSettings([scope](AppSettings &s) {
                    s.kanaScope = scope;
                    s.targetLevel = 5;
                    s.examDate = localInstant(2026, 7, 5, 9, 0);
                });
                RunningApp app(world);
                app.window()->resize(width, 800);
                app.host().forceThemeMode(dark ? AppThemeMode::dark : AppThemeMode::light);
                const QString tag = QString::number(width) + (dark ? QStringLiteral("-dark-") : QStringLiteral("-light-")) +
                                    kanaScopeName(scope);
                auto shot = [&](const QString &name) {
                    QTest::qWait(400);
                    app.window()->grabWindow().save(out + QStringLiteral("/") + tag + QStringLiteral("-") + name +
                                                    QStringLiteral(".png"));
                };
                openToday(app);
                shot(QStringLiteral("today"));
                startByKeyboard(app);
                QSet<QString> taken;
                while (app.location() == QLatin1String("/today/session")) {
                    const SessionUiState *s = sessionState(app);
                    if (!s || s->finished) {
                        QTest::qWait(20);
                        continue;
                    }
                    const SessionCardData &card = *s->current();
                    // Sound-to-kana is a multiple choice of its own look: shot apart.
                    const QString kind = (card.type == CardType::soundToKana ? QStringLiteral("soundToKana")
                                                                             : questionKindName(card.questionKind())) +
                                         (s->feedback ? QStringLiteral("-feedback") : QString());
                    if (!taken.contains(kind)) {
                        taken.insert(kind);
                        shot(QStringLiteral("session-") + kind);
                    }
                    if (s->feedback) {
                        continueByKeyboard(app, card.position);
                        continue;
                    }
                    const SessionUiState copy = *s;
                    const QuestionKind qk = copy.current()->questionKind();
                    if (qk == QuestionKind::selfRated && !taken.contains("revealed")) {
                        app.press(Qt::Key_Space);
                        app.waitFor([&] { auto *n = sessionState(app); return n && n->revealed; });
                        taken.insert(QStringLiteral("revealed"));
                        shot(QStringLiteral("session-revealed"));
                        if (scope == KanaScope::none) {
                            app.click(QStringLiteral("session.openKanji"));
                            app.waitForKey(QStringLiteral("kanji.meaning"));
                            shot(QStringLiteral("kanji"));
                            app.click(QStringLiteral("kanjiDetail.back"));
                            app.waitForKey(QStringLiteral("session.question"));
                        }
                        app.press(Qt::Key_3);
                    } else if (qk == QuestionKind::typedKana && !taken.contains("wrong")) {
                        taken.insert(QStringLiteral("wrong"));
                        app.waitFor([&] { return fieldHasFocus(app); });
                        app.typeText(QStringLiteral("ちがう"));
                        shot(QStringLiteral("session-typedKana-typed"));
                        app.press(Qt::Key_Return);
                        app.waitForKey(QStringLiteral("session.feedback"));
                        shot(QStringLiteral("session-wrong"));
                    } else if (qk == QuestionKind::typedRomaji && !taken.contains("romajiTyped")) {
                        taken.insert(QStringLiteral("romajiTyped"));
                        app.waitFor([&] { return fieldHasFocus(app); });
                        app.typeText(copy.current()->kana->romaji);
                        shot(QStringLiteral("session-typedRomaji-typed"));
                        app.press(Qt::Key_Return);
                    } else {
                        answerByKeyboard(app, copy);
                    }
                    if (!waitAnswered(app, copy.current()->position)) {
                        ADD_FAILURE() << "card " << copy.current()->position << " was not answered";
                        return;
                    }
                }
                app.waitForKey(QStringLiteral("summary.counts"));
                shot(QStringLiteral("summary"));
                app.click(QStringLiteral("summary.back"));
                app.waitFor([&] { return app.texts(QStringLiteral("today.progress")).contains("Sfida completata"); });
                shot(QStringLiteral("today-done"));
            }
        }
    }
}

}  // namespace
}  // namespace mirelto::screens

namespace mirelto::screens {
namespace {

TEST(TodayBackupReminder, AppearsTwoWeeksAfterTheFirstReviewsAndClosesForTheRun) {
    DailyWorld world;
    world.seedSettings([](AppSettings &s) { s.kanaScope = KanaScope::none; });
    {
        RunningApp app(world);
        openToday(app);
        EXPECT_FALSE(app.shown(QStringLiteral("today.backupReminder")));
        startByKeyboard(app);
        play(app, 1);
    }
    *world.now += std::chrono::hours(15 * 24);
    RunningApp later(world);
    openToday(later);
    ASSERT_TRUE(later.waitForKey(QStringLiteral("today.backupReminder")));
    later.click(QStringLiteral("today.backupReminder.close"));
    EXPECT_TRUE(later.waitFor([&] { return !later.shown(QStringLiteral("today.backupReminder")); }));
}

}  // namespace
}  // namespace mirelto::screens
