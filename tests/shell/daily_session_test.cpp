/*
 * Plays sessions through the controller and checks both the visible state and the rows written to
 * the database. A test opens a controller, answers the current card with an action that fits its
 * type, looks at the feedback and calls next, which after the last card completes the session and
 * fires the hook. Answers are stored when they are given and not when next is called, so a
 * reopened controller carries on from the database. Answer times run from the moment a card is
 * shown to the fixture's now, so tests move now before answering to get a certain rating.
 */
#include "daily_fixture.h"

#include "features/review/session_controller.h"

#include <chrono>

namespace mirelto::testing {
namespace {

using std::chrono::seconds;

// Adds a controller to the daily fixture, a counter for completed sessions, and helpers that
// prepare sessions and read back what was written.
class SessionTest : public DailyTest {
protected:
    void TearDown() override {
        // The controller refers to service and progress, which the base class destroys, so it has
        // to go first.
        controller.reset();
        DailyTest::TearDown();
    }

    // Builds a controller, replacing an earlier one. The hook is set before build because build
    // itself completes a session whose cards are all answered.
    SessionController &open() {
        controller = std::make_unique<SessionController>(*service, *progress, scheduler, clock);
        controller->setSessionCompletedHook([this] { ++completions; });
        await(controller->build());
        return *controller;
    }
    // Dereferences the controller's pointer unchecked, so open has to come first; current also
    // needs a card on screen.
    const SessionUiState &state() const { return *controller->state(); }
    const SessionCardData &current() const { return *state().current(); }

    // A stored session of `day` with its cards, resumed by the next load.
    void storeSession(const QString &day, const QList<NewSessionItem> &items) {
        QList<CardRecord> cards;
        for (const auto &i : items) {
            // Presentations get no card record, just as in a composed session.
            if (i.type != CardType::kanaPresentation)
                cards.append(DailyChallengeService::newCard(i.type, i.elementKey, now - std::chrono::hours(30)));
        }
        await(progress->insertCardsIfAbsent(cards));
        await(progress->createSession(day, items, now));
    }
    // One review and one new item of the same kanji, so a completed day counts one of each.
    void storeTwoKanjiCards(const QString &day = u"2026-03-05"_qs) {
        storeSession(day, {NewSessionItem{0, CardType::kanjiMeaning, u"日"_qs, SessionOrigin::review},
                           NewSessionItem{1, CardType::kanjiReading, u"日"_qs, SessionOrigin::newItem}});
    }

    // The reviews written so far, as "source:rating".
    QStringList reviews() {
        QStringList out;
        const auto rows = await(progressDb->customSelect(
            QStringLiteral("SELECT source, rating FROM review_logs ORDER BY id")));
        for (const auto &r : rows) {
            // A card rated good by hand gives self:3, the form the tests compare with.
            out.append(std::get<QString>(r.values[0]) + u':' +
                       QString::number(std::get<std::int64_t>(r.values[1])));
        }
        return out;
    }
    std::int64_t studySeconds(const QString &day) {
        // A sum over no rows is NULL, which scalar cannot read, so coalesce turns a day without a
        // row into 0.
        return scalar(QStringLiteral("SELECT coalesce(sum(study_seconds), 0) FROM study_days WHERE day = ?"), {day});
    }
    void blockStudyDays() {
        // Inserts and updates are blocked separately, so the write fails whether or not the day
        // already has a row.
        exec(QStringLiteral("CREATE TRIGGER block_days_insert BEFORE INSERT ON study_days BEGIN "
                            "SELECT RAISE(ABORT, 'disco pieno'); END"));
        exec(QStringLiteral("CREATE TRIGGER block_days_update BEFORE UPDATE ON study_days BEGIN "
                            "SELECT RAISE(ABORT, 'disco pieno'); END"));
    }
    void unblockStudyDays() {
        exec(QStringLiteral("DROP TRIGGER block_days_insert"));
        exec(QStringLiteral("DROP TRIGGER block_days_update"));
    }

    std::unique_ptr<SessionController> controller;
    int completions = 0;
};

TEST_F(SessionTest, KanaSessionRunsToTheEndWithItsSourceTags) {
    configure(KanaScope::all, 10);  // the a row: 5 presentations, 5 readings, 5 sounds
    open();
    ASSERT_EQ(state().view.total(), 15);
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(current().type, CardType::kanaPresentation);
        now += seconds(2);
        await(controller->acknowledgePresentation());
        EXPECT_FALSE(state().feedback.has_value());
        // Acknowledging moves straight on to the next card, without a feedback step, and restarts
        // its timer.
        EXPECT_EQ(state().shownAt, now);
    }
    EXPECT_TRUE(reviews().isEmpty());

