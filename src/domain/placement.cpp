/*
 * Scores a placement test level by level and gathers the kanji it credits as known.
 * evaluatePlacement passes each input through evaluateLevel and then sorts the results;
 * PlacementResult::knownLiterals relies on that order when it merges the levels. No state is kept
 * between calls.
 */
#include "domain/placement.h"

#include "domain/errors.h"

#include <algorithm>

namespace mirelto {
namespace {

QStringList distinctInOrder(const QStringList &values) {
    QStringList out;
    QSet<QString> seen;
    for (const QString &v : values) {
        if (seen.contains(v)) continue;
        seen.insert(v);
        out.append(v);
    }
    return out;
}

// A sampled literal counts as known when it was marked and its verification, if there was one,
// succeeded. With 20 sampled, 18 marked and one of those failed, 17 / 20 = 0.85 just reaches the
// threshold; a second failure gives 0.8 and the level is not known.
PlacementLevelResult evaluateLevel(const PlacementLevelInput &input) {
    PlacementLevelResult result;
    result.jlpt = input.jlpt;
    const QStringList sample = distinctInOrder(input.sampled);
    for (const QString &literal : sample) {
        if (!input.selfKnown.contains(literal)) continue;
        ++result.selfKnown;
        const auto answer = input.verification.constFind(literal);
        if (answer == input.verification.cend()) {
            result.knownLiterals.append(literal);
            continue;
        }
        ++result.verifiedCount;
        if (answer.value()) {
            ++result.verifiedCorrect;
            result.knownLiterals.append(literal);
        }
    }
    result.sampled = static_cast<int>(sample.size());
    const double ratio = sample.isEmpty()
                             ? 0.0
                             : static_cast<double>(result.knownLiterals.size()) /
                                   static_cast<double>(sample.size());
    result.levelKnown = !sample.isEmpty() && ratio >= kPlacementKnownThreshold;
    // Runs after the ratio is taken, since it replaces the sampled literals with the whole level,
    // including unmarked ones and ones that failed verification.
    if (result.levelKnown) result.knownLiterals = distinctInOrder(input.literals);
    return result;
}

}  // namespace

QStringList PlacementResult::knownLiterals() const {
    QStringList all;
    for (const PlacementLevelResult &level : levels) all.append(level.knownLiterals);
    return distinctInOrder(all);
}

std::vector<int> placementLevels(int targetLevel) {
    if (targetLevel < 1 || targetLevel > 5)
        throw ArgumentError(QStringLiteral("targetLevel"),
                            QStringLiteral("Il livello obiettivo deve essere tra 1 (N1) e 5 (N5)"),
                            targetLevel);
    std::vector<int> levels;
    for (int level = 5; level >= targetLevel; --level) levels.push_back(level);
    return levels;
}

PlacementResult evaluatePlacement(const std::vector<PlacementLevelInput> &inputs) {
    PlacementResult result;
    result.levels.reserve(inputs.size());
    for (const PlacementLevelInput &input : inputs) result.levels.push_back(evaluateLevel(input));
    // Stable, so inputs for the same level keep their given order.
    std::stable_sort(result.levels.begin(), result.levels.end(),
                     [](const PlacementLevelResult &a, const PlacementLevelResult &b) {
                         return a.jlpt > b.jlpt;
                     });
    return result;
}

}  // namespace mirelto
