/*
 * Checks how stored session items become the cards a learner sees. Most tests hand
 * SessionItemRecord lists, or a whole stored session, to the service over the fixture's small
 * content database and compare the cards with answers and options worked out by hand. Option lists
 * are compared in order, so the tests also pin that their shuffling can be repeated and does not
 * hang on chance. The expected values rest on the rows the fixture writes, so a change to those
 * rows changes the results here.
 */
#include "daily_fixture.h"

#include "domain/stable_hash.h"
#include "features/challenge/session_card.h"
#include "features/challenge/session_card_factory.h"

namespace mirelto::testing {
namespace {

SessionItemRecord item(int position, CardType type, const QString &key,
                       SessionOrigin origin = SessionOrigin::review) {
    SessionItemRecord r;
    r.position = position;
    r.type = type;
    r.elementKey = key;
    r.origin = origin;
    return r;
}

// Reduces kanji to their literals in the same order, so that option lists can be compared with
// plain strings.
QStringList literals(const QList<KanjiData> &kanji) {
    QStringList out;
    for (const auto &k : kanji) out.append(k.literal);
    return out;
}

// Moves the first stableHash(literal) % size entries to the end: with four entries and an offset
// of 1, a b c d becomes b c d a. The list must not be empty, since its size is the divisor.
QStringList rotated(QStringList list, const QString &literal) {
    const int offset = static_cast<int>(stableHash(literal) % static_cast<std::uint32_t>(list.size()));
    return list.mid(offset) + list.mid(0, offset);
}

TEST(SessionCardTest, EachCardTypeIsAskedItsOwnWay) {
    const struct {
        CardType type;
        QuestionKind kind;
    } cases[] = {
        {CardType::kanjiMeaning, QuestionKind::selfRated},    {CardType::kanjiReading, QuestionKind::typedKana},
        {CardType::vocabMeaning, QuestionKind::selfRated},    {CardType::vocabReading, QuestionKind::typedKana},
        {CardType::meaningToKanji, QuestionKind::multipleChoice}, {CardType::kanaReading, QuestionKind::typedRomaji},
        {CardType::soundToKana, QuestionKind::multipleChoice}, {CardType::kanaPresentation, QuestionKind::presentation},
    };
    for (const auto &c : cases) EXPECT_EQ(questionKindFor(c.type), c.kind) << qPrintable(cardTypeName(c.type));
}

TEST(SessionCardTest, CopyWithKeepsWhatIsNotGiven) {
    SessionCardData card;
    // Hard and false are set beforehand, so a copyWith that reset a field left out of the call
    // would show up.
    card.answeredRating = Rating::hard;
    card.isCorrect = false;
    const Instant at = utcInstant(2026, 1, 2, 3);
    const SessionCardData acknowledged = card.copyWith(at);
    EXPECT_EQ(acknowledged.answeredAt, at);
    EXPECT_EQ(acknowledged.answeredRating, Rating::hard);
    EXPECT_EQ(acknowledged.isCorrect, false);
    const SessionCardData answered = card.copyWith(at, Rating::easy, true);
    EXPECT_EQ(answered.answeredRating, Rating::easy);
    EXPECT_EQ(answered.isCorrect, true);
}

TEST_F(DailyTest, CardsCarryTheirContentAndExpectedAnswers) {
    SessionItemRecord answered = item(3, CardType::vocabReading, u"日本|にほん"_qs);
    answered.rating = Rating::good;
    answered.isCorrect = true;
    answered.answeredAt = now;
    // The records for 鬱, x and nessuna|parola match nothing in the content and give no card.
    // Positions 0, 1, 3, 4 and 5 remain, so the indexes below count cards and not items.
    const QList<SessionItemRecord> items = {
        item(0, CardType::kanjiReading, u"日"_qs),
        item(1, CardType::kanjiReading, u"山"_qs),
        item(2, CardType::kanjiMeaning, u"鬱"_qs),  // not in the content
        answered,
        item(4, CardType::kanaReading, u"し"_qs, SessionOrigin::newItem),
        item(5, CardType::kanaPresentation, u"か"_qs, SessionOrigin::newItem),
        item(6, CardType::kanaPresentation, u"x"_qs, SessionOrigin::newItem),  // not a kana
        item(7, CardType::vocabMeaning, u"nessuna|parola"_qs),
    };
    const QList<SessionCardData> cards = await(service->cardFactory().build(items));
    ASSERT_EQ(cards.size(), 5);
    // On readings come first, then kun readings, in the order of the content row.
    EXPECT_EQ(cards[0].expectedReadings(), (QStringList{u"ニチ"_qs, u"ジツ"_qs, u"ひ"_qs}));
    // 山 is in the content with empty reading lists, so its card is built but has no answer to
    // expect.
    EXPECT_TRUE(cards[1].expectedReadings().isEmpty());
    EXPECT_EQ(cards[2].position, 3);
    EXPECT_EQ(cards[2].expectedReadings(), QStringList{u"にほん"_qs});
    EXPECT_TRUE(cards[2].isAnswered());
    EXPECT_EQ(cards[2].answeredRating, Rating::good);
    // し may be typed in either of two romanisations, and both count as expected answers.
    EXPECT_EQ(cards[3].expectedReadings(), (QStringList{u"shi"_qs, u"si"_qs}));
    EXPECT_EQ(cards[4].type, CardType::kanaPresentation);
    EXPECT_EQ(cards[4].rowMembers.size(), 5);
    EXPECT_EQ(cards[4].rowMembers.front().literal, u"か"_qs);
    for (const auto &c : cards) {
        // None of these card types is multiple choice, so both option lists must stay empty.
        EXPECT_EQ(c.options.isEmpty(), true);
        EXPECT_EQ(c.kanaOptions.isEmpty(), true);
    }
}

TEST_F(DailyTest, MeaningToKanjiOptionsAreLookAlikesThenTheLevelRotatedByTheLiteral) {
    const QList<SessionItemRecord> items = {
        item(0, CardType::meaningToKanji, u"木"_qs),  // four look-alikes: the best three
        item(1, CardType::meaningToKanji, u"本"_qs),  // one look-alike, two kanji of the level
        item(2, CardType::meaningToKanji, u"会"_qs),  // alone at its level
    };
    const QList<SessionCardData> cards = await(service->cardFactory().build(items));
    ASSERT_EQ(cards.size(), 3);
    // The target heads the list before the rotation, followed by 本 with 90, 休 with 60 and 人 with
    // 40; 一 with 20 is left out.
    EXPECT_EQ(literals(cards[0].options), rotated({u"木"_qs, u"本"_qs, u"休"_qs, u"人"_qs}, u"木"_qs));
    // The only link of 本 is stored as 木 to 本, so links count in both directions. The fillers are
    // the next N5 kanji by frequency that are not in the list yet, 日 and 人.
    EXPECT_EQ(literals(cards[1].options), rotated({u"本"_qs, u"木"_qs, u"日"_qs, u"人"_qs}, u"本"_qs));
    // 会 has no look-alikes and no other N4 kanji beside it, so only the target is left.
    EXPECT_EQ(literals(cards[2].options), QStringList{u"会"_qs});

    // The same kanji in a later session shows the very same list, even with new content links.
    contentDb->close();
    {
        auto db = sql::Database::open(dir.filePath(QStringLiteral("content.sqlite")));
        // A list drawn from this link would contain 山, whose 99 beats the 90 of 木.
        db->exec(QStringLiteral("INSERT INTO similar_kanji (a, b, score) VALUES ('本', '山', 99)"));
    }
    const QList<SessionCardData> later = await(service->cardFactory().build({items[1]}));
    EXPECT_EQ(later[0].options, cards[1].options);
}

TEST_F(DailyTest, SoundToKanaOptionsAreTheSameOnEveryBuild) {
    await(progress->insertCardsIfAbsent({
        DailyChallengeService::newCard(CardType::kanaReading, u"あ"_qs, now),
        DailyChallengeService::newCard(CardType::kanaReading, u"お"_qs, now),
        DailyChallengeService::newCard(CardType::soundToKana, u"め"_qs, now),
    }));
    const QList<SessionItemRecord> items = {item(0, CardType::soundToKana, u"め"_qs)};
    const auto first = await(service->cardFactory().build(items));
    // The restart replaces the service and its factory, so equal lists cannot come from something
    // the first factory remembered. The comparison below covers the order too.
    restart();
    const auto second = await(service->cardFactory().build(items));
    ASSERT_EQ(first.size(), 1);
    EXPECT_FALSE(first[0].kanaOptions.isEmpty());
    EXPECT_EQ(first[0].kanaOptions, second[0].kanaOptions);
    bool hasTarget = false;
    for (const auto &k : first[0].kanaOptions) hasTarget |= k.literal == u"め"_qs;
    EXPECT_TRUE(hasTarget);
}

TEST_F(DailyTest, ItemsWithoutContentStayCountedButHaveNoCard) {
    await(progress->insertCardsIfAbsent({DailyChallengeService::newCard(CardType::kanjiMeaning, u"鬱"_qs, now)}));
    // The session is stored directly, so load resumes it and composes nothing.
    await(progress->createSession(u"2026-03-05"_qs,
                                  {NewSessionItem{0, CardType::kanjiMeaning, u"鬱"_qs, SessionOrigin::review},
                                   NewSessionItem{1, CardType::kanjiMeaning, u"日"_qs, SessionOrigin::newItem},
                                   NewSessionItem{2, CardType::kanaPresentation, u"あ"_qs, SessionOrigin::newItem}},
                                  now));
    const ChallengeView view = load();
    // The total counts the cards that could be built, 日 and あ. dueCount still includes 鬱 as a
    // stored review item, and newCount is 1 because the presentation of あ is not counted.
    EXPECT_EQ(view.total(), 2);
    EXPECT_EQ(view.dueCount, 1);
    EXPECT_EQ(view.newCount, 1);
}

}  // namespace
}  // namespace mirelto::testing
