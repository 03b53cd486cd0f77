// Finishing the onboarding: seeded cards with their spread due times (worked by hand from the
// hash), the settings row it rewrites, the placement rows, failures and a repeated finish.
#include "daily_fixture.h"

#include "domain/errors.h"
#include "features/onboarding/onboarding_service.h"

using namespace mirelto;
using namespace mirelto::testing;

namespace {

// Runs the service against the fixture's real stores, so the checks read back rows and not
// recorded calls.
class OnboardingServiceTest : public DailyTest {
protected:
    void SetUp() override {
        DailyTest::SetUp();
        // The service is given the stores by reference and does not own them, which is why
        // TearDown drops it before the base class runs.
        onboarding = std::make_unique<OnboardingService>(*content, *progress);
    }
    void TearDown() override {
        onboarding.reset();
        DailyTest::TearDown();
    }
    AppSettings answers() const {
        AppSettings s;
        s.targetLevel = 4;
        s.examDate = localInstant(2027, 7, 4);
        s.dailyMinutes = 30;
        s.kanaScope = KanaScope::katakana;
        return s;
    }
    // Reads now at the moment of the call, so a test that needs a certain finish time has to set
    // it first. Without further arguments it stands for a skipped test with default settings.
    void finish(QSet<QString> known, std::optional<PlacementResult> placement = std::nullopt,
                AppSettings settings = {}) {
        await(onboarding->complete(std::move(known), now, std::move(placement), settings));
    }
    std::optional<CardRecord> card(CardType t, const QString &key) { return await(progress->card(t, key)); }
    std::int64_t cardCount() { return scalar(QStringLiteral("SELECT COUNT(*) FROM cards")); }
    std::unique_ptr<OnboardingService> onboarding;
};

}  // namespace

