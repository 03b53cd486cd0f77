// The kana intruder and the reading race on the real content asset, from the Today screen to the
// round's result and back, by keyboard only: Tab to an option, Enter to pick it, Enter on
// "Continua"; the round runs on a manual clock.
#include "app/providers/app_providers.h"
#include "data/progress/progress_repository.h"
#include "domain/study_days.h"
#include "features/challenge/daily_challenge_service.h"
#include "features/games/common/game_providers.h"
#include "features/games/common/timer_service.h"
#include "features/games/kana_intrusion/kana_intrusion_providers.h"
#include "features/games/reading_race/reading_race_providers.h"
#include "screens/support/ui_harness.h"
#include "support/await.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroFuture>
#include <QTest>
#include <QQmlExpression>
#include <QQmlContext>

namespace mirelto::testing {
namespace {

using namespace std::chrono_literals;

// Drives both timed games through the real window, from seeded cards on disk to the texts on the
// screen. GameApp owns the manual clock and the harness: a test calls seed, then start, then
// steers by object keys, and moves game time with timers->advance while the waits run in real
// time. roundOf reads the controller's state beside the screen, so a test can learn the right
// answer before it picks an option. The start instant is the common base for the clock, the
// finished session and the age of the cards.
const Instant kStart = localInstant(2026, 3, 10, 9, 0);

struct GameApp {
    // Declared before ui because members are initialised in declaration order and the overrides of
    // ui read timers. With the two swapped, ui would be built from a pointer not yet set.
    std::shared_ptr<ManualTimerService> timers = std::make_shared<ManualTimerService>(kStart);
    // The clock and the timer service come from the same manual object, so both see an advance.
    // The random factory builds a new source with the same seed at each call, which keeps the
    // questions repeatable from run to run.
    UiHarness ui{UiHarness::Options{
        std::nullopt, {}, rx::RetryPolicy::none(),
        {clockProvider.overrideWithValue(timers->clock()), timerServiceProvider.overrideWithValue(timers),
         gameRandomProvider.overrideWithValue([] { return std::make_shared<SeededRandomSource>(17); })}}};

    // Writes the settings and the cards before the window opens.
    void seed(KanaScope scope, int targetLevel, const QList<CardRecord> &cards) {
        // A second container over the harness's data folder, with the same clock. It must be gone
        // before the window's own container opens the same files, so call seed before ui.start().
        rx::Container c({appDirectoriesProvider.overrideWithValue(std::make_shared<FolderDirectories>(ui.dataDir())),
                         clockProvider.overrideWithValue(timers->clock())},
                        rx::RetryPolicy::none());
        // Loads the settings first and changes three fields, so the rest keep their loaded values
        // when saved.
        AppSettings s = await(c.future(settingsProvider));
        s.onboardingCompleted = true;
        s.kanaScope = scope;
        s.targetLevel = targetLevel;
        await(c.notifier(settingsProvider).save(s));
        auto progress = await(c.future(progressRepositoryProvider));
        await(progress->insertCardsIfAbsent(cards));
        // Today's challenge is already done: the day adds no cards of its own.
        const SessionRecord day = await(progress->createSession(studyDayKey(kStart), {}, kStart - 1h));
        await(progress->markSessionCompleted(day.id, kStart - 1h));
        // The local pointer is given up before the container is disposed, so this function no
        // longer holds the repository open. The short wait then lets pending events run before the
        // app starts on the same folder.
        progress.reset();
        c.dispose();
        QTest::qWait(20);
    }

    // Null while no item holds the focus, for example before a page has taken it; focusedKey turns
    // that into an empty string.
    QQuickItem *focused() const { return ui.window()->activeFocusItem(); }
    QString focusedKey() const { return focused() ? focused()->objectName() : QString(); }

