#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace mirelto {

// The placement test's answers for one JLPT level (1 = N1 ... 5 = N5).
struct PlacementLevelInput {
    int jlpt = 5;
    QStringList literals;             // every kanji literal of the level
    QStringList sampled;              // the literals shown for this level
    QSet<QString> selfKnown;          // sampled literals marked as known
    QHash<QString, bool> verification;  // literal -> verification answered correctly

    bool operator==(const PlacementLevelInput &) const = default;
};

struct PlacementLevelResult {
    int jlpt = 5;
    int sampled = 0;         // distinct sampled literals
    int selfKnown = 0;       // marked literals among the sampled ones
    bool levelKnown = false;
    QStringList knownLiterals;  // distinct, in order
    int verifiedCount = 0;
    int verifiedCorrect = 0;

    bool operator==(const PlacementLevelResult &) const = default;
};

struct PlacementResult {
    std::vector<PlacementLevelResult> levels;  // easiest level (N5) first

    // Union of every level's known literals, N5 first, each literal once.
    QStringList knownLiterals() const;

    bool operator==(const PlacementResult &) const = default;
};

inline constexpr double kPlacementKnownThreshold = 0.85;

// The levels the test covers, from 5 down to the target inclusive. Throws ArgumentError
// ("targetLevel") for a target outside 1..5.
std::vector<int> placementLevels(int targetLevel);

// Scores each level; results sorted by level number, highest (N5) first.
PlacementResult evaluatePlacement(const std::vector<PlacementLevelInput> &inputs);

}  // namespace mirelto
