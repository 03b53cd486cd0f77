// The kanji intruder played in the real window on a manual clock: a round by keyboard from the
// day's game card to its result with the stamps it earned and "Rigioca", the final round from
// the day's summary, and the view shown without studied kanji.

#include "daily_harness_test.h"
#include "screens/support/flaky_source.h"
#include "features/games/common/game_providers.h"
#include "domain/study_days.h"
#include "features/games/intrusion/intrusion_game_service.h"
#include "features/games/intrusion/intrusion_providers.h"
#include "features/settings/settings_vm.h"

#include <QSet>

namespace mirelto::screens {
namespace {

using namespace std::chrono_literals;

// Review cards far from due whose next good answer keeps them consolidated: the first right
// answer on each earns its stamp.
CardRecord consolidatedCard(const QString &literal, Instant now) {
    // The helper fills in just the fields this suite relies on. The dates run in order: created
    // ninety days ago, last reviewed forty days ago, now. Each literal gives one card, since the
    // literal is the element key and the type is fixed.
    CardRecord c;
    c.type = CardType::meaningToKanji;
    c.elementKey = literal;
    c.state.phase = CardPhase::review;
    c.state.stability = 40;
    c.state.difficulty = 4;
    c.state.due = now;
    c.state.lastReview = now - std::chrono::hours(24 * 40);
    c.state.reviewCount = 6;
    c.createdAt = now - std::chrono::hours(24 * 90);
    // Reads back the optional set a few lines up, so this must stay after the lastReview
    // assignment; value() throws on an empty optional.
    c.updatedAt = c.state.lastReview.value();
    return c;
}

// Fixture shared by the suite. One manual timer service supplies both the clock and the timers of
// the application under test, so countdowns move when a test calls advance(), while waitFor and
// qWait still spend real time. Tests follow one order: settings and cards first, then RunningApp
// or a container built on the same world.
class IntrusionScreen : public ::testing::Test {
protected:
    void SetUp() override {
        timers = std::make_shared<ManualTimerService>(*world.now);
        // Assigns the whole override list, so a test or derived fixture that wants another
        // override has to append after this has run. The random factory returns a new source
        // seeded with 11 on every call, which makes the questions repeat from run to run.
        world.extra = {clockProvider.overrideWithValue(timers->clock()),
                       timerServiceProvider.overrideWithValue(std::static_pointer_cast<TimerService>(timers)),
                       gameRandomProvider.overrideWithValue(
                           [] { return std::static_pointer_cast<RandomSource>(std::make_shared<SeededRandomSource>(11)); })};
        world.seedSettings([](AppSettings &s) { s.targetLevel = 5; });
    }

    // Writes through a short-lived container of its own, disposed before the application starts.
    // The cards reach the application because both are built on the same world.
    void seedCards(const QStringList &literals, bool withSession = false) {
        rx::Container c(world.overrides(), rx::RetryPolicy::none());
        auto progress = await(c.future(progressRepositoryProvider));
        QList<CardRecord> cards;
        for (const QString &l : literals) cards.append(consolidatedCard(l, timers->now()));
        await(progress->insertCardsIfAbsent(cards));
        // The summary test needs a session of today that is already completed; studyDayKey is
        // taken from the manual clock, so the session falls on the same day the application sees.
        if (withSession) {
            const SessionRecord s = await(progress->createSession(studyDayKey(timers->now()), {}, timers->now()));
            await(progress->markSessionCompleted(s.id, timers->now()));
        }
        c.dispose();
    }

    // Returns a pointer into one static copy that every call overwrites, or null while the
    // controller is loading or has no value. Two calls give the same address with newer contents,
    // so a caller that needs an older question has to copy it by value, as answerByKeyboard does.
    static const IntrusionRoundUiState<IntrusionQuestion> *round(RunningApp &app) {
        const auto &s = app.host().container().state(intrusionControllerProvider);
        static std::optional<IntrusionRoundUiState<IntrusionQuestion>> copy;
        copy = s.isLoading ? std::nullopt : s.value;
        return copy ? &*copy : nullptr;
    }
    // Null when no item has the focus, which can happen while views change; the wait conditions
    // therefore check the item before reading its name.
    static QQuickItem *focused(RunningApp &app) { return app.window()->activeFocusItem(); }

