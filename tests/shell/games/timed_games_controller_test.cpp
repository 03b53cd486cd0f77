// The rules the kana intruder and the reading race add to the timed round: what is correct, which
// card an answer reviews under which tag, and the count of irregular readings guessed.
#include "../daily_fixture.h"

#include "features/games/common/game_answer_recording.h"
#include "features/games/common/timer_service.h"
#include "features/games/kana_intrusion/kana_intrusion_controller.h"
#include "features/games/reading_race/reading_race_controller.h"

#include <deque>

namespace mirelto::testing {
namespace {

using namespace std::chrono_literals;

// Hands out the questions it was given, in turn.
class QueuedRaceSource final : public ReadingRaceQuestionSource {
public:
    std::deque<ReadingRaceQuestion> queue;
    QCoro::Task<bool> isAvailable() override { co_return true; }
    // Ignores the excluded keys, so a test can queue the same word twice.
    QCoro::Task<std::optional<ReadingRaceQuestion>> nextQuestion(QSet<QString>) override {
        // An empty queue means that there is no further question, as with a real source that has
        // nothing left.
        if (queue.empty()) co_return std::nullopt;
        ReadingRaceQuestion q = queue.front();
        queue.pop_front();
        co_return q;
    }
};

// Runs the controllers on a clock that moves only when a test advances it, while the answers go
// through a real recorder into the progress database, where the tests read them back.
class TimedGamesControllerTest : public DailyTest {
protected:
    void SetUp() override {
        DailyTest::SetUp();
        // Controllers take both their clock and their timers from this one object, so a single
        // advance moves the measured answer time and the time-outs together.
        timers = std::make_shared<ManualTimerService>(now);
        // The fixture owns the repository and the scheduler, so both shared pointers get a deleter
        // that does nothing; the default one would delete them a second time. The recorder must
        // therefore not be used once the fixture is torn down.
        std::shared_ptr<ProgressRepository> p(progress.get(), [](ProgressRepository *) {});
        std::shared_ptr<const Scheduler> s(&scheduler, [](const Scheduler *) {});
        recorder = std::make_shared<GameAnswerRecorder>(p, s);
    }
    // Stamps the cards with the manual clock, the same one that times the answers.
    void cards(CardType type, const QStringList &keys) {
        QList<CardRecord> list;
        for (const QString &k : keys) list.push_back(DailyChallengeService::newCard(type, k, timers->now()));
        await(progress->insertCardsIfAbsent(list));
    }
    // (type, key, source, rating) of every review log, oldest first.
    QStringList reviewLogs() {
        QStringList out;
        for (const sql::ResultRow &r : await(progressDb->customSelect(
                 u"SELECT item_type, element_key, source, rating FROM review_logs ORDER BY id"_qs)))
            out << u"%1 %2 %3 %4"_qs.arg(std::get<QString>(r.values[0]), std::get<QString>(r.values[1]),
                                        std::get<QString>(r.values[2]))
                       .arg(std::get<std::int64_t>(r.values[3]));
        return out;
    }
    static QString wrongOption(const QStringList &options, const QString &answer) {
        for (const QString &o : options)
            if (o != answer) return o;
        return {};
    }

