/*
 * Pins exact results for the small value helpers of the domain: a 31-bit string hash, microsecond
 * instants, code point splitting, a seeded random source, and the stored forms of scheduling enums
 * and settings. The expected numbers are spelled out or recomputed in place, so a change in a
 * stored format or in hash values shows up here. The tests share no state and can run in any
 * order. Local time checks depend on the process time zone, which has to be set before the run.
 */
#include "domain/code_points.h"
#include "domain/errors.h"
#include "domain/instant.h"
#include "domain/random_source.h"
#include "domain/scheduling.h"
#include "domain/stable_hash.h"

#include <gtest/gtest.h>

using namespace mirelto;

TEST(StableHash, KnownValues) {
    // The start value 2166136261 is above 0x7fffffff, so the empty string returns it unmasked; the
    // 31-bit mask applies only once a unit has been mixed in.
    EXPECT_EQ(stableHash(u""), 2166136261u);
    // FNV-1a over one unit 'a' (0x61), masked to 31 bits.
    const std::uint32_t a = ((2166136261u ^ 0x61u) * 16777619u) & 0x7fffffffu;
    EXPECT_EQ(stableHash(u"a"), a);
    // Hashing continues from the value after 'a'. The low 31 bits of a product depend only on the
    // low 31 bits of its factors, so masking at each step loses nothing.
    EXPECT_EQ(stableHash(u"ab"), ((a ^ 0x62u) * 16777619u) & 0x7fffffffu);
    // A non-BMP character hashes as its two UTF-16 units.
    const QString surrogate = fromCodePoint(0x2000B);
    ASSERT_EQ(surrogate.size(), 2);
    std::uint32_t h = 2166136261u;
    for (QChar c : surrogate) h = ((h ^ c.unicode()) * 16777619u) & 0x7fffffffu;
    EXPECT_EQ(stableHash(surrogate), h);
    // Bytes and incremental forms agree.
    const QByteArray bytes("hello world");
    StableHasher inc;
    // The cut gives "hell" and "o world", so the hasher must carry its state from one add to the
    // next.
    inc.add(bytes.left(4));
    inc.add(bytes.mid(4));
    EXPECT_EQ(inc.value(), stableHashBytes(bytes));
    // 'a' is 0x61 both as a byte and as a UTF-16 unit, so the two hashes meet here; text outside
    // ASCII has different bytes and units.
    EXPECT_EQ(stableHashBytes(QByteArray("a")), a);
}

TEST(Instant, KeepsMicrosecondsAndConvertsToQt) {
    // In Rome this instant is already 2027-01-01 00:59:58, so formatting it in local time would
    // change even the year.
    const Instant t = utcInstant(2026, 12, 31, 23, 59, 58, 123456);
    EXPECT_EQ(debugString(t), QStringLiteral("2026-12-31T23:59:58.123456Z"));
    // QDateTime stops at milliseconds: 123456 microseconds leave 123, and the last 456 are
    // dropped.
    EXPECT_EQ(toUtcDateTime(t).toMSecsSinceEpoch() % 1000, 123);
    // Before the epoch the millisecond value floors.
    EXPECT_EQ(msecsSinceEpochFloor(instantFromMicros(-1)), -1);
    EXPECT_EQ(debugString(instantFromMicros(-1)), QStringLiteral("1969-12-31T23:59:59.999999Z"));
}

TEST(Instant, LocalTimeFollowsRome) {
    // Tests run with TZ=Europe/Rome: winter is UTC+1, summer UTC+2.
    EXPECT_EQ(localInstant(2026, 1, 15, 12), utcInstant(2026, 1, 15, 11));
    EXPECT_EQ(localInstant(2026, 7, 15, 12), utcInstant(2026, 7, 15, 10));
}

TEST(CodePoints, SplitsSurrogatePairs) {
    const QString text = QStringLiteral("日") + fromCodePoint(0x2000B) + QStringLiteral("a");
    // The text has four UTF-16 units (1 + 2 + 1) but three code points.
    EXPECT_EQ(codePointCount(text), 3);
    const QStringList parts = codePointStrings(text);
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(parts[1], fromCodePoint(0x2000B));
    EXPECT_TRUE(isSingleCodePoint(fromCodePoint(0x2000B)));
    EXPECT_FALSE(isSingleCodePoint(u"ab"));
    EXPECT_FALSE(isSingleCodePoint(u""));
    EXPECT_EQ(fromCodePoints(codePoints(text)), text);
}

TEST(RandomSource, SeededIsReproducibleAndInRange) {
    SeededRandomSource a(7), b(7);
    for (int i = 0; i < 1000; ++i) {
        const double x = a.nextDouble();
        EXPECT_EQ(x, b.nextDouble());
        EXPECT_GE(x, 0.0);
        EXPECT_LT(x, 1.0);
        const int k = a.nextInt(5);
        // The result is dropped on purpose: b must take the same draws as a, or the next
        // nextDouble comparison would be out of step.
        b.nextInt(5);
        EXPECT_GE(k, 0);
        EXPECT_LT(k, 5);
    }
}

