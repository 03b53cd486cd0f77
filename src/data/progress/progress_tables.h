#pragma once

// Table classes of the progress database: column descriptors and lists, primary keys, the
// integrity check run before every insert and update, the row reader, and the statements that
// insert, upsert, update, delete and select with companions.
//
// The write and read operations take the worker's sql::Database: call them inside a job of the
// database's connection (ProgressDatabase::run or ProgressDatabase::transaction), e.g.
//
//     co_await db.transaction([&db, card](sql::Database &sql) {
//         db.cardsTable().upsert(sql, card);
//         db.reviewLogsTable().insert(sql, log);
//     });
//
// Table objects are immutable after construction, so they may be used from the worker thread.
// SQLite failures come back as sql::SqliteError (extended code and message); a companion that
// fails the integrity check raises DataValidationError before any statement is sent.

#include "data/progress/progress_rows.h"
#include "data/sql/sqlite.h"
#include "domain/errors.h"

#include <QHash>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace mirelto {

class ProgressDatabase;

// ---- column and table descriptions -------------------------------------------------------------

enum class ColumnKind { integer, real, text, boolean };

// Static description of one column, in the table's declaration order.
struct ColumnSpec {
    const char *name;        // SQL name, e.g. "target_level"
    const char *field;       // field of the row and companion, e.g. "targetLevel"
    ColumnKind kind;
    bool nullable;
    const char *defaultSql;  // SQL literal of the default, or nullptr
    const char *constraint;  // extra constraint text, or nullptr
    bool autoIncrement;
    bool requiredOnInsert;
};

enum class TableId {
    settings,
    cards,
    reviewLogs,
    studyDays,
    streakJollies,
    suggestedMeanings,
    stamps,
    sessions,
    sessionItems,
    placementResults,
};

struct TableLayout {
    TableId id;
    const char *name;            // SQL table name (the entity name)
    const char *rowClass;        // "CardRow"
    const char *companionClass;  // "CardsTableCompanion"
    std::vector<ColumnSpec> columns;
    std::vector<int> primaryKey;  // indexes into columns, in key order
    bool companionHasRowid;
};

// The ten tables in schema order.
const std::vector<const TableLayout *> &progressTableLayouts();
const TableLayout &tableSpec(TableId id);

// A column descriptor as `columns()` hands it out.
struct ColumnDescriptor {
    QString name;       // SQL name
    QString tableName;  // the table object's alias when it has one, else the SQL table name
    QString field;
    ColumnKind kind = ColumnKind::text;
    bool nullable = false;
    std::optional<QString> defaultSql;
    std::optional<QString> constraint;
    bool autoIncrement = false;
    bool requiredOnInsert = false;

    // The column's definition after its quoted name, e.g. `"reduce_animations" INTEGER NOT NULL
    // DEFAULT 0 CHECK ("reduce_animations" IN (0, 1))` (quoted name included).
    QString definition() const;
    bool operator==(const ColumnDescriptor &) const = default;
};

// Column map: SQL column name -> bound value, in insertion (declaration) order.
using ColumnMap = std::vector<std::pair<QString, sql::Value>>;
// JSON map of a row: field name -> value, in declaration order.
using JsonMap = std::vector<std::pair<QString, QJsonValue>>;

// One reason of a failed integrity check, keyed by the column's field name.
struct IntegrityIssue {
    QString field;
    QString reason;
    bool operator==(const IntegrityIssue &) const = default;
};
using VerificationResult = std::vector<IntegrityIssue>;

// A write refused by the integrity check; nothing reached SQLite.
class DataValidationError : public Error {
public:
    DataValidationError(QString insertable, VerificationResult issues);
    const VerificationResult &issues() const noexcept { return issues_; }
    QString toString() const override { return QStringLiteral("DataValidationError: ") + message(); }

private:
    VerificationResult issues_;
};

// ---- traits binding row and companion fields to the columns -------------------------------------

template <typename R>
struct RowTraits;
template <typename C>
struct CompanionTraits;

#define MIRELTO_BIND_TABLE(RowT, CompanionT, Id)                    \
    template <>                                                     \
    struct CompanionTraits<CompanionT> {                            \
        using Row = RowT;                                           \
    };                                                              \
    template <>                                                     \
    struct RowTraits<RowT> {                                        \
        using Companion = CompanionT;                               \
        static const TableLayout &layout() { return tableSpec(Id); }    \
        static constexpr auto rowFields();                          \
        static constexpr auto companionFields();                    \
    }

