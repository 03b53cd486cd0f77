// The onboarding's steps over fake content: answers kept when going back, the kana rule, the
// exam picker's bounds, the test with its questions and evaluation, the grid, the finish, and
// the guards against a second press while the test or the finish is still running.
#include "features/onboarding/onboarding_controller.h"

#include "domain/errors.h"
#include "support/await.h"

#include <QCoro/QCoroFuture>
#include <QPromise>

#include <gtest/gtest.h>

#include <set>

using namespace mirelto;
using namespace mirelto::testing;

namespace {

// Takes UTF-8 bytes so that the tables below can be plain character arrays. The status is passed
// apart from the Italian meanings, which lets a test pair them with "draft".
KanjiData kanji(const char *literal, int level, QStringList en, QStringList it = {}, QString status = "none") {
    KanjiData k;
    k.literal = QString::fromUtf8(literal);
    k.jlpt = level;
    k.meaningsEn = std::move(en);
    k.meaningsIt = std::move(it);
    k.meaningsItStatus = std::move(status);
    return k;
}

QString u(const char *s) { return QString::fromUtf8(s); }

// The switches and counters behind fakeLoad. Tests change them between calls, or while a load
// waits at the gate, and read the counters afterwards.
struct FakeContent {
    std::map<int, QList<KanjiData>> levels;
    std::set<int> failingFull;      // levels whose full list fails to load
    bool failSamples = false;
    std::optional<QFuture<void>> gate;  // when set, every load waits for it
    int sampleLoads = 0;
    std::map<int, int> fullLoads;
};

// A limit means a sample, cut from the front of the level; no limit means the full list. Counters
// rise before the failure is thrown, so failed loads are counted too, and the switches are read
// only once the gate has opened. A finished gate left in place lets later loads straight through.
QCoro::Task<QList<KanjiData>> fakeLoad(FakeContent *c, int level, std::optional<int> limit) {
    if (c->gate) co_await *c->gate;
    if (limit) {
        ++c->sampleLoads;
        if (c->failSamples) throw StateError(QStringLiteral("samples unavailable"));
        co_return c->levels[level].mid(0, *limit);
    }
    ++c->fullLoads[level];
    if (c->failingFull.count(level)) throw StateError(QStringLiteral("level unavailable"));
    co_return QList<KanjiData>(c->levels[level]);
}

// The debug lines written while it lives.
class DebugLines {
public:
    DebugLines() {
        // The list is static and outlives the object, so lines from an earlier test have to be
        // cleared here.
        lines().clear();
        // Qt takes a plain function pointer, which a lambda can become only without captures. The
        // handler therefore reaches its list through the static lines() and not through a member.
        previous_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) {
            lines() << m;
        });
    }
    // Puts back the earlier handler, so that later tests log as before.
    ~DebugLines() { qInstallMessageHandler(previous_); }
    static QStringList &lines() {
        static QStringList l;
        return l;
    }
    // Matches the start of a line only, since the text of the error follows the fixed part.
    bool contains(const QString &prefix) const {
        for (const QString &l : lines())
            if (l.startsWith(prefix)) return true;
        return false;
    }

private:
    QtMessageHandler previous_;
};

// One recorded call of the finish, holding the four arguments the controller passed.
struct FinishCall {
    QSet<QString> known;
    Instant now;
    std::optional<PlacementResult> placement;
    AppSettings settings;
};

struct FakeService {
    std::vector<FinishCall> calls;
    bool fail = false;
    std::optional<QFuture<void>> gate;
};

// The call comes by value, so the coroutine owns it while it waits at the gate. It is recorded
// before the failure is thrown; a failed finish therefore counts in calls as well.
QCoro::Task<void> fakeComplete(FakeService *s, FinishCall call) {
    if (s->gate) co_await *s->gate;
    s->calls.push_back(call);
    if (s->fail) throw StateError(QStringLiteral("disk full"));
}

