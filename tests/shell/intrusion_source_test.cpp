// The kanji intruder's questions: the pure selection of prompt, intruders and order, the reading
// format, and the service's passes, exclusions and availability over a real store.

#include "daily_fixture.h"
#include "domain/kana_text.h"
#include "features/games/intrusion/intrusion_game_service.h"
#include "features/games/intrusion/intrusion_question.h"

namespace mirelto::testing {
namespace {

// Builds a kanji with just the fields the question rules look at. The Italian status follows from
// the list: "none" when it is empty, "reviewed" otherwise, so the two cannot disagree.
KanjiData kanji(const QString &literal, QStringList en, QStringList on = {}, QStringList kun = {},
                QStringList it = {}) {
    KanjiData k;
    k.literal = literal;
    k.jlpt = 5;
    k.strokes = 4;
    k.meaningsEn = std::move(en);
    k.meaningsIt = std::move(it);
    k.meaningsItStatus = k.meaningsIt.isEmpty() ? QStringLiteral("none") : QStringLiteral("reviewed");
    k.onReadings = std::move(on);
    k.kunReadings = std::move(kun);
    return k;
}

QStringList literals(const QList<KanjiData> &list) {
    QStringList out;
    for (const KanjiData &k : list) out << k.literal;
    return out;
}

TEST(IntrusionQuestionRules, TheRotationPlacesTheTargetAndKeepsTheIntrudersInCyclicOrder) {
    const KanjiData target = kanji("木", {"tree"});
    const QList<KanjiData> similar = {kanji("本", {"book"}), kanji("休", {"rest"}), kanji("人", {"person"})};
    // The unrotated row is the target followed by its intruders, and rotation r makes the row
    // start at index r, which puts the target at (4 - r) mod 4: rotation 1 puts 木 last, rotation 3
    // second. Values outside 0 to 3 wrap, negative ones too: 5 acts as 1, and -1 as 3.
    const std::vector<std::pair<int, QStringList>> cases = {
        {0, {"木", "本", "休", "人"}}, {1, {"本", "休", "人", "木"}}, {2, {"休", "人", "木", "本"}},
        {3, {"人", "木", "本", "休"}}, {5, {"本", "休", "人", "木"}}, {-1, {"人", "木", "本", "休"}}};
    for (const auto &[rotation, expected] : cases) {
        SCOPED_TRACE(rotation);
        // With no near kanji given, the three look-alikes alone must fill the three intruder
        // places.
        const auto q = buildIntrusionQuestion({}, true, similar, target, rotation);
        ASSERT_TRUE(q);
        EXPECT_EQ(q->kind, IntrusionPromptKind::meaning);
        EXPECT_EQ(literals(q->options), expected);
        EXPECT_FALSE(q->reading);
    }
}

TEST(IntrusionQuestionRules, MeaningIntrudersShareNoTokenAndLookAlikesComeFirst) {
    // "albero; legno" is one entry holding two tokens, so 材 must be turned away for "legno" alone.
    // " Wood " likewise has to match "wood" despite its spaces and capital.
    const KanjiData target = kanji("木", {"tree", "wood"}, {"モク"}, {"き"}, {"albero; legno"});
    const QList<KanjiData> similar = {kanji("林", {"grove", " Wood "}), kanji("本", {"book"}),
                                      kanji("木", {"tree"}), kanji("本", {"book"})};
    const QList<KanjiData> near = {kanji("材", {"timber"}, {}, {}, {"legno"}), kanji("人", {"person"}),
                                   kanji("休", {"rest"}), kanji("一", {"one"})};
    // Look-alikes leave only 本, since 林 shares a token, 木 is the target and the second 本 is a
    // repeat. The near list then gives 人 and 休, which completes three, and 一 is never needed.
    const auto q = buildIntrusionQuestion(near, true, similar, target, 0);
    ASSERT_TRUE(q);
    // 林 shares "wood", 材 shares "legno"; the target and repeats are skipped.
    EXPECT_EQ(literals(q->options), (QStringList{"木", "本", "人", "休"}));

    // Too few acceptable intruders: no question at all, never a reading prompt instead.
    EXPECT_FALSE(buildIntrusionQuestion({near[0], near[1]}, true, similar, target, 0));
}

TEST(IntrusionQuestionRules, ReadingPromptsTakeTheFirstReadingWhoseIntrudersCanBeFound) {
    const KanjiData target = kanji("食", {"eat"}, {"ショク", "ジキ", "しょく"}, {"た.べる", "く.う"});
    // Everything near reads しょく (in either script) except three that read じき once.
    const QList<KanjiData> near = {kanji("植", {"plant"}, {"ショク"}), kanji("職", {"job"}, {}, {"しょく"}),
                                   kanji("飾", {"decorate"}, {"ショク"}), kanji("色", {"colour"}, {"シキ"}),
                                   kanji("式", {"style"}, {"シキ"}), kanji("直", {"direct"}, {"ジキ"})};
    // Candidates are taken in list order: 植, 職 and 飾 fall out, 職 because its hiragana しょく counts
    // as ショク, and 色, 式 and 直 fill the three places.
    const auto q = buildIntrusionQuestion(near, false, {}, target, 0);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->kind, IntrusionPromptKind::reading);
    // ショク: the three that do not read it (in either script) are the intruders.
    EXPECT_EQ(q->reading, QStringLiteral("ショク"));
    EXPECT_EQ(literals(q->options), (QStringList{"食", "色", "式", "直"}));

