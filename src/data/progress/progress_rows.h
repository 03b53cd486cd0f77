#pragma once

// Rows and companions of the ten progress tables.
//
// A row holds one complete row as read, every column in the table's declaration order and in its
// stored form (times as the 24-character UTC text, day keys, enum names and source tags as text,
// truth values as bool). A companion holds a partial row: each column is a ColumnValue that is
// either absent or present (possibly with a SQL NULL). Companions are what the store writes: an
// insert, insert-or-ignore, upsert or update touches only the present columns.
//
// Two ways to build a companion:
//   - the plain form, with designated initializers (a field not named is absent):
//       SessionsTableCompanion{.status = QStringLiteral("completed"), .completedAt = now}
//   - the `insert` form, a static function taking the columns an insert requires, then the
//     optional ones in declaration order (absent unless given):
//       CardsTableCompanion::insert(type, key, 1, due, now, now, /*step*/ 0)
//
// Generic operations (column map, JSON map, text form, hash, companion equality) are free
// functions in progress_tables.h: toColumns(x), toJson(row), toString(x), qHash(x).

#include <QString>

#include <cstdint>
#include <optional>
#include <type_traits>
#include <utility>

namespace mirelto {

// One column of a companion: absent, or present with a value that may be NULL (only for a
// nullable column; a present NULL writes SQL NULL).
template <typename T>
class ColumnValue {
public:
    ColumnValue() = default;  // absent
    ColumnValue(T value) : present_(true), value_(std::move(value)) {}
    ColumnValue(std::nullopt_t) : present_(true) {}  // present NULL
    // Present with the value, or present NULL when the optional is empty.
    ColumnValue(std::optional<T> value) : present_(true), value_(std::move(value)) {}
    template <typename U>
        requires(std::is_convertible_v<U, T> && !std::is_same_v<U, T>)
    ColumnValue(const std::optional<U> &value) : present_(true) {
        if (value) value_ = static_cast<T>(*value);
    }

    // A text literal for a text column.
    template <typename U = T>
        requires std::is_same_v<U, QString>
    ColumnValue(const char *text) : present_(true), value_(QString::fromUtf8(text)) {}

    static ColumnValue absent() { return {}; }
    static ColumnValue null() { return ColumnValue(std::nullopt); }

    bool present() const { return present_; }
    bool isNull() const { return present_ && !value_; }
    // The value of a present column; std::nullopt for a present NULL or an absent column.
    const std::optional<T> &value() const { return value_; }

    bool operator==(const ColumnValue &) const = default;

private:
    bool present_ = false;
    std::optional<T> value_;
};

using Int = std::int64_t;

// ---- settings ----------------------------------------------------------------------------------

struct SettingsRow {
    Int id = 1;
    Int targetLevel = 2;
    std::optional<QString> examDate;
    Int dailyMinutes = 20;
    QString kanaScope;
    QString themeMode;
    double japaneseFontScale = 1.0;
    bool reduceAnimations = false;
    bool onboardingCompleted = false;
    std::optional<QString> contentVersion;
    std::optional<QString> lastExportAt;
    QString createdAt;
    QString updatedAt;

    bool operator==(const SettingsRow &) const = default;
};

// The settings table keeps one row, id 1. `id` is SQLite's row id, so its DEFAULT 1 never
// applies: an insert without `id` gets the next free row id. Every write of the settings row
// must therefore carry `id` 1 explicitly; use `firstRow` to create it and `insert(..., 1, ...)`
// (or a plain companion with `.id = 1`) to save it.
struct SettingsTableCompanion {
    ColumnValue<Int> id{};
    ColumnValue<Int> targetLevel{};
    ColumnValue<QString> examDate{};
    ColumnValue<Int> dailyMinutes{};
    ColumnValue<QString> kanaScope{};
    ColumnValue<QString> themeMode{};
    ColumnValue<double> japaneseFontScale{};
    ColumnValue<bool> reduceAnimations{};
    ColumnValue<bool> onboardingCompleted{};
    ColumnValue<QString> contentVersion{};
    ColumnValue<QString> lastExportAt{};
    ColumnValue<QString> createdAt{};
    ColumnValue<QString> updatedAt{};