// Drives a real controller over the two fakes. The controller is declared last among the members
// and so destroyed first, because its callbacks point into the fixture.
class OnboardingControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // N5: 20 kanji in standard order; N4: 3; the others 2 each.
        const char *n5[] = {"日", "本", "木", "人", "休", "一", "山", "水", "火", "金",
                            "土", "月", "上", "下", "中", "大", "小", "右", "左", "円"};
        const char *n5en[] = {"day", "book", "tree", "person", "rest", "one", "mountain", "water", "fire", "gold",
                              "earth", "moon", "up", "down", "middle", "big", "small", "right", "left", "yen"};
        // Twenty kanji are more than the fifteen the test samples, so N5 has five that no sample
        // shows. The smaller levels fit into their sample whole.
        for (int i = 0; i < 20; ++i) content.levels[5] << kanji(n5[i], 5, {n5en[i]});
        content.levels[4] = {kanji("会", 4, {"meet"}), kanji("医", 4, {"doctor"}), kanji("駅", 4, {"station"})};
        content.levels[3] = {kanji("政", 3, {"politics"}), kanji("議", 3, {"debate"})};
        content.levels[2] = {kanji("党", 2, {"party"}), kanji("協", 2, {"cooperation"})};
        content.levels[1] = {kanji("朕", 1, {"majestic plural"}), kanji("璽", 1, {"seal"})};
        make();
    }
    // Builds the controller with callbacks that reach the fixture's fields when they are called,
    // so changing now, the gates or the failure switches later still takes effect.
    void make() {
        OnboardingController::Deps deps;
        deps.clock = [this] {
            ++clockReads;
            return now;
        };
        // The lambda only returns the task of a free function that holds a plain pointer to
        // content. Were the lambda a coroutine itself, its captures would vanish with the
        // controller while a load still waits, as happens in the last test.
        deps.levelKanji = [this](int level, std::optional<int> limit) { return fakeLoad(&content, level, limit); };
        deps.complete = [this](QSet<QString> known, Instant at, std::optional<PlacementResult> p, AppSettings s) {
            return fakeComplete(&service, FinishCall{std::move(known), at, std::move(p), std::move(s)});
        };
        c = std::make_unique<OnboardingController>(std::move(deps));
        c->setFinishedHook([this] { ++finished; });
        c->setFinishFailedHook([this] { ++finishFailed; });
    }
    const OnboardingState &s() const { return c->state(); }
    // Takes the shortest way to the goal step. A failed ASSERT in this and the other helpers ends
    // the helper only, and the calling test goes on.
    void toGoal(KanaScope scope = KanaScope::none) {
        c->start();
        c->chooseKanaScope(scope);
        c->continueFromKana();
        ASSERT_EQ(s().step, OnboardingStep::goal);
    }
    void run(QCoro::Task<> task) { await(std::move(task)); }
    // Marks the first `n` kanji of the sample shown.
    void mark(int n) {
        // These are toggles: marking the same page twice would take the marks away again. The
        // sample is in level order, so mark(2) on N5 means 日 and 本.
        for (int i = 0; i < n; ++i) c->togglePlacement(c->currentSample()->at(i).literal);
    }
    // Answers the current question: right or wrong.
    void answer(bool right) {
        const VerificationQuestion *q = c->currentQuestion();
        ASSERT_TRUE(q);
        const int rightIndex = int(q->options.indexOf(q->answer));
        // A wrong answer is the option after the right one, wrapping at the end: with the right
        // one at 3 of 4, (3 + 1) mod 4 picks 0. It needs two options or more, which holds because
        // a kanji without a distractor gets no question.
        c->chooseOption(right ? rightIndex : (rightIndex + 1) % int(q->options.size()));
    }
    // From the goal step with target N4: marks `n5Marks` on N5 and the first N4 kanji, answers
    // every question right except the first when `firstWrong`.
    void takeTest(int n5Marks, bool firstWrong) {
        // Target N4 gives two pages, N5 first and then N4, hence the two calls of
        // nextPlacementLevel. The first question is about 日, the first mark on N5, so that is the
        // one firstWrong misses.
        c->setTargetLevel(4);
        run(c->startTest());
        ASSERT_EQ(s().step, OnboardingStep::placement);
        mark(n5Marks);
        run(c->nextPlacementLevel());
        mark(1);
        run(c->nextPlacementLevel());
        ASSERT_EQ(s().step, OnboardingStep::verification);
        bool first = true;
        // The last nextVerification evaluates the test and leaves the step, which ends the loop.
        while (s().step == OnboardingStep::verification) {
            answer(!(first && firstWrong));
            first = false;
            run(c->nextVerification());
        }
        ASSERT_EQ(s().step, OnboardingStep::grid);
    }

    FakeContent content;
    FakeService service;
    Instant now = localInstant(2026, 12, 15, 10, 0);
    int clockReads = 0;
    int finished = 0;
    int finishFailed = 0;
    std::unique_ptr<OnboardingController> c;
};

}  // namespace

