// The daily road in a real window over the shipped content: Today, the review session driven
// by the keyboard, the summary and back; a session left half-way and resumed by a new instance.

#include "daily_harness_test.h"

#include "domain/kana_text.h"
#include "features/challenge/challenge_providers.h"
#include "features/review/session_providers.h"
#include "features/challenge/kanji_of_the_day.h"
#include "features/strokes/kanji_strokes_provider.h"
#include "features/today/today_warm_up.h"
#include "l10n/app_localizations.h"

#include <QSet>

// Drives whole windows of the app through key presses and clicks, and checks after each step what
// the page shows and what the session provider holds. Tests that open a window seed a DailyWorld
// first and run one RunningApp over it; a second one over the same world plays the part of a
// restart. Helpers read the session through sessionState, whose result the next call overwrites,
// so a loop copies the state before it answers a card. Waits poll a condition, and fixed pauses
// stand where something must not happen or a picture must settle. The last test needs no window
// and works on a bare provider container.
Q_IMPORT_QML_PLUGIN(MireltoPlugin)

namespace mirelto::screens {
namespace {

// Hands out a pointer into one static slot shared by all callers and all RunningApp instances.
// Each successful call overwrites what earlier pointers show, so copy the SessionUiState before
// any call that polls the session again. Null means the provider is loading or has no value yet.
const SessionUiState *sessionState(RunningApp &app) {
    static std::optional<SessionUiState> last;
    const auto s = app.host().container().state(sessionControllerProvider);
    if (s.isLoading || !s.value) return nullptr;
    last = s.value;
    return &*last;
}

QQuickItem *focusedItem(RunningApp &app) { return app.window()->activeFocusItem(); }

// A page without the field counts as not focused, so this can be polled while pages change.
bool fieldHasFocus(RunningApp &app) {
    QQuickItem *field = app.find(QStringLiteral("session.input"));
    return field && field->hasActiveFocus();
}

// The keys a learner without a Japanese input method presses for a kana reading: the romaji
// of each syllable, "nn" for ん, "xtsu" for a small tsu, "-" for the long mark.
QString romajiKeystrokes(const QString &reading) {
    // Only the first variant is typed; with no variant value(0) gives an empty string instead of
    // failing.
    const QString kana = kanaAnswerVariants(reading).value(0);
    const auto segments = kanaRomajiSegments(kana);
    // Text that cannot be cut into syllables is returned as it is and typed unchanged.
    if (!segments) return kana;
    QString keys;
    for (const KanaRomajiSegment &seg : *segments) {
        const QString unit = kana.mid(seg.start, seg.length);
        // A single n would join the next syllable: ほんや typed as "honya" reads ほにゃ, while "honnya"
        // keeps the ん. In the same way ぢ and づ sound like じ and ず, so "ji" and "zu" would bring up
        // the wrong kana; "di" and "du" tell them apart.
        if (unit == QStringLiteral("ん")) keys += QStringLiteral("nn");
        else if (unit == QStringLiteral("っ")) keys += QStringLiteral("xtsu");
        else if (unit == QStringLiteral("ー")) keys += QStringLiteral("-");
        else if (unit == QStringLiteral("ぢ")) keys += QStringLiteral("di");
        else if (unit == QStringLiteral("づ")) keys += QStringLiteral("du");
        else keys += seg.romaji;
    }
    return keys;
}

// Answers the shown card right, by keyboard only; returns its question kind.
QuestionKind answerByKeyboard(RunningApp &app, const SessionUiState &s) {
    // The card is a reference into s, and the waits below call sessionState. Pass a copy: with the
    // shared slot itself, the card would change under this function as soon as the session moves
    // on. The state must have a current card.
    const SessionCardData &card = *s.current();
    // Typed cards are left out because there the field is meant to hold the focus.
    if (card.questionKind() != QuestionKind::typedKana && card.questionKind() != QuestionKind::typedRomaji) {
        // The field of an earlier typed card never holds the keys the shortcuts need.
        QTest::qWait(10);
        EXPECT_FALSE(fieldHasFocus(app)) << "card " << card.position;
    }
    switch (card.questionKind()) {
        case QuestionKind::presentation:
            app.press(Qt::Key_Space);
            break;
        case QuestionKind::selfRated:
            // The shortcuts take their keys without modifiers only.
            for (const Qt::KeyboardModifier mod : {Qt::ShiftModifier, Qt::ControlModifier})
                app.press(Qt::Key_Space, QStringLiteral(" "), mod);
            // That nothing is revealed cannot be waited for, so a short pause gives a wrong reveal
            // the time to show up before the check.
            QTest::qWait(20);
            EXPECT_FALSE(sessionState(app)->revealed);
            app.press(Qt::Key_Space);
            EXPECT_TRUE(app.waitFor([&] { auto *n = sessionState(app); return n && n->revealed; }));
            // Sent only after the state reports the reveal, which the wait above has polled for.
            app.press(Qt::Key_3);
            break;
        case QuestionKind::multipleChoice: {
            QStringList literals;
            // Sound-to-kana cards keep their choices in kanaOptions, the other multiple-choice
            // cards in options; reading the wrong list would not find the answer.
            if (card.type == CardType::soundToKana)
                for (const auto &k : card.kanaOptions) literals << k.literal;
            else
                for (const auto &k : card.options) literals << k.literal;
            // The right choice is the one whose literal equals the card's elementKey; a missing
            // one gives -1, which the next check reports.
            const int i = int(literals.indexOf(card.elementKey));
            EXPECT_GE(i, 0);
            EXPECT_LT(i, 4);
            // Qt numbers the digit keys in a row, so the choice at index 2 is Key_1 + 2, which is
            // Key_3.
            app.press(Qt::Key_1 + i);
            break;
        }
        case QuestionKind::typedKana:
        case QuestionKind::typedRomaji: {
            // The field holds the focus at once: typing goes straight into it.
            EXPECT_TRUE(app.waitFor([&] { return fieldHasFocus(app); }, 3000))
                << "focus on " << (focusedItem(app) ? focusedItem(app)->objectName().toStdString() : "nothing");
            // Kana answers go in as romaji, turned into kana by the field as they are typed.
            const QString answer = card.questionKind() == QuestionKind::typedRomaji
                                       ? card.kana->romaji
                                       : romajiKeystrokes(card.expectedReadings().constFirst());
            app.typeText(answer);
            // Checked before Return, while the text is still being edited. For にほん the keys are
            // "nihonn", and by now the field must show kana only, with no Latin letter left over.
            if (card.questionKind() == QuestionKind::typedKana) {
                const QString shown = app.find(QStringLiteral("session.input"))->property("text").toString();
                EXPECT_TRUE(isKanaText(shown)) << answer.toStdString() << " shows " << shown.toStdString();
            }
            app.press(Qt::Key_Return);
            // Waits for feedback that says correct, not for just any feedback: a wrong answer lets
            // the wait run out and the failure prints the keys that were typed.
            EXPECT_TRUE(app.waitFor([&] {
                const SessionUiState *n = sessionState(app);
                return n && n->feedback && n->feedback->isCorrect == true;
            })) << answer.toStdString();
            break;
        }
    }
    // Read from the caller's copy, so it is still the answered card's kind even if the app already
    // shows the next one.
    return card.questionKind();
}

// Waits until the shown card has its feedback (or the session moved past it).
bool waitAnswered(RunningApp &app, int position) {
    // A null state means "not yet" here, and polling goes on. The finished flag is tested before
    // current(), and current() before its position, so a session at its end is never asked for a
    // card it does not have.
    return app.waitFor([&] {
        const SessionUiState *n = sessionState(app);
        return n && (n->finished || n->feedback || !n->current() || n->current()->position != position);
    });
}

// Enter on the feedback, then waits for the next card (or the end).
void continueByKeyboard(RunningApp &app, int position) {
    app.press(Qt::Key_Return);
    // Unlike in waitAnswered, a null state ends this wait, because the session may be gone once
    // the last card is left. The result is dropped: callers read the state afresh on their next
    // pass.
    app.waitFor([&] {
        const SessionUiState *n = sessionState(app);
        return !n || n->finished || !n->current() || n->current()->position != position;
    });
}

// Plays until `stopAfter` cards are answered (all when negative); returns the kinds met.
QSet<QuestionKind> play(RunningApp &app, int stopAfter = -1) {
    QSet<QuestionKind> kinds;
    int answered = 0;
    // The route ends the loop, not the finished flag: a finished session still on its own page is
    // polled until the app moves to another one.
    while (app.location() == QLatin1String("/today/session")) {
        const SessionUiState *s = sessionState(app);
        if (!s || s->finished) {
            QTest::qWait(20);
            continue;
        }
        if (s->feedback) {
            // The limit is tested only while feedback is shown. With stopAfter 3 the third
            // answer's feedback stays on screen, not continued, and a card that moves on without
            // feedback is followed by another answer before play can stop.
            if (stopAfter >= 0 && answered >= stopAfter) break;
            continueByKeyboard(app, s->current()->position);
            continue;
        }
        // answerByKeyboard and waitAnswered both refill the shared slot behind s; the copy keeps
        // the position that the wait compares against.
        const SessionUiState copy = *s;
        kinds.insert(answerByKeyboard(app, copy));
        ++answered;
        if (!waitAnswered(app, copy.current()->position)) {
            ADD_FAILURE() << "card " << copy.current()->position << " was not answered";
            // Without this break an unanswered card would be tried again for ever, since the route
            // would not change.
            break;
        }
    }
    return kinds;
}

// Goes from Today to the first question with Tab and Space. whenFocused runs between the two, when
// the start button has the focus but is not yet pressed. A failed ASSERT leaves only this helper,
// and the calling test goes on.
void startByKeyboard(RunningApp &app, const std::function<void()> &whenFocused = {}) {
    ASSERT_TRUE(app.waitForKey(QStringLiteral("today.start")));
    // Tab walks the page from the top: the header's buttons come first.
    const auto startFocused = [&] {
        QQuickItem *start = app.find(QStringLiteral("today.start"));
        return start && start->hasActiveFocus();
    };
    // Stops at the first Tab that reaches the button, since one more would move past it. Eight is
    // the upper limit; the wait after it allows for focus that arrives late.
    for (int i = 0; i < 8 && !startFocused(); ++i) app.press(Qt::Key_Tab, QStringLiteral("\t"));
    ASSERT_TRUE(app.waitFor(startFocused, 3000));
    if (whenFocused) whenFocused();
    app.press(Qt::Key_Space);
    ASSERT_TRUE(app.waitFor([&] { return app.location() == QLatin1String("/today/session"); }));
    ASSERT_TRUE(app.waitForKey(QStringLiteral("session.question")));
}

// One run of FirstDay: the kana scope to seed and the question kinds that must turn up. Other
// kinds may turn up too without failing the test.
struct FirstDayCase {
    KanaScope scope;
    std::vector<QuestionKind> kinds;
};

// GoogleTest finds this by argument-dependent lookup and prints the scope's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const FirstDayCase &c, std::ostream *os) { *os << kanaScopeName(c.scope).toStdString(); }

class FirstDay : public ::testing::TestWithParam<FirstDayCase> {};

TEST_P(FirstDay, IsPlayedByKeyboardFromTodayToTheSummaryAndBack) {
    DailyWorld world;
    ASSERT_TRUE(world.dir.isValid());
    // Settings are seeded before the app is built, so it starts with them already stored.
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
    // The three kana tools follow the same flag, so KanaScope::none must hide all of them and
    // katakana must show all of them.
    EXPECT_EQ(app.shown(QStringLiteral("today.kana")), kana);
    EXPECT_EQ(app.shown(QStringLiteral("today.kanaIntrusion")), kana);
    EXPECT_EQ(app.shown(QStringLiteral("today.readWord")), kana);
    EXPECT_TRUE(app.shown(QStringLiteral("today.readingRacePlay")));
    startByKeyboard(app);

    const QSet<QuestionKind> kinds = play(app);
    // Checks that each listed kind was met, and names the missing one on failure.
    for (QuestionKind k : GetParam().kinds) EXPECT_TRUE(kinds.contains(k)) << questionKindName(k).toStdString();

    ASSERT_TRUE(app.waitFor([&] { return app.location() == QLatin1String("/today/summary"); }));
    ASSERT_TRUE(app.waitForKey(QStringLiteral("summary.counts")));
    {
        // The way back stands 28 below the final-round card.
        QQuickItem *round = app.find(QStringLiteral("summary.finalRound"));
        QQuickItem *back = app.find(QStringLiteral("summary.back"));
        ASSERT_TRUE(round && back);
        // Measures from the card's bottom edge to the button's top edge in scene coordinates: a
        // card ending at 600 needs the button at 628, within half a pixel. It is polled because
        // the layout may still be moving.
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
    // The way back lies below the fold: Tab brings it into view, Enter takes it.
    {
        QQuickItem *back = app.find(QStringLiteral("summary.back"));
        QQuickItem *scroll = app.find(QStringLiteral("summary.scroll"));
        ASSERT_TRUE(back && scroll);
        // Up to 40 Tabs, stopping as soon as the button has the focus so that it is not passed.
        for (int i = 0; i < 40 && !back->hasActiveFocus(); ++i) app.press(Qt::Key_Tab, QStringLiteral("\t"));
        ASSERT_TRUE(back->hasActiveFocus()) << app.window()->activeFocusItem();
        // Mapped into the scroll item's own coordinates, where the visible part runs from 0 to its
        // height. A top of at least 0 and a bottom within the height mean that the whole button
        // can be seen.
        const QRectF shown = back->mapRectToItem(scroll, QRectF(0, 0, back->width(), back->height()));
        EXPECT_GE(shown.top(), 0.0);
        EXPECT_LE(shown.bottom(), scroll->height());
        app.press(Qt::Key_Return, QStringLiteral("\r"));
    }
    ASSERT_TRUE(app.waitFor([&] { return app.location() == QLatin1String("/today"); }));
    EXPECT_TRUE(app.waitFor([&] {
        return app.texts(QStringLiteral("today.progress")).contains(QStringLiteral("Sfida completata"));
    }));
    EXPECT_TRUE(app.shown(QStringLiteral("today.summary")));
    // Once the day is done the summary entry is offered and the start button is gone, so the
    // session cannot be started again from here.
    EXPECT_FALSE(app.shown(QStringLiteral("today.start")));
}

// The kinds differ with the scope: katakana expects presentation and typed romaji cards, none
// expects self-rated and typed kana ones. The last argument names each run after its scope, and
// GoogleTest needs these names to be unique.
INSTANTIATE_TEST_SUITE_P(
    Scopes, FirstDay,
    ::testing::Values(
        FirstDayCase{KanaScope::none,
                     {QuestionKind::selfRated, QuestionKind::typedKana, QuestionKind::multipleChoice}},
        FirstDayCase{KanaScope::katakana,
                     {QuestionKind::presentation, QuestionKind::typedRomaji, QuestionKind::multipleChoice}}),
    [](const auto &info) { return kanaScopeName(info.param.scope).toStdString(); });

// Both instances share one DailyWorld, so what the second one knows of the session comes from what
// the first one stored there. The inner block destroys the first app before the second is built.
TEST(DailySession, LeftHalfWayResumesAtTheFirstUnansweredCardInANewInstance) {
    DailyWorld world;
    world.seedSettings([](AppSettings &s) {
        s.kanaScope = KanaScope::none;
        s.targetLevel = 5;
    });
    // Declared outside the block because the counter check needs it after the first app is gone.
    int total = 0;
    {
        RunningApp app(world);
        openToday(app);
        startByKeyboard(app);
        play(app, 3);
        const SessionUiState *s = sessionState(app);
        ASSERT_NE(s, nullptr);
        total = s->view.total();
        // With more than four cards, three answers leave the session clearly unfinished.
        ASSERT_GT(total, 4);
    }
    RunningApp again(world);
    openToday(again);
    EXPECT_TRUE(again.texts(QStringLiteral("today.progress")).contains(QStringLiteral("Sessione in pausa")));
    startByKeyboard(again);
    // The question can be on screen before this state is read, so wait for a value before
    // dereferencing it.
    ASSERT_TRUE(again.waitFor([&] { return sessionState(again) != nullptr; }));
    // The index counts from 0 and the counter from 1: cards 0, 1 and 2 are answered, so the
    // session reopens at index 3 and shows "4 di" the total.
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
        // Also ends the search with a failure if the day has no kanji reading card.
        ASSERT_FALSE(s->finished);
        // Stops only at a card not yet answered, since the steps below need its empty field.
        if (!s->feedback && s->current()->type == CardType::kanjiReading) break;
        if (s->feedback) {
            continueByKeyboard(app, s->current()->position);
            continue;
        }
        const SessionUiState copy = *s;
        answerByKeyboard(app, copy);
        ASSERT_TRUE(waitAnswered(app, copy.current()->position));
    }
    // Position and literal are kept as values, because later sessionState calls overwrite the card
    // they come from.
    const int position = sessionState(app)->current()->position;
    const QString literal = sessionState(app)->current()->kanji->literal;
    // Keys go to the item with the focus, so Return must wait until the field has it.
    ASSERT_TRUE(app.waitFor([&] { return fieldHasFocus(app); }));
    // An empty answer is never sent: submitting the field asks for one.
    EXPECT_FALSE(app.shown(QStringLiteral("session.inputError")));
    app.press(Qt::Key_Return);
    ASSERT_TRUE(app.waitForKey(QStringLiteral("session.inputError")));
    EXPECT_FALSE(sessionState(app)->feedback.has_value());
    // No kana syllable begins with these letters, so the field keeps them as typed. The answer is
    // surely wrong, and the same text can be looked for in the feedback and again after the way
    // back.
    app.typeText(QStringLiteral("qqq"));
    app.press(Qt::Key_Return);
    ASSERT_TRUE(app.waitForKey(QStringLiteral("session.feedback")));
    EXPECT_TRUE(app.texts(QStringLiteral("session.feedback")).contains(QStringLiteral("Non proprio")));
    EXPECT_TRUE(app.texts(QStringLiteral("session.feedback")).contains(QStringLiteral("La tua risposta: qqq")));
    // The request for an answer goes once one was sent.
    EXPECT_FALSE(app.shown(QStringLiteral("session.inputError")));

    app.click(QStringLiteral("session.openKanji"));
    ASSERT_TRUE(app.waitFor([&] { return app.location() == QStringLiteral("/kanji/") + literal; }));
    ASSERT_TRUE(app.waitForKey(QStringLiteral("kanji.meaning")));
    EXPECT_TRUE(app.pageTexts().contains(QStringLiteral("Scheda del kanji")));
    app.click(QStringLiteral("kanjiDetail.back"));
    ASSERT_TRUE(app.waitFor([&] { return app.location() == QLatin1String("/today/session"); }));
    ASSERT_TRUE(app.waitForKey(QStringLiteral("session.feedback")));
    const SessionUiState *back = sessionState(app);
    // Position, feedback and typed text must all survive the visit to the kanji page; the same
    // position alone would also fit a card that was reset.
    EXPECT_EQ(back->current()->position, position);
    EXPECT_TRUE(back->feedback.has_value());
    QQuickItem *field = app.find(QStringLiteral("session.input"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("qqq"));
    // The shortcuts work again at once: Enter moves on.
    app.press(Qt::Key_Return);
    EXPECT_TRUE(app.waitFor([&] {
        const SessionUiState *n = sessionState(app);
        return n && (n->finished || n->current()->position != position);
    }));
}

// Opens the kanji page directly by its route, so back has no session page to return to and must
// lead to Today.
TEST(KanjiPage, UnknownKanjiSaysSoAndBackGoesToTodayWhenNothingIsBelow) {
    DailyWorld world;
    world.seedSettings([](AppSettings &s) { s.kanaScope = KanaScope::none; });
    RunningApp app(world);
    openToday(app);
    // The character is percent-encoded in the route, and the page must report it as not found
    // instead of staying empty.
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

// Long words on a session card at every window width, light and dark, for a person to look at.
TEST(DailyScreenshots, LongWordsStayInsideTheirCards) {
    // The variable both switches the test on and names the target folder; unset or empty, the test
    // is skipped.
    const QString out = qEnvironmentVariable("MIRELTO_SHOTS_DIR");
    if (out.isEmpty()) GTEST_SKIP() << "MIRELTO_SHOTS_DIR not set";
    for (const int width : {1280, 700, 480}) {
        for (const bool dark : {false, true}) {
            testing::UiHarness::Options options;
            options.windowSize = QSize(width, 800);
            testing::UiHarness ui(options);
            ASSERT_TRUE(ui.start());
            ui.host().forceThemeMode(dark ? AppThemeMode::dark : AppThemeMode::light);
            // From 900 up the card has a fixed width of 620. Below that it fills the window minus
            // the 16 margin on each side: 700 gives 668 and 480 gives 448.
            const int cardWidth = width >= 900 ? 620 : width - 32;
            QQuickItem *card = ui.createInWindow(
                "import QtQuick\nimport Mirelto\nRectangle { color: MireltoTheme.background; width: " +
                QByteArray::number(width) + "; height: 800\n Column { x: 16; y: 16; spacing: 16\n" +
                [&] {
                    // Builds one card per word, from a long one down to a single character. Each
                    // gets a small sessionVm object with fixed properties, so no running session
                    // is needed.
                    QByteArray cards;
                    for (const char *word : {"北アイルランド", "アルバイト", "日"})
                        cards += " SessionQuestionCard { width: " + QByteArray::number(cardWidth) +
                                 "; sessionVm: QtObject { property string answerText: ''; property bool fieldShouldFocus: "
                                 "false; property bool emptyAnswerError: false }\n model: ({ kind: Session.Answer.SelfRated, promptKind: "
                                 "Session.Prompt.Glyph, question: 'Che cosa significa questa parola?', promptText: '" +
                                 QByteArray(word) + "' }) }\n";
                    return cards;
                }() + " } }");
            ASSERT_NE(card, nullptr);
            // Lets the window draw its content before the picture is taken.
            QTest::qWait(300);
            ui.grab(out + QStringLiteral("/longwords-%1-%2.png").arg(width).arg(dark ? "dark" : "light"));
        }
    }
}

// Pictures of every daily screen for a person to look at (light and dark), taken only when
// MIRELTO_SHOTS_DIR names a folder; run it under a real display for the Material look.
TEST(DailyScreenshots, EveryScreenInBothThemes) {
    const QString out = qEnvironmentVariable("MIRELTO_SHOTS_DIR");
    if (out.isEmpty()) GTEST_SKIP() << "MIRELTO_SHOTS_DIR not set";
    // 1280 shows the two panes side by side, 700 the single column below the breakpoint, 480
    // the narrowest window a learner is expected to use.
    for (const int width : {1280, 700, 480}) {
        for (const bool dark : {false, true}) {
            for (const KanaScope scope : {KanaScope::none, KanaScope::katakana}) {
                // A fresh world for each of the 12 combinations of width, theme and scope, since
                // each run plays its day to the end and a completed day offers no start button.
                DailyWorld world;
                world.seedSettings([scope](AppSettings &s) {
                    s.kanaScope = scope;
                    s.targetLevel = 5;
                    s.examDate = localInstant(2026, 7, 5, 9, 0);
                });
                RunningApp app(world);
                app.window()->resize(width, 800);
                app.host().forceThemeMode(dark ? AppThemeMode::dark : AppThemeMode::light);
                // Width, theme and scope go into each file name, so that runs do not overwrite
                // each other's pictures.
                const QString tag = QString::number(width) + (dark ? QStringLiteral("-dark-") : QStringLiteral("-light-")) +
                                    kanaScopeName(scope);
                // Waits before grabbing so that transitions can finish. It does not touch the
                // session slot, so s and card stay valid across a shot.
                auto shot = [&](const QString &name) {
                    QTest::qWait(400);
                    app.window()->grabWindow().save(out + QStringLiteral("/") + tag + QStringLiteral("-") + name +
                                                    QStringLiteral(".png"));
                };
                openToday(app);
                shot(QStringLiteral("today"));
                // Where Tab put the focus must show: the start button, which Space then presses.
                startByKeyboard(app, [&] { shot(QStringLiteral("today-focus")); });
                // Holds the names of pictures already taken, together with the marks "revealed",
                // "wrong" and "romajiTyped" for the steps played by hand once per run.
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
                    // Needed from here on, as the waits below refill the slot that s points to.
                    const SessionUiState copy = *s;
                    const QuestionKind qk = copy.current()->questionKind();
                    // The first self-rated card is played by hand, to stop between reveal and
                    // rating; later ones go through answerByKeyboard.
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
                            // The session must be back on screen before the next key is sent, or
                            // the key would go to the page being left.
                            app.waitForKey(QStringLiteral("session.question"));
                        }
                        app.press(Qt::Key_3);
                    } else if (qk == QuestionKind::typedKana && !taken.contains("wrong")) {
                        // The first typed kana card is answered wrong on purpose, for the picture
                        // of wrong feedback; the mark keeps later cards of this kind on the normal
                        // path.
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
                        // Leaves the whole test: the route would stay on the session and the loop
                        // would not end.
                        return;
                    }
                }
                app.waitForKey(QStringLiteral("summary.counts"));
                shot(QStringLiteral("summary"));
                app.click(QStringLiteral("summary.back"));
                // Reaching Today is not enough for the last picture; the progress text must
                // already say that the challenge is done.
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

// A fresh world shows no reminder. One answered card gives the reviews to count from, and the
// shared clock then moves 15 days on, one day past two weeks, before a second instance is opened.
TEST(TodayBackupReminder, AppearsTwoWeeksAfterTheFirstReviewsAndClosesForTheRun) {
    DailyWorld world;
    world.seedSettings([](AppSettings &s) { s.kanaScope = KanaScope::none; });
    {
        RunningApp app(world);
        openToday(app);
        EXPECT_FALSE(app.shown(QStringLiteral("today.backupReminder")));
        startByKeyboard(app);
        // One answer is enough to have something reviewed; the session itself stays unfinished.
        play(app, 1);
    }
    *world.now += std::chrono::hours(15 * 24);
    RunningApp later(world);
    openToday(later);
    ASSERT_TRUE(later.waitForKey(QStringLiteral("today.backupReminder")));
    later.click(QStringLiteral("today.backupReminder.close"));
    // Checks the closing within this instance only; a further start is not tested.
    EXPECT_TRUE(later.waitFor([&] { return !later.shown(QStringLiteral("today.backupReminder")); }));
}

// The exam card shows the countdown line and follows a new exam date while the page is shown.
TEST(TodayExamCard, ShowsTheExamLineAndFollowsANewDate) {
    DailyWorld world;
    world.seedSettings([](AppSettings &s) { s.kanaScope = KanaScope::none; });
    RunningApp app(world);
    openToday(app);
    // Waits for the text without a date first, so that the later change is known to come from the
    // save.
    ASSERT_TRUE(app.waitFor([&] {
        return app.texts(QStringLiteral("today.examText")) == QStringLiteral("Nessuna data d'esame impostata");
    })) << app.texts(QStringLiteral("today.exam")).toStdString();
    EXPECT_TRUE(app.texts(QStringLiteral("today.exam")).startsWith(QStringLiteral("Esame|")));
    // Loads the current settings and changes one field, so that saving the whole object keeps the
    // seeded values.
    AppSettings s = await(app.host().container().future(settingsProvider));
    // Taken from the world's clock and not from the system's: 24 hours ahead is one day, which
    // matches the countdown text for 1 below.
    s.examDate = *world.now + std::chrono::hours(24);
    await(app.host().container().notifier(settingsProvider).save(s));
    EXPECT_TRUE(app.waitFor([&] {
        return app.texts(QStringLiteral("today.examText")) == AppLocalizations::of().todayExamCountdown(1);
    })) << app.texts(QStringLiteral("today.examText")).toStdString();
}

// What the day's screen reads first, read ahead: the challenge, the kanji of the day and then its
// strokes load while nothing else listens, and all of them go with the holder.
TEST(TodayWarmUp, ReadsTheChallengeTheKanjiOfTheDayAndItsStrokesAndLetsThemGo) {
    // Works without a window: the warm-up holder alone has to keep the providers loaded, and
    // dropping it has to let them go.
    DailyWorld world;
    world.seedSettings([](AppSettings &) {});
    installTodayWarmUp();
    // With no retries, a provider that fails stays failed instead of being read again until the
    // wait runs out.
    rx::Container c(world.overrides(), rx::RetryPolicy::none());
    WarmUpHolder held = warmUpScreen(QStringLiteral("/today"), c);
    ASSERT_TRUE(held);
    // The kanji of the day is optional twice: the outer value says that it has loaded, the inner
    // one that there is a kanji. Both are checked before the literal is used, and exists is asked
    // before state so that the strokes must already be there.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const auto kotd = c.state(kanjiOfTheDayProvider);
        return !c.state(todayChallengeProvider).isLoading && !kotd.isLoading && kotd.value && *kotd.value &&
               c.exists(kanjiStrokesProvider((**kotd.value).literal)) &&
               !c.state(kanjiStrokesProvider((**kotd.value).literal)).isLoading;
    }, 10000));
    EXPECT_TRUE(c.state(todayChallengeProvider).value.has_value());
    // Copied before the holder is released, because the last check needs the key when its provider
    // is gone.
    const QString literal = (**c.state(kanjiOfTheDayProvider).value).literal;
    EXPECT_TRUE(c.state(kanjiStrokesProvider(literal)).value.has_value());
    held.reset();
    // Polled, since the providers may be released a little after the reset and not during it.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return !c.exists(todayChallengeProvider) && !c.exists(kanjiOfTheDayProvider) &&
               !c.exists(kanjiStrokesProvider(literal));
    }, 2000));
    c.dispose();
    // Puts an empty warm-up in place of the one installed above. The registration is not tied to
    // this container, so dispose does not remove it and it would reach later tests in the same
    // process.
    registerScreenWarmUp(QStringLiteral("/today"), {});
}

}  // namespace
}  // namespace mirelto::screens