// Each expected time was worked out apart from the code: FNV-1a (31 bits) of "7:<kanji>:<type>",
// days = h mod 60, hour = (h div 97) mod 20 + 4, minute = h mod 60, on the local calendar of
// Italy, then written here in UTC.
TEST_F(OnboardingServiceTest, SeededCardsAreDueOnTheWorkedDaysAndTimes) {
    struct Case {
        const char *name;
        Instant finish;
        const char *literal;
        CardType type;
        Instant due;
    };
    // Two finish dates, one on winter time throughout and one shortly before the clocks change.
    // The hour of the finish plays no part in the due time, which takes its hour and minute from
    // the hash.
    const Instant christmas = localInstant(2026, 12, 25, 10, 0);
    const Instant march = localInstant(2027, 3, 1, 9, 30);
    // For 2099382113: mod 60 gives 53, used for both days and minute; div 97 gives 21643114, mod
    // 20 is 14, plus 4 is 18. So 25 December plus 53 days is 16 February at 18:53, or 17:53 UTC.
    // Days range from 0 to 59 and hours from 4 to 23.
    const std::vector<Case> cases = {
        // 2099382113: 53 days, 18:53; across the new year and into February.
        {"day meaning", christmas, "日", CardType::kanjiMeaning, utcInstant(2027, 2, 16, 17, 53)},
        // 431610718: 58 days, 19:58.
        {"day reading", christmas, "日", CardType::kanjiReading, utcInstant(2027, 2, 21, 18, 58)},
        // 2107783150: 10 days, 07:10; 25 December plus 10 days is 4 January of the next year.
        {"day writing", christmas, "日", CardType::meaningToKanji, utcInstant(2027, 1, 4, 6, 10)},
        // 1043929194: 54 days, 20:54.
        {"person meaning", christmas, "人", CardType::kanjiMeaning, utcInstant(2027, 2, 17, 19, 54)},
        // 232049065: 25 days, 22:25.
        {"person reading", christmas, "人", CardType::kanjiReading, utcInstant(2027, 1, 19, 21, 25)},
        // 445762285: 25 days, 11:25.
        {"person writing", christmas, "人", CardType::meaningToKanji, utcInstant(2027, 1, 19, 10, 25)},
        // Summer time starts on 28 March 2027: the local time stays, the UTC offset moves.
        {"day meaning after the clock change", march, "日", CardType::kanjiMeaning,
         utcInstant(2027, 4, 23, 16, 53)},
        {"day writing before the clock change", march, "日", CardType::meaningToKanji,
         utcInstant(2027, 3, 11, 6, 10)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The pure function is checked alone first; the part after the loop then shows that the
        // service stores the same times.
        EXPECT_EQ(seededDueTime(QString::fromUtf8(c.literal), c.type, c.finish), c.due);
    }

    now = christmas;
    finish({QString::fromUtf8("日")});
    const auto seeded = card(CardType::kanjiMeaning, QString::fromUtf8("日"));
    ASSERT_TRUE(seeded);
    EXPECT_EQ(seeded->state.due, utcInstant(2027, 2, 16, 17, 53));
    // A seeded card starts as if it had been learnt already: in the review phase, without a
    // learning step, and last reviewed at the finish. Its review count is still 0, because no
    // review took place.
    EXPECT_EQ(seeded->state.phase, CardPhase::review);
    EXPECT_EQ(seeded->state.step, std::nullopt);
    EXPECT_EQ(seeded->state.stability, 60.0);
    EXPECT_EQ(seeded->state.difficulty, 5.0);
    EXPECT_EQ(seeded->state.lastReview, now);
    EXPECT_EQ(seeded->state.reviewCount, 0);
    EXPECT_EQ(seeded->createdAt, now);
    EXPECT_EQ(card(CardType::meaningToKanji, QString::fromUtf8("日"))->state.due, utcInstant(2027, 1, 4, 6, 10));
    EXPECT_EQ(cardCount(), 3) << "three kanji cards, no word card";
}

TEST_F(OnboardingServiceTest, UnknownLiteralsAreDroppedAndExistingCardsStayAsTheyAre) {
    CardRecord mine = DailyChallengeService::newCard(CardType::kanjiReading, QString::fromUtf8("本"),
                                                     localInstant(2026, 2, 1, 8, 0));
    // A count of 4 sets this card apart from a freshly seeded one, so overwriting it would be
    // noticed.
    mine.state.reviewCount = 4;
    await(progress->insertCardsIfAbsent({mine}));

    finish({QString::fromUtf8("本"), QString::fromUtf8("水"), QString::fromUtf8("山")});
    EXPECT_EQ(card(CardType::kanjiReading, QString::fromUtf8("本")), mine);
    EXPECT_TRUE(card(CardType::kanjiMeaning, QString::fromUtf8("本")));
    EXPECT_TRUE(card(CardType::meaningToKanji, QString::fromUtf8("本")));
    EXPECT_FALSE(card(CardType::kanjiMeaning, QString::fromUtf8("水"))) << "not in the content";
    // Three for 山 and three for 本, of which one was there before and two were added beside it. 水
    // brings none.
    EXPECT_EQ(cardCount(), 6);
}

TEST_F(OnboardingServiceTest, SettingsRowTakesTheAnswersAndTheDefaultsAndKeepsItsCreationAndVersion) {
    const Instant created = localInstant(2026, 1, 2, 9, 0);
    AppSettings before = await(progress->ensureSettings(created));
    before.themeMode = AppThemeMode::dark;
    before.japaneseFontScale = 1.3;
    before.reduceAnimations = true;
    before.contentVersion = QStringLiteral("content-7");
    before.lastExportAt = localInstant(2026, 2, 1, 12, 0);
    // Every field that the finish should reset or keep is first given a value of its own, so that
    // a default left in place cannot pass for a correct result.
    await(progress->saveSettings(before, created));

    finish({}, std::nullopt, answers());
    const AppSettings after = await(progress->ensureSettings(now));
    EXPECT_TRUE(after.onboardingCompleted);
    EXPECT_EQ(after.targetLevel, 4);
    EXPECT_EQ(toLocalDateTime(*after.examDate).date(), QDate(2027, 7, 4));
    EXPECT_EQ(after.dailyMinutes, 30);
    EXPECT_EQ(after.kanaScope, KanaScope::katakana);
    EXPECT_EQ(after.themeMode, AppThemeMode::system);
    EXPECT_EQ(after.japaneseFontScale, 1.0);
    // Theme, font scale, animations and last export go back to their defaults, while the content
    // version and the creation time are carried over from the old row.
    EXPECT_FALSE(after.reduceAnimations);
    EXPECT_EQ(after.lastExportAt, std::nullopt);
    EXPECT_EQ(after.contentVersion, QStringLiteral("content-7"));
    EXPECT_EQ(after.createdAt, created);
    EXPECT_EQ(cardCount(), 0) << "nothing marked, no card";
}

TEST_F(OnboardingServiceTest, PlacementRowsOnlyForATakenTestAndReplacedByARepeat) {
    finish({QString::fromUtf8("日")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM placement_results")), 0) << "skipped test";

    PlacementResult result;
    // In order: level, sampled, marked as known, level known, an empty list, questions asked,
    // answered correctly. The query below reads the same figures by column name.
    result.levels = {{5, 15, 13, true, {}, 5, 4}, {4, 15, 2, false, {}, 2, 1}};
    finish({QString::fromUtf8("日")}, result);
    const auto rows = await(progressDb->customSelect(QStringLiteral(
        "SELECT jlpt, sampled, self_known, verified_count, verified_correct, level_known, completed_at"
        " FROM placement_results ORDER BY jlpt DESC")));
    ASSERT_EQ(rows.size(), 2u);
    // The values follow the order of the SELECT, and the descending sort puts N5 in the first row.
    // Flags come back as the integers 1 and 0.
    EXPECT_EQ(std::get<std::int64_t>(rows[0].values[0]), 5);
    EXPECT_EQ(std::get<std::int64_t>(rows[0].values[2]), 13);
    EXPECT_EQ(std::get<std::int64_t>(rows[0].values[3]), 5);
    EXPECT_EQ(std::get<std::int64_t>(rows[0].values[4]), 4);
    EXPECT_EQ(std::get<std::int64_t>(rows[0].values[5]), 1);
    EXPECT_EQ(std::get<std::int64_t>(rows[1].values[5]), 0);

    // A second finish of the same answers replaces the rows and leaves the cards of the first.
    const Instant first = now;
    // The clock moves on an hour so that a card written again would show a later creation time
    // than the first finish.
    now = first + std::chrono::hours(1);
    // Changing the N4 figure from 2 to 3 tells a replaced row from one left alone; the count of 2
    // rules out added rows.
    result.levels[1].selfKnown = 3;
    finish({QString::fromUtf8("日")}, result);
    EXPECT_EQ(scalar(QStringLiteral("SELECT self_known FROM placement_results WHERE jlpt = 4")), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM placement_results")), 2);
    EXPECT_EQ(card(CardType::kanjiMeaning, QString::fromUtf8("日"))->createdAt, first);
    EXPECT_EQ(cardCount(), 3);
}

TEST_F(OnboardingServiceTest, AFailedSettingsWriteLeavesTheCardsAndOnboardingUnfinished) {
    AppSettings bad;
    // Level 9 lies outside the levels and makes the settings write fail, and await passes the
    // error on to the caller.
    bad.targetLevel = 9;
    EXPECT_THROW(finish({QString::fromUtf8("人")}, std::nullopt, bad), ArgumentError);
    // The cards are written before the settings and are not rolled back with them. That does no
    // harm to a retry, since inserting passes over cards that exist, and the completed flag stays
    // off until the settings are saved.
    EXPECT_EQ(cardCount(), 3);
    EXPECT_FALSE(await(progress->ensureSettings(now)).onboardingCompleted);

    // Pressing again with sound answers completes it; the cards are not written twice.
    finish({QString::fromUtf8("人")}, std::nullopt, answers());
    EXPECT_TRUE(await(progress->ensureSettings(now)).onboardingCompleted);
    EXPECT_EQ(cardCount(), 3);
}