    static SettingsTableCompanion insert(QString createdAt, QString updatedAt, ColumnValue<Int> id = {},
                                         ColumnValue<Int> targetLevel = {}, ColumnValue<QString> examDate = {},
                                         ColumnValue<Int> dailyMinutes = {}, ColumnValue<QString> kanaScope = {},
                                         ColumnValue<QString> themeMode = {},
                                         ColumnValue<double> japaneseFontScale = {},
                                         ColumnValue<bool> reduceAnimations = {},
                                         ColumnValue<bool> onboardingCompleted = {},
                                         ColumnValue<QString> contentVersion = {},
                                         ColumnValue<QString> lastExportAt = {});
    // The row of defaults that is created when the settings are first read: id 1 and the two
    // times; every other column takes its SQL default. Write it with insert-or-ignore.
    static SettingsTableCompanion firstRow(QString createdAt, QString updatedAt);
};

// ---- cards -------------------------------------------------------------------------------------

struct CardRow {
    QString itemType;
    QString elementKey;
    Int state = 1;
    std::optional<Int> step;
    std::optional<double> stability;
    std::optional<double> difficulty;
    QString due;
    std::optional<QString> lastReview;
    Int reviewCount = 0;
    QString createdAt;
    QString updatedAt;

    bool operator==(const CardRow &) const = default;
};

struct CardsTableCompanion {
    ColumnValue<QString> itemType{};
    ColumnValue<QString> elementKey{};
    ColumnValue<Int> state{};
    ColumnValue<Int> step{};
    ColumnValue<double> stability{};
    ColumnValue<double> difficulty{};
    ColumnValue<QString> due{};
    ColumnValue<QString> lastReview{};
    ColumnValue<Int> reviewCount{};
    ColumnValue<QString> createdAt{};
    ColumnValue<QString> updatedAt{};
    ColumnValue<Int> rowid{};  // never set, never written

    static CardsTableCompanion insert(QString itemType, QString elementKey, Int state, QString due,
                                      QString createdAt, QString updatedAt, ColumnValue<Int> step = {},
                                      ColumnValue<double> stability = {}, ColumnValue<double> difficulty = {},
                                      ColumnValue<QString> lastReview = {}, ColumnValue<Int> reviewCount = {});
};

// ---- review_logs -------------------------------------------------------------------------------

struct ReviewLogRow {
    Int id = 0;
    QString itemType;
    QString elementKey;
    Int rating = 0;
    QString reviewedAt;
    std::optional<Int> durationMs;
    Int previousState = 0;
    std::optional<double> previousStability;
    std::optional<double> previousDifficulty;
    QString scheduledDue;
    QString source;

    bool operator==(const ReviewLogRow &) const = default;
};

// `id` is assigned by SQLite and never written: it is left out of the column map even if set.
struct ReviewLogsTableCompanion {
    ColumnValue<Int> id{};
    ColumnValue<QString> itemType{};
    ColumnValue<QString> elementKey{};
    ColumnValue<Int> rating{};
    ColumnValue<QString> reviewedAt{};
    ColumnValue<Int> durationMs{};
    ColumnValue<Int> previousState{};
    ColumnValue<double> previousStability{};
    ColumnValue<double> previousDifficulty{};
    ColumnValue<QString> scheduledDue{};
    ColumnValue<QString> source{};

    static ReviewLogsTableCompanion insert(QString itemType, QString elementKey, Int rating, QString reviewedAt,
                                           Int previousState, QString scheduledDue, QString source,
                                           ColumnValue<Int> durationMs = {},
                                           ColumnValue<double> previousStability = {},
                                           ColumnValue<double> previousDifficulty = {});
};

// ---- study_days --------------------------------------------------------------------------------

struct StudyDayRow {
    QString day;
    bool challengeCompleted = false;
    Int reviews = 0;
    Int newItems = 0;
    Int studySeconds = 0;
    QString recordedAt;

    bool operator==(const StudyDayRow &) const = default;
};

struct StudyDaysTableCompanion {
    ColumnValue<QString> day{};
    ColumnValue<bool> challengeCompleted{};
    ColumnValue<Int> reviews{};
    ColumnValue<Int> newItems{};
    ColumnValue<Int> studySeconds{};
    ColumnValue<QString> recordedAt{};
    ColumnValue<Int> rowid{};  // never set, never written

    static StudyDaysTableCompanion insert(QString day, QString recordedAt, ColumnValue<bool> challengeCompleted = {},
                                          ColumnValue<Int> reviews = {}, ColumnValue<Int> newItems = {},
                                          ColumnValue<Int> studySeconds = {});
};

// ---- streak_jollies ----------------------------------------------------------------------------

struct StreakJollyRow {
    QString day;
    QString usedAt;

    bool operator==(const StreakJollyRow &) const = default;
};

struct StreakJolliesTableCompanion {
    ColumnValue<QString> day{};
    ColumnValue<QString> usedAt{};
    ColumnValue<Int> rowid{};  // never set, never written

