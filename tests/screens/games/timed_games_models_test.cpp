// What the two timed game screens show of a round state: prompts, options, feedback lines and
// result rows.
#include "features/games/kana_intrusion/kana_intrusion_vm.h"
#include "features/games/reading_race/reading_race_controller.h"
#include "features/games/reading_race/reading_race_vm.h"

#include <gtest/gtest.h>

namespace mirelto {
namespace {

// Checks how the view models of the two timed games turn a hand-built IntrusionRoundUiState into
// what the screen shows. A test sets phase, question and feedback itself, then calls a pure
// mapping such as readingRaceRoundModel, so no controller, timer or window takes part. The state
// is edited in place between checks, so the models have to be built again after an edit. wrongPick
// fills the feedback of a picked wrong answer: not correct, not timed out, and the picked text.
IntrusionAnswerFeedback wrongPick(const QString &text) { return {false, false, text}; }

TEST(ReadingRaceModels, FeedbackShowsEveryReadingOfTheKanjiAndTheWordsReadingInHiragana) {
    // The kun readings are in dictionary form: a dot before the okurigana and a hyphen on a suffix
    // reading. The expected line turns はな.す into はな(す) and drops the hyphen of -ばなし. An Italian
    // meaning is present, so it is shown in place of the English one, and its draft mark is passed
    // on.
    KanjiData hana{u"話"_qs, 13, 5, {u"ワ"_qs}, {u"はな.す"_qs, u"-ばなし"_qs}, {u"talk"_qs}, {u"parlare"_qs}, u"draft"_qs, {}};
    IntrusionRoundUiState<ReadingRaceQuestion> s;
    s.phase = IntrusionPhase::feedback;
    s.question = ReadingRaceQuestion::ofKanji(u"はな(す)"_qs, {u"ワ"_qs, u"はな(す)"_qs, u"き"_qs, u"み"_qs}, hana);
    s.feedback = wrongPick(u"き"_qs);
    ReadingRaceDetailModel d = readingRaceDetail(s);
    EXPECT_FALSE(d.irregular);
    EXPECT_EQ(d.prompt, u"話"_qs);
    EXPECT_EQ(d.kanjiQuestion, u"Quale di queste è una lettura di 話?"_qs);
    EXPECT_EQ(d.onReadings, u"ワ"_qs);
    EXPECT_EQ(d.kunReadings, u"はな(す), ばなし"_qs);
    EXPECT_EQ(d.meanings, QStringList{u"parlare"_qs});
    EXPECT_TRUE(d.meaningDraft);
    const TimedRoundModel m = readingRaceRoundModel(s);
    EXPECT_EQ(m.questionLine, QString());
    EXPECT_EQ(m.feedbackTitle, u"Non proprio"_qs);
    EXPECT_EQ(m.feedbackDetail, u"La risposta giusta era はな(す)."_qs);
    ASSERT_EQ(m.options.size(), 4);
    EXPECT_TRUE(m.options[1].isTarget);
    EXPECT_TRUE(m.options[2].isSelected);

    // Without kun readings the block has nothing to show.
    hana.kunReadings.clear();
    s.question = ReadingRaceQuestion::ofKanji(u"ワ"_qs, {u"ワ"_qs, u"キ"_qs, u"ミ"_qs, u"ソ"_qs}, hana);
    EXPECT_EQ(readingRaceDetail(s).kunReadings, QString());

    // No Italian meaning is given here, so the detail has to fall back to "today" and say so
    // through meaningEnglish.
    const VocabData kyou{u"今日|きょう"_qs, u"今日"_qs, u"キョウ"_qs, 5, {u"today"_qs}, {}};
    s.question = ReadingRaceQuestion::ofIrregular(u"きょう"_qs, {u"きょう"_qs, u"こんにち"_qs, u"いまひ"_qs, u"こんび"_qs}, kyou);
    s.feedback = IntrusionAnswerFeedback{true, false, u"きょう"_qs};
    d = readingRaceDetail(s);
    EXPECT_TRUE(d.irregular);
    EXPECT_EQ(d.prompt, u"今日"_qs);
    EXPECT_EQ(d.reading, u"きょう"_qs);
    EXPECT_TRUE(d.meaningEnglish);
    // A right answer needs no correction, so the detail line is empty.
    EXPECT_EQ(readingRaceRoundModel(s).feedbackDetail, QString());
}

TEST(ReadingRaceModels, ResultCountsSpecialReadingsAndLeavesOutTheBestStreak) {
    IntrusionRoundUiState<ReadingRaceQuestion> s;
    s.phase = IntrusionPhase::finished;
    s.score = 5;
    s.answered = 9;
    s.bestStreak = 4;
    // Builds the model from s again at each call, so the count inserted further down shows up in
    // the next call.
    auto rows = [&] {
        QStringList out;
        for (const GameResultRowData &r : readingRaceRoundModel(s).resultRows) out << r.key + u"="_qs + r.value;
        return out;
    };
    // The special row is there with 0 even when the count map has no entry. The best streak of 4
    // must give no row.
    EXPECT_EQ(rows(), (QStringList{u"readingRace.result.correct=5"_qs, u"readingRace.result.special=0"_qs,
                                   u"readingRace.result.total=9"_qs}));
    s.categoryCounts.insert(kReadingRaceIrregularCount, 2);
    EXPECT_EQ(rows().at(1), u"readingRace.result.special=2"_qs);
}

TEST(KanaIntrusionModels, PromptIsTheCanonicalRomajiAndTheOptionsAreTheKana) {
    // The entry needs alternative spellings, or the test could not tell that the prompt takes the
    // canonical one.
    const KanaEntry shi = *findKana(u"し");
    ASSERT_FALSE(shi.alternatives.isEmpty());
    IntrusionRoundUiState<KanaIntrusionQuestion> s;
    s.phase = IntrusionPhase::feedback;
    // The target sits second among the options, which is why options[1] is expected to carry the
    // target mark.
    s.question = KanaIntrusionQuestion{shi, {*findKana(u"さ"), shi, *findKana(u"ち"), *findKana(u"き")}};
    // A time-out: not correct, timed out, and no picked option.
    s.feedback = IntrusionAnswerFeedback{false, true, std::nullopt};
    EXPECT_EQ(kanaIntrusionPrompt(s), u"shi"_qs);
    const TimedRoundModel m = kanaIntrusionRoundModel(s);
    EXPECT_EQ(m.questionLine, u"Quale kana si legge così?"_qs);
    EXPECT_EQ(m.feedbackTitle, u"Tempo scaduto"_qs);
    EXPECT_EQ(m.feedbackDetail, u"Il kana giusto era し."_qs);
    QStringList shown;
    for (const TimedOptionModel &o : m.options) {
        shown << o.display;
        EXPECT_FALSE(o.isSelected) << "nothing is picked after a time-out";
    }
    EXPECT_EQ(shown, (QStringList{u"さ"_qs, u"し"_qs, u"ち"_qs, u"き"_qs}));
    EXPECT_TRUE(m.options[1].isTarget);
}

}  // namespace
}  // namespace mirelto
