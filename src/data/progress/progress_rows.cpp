/*
 * Builds the companion for each progress table's insert, taking the required columns as plain
 * arguments and the optional ones as ColumnValue. Each function returns a braced list that fills
 * the companion's fields by position, so the list follows the struct's declaration order while the
 * parameters put required columns first. An empty brace pair in a list leaves that column absent,
 * which hands it to SQLite's default, NULL or assigned id. Nothing here touches the database or
 * checks a value.
 */
#include "data/progress/progress_rows.h"

namespace mirelto {

SettingsTableCompanion SettingsTableCompanion::insert(QString createdAt, QString updatedAt, ColumnValue<Int> id,
                                                      ColumnValue<Int> targetLevel, ColumnValue<QString> examDate,
                                                      ColumnValue<Int> dailyMinutes, ColumnValue<QString> kanaScope,
                                                      ColumnValue<QString> themeMode,
                                                      ColumnValue<double> japaneseFontScale,
                                                      ColumnValue<bool> reduceAnimations,
                                                      ColumnValue<bool> onboardingCompleted,
                                                      ColumnValue<QString> contentVersion,
                                                      ColumnValue<QString> lastExportAt) {
    // The two times arrive first but are the last two fields. Neighbouring text fields accept each
    // other's values, so a swapped entry would still compile and write to the wrong column.
    return {std::move(id),          std::move(targetLevel),       std::move(examDate),
            std::move(dailyMinutes), std::move(kanaScope),        std::move(themeMode),
            std::move(japaneseFontScale), std::move(reduceAnimations), std::move(onboardingCompleted),
            std::move(contentVersion), std::move(lastExportAt),   std::move(createdAt),
            std::move(updatedAt)};
}

SettingsTableCompanion SettingsTableCompanion::firstRow(QString createdAt, QString updatedAt) {
    // Passing the id as a present value matters because an absent one would let SQLite pick a row
    // id. The ten columns not passed stay absent.
    return insert(std::move(createdAt), std::move(updatedAt), Int{1});
}

CardsTableCompanion CardsTableCompanion::insert(QString itemType, QString elementKey, Int state, QString due,
                                                QString createdAt, QString updatedAt, ColumnValue<Int> step,
                                                ColumnValue<double> stability, ColumnValue<double> difficulty,
                                                ColumnValue<QString> lastReview, ColumnValue<Int> reviewCount) {
    // `due` is the fourth parameter but the seventh field, after the three optional scheduling
    // values. The closing empty braces are `rowid`. Without the optional arguments an insert
    // stores NULL for step, stability, difficulty and last review, and 0 for the review count.
    return {std::move(itemType), std::move(elementKey), state,
            std::move(step),     std::move(stability),  std::move(difficulty),
            std::move(due),      std::move(lastReview), std::move(reviewCount),
            std::move(createdAt), std::move(updatedAt), {}};
}

ReviewLogsTableCompanion ReviewLogsTableCompanion::insert(QString itemType, QString elementKey, Int rating,
                                                          QString reviewedAt, Int previousState,
                                                          QString scheduledDue, QString source,
                                                          ColumnValue<Int> durationMs,
                                                          ColumnValue<double> previousStability,
                                                          ColumnValue<double> previousDifficulty) {
    // The leading empty braces keep `id` absent. The optional values are spread among the required
    // ones here: the duration is sixth, the previous stability and difficulty are eighth and
    // ninth.
    return {{},
            std::move(itemType),
            std::move(elementKey),
            rating,
            std::move(reviewedAt),
            std::move(durationMs),
            previousState,
            std::move(previousStability),
            std::move(previousDifficulty),
            std::move(scheduledDue),
            std::move(source)};
}

StudyDaysTableCompanion StudyDaysTableCompanion::insert(QString day, QString recordedAt,
                                                        ColumnValue<bool> challengeCompleted, ColumnValue<Int> reviews,
                                                        ColumnValue<Int> newItems, ColumnValue<Int> studySeconds) {
    // Omitted counters are absent, not zero. For example, insert(day, now, {}, 3) carries only
    // day, reviews = 3 and recordedAt; a new row then gets 0 for the other counters from the SQL
    // defaults.
    return {std::move(day),      std::move(challengeCompleted), std::move(reviews), std::move(newItems),
            std::move(studySeconds), std::move(recordedAt),     {}};
}

StreakJolliesTableCompanion StreakJolliesTableCompanion::insert(QString day, QString usedAt) {
    return {std::move(day), std::move(usedAt), {}};
}

SuggestedMeaningsTableCompanion SuggestedMeaningsTableCompanion::insert(QString literal, QString meanings,
                                                                        QString updatedAt, ColumnValue<QString> note) {
    // `note` goes between the meanings and the time, although it is the last parameter.
    return {std::move(literal), std::move(meanings), std::move(note), std::move(updatedAt), {}};
}

StampsTableCompanion StampsTableCompanion::insert(QString literal, QString obtainedAt, ColumnValue<Int> jlpt) {
    // An empty optional<int>, such as lookUpKanjiLevel gives for an unknown level, arrives as a
    // present NULL rather than as absent. A new row looks the same either way, but an update would
    // overwrite a stored level with NULL.
    return {std::move(literal), std::move(obtainedAt), std::move(jlpt), {}};
}

SessionsTableCompanion SessionsTableCompanion::insert(QString day, QString startedAt, QString createdAt,
                                                      QString kind) {
    // The three empty entries are id, status and completedAt. A new session therefore starts with
    // the table's default status 'active' and a NULL completion time.
    return {{}, std::move(kind), std::move(day), {}, std::move(startedAt), {}, std::move(createdAt)};
}

SessionItemsTableCompanion SessionItemsTableCompanion::insert(Int sessionId, Int position, QString itemType,
                                                              QString elementKey, QString origin,
                                                              ColumnValue<Int> rating, ColumnValue<bool> isCorrect,
                                                              ColumnValue<QString> answeredAt,
                                                              ColumnValue<Int> durationMs) {
    // With only the five required arguments, rating, correctness, answer time and duration are
    // stored as NULL, which keeps an item without a result distinct from one with a zero or false
    // result.
    return {sessionId,         position,           std::move(itemType),   std::move(elementKey), std::move(origin),
            std::move(rating), std::move(isCorrect), std::move(answeredAt), std::move(durationMs), {}};
}

PlacementResultsTableCompanion PlacementResultsTableCompanion::insert(Int sampled, Int selfKnown, Int verifiedCount,
                                                                      Int verifiedCorrect, bool levelKnown,
                                                                      QString completedAt, ColumnValue<Int> jlpt) {
    // `jlpt` is the key and the first field, yet the last, optional parameter. Left out, SQLite
    // assigns the next row id as the key, so a caller that needs a particular key must pass it.
    return {std::move(jlpt), sampled, selfKnown, verifiedCount, verifiedCorrect, levelKnown, std::move(completedAt)};
}

}  // namespace mirelto