    static StreakJolliesTableCompanion insert(QString day, QString usedAt);
};

// ---- suggested_meanings ------------------------------------------------------------------------

struct SuggestedMeaningRow {
    QString literal;
    QString meanings;
    std::optional<QString> note;
    QString updatedAt;

    bool operator==(const SuggestedMeaningRow &) const = default;
};

struct SuggestedMeaningsTableCompanion {
    ColumnValue<QString> literal{};
    ColumnValue<QString> meanings{};
    ColumnValue<QString> note{};
    ColumnValue<QString> updatedAt{};
    ColumnValue<Int> rowid{};  // never set, never written

    static SuggestedMeaningsTableCompanion insert(QString literal, QString meanings, QString updatedAt,
                                                  ColumnValue<QString> note = {});
};

// ---- stamps ------------------------------------------------------------------------------------

struct StampRow {
    QString literal;
    QString obtainedAt;
    std::optional<Int> jlpt;

    bool operator==(const StampRow &) const = default;
};

struct StampsTableCompanion {
    ColumnValue<QString> literal{};
    ColumnValue<QString> obtainedAt{};
    ColumnValue<Int> jlpt{};
    ColumnValue<Int> rowid{};  // never set, never written

    static StampsTableCompanion insert(QString literal, QString obtainedAt, ColumnValue<Int> jlpt = {});
};

// ---- sessions ----------------------------------------------------------------------------------

struct SessionRow {
    Int id = 0;
    QString kind;
    QString day;
    QString status;
    QString startedAt;
    std::optional<QString> completedAt;
    QString createdAt;

    bool operator==(const SessionRow &) const = default;
};

// `id` is assigned by SQLite and never written: it is left out of the column map even if set.
struct SessionsTableCompanion {
    ColumnValue<Int> id{};
    ColumnValue<QString> kind{};
    ColumnValue<QString> day{};
    ColumnValue<QString> status{};
    ColumnValue<QString> startedAt{};
    ColumnValue<QString> completedAt{};
    ColumnValue<QString> createdAt{};

    // `kind` is "daily", the only kind written; `status` and `completedAt` stay absent.
    static SessionsTableCompanion insert(QString day, QString startedAt, QString createdAt,
                                         QString kind = QStringLiteral("daily"));
};

// ---- session_items -----------------------------------------------------------------------------

struct SessionItemRow {
    Int sessionId = 0;
    Int position = 0;
    QString itemType;
    QString elementKey;
    QString origin;
    std::optional<Int> rating;
    std::optional<bool> isCorrect;
    std::optional<QString> answeredAt;
    std::optional<Int> durationMs;

    bool operator==(const SessionItemRow &) const = default;
};

struct SessionItemsTableCompanion {
    ColumnValue<Int> sessionId{};
    ColumnValue<Int> position{};
    ColumnValue<QString> itemType{};
    ColumnValue<QString> elementKey{};
    ColumnValue<QString> origin{};
    ColumnValue<Int> rating{};
    ColumnValue<bool> isCorrect{};
    ColumnValue<QString> answeredAt{};
    ColumnValue<Int> durationMs{};
    ColumnValue<Int> rowid{};  // never set, never written

    static SessionItemsTableCompanion insert(Int sessionId, Int position, QString itemType, QString elementKey,
                                             QString origin, ColumnValue<Int> rating = {},
                                             ColumnValue<bool> isCorrect = {}, ColumnValue<QString> answeredAt = {},
                                             ColumnValue<Int> durationMs = {});
};

// ---- placement_results -------------------------------------------------------------------------

struct PlacementResultRow {
    Int jlpt = 0;
    Int sampled = 0;
    Int selfKnown = 0;
    Int verifiedCount = 0;
    Int verifiedCorrect = 0;
    bool levelKnown = false;
    QString completedAt;

    bool operator==(const PlacementResultRow &) const = default;
};

struct PlacementResultsTableCompanion {
    ColumnValue<Int> jlpt{};
    ColumnValue<Int> sampled{};
    ColumnValue<Int> selfKnown{};
    ColumnValue<Int> verifiedCount{};
    ColumnValue<Int> verifiedCorrect{};
    ColumnValue<bool> levelKnown{};
    ColumnValue<QString> completedAt{};

    static PlacementResultsTableCompanion insert(Int sampled, Int selfKnown, Int verifiedCount, Int verifiedCorrect,
                                                 bool levelKnown, QString completedAt, ColumnValue<Int> jlpt = {});
};

}  // namespace mirelto
