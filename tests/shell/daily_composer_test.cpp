/*
 * Pins down what a daily session contains, in which order, and when a new one is composed at all.
 * A typical test sets scope and minutes with configure, gives the learner some cards, calls load
 * and compares the stored items with a written list. An active session is resumed, a completed one
 * is returned for the rest of its study day, and otherwise a session is composed with due cards
 * ahead of new ones. Tests move time by changing now, and a session has to be marked completed
 * before a later day can get its own.
 */
#include "daily_fixture.h"

#include "domain/kana_table.h"
#include "domain/study_days.h"
#include "features/challenge/daily_limits.h"

#include <QCoro/QCoroTask>

namespace mirelto::testing {
namespace {

// What an item asks for, without its position and origin, so that a whole session can be compared
// with a written list in one check.
struct ItemShape {
    CardType type;
    QString key;
    bool operator==(const ItemShape &) const = default;
};
// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of ItemShape. Without it a failed comparison would print the bytes of the struct.
void PrintTo(const ItemShape &s, std::ostream *os) {
    *os << qPrintable(cardTypeName(s.type)) << ":" << qPrintable(s.key);
}

std::vector<ItemShape> shapes(const QList<SessionItemRecord> &items) {
    std::vector<ItemShape> out;
    for (const auto &i : items) out.push_back({i.type, i.elementKey});
    return out;
}

// Reads the items from the progress database and not from the view, so the tests compare what was
// stored, which would include items that got no card.
QList<SessionItemRecord> itemsOf(ProgressRepository &progress, const ChallengeView &view) {
    return await(progress.sessionItems(view.session.id));
}

// Gives the learner a reading card for every kana of the table before `literal`.
void introduceKanaBefore(ProgressRepository &progress, const QString &literal, Instant now) {
    QList<CardRecord> cards;
    for (const auto &e : kanaTable()) {
        // The loop stops in front of the literal, which therefore stays new. A literal missing
        // from the table would never match, and all kana would get a card.
        if (e.literal == literal) break;
        CardRecord card = DailyChallengeService::newCard(CardType::kanaReading, e.literal, now);
        card.state.due = now + std::chrono::hours(24 * 5);  // not due today
        cards.append(card);
    }
    await(progress.insertCardsIfAbsent(cards));
}

TEST(DailyLimitsTest, MinutesPickTheirRowAndAnythingElseTakesTheTwentyMinuteRow) {
    // 25 is not rounded to a neighbour, and 0 and 45 lie outside the rows; all three give the
    // values for 20. The last two numbers can be seen at work in the tests below: 10 minutes bring
    // 3 new kanji or 5 new kana, and 20 minutes bring 10 new kana.
    const struct {
        int minutes;
        DailyLimits limits;
    } cases[] = {{10, {40, 3, 5}}, {20, {80, 6, 10}}, {30, {120, 10, 15}},
                 {25, {80, 6, 10}}, {0, {80, 6, 10}},  {45, {80, 6, 10}}};
    for (const auto &c : cases) EXPECT_EQ(dailyLimitsFor(c.minutes), c.limits) << c.minutes;
}

TEST_F(DailyTest, NewLearnerWithEveryKanaStartsWithTheFirstTwoRowsAndNoKanji) {
    configure(KanaScope::all, 20);
    const ChallengeView view = load();

    EXPECT_EQ(view.session.status, SessionStatus::active);
    EXPECT_EQ(view.session.day, QStringLiteral("2026-03-05"));
    const auto items = itemsOf(*progress, view);
    std::vector<ItemShape> expected;
    // Twenty minutes allow 10 new kana, which is two full rows. Each row is a run of its own with
    // 5 presentations, then reading and sound for one kana after the other, so 15 items per row.
    for (const QString &row : {QStringLiteral("あいうえお"), QStringLiteral("かきくけこ")}) {
        // Splitting by QChar works because these kana are single UTF-16 units; a pair such as ぴゃ
        // would fall apart.
        for (QChar c : row) expected.push_back({CardType::kanaPresentation, QString(c)});
        for (QChar c : row) {
            expected.push_back({CardType::kanaReading, QString(c)});
            expected.push_back({CardType::soundToKana, QString(c)});
        }
    }
    EXPECT_EQ(shapes(items), expected);
    for (int i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].position, i);
        EXPECT_EQ(items[i].origin, SessionOrigin::newItem);
    }
    EXPECT_EQ(view.dueCount, 0);
    // Only the 10 reading and 10 sound items count as new; the 10 presentations add to the total
    // alone.
    EXPECT_EQ(view.newCount, 20);
    EXPECT_EQ(view.total(), 30);
    EXPECT_EQ(view.firstUnansweredIndex(), 0);
    EXPECT_DOUBLE_EQ(view.progress(), 0.0);
    // Reading and sound cards exist from now on; presentations never get one.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM cards")), 20);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM cards WHERE item_type = 'kanaPresentation'")), 0);
    // The presentation of あ already sees the kana composed with it as introduced.
    EXPECT_EQ(view.cards[0].rowMembers.size(), 5);
    EXPECT_TRUE(view.cards[0].introducedKana.contains(QStringLiteral("こ")));
}