TEST_F(OnboardingControllerTest, KanaStepNeedsAnAnswerAndFromZeroSetsN5Once) {
    c->start();
    EXPECT_EQ(s().step, OnboardingStep::kana);
    EXPECT_FALSE(s().kanaAnswer);
    c->continueFromKana();
    EXPECT_EQ(s().step, OnboardingStep::kana) << "Continua does nothing before an answer";

    // The level starts at 2. Answering "all" stands for starting from zero and moves it to 5;
    // taking that answer back does not restore the 2.
    EXPECT_EQ(s().targetLevel, 2);
    c->chooseKanaScope(KanaScope::all);
    EXPECT_EQ(s().targetLevel, 5);
    c->chooseKanaScope(KanaScope::none);
    EXPECT_EQ(s().kanaScope, KanaScope::none);
    EXPECT_EQ(s().targetLevel, 5) << "a later answer leaves the target level where it is";
    c->continueFromKana();
    EXPECT_EQ(s().step, OnboardingStep::goal);
}

TEST_F(OnboardingControllerTest, GoalAnswersAreCheckedAndSurviveGoingBack) {
    toGoal();
    c->setTargetLevel(3);
    // Levels run from 1 to 5, so 0 and 6 are ignored and the 3 stays.
    c->setTargetLevel(0);
    c->setTargetLevel(6);
    c->setDailyMinutes(30);
    c->setDailyMinutes(15);
    c->setDailyMinutes(0);
    c->setExamDate(QDate(2027, 7, 4));
    EXPECT_EQ(s().targetLevel, 3);
    EXPECT_EQ(s().dailyMinutes, 30) << "one of 10, 20 and 30 stays chosen";

    // Goal leads back to kana and kana to welcome; neither step clears an answer.
    c->back();
    c->back();
    EXPECT_EQ(s().step, OnboardingStep::welcome);
    c->start();
    EXPECT_EQ(s().kanaAnswer, KanaScope::none) << "the kana answer is still selected";
    // Continuing with the kept answer must not set the level again: it is still the 3 chosen
    // before.
    c->continueFromKana();
    EXPECT_EQ(s().targetLevel, 3);
    EXPECT_EQ(s().dailyMinutes, 30);
    EXPECT_EQ(s().examDate, QDate(2027, 7, 4));
    c->clearExamDate();
    EXPECT_FALSE(s().examDate);
}

TEST_F(OnboardingControllerTest, ExamPickerOpensThirtyDaysOnWithinFiveYears) {
    // Sixteen days remain in December, so thirty days on is 14 January, in the next year. The
    // bounds hang on the current year instead: 1 January of 2026 and the same day five years
    // later.
    now = localInstant(2026, 12, 15, 23, 30);
    toGoal();
    EXPECT_EQ(c->examPickerInitial(), QDate(2027, 1, 14)) << "15 December plus 30 days";
    EXPECT_EQ(c->examPickerFirst(), QDate(2026, 1, 1));
    EXPECT_EQ(c->examPickerLast(), QDate(2031, 1, 1));
    // Once a date is chosen the picker opens on it, not on the thirty-day default.
    c->setExamDate(QDate(2027, 12, 5));
    EXPECT_EQ(c->examPickerInitial(), QDate(2027, 12, 5));
}

