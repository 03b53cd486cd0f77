// The compose and read-word games in a real window over the shipped content, played by keyboard
// from Today to their result and back.

#include "daily_harness_test.h"
#include "screens/support/flaky_source.h"

#include "data/content/content_repository.h"
#include "features/challenge/daily_challenge_service.h"
#include "features/games/compose/compose_providers.h"
#include "features/games/read_word/read_word_providers.h"
#include "features/games/read_word/read_word_screen_vm.h"

// Plays the two untimed games in a window built by RunningApp over a DailyWorld, which holds the
// settings and the cards. A test fills the world first, then starts the app, and from there
// compares the controllers' state with the texts and keys on the screen. Input goes to the window
// as keys, typed text or clicks, and the effects arrive later, so a step waits for its result
// before the next one reads it. The last tests take pictures and check how a word is split into
// segments. The import links in the QML module's static plugin, which the linker could otherwise
// leave out.
Q_IMPORT_QML_PLUGIN(MireltoPlugin)

namespace mirelto::screens {
namespace {

// Cards of the given type for the first `count` kanji of level 5 that can be composed.
QStringList seedComposeTargets(DailyWorld &world, int count) {
    // Works on the world's own overrides, so the cards land where the app will later look for
    // them. Call it before RunningApp is built.
    rx::Container c(world.overrides(), rx::RetryPolicy::none());
    auto content = await(c.future(contentRepositoryProvider));
    auto progress = await(c.future(progressRepositoryProvider));
    QStringList literals;
    QList<CardRecord> cards;
    for (const KanjiData &k : content->kanjiForLevel(5)) {
        // Stops at the wanted number. If the level has fewer kanji that can be composed, the list
        // returned is shorter than count.
        if (literals.size() >= count) break;
        // Kanji that cannot be composed are passed over and do not count, so the cards need not be
        // the first ones of the level.
        if (!isComposeTarget(k)) continue;
        literals << k.literal;
        cards << DailyChallengeService::newCard(CardType::meaningToKanji, k.literal, *world.now);
    }
    await(progress->insertCardsIfAbsent(cards));
    c.dispose();
    return literals;
}

// Returns a copy, so a caller may keep it as a snapshot while the round moves on. It is empty
// while the controller loads, which is why tests wait for a value before they use the arrow on it.
std::optional<ComposeUiState> composeState(RunningApp &app) {
    const auto s = app.host().container().state(composeControllerProvider);
    if (s.isLoading || !s.value) return std::nullopt;
    return s.value;
}
std::optional<ReadWordUiState> readWordState(RunningApp &app) {
    const auto s = app.host().container().state(readWordControllerProvider);
    if (s.isLoading || !s.value) return std::nullopt;
    return s.value;
}

// An empty string means that nothing has the focus; it matches no key, so waits simply go on.
QString focusedKey(RunningApp &app) {
    QQuickItem *f = app.window()->activeFocusItem();
    return f ? f->objectName() : QString();
}

// Tabs forward until the keyed item holds the focus.
bool tabTo(RunningApp &app, const QString &key) {
    // At most 40 presses, with a look before each one. An item that already holds the focus needs
    // no Tab, and the line after the loop looks once more after the last press.
    for (int i = 0; i < 40; ++i) {
        if (focusedKey(app) == key) return true;
        app.press(Qt::Key_Tab);
    }
    return focusedKey(app) == key;
}

// The asserts need a function that returns void, and a failed one leaves just this helper. The
// test is then marked as failed but still runs on in its own body.
void openByKeyboard(RunningApp &app, const QString &playKey, const QString &location) {
    // The first page has to load the content and the cards, so it gets far more time than the
    // later steps.
    ASSERT_TRUE(app.waitFor([&] { return app.location() == QLatin1String("/today"); }, 30000));
    ASSERT_TRUE(app.waitForKey(playKey, 30000));
    ASSERT_TRUE(tabTo(app, playKey));
    // The key comes with its text, as a real key press does, because an item may look at either.
    app.press(Qt::Key_Space, QStringLiteral(" "));
    ASSERT_TRUE(app.waitFor([&] { return app.location() == location; }));
}

// Places one tile by keyboard and waits for the state to take it.
void placeByKeyboard(RunningApp &app, const QString &tile, bool withSpace) {
    const QString key = QStringLiteral("compose.tile.") + tile;
    ASSERT_TRUE(app.waitForKey(key));
    ASSERT_TRUE(tabTo(app, key)) << key.toStdString();
    // The snapshot must be taken before the key is sent. Taken afterwards, it could already hold
    // the placed tile, and the wait below would see no change.
    const auto before = composeState(app);
    // Space and Enter have to do the same on a tile; callers choose one, so both are covered in a
    // round.
    if (withSpace) app.press(Qt::Key_Space, QStringLiteral(" "));
    else app.press(Qt::Key_Return, QStringLiteral("\r"));
    ASSERT_TRUE(app.waitFor([&] {
        const auto s = composeState(app);
        return s && s != before;
    }));
}

TEST(ComposeScreen, ARoundIsPlayedByKeyboardFromTodayToTheResultAndBack) {
    DailyWorld world;
    world.seedSettings([](AppSettings &s) { s.targetLevel = 5; });
    // Ten kanji for a round of eight.
    seedComposeTargets(world, 10);
    RunningApp app(world);
    openByKeyboard(app, QStringLiteral("today.composePlay"), QStringLiteral("/games/compose"));
    ASSERT_TRUE(app.waitForKey(QStringLiteral("compose.game")));
    EXPECT_TRUE(app.texts(QStringLiteral("compose.progress")).contains(QStringLiteral("Kanji 1 di 8")));

    // Two rounds are special: round 0 makes one mistake, and round 3 is given up. The other six
    // are composed at the first try, which gives the numbers checked on the result.
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(app.waitFor([&] { auto s = composeState(app); return s && s->phase == ComposePhase::playing; }));
        // The state as the round begins. It stays unchanged while tiles move, so s.reserve below
        // is the full reserve of eight and the components keep their order.
        const ComposeUiState s = *composeState(app);
        const QStringList components = s.question->components;
        const int n = int(components.size());
        // Slots announce their place while empty; eight tiles wait in the reserve.
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(testing::UiHarness::accessibleName(app.find(QStringLiteral("compose.slot.") + QString::number(i))),
                      QStringLiteral("Spazio vuoto %1 di %2").arg(i + 1).arg(n));
        EXPECT_EQ(s.reserve.size(), 8);

        if (round == 0) {
            // One wrong tile among the right ones: it comes back marked, with the notice.
            QString wrong;
            // Takes the last tile of the reserve that is not part of the kanji.
            for (const QString &t : s.reserve)
                if (!components.contains(t)) wrong = t;
            // The wrong tile goes first and fills slot 0; the components without the last one fill
            // the rest. With two components A and B the slots read wrong, A. Now that they are
            // full, the try is judged and counts as one error.
            placeByKeyboard(app, wrong, true);
            for (int i = 0; i + 1 < n; ++i) placeByKeyboard(app, components[i], false);
            ASSERT_TRUE(app.waitForKey(QStringLiteral("compose.wrongFeedback")));
            EXPECT_EQ(composeState(app)->errors, 1);
            // The wrong tile is sent back to the end of the reserve, and its slot is empty again.
            // A stays in slot 1, which the Backspace below relies on.
            EXPECT_EQ(composeState(app)->reserve.last(), wrong);
            // Backspace on a filled slot sends its tile to the end of the reserve.
            const QString slot1 = QStringLiteral("compose.slot.1");
            ASSERT_TRUE(tabTo(app, slot1));
            app.press(Qt::Key_Backspace);
            // An empty slot is an empty optional. Wait for it, because the reserve is read right
            // after.
            ASSERT_TRUE(app.waitFor([&] { return !composeState(app)->slotTiles[1]; }));
            EXPECT_EQ(composeState(app)->reserve.last(), components[0]);
            // Taking a tile out also clears the notice of the wrong try.
            EXPECT_FALSE(app.shown(QStringLiteral("compose.wrongFeedback")));
            // Tiles go to the leftmost empty slot. In the example A now lands in slot 0 and B in
            // slot 1, and the kanji is solved without a second error.
            placeByKeyboard(app, components[0], true);
            placeByKeyboard(app, components[n - 1], true);
        } else if (round == 3) {
            ASSERT_TRUE(tabTo(app, QStringLiteral("compose.surrender")));
            app.press(Qt::Key_Return, QStringLiteral("\r"));
        } else {
            // Even rounds use Space and odd ones Enter, so both keys also complete a kanji.
            for (const QString &c : components) placeByKeyboard(app, c, round % 2 == 0);
        }
        ASSERT_TRUE(app.waitFor([&] { auto st = composeState(app); return st && st->phase == ComposePhase::solved; }));
        ASSERT_TRUE(app.waitForKey(QStringLiteral("compose.solved")));
        // Giving up ends in the same solved phase as composing, so the text is what tells the two
        // apart.
        EXPECT_TRUE(app.texts(QStringLiteral("compose.solved"))
                        .contains(round == 3 ? QStringLiteral("La soluzione era questa") : QStringLiteral("Composto!")));
        const QString literal = s.question->target.literal;
        // The end of the key says whether the learner composed the kanji, so round 3 looks for
        // .false and the others for .true.
        const QString canvas = QStringLiteral("compose.composed.") + literal + (round == 3 ? ".false" : ".true");
        // Either the stroke canvas or the plain composed view may be shown, so the check accepts
        // both, and the one on the animation runs just when the canvas is there.
        EXPECT_TRUE(app.waitFor([&] { return app.shown(canvas) || app.shown(QStringLiteral("compose.composed")); }));
        // A composed kanji draws its strokes in order; a given-up one is drawn whole.
        if (QQuickItem *c = app.find(canvas)) { EXPECT_EQ(c->property("animate").toBool(), round != 3); }
        EXPECT_TRUE(app.texts(QStringLiteral("compose.next"))
                        .contains(round == 7 ? QStringLiteral("Concludi il round") : QStringLiteral("Continua")));
        // The button holds the focus: Enter moves on.
        ASSERT_TRUE(app.waitFor([&] { return focusedKey(app) == QLatin1String("compose.next"); }, 3000));
        app.press(Qt::Key_Return, QStringLiteral("\r"));
        // Round 0 waits for "Kanji 2 di 8". After round 7 there is no further kanji, and the
        // result takes the place of the progress text.
        if (round < 7) {
            ASSERT_TRUE(app.waitFor([&] {
                return app.texts(QStringLiteral("compose.progress")).contains(QStringLiteral("Kanji %1 di 8").arg(round + 2));
            }));
        }
    }
    ASSERT_TRUE(app.waitForKey(QStringLiteral("compose.result")));
    // The texts of a row are joined by bars with the value last. Seven are composed, as round 3
    // was given up; six at the first try, as round 0 needed a second one as well.
    EXPECT_EQ(app.texts(QStringLiteral("compose.result.composed")).split('|').last(), QStringLiteral("7"));
    EXPECT_EQ(app.texts(QStringLiteral("compose.result.firstTry")).split('|').last(), QStringLiteral("6"));
    EXPECT_EQ(app.texts(QStringLiteral("compose.result.total")).split('|').last(), QStringLiteral("8"));