    // Answers the shown question by keyboard: Tab from the first option to the chosen one, Enter.
    void answerByKeyboard(RunningApp &app, bool right) {
        // The Tab count below is measured from the first option, so the helper waits until that
        // option holds the focus. As in any void helper, a failed ASSERT returns from the helper
        // only: the calling test goes on with its next line.
        ASSERT_TRUE(app.waitFor([&] {
            const auto *r = round(app);
            QQuickItem *f = focused(app);
            return r && r->phase == IntrusionPhase::playing && f &&
                   f->objectName() == QStringLiteral("intrusion.option.") + r->question->options[0].literal;
        }, 5000));
        // A copy, because the later calls to round() replace the state the pointer refers to.
        const IntrusionQuestion q = *round(app)->question;
        // The search stops at the first option whose being the target equals the wanted outcome.
        // With the target at index 2, a right answer stops at 2 and takes two Tabs, while a wrong
        // one stops at 0 and takes none; with the target at index 0, a wrong answer stops at 1. It
        // relies on the options holding the target and at least one other kanji.
        int index = 0;
        while (index < q.options.size() && (q.options[index].literal == q.target.literal) != right) ++index;
        for (int i = 0; i < index; ++i) app.press(Qt::Key_Tab);
        // A tick of the countdowns leaves the focus where the learner moved it.
        timers->advance(1s);
        // Real milliseconds for the event loop to deliver the tick. The focus check that follows
        // then proves both that the Tabs followed the order of the options and that the tick did
        // not pull the focus back to the first one.
        QTest::qWait(20);
        ASSERT_EQ(focused(app)->objectName(), QStringLiteral("intrusion.option.") + q.options[index].literal);
        app.press(Qt::Key_Return);
        // The pick is recorded asynchronously, so the phase is polled rather than read right after
        // the key press.
        ASSERT_TRUE(app.waitFor([&] { const auto *r = round(app); return r && r->phase != IntrusionPhase::playing; }));
    }
    // Waits for the focus to reach the next button by itself, so it also checks that feedback
    // moves the focus there. It returns as soon as the phase is no longer feedback, whether
    // another question or the end of the round follows.
    void continueByKeyboard(RunningApp &app) {
        ASSERT_TRUE(app.waitFor([&] {
            QQuickItem *f = focused(app);
            return f && f->objectName() == QLatin1String("intrusion.next");
        }, 5000));
        app.press(Qt::Key_Return);
        ASSERT_TRUE(app.waitFor([&] { const auto *r = round(app); return r && r->phase != IntrusionPhase::feedback; }));
    }