TEST_F(OnboardingControllerTest, FromZeroSkipsTheTestToTheGridOfTheChosenLevels) {
    toGoal(KanaScope::all);
    c->setTargetLevel(3);
    run(c->startTest());
    EXPECT_EQ(s().step, OnboardingStep::grid);
    // A target of 3 covers each level from 5 down to 3. The skipped test still needs them, as they
    // are the levels of the grid.
    EXPECT_EQ(s().testLevels, (std::vector<int>{5, 4, 3}));
    EXPECT_EQ(content.sampleLoads, 0) << "no sample is loaded on the path from zero";
    EXPECT_EQ(s().gridLevel, 5);
    // The grid shows the full list of twenty, not a sample of fifteen.
    EXPECT_EQ(c->gridList()->size(), 20);
    EXPECT_TRUE(s().gridKnown.isEmpty());
    // No result at all, as opposed to one whose levels are all unknown: the finish passes this
    // difference on to the service.
    EXPECT_FALSE(s().placementResult);

    c->back();
    EXPECT_EQ(s().step, OnboardingStep::goal) << "a skipped test leads back to the goal";
}

TEST_F(OnboardingControllerTest, QuestionsTakeTheFirstThreeOtherMeaningsAndRotateByTheHash) {
    // The options begin as the right meaning followed by the distractors in list order, and start
    // at index hash mod size. For 人 that is person, day, book, tree, started at 1.
    const QList<KanjiData> &n5 = content.levels[5];
    // 人 hashes to 1063317741, 1 modulo 4: the distractors first, then the right meaning.
    auto q = verificationQuestion(5, n5[3], n5);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->options, (QStringList{"day", "book", "tree", "person"}));
    EXPECT_EQ(q->answer, "person");
    // 日 hashes to 0 modulo 4: the right meaning stays first.
    EXPECT_EQ(verificationQuestion(5, n5[0], n5)->options, (QStringList{"day", "book", "tree", "person"}));
    // 火 hashes to 2 modulo 4.
    EXPECT_EQ(verificationQuestion(5, n5[8], n5)->options, (QStringList{"book", "tree", "fire", "day"}));

    // Empty, repeated and equal meanings are no distractors; Italian meanings are preferred.
    const QList<KanjiData> odd = {kanji("本", 5, {"book"}), kanji("木", 5, {}), kanji("山", 5, {"book"}),
                                  kanji("川", 5, {"river"}, {"fiume", "corso d'acqua"}, "draft"),
                                  kanji("水", 5, {"river"}, {"fiume", "corso d'acqua"}, "draft")};
    // 本 hashes to 698285259, 1 modulo 2: the one distinct other meaning first.
    EXPECT_EQ(verificationQuestion(5, odd[0], odd)->options, (QStringList{"fiume, corso d'acqua", "book"}));
    // 木 has no meaning and 山 has the same one as 本, so the right answer would stand alone.
    EXPECT_FALSE(verificationQuestion(5, odd[0], {odd[0], odd[1], odd[2]})) << "no usable distractor";
}