TEST_F(DailyTest, WithoutKanaNewKanjiComeWithTheirWordsEachWordOnce) {
    configure(KanaScope::none, 10);
    // Kana cards met elsewhere are due, but the scope none keeps every kana out of the session.
    const Instant past = now - std::chrono::hours(30);
    await(progress->insertCardsIfAbsent({
        DailyChallengeService::newCard(CardType::kanaReading, u"あ"_qs, past),
        DailyChallengeService::newCard(CardType::soundToKana, u"ア"_qs, past),
    }));
    const ChallengeView view = load();
    EXPECT_EQ(view.dueCount, 0);
    // Ten minutes allow three new kanji, taken in frequency order. 本 also occurs in 日本, but that
    // word already came with 日, so 本 brings 本|ほん. Three kanji cards and two word cards for each of
    // the three give 15 new items.
    const std::vector<ItemShape> expected = {
        {CardType::kanjiMeaning, u"日"_qs},       {CardType::kanjiReading, u"日"_qs},
        {CardType::meaningToKanji, u"日"_qs},     {CardType::vocabReading, u"日本|にほん"_qs},
        {CardType::vocabMeaning, u"日本|にほん"_qs}, {CardType::kanjiMeaning, u"本"_qs},
        {CardType::kanjiReading, u"本"_qs},       {CardType::meaningToKanji, u"本"_qs},
        {CardType::vocabReading, u"本|ほん"_qs},    {CardType::vocabMeaning, u"本|ほん"_qs},
        {CardType::kanjiMeaning, u"木"_qs},       {CardType::kanjiReading, u"木"_qs},
        {CardType::meaningToKanji, u"木"_qs},     {CardType::vocabReading, u"木|き"_qs},
        {CardType::vocabMeaning, u"木|き"_qs},
    };
    EXPECT_EQ(shapes(itemsOf(*progress, view)), expected);
    EXPECT_EQ(view.newCount, 15);
    EXPECT_EQ(view.total(), 15);
}