    DailyWorld world;
    std::shared_ptr<ManualTimerService> timers;
};

TEST_F(IntrusionScreen, ARoundPlayedByKeyboardEndsInItsResultWithStampsAndReplays) {
    const QStringList seeded = {QStringLiteral("日"), QStringLiteral("本"), QStringLiteral("木"),
                                QStringLiteral("人"), QStringLiteral("山"), QStringLiteral("川")};
    seedCards(seeded);
    RunningApp app(world);
    ASSERT_TRUE(app.waitFor([&] { return app.location() == QLatin1String("/today"); }, 30000));
    ASSERT_TRUE(app.waitForKey(QStringLiteral("today.intrusionPlay"), 30000));
    app.click(QStringLiteral("today.intrusionPlay"));
    ASSERT_TRUE(app.waitFor([&] { return app.location() == QLatin1String("/games/intrusion"); }));
    ASSERT_TRUE(app.waitForKey(QStringLiteral("intrusion.questionRemaining")));
    // The starting values double as the reference for the rest of the test: ten seconds for a
    // question and sixty for the round explain the advances of 10s and 60s further down.
    EXPECT_EQ(app.texts(QStringLiteral("intrusion.score")), QStringLiteral("Giuste: 0 di 0"));
    EXPECT_EQ(app.texts(QStringLiteral("intrusion.streak")), QStringLiteral("Nessuna di fila"));
    EXPECT_EQ(app.texts(QStringLiteral("intrusion.questionRemaining")), QStringLiteral("10 s"));
    EXPECT_EQ(app.texts(QStringLiteral("intrusion.roundRemaining")), QStringLiteral("60 s"));

    // Right, right, wrong; then the first question left to time out.
    const std::vector<bool> answers = {true, true, false};
    QSet<QString> rightTargets;
    for (const bool right : answers) {
        // Two seconds here and one inside answerByKeyboard put the pick at three seconds, well
        // inside the question's ten, so no question of this loop times out.
        timers->advance(2s);
        answerByKeyboard(app, right);
        // This pointer is good until continueByKeyboard, which calls round() again and overwrites
        // the copy behind it. The checks and the insert into rightTargets therefore come before
        // that call.
        const auto *r = round(app);
        ASSERT_EQ(r->phase, IntrusionPhase::feedback);
        // Every option is locked and the target is marked.
        for (const KanjiData &k : r->question->options) {
            QQuickItem *b = app.find(QStringLiteral("intrusion.option.") + k.literal);
            ASSERT_TRUE(b);
            EXPECT_FALSE(b->isEnabled());
        }
        EXPECT_TRUE(app.shown(QStringLiteral("intrusion.correctOption.") + r->question->target.literal));
        const QString verdict = app.texts(QStringLiteral("intrusion.feedback"));
        EXPECT_TRUE(verdict.contains(right ? QStringLiteral("Giusto!") : QStringLiteral("Non proprio"))) << verdict.toStdString();
        if (!right)
            EXPECT_TRUE(verdict.contains(QStringLiteral("Il kanji giusto era ") + r->question->target.literal + "."));
        else
            rightTargets.insert(r->question->target.literal);
        continueByKeyboard(app);
    }
    // A wrong answer raises the total but not the right count: right, right, wrong gives 2 of 3.
    EXPECT_EQ(app.texts(QStringLiteral("intrusion.score")), QStringLiteral("Giuste: 2 di 3"));
    // Uses up the full limit of the fourth question without a pick. The phase still goes through
    // feedback, with its own text, so the round needs the same continue step as after an answer.
    timers->advance(10s);
    ASSERT_TRUE(app.waitFor([&] { const auto *r = round(app); return r && r->phase == IntrusionPhase::feedback; }));
    EXPECT_TRUE(app.texts(QStringLiteral("intrusion.feedback")).contains(QStringLiteral("Tempo scaduto")));
    continueByKeyboard(app);

    // The round's time runs out on an open question.
    timers->advance(60s);
    ASSERT_TRUE(app.waitForKey(QStringLiteral("intrusion.result")));
    // The bar in the suffix pins the whole number: a value of 12 would end in "2" but not in "|2".
    // The total of five is made of three picks, the question left idle and the one open at the
    // end; the best streak stays at two although the wrong answer broke it.
    EXPECT_TRUE(app.texts(QStringLiteral("intrusion.result.correct")).endsWith(QStringLiteral("|2")));
    // The question opened last timed out too before the round's end.
    EXPECT_TRUE(app.texts(QStringLiteral("intrusion.result.total")).endsWith(QStringLiteral("|5")));
    EXPECT_TRUE(app.texts(QStringLiteral("intrusion.result.bestStreak")).endsWith(QStringLiteral("|2 di fila")));
    ASSERT_TRUE(app.shown(QStringLiteral("stamps.new")));
    // Right answers on the consolidated cards earned their stamps; the day's new cards none.
    int stamped = 0;
    // A right target may be a kanji that was not seeded, because the day can add cards of its own.
    // The expectation is therefore worked out for each target: shown for a seeded one, absent for
    // another. The set folds a target that came up twice into one entry.
    for (const QString &l : rightTargets) {
        const bool consolidated = seeded.contains(l);
        EXPECT_EQ(app.shown(QStringLiteral("stamps.new.item.") + l), consolidated) << l.toStdString();
        stamped += consolidated ? 1 : 0;
    }
    // Without this the loop could pass with no stamp seen at all, if none of the right targets
    // were seeded.
    EXPECT_GT(stamped, 0);
    EXPECT_TRUE(app.texts(QStringLiteral("intrusion.exit")).contains(QStringLiteral("Torna a Oggi")));

    // "Rigioca" by keyboard: a fresh round on the same screen.
    ASSERT_TRUE(app.waitFor([&] { QQuickItem *f = focused(app); return f && f->objectName() == QLatin1String("intrusion.replay"); }));
    app.press(Qt::Key_Return);
    ASSERT_TRUE(app.waitFor([&] { const auto *r = round(app); return r && r->phase == IntrusionPhase::playing; }));
    ASSERT_TRUE(app.waitForKey(QStringLiteral("intrusion.score")));
    // Back to zero of zero, which shows that the replay does not carry over the counts of the
    // finished round.
    EXPECT_EQ(app.texts(QStringLiteral("intrusion.score")), QStringLiteral("Giuste: 0 di 0"));
    EXPECT_EQ(app.location(), QStringLiteral("/games/intrusion"));

    // Closing leaves the game and its round: no timer is left running.
    app.click(QStringLiteral("intrusion.close"));
    ASSERT_TRUE(app.waitFor([&] { return app.location() == QLatin1String("/today"); }));
    // Polled, since the round may be torn down a little after the location has changed.
    ASSERT_TRUE(app.waitFor([&] { return timers->activeTimers() == 0; }));
}

TEST_F(IntrusionScreen, TheFinalRoundFromTheSummaryGoesBackToIt) {
    // The last argument adds today's completed session, on which the summary and its final round
    // are opened below.
    seedCards({QStringLiteral("日"), QStringLiteral("本"), QStringLiteral("木"), QStringLiteral("人")}, true);
    RunningApp app(world);
    ASSERT_TRUE(app.waitFor([&] { return app.location() == QLatin1String("/today"); }, 30000));
    app.host().router().go(QStringLiteral("/today/summary"));
    ASSERT_TRUE(app.waitForKey(QStringLiteral("summary.finalRoundPlay"), 15000));
    app.click(QStringLiteral("summary.finalRoundPlay"));
    ASSERT_TRUE(app.waitFor([&] { return app.location() == QLatin1String("/today/summary/final-round"); }));
    ASSERT_TRUE(app.waitForKey(QStringLiteral("intrusion.questionRemaining")));
    QQuickItem *close = app.find(QStringLiteral("intrusion.close"));
    ASSERT_TRUE(close);
    // The same button is named by the way in: here it skips the round, while at the end of this
    // test, with the game opened by itself, it reads "Chiudi".
    EXPECT_EQ(testing::UiHarness::accessibleName(close), QStringLiteral("Salta il round"));
    answerByKeyboard(app, true);
    continueByKeyboard(app);
    // Sixty seconds is the length of a whole round, so this ends it however much time the single
    // answer has used.
    timers->advance(60s);
    ASSERT_TRUE(app.waitForKey(QStringLiteral("intrusion.result")));
    EXPECT_TRUE(app.texts(QStringLiteral("intrusion.exit")).contains(QStringLiteral("Torna al riepilogo")));
    app.click(QStringLiteral("intrusion.exit"));
    ASSERT_TRUE(app.waitFor([&] { return app.location() == QLatin1String("/today/summary"); }));

    // Alone on the stack, the game's way out is the day.
    app.host().router().go(QStringLiteral("/games/intrusion"));
    // The location alone is not enough: the outlet must also have stopped being busy, so that the
    // lookup of intrusion.close below does not run in the middle of the change of screens.
    ASSERT_TRUE(app.waitFor([&] {
        QQuickItem *outlet = app.find(QStringLiteral("router.outlet"));
        return app.location() == QLatin1String("/games/intrusion") && outlet && !outlet->property("busy").toBool();
    }));
    ASSERT_TRUE(app.waitForKey(QStringLiteral("intrusion.close")));
    EXPECT_EQ(testing::UiHarness::accessibleName(app.find(QStringLiteral("intrusion.close"))), QStringLiteral("Chiudi"));
    app.click(QStringLiteral("intrusion.close"));
    EXPECT_TRUE(app.waitFor([&] { return app.location() == QLatin1String("/today"); }));
}

TEST_F(IntrusionScreen, WithTooFewStudiedKanjiTheGameIsUnavailable) {
    // A learner still on the kana: the day's challenge brings no kanji cards of its own.
    world.seedSettings([](AppSettings &s) { s.kanaScope = KanaScope::all; });
    // Two cards are below what the game needs; the failed-start test further down uses the same
    // kana setting with three cards and does get a round. Change this number and the test may open
    // a playable game instead.
    seedCards({QStringLiteral("日"), QStringLiteral("本")});
    RunningApp app(world);
    ASSERT_TRUE(app.waitFor([&] { return app.location() == QLatin1String("/today"); }, 30000));
    app.host().router().push(QStringLiteral("/games/intrusion"));
    ASSERT_TRUE(app.waitForKey(QStringLiteral("intrusion.unavailable")));
    const QString texts = app.texts(QStringLiteral("intrusion.unavailable"));
    EXPECT_TRUE(texts.contains(QStringLiteral("Ancora pochi kanji")));
    // The unavailable view must not start the countdowns of a round nobody can play.
    EXPECT_EQ(timers->activeTimers(), 0);
    ASSERT_TRUE(app.waitFor([&] { QQuickItem *f = focused(app); return f && f->objectName() == QLatin1String("intrusion.unavailableBack"); }));
    app.press(Qt::Key_Return);
    EXPECT_TRUE(app.waitFor([&] { return app.location() == QLatin1String("/today"); }));
}

}  // namespace
}  // namespace mirelto::screens