    // Moves the keyboard focus with Tab until the item with this key holds it.
    bool tabTo(const QString &key, int limit = 80) {
        // Looks before it presses, so an item that already has the focus costs no Tab. The check
        // after the loop covers the last press: with a limit of 80, the item may be reached by the
        // 80th Tab.
        for (int i = 0; i < limit; ++i) {
            if (focusedKey() == key) return true;
            ui.pressKey(Qt::Key_Tab);
        }
        return focusedKey() == key;
    }
    // True means that the item was reached and the key was sent, not that the app reacted. Callers
    // wait for the effect themselves.
    bool enterOn(const QString &key, Qt::Key press = Qt::Key_Return) {
        if (!tabTo(key)) return false;
        ui.pressKey(press);
        return true;
    }
};

template <class Q>
const IntrusionRoundUiState<Q> *roundOf(GameApp &app, const auto &provider) {
    // The container's state is a local copy, so a pointer into it would dangle after the return.
    // The copy kept here outlives the call, but the next successful call for the same kind of
    // question overwrites it. A test that needs a question after the round has moved on must copy
    // it, as the tests do with q.
    static std::optional<IntrusionRoundUiState<Q>> last;
    const auto s = app.ui.host().container().state(provider);
    // Null while the controller is loading or has no value, so a wait tests the pointer before it
    // reads the phase.
    if (s.isLoading || !s.value) return nullptr;
    last = s.value;
    return &*last;
}

QList<CardRecord> cardsOf(CardType type, const QStringList &keys) {
    QList<CardRecord> out;
    // The cards are dated one day before the start of the test's clock.
    for (const QString &k : keys) out.push_back(DailyChallengeService::newCard(type, k, kStart - 24h));
    return out;
}

// Six kana cards are enough to start a round. Space opens the game and Enter plays it, so both
// keys are covered on the way.
TEST(KanaIntrusionScreen, PlaysARoundByKeyboardFromTodayToTheResult) {
    GameApp app;
    app.seed(KanaScope::all, 5,
             cardsOf(CardType::soundToKana, {u"あ"_qs, u"い"_qs, u"う"_qs, u"え"_qs, u"お"_qs, u"か"_qs}));
    ASSERT_TRUE(app.ui.start());
    ASSERT_TRUE(app.ui.waitForLocation(u"/today"_qs));
    ASSERT_TRUE(app.ui.waitForVisible(u"today.kanaIntrusionPlay"_qs));
    ASSERT_TRUE(app.enterOn(u"today.kanaIntrusionPlay"_qs, Qt::Key_Space)) << app.focusedKey().toStdString();
    ASSERT_TRUE(app.ui.waitForLocation(u"/games/kana-intrusion"_qs));

    // Reads the state anew at each call. Do not keep the pointer across an answer, because its
    // content changes with the next call.
    auto round = [&] { return roundOf<KanaIntrusionQuestion>(app, kanaIntrusionControllerProvider); };
    ASSERT_TRUE(app.ui.waitUntil([&] { return round() && round()->phase == IntrusionPhase::playing; }));
    // The counters are checked before the first answer, while nothing has been answered and there
    // is no streak to name.
    const QStringList header = UiHarness::texts(app.ui.currentPage());
    EXPECT_TRUE(header.contains(u"Giuste: 0 di 0"_qs)) << header.join(u'|').toStdString();
    EXPECT_TRUE(header.contains(u"Nessuna di fila"_qs));
    EXPECT_TRUE(header.contains(u"Quale kana si legge così?"_qs));

    // Three answers: right, wrong, right; each by Tab and Enter, then Enter on "Continua".
    for (const bool right : {true, false, true}) {
        // The feedback of the last answer may still be open just after Enter, so wait for the next
        // question before reading it.
        ASSERT_TRUE(app.ui.waitUntil([&] { return round() && round()->phase == IntrusionPhase::playing; }));
        // A copy, because the checks after the pick still need this question while round() goes on
        // overwriting its shared result.
        const KanaIntrusionQuestion q = *round()->question;
        EXPECT_EQ(app.ui.findVisible(u"kanaIntrusion.prompt"_qs)->property("text").toString(), q.target.romaji);
        QString pick = q.target.literal;
        // Ends on the last option that is not the target. The pick has to come from the options
        // shown, or there would be no key to tab to.
        if (!right)
            for (const KanaEntry &o : q.options)
                if (o.literal != q.target.literal) pick = o.literal;
        // Uses up part of the question's time. Two seconds stay well below its ten, so the
        // question is still open for the pick.
        app.timers->advance(2s);
        ASSERT_TRUE(app.ui.waitUntil([&] { return app.focused() != nullptr; }));
        ASSERT_TRUE(app.enterOn(u"kanaIntrusion.option."_qs + pick)) << app.focusedKey().toStdString();
        ASSERT_TRUE(app.ui.waitForVisible(u"kanaIntrusion.feedback"_qs));
        // The right option is marked after a wrong pick too, so this check holds for all three
        // answers.
        EXPECT_NE(app.ui.findVisible(u"kanaIntrusion.correctOption."_qs + q.target.literal), nullptr);
        const QStringList card = UiHarness::texts(app.ui.findVisible(u"kanaIntrusion.feedback"_qs));
        // Compared with right instead of just expected, so the praise must also be missing after
        // the wrong pick.
        EXPECT_EQ(card.contains(u"Giusto!"_qs), right) << card.join(u'|').toStdString();
        if (!right) { EXPECT_TRUE(card.contains(u"Il kana giusto era "_qs + q.target.literal + u"."_qs)); }
        // The feedback puts the keyboard on "Continua".
        ASSERT_TRUE(app.ui.waitUntil([&] { return app.focusedKey() == u"kanaIntrusion.next"; }));
        app.ui.pressKey(Qt::Key_Return);
    }
    ASSERT_TRUE(app.ui.waitUntil([&] { return round() && round()->phase == IntrusionPhase::playing; }));
    // Right, wrong, right gives 2. The fourth question is already open at this point and not yet
    // answered.
    EXPECT_EQ(round()->score, 2);

    // The round's time runs out (the open question times out first): the result.
    app.timers->advance(60s);
    ASSERT_TRUE(app.ui.waitForVisible(u"kanaIntrusion.result"_qs));
    const QStringList result = UiHarness::texts(app.ui.findVisible(u"kanaIntrusion.result"_qs));
    EXPECT_TRUE(result.contains(u"かな"_qs)) << result.join(u'|').toStdString();
    // The value is the last text of a result row, after its label.
    EXPECT_EQ(UiHarness::texts(app.ui.findVisible(u"kanaIntrusion.result.correct"_qs)).last(), u"2"_qs);
    // Three picked answers and the question that timed out make 4, while the correct ones stay at
    // 2.
    EXPECT_EQ(UiHarness::texts(app.ui.findVisible(u"kanaIntrusion.result.total"_qs)).last(), u"4"_qs);

    // Rigioca starts a new round on the same screen; the close button leads back to the day.
    ASSERT_TRUE(app.enterOn(u"kanaIntrusion.replay"_qs));
    // The old round ended with four answers, so a count of 0 together with the playing phase shows
    // that the state belongs to the new round.
    ASSERT_TRUE(app.ui.waitUntil([&] { return round() && round()->phase == IntrusionPhase::playing && round()->answered == 0; }));
    // No answer is given in the second round: time alone must bring it to its result.
    app.timers->advance(60s);
    ASSERT_TRUE(app.ui.waitForVisible(u"kanaIntrusion.result"_qs));
    ASSERT_TRUE(app.enterOn(u"kanaIntrusion.exit"_qs));
    ASSERT_TRUE(app.ui.waitForLocation(u"/today"_qs));
}

TEST(KanaIntrusionScreen, TheCountdownTicksLeaveTheKeyboardWhereTheLearnerPutIt) {
    GameApp app;
    app.seed(KanaScope::all, 5,
             cardsOf(CardType::soundToKana, {u"あ"_qs, u"い"_qs, u"う"_qs, u"え"_qs, u"お"_qs, u"か"_qs}));
    ASSERT_TRUE(app.ui.start());
    ASSERT_TRUE(app.ui.waitForLocation(u"/today"_qs));
    app.ui.router().push(u"/games/kana-intrusion"_qs);
    auto round = [&] { return roundOf<KanaIntrusionQuestion>(app, kanaIntrusionControllerProvider); };
    ASSERT_TRUE(app.ui.waitUntil([&] { return round() && round()->phase == IntrusionPhase::playing; }));
    const KanaIntrusionQuestion q = *round()->question;
    // The option at index 2, so Tab has to leave the first option, and a focus reset by a tick
    // would show.
    const QString third = u"kanaIntrusion.option."_qs + q.options[2].literal;
    // Once the page has come in, its first option holds the focus; the learner moves on from there.
    ASSERT_TRUE(app.ui.waitForLocation(u"/games/kana-intrusion"_qs));
    // Tabbing before the page has set its own first focus could be undone by it, so wait for that
    // focus first.
    ASSERT_TRUE(app.ui.waitUntil([&] { return app.focusedKey() == u"kanaIntrusion.option."_qs + q.options[0].literal; }))
        << app.focusedKey().toStdString();
    ASSERT_TRUE(app.tabTo(third)) << app.focusedKey().toStdString();
    // Three ticks of the countdown: the third option keeps the focus, and Enter picks it.
    for (int i = 0; i < 3; ++i) {
        app.timers->advance(1s);
        // The manual clock has moved at once, but the bindings and focus changes it causes need
        // the event loop. Without this wait the check could run before a wrong focus change had
        // happened.
        QTest::qWait(30);
        EXPECT_EQ(app.focusedKey(), third) << "after tick " << i + 1;
    }
    // The question starts with ten seconds, and three ticks of one second leave seven. This also
    // proves that the ticks reached the round, without which the focus checks would mean little.
    EXPECT_EQ(round()->questionRemaining, 7s);
    app.ui.pressKey(Qt::Key_Return);
    ASSERT_TRUE(app.ui.waitForVisible(u"kanaIntrusion.feedback"_qs));
    // Both levels are optional: there may be no feedback, and a time-out has feedback without a
    // selected option. They are asserted before the comparison reads them.
    ASSERT_TRUE(round()->feedback && round()->feedback->selected);
    EXPECT_EQ(*round()->feedback->selected, q.options[2].literal);
}

// Every game's close button answers Enter as well as Space, like every other button of the games.
TEST(GameScreens, TheCloseButtonLeavesByEnterAsWellAsSpace) {
    GameApp app;
    // With no cards and no kana in scope, all five games open on their unavailable view. The close
    // button can then be tested without starting a round.
    app.seed(KanaScope::none, 5, {});
    ASSERT_TRUE(app.ui.start());
    ASSERT_TRUE(app.ui.waitForLocation(u"/today"_qs));
    // Route and key prefix are listed side by side because they are spelled differently: the route
    // kana-intrusion goes with keys that start with kanaIntrusion.
    const QList<std::pair<QString, QString>> games{{u"/games/intrusion"_qs, u"intrusion"_qs},
                                                   {u"/games/kana-intrusion"_qs, u"kanaIntrusion"_qs},
                                                   {u"/games/reading-race"_qs, u"readingRace"_qs},
                                                   {u"/games/compose"_qs, u"compose"_qs},
                                                   {u"/games/read-word"_qs, u"readWord"_qs}};
    for (const auto &[route, area] : games) {
        // Return is the main key and Enter the one on the keypad; Qt reports them as different
        // keys, so a handler for one does not cover the other. Five games by three keys make 15
        // openings.
        for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
            // Names the failing pair, with the key in hexadecimal: Space reads as "/games/compose
            // 20".
            SCOPED_TRACE((route + u' ' + QString::number(key, 16)).toStdString());
            app.ui.router().push(route);
            ASSERT_TRUE(app.ui.waitForLocation(route));
            ASSERT_TRUE(app.ui.waitForVisible(area + u".unavailable"_qs));
            ASSERT_TRUE(app.tabTo(area + u".close"_qs)) << app.focusedKey().toStdString();
            app.ui.pressKey(key);
            // The next pass pushes a route again and counts on starting from Today, so this wait
            // also separates the passes.
            EXPECT_TRUE(app.ui.waitForLocation(u"/today"_qs));
        }
    }
}

TEST(KanaIntrusionScreen, TooFewKanaShowTheUnavailableView) {
    GameApp app;
    // Four cards, two of them for ぢ and づ, which are usually written with the same romaji as じ and
    // ず, must not be enough for a round.
    app.seed(KanaScope::all, 5, cardsOf(CardType::soundToKana, {u"あ"_qs, u"い"_qs, u"ぢ"_qs, u"づ"_qs}));
    ASSERT_TRUE(app.ui.start());
    ASSERT_TRUE(app.ui.waitForLocation(u"/today"_qs));
    app.ui.router().push(u"/games/kana-intrusion"_qs);
    ASSERT_TRUE(app.ui.waitForVisible(u"kanaIntrusion.unavailable"_qs));
    const QStringList texts = UiHarness::texts(app.ui.findVisible(u"kanaIntrusion.unavailable"_qs));
    EXPECT_TRUE(texts.contains(u"Ancora pochi kana"_qs)) << texts.join(u'|').toStdString();
    // No round has started, so the state must not hold any time left to count down.
    EXPECT_EQ(app.ui.host().container().state(kanaIntrusionControllerProvider).value->roundRemaining, 0us);
    // The way back has to take the focus by itself: no Tab is sent, and Enter alone leaves the
    // page.
    ASSERT_TRUE(app.ui.waitUntil([&] { return app.focusedKey() == u"kanaIntrusion.unavailableBack"; }));
    app.ui.pressKey(Qt::Key_Return);
    ASSERT_TRUE(app.ui.waitForLocation(u"/today"_qs));
}

TEST(ReadingRaceScreen, PlaysARoundByKeyboardFromTodayToTheResult) {
    GameApp app;
    // Every N5 kanji has a reading card, and the N5 word 今日 its reading card.
    QStringList n5{u"日"_qs, u"一"_qs, u"人"_qs, u"年"_qs, u"大"_qs, u"十"_qs, u"二"_qs, u"本"_qs, u"中"_qs,
                   u"長"_qs, u"出"_qs, u"三"_qs, u"時"_qs, u"行"_qs, u"見"_qs, u"月"_qs, u"分"_qs, u"後"_qs};
    // The 18 kanji cards feed the normal questions. The word's card is keyed by its written form
    // and its reading, joined by a bar.
    QList<CardRecord> cards = cardsOf(CardType::kanjiReading, n5);
    cards += cardsOf(CardType::vocabReading, {u"今日|きょう"_qs});
    app.seed(KanaScope::none, 5, cards);
    ASSERT_TRUE(app.ui.start());
    ASSERT_TRUE(app.ui.waitForLocation(u"/today"_qs));
    ASSERT_TRUE(app.ui.waitForVisible(u"today.readingRacePlay"_qs));
    ASSERT_TRUE(app.enterOn(u"today.readingRacePlay"_qs, Qt::Key_Space)) << app.focusedKey().toStdString();
    ASSERT_TRUE(app.ui.waitForLocation(u"/games/reading-race"_qs));

    auto round = [&] { return roundOf<ReadingRaceQuestion>(app, readingRaceControllerProvider); };
    // Counted along the way, because the result row for special readings is checked against what
    // the loop really answered.
    int irregularSeen = 0;
    int irregularRight = 0;
    // Six questions, the third and the sixth irregular; wrong answers on the 2nd and the 6th.
    for (int i = 1; i <= 6; ++i) {
        ASSERT_TRUE(app.ui.waitUntil([&] { return round() && round()->phase == IntrusionPhase::playing; }));
        // Copied for the same reason as in the kana round: the feedback checks still read it after
        // the state has changed.
        const ReadingRaceQuestion q = *round()->question;
        const bool irregular = q.kind == ReadingRaceQuestionKind::irregularReading;
        // Every third question is irregular, so of six it is the 3rd and the 6th. The check works
        // both ways: an irregular question at any other place fails too.
        EXPECT_EQ(irregular, i % 3 == 0) << "question " << i;
        const QStringList prompt = UiHarness::texts(app.ui.findVisible(u"readingRace.game"_qs));
        if (irregular) {
            ++irregularSeen;
            EXPECT_NE(app.ui.findVisible(u"readingRace.specialLabel"_qs), nullptr);
            EXPECT_TRUE(prompt.contains(q.vocab->written));
            EXPECT_TRUE(prompt.contains(u"Come si legge?"_qs));
        } else {
            // The special label must be missing from a normal question, not just present on an
            // irregular one.
            EXPECT_EQ(app.ui.findVisible(u"readingRace.specialLabel"_qs), nullptr);
            EXPECT_TRUE(prompt.contains(u"Quale di queste è una lettura di "_qs + q.kanji->literal + u"?"_qs))
                << prompt.join(u'|').toStdString();
        }
        // Right on 1, 3, 4 and 5, which gives 4 correct. Of the irregular ones the 3rd is right
        // and the 6th wrong, so irregularRight ends at 1.
        const bool right = i != 2 && i != 6;
        QString pick = q.answer;
        if (!right)
            for (const QString &o : q.options)
                if (o != q.answer) pick = o;
        if (right && irregular) ++irregularRight;
        // Six answers at three seconds use 18 seconds of the round, and no question comes near its
        // time-out.
        app.timers->advance(3s);
        ASSERT_TRUE(app.enterOn(u"readingRace.option."_qs + pick)) << app.focusedKey().toStdString();
        ASSERT_TRUE(app.ui.waitForVisible(u"readingRace.feedback"_qs));
        EXPECT_NE(app.ui.findVisible(u"readingRace.correctOption."_qs + q.answer), nullptr);
        const QStringList card = UiHarness::texts(app.ui.findVisible(u"readingRace.feedback"_qs));
        EXPECT_EQ(card.contains(u"Giusto!"_qs), right);
        // The correction line and the praise exclude each other: one of them is expected after an
        // answer, the other must be missing.
        EXPECT_EQ(card.contains(u"La risposta giusta era "_qs + q.answer + u"."_qs), !right) << card.join(u'|').toStdString();
        if (irregular) {
            EXPECT_TRUE(card.contains(q.vocab->readingGame()));
            EXPECT_NE(app.ui.findVisible(u"readingRace.explanation"_qs), nullptr);
        } else {
            // A block of readings appears exactly when the kanji has readings of that kind, so a
            // kanji without kun readings must leave the block out instead of showing it empty.
            EXPECT_EQ(app.ui.findVisible(u"readingRace.onReadings"_qs) != nullptr, !q.kanji->onReadings.isEmpty());
            EXPECT_EQ(app.ui.findVisible(u"readingRace.kunReadings"_qs) != nullptr, !q.kanji->kunReadings.isEmpty());
        }
        // Wait for the button to take the focus before Enter, or the key could still go to the
        // option just picked.
        ASSERT_TRUE(app.ui.waitUntil([&] { return app.focusedKey() == u"readingRace.next"; }));
        app.ui.pressKey(Qt::Key_Return);
    }
    EXPECT_EQ(irregularSeen, 2);
    // Ends the round with the 7th question open, in the same way as in the kana round.
    app.timers->advance(60s);
    ASSERT_TRUE(app.ui.waitForVisible(u"readingRace.result"_qs));
    auto rowValue = [&](const QString &key) { return UiHarness::texts(app.ui.findVisible(key)).last(); };
    EXPECT_EQ(rowValue(u"readingRace.result.correct"_qs), u"4"_qs);
    // Counts the special readings answered right, 1 here, and not the 2 that were asked.
    EXPECT_EQ(rowValue(u"readingRace.result.special"_qs), QString::number(irregularRight));
    // The 7th question was open when the time ran out: it timed out and counts.
    EXPECT_EQ(rowValue(u"readingRace.result.total"_qs), u"7"_qs);
    EXPECT_EQ(app.ui.findVisible(u"readingRace.result.bestStreak"_qs), nullptr);

    // The next round goes on with the same source: its first question is the 8th, and its
    // second, the 9th, is irregular again.
    ASSERT_TRUE(app.enterOn(u"readingRace.replay"_qs));
    for (int i = 8; i <= 10; ++i) {
        ASSERT_TRUE(app.ui.waitUntil([&] { return round() && round()->phase == IntrusionPhase::playing; }));
        // The rhythm of three goes on over the replay: 8 and 10 are normal and 9 is irregular. If
        // the source were made anew, the irregular one would fall on the third question of this
        // round, the 10th.
        EXPECT_EQ(round()->question->kind == ReadingRaceQuestionKind::irregularReading, i == 9) << "question " << i;
        // The clock is not moved in this loop, so neither a question nor the round can run out of
        // time here.
        ASSERT_TRUE(app.enterOn(u"readingRace.option."_qs + round()->question->answer));
        ASSERT_TRUE(app.ui.waitUntil([&] { return app.focusedKey() == u"readingRace.next"; }));
        app.ui.pressKey(Qt::Key_Return);
    }
    ASSERT_TRUE(app.ui.waitUntil([&] { return round() && round()->phase == IntrusionPhase::playing; }));
    // The number of answers starts again with the round, while the source goes on counting its
    // questions: 3 here, not 10.
    EXPECT_EQ(round()->answered, 3);
    // Leaves in the middle of a round, with a question open and no result shown.
    ASSERT_TRUE(app.enterOn(u"readingRace.close"_qs, Qt::Key_Space)) << app.focusedKey().toStdString();
    ASSERT_TRUE(app.ui.waitForLocation(u"/today"_qs));
}

TEST(ReadingRaceScreen, ThreeReadingCardsShowTheUnavailableView) {
    GameApp app;
    // One card per kanji, three in all, is below what a round needs.
    app.seed(KanaScope::none, 5, cardsOf(CardType::kanjiReading, {u"日"_qs, u"一"_qs, u"人"_qs}));
    ASSERT_TRUE(app.ui.start());
    ASSERT_TRUE(app.ui.waitForLocation(u"/today"_qs));
    app.ui.router().push(u"/games/reading-race"_qs);
    ASSERT_TRUE(app.ui.waitForVisible(u"readingRace.unavailable"_qs));
    const QStringList texts = UiHarness::texts(app.ui.findVisible(u"readingRace.unavailable"_qs));
    EXPECT_TRUE(texts.contains(u"Studia ancora qualche kanji per giocare"_qs)) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(u"Torna a Oggi"_qs));
    ASSERT_TRUE(app.enterOn(u"readingRace.unavailableBack"_qs));
    ASSERT_TRUE(app.ui.waitForLocation(u"/today"_qs));
}

}  // namespace
}  // namespace mirelto::testing

