/*
 * Exercises the card side of the progress repository: storing new cards, picking due ones,
 * collecting keys by type, and deriving a study status per kanji or kana. Cards go in as typed
 * records through insertCardsIfAbsent, or as rows through putCard and raw SQL when a test needs
 * stored values that a typed record can't hold. Reads come back as futures, which await turns into
 * values and failureOf into the expected exception. Whole results and row counts are compared
 * exactly, so a test depends on having no rows but its own.
 */
#include "repository_support.h"

#include <QSet>

using namespace repository_test;

namespace {

class RepositoryCards : public RepositoryTest {};

// Reference time of the queries: cards are made due before it, exactly at it or one millisecond
// after it, so the bound can be checked from both sides.
const Instant kNow = utcInstant(2026, 3, 5, 12);

// Starts from a new card and overrides phase and stability only. The step stays as newCard sets
// it, which is 0, so a caller that wants a plausible card in review has to clear the step itself.
// The creation and update times are fixed, so that two cards made with the same arguments compare
// equal.
CardRecord makeCard(CardType type, const QString &key, Instant due, CardPhase phase = CardPhase::learning,
                    std::optional<double> stability = std::nullopt) {
    CardRecord c;
    c.type = type;
    c.elementKey = key;
    c.state = CardState::newCard(due);
    c.state.phase = phase;
    c.state.stability = stability;
    c.createdAt = utcInstant(2026, 1, 1);
    c.updatedAt = utcInstant(2026, 1, 2);
    return c;
}

// Gives each card as "type/key" in the order received, so one list comparison checks both the
// selection and the order. The type has to be part of the text because the same key can be stored
// under several types.
QStringList keysOf(const QList<CardRecord> &cards) {
    QStringList out;
    for (const CardRecord &c : cards) out << cardTypeName(c.type) + QLatin1Char('/') + c.elementKey;
    return out;
}

TEST_F(RepositoryCards, InsertIfAbsentKeepsStoredCardsAndRoundTripsEveryField) {
    CardRecord reviewed = makeCard(CardType::kanjiMeaning, QStringLiteral("日"), kNow, CardPhase::review, 30.5);
    // An empty optional has to come back empty too, not as the 0 that a new card carries.
    reviewed.state.step = std::nullopt;
    reviewed.state.difficulty = 4.25;
    reviewed.state.lastReview = utcInstant(2026, 2, 1, 9, 30, 0, 456789);
    reviewed.state.reviewCount = 7;
    await(repo->insertCardsIfAbsent({reviewed}));

    // Inserting it again as a new card leaves the stored state alone; the other card is added.
    await(repo->insertCardsIfAbsent({makeCard(CardType::kanjiMeaning, QStringLiteral("日"), kNow),
                                     makeCard(CardType::kanjiReading, QStringLiteral("日"), kNow)}));
    const auto stored = await(repo->card(CardType::kanjiMeaning, QStringLiteral("日")));
    ASSERT_TRUE(stored);
    // The stored card equals the inserted one but for the time of the last review: the text in the
    // database keeps three decimals, and the rest is cut, not rounded. 456789 microseconds come
    // back as 456000, where rounding would give 457000.
    CardRecord expected = reviewed;
    expected.state.lastReview = utcInstant(2026, 2, 1, 9, 30, 0, 456000);
    EXPECT_EQ(*stored, expected);
    const auto fresh = await(repo->card(CardType::kanjiReading, QStringLiteral("日")));
    ASSERT_TRUE(fresh);
    // The second card was absent, so it was stored with the defaults of a new card: step 0 and no
    // stability.
    EXPECT_EQ(fresh->state.step, 0);
    EXPECT_FALSE(fresh->state.stability);

    // A card is identified by type and key together: the key exists under two kanji types, yet
    // asking for it as vocabulary finds nothing. The empty list that follows is accepted and
    // leaves the count at two.
    EXPECT_FALSE(await(repo->card(CardType::vocabMeaning, QStringLiteral("日"))));
    await(repo->insertCardsIfAbsent({}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM cards")), sql::Value(std::int64_t{2}));
}

TEST_F(RepositoryCards, DueCardsComeByDueThenTypeThenKeyUpToTheLimit) {
    // Three cards share this due time, so their order rests on the tie-breaks: kanjiMeaning comes
    // before kanjiReading, and within kanjiMeaning 月 (U+6708) comes before 火 (U+706B).
    const Instant early = kNow - std::chrono::hours(3);
    await(repo->insertCardsIfAbsent({
        makeCard(CardType::kanjiReading, QStringLiteral("月"), early),
        makeCard(CardType::kanjiMeaning, QStringLiteral("月"), early),
        makeCard(CardType::kanjiMeaning, QStringLiteral("火"), early),
        makeCard(CardType::vocabMeaning, QStringLiteral("w1"), kNow),  // due exactly now
        makeCard(CardType::vocabMeaning, QStringLiteral("w0"), kNow - std::chrono::hours(5)),
        makeCard(CardType::vocabMeaning, QStringLiteral("later"), kNow + std::chrono::milliseconds(1)),
    }));
    // A limit of 0 means no cards, not an absent limit.
    EXPECT_TRUE(await(repo->dueCards(kNow, 0)).isEmpty());
    // The limit cuts the list after sorting. w0, due five hours ago, comes first although it was
    // inserted fifth, and the third card at the shared time, kanjiReading/月, falls off the end.
    EXPECT_EQ(keysOf(await(repo->dueCards(kNow, 3))),
              (QStringList{"vocabMeaning/w0", "kanjiMeaning/月", "kanjiMeaning/火"}));
    // With room to spare the due bound decides alone: w1, due exactly at kNow, is in, while the
    // card due one millisecond later is out.
    EXPECT_EQ(keysOf(await(repo->dueCards(kNow, 120))),
              (QStringList{"vocabMeaning/w0", "kanjiMeaning/月", "kanjiMeaning/火", "kanjiReading/月",
                           "vocabMeaning/w1"}));
}

TEST_F(RepositoryCards, AllowedKanaKeysFilterOnlyTheTwoKanaTypes) {
    // One due time for all the cards leaves the order to the type name, which is why the expected
    // lists run from kanaPresentation to soundToKana.
    const Instant due = kNow - std::chrono::minutes(1);
    await(repo->insertCardsIfAbsent({
        makeCard(CardType::kanaReading, QStringLiteral("か"), due),
        makeCard(CardType::soundToKana, QStringLiteral("き"), due),
        makeCard(CardType::kanaPresentation, QStringLiteral("く"), due),
        makeCard(CardType::kanjiMeaning, QStringLiteral("日"), due),
    }));
    // An absent set and an empty set mean different things: without a set nothing is filtered,
    // while an empty one shuts out kanaReading and soundToKana altogether. kanaPresentation passes
    // in each case, though く is never among the allowed keys.
    struct Case {
        std::optional<QSet<QString>> allowed;
        QStringList expected;
    };
    const Case cases[] = {
        {std::nullopt, {"kanaPresentation/く", "kanaReading/か", "kanjiMeaning/日", "soundToKana/き"}},
        {QSet<QString>{QStringLiteral("か")}, {"kanaPresentation/く", "kanaReading/か", "kanjiMeaning/日"}},
        {QSet<QString>{}, {"kanaPresentation/く", "kanjiMeaning/日"}},
        // Keys are compared as whole values, never as patterns.
        {QSet<QString>{QStringLiteral("%"), QStringLiteral("\"]")}, {"kanaPresentation/く", "kanjiMeaning/日"}},
    };
    for (const Case &c : cases) EXPECT_EQ(keysOf(await(repo->dueCards(kNow, 10, c.allowed))), c.expected);
}

TEST_F(RepositoryCards, KeySetsCollectTheKeysOfTheirTypes) {
    QList<CardRecord> cards;
    // Each card has the name of its own type as key, so the set a getter returns spells out which
    // types it reads.
    for (CardType t : kAllCardTypes) cards << makeCard(t, cardTypeName(t), kNow);
    // This puts the key "kanjiMeaning" under two types. Getters that read both must return it
    // once, and kanjiReadingLiterals must now return it as well, beside "kanjiReading".
    cards << makeCard(CardType::kanjiReading, QStringLiteral("kanjiMeaning"), kNow);  // shared key, once
    await(repo->insertCardsIfAbsent(cards));
    using Getter = QFuture<QSet<QString>> (ProgressRepository::*)();
    struct Case {
        const char *name;
        Getter getter;
        QSet<QString> expected;
    };
    const Case cases[] = {
        {"introducedKanaKeys", &ProgressRepository::introducedKanaKeys, {"kanaReading", "soundToKana"}},
        {"introducedVocabIds", &ProgressRepository::introducedVocabIds, {"vocabReading", "vocabMeaning"}},
        {"introducedKanjiLiterals", &ProgressRepository::introducedKanjiLiterals, {"kanjiMeaning", "kanjiReading"}},
        {"studiedKanjiLiterals", &ProgressRepository::studiedKanjiLiterals,
         {"kanjiMeaning", "kanjiReading", "meaningToKanji"}},
        {"soundToKanaLiterals", &ProgressRepository::soundToKanaLiterals, {"soundToKana"}},
        {"kanjiReadingLiterals", &ProgressRepository::kanjiReadingLiterals, {"kanjiReading", "kanjiMeaning"}},
        {"meaningToKanjiLiterals", &ProgressRepository::meaningToKanjiLiterals, {"meaningToKanji"}},
    };
    // The getters have the same signature, so a pointer to member lets one loop call them all; the
    // name is there to tell which one failed.
    for (const Case &c : cases) EXPECT_EQ(await((repo.get()->*c.getter)()), c.expected) << c.name;
}

// A kanji is new while none of its cards has been started, and consolidated when each card it has
// is in phase 2 with a stability of at least 21. Anything between is learning. Cards that don't
// exist don't count against it: 二 has no meaningToKanji card and is consolidated all the same.
TEST_F(RepositoryCards, KanjiStatusesFollowTheConsolidationRule) {
    const QString mk = QStringLiteral("kanjiMeaning"), kr = QStringLiteral("kanjiReading"),
                  mtk = QStringLiteral("meaningToKanji");
    putCard(mk, QStringLiteral("一"), 2, 30.0);  // learning: one consolidated, one untouched
    putCard(kr, QStringLiteral("一"), 1, std::nullopt);
    putCard(mk, QStringLiteral("二"), 2, 21.0);  // consolidated: both at the bound
    putCard(kr, QStringLiteral("二"), 2, 21.0);
    putCard(mk, QStringLiteral("三"), 1, std::nullopt);  // new: three untouched cards
    putCard(kr, QStringLiteral("三"), 1, std::nullopt);
    putCard(mtk, QStringLiteral("三"), 1, std::nullopt);
    putCard(mk, QStringLiteral("四"), 2, 20.99);  // below the bound
    putCard(mk, QStringLiteral("五"), 2, std::nullopt);  // no stability counts as 0
    // In the same phase as the cards of 三 and also without stability, but the 1 at the end marks
    // it as already reviewed, which is enough to make the kanji learning instead of new.
    putCard(mk, QStringLiteral("六"), 1, std::nullopt, QStringLiteral("2026-01-01T00:00:00.000Z"), 1);
    putCard(QStringLiteral("vocabMeaning"), QStringLiteral("七"), 2, 50.0);  // not a kanji type

    const QHash<QString, KanjiStudyStatus> expected = {
        {QStringLiteral("一"), KanjiStudyStatus::learning},     {QStringLiteral("二"), KanjiStudyStatus::consolidated},
        {QStringLiteral("三"), KanjiStudyStatus::newCard},      {QStringLiteral("四"), KanjiStudyStatus::learning},
        {QStringLiteral("五"), KanjiStudyStatus::learning},     {QStringLiteral("六"), KanjiStudyStatus::learning},
    };
    EXPECT_EQ(await(repo->kanjiStatuses()), expected);
}

// The cards of a kanji are gathered whatever order they are stored in, by the whole key (one
// outside the BMP, one that another key begins with), and kana cards never join them.
TEST_F(RepositoryCards, KanjiStatusesGatherEachKanjisCardsWhateverTheirOrder) {
    const QString mk = QStringLiteral("kanjiMeaning"), kr = QStringLiteral("kanjiReading"),
                  mtk = QStringLiteral("meaningToKanji");
    // This character takes two UTF-16 units in a QString, so grouping by the first unit of the key
    // would not identify it.
    const QString wide = QString::fromUcs4(U"\U00020B9F");
    putCard(kr, QStringLiteral("八"), 1, std::nullopt);  // untouched first, consolidated after
    putCard(mk, QStringLiteral("八"), 2, 40.0);
    putCard(mtk, wide, 2, 22.0);
    putCard(mk, wide, 2, 30.0);
    // Begins with the key 八 but is another kanji: were the two mixed, this untouched card could
    // not come out as new.
    putCard(mk, QStringLiteral("八八"), 1, std::nullopt);
    // If this card were counted, 九 would have one consolidated and one untouched card and read as
    // learning; the expected status is new.
    putCard(QStringLiteral("kanaReading"), QStringLiteral("九"), 2, 30.0);  // a kana card, even on a kanji key
    putCard(mk, QStringLiteral("九"), 1, std::nullopt);
    const QHash<QString, KanjiStudyStatus> expected = {
        {QStringLiteral("八"), KanjiStudyStatus::learning},
        {wide, KanjiStudyStatus::consolidated},
        {QStringLiteral("八八"), KanjiStudyStatus::newCard},
        {QStringLiteral("九"), KanjiStudyStatus::newCard},
    };
    EXPECT_EQ(await(repo->kanjiStatuses()), expected);
}

TEST_F(RepositoryCards, KanaStudyInfosGroupBothKanaTypes) {
    putCard(QStringLiteral("kanaReading"), QStringLiteral("あ"), 2, 25.0, QStringLiteral("2026-04-01T00:00:00.000Z"));
    putCard(QStringLiteral("soundToKana"), QStringLiteral("あ"), 2, 22.0, QStringLiteral("2026-03-20T00:00:00.000Z"));
    putCard(QStringLiteral("kanaReading"), QStringLiteral("い"), 1, std::nullopt, QStringLiteral("2026-03-06T00:00:00.000Z"));
    putCard(QStringLiteral("kanaPresentation"), QStringLiteral("う"), 1, std::nullopt);

    const auto infos = await(repo->kanaStudyInfos());
    // The size shows that う, which has just a kanaPresentation card, gets no entry. It must be
    // checked by itself, since value() on a missing key would quietly return a default.
    ASSERT_EQ(infos.size(), 2);
    // The two cards of a kana make one entry with the earlier of their due times: 20 March from
    // soundToKana, not 1 April from kanaReading.
    EXPECT_EQ(infos.value(QStringLiteral("あ")),
              (KanjiStudyInfo{KanjiStudyStatus::consolidated, utcInstant(2026, 3, 20)}));
    EXPECT_EQ(infos.value(QStringLiteral("い")), (KanjiStudyInfo{KanjiStudyStatus::newCard, utcInstant(2026, 3, 6)}));
}

TEST_F(RepositoryCards, ReviewLogCountCountsEveryLog) {
    EXPECT_EQ(await(repo->reviewLogCount()), 0);
    // The three rows are identical in content and still count as three: a log is never merged with
    // an equal one.
    for (int i = 0; i < 3; ++i)
        exec(QStringLiteral("INSERT INTO review_logs (item_type, element_key, rating, reviewed_at, previous_state, "
                            "scheduled_due, source) VALUES ('kanjiMeaning', '日', 3, '2026-03-05T10:00:00.000Z', 1, "
                            "'2026-03-06T10:00:00.000Z', 'self')"));
    EXPECT_EQ(await(repo->reviewLogCount()), 3);
}

TEST_F(RepositoryCards, CorruptStoredCardFailsTheRead) {
    putCard(QStringLiteral("kanjiMeaning"), QStringLiteral("日"), 2, 30.0);
    exec(QStringLiteral("UPDATE cards SET item_type = 'kanjiSound'"));
    // One row with an unknown type fails the whole read; it is not skipped. Values that are well
    // formed but name no member raise ArgumentError, while text that can't be parsed raises
    // FormatError, as further down.
    auto typeError = failureOf<ArgumentError>(repo->dueCards(kNow, 10));
    ASSERT_TRUE(typeError);
    EXPECT_EQ(typeError->message(), QStringLiteral("Tipo di scheda sconosciuto"));

    // 2^32 + 2 names no phase either: it must not be cut down to 2.
    for (std::int64_t state : {std::int64_t{9}, std::int64_t{4294967298}}) {
        // The type is put right in the same statement, otherwise the previous corruption would
        // fail the read before the phase is looked at.
        exec(QStringLiteral("UPDATE cards SET item_type = 'kanjiMeaning', state = ?"), {state});
        auto phaseError = failureOf<ArgumentError>(repo->cardsForKanji(QStringLiteral("日")));
        ASSERT_TRUE(phaseError) << state;
        EXPECT_EQ(phaseError->message(), QStringLiteral("Stato della scheda sconosciuto"));
    }

    // The phase goes back to a valid 2, so the date, which is not in the ISO form used for
    // storage, is what fails.
    exec(QStringLiteral("UPDATE cards SET state = 2, last_review = '05/03/2026'"));
    EXPECT_TRUE(failureOf<FormatError>(repo->card(CardType::kanjiMeaning, QStringLiteral("日"))));

    // Words where numbers belong lose the schedule silently if read as 0: the read fails.
    for (const char *change : {"review_count = 'many'", "stability = 'high'", "difficulty = 'x'",
                               "step = 'one'", "state = 'review'"}) {
        // Each round starts again from a readable row, and the read just below proves that it is
        // one. The failure after the change can then come from that single column.
        exec(QStringLiteral("UPDATE cards SET state = 2, last_review = NULL, review_count = 3, stability = 30.0, "
                            "difficulty = 5.0, step = NULL"));
        ASSERT_TRUE(await(repo->card(CardType::kanjiMeaning, QStringLiteral("日")))) << change;
        exec(QStringLiteral("UPDATE cards SET ") + QLatin1String(change));
        EXPECT_TRUE(failureOf<FormatError>(repo->card(CardType::kanjiMeaning, QStringLiteral("日")))) << change;
    }
    // A number stored as text is still a number.
    exec(QStringLiteral("UPDATE cards SET state = 2, step = NULL, review_count = ' 7', stability = '12.5', difficulty = 4"));
    const auto card = await(repo->card(CardType::kanjiMeaning, QStringLiteral("日")));
    ASSERT_TRUE(card);
    // The remaining columns are valid again at this point: last_review is still the NULL written
    // in the loop, and the phase was put back to 2.
    EXPECT_EQ(card->state.reviewCount, 7);
    EXPECT_EQ(card->state.stability, 12.5);
}

TEST_F(RepositoryCards, CardsForKanjiReturnsOnlyTheThreeKanjiTypes) {
    QList<CardRecord> cards;
    for (CardType t : kAllCardTypes) cards << makeCard(t, QStringLiteral("木"), kNow);
    cards << makeCard(CardType::kanjiMeaning, QStringLiteral("林"), kNow);
    await(repo->insertCardsIfAbsent(cards));
    QStringList found = keysOf(await(repo->cardsForKanji(QStringLiteral("木"))));
    // The result is sorted here because the comparison is about which cards come back, not about
    // their order.
    found.sort();
    EXPECT_EQ(found, (QStringList{"kanjiMeaning/木", "kanjiReading/木", "meaningToKanji/木"}));
    // A kanji without cards gives an empty list, not an error.
    EXPECT_TRUE(await(repo->cardsForKanji(QStringLiteral("森"))).isEmpty());
}

}  // namespace