MIRELTO_BIND_TABLE(SettingsRow, SettingsTableCompanion, TableId::settings);
MIRELTO_BIND_TABLE(CardRow, CardsTableCompanion, TableId::cards);
MIRELTO_BIND_TABLE(ReviewLogRow, ReviewLogsTableCompanion, TableId::reviewLogs);
MIRELTO_BIND_TABLE(StudyDayRow, StudyDaysTableCompanion, TableId::studyDays);
MIRELTO_BIND_TABLE(StreakJollyRow, StreakJolliesTableCompanion, TableId::streakJollies);
MIRELTO_BIND_TABLE(SuggestedMeaningRow, SuggestedMeaningsTableCompanion, TableId::suggestedMeanings);
MIRELTO_BIND_TABLE(StampRow, StampsTableCompanion, TableId::stamps);
MIRELTO_BIND_TABLE(SessionRow, SessionsTableCompanion, TableId::sessions);
MIRELTO_BIND_TABLE(SessionItemRow, SessionItemsTableCompanion, TableId::sessionItems);
MIRELTO_BIND_TABLE(PlacementResultRow, PlacementResultsTableCompanion, TableId::placementResults);
#undef MIRELTO_BIND_TABLE

// Both member lists follow the declaration order of the table's columns.
constexpr auto RowTraits<SettingsRow>::rowFields() {
    using R = SettingsRow;
    return std::make_tuple(&R::id, &R::targetLevel, &R::examDate, &R::dailyMinutes, &R::kanaScope, &R::themeMode,
                           &R::japaneseFontScale, &R::reduceAnimations, &R::onboardingCompleted,
                           &R::contentVersion, &R::lastExportAt, &R::createdAt, &R::updatedAt);
}
constexpr auto RowTraits<SettingsRow>::companionFields() {
    using C = SettingsTableCompanion;
    return std::make_tuple(&C::id, &C::targetLevel, &C::examDate, &C::dailyMinutes, &C::kanaScope, &C::themeMode,
                           &C::japaneseFontScale, &C::reduceAnimations, &C::onboardingCompleted,
                           &C::contentVersion, &C::lastExportAt, &C::createdAt, &C::updatedAt);
}
constexpr auto RowTraits<CardRow>::rowFields() {
    using R = CardRow;
    return std::make_tuple(&R::itemType, &R::elementKey, &R::state, &R::step, &R::stability, &R::difficulty,
                           &R::due, &R::lastReview, &R::reviewCount, &R::createdAt, &R::updatedAt);
}
constexpr auto RowTraits<CardRow>::companionFields() {
    using C = CardsTableCompanion;
    return std::make_tuple(&C::itemType, &C::elementKey, &C::state, &C::step, &C::stability, &C::difficulty,
                           &C::due, &C::lastReview, &C::reviewCount, &C::createdAt, &C::updatedAt);
}
constexpr auto RowTraits<ReviewLogRow>::rowFields() {
    using R = ReviewLogRow;
    return std::make_tuple(&R::id, &R::itemType, &R::elementKey, &R::rating, &R::reviewedAt, &R::durationMs,
                           &R::previousState, &R::previousStability, &R::previousDifficulty, &R::scheduledDue,
                           &R::source);
}
constexpr auto RowTraits<ReviewLogRow>::companionFields() {
    using C = ReviewLogsTableCompanion;
    return std::make_tuple(&C::id, &C::itemType, &C::elementKey, &C::rating, &C::reviewedAt, &C::durationMs,
                           &C::previousState, &C::previousStability, &C::previousDifficulty, &C::scheduledDue,
                           &C::source);
}
constexpr auto RowTraits<StudyDayRow>::rowFields() {
    using R = StudyDayRow;
    return std::make_tuple(&R::day, &R::challengeCompleted, &R::reviews, &R::newItems, &R::studySeconds,
                           &R::recordedAt);
}
constexpr auto RowTraits<StudyDayRow>::companionFields() {
    using C = StudyDaysTableCompanion;
    return std::make_tuple(&C::day, &C::challengeCompleted, &C::reviews, &C::newItems, &C::studySeconds,
                           &C::recordedAt);
}
constexpr auto RowTraits<StreakJollyRow>::rowFields() {
    return std::make_tuple(&StreakJollyRow::day, &StreakJollyRow::usedAt);
}
constexpr auto RowTraits<StreakJollyRow>::companionFields() {
    return std::make_tuple(&StreakJolliesTableCompanion::day, &StreakJolliesTableCompanion::usedAt);
}
constexpr auto RowTraits<SuggestedMeaningRow>::rowFields() {
    using R = SuggestedMeaningRow;
    return std::make_tuple(&R::literal, &R::meanings, &R::note, &R::updatedAt);
}
constexpr auto RowTraits<SuggestedMeaningRow>::companionFields() {
    using C = SuggestedMeaningsTableCompanion;
    return std::make_tuple(&C::literal, &C::meanings, &C::note, &C::updatedAt);
}
constexpr auto RowTraits<StampRow>::rowFields() {
    return std::make_tuple(&StampRow::literal, &StampRow::obtainedAt, &StampRow::jlpt);
}
constexpr auto RowTraits<StampRow>::companionFields() {
    return std::make_tuple(&StampsTableCompanion::literal, &StampsTableCompanion::obtainedAt,
                           &StampsTableCompanion::jlpt);
}
constexpr auto RowTraits<SessionRow>::rowFields() {
    using R = SessionRow;
    return std::make_tuple(&R::id, &R::kind, &R::day, &R::status, &R::startedAt, &R::completedAt, &R::createdAt);
}
constexpr auto RowTraits<SessionRow>::companionFields() {
    using C = SessionsTableCompanion;
    return std::make_tuple(&C::id, &C::kind, &C::day, &C::status, &C::startedAt, &C::completedAt, &C::createdAt);
}
constexpr auto RowTraits<SessionItemRow>::rowFields() {
    using R = SessionItemRow;
    return std::make_tuple(&R::sessionId, &R::position, &R::itemType, &R::elementKey, &R::origin, &R::rating,
                           &R::isCorrect, &R::answeredAt, &R::durationMs);
}
constexpr auto RowTraits<SessionItemRow>::companionFields() {
    using C = SessionItemsTableCompanion;
    return std::make_tuple(&C::sessionId, &C::position, &C::itemType, &C::elementKey, &C::origin, &C::rating,
                           &C::isCorrect, &C::answeredAt, &C::durationMs);
}
constexpr auto RowTraits<PlacementResultRow>::rowFields() {
    using R = PlacementResultRow;
    return std::make_tuple(&R::jlpt, &R::sampled, &R::selfKnown, &R::verifiedCount, &R::verifiedCorrect,
                           &R::levelKnown, &R::completedAt);
}
constexpr auto RowTraits<PlacementResultRow>::companionFields() {
    using C = PlacementResultsTableCompanion;
    return std::make_tuple(&C::jlpt, &C::sampled, &C::selfKnown, &C::verifiedCount, &C::verifiedCorrect,
                           &C::levelKnown, &C::completedAt);
}