    bool byOption = false;
    while (!state().finished) {
        // A copy, because current returns a reference into a state that changes with the answer.
        const SessionCardData card = current();
        now += seconds(2);
        if (card.type == CardType::kanaReading) {
            // Blanks around the answer and capital letters must not make it wrong.
            await(controller->submitRomaji(u"  "_qs + card.kana->romaji.toUpper() + u" "_qs));
        } else {
            ASSERT_EQ(card.type, CardType::soundToKana);
            ASSERT_FALSE(card.kanaOptions.isEmpty());
            // The five sound cards alternate between the two actions, starting with chooseKana.
            // Three are therefore logged as soundToKana and two as multipleChoice: the tag follows
            // the action and not the card type.
            if (byOption) await(controller->chooseOption(card.elementKey));
            else await(controller->chooseKana(card.elementKey));
            byOption = !byOption;
        }
        ASSERT_TRUE(state().feedback.has_value()) << qPrintable(card.elementKey);
        EXPECT_EQ(state().feedback->isCorrect, true);
        EXPECT_EQ(state().feedback->rating, Rating::easy);
        await(controller->next());
    }

    const QStringList logs = reviews();
    EXPECT_EQ(logs.size(), 10);
    EXPECT_EQ(logs.count(u"romaji:4"_qs), 5);
    EXPECT_EQ(logs.count(u"soundToKana:4"_qs), 3);
    EXPECT_EQ(logs.count(u"multipleChoice:4"_qs), 2);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(state().view.answeredCount(), 15);
    EXPECT_TRUE(await(progress->completedSessionForDay(u"2026-03-05"_qs)).has_value());
    // Packs three columns into one number: a completed challenge, 10 new items and 0 reviews give
    // 1000 + 100 + 0 = 1100.
    EXPECT_EQ(scalar(QStringLiteral("SELECT challenge_completed * 1000 + new_items * 10 + reviews "
                                    "FROM study_days WHERE day = '2026-03-05'")),
              1000 + 10 * 10);
    // Fifteen cards at two seconds each, so the presentations earn study time although they write
    // no review.
    EXPECT_EQ(studySeconds(u"2026-03-05"_qs), 15 * 2);
    // Finished: every action is ignored.
    await(controller->next());
    await(controller->chooseKana(u"あ"_qs));
    EXPECT_EQ(reviews().size(), 10);
}

TEST_F(SessionTest, KanjiCardsAreRatedByHandOrFromCorrectnessAndTime) {
    configure(KanaScope::none, 10);
    open();

    ASSERT_EQ(current().type, CardType::kanjiMeaning);
    await(controller->rate(Rating::good));  // not revealed yet
    EXPECT_FALSE(state().feedback.has_value());
    controller->reveal();
    EXPECT_TRUE(state().revealed);
    now += seconds(20);
    await(controller->rate(Rating::good));
    ASSERT_TRUE(state().feedback.has_value());
    // A self-rated card has no right or wrong, so everything but the rating stays empty.
    EXPECT_EQ(*state().feedback, (AnswerFeedback{Rating::good, std::nullopt, std::nullopt, std::nullopt}));
    EXPECT_FALSE(state().revealed);
    await(controller->next());

    ASSERT_EQ(current().type, CardType::kanjiReading);
    // Blank input does not count as an answer, so the card stays open and no review is written.
    await(controller->submitKana(u"  "_qs));
    await(controller->submitKana(QString()));
    EXPECT_FALSE(state().feedback.has_value());
    now += seconds(2);
    await(controller->submitKana(u" にち "_qs));
    // Hiragana is accepted for a reading stored in katakana. A correct answer after two seconds
    // rates as easy, and the feedback holds the trimmed input and all accepted readings.
    EXPECT_EQ(*state().feedback, (AnswerFeedback{Rating::easy, true, u"にち"_qs, u"ニチ・ジツ・ひ"_qs}));
    await(controller->next());

    ASSERT_EQ(current().type, CardType::meaningToKanji);
    QString wrong;
    // Any option but the target will do; the loop keeps the last one it meets.
    for (const auto &k : current().options) {
        if (k.literal != current().elementKey) wrong = k.literal;
    }
    ASSERT_FALSE(wrong.isEmpty());
    await(controller->submitKana(u"にち"_qs));  // not a typed card
    EXPECT_FALSE(state().feedback.has_value());
    await(controller->chooseOption(wrong));
    EXPECT_EQ(*state().feedback, (AnswerFeedback{Rating::again, false, wrong, u"日"_qs}));
    await(controller->next());

    ASSERT_EQ(current().type, CardType::vocabReading);
    now += seconds(9);
    // The other direction works as well, ニホン for にほん. Nine seconds turn the correct answer into
    // hard.
    await(controller->submitKana(u"ニホン"_qs));
    EXPECT_EQ(state().feedback->rating, Rating::hard);
    EXPECT_EQ(state().feedback->isCorrect, true);
    await(controller->next());

    ASSERT_EQ(current().type, CardType::vocabMeaning);
    controller->reveal();
    await(controller->rate(Rating::easy));
    EXPECT_EQ(state().feedback->rating, Rating::easy);

    EXPECT_EQ(reviews(), (QStringList{u"self:3"_qs, u"kana:4"_qs, u"multipleChoice:1"_qs, u"kana:2"_qs,
                                      u"self:4"_qs}));
    const auto items = await(progress->sessionItems(state().view.session.id));
    EXPECT_EQ(items[2].rating, Rating::again);
    EXPECT_EQ(items[2].isCorrect, false);
    EXPECT_EQ(items[0].isCorrect, std::nullopt);
    EXPECT_EQ(items[0].durationMs, 20000);
    const auto card = await(progress->card(CardType::kanjiReading, u"日"_qs));
    ASSERT_TRUE(card.has_value());
    EXPECT_EQ(card->state.reviewCount, 1);
    // The first card took 20 seconds and this one 2, counted from 10:00:00, so the card carries
    // the time of its answer.
    EXPECT_EQ(card->updatedAt, localInstant(2026, 3, 5, 10, 0, 22));
}

TEST_F(SessionTest, ASessionResumesAtItsFirstUnansweredCardAfterARestart) {
    configure(KanaScope::none, 10);
    open();
    for (int i = 0; i < 3; ++i) {
        const SessionCardData card = current();
        if (card.questionKind() == QuestionKind::selfRated) {
            controller->reveal();
            await(controller->rate(Rating::good));
        } else if (card.type == CardType::kanjiReading) {
            await(controller->submitKana(u"ひ"_qs));
        } else {
            await(controller->chooseOption(card.elementKey));
        }
        ASSERT_TRUE(state().feedback.has_value());
        if (i < 2) await(controller->next());  // the third feedback stays on screen
    }
    // The controller has to be gone before restart replaces the service and the repository it
    // refers to.
    controller.reset();
    restart();

    now += std::chrono::hours(1);
    open();
    EXPECT_EQ(state().index, 3);
    EXPECT_EQ(state().view.answeredCount(), 3);
    // The timer starts when the session is reopened, so the hour in between does not count as
    // answer time.
    EXPECT_EQ(state().shownAt, now);
    EXPECT_FALSE(state().finished);
    EXPECT_EQ(current().type, CardType::vocabReading);
}

TEST_F(SessionTest, AnAnswerIsRecordedOnceWhenSubmittedTwiceWhileStoring) {
    storeTwoKanjiCards();
    open();
    controller->reveal();
    QCoro::Task<> first = controller->rate(Rating::good);
    // The call to rate runs up to its first wait before it returns, so the busy flag is already
    // set here.
    EXPECT_TRUE(controller->isBusy());
    QCoro::Task<> second = controller->rate(Rating::again);
    controller->reveal();  // ignored as well while the answer is stored
    // The rejected call is awaited first, so it has to end properly whatever the order in which
    // the callers wait.
    await(std::move(second));
    await(std::move(first));
    EXPECT_FALSE(controller->isBusy());
    EXPECT_EQ(reviews(), QStringList{u"self:3"_qs});
    await(controller->next());

    // The same rule holds for typed answers: the repeated call adds neither a log row nor a count
    // on the card.
    QCoro::Task<> typed = controller->submitKana(u"ひ"_qs);
    QCoro::Task<> again = controller->submitKana(u"ひ"_qs);
    await(std::move(again));
    await(std::move(typed));
    EXPECT_EQ(reviews().size(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT review_count FROM cards WHERE item_type = 'kanjiReading'")), 1);
}

TEST_F(SessionTest, AControllerClosedWhileAnAnswerIsStoredEndsTheActionQuietly) {
    storeTwoKanjiCards();
    open();
    controller->reveal();
    QCoro::Task<> pending = controller->rate(Rating::good);
    controller.reset();  // the screen went away
    // The coroutine outlives the controller it was called on, and awaiting it must not throw.
    await(std::move(pending));
    // The action stopped at its next wait: the review was written or not, never half of it,
    // and the reopened session agrees with what is stored.
    const auto written = reviews().size();
    EXPECT_LE(written, 1);
    open();
    // With one review written the session opens on card 1, with none on card 0.
    EXPECT_EQ(state().index, written);
    EXPECT_EQ(state().view.answeredCount(), written);
}

TEST_F(SessionTest, AStoredAnswerShowsItsFeedbackEvenWhenStudyTimeFails) {
    storeTwoKanjiCards();
    open();
    // From here on study time cannot be written, while the answer itself still can.
    blockStudyDays();
    controller->reveal();
    now += seconds(5);
    await(controller->rate(Rating::hard));
    ASSERT_TRUE(state().feedback.has_value());
    EXPECT_TRUE(state().view.cards[0].isAnswered());
    EXPECT_FALSE(controller->isBusy());
    // The card already counts as answered, so a further rating is ignored and the failed study
    // time does not lead to a second review.
    await(controller->rate(Rating::hard));
    EXPECT_EQ(reviews(), QStringList{u"self:2"_qs});
    unblockStudyDays();
}

TEST_F(SessionTest, CompletingTheSessionAndRecordingTheChallengeFailOrSucceedTogether) {
    storeTwoKanjiCards();
    open();
    controller->reveal();
    await(controller->rate(Rating::good));
    await(controller->next());
    await(controller->submitKana(u"ジツ"_qs));

    blockStudyDays();
    // The completed session and the day's record are written as one unit, so the refused day also
    // leaves the session active. The feedback stays in the state, which lets next be called again
    // once writing works.
    EXPECT_ANY_THROW(await(controller->next()));
    EXPECT_FALSE(state().finished);
    EXPECT_TRUE(state().feedback.has_value());
    EXPECT_TRUE(await(progress->activeSession()).has_value());
    EXPECT_EQ(completions, 0);

    unblockStudyDays();
    await(controller->next());
    EXPECT_TRUE(state().finished);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(await(progress->activeSession()).has_value());
    // One completed challenge, one new item and one review give 1011.
    EXPECT_EQ(scalar(QStringLiteral("SELECT challenge_completed * 1000 + new_items * 10 + reviews "
                                    "FROM study_days WHERE day = '2026-03-05'")),
              1000 + 10 + 1);
}

TEST_F(SessionTest, AnEarlierDaysSessionCreditsTodayAndCompletesItsOwnDay) {
    storeTwoKanjiCards(u"2026-03-04"_qs);
    open();
    controller->reveal();
    now += std::chrono::minutes(2);
    await(controller->rate(Rating::good));
    await(controller->next());
    // The card now seems answered 30 seconds before it was shown. The negative time becomes 0, for
    // the study time as well as for the logged duration.
    now -= seconds(30);  // the clock went back: no time is credited
    await(controller->submitKana(u"ひ"_qs));
    await(controller->next());

    EXPECT_TRUE(state().finished);
    // The first card took 120 seconds, but only 60 are credited, and they go to the day on which
    // the answer was given.
    EXPECT_EQ(studySeconds(u"2026-03-05"_qs), 60);
    EXPECT_EQ(studySeconds(u"2026-03-04"_qs), 0);
    // The completed challenge goes to the day the session belongs to, so finishing late does not
    // mark today as done.
    EXPECT_EQ(scalar(QStringLiteral("SELECT challenge_completed FROM study_days WHERE day = '2026-03-04'")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM study_days WHERE day = '2026-03-05' "
                                    "AND challenge_completed = 1")),
              0);
    // The review logs keep the full answer time, never capped.
    const auto rows = await(progressDb->customSelect(QStringLiteral("SELECT duration_ms FROM review_logs ORDER BY id")));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(std::get<std::int64_t>(rows[0].values[0]), 120000);
    EXPECT_EQ(std::get<std::int64_t>(rows[1].values[0]), 0);
}

TEST_F(SessionTest, OpeningAnAnsweredSessionCompletesItAndADoneDayWritesNothing) {
    storeTwoKanjiCards();
    open();
    controller->reveal();
    await(controller->rate(Rating::good));
    await(controller->next());
    await(controller->submitKana(u"ひ"_qs));
    controller.reset();  // closed on the last feedback

    open();
    // No next followed the last answer. On opening, build finds no open card and completes the
    // session, and the hook fires as usual.
    EXPECT_TRUE(state().finished);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(await(progress->activeSession()).has_value());
    const auto done = await(progress->completedSessionForDay(u"2026-03-05"_qs));
    ASSERT_TRUE(done.has_value());

    controller.reset();
    // Set back to 0 so that a hook fired again for a finished day would show.
    completions = 0;
    now += std::chrono::hours(1);
    open();
    EXPECT_TRUE(state().finished);
    EXPECT_EQ(completions, 0);
    // The record is compared an hour after the completion, so a completion written again with a
    // new time would be noticed.
    EXPECT_EQ(await(progress->completedSessionForDay(u"2026-03-05"_qs)), done);
    EXPECT_EQ(reviews().size(), 2);
}

}  // namespace
}  // namespace mirelto::testing