    // Every composed kanji was reviewed once, tagged with the game.
    auto progress = await(app.host().container().future(progressRepositoryProvider));
    // One entry for each of the eight questions: the mistake in round 0 adds none, and the
    // given-up kanji is counted too.
    EXPECT_EQ(await(progress->reviewLogCount()), 8);

    // Replay starts a new round over the same source; the way out pops back to Today.
    ASSERT_TRUE(app.waitFor([&] { return focusedKey(app) == QLatin1String("compose.replay"); }, 3000));
    app.press(Qt::Key_Return, QStringLiteral("\r"));
    // The progress text is gone while the result is shown, so finding number 1 again means that a
    // new round has begun.
    ASSERT_TRUE(app.waitFor([&] { return app.texts(QStringLiteral("compose.progress")).contains("Kanji 1 di 8"); }));
    app.click(QStringLiteral("compose.close"));
    ASSERT_TRUE(app.waitFor([&] { return app.location() == QLatin1String("/today"); }));
    // The controller goes away some time after the page does, so this waits instead of checking at
    // once.
    EXPECT_TRUE(app.waitFor([&] { return !app.host().container().exists(composeControllerProvider); }))
        << "leaving the screen ends the round";
}

TEST(ComposeScreen, TappingATileFillsTheLeftmostSlotAndTappingTheSlotSendsItToTheEnd) {
    DailyWorld world;
    world.seedSettings([](AppSettings &) {});
    seedComposeTargets(world, 6);
    RunningApp app(world);
    ASSERT_TRUE(app.waitFor([&] { return app.location() == QLatin1String("/today"); }, 30000));
    app.host().router().push(QStringLiteral("/games/compose"));
    ASSERT_TRUE(app.waitFor([&] { auto s = composeState(app); return s && s->phase == ComposePhase::playing; }));
    const ComposeUiState s = *composeState(app);
    // Any tile will do here, right or wrong: one tile does not fill the slots, so the try is not
    // judged yet.
    const QString first = s.reserve.first();
    app.click(QStringLiteral("compose.tile.") + first);
    ASSERT_TRUE(app.waitFor([&] { return composeState(app)->slotTiles[0] == first; }));
    // A placed tile leaves the reserve on the screen too and is not shown twice.
    EXPECT_FALSE(app.shown(QStringLiteral("compose.tile.") + first));
    app.click(QStringLiteral("compose.slot.0"));
    ASSERT_TRUE(app.waitFor([&] { return !composeState(app)->slotTiles[0]; }));
    // The tile was first in the reserve and comes back last, so the order of the others is not
    // restored to what it was.
    EXPECT_EQ(composeState(app)->reserve.last(), first);
    // The slot's spoken name has to go back to the empty form as well, not just the picture.
    EXPECT_EQ(testing::UiHarness::accessibleName(app.find(QStringLiteral("compose.slot.0"))),
              QStringLiteral("Spazio vuoto 1 di %1").arg(s.slotTiles.size()));
}

TEST(ComposeScreen, WithReducedAnimationsTheComposedKanjiIsDrawnWholeAtOnce) {
    DailyWorld world;
    world.seedSettings([](AppSettings &s) { s.reduceAnimations = true; });
    seedComposeTargets(world, 6);
    RunningApp app(world);
    ASSERT_TRUE(app.waitFor([&] { return app.location() == QLatin1String("/today"); }, 30000));
    app.host().router().push(QStringLiteral("/games/compose"));
    ASSERT_TRUE(app.waitFor([&] { auto s = composeState(app); return s && s->phase == ComposePhase::playing; }));
    const ComposeUiState s = *composeState(app);
    // The right tiles in their own order, so the first try solves the kanji.
    for (const QString &c : s.question->components) app.click(QStringLiteral("compose.tile.") + c);
    // The key still ends in .true, since the learner composed the kanji. It says nothing about the
    // drawing, which is checked through the animate property.
    const QString canvas = QStringLiteral("compose.composed.") + s.question->target.literal + QStringLiteral(".true");
    ASSERT_TRUE(app.waitForKey(canvas));
    EXPECT_FALSE(app.find(canvas)->property("animate").toBool());
    EXPECT_TRUE(app.texts(QStringLiteral("compose.solved")).contains(QStringLiteral("Composto!")));
}

// A question source whose availability fails the first time it is asked.
using FlakyComposeSource = testing::FlakyQuestionSource<ComposeQuestionSource, ComposeQuestion>;

TEST(ComposeScreen, AFailedStartShowsTheErrorViewAndItsRetryStartsTheRound) {
    DailyWorld world;
    world.seedSettings([](AppSettings &) {});
    seedComposeTargets(world, 6);
    // Replaces the question source in the app. The entry has to be in the world before RunningApp
    // is built. The lambda captures nothing, so the coroutine does not depend on the lambda object
    // after it is suspended.
    world.extra.push_back(composeSourceProvider.overrideWith(
        [](rx::Ref ref) -> QCoro::Task<std::shared_ptr<ComposeQuestionSource>> {
            auto content = co_await ref.watch(contentRepositoryProvider);
            auto progress = co_await ref.watch(progressRepositoryProvider);
            // The service is built on references to the content and the progress. The deleter
            // holds the shared pointers to both, so neither can be destroyed before the service,
            // however long the app keeps it.
            auto real = std::shared_ptr<ComposeQuestionSource>(
                new ComposeGameService(*content, *progress), [content, progress](ComposeQuestionSource *p) { delete p; });
            // Wraps the real service, so once the failure is used up the questions come from the
            // seeded cards.
            std::shared_ptr<ComposeQuestionSource> flaky = std::make_shared<FlakyComposeSource>(real);
            co_return flaky;
        }));
    // The counter is static and so shared by all sources of this type. Set to 1 before the app
    // starts, it makes the first start fail and lets the retry through.
    FlakyComposeSource::failuresLeft = 1;
    RunningApp app(world);
    ASSERT_TRUE(app.waitFor([&] { return app.location() == QLatin1String("/today"); }, 30000));
    app.host().router().push(QStringLiteral("/games/compose"));
    ASSERT_TRUE(app.waitForKey(QStringLiteral("compose.error.retry")));
    // The general sentence must stand alone in the message, while the cause goes to the separate
    // error text.
    EXPECT_EQ(app.texts(QStringLiteral("compose.error.message")), QStringLiteral("Qualcosa è andato storto."));
    EXPECT_TRUE(app.texts(QStringLiteral("compose.error.errorText")).contains(QStringLiteral("archivio non raggiungibile")));
    // "Riprova" is reached by Tab and pressed with Enter, like every other button of the game.
    ASSERT_TRUE(tabTo(app, QStringLiteral("compose.error.retry"))) << focusedKey(app).toStdString();
    app.press(Qt::Key_Return, QStringLiteral("\r"));
    // The retry has to lead to a playable round on the same page, beginning at the first kanji.
    ASSERT_TRUE(app.waitForKey(QStringLiteral("compose.game")));
    EXPECT_TRUE(app.texts(QStringLiteral("compose.progress")).contains(QStringLiteral("Kanji 1 di 8")));
}

TEST(ComposeScreen, TooFewStudiedKanjiShowTheUnavailableViewWhoseButtonGoesToToday) {
    DailyWorld world;
    world.seedSettings([](AppSettings &) {});
    // Three kanji are too few, while the six of the tests above are enough.
    seedComposeTargets(world, 3);
    RunningApp app(world);
    ASSERT_TRUE(app.waitFor([&] { return app.location() == QLatin1String("/today"); }, 30000));
    // Opened with go and not pushed over Today, so the button is tested without a page that was
    // pushed on top.
    app.host().router().go(QStringLiteral("/games/compose"));
    ASSERT_TRUE(app.waitForKey(QStringLiteral("compose.unavailable")));
    EXPECT_TRUE(app.texts(QStringLiteral("compose.unavailable")).contains(QStringLiteral("Ancora pochi kanji")));
    // The button takes the focus unasked, so Enter works without a Tab.
    ASSERT_TRUE(app.waitFor([&] { return focusedKey(app) == QLatin1String("compose.unavailableBack"); }, 3000));
    app.press(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_TRUE(app.waitFor([&] { return app.location() == QLatin1String("/today"); }));
}

TEST(ReadWordScreen, ARoundIsPlayedByKeyboardFromTodayToTheResultAndBack) {
    DailyWorld world;
    // No cards are seeded: katakana in the settings is enough for the game to find its words.
    world.seedSettings([](AppSettings &s) { s.kanaScope = KanaScope::katakana; });
    RunningApp app(world);
    openByKeyboard(app, QStringLiteral("today.readWordPlay"), QStringLiteral("/games/read-word"));
    ASSERT_TRUE(app.waitForKey(QStringLiteral("readWord.game")));
    // The words are set for the whole round, so this first snapshot gives the answers for all ten.
    const ReadWordUiState first = *readWordState(app);
    const int n = int(first.words.size());
    ASSERT_EQ(n, 10);
    // Looks the field up at each use instead of keeping a pointer, which would dangle if the page
    // built the item anew.
    auto field = [&] { return app.find(QStringLiteral("readWord.input")); };

    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        // The phase alone could belong to another word, so the index is checked with it.
        ASSERT_TRUE(app.waitFor([&] { auto s = readWordState(app); return s && s->phase == ReadWordPhase::playing && s->index == i; }));
        EXPECT_TRUE(app.texts(QStringLiteral("readWord.progress")).contains(QStringLiteral("Parola %1 di %2").arg(i + 1).arg(n)));
        // Text is typed into whatever has the focus, so the field must have taken it back from the
        // button of the last word.
        ASSERT_TRUE(app.waitFor([&] { return field() && field()->hasActiveFocus(); }, 3000));
        EXPECT_TRUE(field()->property("text").toString().isEmpty());
        const ReadWord &w = first.words[i];
        // A blank answer is not submitted.
        app.typeText(QStringLiteral("  "));
        app.press(Qt::Key_Return, QStringLiteral("\r"));
        // Nothing is expected to happen, so there is no state to wait for; a short pause gives a
        // wrong submission the time to show.
        QTest::qWait(20);
        EXPECT_EQ(readWordState(app)->phase, ReadWordPhase::playing);
        const bool wrong = i == 0;
        // The first word gets a q in front and is wrong from its first letter on. The test does
        // not remove the two blanks typed above, so they must not spoil the right answers.
        app.typeText(wrong ? QStringLiteral("q") + w.canonicalRomaji() : w.canonicalRomaji());
        app.press(Qt::Key_Return, QStringLiteral("\r"));
        ASSERT_TRUE(app.waitForKey(QStringLiteral("readWord.feedback")));
        EXPECT_TRUE(app.texts(QStringLiteral("readWord.feedback")).contains(wrong ? "Non proprio" : "Giusto!"));
        EXPECT_TRUE(app.texts(QStringLiteral("readWord.canonical")).contains(QStringLiteral("Trascrizione: ") + w.canonicalRomaji()));
        // The kanji line is there exactly when the word has one, so a word without kanji must not
        // leave an empty line.
        EXPECT_EQ(app.shown(QStringLiteral("readWord.kanji")), w.kanji.has_value());
        if (w.kanji) { EXPECT_TRUE(app.texts(QStringLiteral("readWord.kanji")).contains(*w.kanji)); }
        // The mistake is at the very start, so segment 0 is the marked one. After a right answer
        // the same segment carries the plain key.
        if (wrong) EXPECT_TRUE(app.shown(QStringLiteral("readWord.wrongSegment.0")));
        else EXPECT_TRUE(app.shown(QStringLiteral("readWord.segment.0")));
        // While the feedback is open the answer can no longer be changed.
        EXPECT_FALSE(field()->isEnabled());
        ASSERT_TRUE(app.waitFor([&] { return focusedKey(app) == QLatin1String("readWord.next"); }, 3000));
        app.press(Qt::Key_Return, QStringLiteral("\r"));
    }
    ASSERT_TRUE(app.waitForKey(QStringLiteral("readWord.result")));
    // One of the ten words was answered wrong: 9 correct out of 10.
    EXPECT_TRUE(app.texts(QStringLiteral("readWord.result.correct")).contains(QString::number(n - 1)));
    EXPECT_TRUE(app.texts(QStringLiteral("readWord.result.total")).contains(QString::number(n)));
    auto progress = await(app.host().container().future(progressRepositoryProvider));
    EXPECT_EQ(await(progress->reviewLogCount()), 0) << "the game reviews no card";

    ASSERT_TRUE(tabTo(app, QStringLiteral("readWord.exit")));
    app.press(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_TRUE(app.waitFor([&] { return app.location() == QLatin1String("/today"); }));
}

TEST(ReadWordScreen, NoKanaYetShowsTheUnavailableViewAndTheCloseButtonGoesToToday) {
    DailyWorld world;
    // Without kana in the challenge, Today introduces none while the test runs.
    world.seedSettings([](AppSettings &s) { s.kanaScope = KanaScope::none; });
    RunningApp app(world);
    ASSERT_TRUE(app.waitFor([&] { return app.location() == QLatin1String("/today"); }, 30000));
    app.host().router().go(QStringLiteral("/games/read-word"));
    // On failure it prints the texts and the location, which tell a wrong page from a view that
    // did not load.
    ASSERT_TRUE(app.waitForKey(QStringLiteral("readWord.unavailable"))) << app.pageTexts().toStdString() << " " << app.location().toStdString();
    EXPECT_TRUE(app.texts(QStringLiteral("readWord.unavailable")).contains(QStringLiteral("Ancora poche parole")));
    // A mouse click on the close button, where the round above leaves through the result's exit by
    // keyboard.
    app.click(QStringLiteral("readWord.close"));
    EXPECT_TRUE(app.waitFor([&] { return app.location() == QLatin1String("/today"); }));
}

}  // namespace
}  // namespace mirelto::screens

