// The onboarding on the real content asset, played by keyboard alone: the road through the test
// (with a wrong verification answer) and the road from zero that skips it, each ending on the day
// with the seeded cards and the settings row; a failed finish; pictures of every step.
#include "screens/support/ui_harness.h"

#include "app/providers/app_providers.h"
#include "data/content/content_repository.h"
#include "data/progress/progress_repository.h"
#include "features/onboarding/onboarding_controller.h"
#include "features/onboarding/onboarding_service.h"
#include "l10n/app_localizations.h"
#include "support/await.h"

#include <QQmlContext>
#include <QQmlExpression>
#include <QTest>

#include <gtest/gtest.h>

using namespace mirelto;
using namespace mirelto::testing;

namespace {

// Drives the real onboarding window with key presses only and checks both what it shows and what
// it stores. Each test starts an app through UiHarness, waits for /onboarding, then hands the
// window to OnboardingPlay, which finds controls by object name and moves the focus to them. Steps
// run in the order of the screens, since each wait for focus or text confirms that the last key
// has taken effect before the next is sent. The finish is checked by SQL on the app's own progress
// store, and by the settings read both from that store and from the live provider. One fixed
// moment serves as the app's clock and the base of the expected dates.
const Instant kNow = localInstant(2026, 12, 15, 10, 0);

// Holds the harness by reference, so the UiHarness must outlive it; the tests declare the harness
// first for this reason. Its helpers rest on focused(): a key goes to whatever holds the focus, so
// a test waits for the expected control before it presses anything.
class OnboardingPlay {
public:
    explicit OnboardingPlay(UiHarness &ui) : ui_(ui) {
        // The keyboard reaches only the active window.
        ui_.window()->requestActivate();
        // EXPECT rather than ASSERT, because googletest's fatal assertions cannot be used in a
        // constructor. A window that stays inactive is reported here, and the focus waits that
        // follow fail as well.
        EXPECT_TRUE(QTest::qWaitForWindowActive(ui_.window(), 2000));
    }