TEST_F(OnboardingControllerTest, ThirteenOfFifteenMakeTheLevelKnownAndAWrongAnswerStillCounts) {
    toGoal();
    // Fourteen marks less the one answered wrongly leave 13 of 15, about 87 %. On N4 one mark of
    // three is far below the bar.
    takeTest(14, /*firstWrong=*/true);
    ASSERT_TRUE(s().placementResult);
    const auto &levels = s().placementResult->levels;
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].jlpt, 5);
    EXPECT_TRUE(levels[0].levelKnown) << "13 of 15 is at least 85 %";
    EXPECT_EQ(levels[0].verifiedCount, 5) << "only the first five marks are asked";
    EXPECT_EQ(levels[0].verifiedCorrect, 4);
    EXPECT_FALSE(levels[1].levelKnown);
    // The whole N5 list (the wrongly answered 日 and the unsampled kanji too) and 会.
    EXPECT_EQ(s().gridKnown.size(), 21);
    EXPECT_TRUE(s().gridKnown.contains(u("円")));
    EXPECT_TRUE(s().gridKnown.contains(u("会")));
    // Five for N5, where the limit cuts the fourteen marks, and one for 会.
    EXPECT_EQ(s().questions.size(), 6);
    EXPECT_EQ(content.fullLoads[5], 1) << "each full level is fetched once";
    EXPECT_EQ(content.fullLoads[4], 1);
}

TEST_F(OnboardingControllerTest, TwelveKnownPresetOnlyThoseAndTheWrongOneIsLeftOut) {
    toGoal();
    // One mark fewer than before: 13 less the wrong answer is 12 of 15, exactly 80 %. The marks
    // reach from 日 to 上, the thirteenth kanji, and 下 is the first one left out.
    takeTest(13, /*firstWrong=*/true);
    EXPECT_FALSE(s().placementResult->levels[0].levelKnown) << "12 of 15 is under 85 %";
    EXPECT_FALSE(s().gridKnown.contains(u("日"))) << "answered wrongly";
    EXPECT_TRUE(s().gridKnown.contains(u("本")));
    EXPECT_TRUE(s().gridKnown.contains(u("上"))) << "marked without a question counts as known";
    EXPECT_FALSE(s().gridKnown.contains(u("下"))) << "not marked";
    EXPECT_EQ(s().gridKnown.size(), 13) << "the 12 of N5 and 会";
}

TEST_F(OnboardingControllerTest, NothingMarkedEvaluatesAtOnce) {
    toGoal();
    c->setTargetLevel(4);
    run(c->startTest());
    run(c->nextPlacementLevel());
    // Without marks there are no questions, so leaving the last page goes past the verification to
    // the grid. A result is still made, with each level unknown.
    run(c->nextPlacementLevel());
    EXPECT_EQ(s().step, OnboardingStep::grid);
    EXPECT_TRUE(s().gridKnown.isEmpty());
    for (const auto &l : s().placementResult->levels) EXPECT_FALSE(l.levelKnown);
}

TEST_F(OnboardingControllerTest, GridMarksSpanLevelsAndAConfirmAgainReplacesThem) {
    toGoal();
    takeTest(2, false);
    // 日 and 本 from N5 and 会 from N4; the two toggles that follow add 駅 and 円.
    EXPECT_EQ(s().gridKnown.size(), 3);
    run(c->chooseGridLevel(4));
    c->toggleGrid(u("駅"));
    run(c->chooseGridLevel(5));
    c->toggleGrid(u("円"));
    EXPECT_EQ(s().gridKnown.size(), 5) << "the count covers every level";

    // Back from the grid passes over the verification and lands on the marks, which are still
    // there.
    c->back();
    EXPECT_EQ(s().step, OnboardingStep::placement);
    EXPECT_EQ(s().levelIndex, 1) << "back to the last test level";
    c->togglePlacement(u("医"));
    run(c->nextPlacementLevel());
    while (s().step == OnboardingStep::verification) {
        answer(true);
        run(c->nextVerification());
    }
    EXPECT_EQ(s().questions.size(), 4) << "rebuilt from the current marks";
    // The four marks are all confirmed, but 2 of 15 and 2 of 3 stay below 85 %, so neither level
    // is filled in. 駅 and 円, set by hand in the grid, are gone.
    EXPECT_EQ(s().gridKnown, (QSet<QString>{u("日"), u("本"), u("会"), u("医")})) << "hand marks replaced";
}

