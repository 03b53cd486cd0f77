/*
 * Checks how a learner's marks on a sample of each level decide which kanji count as known. At 85
 * percent or more the whole level is known; below that, only the marked kanji are. Verification
 * answers can take marks away before the share is worked out, and the levels are then joined from
 * easiest to hardest without repeats.
 */
#include "domain/errors.h"
#include "domain/placement.h"

#include <gtest/gtest.h>

using namespace mirelto;

namespace {

QStringList literals(int n, const QString &prefix = QStringLiteral("k")) {
    QStringList out;
    for (int i = 0; i < n; ++i) out.append(prefix + QString::number(i));
    return out;
}

// Samples the first literals of the level and marks the first of those, so tests can name them by
// index. marked must not exceed sampled, nor sampled exceed total, or the loop indexes past the
// end. The level number in each literal keeps levels from sharing any by accident.
PlacementLevelInput level(int jlpt, int sampled, int marked, int total = 30) {
    PlacementLevelInput in;
    in.jlpt = jlpt;
    in.literals = literals(total, QStringLiteral("n%1-").arg(jlpt));
    in.sampled = in.literals.mid(0, sampled);
    for (int i = 0; i < marked; ++i) in.selfKnown.insert(in.sampled[i]);
    return in;
}

}  // namespace

TEST(Placement, LevelIsKnownFromEightyFivePercent) {
    struct Case {
        int sampled, marked;
        bool known;
    };
    // 17 of 20 is exactly 85 percent and passes; 16 of 20 is 80. 6 of 7 is about 85.7 and passes,
    // 5 of 6 about 83.3 and fails. An empty sample never makes a level known.
    const Case cases[] = {{20, 17, true}, {20, 16, false}, {7, 6, true}, {6, 5, false},
                          {1, 1, true},   {0, 0, false}};
    for (const Case &c : cases) {
        // The level is copied out because the result it belongs to is gone after this statement.
        const auto r = evaluatePlacement({level(5, c.sampled, c.marked)}).levels.at(0);
        SCOPED_TRACE(std::to_string(c.sampled) + "/" + std::to_string(c.marked));
        EXPECT_EQ(r.levelKnown, c.known);
        EXPECT_EQ(r.sampled, c.sampled);
        EXPECT_EQ(r.selfKnown, c.marked);
        // A known level yields all 30 literals, including those never sampled.
        EXPECT_EQ(r.knownLiterals.size(), c.known ? 30 : c.marked);
    }
}

TEST(Placement, VerificationCanDisproveAMark) {
    // 17 marks of 20 would pass, but the one disproved below leaves 16, or 80 percent.
    PlacementLevelInput in = level(4, 20, 17);
    in.verification.insert(in.sampled[0], false);
    in.verification.insert(in.sampled[1], true);
    in.verification.insert(in.sampled[19], true);  // not marked: ignored
    const auto r = evaluatePlacement({in}).levels.at(0);
    EXPECT_FALSE(r.levelKnown);
    EXPECT_EQ(r.verifiedCount, 2);
    EXPECT_EQ(r.verifiedCorrect, 1);
    // The count of marks stays as the learner gave it; only the known literals lose the disproved
    // one.
    EXPECT_EQ(r.selfKnown, 17);
    EXPECT_EQ(r.knownLiterals, in.sampled.mid(1, 16));
}

TEST(Placement, DuplicatesAndStrayMarksCountOnce) {
    PlacementLevelInput in;
    in.jlpt = 3;
    in.literals = {QStringLiteral("日"), QStringLiteral("月"), QStringLiteral("日"),
                   QStringLiteral("火")};
    in.sampled = {QStringLiteral("日"), QStringLiteral("月"), QStringLiteral("日")};
    // 水 was not sampled, so its mark is ignored. The repeated 日 counts once, leaving 2 of 2.
    in.selfKnown = {QStringLiteral("日"), QStringLiteral("月"), QStringLiteral("水")};
    const auto r = evaluatePlacement({in}).levels.at(0);
    EXPECT_EQ(r.sampled, 2);
    EXPECT_EQ(r.selfKnown, 2);
    EXPECT_TRUE(r.levelKnown);
    EXPECT_EQ(r.knownLiterals,
              (QStringList{QStringLiteral("日"), QStringLiteral("月"), QStringLiteral("火")}));
}

TEST(Placement, ResultsComeEasiestFirstAndUnionKeepsLevelOrder) {
    PlacementLevelInput n3 = level(3, 10, 2);
    // All 10 sampled are marked, so the level is known and adds all 12 of its literals.
    PlacementLevelInput n5 = level(5, 10, 10, 12);
    PlacementLevelInput n4 = level(4, 10, 1);
    n4.literals.append(n5.literals[0]);  // shared literal appears once in the union
    // Prepending moves the level's own marked literal to index 1, which the expected list below
    // relies on.
    n4.sampled.prepend(n5.literals[0]);
    n4.selfKnown.insert(n5.literals[0]);
    const PlacementResult result = evaluatePlacement({n3, n5, n4});
    ASSERT_EQ(result.levels.size(), 3u);
    EXPECT_EQ(result.levels[0].jlpt, 5);
    EXPECT_EQ(result.levels[1].jlpt, 4);
    EXPECT_EQ(result.levels[2].jlpt, 3);
    QStringList expected = n5.literals;
    expected.append(n4.sampled[1]);
    expected.append(n3.sampled.mid(0, 2));
    EXPECT_EQ(result.knownLiterals(), expected);
}

TEST(Placement, LevelsFromFiveDownToTheTarget) {
    EXPECT_EQ(placementLevels(1), (std::vector<int>{5, 4, 3, 2, 1}));
    EXPECT_EQ(placementLevels(3), (std::vector<int>{5, 4, 3}));
    EXPECT_EQ(placementLevels(5), (std::vector<int>{5}));
    for (int bad : {0, 6, -1}) {
        try {
            placementLevels(bad);
            // Reached only if nothing was thrown; it records the failure and lets the other values
            // run.
            ADD_FAILURE() << bad;
        } catch (const ArgumentError &e) {
            EXPECT_EQ(e.name(), QStringLiteral("targetLevel"));
            EXPECT_EQ(e.message(),
                      QStringLiteral("Il livello obiettivo deve essere tra 1 (N1) e 5 (N5)"));
            EXPECT_EQ(e.invalidValue().toInt(), bad);
        }
    }
}