template <typename R>
concept ProgressRow = requires { typename RowTraits<R>::Companion; };
template <typename C>
concept ProgressCompanion = requires { typename CompanionTraits<C>::Row; };

// ---- value helpers -----------------------------------------------------------------------------

namespace detail {

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <typename T>
sql::Value bindValue(const T &v) {
    if constexpr (std::is_same_v<T, bool>) return static_cast<std::int64_t>(v ? 1 : 0);
    else if constexpr (std::is_integral_v<T>) return static_cast<std::int64_t>(v);
    else if constexpr (std::is_same_v<T, double>) return v;
    else return QString(v);
}

// Text of a value as the text forms write it: reals in their shortest form with ".0" after a
// whole number, bools as true/false, texts without quotes, null as "null".
QString valueText(const sql::Value &v, ColumnKind kind);
QJsonValue jsonValue(const sql::Value &v, ColumnKind kind);
std::size_t hashValue(const sql::Value &v, std::size_t seed);

// Converts a stored value to the column's kind (a bool is true for anything but 0; an integer
// column cuts a real towards zero and parses a text). Throws StateError for NULL.
template <typename T>
T readValue(const sql::Value &v, const ColumnSpec &column);
template <>
std::int64_t readValue<std::int64_t>(const sql::Value &v, const ColumnSpec &column);
template <>
double readValue<double>(const sql::Value &v, const ColumnSpec &column);
template <>
QString readValue<QString>(const sql::Value &v, const ColumnSpec &column);
template <>
bool readValue<bool>(const sql::Value &v, const ColumnSpec &column);
[[noreturn]] void throwNullValue(const TableLayout &table, const ColumnSpec &column, const QString &entry);
[[noreturn]] void throwNullInNonNullable(const TableLayout &table, const ColumnSpec &column);

template <typename Tuple, typename F, std::size_t... I>
void forEachField(const Tuple &t, F &&f, std::index_sequence<I...>) {
    (f(std::integral_constant<std::size_t, I>{}, std::get<I>(t)), ...);
}
template <typename Tuple, typename F>
void forEachField(const Tuple &t, F &&f) {
    forEachField(t, std::forward<F>(f), std::make_index_sequence<std::tuple_size_v<Tuple>>{});
}

// Every field of a row as a bound value, in declaration order (a null field as SQL NULL).
template <ProgressRow R>
std::vector<sql::Value> rowValues(const R &row) {
    std::vector<sql::Value> out;
    forEachField(RowTraits<R>::rowFields(), [&](auto, auto member) {
        const auto &v = row.*member;
        if constexpr (IsOptional<std::decay_t<decltype(v)>>::value)
            out.push_back(v ? bindValue(*v) : sql::Value(sql::null()));
        else
            out.push_back(bindValue(v));
    });
    return out;
}

// Present columns of a companion as (column index, value); a present NULL stays NULL. With
// `writtenOnly`, an auto-incremented `id` is left out, as the column map leaves it out.
template <ProgressCompanion C>
std::vector<std::pair<int, sql::Value>> presentValues(const C &c, bool writtenOnly = false) {
    using R = typename CompanionTraits<C>::Row;
    const TableLayout &layout = RowTraits<R>::layout();
    std::vector<std::pair<int, sql::Value>> out;
    forEachField(RowTraits<R>::companionFields(), [&](auto index, auto member) {
        const auto &cv = c.*member;
        if (!cv.present() || (writtenOnly && layout.columns[index.value].autoIncrement)) return;
        out.emplace_back(static_cast<int>(index.value),
                         cv.value() ? bindValue(*cv.value()) : sql::Value(sql::null()));
    });
    return out;
}

}  // namespace detail