namespace mirelto::screens {
namespace {

// A reset or a backup import replaces the cards: the intruder's source follows, so it never asks a
// kanji that no longer has cards.
TEST_F(IntrusionScreen, TheQuestionSourceIsRebuiltWhenTheCardsAreReplaced) {
    seedCards({QStringLiteral("日"), QStringLiteral("本"), QStringLiteral("木")});
    // No window here: the providers are driven directly through one container, which has to stay
    // the same throughout, as the point is what it hands out before and after the cards change.
    rx::Container c(world.overrides(), rx::RetryPolicy::none());
    std::shared_ptr<IntrusionQuestionSource> before = await(c.future(intrusionSourceProvider));
    const auto first = await(before->nextQuestion({}));
    ASSERT_TRUE(first);
    EXPECT_TRUE(QStringList({"日", "本", "木"}).contains(first->target.literal));

    auto db = await(c.future(progressDatabaseProvider));
    // Plain SQL empties the table behind the repository's back, as a replacement of the stored
    // data would. The new cards go in before invalidateAfterRestore, so the source built
    // afterwards finds them.
    await(db->customStatement(QStringLiteral("DELETE FROM cards")));
    auto progress = await(c.future(progressRepositoryProvider));
    QList<CardRecord> cards;
    for (const char *l : {"人", "山", "川"}) cards.append(consolidatedCard(QString::fromUtf8(l), timers->now()));
    await(progress->insertCardsIfAbsent(cards));
    invalidateAfterRestore(c);

    std::shared_ptr<IntrusionQuestionSource> after = await(c.future(intrusionSourceProvider));
    // The comparison of addresses means something because the first pointer is still held: its
    // object is alive, so a new source cannot be given the same address.
    EXPECT_NE(after.get(), before.get());
    // Six draws for three cards, so that one lucky question cannot hide a source that still knows
    // the old kanji.
    for (int i = 0; i < 6; ++i) {
        const auto q = await(after->nextQuestion({}));
        ASSERT_TRUE(q);
        EXPECT_TRUE(QStringList({"人", "山", "川"}).contains(q->target.literal)) << q->target.literal.toStdString();
    }
    c.dispose();
}

}  // namespace
}  // namespace mirelto::screens