TEST(SchedulingTypes, DecodeStoredForms) {
    for (CardType t : kAllCardTypes) EXPECT_EQ(cardTypeFromStorage(cardTypeName(t)), t);
    EXPECT_EQ(toString(CardType::kanjiMeaning), QStringLiteral("CardType.kanjiMeaning"));
    EXPECT_EQ(toString(Rating::good), QStringLiteral("Rating.good"));
    EXPECT_EQ(toString(CardPhase::relearning), QStringLiteral("CardPhase.relearning"));

    struct Bad {
        std::function<void()> call;
        const char *message;
    };
    // Names match case-sensitively, and the numbers lie outside the valid ranges: ratings are 1 to
    // 4, so 0 and 5 must throw.
    const Bad cases[] = {
        {[] { cardTypeFromStorage(QStringLiteral("KanjiMeaning")); }, "Tipo di scheda sconosciuto"},
        {[] { cardTypeFromStorage(QString()); }, "Tipo di scheda sconosciuto"},
        {[] { ratingFromValue(0); }, "Voto sconosciuto"},
        {[] { ratingFromValue(5); }, "Voto sconosciuto"},
        {[] { cardPhaseFromValue(4); }, "Stato della scheda sconosciuto"},
        {[] { cardPhaseFromValue(0); }, "Stato della scheda sconosciuto"},
    };
    for (const Bad &c : cases) {
        try {
            c.call();
            // Reached only if the call returned without throwing. It records a failure and lets
            // the remaining cases run.
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const ArgumentError &e) {
            EXPECT_EQ(e.name(), QStringLiteral("value"));
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
    }
}

TEST(SchedulingTypes, NewCardIsDueAtOnce) {
    const Instant now = utcInstant(2026, 3, 1, 10);
    const CardState s = CardState::newCard(now);
    EXPECT_EQ(s.phase, CardPhase::learning);
    EXPECT_EQ(s.step, 0);
    // This tests for an empty optional, not for zero; a card holding 0.0 would fail here.
    EXPECT_FALSE(s.stability);
    EXPECT_FALSE(s.difficulty);
    EXPECT_EQ(s.due, now);
    EXPECT_FALSE(s.lastReview);
    EXPECT_EQ(s.reviewCount, 0);
}

TEST(SchedulingTypes, CardStateTextFormKeepsFullPrecision) {
    CardState s;
    s.phase = CardPhase::review;
    s.stability = 4.884631634813845;
    s.difficulty = 7.0114;
    s.due = utcInstant(2026, 3, 1, 10);
    // The count is set but has no place in the text form below, while the unset step and
    // lastReview print as null.
    s.reviewCount = 4;
    EXPECT_EQ(toString(s),
              QStringLiteral("CardState(phase: CardPhase.review, step: null, stability: "
                             "4.884631634813845, difficulty: 7.0114, due: "
                             "2026-03-01T10:00:00.000000Z, lastReview: null)"));
}

#include "domain/app_settings.h"

TEST(AppSettings, CopyWithAndStorageForms) {
    AppSettings base;
    base.examDate = localInstant(2027, 7, 4, 12);
    base.contentVersion = QStringLiteral("1");
    // The clear flag wins over a date given in the same call. A separate flag is needed because
    // leaving examDate out means keeping the old one, as the next copy shows.
    const AppSettings cleared =
        base.copyWith({.examDate = localInstant(2027, 12, 5, 12), .clearExamDate = true});
    EXPECT_FALSE(cleared.examDate);
    const AppSettings changed = base.copyWith({.dailyMinutes = 35, .kanaScope = KanaScope::all});
    EXPECT_EQ(changed.dailyMinutes, 35);
    EXPECT_EQ(changed.kanaScope, KanaScope::all);
    EXPECT_EQ(changed.examDate, base.examDate);
    EXPECT_EQ(changed.contentVersion, base.contentVersion);

    EXPECT_EQ(appThemeModeFromStorage(QStringLiteral("dark")), AppThemeMode::dark);
    // Unknown settings text falls back to a default instead of throwing as the card types do, and
    // the match is case-sensitive.
    EXPECT_EQ(appThemeModeFromStorage(QStringLiteral("Dark")), AppThemeMode::system);
    EXPECT_EQ(appThemeModeFromStorage(QString()), AppThemeMode::system);
    EXPECT_EQ(appThemeModeFromStorage(std::nullopt), AppThemeMode::system);
    EXPECT_EQ(toString(AppThemeMode::light), QStringLiteral("AppThemeMode.light"));
    EXPECT_EQ(kanaScopeFromStorage(QStringLiteral("katakana")), KanaScope::katakana);
    EXPECT_EQ(kanaScopeFromStorage(QStringLiteral("Katakana")), KanaScope::none);
    EXPECT_EQ(kanaScopeFromStorage(QString()), KanaScope::none);
    for (int level : {0, 6}) EXPECT_FALSE(AppConfig::isValidTargetLevel(level));
    for (int level : {1, 5}) EXPECT_TRUE(AppConfig::isValidTargetLevel(level));
}