    // Two kanji free of ショク: the next on reading ジキ is tried (しょく repeats ショク, skipped).
    const QList<KanjiData> two = {kanji("植", {"plant"}, {"ショク"}), kanji("職", {"job"}, {}, {"しょく"}),
                                  kanji("色", {"colour"}, {"シキ"}), kanji("直", {"direct"}, {"ジキ"})};
    // Free of ショク are 色 and 直, one too few. For ジキ only 直 falls out, so 植, 職 and 色 serve, and the
    // first two may be used although they share the other reading with the target.
    const auto second = buildIntrusionQuestion(two, false, {}, target, 0);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->reading, QStringLiteral("ジキ"));
    EXPECT_EQ(literals(second->options), (QStringList{"食", "植", "職", "色"}));

    // Neither on reading works out: the kun readings follow.
    const QList<KanjiData> none = {kanji("植", {"plant"}, {"ショク", "ジキ"}), kanji("職", {"job"}, {}, {"しょく"}),
                                   kanji("色", {"colour"}, {"シキ"})};
    // ショク leaves 色 alone and ジキ leaves 職 and 色, both short of three. No candidate has the kun
    // reading た.べる, so all three serve there.
    const auto third = buildIntrusionQuestion(none, false, {}, target, 0);
    ASSERT_TRUE(third);
    EXPECT_EQ(third->reading, QStringLiteral("た(べる)"));

    // A meaning card without meanings to show falls back to a reading prompt.
    KanjiData blank = target;
    blank.meaningsEn = {};
    // The meaning flag is still true here; it is the empty meaning list that turns the question
    // into a reading one.
    const auto fromBlank = buildIntrusionQuestion(near, true, {}, blank, 0);
    ASSERT_TRUE(fromBlank);
    EXPECT_EQ(fromBlank->kind, IntrusionPromptKind::reading);

    // No reading at all and no meaning card: no question.
    EXPECT_FALSE(buildIntrusionQuestion(near, false, {}, kanji("山", {"mountain"}), 0));
}

TEST(IntrusionQuestionRules, ReadingsAreShownWithoutDashesAndWithTheOkuriganaInParentheses) {
    // Dashes of several widths and outer spaces go wherever they stand. The dot splits stem from
    // okurigana in kun readings only: with nothing before it the text stays as it is, with nothing
    // after it the dot is dropped, and an on reading keeps its dot.
    const std::vector<std::tuple<QString, bool, QString>> cases = {
        {"ショク", true, "ショク"},         {" –ショ—ク－ ", true, "ショク"}, {"た.べる", false, "た(べる)"},
        {"-あ.げる", false, "あ(げる)"},    {".たべる", false, ".たべる"},    {"あ.", false, "あ"},
        {"やま", false, "やま"},            {"た.べる", true, "た.べる"},
    };
    for (const auto &[reading, isOn, shown] : cases) EXPECT_EQ(formatIntrusionReading(reading, isOn), shown) << reading.toStdString();
}