namespace mirelto::testing {
namespace {

// Runs under a display when MIRELTO_SHOTS_DIR is set: every state of both games, in both themes,
// wide and narrow, for a person to look at.
TEST(GameScreenshots, BothTimedGamesInBothThemes) {
    // Unset and empty both come back as an empty string, and both skip the test.
    const QString out = qEnvironmentVariable("MIRELTO_SHOTS_DIR");
    if (out.isEmpty()) GTEST_SKIP() << "MIRELTO_SHOTS_DIR not set";
    const QStringList n5{u"日"_qs, u"一"_qs, u"人"_qs, u"年"_qs, u"大"_qs, u"十"_qs, u"二"_qs, u"本"_qs};
    // Three widths by two themes, with a new app for each pair so that no state is carried over. A
    // pass saves three kana pictures and five of the race. The second loop adds the unavailable
    // views.
    for (const int width : {1280, 700, 480}) {
        for (const bool dark : {false, true}) {
            GameApp app;
            QList<CardRecord> cards = cardsOf(CardType::kanjiReading, n5);
            cards += cardsOf(CardType::soundToKana, {u"シ"_qs, u"ツ"_qs, u"ソ"_qs, u"ン"_qs, u"き"_qs});
            app.seed(KanaScope::all, 5, cards);
            ASSERT_TRUE(app.ui.start());
            app.ui.window()->resize(width, 800);
            app.ui.host().forceThemeMode(dark ? AppThemeMode::dark : AppThemeMode::light);
            ASSERT_TRUE(app.ui.waitForLocation(u"/today"_qs));
            // Starts the file name, as in 1280-dark-kana-playing.png, so the pictures of one size
            // and theme sort together.
            const QString tag = QString::number(width) + (dark ? u"-dark-"_qs : u"-light-"_qs);
            auto shot = [&](const QString &name) {
                // Real time for page changes and animations to settle. The game's clock stands
                // still meanwhile, so the countdown in the picture does not depend on this wait.
                QTest::qWait(400);
                app.ui.grab(out + u"/"_qs + tag + name + u".png"_qs);
            };
            // The first option that is not the answer. If there were none, the empty string would
            // give a key that matches no option, and the assert on enterOn would stop the test.
            auto wrongPick = [](const QStringList &options, const QString &answer) {
                for (const QString &o : options)
                    if (o != answer) return o;
                return QString();
            };

            app.ui.router().push(u"/games/kana-intrusion"_qs);
            auto kana = [&] { return roundOf<KanaIntrusionQuestion>(app, kanaIntrusionControllerProvider); };
            ASSERT_TRUE(app.ui.waitUntil([&] { return kana() && kana()->phase == IntrusionPhase::playing; }));
            // Three of the question's ten seconds are gone, so the countdown is pictured on its
            // way and not full.
            app.timers->advance(3s);
            shot(u"kana-playing"_qs);
            QStringList literals;
            for (const KanaEntry &e : kana()->question->options) literals << e.literal;
            ASSERT_TRUE(app.enterOn(u"kanaIntrusion.option."_qs + wrongPick(literals, kana()->question->target.literal)));
            ASSERT_TRUE(app.ui.waitForVisible(u"kanaIntrusion.feedback"_qs));
            shot(u"kana-feedback"_qs);
            // The round runs out while the feedback is open, and the result takes its place.
            app.timers->advance(60s);
            ASSERT_TRUE(app.ui.waitForVisible(u"kanaIntrusion.result"_qs));
            shot(u"kana-result"_qs);
            app.ui.router().pop();
            ASSERT_TRUE(app.ui.waitForLocation(u"/today"_qs));

            app.ui.router().push(u"/games/reading-race"_qs);
            auto race = [&] { return roundOf<ReadingRaceQuestion>(app, readingRaceControllerProvider); };
            // Holds up to four marks: playing and feedback for each of the two kinds. The loop
            // ends when all four are there, so both kinds have to turn up before the round's time
            // is over.
            QSet<QString> taken;
            while (taken.size() < 4) {
                ASSERT_TRUE(app.ui.waitUntil([&] { return race() && race()->phase == IntrusionPhase::playing; }));
                const ReadingRaceQuestion q = *race()->question;
                const QString kind = q.kind == ReadingRaceQuestionKind::irregularReading ? u"irregular"_qs : u"kanji"_qs;
                app.timers->advance(2s);
                // True for the first question of a kind. With kanji, kanji, irregular, the first
                // and third are pictured and the second is just answered to move on.
                const bool wanted = !taken.contains(kind + u"-playing"_qs);
                if (wanted) shot(u"race-"_qs + kind + u"-playing"_qs);
                taken.insert(kind + u"-playing"_qs);
                // The pictured question is answered wrong, so its feedback shows the correction as
                // well; the others are answered right.
                ASSERT_TRUE(app.enterOn(u"readingRace.option."_qs + (wanted ? wrongPick(q.options, q.answer) : q.answer)));
                ASSERT_TRUE(app.ui.waitForVisible(u"readingRace.feedback"_qs));
                if (wanted) shot(u"race-"_qs + kind + u"-feedback"_qs);
                taken.insert(kind + u"-feedback"_qs);
                ASSERT_TRUE(app.ui.waitUntil([&] { return app.focusedKey() == u"readingRace.next"; }));
                app.ui.pressKey(Qt::Key_Return);
            }
            app.timers->advance(60s);
            ASSERT_TRUE(app.ui.waitForVisible(u"readingRace.result"_qs));
            shot(u"race-result"_qs);
        }
        for (const bool dark : {false, true}) {
            GameApp app;
            // One kanji card and no kana card leave both games without enough to play, although
            // the scope allows all kana.
            app.seed(KanaScope::all, 5, cardsOf(CardType::kanjiReading, {u"日"_qs}));
            ASSERT_TRUE(app.ui.start());
            app.ui.window()->resize(width, 800);
            app.ui.host().forceThemeMode(dark ? AppThemeMode::dark : AppThemeMode::light);
            ASSERT_TRUE(app.ui.waitForLocation(u"/today"_qs));
            const QString tag = QString::number(width) + (dark ? u"-dark-"_qs : u"-light-"_qs);
            for (const QString &game : {u"kana-intrusion"_qs, u"reading-race"_qs}) {
                app.ui.router().push(u"/games/"_qs + game);
                ASSERT_TRUE(app.ui.waitForVisible(game == u"kana-intrusion" ? u"kanaIntrusion.unavailable"_qs
                                                                             : u"readingRace.unavailable"_qs));
                QTest::qWait(400);
                app.ui.grab(out + u"/"_qs + tag + game + u"-unavailable.png"_qs);
                // Back to Today before the next game, so the second page is not pushed over the
                // first.
                app.ui.router().pop();
                ASSERT_TRUE(app.ui.waitForLocation(u"/today"_qs));
            }
        }
    }
}

}  // namespace
}  // namespace mirelto::testing