    // An empty string when nothing holds the focus, or when the focused item has no object name,
    // so comparing it with a key is simply false and needs no null check.
    QString focused() const {
        QQuickItem *f = ui_.window()->activeFocusItem();
        return f ? f->objectName() : QString();
    }
    // Polls until the focus has the exact key. On a timeout it records where the focus really was,
    // then returns false so that the caller's ASSERT_TRUE can stop the test.
    bool waitFocus(const QString &key, int ms = 10000) {
        const bool ok = ui_.waitUntil([&] { return focused() == key; }, ms);
        if (!ok) ADD_FAILURE() << "focus on \"" << focused().toStdString() << "\", not " << key.toStdString();
        return ok;
    }
    // For groups whose first key depends on the content, such as a placement tile named after its
    // kanji. Unlike waitFocus it records no failure of its own, so the caller has to check the
    // result.
    bool waitFocusPrefix(const QString &prefix, int ms = 10000) {
        return ui_.waitUntil([&] { return focused().startsWith(prefix); }, ms);
    }
    // Tab (or Shift+Tab) until the control with this key holds the focus; a control inside a
    // group of choices ("onboarding.target.4") is reached with the arrows once the group is.
    bool tabTo(const QString &key, bool backwards = false, int limit = 600) {
        // A key with two or more dots belongs to a group, which is everything up to and including
        // the last dot: "onboarding.target.4" gives "onboarding.target." and
        // "onboarding.grid.level.4" gives "onboarding.grid.level.". A key with one dot, such as
        // "onboarding.kanaNext", has no group and is reached by Tab alone.
        const QString group = key.count(QLatin1Char('.')) >= 2 ? key.left(key.lastIndexOf(QLatin1Char('.')) + 1) : QString();
        for (int i = 0; i < limit && focused() != key; ++i) {
            // Once the focus is inside the group the arrows are tried before the next Tab. If they
            // miss the key, Tab goes on from wherever they left the focus, and the limit keeps the
            // search from running for ever.
            if (!group.isEmpty() && focused().startsWith(group) && arrowTo(key)) break;
            ui_.pressKey(Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        }
        return focused() == key;
    }
    // Goes right until the key is found or the focus stops moving, then left in the same way, so
    // the target may lie on either side of the start. The cap of 200 ends the walk in a group
    // whose arrows wrap round and so never stop.
    bool arrowTo(const QString &key) {
        for (const Qt::Key k : {Qt::Key_Right, Qt::Key_Left}) {
            for (int i = 0; i < 200 && focused() != key; ++i) {
                const QString before = focused();
                ui_.pressKey(k);
                // An arrow that leaves the focus where it was means the end of the row, so the
                // other direction is tried.
                if (focused() == before) break;
            }
        }
        return focused() == key;
    }
    void press(Qt::Key key, int times = 1) {
        for (int i = 0; i < times; ++i) ui_.pressKey(key);
    }
    // Polls instead of looking once, because a text may appear only after a page change or a load
    // has finished.
    bool textShown(const QString &text) {
        return ui_.waitUntil([&] { return ui_.visibleTexts().contains(text); });
    }
    // Taken from the running app's container, so the expected kanji come from the same provider
    // the app uses and not from a list kept in the test.
    std::shared_ptr<ContentRepository> content() {
        return await(ui_.host().container().future(contentRepositoryProvider));
    }
    std::shared_ptr<ProgressRepository> progress() {
        return await(ui_.host().container().future(progressRepositoryProvider));
    }
    // Cards seeded by the finish: the day composed afterwards adds new cards of its own.
    static constexpr const char *kSeeded = "SELECT COUNT(*) FROM cards WHERE stability = 60 AND difficulty = 5";
    // Reads the first column of a single row as a 64-bit integer. std::get throws if the value has
    // another type, so the query must yield an integer, as COUNT(*) does.
    std::int64_t count(const QString &sql) {
        const auto row = await(progress()->database().customSelectSingle(sql));
        return std::get<std::int64_t>(row.values.at(0));
    }
    // Answers the question shown, by keyboard: the right option or the one after it.
    void answer(bool right) {
        // The focus on the first option marks a new question as ready, and it is also the starting
        // point for the Down presses below. ASSERT leaves only this method, so a caller that must
        // stop has to check HasFatalFailure itself.
        ASSERT_TRUE(waitFocus("onboarding.verify.option.0"));
        const QString literal = ui_.findVisible("onboarding.verify.kanji")->property("text").toString();
        const auto kanji = content()->kanji(literal);
        ASSERT_TRUE(kanji) << literal.toStdString();
        // Built with the onboarding's own function, so the text can be matched exactly against the
        // accessible names of the options.
        const QString meaning = onboardingMeaningText(*kanji);
        int n = 0, rightIndex = -1;
        // Options are numbered from 0 without gaps, so the first number with no visible item gives
        // their count.
        while (QQuickItem *o = ui_.findVisible("onboarding.verify.option." + QString::number(n))) {
            if (UiHarness::accessibleName(o) == meaning) rightIndex = n;
            ++n;
        }
        ASSERT_GE(rightIndex, 0) << meaning.toStdString();
        EXPECT_FALSE(ui_.findVisible("onboarding.verify.next")) << "no way on before an answer";
        // The wrong choice is the option after the right one, wrapping at the end: with four
        // options and the right one at 3, it is (3 + 1) % 4 = 0. This needs at least two options,
        // or the wrong choice would be the right one.
        const int pick = right ? rightIndex : (rightIndex + 1) % n;
        press(Qt::Key_Down, pick);
        // Checked before Space, because a lost Down press would otherwise answer with a different
        // option.
        ASSERT_EQ(focused(), "onboarding.verify.option." + QString::number(pick));
        press(Qt::Key_Space);
        ASSERT_TRUE(waitFocus("onboarding.verify.next")) << "focus moves on once answered";
        // Answered: every option disabled, only the right one marked as the answer.
        for (int i = 0; i < n; ++i) {
            QQuickItem *o = ui_.findVisible("onboarding.verify.option." + QString::number(i));
            EXPECT_FALSE(o->isEnabled()) << i;
            EXPECT_EQ(o->property("isAnswer").toBool(), i == rightIndex) << i;
        }
        // The focus is on the next button by now, so Return leaves the question. The caller then
        // sees the following question or the result.
        press(Qt::Key_Return);
    }

private:
    UiHarness &ui_;
};

}  // namespace

TEST(OnboardingScreen, TestTakenByKeyboardWithAWrongAnswerSeedsTheJudgedKanji) {
    UiHarness ui(UiHarness::Options{.now = kNow});
    ASSERT_TRUE(ui.start());
    ASSERT_TRUE(ui.waitForLocation("/onboarding", 15000));
    OnboardingPlay play(ui);

    ASSERT_TRUE(play.waitFocus("onboarding.start"));
    play.press(Qt::Key_Return);

    // Kana: nothing chosen yet, "Continua" disabled; pick "Solo hiragana".
    ASSERT_TRUE(play.waitFocus("onboarding.kana.none"));
    EXPECT_FALSE(ui.findVisible("onboarding.kanaNext")->isEnabled());
    // The second choice carries the key "onboarding.kana.katakana": knowing hiragana leaves
    // katakana to learn, and the stored scope checked at the end is therefore katakana.
    play.press(Qt::Key_Down);
    play.press(Qt::Key_Space);
    ASSERT_TRUE(play.tabTo("onboarding.kanaNext"));
    play.press(Qt::Key_Return);

    // Goal: N4, an exam date one month after the proposed one, 30 minutes.
    ASSERT_TRUE(play.waitFocus("onboarding.target.2")) << "the proposed level holds the focus";
    // The focus is already inside the level group, so the arrows are tried first; Shift+Tab is
    // used only if they miss the key.
    ASSERT_TRUE(play.tabTo("onboarding.target.4", true));
    play.press(Qt::Key_Space);
    EXPECT_TRUE(ui.findVisible("onboarding.target.4")->property("selected").toBool());
    EXPECT_TRUE(play.textShown("Nessuna data"));
    ASSERT_TRUE(play.tabTo("onboarding.chooseDate"));
    play.press(Qt::Key_Return);
    ASSERT_TRUE(play.waitFocus("onboarding.datePicker.grid"));
    EXPECT_TRUE(play.textShown(QString::fromUtf8("gio 14 gen 2027"))) << "today plus 30 days";
    // Moves the picker on by a month, from the proposed 14 January to 14 February, and Return
    // accepts that day.
    play.press(Qt::Key_PageDown);
    play.press(Qt::Key_Return);
    EXPECT_TRUE(play.textShown(QString::fromUtf8("dom 14 feb 2027")));
    ASSERT_TRUE(play.waitFocus("onboarding.chooseDate")) << "the focus comes back from the picker";
    // With a date the picker opens on it; Esc leaves it; the clear button takes it away.
    play.press(Qt::Key_Return);
    ASSERT_TRUE(play.waitFocus("onboarding.datePicker.grid"));
    EXPECT_EQ(ui.findVisible("onboarding.datePicker.headline")->property("text").toString(),
              QString::fromUtf8("dom 14 feb 2027"));
    // Moves the picker off the stored day, so the unchanged text after Esc shows that a cancelled
    // choice is dropped.
    play.press(Qt::Key_Right);
    play.press(Qt::Key_Escape);
    ASSERT_TRUE(play.waitFocus("onboarding.chooseDate"));
    EXPECT_TRUE(play.textShown(QString::fromUtf8("dom 14 feb 2027")));
    ASSERT_TRUE(play.tabTo("onboarding.clearDate"));
    play.press(Qt::Key_Return);
    EXPECT_TRUE(play.textShown("Nessuna data"));
    // The button that held the focus disappears with the date, so the focus has to move to the
    // button that chooses one; otherwise the keyboard would be left with no place to go on from.
    EXPECT_TRUE(ui.waitUntil([&] { return !ui.findVisible("onboarding.clearDate"); }));
    ASSERT_TRUE(play.waitFocus("onboarding.chooseDate"));
    play.press(Qt::Key_Return);
    ASSERT_TRUE(play.waitFocus("onboarding.datePicker.grid"));
    // With the date cleared the picker opens on its proposal again, so a single PageDown reaches
    // 14 February as it did the first time.
    play.press(Qt::Key_PageDown);
    play.press(Qt::Key_Return);
    EXPECT_TRUE(play.textShown(QString::fromUtf8("dom 14 feb 2027")));
    ASSERT_TRUE(play.tabTo("onboarding.dailyMinutes.30"));
    play.press(Qt::Key_Space);
    ASSERT_TRUE(play.tabTo("onboarding.startTest"));
    play.press(Qt::Key_Return);

    // N5: the first 14 of the 15 kanji are known.
    ASSERT_TRUE(play.textShown("Kanji di livello N5"));
    EXPECT_TRUE(play.textShown("Livello 1 di 2"));
    ASSERT_TRUE(play.waitFocusPrefix("onboarding.placement."));
    // Asks for the same level and number of kanji as the placement page. The test relies on the
    // repository giving the same order each time, and the focus check below confirms it for the
    // first tile.
    const QList<KanjiData> n5Sample = play.content()->kanjiForLevel(5, 15);
    ASSERT_EQ(n5Sample.size(), 15);
    ASSERT_EQ(play.focused(), "onboarding.placement." + n5Sample[0].literal);
    // Space marks the tile and Right moves to the next. After 14 rounds the focus rests on the
    // fifteenth, which stays unmarked.
    for (int i = 0; i < 14; ++i) {
        play.press(Qt::Key_Space);
        play.press(Qt::Key_Right);
    }
    // Read after the focus has moved on, so it shows that the mark stays on the tile.
    EXPECT_EQ(UiHarness::texts(ui.findVisible("onboarding.placement." + n5Sample[0].literal)),
              (QStringList{n5Sample[0].literal, "Lo so"}));
    ASSERT_TRUE(play.tabTo("onboarding.testNext"));
    play.press(Qt::Key_Return);

    // N4: two kanji known, then the result.
    ASSERT_TRUE(play.textShown("Kanji di livello N4"));
    ASSERT_TRUE(play.waitFocusPrefix("onboarding.placement."));
    play.press(Qt::Key_Space);
    play.press(Qt::Key_Right);
    play.press(Qt::Key_Space);
    ASSERT_TRUE(play.tabTo("onboarding.testNext"));
    // N4 is the last level tested, as the target is N4, so the button now offers the result
    // instead of another level.
    EXPECT_TRUE(play.textShown("Calcola il risultato"));
    play.press(Qt::Key_Return);

    // Five questions on N5 and two on N4; the first is answered wrongly.
    ASSERT_TRUE(play.textShown("1 di 7"));
    for (int q = 0; q < 7; ++q) {
        // Adds the question's number to every failure reported from answer().
        SCOPED_TRACE(q);
        // Only question 0 is answered wrongly. It takes one of the 14 kanji claimed on N5 away,
        // which leaves 13.
        play.answer(q != 0);
        // A failed ASSERT inside answer() returns only from answer(); without this check the loop
        // would go on pressing keys on the wrong page.
        if (HasFatalFailure()) return;
    }

    // 13 of 15 on N5 make the whole level known; N4 keeps its two.
    ASSERT_TRUE(play.textShown("Livello N5: segnato come conosciuto."));
    EXPECT_TRUE(play.textShown("Livello N4: continueremo a studiarlo."));
    // The size of the level is read from the content, so the expected totals follow the asset when
    // it changes.
    const int n5 = play.content()->countKanji(5);
    EXPECT_TRUE(play.textShown(AppLocalizations::of().onboardingGridKnown(n5 + 2)));
    // Add a fifth N4 kanji by hand.
    ASSERT_TRUE(play.tabTo("onboarding.grid.level.4"));
    play.press(Qt::Key_Space);
    const QList<KanjiData> n4 = play.content()->kanjiForLevel(4);
    // The grid has to show N4 before the focus goes looking for one of its kanji.
    ASSERT_TRUE(ui.waitForVisible("onboarding.grid.kanji." + n4[4].literal));
    ASSERT_TRUE(play.tabTo("onboarding.grid.kanji." + n4[4].literal));
    play.press(Qt::Key_Space);
    // The total rises from n5 + 2 to n5 + 3, which also shows that this kanji was not among the
    // two kept from the test.
    EXPECT_TRUE(play.textShown(AppLocalizations::of().onboardingGridKnown(n5 + 3)));
    ASSERT_TRUE(play.tabTo("onboarding.gridFinish"));
    play.press(Qt::Key_Return);

    ASSERT_TRUE(ui.waitForLocation("/today", 15000));
    EXPECT_EQ(ui.router().depth(), 1) << "the day replaces the onboarding";
    // Three cards are seeded for each known kanji. If N5 held 80 kanji, the total would be 3 * (80
    // + 3) = 249.
    EXPECT_EQ(play.count(OnboardingPlay::kSeeded), 3 * (n5 + 3));
    // The constant ends inside its WHERE clause, so a further condition can be appended. A kanji
    // marked by hand gets the same three cards as one judged by the test.
    EXPECT_EQ(play.count(QString(OnboardingPlay::kSeeded) + " AND element_key = '" + n4[4].literal + "'"), 3);
    // One row for each level tested, N5 and N4.
    EXPECT_EQ(play.count("SELECT COUNT(*) FROM placement_results"), 2);
    EXPECT_EQ(play.count("SELECT level_known FROM placement_results WHERE jlpt = 5"), 1);
    // Read from the store itself; the live provider is checked separately below, since the app
    // could save correctly and still go on showing old settings.
    const AppSettings stored = await(play.progress()->ensureSettings(kNow));
    EXPECT_TRUE(stored.onboardingCompleted);
    EXPECT_EQ(stored.targetLevel, 4);
    EXPECT_EQ(stored.kanaScope, KanaScope::katakana);
    EXPECT_EQ(stored.dailyMinutes, 30);
    ASSERT_TRUE(stored.examDate);
    // The stored instant is turned back into local time before the comparison, because the learner
    // chose a calendar day and not a moment.
    EXPECT_EQ(toLocalDateTime(*stored.examDate).date(), QDate(2027, 2, 14));
    EXPECT_TRUE(stored.contentVersion.has_value());
    const auto live = ui.host().container().state(settingsProvider);
    ASSERT_TRUE(live.value);
    EXPECT_TRUE(live.value->onboardingCompleted) << "the settings were read again";
    EXPECT_EQ(live.value->targetLevel, 4);
    // The day counts down to the exam chosen in the onboarding: 15 December to 14 February.
    EXPECT_TRUE(play.textShown(AppLocalizations::of().todayExamCountdown(61)));
}

TEST(OnboardingScreen, FromZeroSkipsTheTestAndSeedsOnlyTheHandMarks) {
    UiHarness ui(UiHarness::Options{.now = kNow});
    ASSERT_TRUE(ui.start());
    ASSERT_TRUE(ui.waitForLocation("/onboarding", 15000));
    OnboardingPlay play(ui);

    ASSERT_TRUE(play.waitFocus("onboarding.start"));
    play.press(Qt::Key_Return);
    ASSERT_TRUE(play.waitFocus("onboarding.kana.none"));
    // Choosing all the kana is what selects the path from zero, and the goal page that follows
    // depends on it.
    ASSERT_TRUE(play.tabTo("onboarding.kana.all"));
    play.press(Qt::Key_Space);
    ASSERT_TRUE(play.tabTo("onboarding.kanaNext"));
    play.press(Qt::Key_Return);

    ASSERT_TRUE(play.waitFocus("onboarding.target.5")) << "the path from zero proposes N5";
    EXPECT_FALSE(ui.findVisible("onboarding.skipTest"));
    EXPECT_TRUE(play.textShown(QString::fromUtf8(
        "Con il percorso da zero il test d'ingresso dei kanji si salta: tutti i livelli restano da studiare.")));
    ASSERT_TRUE(play.tabTo("onboarding.startTest"));
    // The start button itself leads past the test here, which is why no separate skip button is
    // shown.
    EXPECT_TRUE(UiHarness::texts(ui.findVisible("onboarding.startTest")).contains("Continua senza test"));
    play.press(Qt::Key_Return);

    ASSERT_TRUE(play.waitFocus("onboarding.grid.level.5"));
    EXPECT_TRUE(play.textShown("Test saltato: puoi segnare i kanji noti nella griglia."));
    EXPECT_TRUE(play.textShown("0 kanji segnati"));
    EXPECT_FALSE(ui.findVisible("onboarding.grid.level.4")) << "only the levels down to the target";
    const QList<KanjiData> n5 = play.content()->kanjiForLevel(5);
    // The tiles must exist before Tab is pressed, or the focus would pass over the grid to a later
    // control.
    ASSERT_TRUE(ui.waitForVisible("onboarding.grid.kanji." + n5[0].literal));
    play.press(Qt::Key_Tab);
    ASSERT_EQ(play.focused(), "onboarding.grid.kanji." + n5[0].literal);
    play.press(Qt::Key_Space);
    play.press(Qt::Key_Right);
    play.press(Qt::Key_Space);
    EXPECT_TRUE(play.textShown("2 kanji segnati"));

    // Back leads to the goal; the marks stay until the test is skipped again.
    ASSERT_TRUE(play.tabTo("onboarding.back", true));
    play.press(Qt::Key_Return);
    ASSERT_TRUE(play.waitFocus("onboarding.target.5"));
    ASSERT_TRUE(play.tabTo("onboarding.startTest"));
    play.press(Qt::Key_Return);
    ASSERT_TRUE(play.waitFocus("onboarding.grid.level.5"));
    EXPECT_TRUE(play.textShown("0 kanji segnati")) << "a skip clears the grid";
    ASSERT_TRUE(ui.waitForVisible("onboarding.grid.kanji." + n5[0].literal));
    // The skip has cleared the first marks, so the same two kanji are marked once more before the
    // finish.
    play.press(Qt::Key_Tab);
    play.press(Qt::Key_Space);
    play.press(Qt::Key_Right);
    play.press(Qt::Key_Space);
    ASSERT_TRUE(play.tabTo("onboarding.gridFinish"));
    play.press(Qt::Key_Return);

    ASSERT_TRUE(ui.waitForLocation("/today", 15000));
    // Two kanji with three cards each. The marks cleared by the second skip leave nothing behind.
    EXPECT_EQ(play.count(OnboardingPlay::kSeeded), 6);
    EXPECT_EQ(play.count(QString(OnboardingPlay::kSeeded) + " AND element_key = '" + n5[1].literal + "'"), 3);
    // Without a test no level is judged, so there is no result to store.
    EXPECT_EQ(play.count("SELECT COUNT(*) FROM placement_results"), 0);
    const AppSettings stored = await(play.progress()->ensureSettings(kNow));
    EXPECT_TRUE(stored.onboardingCompleted);
    EXPECT_EQ(stored.kanaScope, KanaScope::all);
    EXPECT_EQ(stored.targetLevel, 5);
    // Neither the minutes nor the date was touched on the goal page, so these are the values a
    // learner gets by accepting it as it stands.
    EXPECT_EQ(stored.dailyMinutes, 20);
    EXPECT_FALSE(stored.examDate);
}

TEST(OnboardingScreen, AFailedFinishShowsTheSnackBarAndKeepsTheMarks) {
    auto attempts = std::make_shared<int>(0);
    UiHarness ui(UiHarness::Options{
        .now = kNow,
        .retry = rx::RetryPolicy::none(),
        .overrides = {onboardingServiceProvider.overrideWith(
            [attempts](rx::Ref) -> QCoro::Task<std::shared_ptr<OnboardingService>> {
                ++*attempts;
                throw StateError(QStringLiteral("progress store unavailable"));
                // Not reached, but co_return is what makes the lambda a coroutine. The exception
                // is then kept in the task and appears where it is awaited, as a real failure to
                // open the service would.
                co_return std::shared_ptr<OnboardingService>();
            })}});
    ASSERT_TRUE(ui.start());
    ASSERT_TRUE(ui.waitForLocation("/onboarding", 15000));
    OnboardingPlay play(ui);
    ASSERT_TRUE(play.waitFocus("onboarding.start"));
    play.press(Qt::Key_Return);
    ASSERT_TRUE(play.waitFocus("onboarding.kana.none"));
    // Any choice other than all the kana keeps the test on offer, so the skip button used below
    // exists.
    play.press(Qt::Key_Space);
    ASSERT_TRUE(play.tabTo("onboarding.kanaNext"));
    play.press(Qt::Key_Return);
    ASSERT_TRUE(play.tabTo("onboarding.skipTest"));
    play.press(Qt::Key_Return);
    ASSERT_TRUE(play.waitFocus("onboarding.grid.level.5"));
    ASSERT_TRUE(play.tabTo("onboarding.grid.level.4"));
    // Switches the grid away from the level it opens on, so that the check after the failure can
    // tell a kept view from a rebuilt one.
    play.press(Qt::Key_Space);
    ASSERT_TRUE(play.waitFocus("onboarding.grid.level.4"));
    const QList<KanjiData> n4 = play.content()->kanjiForLevel(4);
    ASSERT_TRUE(ui.waitForVisible("onboarding.grid.kanji." + n4[0].literal));
    ASSERT_TRUE(play.tabTo("onboarding.grid.kanji." + n4[0].literal));
    play.press(Qt::Key_Space);
    ASSERT_TRUE(play.tabTo("onboarding.gridFinish"));
    play.press(Qt::Key_Return);

    ASSERT_TRUE(play.textShown(QString::fromUtf8("Non è stato possibile salvare la configurazione.")));
    // The snack bar has to appear on the onboarding itself: a move to the day would lose the marks
    // the learner has just made.
    EXPECT_EQ(ui.router().location(), "/onboarding");
    ASSERT_TRUE(ui.waitForVisible("onboarding.gridFinish"));
    EXPECT_TRUE(play.textShown("1 kanji segnati"));
    EXPECT_TRUE(ui.findVisible("onboarding.grid.level.4")->property("selected").toBool())
        << "the grid shows the level it showed";
    EXPECT_TRUE(ui.findVisible("onboarding.grid.kanji." + n4[0].literal)->property("known").toBool());
    // Enabled again, so the learner can try the finish once more.
    EXPECT_TRUE(ui.findVisible("onboarding.gridFinish")->isEnabled());
    // Only the onboarding service is replaced, so the progress store still answers, and it holds
    // no card at all.
    EXPECT_EQ(play.count("SELECT COUNT(*) FROM cards"), 0);
}

// Pictures of every step for a person to look at, at two widths in both themes; taken only when
// MIRELTO_SHOTS_DIR names a folder (run under a real display for the Material look).
TEST(OnboardingScreenshots, EveryStepInBothThemes) {
    const QString out = qEnvironmentVariable("MIRELTO_SHOTS_DIR");
    if (out.isEmpty()) GTEST_SKIP() << "MIRELTO_SHOTS_DIR not set";
    for (const int width : {1280, 700, 480}) {
        for (const bool dark : {false, true}) {
            // A new app for each width and theme, so every series starts from the welcome page.
            UiHarness ui(UiHarness::Options{.now = kNow});
            ASSERT_TRUE(ui.start());
            ui.window()->resize(width, 800);
            ui.host().forceThemeMode(dark ? AppThemeMode::dark : AppThemeMode::light);
            ASSERT_TRUE(ui.waitForLocation("/onboarding", 15000));
            OnboardingPlay play(ui);
            const QString tag = QString::number(width) + (dark ? "-dark-" : "-light-");
            int n = 0;
            auto shot = [&](const QString &name) {
                // Gives transitions time to end, so the picture shows the page at rest. The
                // running number keeps the files in the order of the steps, for example
                // "onboarding-1280-light-01-welcome.png".
                QTest::qWait(350);
                ui.grab(QStringLiteral("%1/onboarding-%2%3-%4.png")
                            .arg(out, tag)
                            .arg(++n, 2, 10, QLatin1Char('0'))
                            .arg(name));
            };
            ASSERT_TRUE(play.waitFocus("onboarding.start"));
            shot("welcome");
            play.press(Qt::Key_Return);
            ASSERT_TRUE(play.waitFocus("onboarding.kana.none"));
            shot("kana-arrival");
            play.press(Qt::Key_Down);
            play.press(Qt::Key_Space);
            shot("kana-chosen");
            ASSERT_TRUE(play.tabTo("onboarding.kanaNext"));
            play.press(Qt::Key_Return);
            ASSERT_TRUE(play.waitFocus("onboarding.target.2"));
            ASSERT_TRUE(play.tabTo("onboarding.target.4", true));
            play.press(Qt::Key_Space);
            shot("goal");
            ASSERT_TRUE(play.tabTo("onboarding.chooseDate"));
            play.press(Qt::Key_Return);
            ASSERT_TRUE(play.waitFocus("onboarding.datePicker.grid"));
            shot("goal-picker");
            // Accepts the proposed day, which is enough for a picture with a date set.
            play.press(Qt::Key_Return);
            ASSERT_TRUE(play.tabTo("onboarding.startTest"));
            shot("goal-date-set");
            play.press(Qt::Key_Return);
            ASSERT_TRUE(play.waitFocusPrefix("onboarding.placement."));
            // A few kanji are claimed as known so that the verification has questions to ask.
            for (int i = 0; i < 4; ++i) {
                play.press(Qt::Key_Space);
                play.press(Qt::Key_Right);
            }
            shot("placement");
            ASSERT_TRUE(play.tabTo("onboarding.testNext"));
            play.press(Qt::Key_Return);
            ASSERT_TRUE(play.textShown("Kanji di livello N4"));
            ASSERT_TRUE(play.tabTo("onboarding.testNext"));
            shot("placement-last");
            play.press(Qt::Key_Return);
            ASSERT_TRUE(play.waitFocus("onboarding.verify.option.0"));
            shot("verification");
            play.answer(false);
            // One more question, answered: the right one outlined.
            ASSERT_TRUE(play.waitFocus("onboarding.verify.option.0"));
            play.press(Qt::Key_Space);
            ASSERT_TRUE(play.waitFocus("onboarding.verify.next"));
            shot("verification-answered");
            // Answers whatever questions are left, however many there are, always with the first
            // option, since right or wrong makes no difference to the pictures. Each round ends on
            // the next question or on the grid; if neither comes, the loop stops and the wait for
            // the grid below reports it.
            while (ui.findVisible("onboarding.verify.next")) {
                play.press(Qt::Key_Return);
                if (!ui.waitUntil([&] { return play.focused() == "onboarding.verify.option.0" ||
                                               ui.findVisible("onboarding.gridFinish"); }))
                    break;
                if (ui.findVisible("onboarding.gridFinish")) break;
                play.press(Qt::Key_Space);
                ASSERT_TRUE(play.waitFocus("onboarding.verify.next"));
            }
            ASSERT_TRUE(ui.waitForVisible("onboarding.gridFinish"));
            shot("grid-after-test");
            ASSERT_TRUE(play.tabTo("onboarding.grid.level.4"));
            play.press(Qt::Key_Space);
            shot("grid-n4");
            // Back to the goal, then the skipped test.
            for (int i = 0; i < 4 && !ui.findVisible("onboarding.skipTest"); ++i) {
                // The way back passes through a varying number of pages, so back is pressed until
                // the goal page shows its skip button, at most four times.
                ASSERT_TRUE(play.tabTo("onboarding.back", true));
                play.press(Qt::Key_Return);
                QTest::qWait(100);
            }
            ASSERT_TRUE(play.tabTo("onboarding.skipTest"));
            play.press(Qt::Key_Return);
            ASSERT_TRUE(play.waitFocus("onboarding.grid.level.5"));
            shot("grid-skipped");
            // Back twice: from the grid to the goal, then from the goal to the kana choice.
            ASSERT_TRUE(play.tabTo("onboarding.back", true));
            play.press(Qt::Key_Return);
            ASSERT_TRUE(play.tabTo("onboarding.back", true));
            play.press(Qt::Key_Return);
            ASSERT_TRUE(play.waitFocus("onboarding.kana.katakana")) << "the answer given holds the focus";
            ASSERT_TRUE(play.tabTo("onboarding.kana.all"));
            play.press(Qt::Key_Space);
            ASSERT_TRUE(play.tabTo("onboarding.kanaNext"));
            play.press(Qt::Key_Return);
            ASSERT_TRUE(play.waitFocus("onboarding.target.5"));
            ASSERT_TRUE(play.tabTo("onboarding.startTest"));
            shot("goal-from-zero");
        }
    }
}