// Each test studies some kanji and asks a service built over the fixture's stores. The service
// shares them through pointers with empty deleters, so it must not be used after the fixture has
// let them go.
class IntrusionService : public DailyTest {
protected:
    // The card type decides the kind of prompt: the default, meaningToKanji, allows a meaning
    // question, while kanjiReading alone leads to reading questions. Cards already present stay,
    // so a second call adds to the first.
    void study(const QStringList &keys, CardType type = CardType::meaningToKanji) {
        QList<CardRecord> cards;
        for (const QString &k : keys) cards.append(DailyChallengeService::newCard(type, k, now));
        await(progress->insertCardsIfAbsent(cards));
    }
    std::unique_ptr<IntrusionGameService> service() {
        auto c = std::shared_ptr<ContentRepository>(content.get(), [](ContentRepository *) {});
        auto p = std::shared_ptr<ProgressRepository>(progress.get(), [](ProgressRepository *) {});
        // A fixed seed makes the draws the same on each run, so a failure can be repeated.
        return std::make_unique<IntrusionGameService>(c, p, std::make_shared<SeededRandomSource>(5));
    }
};

TEST_F(IntrusionService, AvailableFromThreeStudiedKanjiCountedAfreshEachTime) {
    auto s = service();
    study({"日", "本"});
    EXPECT_FALSE(await(s->isAvailable()));
    // The third kanji has a reading card and the first two have writing cards: the count runs over
    // kanji of either type. The same service object answers both times, so a count kept from the
    // first call would fail here.
    study({"木"}, CardType::kanjiReading);
    EXPECT_TRUE(await(s->isAvailable()));
}

TEST_F(IntrusionService, EachPassVisitsEveryStudiedKanjiAndExclusionsFallBackOnce) {
    study({"日", "本", "木"});
    auto s = service();
    QStringList targets;
    for (int i = 0; i < 3; ++i) {
        const auto q = await(s->nextQuestion());
        ASSERT_TRUE(q);
        EXPECT_EQ(q->kind, IntrusionPromptKind::meaning);
        // Three studied kanji can supply only the target and two intruders, so the fourth option
        // has to come from the rest of the content.
        EXPECT_EQ(q->options.size(), 4);
        targets << q->target.literal;
    }
    // Sorting goes by code unit, which places 日 before 木 before 本, unlike the order in which they
    // were studied.
    targets.sort();
    EXPECT_EQ(targets, (QStringList{"日", "木", "本"}));

    // Six calls with one kanji allowed are more than a pass of three can hold, so 木 has to come
    // back each time the pass runs out.
    for (int i = 0; i < 6; ++i) {
        const auto q = await(s->nextQuestion({"日", "本"}));
        ASSERT_TRUE(q);
        EXPECT_EQ(q->target.literal, QStringLiteral("木"));
    }
    // Everything excluded: the search runs once more without the exclusion.
    const auto any = await(s->nextQuestion({"日", "本", "木"}));
    ASSERT_TRUE(any);
}

TEST_F(IntrusionService, KanjiStudiedAfterTheFirstQuestionJoinOnlyANewService) {
    study({"日", "本", "木"});
    auto s = service();
    ASSERT_TRUE(await(s->nextQuestion()));
    study({"人", "休"});
    // With the first question these make nine, three whole passes of three. The studied list must
    // therefore survive the start of a new pass and not be read again there.
    for (int i = 0; i < 8; ++i) {
        const auto q = await(s->nextQuestion());
        ASSERT_TRUE(q);
        EXPECT_TRUE(QStringList({"日", "本", "木"}).contains(q->target.literal)) << q->target.literal.toStdString();
    }
}

TEST_F(IntrusionService, WithoutAMeaningCardAKanjiIsAskedByReadingAndNeverReviewedAsMeaning) {
    study({"休", "人", "会"}, CardType::kanjiReading);
    auto s = service();
    for (int i = 0; i < 3; ++i) {
        const auto q = await(s->nextQuestion());
        ASSERT_TRUE(q);
        EXPECT_EQ(q->kind, IntrusionPromptKind::reading);
        ASSERT_TRUE(q->reading);
        EXPECT_FALSE(q->reading->isEmpty());
        for (const KanjiData &o : q->options) {
            // The target stands among its own options and has the reading asked for, so the check
            // covers the intruders only.
            if (o.literal == q->target.literal) continue;
            for (const QString &r : o.allReadings()) EXPECT_NE(normalizeKana(r), normalizeKana(*q->reading));
        }
    }
}

}  // namespace
}  // namespace mirelto::testing