namespace mirelto::screens {
namespace {

// Pictures of both games for a person to look at, taken only when MIRELTO_SHOTS_DIR names a
// folder; run it under a real display for the Material look.
TEST(ComposeReadWordScreenshots, EveryStateInBothThemes) {
    const QString out = qEnvironmentVariable("MIRELTO_SHOTS_DIR");
    if (out.isEmpty()) GTEST_SKIP() << "MIRELTO_SHOTS_DIR not set";
    // Six passes, each with its own world and app. A pass plays compose to its result and then
    // read-word, and leaves both by way of Today.
    for (const int width : {1280, 700, 480}) {
        for (const bool dark : {false, true}) {
            DailyWorld world;
            world.seedSettings([](AppSettings &s) { s.kanaScope = KanaScope::katakana; });
            seedComposeTargets(world, 10);
            RunningApp app(world);
            app.window()->resize(width, 800);
            app.host().forceThemeMode(dark ? AppThemeMode::dark : AppThemeMode::light);
            const QString tag = QString::number(width) + (dark ? QStringLiteral("-dark-") : QStringLiteral("-light-"));
            auto shot = [&](const QString &name) {
                // Real time for the page to settle. The name is put together as in the timed
                // games: size, theme, state.
                QTest::qWait(500);
                app.window()->grabWindow().save(out + QStringLiteral("/") + tag + name + QStringLiteral(".png"));
            };
            ASSERT_TRUE(app.waitFor([&] { return app.location() == QLatin1String("/today"); }, 30000));

            app.host().router().push(QStringLiteral("/games/compose"));
            ASSERT_TRUE(app.waitForKey(QStringLiteral("compose.game")));
            ASSERT_TRUE(app.waitFor([&] { return composeState(app).has_value(); }));
            shot(QStringLiteral("compose-game"));
            {
                const ComposeUiState s = *composeState(app);
                QString wrong;
                // The same mistake as in the keyboard test, made here by clicks: one wrong tile,
                // then the components without the last one.
                for (const QString &t : s.reserve)
                    if (!s.question->components.contains(t)) wrong = t;
                app.click(QStringLiteral("compose.tile.") + wrong);
                for (int i = 0; i + 1 < s.question->components.size(); ++i)
                    app.click(QStringLiteral("compose.tile.") + s.question->components[i]);
                app.waitForKey(QStringLiteral("compose.wrongFeedback"));
                app.press(Qt::Key_Tab);
                shot(QStringLiteral("compose-wrong"));
            }
            for (int round = 0; round < 8; ++round) {
                app.waitFor([&] { auto s = composeState(app); return s && s->phase == ComposePhase::playing; });
                // In round 0 this snapshot already holds the right tiles left over from the wrong
                // try.
                const ComposeUiState s = *composeState(app);
                for (int i = 0; i < s.slotTiles.size(); ++i)
                    if (s.slotTiles[i]) app.find(QStringLiteral("compose.slot.") + QString::number(i));
                if (round == 1) {
                    app.click(QStringLiteral("compose.surrender"));
                } else {
                    // Skips the components that are in a slot already, since their tiles have left
                    // the reserve. With components A and B, round 0 has A placed and clicks just
                    // B; later rounds start empty and click all of them.
                    for (const QString &c : s.question->components)
                        if (!s.slotTiles.contains(c)) app.click(QStringLiteral("compose.tile.") + c);
                }
                app.waitFor([&] { auto st = composeState(app); return st && st->phase == ComposePhase::solved; });
                if (round == 0) {
                    // A composed kanji is drawn stroke by stroke, so the picture waits longer to
                    // show more than the first strokes.
                    QTest::qWait(2500);
                    shot(QStringLiteral("compose-solved"));
                }
                if (round == 1) shot(QStringLiteral("compose-surrendered"));
                app.click(QStringLiteral("compose.next"));
            }
            app.waitForKey(QStringLiteral("compose.result"));
            shot(QStringLiteral("compose-result"));
            // Back to Today, so that read-word is opened from there and not over the compose
            // result.
            app.click(QStringLiteral("compose.exit"));
            app.waitFor([&] { return app.location() == QLatin1String("/today"); });

            app.host().router().push(QStringLiteral("/games/read-word"));
            ASSERT_TRUE(app.waitForKey(QStringLiteral("readWord.game")));
            app.waitFor([&] { return readWordState(app).has_value(); });
            const ReadWordUiState first = *readWordState(app);
            // Waits until the keyed item has the focus, because the keys that follow go to the
            // focused item.
            auto focused = [&](const char *key) {
                app.waitFor([&] { return focusedKey(app) == QLatin1String(key); }, 3000);
            };
            focused("readWord.input");
            // Typed in two steps around a picture: first the half-written answer, then the
            // feedback that follows Enter.
            app.typeText(QStringLiteral("sa"));
            shot(QStringLiteral("readWord-typing"));
            app.press(Qt::Key_Return, QStringLiteral("\r"));
            app.waitForKey(QStringLiteral("readWord.feedback"));
            shot(QStringLiteral("readWord-wrong"));
            bool kanjiShot = false;
            // A pass starts with the feedback of word i open, moves on and answers word i + 1.
            // With ten words, the passes 0 to 8 answer the words 1 to 9, and the last one leaves
            // for the result through the break.
            for (int i = 0; i < first.words.size(); ++i) {
                app.waitFor([&] { auto s = readWordState(app); return s && s->phase == ReadWordPhase::feedback; });
                focused("readWord.next");
                app.press(Qt::Key_Return, QStringLiteral("\r"));
                if (i + 1 >= first.words.size()) break;
                app.waitFor([&] { auto s = readWordState(app); return s && s->phase == ReadWordPhase::playing; });
                focused("readWord.input");
                app.typeText(first.words[i + 1].canonicalRomaji());
                app.press(Qt::Key_Return, QStringLiteral("\r"));
                app.waitForKey(QStringLiteral("readWord.feedback"));
                // The first right answer whose word has a kanji is pictured, and no other. If none
                // of the words after the first has one, this picture is not made.
                if (!kanjiShot && first.words[i + 1].kanji) {
                    kanjiShot = true;
                    shot(QStringLiteral("readWord-right-kanji"));
                }
            }
            app.waitForKey(QStringLiteral("readWord.result"));
            shot(QStringLiteral("readWord-result"));
        }
    }
    for (const bool dark : {false, true}) {
        DailyWorld world;
        // No card is seeded and no kana is in scope, so both games show their unavailable view.
        // One width is enough for it.
        world.seedSettings([](AppSettings &s) { s.kanaScope = KanaScope::none; });
        RunningApp app(world);
        app.window()->resize(700, 800);
        app.host().forceThemeMode(dark ? AppThemeMode::dark : AppThemeMode::light);
        ASSERT_TRUE(app.waitFor([&] { return app.location() == QLatin1String("/today"); }, 30000));
        const QString tag = dark ? QStringLiteral("700-dark-") : QStringLiteral("700-light-");
        app.host().router().push(QStringLiteral("/games/compose"));
        app.waitForKey(QStringLiteral("compose.unavailable"));
        QTest::qWait(400);
        app.window()->grabWindow().save(out + QStringLiteral("/") + tag + QStringLiteral("compose-unavailable.png"));
        // Leaves by the view's own button, so the second game again starts from Today.
        app.click(QStringLiteral("compose.unavailableBack"));
        app.waitFor([&] { return app.location() == QLatin1String("/today"); });
        app.host().router().push(QStringLiteral("/games/read-word"));
        app.waitForKey(QStringLiteral("readWord.unavailable"));
        QTest::qWait(400);
        app.window()->grabWindow().save(out + QStringLiteral("/") + tag + QStringLiteral("readWord-unavailable.png"));
    }
}

}  // namespace
}  // namespace mirelto::screens