namespace mirelto::screens {
namespace {

// Runs when MIRELTO_SHOTS_DIR is set (under a real display): the round, a wrong answer's and a
// time-out's feedback, the result with its stamps, and the unavailable view.
TEST_F(IntrusionScreen, Screenshots) {
    const QString out = qEnvironmentVariable("MIRELTO_SHOTS_DIR");
    if (out.isEmpty()) GTEST_SKIP() << "MIRELTO_SHOTS_DIR not set";
    // Seeded once, before the loops: the six combinations of width and theme each start a new
    // application on this same world.
    seedCards({QStringLiteral("日"), QStringLiteral("本"), QStringLiteral("木"), QStringLiteral("人"),
               QStringLiteral("山"), QStringLiteral("川"), QStringLiteral("水"), QStringLiteral("火")});
    for (const int width : {1280, 700, 480}) {
        for (const bool dark : {false, true}) {
            RunningApp app(world);
            app.window()->resize(width, 800);
            app.host().forceThemeMode(dark ? AppThemeMode::dark : AppThemeMode::light);
            const QString tag = QString::number(width) + (dark ? QStringLiteral("-dark-") : QStringLiteral("-light-"));
            // Waits in real time, which the manual clock does not affect, so the window can settle
            // before it is grabbed. At width 1280 in the light theme the name "round" gives
            // intrusion-1280-light-round.png.
            auto shot = [&](const QString &name) {
                QTest::qWait(400);
                app.window()->grabWindow().save(out + QStringLiteral("/intrusion-") + tag + name + QStringLiteral(".png"));
            };
            ASSERT_TRUE(app.waitFor([&] { return app.location() == QLatin1String("/today"); }, 30000));
            app.host().router().push(QStringLiteral("/games/intrusion"));
            ASSERT_TRUE(app.waitForKey(QStringLiteral("intrusion.questionRemaining")));
            // Lets three seconds pass so that the picture shows countdowns already under way.
            timers->advance(3s);
            shot(QStringLiteral("round"));
            answerByKeyboard(app, false);
            shot(QStringLiteral("feedback-wrong"));
            continueByKeyboard(app);
            timers->advance(2s);
            answerByKeyboard(app, true);
            shot(QStringLiteral("feedback-right"));
            continueByKeyboard(app);
            timers->advance(10s);
            ASSERT_TRUE(app.waitForKey(QStringLiteral("intrusion.feedback")));
            shot(QStringLiteral("feedback-timeout"));
            timers->advance(60s);
            ASSERT_TRUE(app.waitForKey(QStringLiteral("intrusion.result")));
            shot(QStringLiteral("result"));
            app.host().router().go(QStringLiteral("/today"));
            ASSERT_TRUE(app.waitFor([&] { return app.location() == QLatin1String("/today"); }));
        }
    }
    // Too few kanji: a fresh store.
    DailyWorld empty;
    // The second world takes over the fixture's overrides and with them the same manual clock. It
    // has not gone through SetUp, so the target level is set again below along with the kana
    // scope.
    empty.extra = world.extra;
    empty.seedSettings([](AppSettings &s) {
        s.targetLevel = 5;
        s.kanaScope = KanaScope::all;
    });
    for (const int width : {1280, 700, 480}) for (const bool dark : {false, true}) {
        RunningApp app(empty);
        app.window()->resize(width, 800);
        app.host().forceThemeMode(dark ? AppThemeMode::dark : AppThemeMode::light);
        ASSERT_TRUE(app.waitFor([&] { return app.location() == QLatin1String("/today"); }, 30000));
        app.host().router().go(QStringLiteral("/games/intrusion"));
        ASSERT_TRUE(app.waitForKey(QStringLiteral("intrusion.unavailable")));
        QTest::qWait(400);
        app.window()->grabWindow().save(out + QStringLiteral("/intrusion-") + QString::number(width) +
                                        (dark ? "-dark" : "-light") +
                                        QStringLiteral("-unavailable.png"));
    }
}

}  // namespace
}  // namespace mirelto::screens

