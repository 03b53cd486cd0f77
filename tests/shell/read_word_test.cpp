/*
 * Checks the read-word game from the bottom up: which kana words a learner can read, how a round
 * is drawn from them, and how the controller plays that round. The first tests call the pure
 * functions with hand-made kana sets and word lists, and the service tests draw rounds from the
 * fixture's content and progress. The controller tests replace the service with a scripted source,
 * the clock with a field and the write of study time with a callback that can be made to fail.
 * Round contents are compared as sets or counts, since the draw is random.
 */
#include "features/games/read_word/read_word_controller.h"
#include "features/games/read_word/read_word_round.h"

#include "domain/errors.h"
#include "domain/kana_table.h"
#include "domain/kana_text.h"
#include "domain/random_source.h"
#include "games_fixture.h"

#include <gtest/gtest.h>

namespace mirelto {
namespace {

using testing::await;

QSet<QString> kana(const QStringList &l) { return QSet<QString>(l.cbegin(), l.cend()); }

TEST(KanaSequenceIntroduced, EverySyllableMustBeIntroducedInItsOwnForm) {
    // ゃ and きゃ are left out on purpose, while the small tsu is present in its katakana form only.
    // きって must still pass, so the hiragana small tsu is not looked up as a syllable of its own.
    const QSet<QString> known = kana({"き", "て", "く", "す", "し", "ん", "パ", "ン", "コ", "ー", "ッ", "プ"});
    struct Case {
        const char *text;
        bool introduced;
    };
    // コップ passes because ッ is followed by the known プ, and すしー because the long mark follows し.
    // Empty text counts as not introduced, so it can't slip through as a word with nothing left to
    // check.
    const Case cases[] = {
        {"", false},
        {"きって", true},      // the small tsu needs only the syllable after it
        {"きっ", false},       // nothing to double
        {"きっさ", false},     // さ is not introduced
        {"すし", true},
        {"すしー", true},
        {"ーき", false},       // a long mark needs a syllable before it
        {"きっー", false},     // not after a small tsu either
        {"コーン", true},      // the long mark after コ, then the katakana nasal
        {"きゃく", false},     // きゃ needs its own entry
        {"ぁき", false},       // a small vowel on its own is no entry of the table
        {"きん", true},
        {"パン", true},
        {"コップ", true},
        {"すa", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(isKanaSequenceIntroduced(QString::fromUtf8(c.text), known), c.introduced);
    }
    // A contracted syllable is looked up as one entry: きゃ and く are enough, but き, ゃ and く as
    // three entries are not.
    EXPECT_TRUE(isKanaSequenceIntroduced(QStringLiteral("きゃく"), kana({"きゃ", "く"})));
    EXPECT_FALSE(isKanaSequenceIntroduced(QStringLiteral("きゃく"), kana({"き", "ゃ", "く"})));
}

// The id doubles as the only English gloss. The level defaults to N5, the primary level in these
// tests, and fallback words pass 4.
VocabData word(const QString &id, const QString &written, const QString &reading, int jlpt = 5) {
    VocabData v;
    v.id = id;
    v.written = written;
    v.reading = reading;
    v.jlpt = jlpt;
    v.glossesEn = {id};
    return v;
}

// Every hiragana and katakana of the table: any kana word is readable.
QSet<QString> everyKana() {
    QSet<QString> all;
    for (const KanaEntry &e : kanaTable()) all.insert(e.literal);
    return all;
}

int katakanaCount(const QList<ReadWord> &words) {
    return static_cast<int>(std::count_if(words.begin(), words.end(),
                                          [](const ReadWord &w) { return isKatakanaText(w.kana); }));
}

// Builds かな, きな, くな and so on. n may be at most 12, the length of the syllable list. Two calls
// with different prefixes give different ids but the same kana, which the duplicate test below
// relies on.
QList<VocabData> hiraganaWords(int n, const QString &prefix, int jlpt = 5) {
    static const QStringList syllables = {"か", "き", "く", "け", "こ", "さ", "し", "す", "せ", "そ", "た", "ち"};
    QList<VocabData> out;
    for (int i = 0; i < n; ++i) {
        const QString k = syllables[i] + QStringLiteral("な");
        out << word(prefix + QString::number(i), k, k, jlpt);
    }
    return out;
}
// Builds カー, キー, クー and so on, for n up to 10. The long mark is legal here because a syllable
// stands before it.
QList<VocabData> katakanaWords(int n, const QString &prefix, int jlpt = 5) {
    static const QStringList syllables = {"カ", "キ", "ク", "ケ", "コ", "サ", "シ", "ス", "セ", "ソ"};
    QList<VocabData> out;
    for (int i = 0; i < n; ++i) {
        const QString k = syllables[i] + QStringLiteral("ー");
        out << word(prefix + QString::number(i), k, k, jlpt);
    }
    return out;
}

TEST(ReadWordRound, KatakanaQuotaByScope) {
    // The first four counts say how many words to build for each level and script. The last two
    // are the expected round size and how many of its words are katakana.
    struct Case {
        const char *name;
        KanaScope scope;
        int primaryKatakana, primaryOther, fallbackKatakana, fallbackOther;
        int size, katakana;
    };
    // The katakana quota is 3 of 10 normally and half the round in katakana scope, rounded up: 7
    // words give 4. It bends when other words are short: with 8 katakana and 4 others, the 4
    // others leave 6 places for katakana. With 1 N5 and 4 N4 katakana words, only 2 of the N4 ones
    // join, making 3 beside 7 others.
    const Case cases[] = {
        {"all: 10 of which exactly 3 katakana", KanaScope::all, 5, 7, 0, 0, 10, 3},
        {"none: the same quota of 3", KanaScope::none, 5, 9, 0, 0, 10, 3},
        {"katakana scope: half the round", KanaScope::katakana, 6, 8, 0, 0, 10, 5},
        {"katakana scope, 7 in all: quota 4", KanaScope::katakana, 4, 3, 0, 0, 7, 4},
        {"too few other words: more katakana", KanaScope::all, 8, 4, 0, 0, 10, 6},
        {"N4 katakana limited to what the quota leaves", KanaScope::all, 1, 3, 4, 4, 10, 3},
        {"N4 katakana only fill when other words run out", KanaScope::all, 0, 2, 5, 1, 8, 5},
        {"no katakana at all", KanaScope::katakana, 0, 6, 0, 0, 6, 0},
        {"N5 with 8 others, N4 katakana may not overfill", KanaScope::all, 0, 8, 5, 0, 10, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fixed seed makes a failure repeatable; the expected numbers don't depend on which
        // words are drawn.
        SeededRandomSource random(5);
        const QList<VocabData> primary = katakanaWords(c.primaryKatakana, "pk") + hiraganaWords(c.primaryOther, "po");
        // Both levels use the same syllables, so one primary and four fallback katakana words
        // share カー and give four distinct words, not five.
        QList<VocabData> fallback = katakanaWords(c.fallbackKatakana, "ek", 4);
        // N4 words different from the N5 ones: ぬ-words.
        for (int i = 0; i < c.fallbackOther; ++i) {
            // 0x3042 is あ, and in Unicode the small vowels sit between the full-size ones, so a
            // step of 2 gives あ, い, う, え. A step of 1 would produce ぃ, which isn't readable on its
            // own.
            const QString k = QStringLiteral("ぬ") + QString(QChar(0x3042 + 2 * i));
            fallback << word(QStringLiteral("eo") + QString::number(i), k, k, 4);
        }
        // The fallback list goes before the primary one. Both have the same type, so swapping them
        // would compile and quietly change the result.
        const QList<ReadWord> round = selectReadWordRound(everyKana(), fallback, primary, random, c.scope);
        EXPECT_EQ(round.size(), c.size);
        EXPECT_EQ(katakanaCount(round), c.katakana);
        // A smaller set than the round would mean that some kana was dealt twice.
        QSet<QString> distinct;
        for (const ReadWord &w : round) distinct.insert(w.kana);
        EXPECT_EQ(distinct.size(), round.size());
    }
}

TEST(ReadWordRound, FallbackWordsComeInOnlyWhenThePrimaryOnesRunShort) {
    SeededRandomSource random(9);
    const QList<VocabData> primary = hiraganaWords(4, "p");
    QList<VocabData> fallback = hiraganaWords(2, "dup", 4);  // same kana as two N5 words
    fallback << word("e1", "ぬま", "ぬま", 4) << word("e2", "ぬの", "ぬの", 4) << word("e3", "ぬし", "ぬし", 4);
    const QList<ReadWord> round = selectReadWordRound(everyKana(), fallback, primary, random, KanaScope::all);
    // 4 primary words plus 5 fallback words, less かな and きな which are already there, make 7.
    ASSERT_EQ(round.size(), 7);
    QSet<QString> got;
    for (const ReadWord &w : round) got.insert(w.kana);
    EXPECT_EQ(got, kana({"かな", "きな", "くな", "けな", "ぬま", "ぬの", "ぬし"}));

    // Twelve primary words are more than the ten places of a round, so no ぬ-word from the fallback
    // may appear.
    const QList<VocabData> many = hiraganaWords(12, "m");
    const QList<ReadWord> full = selectReadWordRound(everyKana(), fallback, many, random, KanaScope::all);
    EXPECT_EQ(full.size(), 10);
    for (const ReadWord &w : full) EXPECT_FALSE(w.kana.startsWith(QStringLiteral("ぬ")));
}

TEST(ReadWordRound, UnreadableWordsAreNoCandidatesAndNothingGivesAnEmptyRound) {
    SeededRandomSource random(1);
    // Only a and d qualify. きゃく fails although き, く and や are known, since きゃ isn't, and ぁ is not
    // a syllable by itself. 山 is judged by its reading やま, so the kanji doesn't stand in the way.
    const QList<VocabData> primary = {word("a", "すし", "すし"), word("b", "きゃく", "きゃく"),
                                      word("c", "ぁ", "ぁ"), word("d", "山", "やま")};
    const auto round = selectReadWordRound(kana({"す", "し", "き", "く", "や", "ま"}), {}, primary, random,
                                           KanaScope::all);
    QSet<QString> got;
    for (const ReadWord &w : round) got.insert(w.kana);
    EXPECT_EQ(got, kana({"すし", "やま"}));
    // With no kana introduced no word is readable, and the result is an empty round, not an error.
    EXPECT_TRUE(selectReadWordRound({}, {}, primary, random, KanaScope::all).isEmpty());
}

TEST(ReadWordRound, AWordWrittenWithKanjiIsReadByItsReading) {
    const ReadWord w = readWordFromVocab(word("山|やま", "山", "やま"));
    EXPECT_EQ(w.kana, QStringLiteral("やま"));
    EXPECT_EQ(w.kanji, QStringLiteral("山"));
    EXPECT_EQ(w.canonicalRomaji(), QStringLiteral("yama"));
    const ReadWord k = readWordFromVocab(word("パン|パン", "パン", "パン"));
    EXPECT_EQ(k.kana, QStringLiteral("パン"));
    // Written form and reading are the same, so there is no kanji to show and the optional stays
    // empty.
    EXPECT_FALSE(k.kanji);
}

class ReadWordServiceTest : public testing::GamesTest {
protected:
    QSet<QString> roundKana(KanaScope scope) {
        // Built anew on each call, so that cards added between two calls are taken into account.
        // The expected pools stay below ten words, which means a round holds every candidate and
        // the set is exact.
        ReadWordGameService service(*content, *progress, scope, std::make_shared<SeededRandomSource>(4));
        QSet<QString> out;
        for (const ReadWord &w : await(service.round())) out.insert(w.kana);
        return out;
    }
};

TEST_F(ReadWordServiceTest, ReadsTheIntroducedKanaAndTheWordListsOfBothLevels) {
    EXPECT_TRUE(roundKana(KanaScope::all).isEmpty());
    addCards(CardType::kanaReading, {"す", "し", "い", "ぬ", "ね", "こ", "や", "ま"});
    // N5: すし いぬ ねこ やま (山); the N4 いぬ repeats an N5 reading and is left out.
    EXPECT_EQ(roundKana(KanaScope::all), kana({"すし", "いぬ", "ねこ", "やま"}));
    // Cards of the other kana type count as introduced too. き and て complete きって without a card
    // for the small tsu, while かわ stays out because か and わ have no card.
    addCards(CardType::soundToKana, {"き", "て"});
    EXPECT_EQ(roundKana(KanaScope::all), kana({"すし", "いぬ", "ねこ", "やま", "きって"}));
}

TEST_F(ReadWordServiceTest, TheKatakanaScopeCountsEveryHiraganaAsKnown) {
    // With only パ and ン introduced, the normal scope finds just パン. Katakana scope adds the six
    // hiragana words, but katakana itself still has to be introduced by cards.
    addCards(CardType::kanaReading, {"パ", "ン"});
    EXPECT_EQ(roundKana(KanaScope::all), kana({"パン"}));
    EXPECT_EQ(roundKana(KanaScope::katakana), kana({"すし", "いぬ", "ねこ", "やま", "かわ", "きって", "パン"}));
}

// A scripted round source.
class FixedWords final : public ReadWordSource {
public:
    QList<ReadWord> words;
    QCoro::Task<QList<ReadWord>> round() override {
        // The coroutine returns a copy, so the script survives for a later round.
        QList<ReadWord> copy = words;
        co_return copy;
    }
};

// The kana serves as its own meaning, which is enough because these tests don't check meanings.
ReadWord rw(const QString &kanaText, std::optional<QString> kanji = std::nullopt) {
    return ReadWord{kanaText, std::move(kanji), MeaningDisplay{{kanaText}, MeaningLanguage::italian, false}};
}

// Runs a real controller on scripted words. A test moves time by changing now, and reads from
// times what the controller tried to store and succeeded in storing.
class ReadWordControllerTest : public ::testing::Test {
protected:
    void make(QList<ReadWord> words) {
        source->words = std::move(words);
        // A new controller for each call, so counts and phase start afresh; times is not cleared.
        controller = std::make_unique<ReadWordController>(
            source,
            [this](Micros elapsed, Instant) -> QCoro::Task<> {
                // Thrown before the push, so a failed write leaves no entry in times.
                if (failWrite) throw StateError(QStringLiteral("write failed"));
                times.push_back(elapsed);
                // Makes the lambda a coroutine even without other co_ keywords, so the error above
                // surfaces when the task is awaited, not at the call.
                co_return;
            },
            [this] { return now; });
        await(controller->build());
    }
    // Valid only after make(), which creates the controller.
    const ReadWordUiState &state() const { return *controller->state(); }
    void submit(const QString &answer) { await(controller->submit(answer)); }

    std::shared_ptr<FixedWords> source = std::make_shared<FixedWords>();
    std::unique_ptr<ReadWordController> controller;
    std::vector<Micros> times;
    bool failWrite = false;
    Instant now = localInstant(2026, 3, 5, 10, 0);
};

TEST_F(ReadWordControllerTest, FourReadableWordsAreNotEnoughFiveAre) {
    make({rw("すし"), rw("いぬ"), rw("ねこ"), rw("やま")});
    EXPECT_EQ(state().phase, ReadWordPhase::unavailable);
    // An unavailable round exposes no words, not even the four that were found.
    EXPECT_TRUE(state().words.isEmpty());
    make({rw("すし"), rw("いぬ"), rw("ねこ"), rw("やま"), rw("かわ")});
    EXPECT_EQ(state().phase, ReadWordPhase::playing);
    EXPECT_EQ(state().words.size(), 5);
    EXPECT_EQ(state().index, 0);
}

TEST_F(ReadWordControllerTest, AnswersAreMatchedByAnySpellingAndTheWrongSegmentIsFound) {
    struct Case {
        const char *answer;
        bool correct;
        std::optional<int> wrongStart;
    };
    // Case and spaces don't matter, inside the answer either, and si is accepted for shi. In sisi
    // the first syllable already differs, giving 0. In suka the second does, giving 1, which
    // counts in the word and not in the romaji, where it would be 2. The extra letter in sushii
    // belongs to no segment, so the answer is wrong without a start.
    const Case cases[] = {
        {" Sushi ", true, std::nullopt},
        {"susi", true, std::nullopt},
        {"SU SHI", true, std::nullopt},
        {"sisi", false, 0},
        {"sushii", false, std::nullopt},
        {"suka", false, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        // The expected romaji is that of すし, so this relies on the controller keeping the order of
        // the source.
        make({rw("すし"), rw("いぬ"), rw("ねこ"), rw("やま"), rw("かわ")});
        submit(QString::fromUtf8(c.answer));
        ASSERT_EQ(state().phase, ReadWordPhase::feedback);
        ASSERT_TRUE(state().feedback);
        EXPECT_EQ(state().feedback->correct, c.correct);
        // The canonical spelling is shown even when another one, such as susi, was accepted.
        EXPECT_EQ(state().feedback->canonicalRomaji, QStringLiteral("sushi"));
        EXPECT_EQ(state().feedback->wrongSegmentStart, c.wrongStart);
        EXPECT_EQ(state().correct, c.correct ? 1 : 0);
        EXPECT_EQ(state().answered, 1);
    }
}

TEST_F(ReadWordControllerTest, ARoundAddsTheTimeOfEveryAnswerAndEndsWithItsCounts) {
    make({rw("すし"), rw("いぬ"), rw("ねこ"), rw("やま", "山"), rw("かわ")});
    submit(QStringLiteral("   "));  // blank: neither submitted nor counted
    EXPECT_EQ(state().phase, ReadWordPhase::playing);
    EXPECT_TRUE(times.empty());
    const QStringList answers = {"sushi", "inu", "neko", "yamma", "kawa"};
    for (int i = 0; i < 5; ++i) {
        // Time passes only here: 3 seconds for each word, except 90 for the third.
        now += std::chrono::seconds(i == 2 ? 90 : 3);
        // The word is read from the state before next(), because finishing the round empties the
        // list. yamma is wrong for やま, which leaves 4 correct out of 5.
        submit(state().words[i].kana == QStringLiteral("やま") ? QStringLiteral("yamma") : state().words[i].canonicalRomaji());
        submit(QStringLiteral("again"));  // a second submit while the verdict shows changes nothing
        EXPECT_EQ(state().answered, i + 1);
        controller->next();
    }
    controller->next();  // in the wrong phase: nothing
    EXPECT_EQ(state().phase, ReadWordPhase::finished);
    EXPECT_TRUE(state().words.isEmpty());
    EXPECT_EQ(state().correct, 4);
    EXPECT_EQ(state().answered, 5);
    // Five entries show that neither the blank answer nor the repeated submits stored a time.
    ASSERT_EQ(times.size(), 5u);
    EXPECT_EQ(times[0], std::chrono::seconds(3));
    // It is 90 and not 96, so timing starts again with each word.
    EXPECT_EQ(times[2], std::chrono::seconds(90));  // the cap is the study time's, not the game's
}

TEST_F(ReadWordControllerTest, AFailedWriteKeepsTheWordOpenToSubmitAgain) {
    make({rw("すし"), rw("いぬ"), rw("ねこ"), rw("やま"), rw("かわ")});
    failWrite = true;
    // The error of the write callback passes through submit() to the caller.
    EXPECT_THROW(submit(QStringLiteral("sushi")), StateError);
    EXPECT_EQ(state().phase, ReadWordPhase::playing);
    // The answer was right, but it may count only once its time is stored; otherwise submitting
    // again would count it twice.
    EXPECT_EQ(state().answered, 0);
    // A busy flag left set after the error would block the second attempt.
    EXPECT_FALSE(controller->isBusy());
    failWrite = false;
    submit(QStringLiteral("sushi"));
    EXPECT_EQ(state().phase, ReadWordPhase::feedback);
    EXPECT_EQ(state().correct, 1);
}

}  // namespace
}  // namespace mirelto