TEST_F(DailyTest, DueCardsComeFirstAndKanaOutsideTheScopeAreNeverDue) {
    configure(KanaScope::katakana, 10);
    const Instant past = now - std::chrono::hours(30);
    await(progress->insertCardsIfAbsent({
        DailyChallengeService::newCard(CardType::kanaReading, u"あ"_qs, past),
        DailyChallengeService::newCard(CardType::kanaReading, u"ア"_qs, past),
        DailyChallengeService::newCard(CardType::kanjiMeaning, u"日"_qs, past),
    }));
    const ChallengeView view = load();
    const auto items = itemsOf(*progress, view);
    ASSERT_GE(items.size(), 2);
    EXPECT_EQ(view.dueCount, 2);
    // A set is compared because the order of the two reviews among themselves is left open; the
    // checks after it only require them to stand at the front.
    QSet<QString> dueKeys;
    for (const auto &i : items) {
        if (i.origin == SessionOrigin::review) dueKeys.insert(i.elementKey);
    }
    EXPECT_EQ(dueKeys, (QSet<QString>{u"ア"_qs, u"日"_qs}));
    EXPECT_EQ(items[0].origin, SessionOrigin::review);
    EXPECT_EQ(items[1].origin, SessionOrigin::review);
    // The katakana scope is not all introduced: new kana but no new kanji. ア has a card, so the
    // new kana start at イ and stop at the limit of 5, cutting the ka row.
    std::vector<ItemShape> news;
    // Collecting the presentations is enough to see which kana are new, since each new kana is
    // presented once.
    for (const auto &i : items) {
        if (i.origin == SessionOrigin::newItem && i.type == CardType::kanaPresentation)
            news.push_back({i.type, i.elementKey});
    }
    const std::vector<ItemShape> presented = {{CardType::kanaPresentation, u"イ"_qs},
                                              {CardType::kanaPresentation, u"ウ"_qs},
                                              {CardType::kanaPresentation, u"エ"_qs},
                                              {CardType::kanaPresentation, u"オ"_qs},
                                              {CardType::kanaPresentation, u"カ"_qs}};
    EXPECT_EQ(news, presented);
    // カ is a run of its own, presented after the a row's reading items.
    EXPECT_EQ(items.back().type, CardType::soundToKana);
    // The final run has three items, カ presented, read and asked by sound, which puts its
    // presentation third from the end.
    EXPECT_EQ(items[items.size() - 3].type, CardType::kanaPresentation);
    for (const auto &i : items) {
        // A new kanji opens with its meaning card, so the absence of that type is enough to rule
        // out new kanji.
        if (i.origin == SessionOrigin::newItem) { EXPECT_NE(i.type, CardType::kanjiMeaning); }
    }
}

TEST_F(DailyTest, DiAndDuGetNoSoundToKanaItem) {
    configure(KanaScope::all, 20);
    // The cards given here are not due for five days. Due ones would come first and push the da
    // row away from position 0.
    introduceKanaBefore(*progress, u"だ"_qs, now);
    const auto items = itemsOf(*progress, load());
    std::vector<ItemShape> daRow;
    for (const auto &i : items) {
        if (i.position >= 15) break;  // the da row: 5 presentations and 8 items
        daRow.push_back({i.type, i.elementKey});
    }
    // ぢ and づ are pronounced like じ and ず in standard Japanese, so a sound could not single them
    // out. They keep their reading items, which makes 5 readings and 3 sounds. Positions 13 and 14
    // already belong to the ba row, the second half of the 10 new kana.
    const std::vector<ItemShape> expected = {
        {CardType::kanaPresentation, u"だ"_qs}, {CardType::kanaPresentation, u"ぢ"_qs},
        {CardType::kanaPresentation, u"づ"_qs}, {CardType::kanaPresentation, u"で"_qs},
        {CardType::kanaPresentation, u"ど"_qs}, {CardType::kanaReading, u"だ"_qs},
        {CardType::soundToKana, u"だ"_qs},      {CardType::kanaReading, u"ぢ"_qs},
        {CardType::kanaReading, u"づ"_qs},      {CardType::kanaReading, u"で"_qs},
        {CardType::soundToKana, u"で"_qs},      {CardType::kanaReading, u"ど"_qs},
        {CardType::soundToKana, u"ど"_qs},      {CardType::kanaPresentation, u"ば"_qs},
        {CardType::kanaPresentation, u"び"_qs},
    };
    EXPECT_EQ(daRow, expected);
}