namespace mirelto::screens {
namespace {

// The real recording behind a gate the test opens, failing on demand.
class GatedRecorder final : public GameAnswerRecorder {
public:
    using GameAnswerRecorder::GameAnswerRecorder;
    // The recorder is created inside the application's container, by the override in
    // IntrusionScreenStore; this static handle is how a test reaches it. It is null until the
    // provider has been built, and a second build would replace it.
    static inline std::shared_ptr<GatedRecorder> current;
    bool fail = false;
    // Empty means no waiting. When set, the recording suspends on this future before anything is
    // written.
    std::optional<QFuture<void>> gate;
    // Counts recordings whose writes have finished: a call that throws or is still suspended adds
    // nothing.
    int completed = 0;

    // The gate is awaited first and the failure flag read after it, so a test can still change the
    // flag while a recording is held. The exception leaves through the task to whoever awaits it,
    // and the real recording has then not begun. The local handle lives in the coroutine's frame,
    // which keeps the recorder alive across the suspensions.
    QCoro::Task<std::optional<StampRecord>> record(GameAnswer answer) override {
        std::shared_ptr<GatedRecorder> self = current;  // the test's handle outlives the screen
        if (self->gate) co_await *self->gate;
        if (self->fail) throw std::runtime_error("disco pieno");
        std::optional<StampRecord> stamp = co_await GameAnswerRecorder::record(std::move(answer));
        ++self->completed;
        co_return stamp;
    }
};

// A Qt message handler is a plain function and cannot capture, so the list it fills is reached
// through this global. Null turns collecting off.
QStringList *gameLog = nullptr;
// Nothing is forwarded to the previous handler: while this one is installed, messages without the
// controller's prefix are dropped.
void collectGameLog(QtMsgType, const QMessageLogContext &, const QString &msg) {
    if (gameLog && msg.startsWith(QStringLiteral("IntrusionController: "))) gameLog->append(msg);
}

class IntrusionScreenStore : public IntrusionScreen {
protected:
    void SetUp() override {
        // Has to come first, because the base assigns the override list anew and would discard an
        // override appended before it.
        IntrusionScreen::SetUp();
        world.extra.push_back(gameAnswerRecorderProvider.overrideWith(
            [](rx::Ref ref) -> QCoro::Task<std::shared_ptr<GameAnswerRecorder>> {
                std::shared_ptr<ProgressRepository> progress = co_await ref.watch(progressRepositoryProvider);
                auto made = std::make_shared<GatedRecorder>(progress, ref.read(schedulerProvider));
                // Runs when the provider is first built, which is why the tests open the game
                // before they touch the recorder.
                GatedRecorder::current = made;
                co_return made;
            }));
        world.seedSettings([](AppSettings &s) { s.kanaScope = KanaScope::all; });
        seedCards({QStringLiteral("日"), QStringLiteral("本"), QStringLiteral("木"), QStringLiteral("人")});
    }
    // The handle is static and would otherwise outlive the test, keeping its recorder and
    // repository for the next one.
    void TearDown() override { GatedRecorder::current.reset(); }
    void openGame(RunningApp &app) {
        ASSERT_TRUE(app.waitFor([&] { return app.location() == QLatin1String("/today"); }, 30000));
        app.host().router().push(QStringLiteral("/games/intrusion"));
        ASSERT_TRUE(app.waitForKey(QStringLiteral("intrusion.questionRemaining")));
    }
    // Reads through the application's own container, so it counts rows in the database the game
    // has just written to.
    std::int64_t reviewLogs(RunningApp &app) {
        auto db = await(app.host().container().future(progressDatabaseProvider));
        const sql::ResultRow row = await(db->customSelectSingle(QStringLiteral("SELECT COUNT(*) FROM review_logs"), {}));
        return std::get<std::int64_t>(row.values.at(0));
    }
};

TEST_F(IntrusionScreenStore, AFailedStoreOnAPickIsOneDebugLineAndTheQuestionStaysOpen) {
    RunningApp app(world);
    openGame(app);
    ASSERT_TRUE(GatedRecorder::current);
    GatedRecorder::current->fail = true;
    QStringList lines;
    gameLog = &lines;
    const QtMessageHandler previous = qInstallMessageHandler(collectGameLog);
    timers->advance(2s);
    ASSERT_TRUE(app.waitFor([&] { QQuickItem *f = focused(app); return f && f->objectName().startsWith("intrusion.option."); }));
    // Enter goes to whichever option has the focus. Right or wrong makes no difference, as the
    // recording fails either way.
    app.press(Qt::Key_Return);
    // The result is deliberately not asserted: if no line arrives, the comparison below fails and
    // prints the lists. The extra 50 ms give a second, unwanted line time to show up, since
    // exactly one is expected.
    app.waitFor([&] { return !lines.isEmpty(); }, 3000);
    QTest::qWait(50);
    qInstallMessageHandler(previous);
    gameLog = nullptr;
    EXPECT_EQ(lines, QStringList{QStringLiteral("IntrusionController: disco pieno")});
    EXPECT_EQ(round(app)->phase, IntrusionPhase::playing);
    EXPECT_FALSE(app.shown(QStringLiteral("intrusion.feedback")));
    EXPECT_EQ(app.texts(QStringLiteral("intrusion.score")), QStringLiteral("Giuste: 0 di 0"));
    // Once the store works again the same question is answered.
    GatedRecorder::current->fail = false;
    // The helper begins by waiting for an open question with the focus on its first option, so it
    // also confirms that the failed pick left both in place.
    answerByKeyboard(app, true);
    EXPECT_EQ(round(app)->phase, IntrusionPhase::feedback);
}

TEST_F(IntrusionScreenStore, ARecordingInFlightWhenTheScreenClosesCompletesItsWrites) {
    RunningApp app(world);
    openGame(app);
    QPromise<void> gate;
    // Started but not finished, the promise gives a future that holds the recording at its gate
    // until finish() is called.
    gate.start();
    GatedRecorder::current->gate = gate.future();
    // A second owner, so the counter can still be read after the screen and its providers have
    // gone.
    std::shared_ptr<GatedRecorder> recorder = GatedRecorder::current;
    timers->advance(2s);
    // Pick the target with the mouse's path this time, then leave at once.
    const IntrusionQuestion q = *round(app)->question;
    app.click(QStringLiteral("intrusion.option.") + q.target.literal);
    app.click(QStringLiteral("intrusion.close"));
    ASSERT_TRUE(app.waitFor([&] { return app.location() == QLatin1String("/today"); }));
    // Checked while the recording is still held: the round's timers must stop without waiting for
    // the store.
    ASSERT_TRUE(app.waitFor([&] { return timers->activeTimers() == 0; }));
    gate.finish();
    ASSERT_TRUE(app.waitFor([&] { return recorder->completed == 1; }));
    // Exactly one row: the write was neither lost with the screen nor made twice.
    EXPECT_EQ(reviewLogs(app), 1);
    EXPECT_EQ(app.location(), QStringLiteral("/today"));
}

}  // namespace
}  // namespace mirelto::screens