namespace mirelto::screens {
namespace {

// readWordSegments splits a word into kana units and marks the one where the first mistake begins.
// The number is the position of a character in the word, not the count of the segment.
TEST(ReadWordSegments, TheFirstWrongSegmentIsMarkedByItsStart) {
    using S = ReadWordSegmentModel;
    EXPECT_EQ(readWordSegments(QStringLiteral("すし"), 0), (QList<S>{{0, "す", true}, {1, "し", false}}));
    // きゃ takes two characters and stays one unit, so っ starts at 2 and と at 3. A mistake at 3
    // marks と, which is the third segment with index 2.
    EXPECT_EQ(readWordSegments(QStringLiteral("きゃっと"), 3),
              (QList<S>{{0, "きゃ", false}, {2, "っ", false}, {3, "と", true}}));
    // Without a mistake the word is still split, and no segment is marked.
    EXPECT_EQ(readWordSegments(QStringLiteral("すし"), std::nullopt), (QList<S>{{0, "す", false}, {1, "し", false}}));
    // The Latin letter cannot be read as kana, so the list is empty even though す alone would have
    // made a segment.
    EXPECT_TRUE(readWordSegments(QStringLiteral("すa"), std::nullopt).isEmpty()) << "shown whole, unsplit";
}

}  // namespace
}  // namespace mirelto::screens