TEST_F(OnboardingControllerTest, ASecondPressWhileQuestionsAreBuiltDoesNothing) {
    toGoal();
    c->setTargetLevel(5);
    run(c->startTest());
    mark(3);
    QPromise<void> gate;
    gate.start();
    // Set only after startTest, so the sample loads freely and the full list is the load that
    // waits. Target 5 makes N5 the last page, so the next press builds the questions.
    content.gate = gate.future();
    // A QCoro task runs at once up to its first real wait, so the busy flag is already set when
    // the call returns.
    auto first = c->nextPlacementLevel();
    EXPECT_TRUE(s().testBusy);
    auto second = c->nextPlacementLevel();
    c->back();
    c->togglePlacement(u("山"));
    EXPECT_EQ(s().step, OnboardingStep::placement);
    EXPECT_FALSE(s().selfKnown.contains(u("山"))) << "marks are frozen while busy";
    // Opening the gate lets the first task go on. Both tasks are awaited before the checks, so a
    // second build would have shown itself by then.
    gate.finish();
    await(std::move(first));
    await(std::move(second));
    EXPECT_EQ(s().step, OnboardingStep::verification);
    EXPECT_EQ(s().questions.size(), 3) << "one question per mark, not two";
    EXPECT_EQ(content.fullLoads[5], 1);
    EXPECT_FALSE(s().testBusy);

    // The same on the last question: the evaluation runs once.
    while (!c->isLastQuestion()) {
        answer(true);
        run(c->nextVerification());
    }
    answer(true);
    content.failingFull.insert(5);  // would fail if the level were fetched again
    // Both tasks are started before either is awaited, so the second press meets the first one's
    // work if that has not ended yet.
    auto e1 = c->nextVerification();
    auto e2 = c->nextVerification();
    await(std::move(e1));
    await(std::move(e2));
    EXPECT_EQ(s().step, OnboardingStep::grid);
}

TEST_F(OnboardingControllerTest, FailedLoadsGiveTheButtonsBack) {
    DebugLines debug;
    toGoal();
    content.failSamples = true;
    run(c->startTest());
    EXPECT_EQ(s().step, OnboardingStep::goal);
    EXPECT_FALSE(s().testBusy);
    EXPECT_TRUE(debug.contains("Test d'ingresso non disponibile: "));
    // Without this the message of the first failure would satisfy the check on the second.
    DebugLines::lines().clear();

    content.failSamples = false;
    c->setTargetLevel(4);
    run(c->startTest());
    mark(1);
    run(c->nextPlacementLevel());
    // No N4 kanji is marked, yet the failure of its list holds the page: the full list is fetched
    // for this level too.
    content.failingFull.insert(4);
    run(c->nextPlacementLevel());
    EXPECT_EQ(s().step, OnboardingStep::placement) << "stays on the last page";
    EXPECT_TRUE(c->isLastTestLevel());
    EXPECT_FALSE(s().testBusy) << "the button is enabled again";
    EXPECT_TRUE(debug.contains("Test d'ingresso non disponibile: ")) << DebugLines::lines().join('|').toStdString();

    content.failingFull.clear();
    // The N5 mark has outlived the failure, so the same press now leads to a question.
    run(c->nextPlacementLevel());
    EXPECT_EQ(s().step, OnboardingStep::verification);
}

TEST_F(OnboardingControllerTest, AGridLevelThatFailsToLoadIsRetriedWhenChosenAgain) {
    DebugLines debug;
    toGoal();
    c->setTargetLevel(3);
    content.failingFull.insert(3);
    run(c->skipTest());
    run(c->chooseGridLevel(3));
    EXPECT_FALSE(s().gridLoading);
    EXPECT_EQ(c->gridList(), nullptr) << "no tile for the level";
    EXPECT_TRUE(debug.contains("Griglia non disponibile: "));
    content.failingFull.clear();
    // The level is already the chosen one, yet choosing it again must load it. The failed attempt
    // is counted in fullLoads, hence 2 at the end.
    run(c->chooseGridLevel(3));
    ASSERT_TRUE(c->gridList());
    EXPECT_EQ(c->gridList()->size(), 2);
    EXPECT_EQ(content.fullLoads[3], 2);
}