TEST_F(DailyTest, TheSameRowInBothSystemsIsOneRun) {
    configure(KanaScope::all, 20);
    // Only the pya row is left, in hiragana (the table's last row) and in katakana.
    QList<CardRecord> cards;
    for (const auto &e : kanaTable()) {
        // The row is skipped in both systems, wherever it stands in the table, so six kana stay
        // without a card. That is below the limit of 10, and all of them fit into one session.
        if (e.row == KanaRow::pya) continue;
        CardRecord card = DailyChallengeService::newCard(CardType::kanaReading, e.literal, now);
        card.state.due = now + std::chrono::hours(24 * 5);
        cards.append(card);
    }
    await(progress->insertCardsIfAbsent(cards));

    const QStringList row = {u"ぴゃ"_qs, u"ぴゅ"_qs, u"ぴょ"_qs, u"ピャ"_qs, u"ピュ"_qs, u"ピョ"_qs};
    std::vector<ItemShape> expected;
    // All six presentations come before the first reading item. With two runs, the items of ぴゃ, ぴゅ
    // and ぴょ would stand before the presentation of ピャ.
    for (const QString &k : row) expected.push_back({CardType::kanaPresentation, k});
    for (const QString &k : row) {
        expected.push_back({CardType::kanaReading, k});
        expected.push_back({CardType::soundToKana, k});
    }
    const ChallengeView view = load();
    EXPECT_EQ(shapes(itemsOf(*progress, view)), expected);
    // Each presentation still shows the row of its own system.
    EXPECT_EQ(view.cards[0].rowMembers.front().literal, u"ぴゃ"_qs);
    // Card 3 is ピャ, the first katakana after the three hiragana presentations.
    EXPECT_EQ(view.cards[3].rowMembers.front().literal, u"ピャ"_qs);
}

TEST_F(DailyTest, KanjiBeginOnTheDayAfterTheLastKanaOfTheScope) {
    configure(KanaScope::katakana, 10);
    QList<CardRecord> allButLast;
    const auto &katakana = kanaBySystem(KanaSystem::katakana);
    // Leaves exactly as many katakana without a card as 10 minutes allow, so one session can
    // introduce the whole rest of the scope.
    for (int i = 0; i < katakana.size() - 5; ++i)
        allButLast.append(DailyChallengeService::newCard(CardType::kanaReading, katakana[i].literal, now));
    await(progress->insertCardsIfAbsent(allButLast));

    // The last five katakana are introduced today: no kanji yet.
    ChallengeView today = load();
    // Five kana with a reading and a sound item each make 10. Kanji are held back although this
    // session covers the rest of the scope.
    EXPECT_EQ(today.newCount, 10);
    for (const auto &c : today.cards) EXPECT_FALSE(c.kanji.has_value());
    // Complete the day; the next day has new kanji.
    await(progress->markSessionCompleted(today.session.id, now));
    now += std::chrono::hours(24);
    const ChallengeView tomorrow = load();
    ASSERT_NE(tomorrow.session.id, today.session.id);
    int kanjiCards = 0;
    for (const auto &c : tomorrow.cards) kanjiCards += c.kanji.has_value() ? 1 : 0;
    EXPECT_EQ(kanjiCards, 9);  // three kanji, three cards each
}

