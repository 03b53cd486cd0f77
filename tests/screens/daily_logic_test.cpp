// The rules behind the daily-study screens, without a window: the challenge card, the exam
// countdown, the review shortcuts and focus, the session's texts, the summary and the streak.

#include "features/challenge/summary_data.h"
#include "features/progress/streak_vm.h"
#include "features/progress/summary_vm.h"
#include "features/review/session_vm.h"
#include "features/today/backup_reminder_vm.h"
#include "features/today/today_vm.h"

#include "domain/kana_policy.h"

#include <gtest/gtest.h>

namespace mirelto {
namespace {

// ---- Today --------------------------------------------------------------------------------------

SessionCardData kanjiCard(int position, CardType type, const QString &literal) {
    // The kanji is always filled in with the same readings and meaning, whatever the literal, so
    // tests that compare texts expect ニチ, ジツ and ひ even for other characters. The card is
    // unanswered and new, which the session model shows as "Nuovo".
    SessionCardData c;
    c.position = position;
    c.type = type;
    c.elementKey = literal;
    c.origin = SessionOrigin::newItem;
    KanjiData k;
    k.literal = literal;
    k.jlpt = 5;
    // Two on readings and one kun reading let the tests see both the joining and the split:
    // "ニチ・ジツ" on one side and "ひ" on the other. Their order here is the order in the expected
    // texts.
    k.onReadings = {QStringLiteral("ニチ"), QStringLiteral("ジツ")};
    k.kunReadings = {QStringLiteral("ひ")};
    k.meaningsEn = {QStringLiteral("day")};
    // With status "none" and no Italian meanings set, the models fall back to the English ones,
    // which is why the expected meanings below carry english = true.
    k.meaningsItStatus = QStringLiteral("none");
    c.kanji = k;
    return c;
}

// Works on a copy, so one card can stand unanswered in one row of a table and answered in the
// next. The stored answer is good and correct in every case, even where a test pairs it with
// feedback that says otherwise.
SessionCardData answered(SessionCardData c) { return c.copyWith(localInstant(2026, 3, 10, 9, 0), Rating::good, true); }

// The due and new counts are fixed and do not follow the cards passed in. They have to agree with
// the two texts set in card() below, or every row of the progress card table fails.
ChallengeView challenge(SessionStatus status, QList<SessionCardData> cards) {
    ChallengeView v;
    v.session.id = 1;
    v.session.status = status;
    v.cards = std::move(cards);
    v.dueCount = 2;
    v.newCount = 5;
    return v;
}

// Builds the expected side of the comparison by hand, without calling the code under test. A row
// states just what varies; the due and new texts are the same for each session, including a
// completed or an empty one.
ProgressCardModel card(ProgressCardModel::State state, QString title, QString line, QString action, double progress,
                       QString label, bool rest) {
    ProgressCardModel m;
    m.state = state;
    m.title = std::move(title);
    m.line = std::move(line);
    m.actionLabel = std::move(action);
    m.restInsteadOfAction = rest;
    m.progress = progress;
    m.progressLabel = std::move(label);
    m.dueText = QStringLiteral("2 in scadenza");
    m.newText = QStringLiteral("5 nuovi oggi");
    return m;
}

}  // namespace

// Readable failures for the card comparisons (found by argument lookup, so outside the unnamed
// namespace).
void PrintTo(const ProgressCardModel &m, std::ostream *os) {
    *os << "{state " << int(m.state) << ", " << m.title.toStdString() << " | " << m.line.toStdString() << " | "
        << m.actionLabel.toStdString() << ", rest " << m.restInsteadOfAction << ", " << m.progress << " "
        << m.progressLabel.toStdString() << ", " << m.dueText.toStdString() << " | " << m.newText.toStdString()
        << "}";
}

namespace {

// The status and the number of answered cards choose the state together. An active session with 1
// of 2 answered is paused, while the same two cards in an abandoned session lead back to start,
// though the bar still stands at 0.5. Without cards the progress is 0.0, even when completed, so
// no division by zero may show up there.
TEST(TodayProgressCard, TitleLineAndActionFollowTheSession) {
    using State = ProgressCardModel::State;
    // Both cards are about the same kanji and differ in position and type, so progress has to
    // count cards and not distinct characters: one answered gives "1 di 2".
    const auto a = kanjiCard(0, CardType::kanjiMeaning, QStringLiteral("日"));
    const auto b = kanjiCard(1, CardType::kanjiReading, QStringLiteral("日"));
    const QString doneLine = QStringLiteral("Ottimo lavoro per oggi. Il resto può aspettare.");
    struct Case {
        const char *name;
        ChallengeView view;
        // The member has the same name as the helper function. The rows are written outside the
        // struct's scope, so card(...) in them still calls the helper.
        ProgressCardModel card;
    } cases[] = {
        {"fresh", challenge(SessionStatus::active, {a, b}),
         card(State::start, "La sfida di oggi", "", "Inizia la sfida", 0.0, "0 di 2", false)},
        {"paused", challenge(SessionStatus::active, {answered(a), b}),
         card(State::paused, "Sessione in pausa", "Riprendi da dove eri rimasta.", "Riprendi la sfida", 0.5, "1 di 2",
              false)},
        {"abandoned", challenge(SessionStatus::abandoned, {answered(a), b}),
         card(State::start, "La sfida di oggi", "", "Inizia la sfida", 0.5, "1 di 2", false)},
        {"done", challenge(SessionStatus::completed, {answered(a), answered(b)}),
         card(State::done, "Sfida completata", doneLine, "Vedi il riepilogo", 1.0, "2 di 2", false)},
        {"done without cards", challenge(SessionStatus::completed, {}),
         card(State::done, "Sfida completata", doneLine, "Vedi il riepilogo", 0.0, "0 di 0", false)},
        {"nothing to do", challenge(SessionStatus::active, {}),
         card(State::start, "La sfida di oggi", "", "Inizia la sfida", 0.0, "0 di 0", true)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(progressCardModel(c.view), c.card);
        // done() must follow the state and not the progress: the completed session without cards
        // is done at 0.0, and the abandoned one at 0.5 is not.
        EXPECT_EQ(progressCardModel(c.view).done(), c.card.state == State::done);
    }
}

// The status of the Italian meanings decides what is shown: "reviewed" gives them plain, "draft"
// gives them with the draft mark, and "none" gives the English ones with the english mark.
TEST(TodayKanjiOfTheDay, ShowsTheMeaningsInTheirLanguage) {
    struct Case {
        const char *name;
        QStringList it;
        QString itStatus;
        QStringList meanings;
        bool english, draft;
    } cases[] = {
        {"reviewed Italian", {"giorno", "sole"}, "reviewed", {"giorno", "sole"}, false, false},
        {"draft Italian", {"giorno"}, "draft", {"giorno"}, false, true},
        {"no Italian", {}, "none", {"day", "sun"}, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        KanjiData k;
        k.literal = QStringLiteral("日");
        k.jlpt = 4;
        // English meanings are present in every row, so the two rows with Italian also prove that
        // Italian is preferred when both exist.
        k.meaningsEn = {QStringLiteral("day"), QStringLiteral("sun")};
        k.meaningsIt = c.it;
        k.meaningsItStatus = c.itStatus;
        KanjiOfTheDayModel expected;
        expected.literal = QStringLiteral("日");
        expected.meanings = c.meanings;
        expected.english = c.english;
        expected.draft = c.draft;
        expected.level = 4;
        EXPECT_EQ(kanjiOfTheDayModel(k), expected);
    }
}

// The count is the difference between two local dates, not elapsed time divided by 24 hours. From
// 28 March 23:59 to 29 March 00:01 two minutes pass and the answer is 1. From 25 March 23:30 to 1
// April 00:30 in Rome exactly 144 hours pass, which would make 6 days, and the answer is 7.
TEST(TodayExam, CountsCalendarDaysAlsoAcrossAClockChange) {
    struct Case {
        const char *name;
        // The rows give the current time first and the exam second, while examText takes the exam
        // first. Both are the same type, so the compiler would not notice a swap.
        Instant now, exam;
        QString text;
    } cases[] = {
        {"tomorrow", localInstant(2026, 3, 10, 9, 0), localInstant(2026, 3, 11, 0, 0), "1 giorni all'esame"},
        {"today, later", localInstant(2026, 3, 10, 9, 0), localInstant(2026, 3, 10, 23, 0), "L'esame è oggi"},
        {"yesterday", localInstant(2026, 3, 10, 9, 0), localInstant(2026, 3, 9, 12, 0),
         "La data dell'esame è passata."},
        // The night of 29 March has 23 hours in Rome: still one day from the 29th to the 30th.
        {"over the spring change", localInstant(2026, 3, 29, 10, 0), localInstant(2026, 3, 30, 8, 0),
         "1 giorni all'esame"},
        {"a week over the spring change", localInstant(2026, 3, 25, 23, 30), localInstant(2026, 4, 1, 0, 30),
         "7 giorni all'esame"},
        // The night of 25 October has 25 hours.
        {"over the autumn change", localInstant(2026, 10, 24, 23, 0), localInstant(2026, 10, 26, 0, 0),
         "2 giorni all'esame"},
        {"late evening before", localInstant(2026, 3, 28, 23, 59), localInstant(2026, 3, 29, 0, 1),
         "1 giorni all'esame"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(examText(c.exam, c.now), c.text);
    }
    // A learner without an exam date gets a text of its own and not an empty line.
    EXPECT_EQ(examText(std::nullopt, localInstant(2026, 3, 10)), QStringLiteral("Nessuna data d'esame impostata"));
}

// Month and weekday names are expected in Italian and in lower case, whatever language the machine
// running the tests is set to.
TEST(TodayDateLine, IsTheItalianFullDateOfTheLocalDay) {
    EXPECT_EQ(todayDateLine(localInstant(2026, 12, 31, 10, 0)), QStringLiteral("giovedì 31 dicembre 2026"));
    // Local midnight has passed even though UTC is still on the 30th.
    EXPECT_EQ(todayDateLine(localInstant(2026, 12, 31, 0, 30)), QStringLiteral("giovedì 31 dicembre 2026"));
}

// ---- review session -----------------------------------------------------------------------------

SessionCardData kanaCard(int position, CardType type, const QString &literal) {
    // The literal has to be a kana that findKana knows, because the result is dereferenced
    // straight away. Unlike kanjiCard, this leaves the kanji part empty.
    SessionCardData c;
    c.position = position;
    c.type = type;
    c.elementKey = literal;
    c.origin = SessionOrigin::newItem;
    c.kana = *findKana(literal);
    return c;
}

// Puts the given card at the front of an active session, with the two switches that decide what
// the screen shows: whether the answer is revealed and whether feedback is present. The card
// itself is not marked as answered, even when feedback is passed; a test that needs this sets it
// afterwards.
SessionUiState stateOf(SessionCardData card, bool revealed = false, std::optional<AnswerFeedback> fb = {}) {
    SessionUiState s;
    // The second, unanswered card makes the counter read "1 di 2" and leaves something to continue
    // with. Its position follows from the first, so the two do not collide.
    s.view = challenge(SessionStatus::active, {card, kanjiCard(card.position + 1, CardType::kanjiMeaning, QStringLiteral("本"))});
    s.index = 0;
    s.revealed = revealed;
    s.feedback = std::move(fb);
    return s;
}

// What a key does is settled in steps: a finished session takes none, then feedback on screen
// turns Enter and Space into "next" for the card kinds tried here, and without feedback the kind
// of card decides. Space therefore reveals a self-rated card, acknowledges a presentation, and
// leaves a typed card alone.
TEST(SessionShortcuts, KeysActByTheKindOfTheShownCard) {
    using K = SessionKeyAction::Kind;
    auto choice = kanjiCard(0, CardType::meaningToKanji, QStringLiteral("日"));
    // The right kanji stands second on purpose. Key 2 must yield 日, so digits count from one and
    // the argument is the option's literal, not its index. With two options, key 3 has to do
    // nothing.
    choice.options = {*kanjiCard(0, CardType::meaningToKanji, QStringLiteral("本")).kanji,
                      *choice.kanji};
    auto sound = kanaCard(0, CardType::soundToKana, QStringLiteral("か"));
    sound.kanaOptions = {*findKana(QStringLiteral("や")), *findKana(QStringLiteral("か")),
                         *findKana(QStringLiteral("ち")), *findKana(QStringLiteral("わ"))};
    const auto self = kanjiCard(0, CardType::kanjiMeaning, QStringLiteral("日"));
    const auto typedKana = kanjiCard(0, CardType::kanjiReading, QStringLiteral("日"));
    const auto romaji = kanaCard(0, CardType::kanaReading, QStringLiteral("か"));
    const auto presentation = kanaCard(0, CardType::kanaPresentation, QStringLiteral("か"));
    // Feedback for a romaji answer is reused with the self-rated card too, since for the keys its
    // presence matters and not its content.
    const AnswerFeedback fb{Rating::good, true, QStringLiteral("ka"), QStringLiteral("ka")};

    struct Case {
        const char *name;
        SessionUiState state;
        int key;
        // The text in the answer field at the time of the key press. It is passed on as typed, so
        // " ka " keeps its blanks in the submitted argument, yet a field with nothing but blanks
        // submits nothing.
        QString field;
        SessionKeyAction expected;
    } cases[] = {
        {"feedback: Enter continues", stateOf(romaji, false, fb), Qt::Key_Return, "", {K::next}},
        {"feedback: Space continues", stateOf(self, false, fb), Qt::Key_Space, "", {K::next}},
        {"feedback: digits do nothing", stateOf(self, false, fb), Qt::Key_1, "", {}},
        {"presentation: Space", stateOf(presentation), Qt::Key_Space, "", {K::acknowledge}},
        {"presentation: Enter", stateOf(presentation), Qt::Key_Enter, "", {K::acknowledge}},
        {"kanji choice: 2 picks the second", stateOf(choice), Qt::Key_2, "", {K::chooseOption, "日"}},
        {"kanji choice: 3 has no option", stateOf(choice), Qt::Key_3, "", {}},
        {"kana choice: 4", stateOf(sound), Qt::Key_4, "", {K::chooseKana, "わ"}},
        {"romaji: Enter submits", stateOf(romaji), Qt::Key_Return, " ka ", {K::submitRomaji, " ka "}},
        {"romaji: Enter with blanks only", stateOf(romaji), Qt::Key_Return, "  ", {}},
        {"kana: Enter submits", stateOf(typedKana), Qt::Key_Enter, "にち", {K::submitKana, "にち"}},
        {"kana: Space does not submit", stateOf(typedKana), Qt::Key_Space, "にち", {}},
        {"self: Space reveals", stateOf(self), Qt::Key_Space, "", {K::reveal}},
        {"self: digits before reveal", stateOf(self), Qt::Key_1, "", {}},
        {"self revealed: 1 again", stateOf(self, true), Qt::Key_1, "", {K::rate, {}, Rating::again}},
        {"self revealed: 4 easy", stateOf(self, true), Qt::Key_4, "", {K::rate, {}, Rating::easy}},
        {"self revealed: Space", stateOf(self, true), Qt::Key_Space, "", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const SessionKeyAction a = resolveSessionKey(c.state, c.key, c.field);
        EXPECT_EQ(a.kind, c.expected.kind);
        EXPECT_EQ(a.argument, c.expected.argument);
        // The rating has a meaning for the rate action alone, so it is left out of the comparison
        // for the other kinds. Digits map in order: 1 is again and 4 is easy.
        if (a.kind == K::rate) { EXPECT_EQ(a.rating, c.expected.rating); }
    }
    // The same card without the finished flag answers Space with reveal, as the table shows, so
    // the flag is the one thing that silences the key here.
    SessionUiState finished = stateOf(self);
    finished.finished = true;
    EXPECT_EQ(resolveSessionKey(finished, Qt::Key_Space, {}).kind, K::none);
}

// Focus goes to the field when two things hold: the card wants a typed answer, in romaji or kana,
// and no feedback is shown yet. The first and third checks use the same card and differ in the
// feedback alone. Releasing the focus then matters because Enter and Space have to mean
// "continue".
TEST(SessionFocus, TypedCardsWaitingForTheirAnswerKeepTheField) {
    const AnswerFeedback fb{Rating::again, false, QStringLiteral("x"), QStringLiteral("ka")};
    EXPECT_TRUE(answerFieldTakesFocus(stateOf(kanaCard(0, CardType::kanaReading, QStringLiteral("か")))));
    EXPECT_TRUE(answerFieldTakesFocus(stateOf(kanjiCard(0, CardType::kanjiReading, QStringLiteral("日")))));
    EXPECT_FALSE(answerFieldTakesFocus(stateOf(kanaCard(0, CardType::kanaReading, QStringLiteral("か")), false, fb)));
    EXPECT_FALSE(answerFieldTakesFocus(stateOf(kanjiCard(0, CardType::kanjiMeaning, QStringLiteral("日")))));
    EXPECT_FALSE(answerFieldTakesFocus(stateOf(kanaCard(0, CardType::soundToKana, QStringLiteral("か")))));
}

TEST(SessionScreenModel, WrongTypedAnswerShowsExpectedAndGivenAndTheContinueLabelCountsWhatIsLeft) {
    auto card = kanjiCard(0, CardType::kanjiReading, QStringLiteral("日"));
    // The third value is what the learner gave and the fourth what was expected; the model turns
    // them into the "La tua risposta" and "Risposta" lines. Swapping them would still compile.
    SessionUiState s = stateOf(card, false,
                               AnswerFeedback{Rating::again, false, QStringLiteral("zzz"), QStringLiteral("ニチ・ジツ・ひ")});
    // The card is marked as answered because the label of the continue button depends on what is
    // left. The mark says good and correct while the feedback says again and wrong, so the verdict
    // below has to come from the feedback.
    s.view.cards[0] = answered(card);
    const SessionScreenModel m = sessionScreenModel(s);
    EXPECT_EQ(m.verdict, session::Verdict::Wrong);
    EXPECT_EQ(m.verdictText, QStringLiteral("Non proprio"));
    EXPECT_EQ(m.answerLine, QStringLiteral("Risposta: ニチ・ジツ・ひ"));
    EXPECT_EQ(m.givenLine, QStringLiteral("La tua risposta: zzz"));
    EXPECT_EQ(m.continueLabel, QStringLiteral("Continua"));
    EXPECT_EQ(m.counter, QStringLiteral("1 di 2"));
    EXPECT_EQ(m.kind, session::Answer::TypedKana);
    EXPECT_TRUE(m.sideReadings);
    EXPECT_EQ(m.sideReadingValues, (SessionReadings{.on = QStringLiteral("ニチ・ジツ"), .kun = QStringLiteral("ひ")}));
    // The key changes when the screen should show something new. Here the card is number 0, not
    // revealed, and feedback is present, which gives the three parts in that order.
    EXPECT_EQ(m.fadeKey, QStringLiteral("0-false-true"));

    // Now neither card is left unanswered, so the same button leads to the summary.
    s.view.cards[1] = answered(s.view.cards[1]);
    EXPECT_EQ(sessionScreenModel(s).continueLabel, QStringLiteral("Vedi il riepilogo"));
}

TEST(SessionScreenModel, SelfRatedWordShowsItsReadingAndMeaningToKanjiHidesTheReadings) {
    // Position and origin keep their defaults, and the default origin is the one shown as
    // "Ripasso". The vocab part is filled and the kanji part is not, which the model must cope
    // with.
    SessionCardData word;
    word.type = CardType::vocabMeaning;
    word.elementKey = QStringLiteral("日本|にほん");
    VocabData v;
    v.written = QStringLiteral("日本");
    v.reading = QStringLiteral("にほん");
    v.glossesEn = {QStringLiteral("Japan")};
    word.vocab = v;
    // Only the rating is given, with no right or wrong and no answer texts. The model then reports
    // the learner's own choice, "Difficile", and has to take the answer line from the word's
    // reading, as the feedback holds none.
    const SessionScreenModel m = sessionScreenModel(stateOf(word, false, AnswerFeedback{Rating::hard}));
    EXPECT_EQ(m.verdict, session::Verdict::Self);
    EXPECT_EQ(m.verdictText, QStringLiteral("Hai scelto: Difficile"));
    EXPECT_EQ(m.answerLine, QStringLiteral("Risposta: にほん"));
    EXPECT_EQ(m.promptText, QStringLiteral("日本"));
    EXPECT_EQ(m.origin, QStringLiteral("Ripasso"));
    EXPECT_TRUE(m.isWord);
    EXPECT_EQ(m.wordReading, QStringLiteral("にほん"));
    EXPECT_EQ(m.answerMeaning, (SessionMeanings{.meanings = {QStringLiteral("Japan")}, .english = true}));

    // The options stay empty because just the question and the side readings are looked at. These
    // readings are hidden even after a right answer, in contrast to the kanji reading card above.
    auto choice = kanjiCard(0, CardType::meaningToKanji, QStringLiteral("日"));
    const SessionScreenModel c = sessionScreenModel(stateOf(choice, false, AnswerFeedback{Rating::good, true, "日", "日"}));
    EXPECT_FALSE(c.sideReadings);
    EXPECT_EQ(c.question, QStringLiteral("Quale kanji corrisponde a questo significato?"));
}

// The whole model of a meaning-to-kanji card answered wrong: the right option and the chosen
// one each get their look, the prompt is the meaning, the banner names both answers.
TEST(SessionScreenModel, WrongChoiceMarksTheRightAndTheChosenOption) {
    SessionCardData card = kanjiCard(0, CardType::meaningToKanji, QStringLiteral("日"));
    // Both wrong options are copies with another literal, so their readings and meanings equal
    // those of the right one. The literal alone can tell the three apart.
    KanjiData moon = *card.kanji;
    moon.literal = QStringLiteral("月");
    KanjiData tree = *card.kanji;
    tree.literal = QStringLiteral("木");
    card.options = {*card.kanji, moon, tree};
    // The learner chose 月 and 日 was expected. The option equal to the expected answer becomes
    // Right, the one equal to the given answer Chosen, and 木, which is neither, stays Neutral.
    const SessionScreenModel m =
        sessionScreenModel(stateOf(card, false, AnswerFeedback{Rating::again, false, QStringLiteral("月"), QStringLiteral("日")}));
    const SessionMeanings day{.meanings = {QStringLiteral("day")}, .english = true};
    const SessionReadings readings{.on = QStringLiteral("ニチ・ジツ"), .kun = QStringLiteral("ひ")};
    using L = session::OptionLook;
    // Designated initialisers must follow the order in which the struct declares its fields. The
    // counter starts from one while progress is still 0, and the field hint is expected although
    // this card has no typed answer.
    const SessionScreenModel expected{
        .counter = QStringLiteral("1 di 2"),
        .progress = 0,
        .origin = QStringLiteral("Nuovo"),
        .question = QStringLiteral("Quale kanji corrisponde a questo significato?"),
        .kind = session::Answer::MultipleChoice,
        .revealed = false,
        .hasFeedback = true,
        .fadeKey = QStringLiteral("0-false-true"),
        .promptKind = session::Prompt::Meaning,
        .promptText = {},
        .promptSub = {},
        .promptA11y = {},
        .promptMeaning = day,
        .answerMeaning = day,
        .readings = readings,
        .wordReading = {},
        .isWord = false,
        .fieldHint = QStringLiteral("Scrivi la lettura in hiragana o katakana: il romaji diventa kana mentre scrivi."),
        .options = {{.literal = QStringLiteral("日"), .key = QStringLiteral("session.option.日"), .kana = false, .look = L::Right},
                    {.literal = QStringLiteral("月"), .key = QStringLiteral("session.option.月"), .kana = false, .look = L::Chosen},
                    {.literal = QStringLiteral("木"), .key = QStringLiteral("session.option.木"), .kana = false, .look = L::Neutral}},
        .rowCells = {},
        .verdict = session::Verdict::Wrong,
        .verdictText = QStringLiteral("Non proprio"),
        .answerLine = QStringLiteral("Risposta: 日"),
        .givenLine = QStringLiteral("La tua risposta: 月"),
        .continueLabel = QStringLiteral("Continua"),
        .sideReadings = false,
        .kanjiLiteral = QStringLiteral("日"),
        .sideReadingValues = readings,
    };
    EXPECT_EQ(m, expected);
    // Before the answer every option looks the same.
    for (const SessionOption &o : sessionScreenModel(stateOf(card)).options) EXPECT_EQ(o.look, L::Neutral);
}

TEST(SessionScreenModel, PresentationRowMarksTheIntroducedKanaAndThePresentedOne) {
    // The row holds か and き, and just か counts as introduced. The card presents き, so each cell
    // should carry exactly one of the two marks.
    SessionCardData card = kanaCard(0, CardType::kanaPresentation, QStringLiteral("き"));
    card.rowMembers = {*findKana(QStringLiteral("か")), *card.kana};
    card.introducedKana = {QStringLiteral("か")};
    const SessionScreenModel m = sessionScreenModel(stateOf(card));
    EXPECT_EQ(m.kind, session::Answer::Presentation);
    EXPECT_EQ(m.promptKind, session::Prompt::Presentation);
    EXPECT_EQ(m.promptText, QStringLiteral("き"));
    EXPECT_EQ(m.promptSub, QStringLiteral("ki"));
    // An assertion that stops the test, because the lines after it index into the row and would
    // read past its end if a cell were absent.
    ASSERT_EQ(m.rowCells.size(), 2);
    EXPECT_TRUE(m.rowCells[0].introduced);
    EXPECT_FALSE(m.rowCells[0].current);
    EXPECT_FALSE(m.rowCells[1].introduced);
    EXPECT_TRUE(m.rowCells[1].current);
    EXPECT_EQ(m.rowCells[1].romaji, QStringLiteral("ki"));
}

// ---- summary and streak -------------------------------------------------------------------------

SessionItemRecord item(int position, CardType type, SessionOrigin origin, std::optional<Rating> rating,
                       std::optional<bool> correct, bool timed = true, const QString &key = QStringLiteral("日")) {
    SessionItemRecord r;
    r.position = position;
    r.type = type;
    r.elementKey = key;
    r.origin = origin;
    r.rating = rating;
    r.isCorrect = correct;
    // A rated item gets an answer time, and so does a presentation, which is acknowledged without
    // a rating. An unrated item of another type stays without a time and stands for a card the
    // learner never reached.
    if (timed && (rating || type == CardType::kanaPresentation)) r.answeredAt = localInstant(2026, 3, 10, 9, 0);
    return r;
}

// Of the five items, 1 and 2 are answered reviews, giving 2, and item 3 is an answered new card,
// giving 1. Item 1 was rated good but has no right or wrong, so it does not count as correct; just
// item 3 does.
TEST(Summary, CountsAnsweredItemsButNeverPresentationsOrUnansweredOnes) {
    const QList<SessionItemRecord> items = {
        item(0, CardType::kanaPresentation, SessionOrigin::newItem, std::nullopt, std::nullopt),
        item(1, CardType::kanjiMeaning, SessionOrigin::review, Rating::good, std::nullopt),
        item(2, CardType::kanjiReading, SessionOrigin::review, Rating::again, false),
        item(3, CardType::meaningToKanji, SessionOrigin::newItem, Rating::easy, true),
        item(4, CardType::vocabReading, SessionOrigin::newItem, std::nullopt, std::nullopt),
    };
    const SummaryData d = summarizeSession(items, {}, KanaScope::none, {}, {});
    EXPECT_EQ(d.reviewedCount, 2);
    EXPECT_EQ(d.newCount, 1);
    EXPECT_EQ(d.correctCount, 1);
    EXPECT_FALSE(d.kanaCompleted);
    // A session with nothing but a presentation gives zeros throughout, even though that item has
    // an answer time.
    EXPECT_EQ(summarizeSession({items[0]}, {}, KanaScope::none, {}, {}), (SummaryData{0, 0, 0, {}, KanaScope::none, false}));
}

TEST(Summary, KanaMilestoneNeedsANewKanaInTheSessionAndTheWholeScopeIntroduced) {
    const QList<KanaEntry> katakana = kanaScopeEntries(KanaScope::katakana);
    QSet<QString> all;
    for (const auto &k : katakana) all.insert(k.literal);
    // The kana taken out is the very one the session below introduces. Having it as a new item in
    // the session is not enough: it must also be in the introduced set for the milestone to count.
    QSet<QString> allButOne = all;
    allButOne.remove(katakana.last().literal);
    const QList<SessionItemRecord> withNewKana = {
        item(0, CardType::kanaReading, SessionOrigin::newItem, Rating::good, true, true, katakana.last().literal)};
    // Differs from the list above in the origin alone. With the full set introduced, this shows
    // that a session of reviews does not announce the milestone again.
    const QList<SessionItemRecord> reviewsOnly = {
        item(0, CardType::kanaReading, SessionOrigin::review, Rating::good, true, true, katakana.last().literal)};

    EXPECT_TRUE(summarizeSession(withNewKana, {}, KanaScope::katakana, katakana, all).kanaCompleted);
    EXPECT_FALSE(summarizeSession(withNewKana, {}, KanaScope::katakana, katakana, allButOne).kanaCompleted);
    EXPECT_FALSE(summarizeSession(reviewsOnly, {}, KanaScope::katakana, katakana, all).kanaCompleted);
    // With no scope the list of required kana is empty, and an empty list would count as fully
    // introduced if checked naively. The milestone must stay off all the same.
    EXPECT_FALSE(summarizeSession(withNewKana, {}, KanaScope::none, {}, all).kanaCompleted);
    EXPECT_EQ(summarizeSession(withNewKana, {}, KanaScope::katakana, katakana, all).newCount, 1);
}

TEST(Summary, ScreenModelCarriesTheCountsTheScopesMilestoneLineAndOneItemPerStamp) {
    SummaryData d{3, 2, 4, {{QStringLiteral("日"), localInstant(2026, 3, 10, 9, 0), 5}}, KanaScope::katakana, true};
    const SummaryModel m = summaryModel(d);
    // The expected stamps are copied from the result itself, so this comparison says nothing about
    // them. They are checked on their own in the two lines after it.
    EXPECT_EQ(m, (SummaryModel{.reviewed = 3,
                               .newCount = 2,
                               .correct = 4,
                               .kanaCompleted = true,
                               .kanaText = QStringLiteral("Hai visto tutti i katakana: da domani arrivano i primi kanji N5."),
                               .stamps = m.stamps}));
    ASSERT_EQ(m.stamps.size(), 1);
    // A stamp arrives as a generic value holding a map, so it is read by name; a misspelt key
    // would give an empty string and not a compile error.
    EXPECT_EQ(m.stamps[0].toMap().value("glyph").toString(), QStringLiteral("日"));
    // The scope picks the noun in the sentence: "katakana" for one script, "kana" for all of them.
    d.kanaScope = KanaScope::all;
    EXPECT_EQ(summaryModel(d).kanaText, QStringLiteral("Hai visto tutti i kana: da domani arrivano i primi kanji N5."));
}

// The message has three forms. Without a day of study it says when the streak begins; otherwise
// the last field, whether today already has study in it, chooses between "al sicuro" and "ti
// aspetta".
TEST(StreakCard, MessageFollowsActiveDaysAndToday) {
    StreakSummary none;
    EXPECT_EQ(streakTodayMessage(none), QStringLiteral("La tua serie comincia dal prossimo giorno di studio."));
    StreakSummary done{1, 1, 1, 0, {}, true};
    EXPECT_EQ(streakTodayMessage(done), QStringLiteral("Oggi hai già studiato: la serie è al sicuro."));
    StreakSummary waiting{1, 3, 5, 0, {}, false};
    EXPECT_EQ(streakTodayMessage(waiting), QStringLiteral("La giornata non è ancora finita: la serie ti aspetta."));
}

TEST(StreakCard, FiguresCountDaysInTheSingularAndTheJolliesOutOfTwo) {
    // The values are given by position: current streak, best streak, total days, jollies, then the
    // list and the flag for today. All four numbers differ, so a mix-up between them would show in
    // the texts.
    const StreakSummary waiting{1, 3, 1200, 2, {}, false};
    EXPECT_EQ(streakFigures(waiting),
              (StreakFigures{.message = QStringLiteral("La giornata non è ancora finita: la serie ti aspetta."),
                             .current = QStringLiteral("1 giorno"),
                             .best = QStringLiteral("3 giorni"),
                             .total = QStringLiteral("1200 giorni"),
                             .jollies = QStringLiteral("2 di 2")}));
    // Zero takes the plural, so the singular is for exactly one. The large total above is also
    // expected without a thousands separator.
    EXPECT_EQ(streakFigures(StreakSummary{}).current, QStringLiteral("0 giorni"));
}

}  // namespace
}  // namespace mirelto

namespace mirelto {
namespace {

// The reminder needs at least one review and a reference time, which is the last export if there
// is one and otherwise the creation of the settings. In the fourth row the settings are past the
// limit but the export is one second short of being so, and nothing is shown.
TEST(BackupReminder, ShowsAfterMoreThanFourteenDaysSinceTheExportOrTheSettings) {
    const Instant created = utcInstant(2026, 3, 1, 12, 0);
    // The limit is elapsed time, 14 times 24 hours, unlike the exam countdown with its calendar
    // days. It is strict: at exactly 336 hours the reminder stays hidden and one second later it
    // appears.
    const Instant justOver = created + std::chrono::hours(14 * 24) + std::chrono::seconds(1);
    const Instant exactly = created + std::chrono::hours(14 * 24);
    struct Case {
        const char *name;
        std::optional<Instant> created, exported;
        Instant now;
        int reviews;
        bool shown;
    } cases[] = {
        {"never reviewed", created, std::nullopt, justOver + std::chrono::hours(9000), 0, false},
        {"14 days and a second since the settings", created, std::nullopt, justOver, 1, true},
        {"exactly 14 days", created, std::nullopt, exactly, 1, false},
        {"recent export wins over old settings", created, exactly, justOver, 5, false},
        {"export 15 days ago", created, created, created + std::chrono::hours(15 * 24), 5, true},
        {"no reference time", std::nullopt, std::nullopt, justOver, 5, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shouldShowBackupReminder(c.created, c.exported, c.now, c.reviews), c.shown);
    }
}

}  // namespace
}  // namespace mirelto