TEST_F(OnboardingControllerTest, FinishHandsEveryAnswerToTheServiceWithOneReadingOfTheClock) {
    toGoal(KanaScope::katakana);
    c->setTargetLevel(4);
    c->setExamDate(QDate(2027, 7, 4));
    c->setDailyMinutes(10);
    takeTest(2, false);
    // Earlier steps may read the clock too, so only the difference over the finish is compared. A
    // second reading could give the service a time other than the one used elsewhere.
    const int readsBefore = clockReads;
    run(c->finish());
    ASSERT_EQ(service.calls.size(), 1u);
    EXPECT_EQ(clockReads - readsBefore, 1);
    const FinishCall &call = service.calls[0];
    EXPECT_EQ(call.now, now);
    EXPECT_EQ(call.known, s().gridKnown);
    ASSERT_TRUE(call.placement);
    EXPECT_EQ(call.placement->levels.size(), 2u);
    EXPECT_EQ(call.settings.targetLevel, 4);
    // The date is held as a day in the state and as an instant in the settings, so it is turned
    // back into a local day for the comparison.
    EXPECT_EQ(toLocalDateTime(*call.settings.examDate).date(), QDate(2027, 7, 4));
    EXPECT_EQ(call.settings.dailyMinutes, 10);
    EXPECT_EQ(call.settings.kanaScope, KanaScope::katakana);
    // The onboarding does not ask for the values from here on, so they are handed over as
    // defaults.
    EXPECT_EQ(call.settings.themeMode, AppThemeMode::system);
    EXPECT_EQ(call.settings.japaneseFontScale, 1.0);
    EXPECT_FALSE(call.settings.reduceAnimations);
    EXPECT_FALSE(call.settings.lastExportAt);
    EXPECT_FALSE(call.settings.contentVersion);
    EXPECT_EQ(finished, 1);
}

TEST_F(OnboardingControllerTest, AFailedFinishReturnsToTheGridAndTheNextPressRunsItAgain) {
    DebugLines debug;
    toGoal();
    run(c->skipTest());
    c->toggleGrid(u("日"));
    c->toggleGrid(u("山"));
    service.fail = true;
    // The gate keeps the save open long enough to see the saving step and to press a second time
    // during it.
    QPromise<void> gate;
    gate.start();
    service.gate = gate.future();
    auto first = c->finish();
    EXPECT_EQ(s().step, OnboardingStep::saving);
    auto second = c->finish();  // the saving view has no control; a stray call is ignored
    gate.finish();
    await(std::move(first));
    await(std::move(second));
    // The one call is the failed one, recorded before it threw; the second press added none.
    EXPECT_EQ(service.calls.size(), 1u);
    EXPECT_EQ(s().step, OnboardingStep::grid);
    EXPECT_FALSE(s().saving);
    EXPECT_EQ(s().gridKnown, (QSet<QString>{u("日"), u("山")})) << "every mark intact";
    EXPECT_EQ(finishFailed, 1);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(debug.contains("Configurazione iniziale non salvata: StateError: disk full"))
        << DebugLines::lines().join('|').toStdString();

    service.fail = false;
    // The failure switch and the gate are both lifted, so the next finish runs through with the
    // marks kept from before.
    service.gate.reset();
    run(c->finish());
    EXPECT_EQ(service.calls.size(), 2u);
    EXPECT_EQ(finished, 1);
}

TEST_F(OnboardingControllerTest, AControllerGoneMidWaitTouchesNothing) {
    toGoal();
    QPromise<void> gate;
    gate.start();
    content.gate = gate.future();
    auto pending = c->startTest();
    // The controller dies while its load is held at the gate. When the gate opens the task resumes
    // without it and has to end without using its state or throwing. The fake content belongs to
    // the fixture and is still there.
    c.reset();
    gate.finish();
    EXPECT_NO_THROW(await(std::move(pending)));
}