TEST_F(DailyTest, AnActiveSessionOfAnEarlierDayIsResumedBeforeAnythingIsComposed) {
    configure(KanaScope::none, 10);
    const ChallengeView first = load();
    // Two days pass with the session left open. It keeps its own day when it is resumed, whatever
    // the current day is.
    now += std::chrono::hours(48);
    const ChallengeView again = load();
    EXPECT_EQ(again.session.id, first.session.id);
    EXPECT_EQ(again.session.day, QStringLiteral("2026-03-05"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM sessions")), 1);

    await(progress->markSessionCompleted(first.session.id, now));
    const ChallengeView next = load();
    EXPECT_NE(next.session.id, first.session.id);
    // The new session takes the day of now, 48 hours after the first load; the skipped 2026-03-06
    // gets no session.
    EXPECT_EQ(next.session.day, QStringLiteral("2026-03-07"));
}

TEST_F(DailyTest, ACompletedDayStaysDoneEvenWhenCardsFallDue) {
    configure(KanaScope::none, 10);
    const ChallengeView first = load();
    await(progress->markSessionCompleted(first.session.id, now));
    now += std::chrono::hours(10);  // 20:00, same study day; the new cards are due now
    const ChallengeView again = load();
    // The completed session of the study day comes back as it is, and the cards that fell due do
    // not reopen it.
    EXPECT_EQ(again.session.id, first.session.id);
    EXPECT_EQ(again.session.status, SessionStatus::completed);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM sessions")), 1);
}

TEST_F(DailyTest, BeforeFourInTheMorningTheSessionBelongsToThePreviousDay) {
    configure(KanaScope::none, 10);
    // The study day does not change at midnight, so 03:30 on the 6th still counts as the 5th. The
    // instant is built from local time, the clock by which the day is cut.
    now = localInstant(2026, 3, 6, 3, 30);
    EXPECT_EQ(load().session.day, QStringLiteral("2026-03-05"));
}

TEST_F(DailyTest, NothingToStudyGivesAnEmptySessionCompletedAtOnce) {
    // With level 4 the N4 kanji 会 counts as material too, so it needs a card below like the N5
    // ones.
    configure(KanaScope::none, 10, 4);
    // Every kanji of the content already has cards, none of them due yet.
    QList<CardRecord> cards;
    for (const QString &k : {u"日"_qs, u"本"_qs, u"木"_qs, u"人"_qs, u"休"_qs, u"一"_qs, u"山"_qs, u"会"_qs}) {
        // One card is enough to make a kanji no longer new, and its words do not enter the session
        // by themselves.
        CardRecord c = DailyChallengeService::newCard(CardType::kanjiMeaning, k, now);
        c.state.due = now + std::chrono::hours(24 * 5);
        cards.append(c);
    }
    await(progress->insertCardsIfAbsent(cards));
    const ChallengeView view = load();
    EXPECT_EQ(view.total(), 0);
    // With no card there is no open one either, hence -1, and progress has to give 0 without
    // dividing by the zero total.
    EXPECT_EQ(view.firstUnansweredIndex(), -1);
    EXPECT_DOUBLE_EQ(view.progress(), 0.0);
    const auto done = await(progress->completedSessionForDay(u"2026-03-05"_qs));
    ASSERT_TRUE(done.has_value());
    EXPECT_EQ(done->id, view.session.id);
    // Because it is already completed, the empty session is found again for this day and no second
    // one is composed.
    EXPECT_EQ(load().session.id, view.session.id);
}

TEST_F(DailyTest, TwoLoadsAtOnceShareOneComposedSession) {
    configure(KanaScope::all, 20);
    // QCoro tasks start running when the function is called, so both loads are under way before
    // either is awaited.
    QCoro::Task<ChallengeView> a = service->loadOrCompose(now);
    QCoro::Task<ChallengeView> b = service->loadOrCompose(now);
    const ChallengeView first = await(std::move(a));
    const ChallengeView second = await(std::move(b));
    EXPECT_EQ(first.session.id, second.session.id);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM sessions")), 1);
    // Two rows of 15 items, stored once. A second composition would show up here as extra rows.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM session_items")), 30);
}

TEST_F(DailyTest, ALoadAfterAFailedOneStillRuns) {
    configure(KanaScope::all, 20);
    // The trigger aborts the insert of the session row, so composing fails inside the database.
    exec(QStringLiteral("CREATE TRIGGER no_sessions BEFORE INSERT ON sessions BEGIN "
                        "SELECT RAISE(ABORT, 'bloccato'); END"));
    QCoro::Task<ChallengeView> failing = service->loadOrCompose(now);
    QCoro::Task<ChallengeView> waiting = service->loadOrCompose(now);
    EXPECT_ANY_THROW(await(std::move(failing)));
    // The second load was started while the first was still to be awaited. It has to end with an
    // error too, and not wait for a result that will not come.
    EXPECT_ANY_THROW(await(std::move(waiting)));
    exec(QStringLiteral("DROP TRIGGER no_sessions"));
    // The same service composes normally once the trigger is gone, so a failure does not stick to
    // it. The count of 1 shows that the failed attempts left no session behind.
    const ChallengeView view = load();
    EXPECT_EQ(view.session.status, SessionStatus::active);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM sessions")), 1);
}

}  // namespace
}  // namespace mirelto::testing