namespace mirelto::screens {
namespace {

// A source whose availability fails the first time it is asked.
using FlakySource = testing::FlakyQuestionSource<IntrusionQuestionSource, IntrusionQuestion>;

TEST_F(IntrusionScreen, AFailedStartShowsTheErrorViewAndItsRetryStartsTheRound) {
    world.seedSettings([](AppSettings &s) { s.kanaScope = KanaScope::all; });
    seedCards({QStringLiteral("日"), QStringLiteral("本"), QStringLiteral("木")});
    // Wraps the real service, so once the failure is used up the round is played on real cards.
    // The override has to be in the list before RunningApp is built from the world.
    world.extra.push_back(intrusionSourceProvider.overrideWith(
        [](rx::Ref ref) -> QCoro::Task<std::shared_ptr<IntrusionQuestionSource>> {
            auto content = co_await ref.watch(contentRepositoryProvider);
            auto progress = co_await ref.watch(progressRepositoryProvider);
            std::shared_ptr<IntrusionQuestionSource> real = std::make_shared<IntrusionGameService>(
                content, progress, std::make_shared<SeededRandomSource>(2));
            std::shared_ptr<IntrusionQuestionSource> flaky = std::make_shared<FlakySource>(real);
            co_return flaky;
        }));
    // A static counter, set before the game first asks. One failure hits the opening and leaves
    // the retry to succeed.
    FlakySource::failuresLeft = 1;
    RunningApp app(world);
    ASSERT_TRUE(app.waitFor([&] { return app.location() == QLatin1String("/today"); }, 30000));
    app.host().router().push(QStringLiteral("/games/intrusion"));
    ASSERT_TRUE(app.waitForKey(QStringLiteral("intrusion.error.retry")));
    EXPECT_EQ(app.texts(QStringLiteral("intrusion.error.message")), QStringLiteral("Qualcosa è andato storto."));
    EXPECT_TRUE(app.texts(QStringLiteral("intrusion.error.errorText")).contains(QStringLiteral("archivio non raggiungibile")));
    // A start that failed must leave no countdown behind the error view.
    EXPECT_EQ(timers->activeTimers(), 0);
    app.click(QStringLiteral("intrusion.error.retry"));
    ASSERT_TRUE(app.waitForKey(QStringLiteral("intrusion.questionRemaining")));
    EXPECT_EQ(app.texts(QStringLiteral("intrusion.score")), QStringLiteral("Giuste: 0 di 0"));
}

// The theme changed mid-pass: the source goes on from where it was, asking exactly what it would
// have asked without the change (its order, cursor and draws are the same objects).
TEST_F(IntrusionScreen, ASettingsSaveMidPassKeepsThePass) {
    seedCards({QStringLiteral("日"), QStringLiteral("本"), QStringLiteral("木"), QStringLiteral("人"),
               QStringLiteral("山")});
    // Each call opens its own container on the same cards and the same seed, and nothing is
    // answered, so two runs differ only by the saves. Eight questions against five seeded cards
    // carry the comparison beyond a single turn through them.
    auto questions = [&](bool saveMidway) {
        rx::Container c(world.overrides(), rx::RetryPolicy::none());
        QStringList asked;
        for (int i = 0; i < 8; ++i) {
            // Three questions have been asked by now, so the saves fall in the middle. There are
            // two, each changing a setting that has nothing to do with the questions; the second
            // flips its value and so is a change whatever was stored.
            if (saveMidway && i == 3) {
                AppSettings settings = await(c.future(settingsProvider));
                settings.themeMode = AppThemeMode::dark;
                await(c.notifier(settingsProvider).save(settings));
                settings.reduceAnimations = !settings.reduceAnimations;
                await(c.notifier(settingsProvider).save(settings));
            }
            // The source is fetched from the provider again for each question. Holding on to the
            // first one would hide a rebuild, whereas this way a rebuilt source would start over
            // and the lists would part.
            const auto q = await(await(c.future(intrusionSourceProvider))->nextQuestion({}));
            // ASSERT macros need a function returning void and this lambda returns a list, so the
            // failure is recorded by hand and the loop left.
            if (!q) {
                ADD_FAILURE() << "no question " << i;
                break;
            }
            // Target, colon, then the options in their order, such as "日:本日木". Comparing these
            // lines catches a changed draw or shuffle even when the target is the same.
            QString line = q->target.literal + QLatin1Char(':');
            for (const KanjiData &k : q->options) line += k.literal;
            asked << line;
        }
        c.dispose();
        return asked;
    };
    // The undisturbed run goes first because the other one leaves its saved settings in the world.
    const QStringList undisturbed = questions(false);
    EXPECT_EQ(questions(true), undisturbed) << undisturbed.join(u' ').toStdString();
}

}  // namespace
}  // namespace mirelto::screens