    std::shared_ptr<ManualTimerService> timers;
    std::shared_ptr<GameAnswerRecorder> recorder;
};

TEST_F(TimedGamesControllerTest, KanaAnswersReviewTheSoundCardOfTheTarget) {
    configure(KanaScope::all);
    cards(CardType::soundToKana, {u"か"_qs, u"き"_qs, u"く"_qs, u"け"_qs});
    auto source = std::make_shared<KanaIntrusionGameService>(*progress, KanaScope::all,
                                                             std::make_shared<SeededRandomSource>(2));
    KanaIntrusionController controller(source, timers->clock(), timers, recorder);
    const auto first = await(controller.build());
    ASSERT_EQ(first.phase, IntrusionPhase::playing);
    // Copied out, because next() moves the controller on to another question and the target is
    // needed again for the log check at the end.
    const KanaEntry target = first.question->target;

    timers->advance(2s);  // easy: under 2.5 s
    await(controller.answer(target.literal));
    EXPECT_TRUE(controller.state()->feedback->correct);
    EXPECT_EQ(controller.state()->score, 1);
    await(controller.next());
    const KanaEntry second = controller.state()->question->target;
    EXPECT_NE(second.literal, target.literal);
    QString wrong;
    // Keeps the last option that is not the target; which wrong one it is does not matter.
    for (const KanaEntry &o : controller.state()->question->options)
        if (o.literal != second.literal) wrong = o.literal;
    // A wrong answer is logged as again, whatever the time taken.
    timers->advance(3s);
    await(controller.answer(wrong));
    EXPECT_FALSE(controller.state()->feedback->correct);
    EXPECT_EQ(*controller.state()->feedback->selected, wrong);

    const int easy = static_cast<int>(Rating::easy);
    const int again = static_cast<int>(Rating::again);
    // One row per answer, each under the target that was asked: the wrong answer counts against
    // the second target, not against the kana that was chosen.
    EXPECT_EQ(reviewLogs(), (QStringList{u"soundToKana %1 kanaIntrusion %2"_qs.arg(target.literal).arg(easy),
                                         u"soundToKana %1 kanaIntrusion %2"_qs.arg(second.literal).arg(again)}));
}

TEST_F(TimedGamesControllerTest, RaceCountsOnlyRightIrregularAnswersAndReviewsTheMatchingCard) {
    // Only 日 and 今日 get a card. 大人 is asked without one, to show that an answer can count in the
    // round and still review nothing.
    cards(CardType::kanjiReading, {u"日"_qs});
    cards(CardType::vocabReading, {u"今日|きょう"_qs});
    const KanjiData hi = *content->kanji(u"日"_qs);
    const VocabData kyou{u"今日|きょう"_qs, u"今日"_qs, u"きょう"_qs, 5, {u"today"_qs}, {}};
    const VocabData otona{u"大人|おとな"_qs, u"大人"_qs, u"おとな"_qs, 5, {u"adult"_qs}, {}};
    const QStringList hiOptions{u"ニチ"_qs, u"ホン"_qs, u"モク"_qs, u"ジン"_qs};
    auto source = std::make_shared<QueuedRaceSource>();
    // The last question repeats 今日 after it was answered, which brings its card up for a second
    // review on the same day.
    source->queue = {
        ReadingRaceQuestion::ofKanji(u"ニチ"_qs, hiOptions, hi),
        ReadingRaceQuestion::ofIrregular(u"きょう"_qs, {u"こんにち"_qs, u"きょう"_qs, u"いまひ"_qs, u"こんび"_qs}, kyou),
        ReadingRaceQuestion::ofIrregular(u"おとな"_qs, {u"おとな"_qs, u"だいじん"_qs, u"たいじん"_qs, u"おおひと"_qs}, otona),
        ReadingRaceQuestion::ofIrregular(u"きょう"_qs, {u"こんにち"_qs, u"きょう"_qs, u"いまひ"_qs, u"こんび"_qs}, kyou),
    };
    ReadingRaceController controller(source, timers->clock(), timers, recorder);
    await(controller.build());

    // A right kanji answer, a right irregular one, a wrong irregular one, an irregular time-out.
    timers->advance(3s);
    // Three seconds is past the 2.5 s limit for easy, so a right answer is logged as good.
    await(controller.answer(u"ニチ"_qs));
    await(controller.next());
    timers->advance(3s);
    await(controller.answer(u"きょう"_qs));
    await(controller.next());
    timers->advance(3s);
    await(controller.answer(u"だいじん"_qs));
    EXPECT_FALSE(controller.state()->feedback->correct);
    await(controller.next());
    timers->advance(10s);
    // Nothing awaits the time-out, so the test spins until it has been handled. The question was
    // still open before the advance, so only the time-out can bring the feedback phase.
    spinUntil([&] { return controller.state()->phase == IntrusionPhase::feedback; });
    EXPECT_TRUE(controller.state()->feedback->timedOut);

    // The score counts both right answers, 日 and the first 今日, while answered also includes the
    // wrong one and the time-out.
    EXPECT_EQ(controller.state()->score, 2);
    EXPECT_EQ(controller.state()->answered, 4);
    // Only the first 今日 counts here: the right answer for 日 is not irregular, 大人 was answered
    // wrongly, and the last question ran out of time.
    EXPECT_EQ(controller.state()->categoryCounts.value(kReadingRaceIrregularCount), 1);
    // 大人 has no card: its answer reviews nothing. 今日 was reviewed once today already.
    const int good = static_cast<int>(Rating::good);
    EXPECT_EQ(reviewLogs(), (QStringList{u"kanjiReading 日 readingRace %1"_qs.arg(good),
                                         u"vocabReading 今日|きょう readingRace %1"_qs.arg(good)}));
    // Every answer adds its whole seconds to the day, reviewed or not.
    EXPECT_EQ(scalar(u"SELECT sum(study_seconds) FROM study_days"_qs), 3 + 3 + 3 + 10);
}

}  // namespace
}  // namespace mirelto::testing