// ---- generic operations on rows and companions -------------------------------------------------

// Column map of a row: every non-null field under its SQL name; a null field is left out.
template <ProgressRow R>
ColumnMap toColumns(const R &row) {
    const TableLayout &layout = RowTraits<R>::layout();
    ColumnMap map;
    const auto values = detail::rowValues(row);
    for (std::size_t i = 0; i < values.size(); ++i)
        if (!sql::isNull(values[i])) map.emplace_back(QString::fromLatin1(layout.columns[i].name), values[i]);
    return map;
}

// Column map of a companion: the present columns (a present NULL as SQL NULL). An
// auto-incremented `id` is never included. A present NULL in a non-nullable column throws
// StateError: such a companion is a programming error and nothing is written.
template <ProgressCompanion C>
ColumnMap toColumns(const C &companion) {
    const TableLayout &layout = RowTraits<typename CompanionTraits<C>::Row>::layout();
    ColumnMap map;
    for (auto &[index, value] : detail::presentValues(companion, true)) {
        const ColumnSpec &column = layout.columns[static_cast<std::size_t>(index)];
        if (sql::isNull(value) && !column.nullable) detail::throwNullInNonNullable(layout, column);
        map.emplace_back(QString::fromLatin1(column.name), std::move(value));
    }
    return map;
}

// JSON map of a row: field name -> value, in declaration order (null as JSON null).
template <ProgressRow R>
JsonMap toJson(const R &row) {
    const TableLayout &layout = RowTraits<R>::layout();
    JsonMap map;
    const auto values = detail::rowValues(row);
    for (std::size_t i = 0; i < values.size(); ++i)
        map.emplace_back(QString::fromLatin1(layout.columns[i].field), detail::jsonValue(values[i], layout.columns[i].kind));
    return map;
}

