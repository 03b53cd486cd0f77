#pragma once

// A thin RAII layer over the SQLite C API: connections, prepared statements, transactions,
// scalar functions and typed errors carrying SQLite's extended result code and message.
// A Database is used from one thread at a time (the progress store keeps its own worker).

#include "domain/errors.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace mirelto::sql {

// One SQL value: NULL, INTEGER, REAL, TEXT or BLOB.
using Value = std::variant<std::monostate, std::int64_t, double, QString, QByteArray>;
using Values = std::vector<Value>;

inline Value null() { return std::monostate{}; }
inline bool isNull(const Value &v) { return std::holds_alternative<std::monostate>(v); }
template <typename T>
Value optionalValue(const std::optional<T> &v) {
    if (!v) return std::monostate{};
    if constexpr (std::is_integral_v<T>) return static_cast<std::int64_t>(*v);
    else return *v;
}
// Text form of a value for diagnostics and JSON-like rendering.
QString valueDebugString(const Value &v);
// "?, ?, ?" for n parameters.
QString placeholders(qsizetype n);

// A failure reported by SQLite. `code` is the primary result code, `extendedCode` the
// extended one (SQLITE_CONSTRAINT_PRIMARYKEY, ...); the message is SQLite's own.
class SqliteError : public Error {
public:
    SqliteError(int extendedCode, QString sqliteMessage, QString sql = {});
    int code() const noexcept { return extendedCode_ & 0xff; }
    int extendedCode() const noexcept { return extendedCode_; }
    const QString &sqliteMessage() const noexcept { return sqliteMessage_; }
    const QString &sql() const noexcept { return sql_; }
    bool isConstraintViolation() const noexcept;
    QString toString() const override;

private:
    int extendedCode_;
    QString sqliteMessage_;
    QString sql_;
};

// One row of a result, decoded on demand.
class Row;

class Statement {
public:
    Statement() = default;
    Statement(Statement &&other) noexcept;
    Statement &operator=(Statement &&other) noexcept;
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    ~Statement();

    // Positional parameters start at 1, as in SQLite.
    Statement &bind(int index, const Value &value);
    Statement &bindAll(const Values &values);
    // Steps once: true when a row is available.
    bool step();
    // Runs to completion, ignoring any rows.
    void run();
    void reset();

    int columnCount() const;
    QString columnName(int col) const;
    bool isNull(int col) const;
    std::int64_t int64(int col) const;
    int integer(int col) const { return static_cast<int>(int64(col)); }
    double real(int col) const;
    QString text(int col) const;
    QByteArray blob(int col) const;
    Value value(int col) const;
    std::optional<std::int64_t> optionalInt64(int col) const;
    std::optional<double> optionalReal(int col) const;
    std::optional<QString> optionalText(int col) const;

    sqlite3_stmt *handle() const { return stmt_; }

private:
    friend class Database;
    Statement(sqlite3 *db, sqlite3_stmt *stmt, QString sql) : db_(db), stmt_(stmt), sql_(std::move(sql)) {}
    [[noreturn]] void fail(int rc) const;

    sqlite3 *db_ = nullptr;
    sqlite3_stmt *stmt_ = nullptr;
    QString sql_;
};

// A result row as plain values, with the column names of its statement.
struct ResultRow {
    std::shared_ptr<const QStringList> columns;
    Values values;
    const Value &at(const QString &column) const;
    int indexOf(const QString &column) const { return columns ? columns->indexOf(column) : -1; }
};

enum class OpenMode { readWriteCreate, readOnly };

class Database {
public:
    // Opens (or creates) the file. Throws SqliteError when the file can't be opened.
    static std::unique_ptr<Database> open(const QString &path, OpenMode mode = OpenMode::readWriteCreate);
    // A private in-memory database, for tests and tools.
    static std::unique_ptr<Database> openInMemory();

    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;
    ~Database();

    // Runs one or more statements without parameters.
    void exec(const QString &sql);
    Statement prepare(const QString &sql);
    // Prepares, binds and runs a statement; returns the number of changed rows.
    int execute(const QString &sql, const Values &params = {});
    // Runs a query and collects every row.
    std::vector<ResultRow> select(const QString &sql, const Values &params = {});
    // First column of the first row, or nothing.
    std::optional<Value> selectValue(const QString &sql, const Values &params = {});

    std::int64_t lastInsertRowId() const;
    int changes() const;
    bool inTransaction() const;

    int userVersion();
    void setUserVersion(int version);

    // Runs `body` inside a transaction: committed when it returns, rolled back when it throws
    // (the exception propagates). Nested calls become savepoints.
    void transaction(const std::function<void()> &body);

    // Registers a deterministic scalar SQL function.
    using ScalarFunction = std::function<Value(const Values &args)>;
    void createScalarFunction(const QString &name, int argCount, ScalarFunction fn);

    // Throws SqliteError unless "PRAGMA quick_check" answers ok.
    void checkIntegrity(bool quick = true);

    sqlite3 *handle() const { return db_; }
    const QString &path() const { return path_; }

private:
    Database(sqlite3 *db, QString path) : db_(db), path_(std::move(path)) {}
    [[noreturn]] void fail(int rc, const QString &sql = {}) const;

    // The statement of execute/select/selectValue for this text, prepared on first use and kept
    // (reset, bindings cleared) for the next call: answering a card runs the same few statements
    // every time, and parsing them again cost more than running them.
    std::shared_ptr<Statement> reusable(const QString &sql);

    sqlite3 *db_ = nullptr;
    QString path_;
    int savepointDepth_ = 0;
    std::vector<std::unique_ptr<ScalarFunction>> functions_;
    QHash<QString, std::shared_ptr<Statement>> reusable_;
};

// Sets SQLite's process-wide temporary directory once per process; later calls do nothing.
// Returns true when this call set it.
bool setTemporaryDirectoryOnce(const QString &directory);
bool temporaryDirectoryWasSet();

}  // namespace mirelto::sql