// Text form of a row: "StreakJollyRow(day: 2026-03-05, usedAt: 2026-03-05T07:08:09.012Z)".
template <ProgressRow R>
QString toString(const R &row) {
    const TableLayout &layout = RowTraits<R>::layout();
    QStringList fields;
    const auto values = detail::rowValues(row);
    for (std::size_t i = 0; i < values.size(); ++i)
        fields << QString::fromLatin1(layout.columns[i].field) + QStringLiteral(": ") +
                      detail::valueText(values[i], layout.columns[i].kind);
    return QString::fromLatin1(layout.rowClass) + QLatin1Char('(') + fields.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// Text form of a companion; an absent column shows as "absent", a present one as
// "Value(<text>)", so that an absent field and a present NULL are told apart.
template <ProgressCompanion C>
QString toString(const C &companion) {
    const TableLayout &layout = RowTraits<typename CompanionTraits<C>::Row>::layout();
    const auto present = detail::presentValues(companion);
    QStringList fields;
    std::size_t next = 0;
    for (std::size_t i = 0; i < layout.columns.size(); ++i) {
        QString text = QStringLiteral("absent");
        if (next < present.size() && present[next].first == static_cast<int>(i)) {
            text = QStringLiteral("Value(") + detail::valueText(present[next].second, layout.columns[i].kind) +
                   QLatin1Char(')');
            ++next;
        }
        fields << QString::fromLatin1(layout.columns[i].field) + QStringLiteral(": ") + text;
    }
    if (layout.companionHasRowid) fields << QStringLiteral("rowid: absent");
    return QString::fromLatin1(layout.companionClass) + QLatin1Char('(') + fields.join(QStringLiteral(", ")) +
           QLatin1Char(')');
}

// Companions of one table are equal when their column maps hold the same columns and values.
template <ProgressCompanion C>
bool operator==(const C &a, const C &b) {
    return detail::presentValues(a, true) == detail::presentValues(b, true);
}

template <ProgressRow R>
std::size_t qHash(const R &row, std::size_t seed = 0) {
    for (const sql::Value &v : detail::rowValues(row)) seed = detail::hashValue(v, seed);
    return seed;
}

template <ProgressCompanion C>
std::size_t qHash(const C &companion, std::size_t seed = 0) {
    for (const auto &[index, value] : detail::presentValues(companion, true))
        seed = detail::hashValue(value, ::qHash(index, seed));
    return seed;
}

// Reads one result row into a row object. With a prefix, each column is read from the entry
// "<prefix>.<column>". A NOT NULL column whose entry is missing or NULL throws StateError.
template <ProgressRow R>
R readRow(const sql::ResultRow &data, const std::optional<QString> &tablePrefix = std::nullopt) {
    const TableLayout &layout = RowTraits<R>::layout();
    const QString prefix = tablePrefix ? *tablePrefix + QLatin1Char('.') : QString();
    R row;
    detail::forEachField(RowTraits<R>::rowFields(), [&](auto index, auto member) {
        const ColumnSpec &column = layout.columns[index.value];
        const QString entry = prefix + QString::fromLatin1(column.name);
        const int at = data.indexOf(entry);
        const sql::Value *value = at >= 0 ? &data.values[static_cast<std::size_t>(at)] : nullptr;
        auto &target = row.*member;
        using Field = std::decay_t<decltype(target)>;
        if constexpr (detail::IsOptional<Field>::value) {
            if (value && !sql::isNull(*value))
                target = detail::readValue<typename Field::value_type>(*value, column);
            else
                target = std::nullopt;
        } else {
            if (!value || sql::isNull(*value)) detail::throwNullValue(layout, column, entry);
            target = detail::readValue<Field>(*value, column);
        }
    });
    return row;
}

// ---- table classes -----------------------------------------------------------------------------

enum class InsertMode { insert, insertOrIgnore, upsert };

// What every table object shares: identity, columns, statements and the map-level operations.
class TableInfo {
public:
    TableInfo(const ProgressDatabase *attachedDatabase, const TableLayout &layout,
              std::optional<QString> alias = std::nullopt);

    const TableLayout &layout() const { return *layout_; }
    const ProgressDatabase *attachedDatabase() const { return db_; }
    const std::optional<QString> &alias() const { return alias_; }
    QString entityName() const { return QString::fromLatin1(layout_->name); }
    QString aliasedName() const { return alias_ ? *alias_ : entityName(); }

    // Every column in declaration order (a new list at each call).
    std::vector<ColumnDescriptor> columns() const;
    QStringList columnNames() const;
    // The key columns in key order (for review_logs and sessions: `id`).
    std::vector<ColumnDescriptor> primaryKey() const;
    ColumnDescriptor column(const QString &field) const;  // by field name; StateError if unknown

    // CREATE TABLE IF NOT EXISTS "<name>" (...);
    QString createStatement() const;

    // The integrity check over a column map; an empty result means valid.
    VerificationResult validateIntegrity(const ColumnMap &columns, bool isInserting = false) const;

    // Map-level operations, run on the worker's connection. `insertable` is the text form used
    // in the validation error.
    std::int64_t write(sql::Database &db, const ColumnMap &columns, InsertMode mode, const QString &insertable) const;
    sql::ResultRow insertReturningRow(sql::Database &db, const ColumnMap &columns, const QString &insertable) const;
    int updateWhere(sql::Database &db, const ColumnMap &columns, const QString &insertable, const QString &where,
                    const sql::Values &whereParams) const;
    int deleteWhere(sql::Database &db, const QString &where = {}, const sql::Values &params = {}) const;
    std::vector<sql::ResultRow> selectRows(sql::Database &db, const QString &where = {},
                                           const sql::Values &params = {}, const QString &orderBy = {},
                                           std::optional<int> limit = std::nullopt) const;

    // Same table, same alias (or none), same database object.
    bool operator==(const TableInfo &other) const;

private:
    void check(const ColumnMap &columns, bool isInserting, const QString &insertable) const;

    const ProgressDatabase *db_;
    const TableLayout *layout_;
    std::optional<QString> alias_;
};

std::size_t qHash(const TableInfo &table, std::size_t seed = 0);

// The typed table class of one row type. `where` fragments use positional `?` parameters;
// only fixed SQL text of the program belongs in them, every outside value is bound.
template <ProgressRow R>
class Table : public TableInfo {
public:
    using Row = R;
    using Companion = typename RowTraits<R>::Companion;

    explicit Table(const ProgressDatabase *attachedDatabase, std::optional<QString> alias = std::nullopt)
        : TableInfo(attachedDatabase, RowTraits<R>::layout(), std::move(alias)) {}

    Table createAlias(const QString &alias) const { return Table(attachedDatabase(), alias); }

    VerificationResult validateIntegrity(const Companion &c, bool isInserting = false) const {
        return TableInfo::validateIntegrity(toColumns(c), isInserting);
    }
    VerificationResult validateIntegrity(const R &row, bool isInserting = false) const {
        return TableInfo::validateIntegrity(toColumns(row), isInserting);
    }
    using TableInfo::validateIntegrity;

    // The row reader.
    R map(const sql::ResultRow &data, const std::optional<QString> &tablePrefix = std::nullopt) const {
        return readRow<R>(data, tablePrefix);
    }

    // Inserts one row with the present columns; returns its row id. A key conflict throws
    // sql::SqliteError (SQLITE_CONSTRAINT_PRIMARYKEY).
    template <typename W>
    std::int64_t insert(sql::Database &db, const W &value) const {
        return write(db, toColumns(value), InsertMode::insert, toString(value));
    }
    // Inserts unless a row with the same key exists; true when a row was inserted.
    template <typename W>
    bool insertOrIgnore(sql::Database &db, const W &value) const {
        return write(db, toColumns(value), InsertMode::insertOrIgnore, toString(value)) != 0;
    }
    // Inserts, or on a conflict of the primary key sets every present column on the stored row
    // (absent columns keep their stored values).
    template <typename W>
    void upsert(sql::Database &db, const W &value) const {
        write(db, toColumns(value), InsertMode::upsert, toString(value));
    }
    // Inserts and reads the inserted row back in the same statement.
    R insertReturning(sql::Database &db, const Companion &value) const {
        return map(insertReturningRow(db, toColumns(value), toString(value)));
    }
    // Sets the present columns on every row matching `where` (empty: every row); returns the
    // number of changed rows. A companion with nothing present runs nothing and returns 0.
    int update(sql::Database &db, const Companion &value, const QString &where = {},
               const sql::Values &whereParams = {}) const {
        return updateWhere(db, toColumns(value), toString(value), where, whereParams);
    }
    std::vector<R> select(sql::Database &db, const QString &where = {}, const sql::Values &params = {},
                          const QString &orderBy = {}, std::optional<int> limit = std::nullopt) const {
        std::vector<R> rows;
        for (const auto &r : selectRows(db, where, params, orderBy, limit)) rows.push_back(map(r));
        return rows;
    }
    std::optional<R> selectFirst(sql::Database &db, const QString &where = {}, const sql::Values &params = {},
                                 const QString &orderBy = {}) const {
        auto rows = selectRows(db, where, params, orderBy, 1);
        if (rows.empty()) return std::nullopt;
        return map(rows.front());
    }
};

using SettingsTableTable = Table<SettingsRow>;
using CardsTableTable = Table<CardRow>;
using ReviewLogsTableTable = Table<ReviewLogRow>;
using StudyDaysTableTable = Table<StudyDayRow>;
using StreakJolliesTableTable = Table<StreakJollyRow>;
using SuggestedMeaningsTableTable = Table<SuggestedMeaningRow>;
using StampsTableTable = Table<StampRow>;
using SessionsTableTable = Table<SessionRow>;
using SessionItemsTableTable = Table<SessionItemRow>;
using PlacementResultsTableTable = Table<PlacementResultRow>;

}  // namespace mirelto
