/*
 * Wraps SQLite connections and prepared statements in owning C++ objects and turns failing result
 * codes into SqliteError. Parameterised calls take a kept statement from the connection's cache,
 * bind the values, step through the rows and copy the results out; a guard then resets the
 * statement for the next call. Transactions nest by way of a depth counter that also names the
 * savepoints. C++ callbacks registered as SQL functions are owned by the connection and reached
 * through one C trampoline. The temporary directory at the end is state of the whole process, not
 * of a connection.
 */
#include "data/sql/sqlite.h"

#include <sqlite3.h>

#include <QFile>

#include <atomic>
#include <mutex>

namespace mirelto::sql {

QString placeholders(qsizetype n) {
    QString out;
    // Room for three characters per parameter is enough: n = 3 gives "?, ?, ?", seven characters
    // out of nine. With n = 0 the text is empty.
    out.reserve(n * 3);
    for (qsizetype i = 0; i < n; ++i) out += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
    return out;
}

QString valueDebugString(const Value &v) {
    struct Visitor {
        QString operator()(std::monostate) const { return QStringLiteral("NULL"); }
        QString operator()(std::int64_t i) const { return QString::number(i); }
        // Seventeen significant digits tell any two doubles apart, at the price of 0.1 showing as
        // 0.10000000000000001.
        QString operator()(double d) const { return QString::number(d, 'g', 17); }
        QString operator()(const QString &s) const { return QLatin1Char('\'') + s + QLatin1Char('\''); }
        QString operator()(const QByteArray &b) const {
            return QStringLiteral("x'") + QString::fromLatin1(b.toHex()) + QLatin1Char('\'');
        }
    };
    return std::visit(Visitor{}, v);
}

// The base class is initialised before the members, so the message is formatted while
// sqliteMessage still holds its text; the moves come after.
SqliteError::SqliteError(int extendedCode, QString sqliteMessage, QString sql)
    : Error(QStringLiteral("Errore del database (%1): %2").arg(extendedCode).arg(sqliteMessage)),
      extendedCode_(extendedCode),
      sqliteMessage_(std::move(sqliteMessage)),
      sql_(std::move(sql)) {}

// code() keeps the low byte, so every extended constraint code matches:
// SQLITE_CONSTRAINT_PRIMARYKEY is 1555, and 1555 & 0xff is 19, SQLITE_CONSTRAINT.
bool SqliteError::isConstraintViolation() const noexcept { return code() == SQLITE_CONSTRAINT; }

QString SqliteError::toString() const {
    QString text = QStringLiteral("SqliteError(%1): %2").arg(extendedCode_).arg(sqliteMessage_);
    if (!sql_.isEmpty()) text += QStringLiteral(" [") + sql_ + QLatin1Char(']');
    return text;
}

// ---- Statement -------------------------------------------------------------------------------

Statement::Statement(Statement &&other) noexcept
    : db_(other.db_), stmt_(other.stmt_), sql_(std::move(other.sql_)) {
    // Ownership has moved; with the handle left in place, both destructors would finalize the same
    // statement.
    other.stmt_ = nullptr;
}

Statement &Statement::operator=(Statement &&other) noexcept {
    if (this != &other) {
        // The old statement is released before its handle is overwritten. The self-assignment test
        // above keeps this from destroying the statement being assigned.
        if (stmt_) sqlite3_finalize(stmt_);
        db_ = other.db_;
        stmt_ = other.stmt_;
        sql_ = std::move(other.sql_);
        other.stmt_ = nullptr;
    }
    return *this;
}

Statement::~Statement() {
    if (stmt_) sqlite3_finalize(stmt_);
}

// Reads the error from the connection, so it has to run before another SQLite call there replaces
// it. rc is the fallback when there is no connection or it reports no error.
void Statement::fail(int rc) const {
    const int ext = db_ ? sqlite3_extended_errcode(db_) : rc;
    const char *msg = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    throw SqliteError(ext ? ext : rc, QString::fromUtf8(msg), sql_);
}

// SQLite accepts bindings on a fresh or reset statement; once stepping has begun it refuses them,
// and that ends in fail(), as does an index out of range.
Statement &Statement::bind(int index, const Value &value) {
    int rc = SQLITE_OK;
    if (std::holds_alternative<std::monostate>(value)) {
        rc = sqlite3_bind_null(stmt_, index);
    } else if (auto *i = std::get_if<std::int64_t>(&value)) {
        rc = sqlite3_bind_int64(stmt_, index, *i);
    } else if (auto *d = std::get_if<double>(&value)) {
        rc = sqlite3_bind_double(stmt_, index, *d);
    } else if (auto *s = std::get_if<QString>(&value)) {
        const QByteArray utf8 = s->toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes at once, which is needed because utf8 is
        // gone at the end of this block.
        rc = sqlite3_bind_text(stmt_, index, utf8.constData(), static_cast<int>(utf8.size()),
                               SQLITE_TRANSIENT);
    } else if (auto *b = std::get_if<QByteArray>(&value)) {
        rc = sqlite3_bind_blob(stmt_, index, b->constData(), static_cast<int>(b->size()),
                               SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK) fail(rc);
    return *this;
}

Statement &Statement::bindAll(const Values &values) {
    // values[0] goes to parameter 1. Parameters beyond the list stay NULL on a fresh or reset
    // statement; a surplus value throws.
    for (std::size_t i = 0; i < values.size(); ++i) bind(static_cast<int>(i + 1), values[i]);
    return *this;
}

bool Statement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // Busy, constraint and other errors arrive here; fail() doesn't return, so no value is
    // missing.
    fail(rc);
}

void Statement::run() {
    while (step()) {
    }
}

void Statement::reset() {
    // The result code is ignored because it repeats the error of the last step, which step() has
    // already thrown. Resetting keeps the bindings, hence the separate clearing, so that old
    // values can't leak into the next use.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

int Statement::columnCount() const { return sqlite3_column_count(stmt_); }

QString Statement::columnName(int col) const {
    return QString::fromUtf8(sqlite3_column_name(stmt_, col));
}

bool Statement::isNull(int col) const { return sqlite3_column_type(stmt_, col) == SQLITE_NULL; }
std::int64_t Statement::int64(int col) const { return sqlite3_column_int64(stmt_, col); }
double Statement::real(int col) const { return sqlite3_column_double(stmt_, col); }

QString Statement::text(int col) const {
    // The text is fetched before its length, since fetching may convert the value to UTF-8 and the
    // byte count must belong to the converted form.
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(stmt_, col));
    const int n = sqlite3_column_bytes(stmt_, col);
    return p ? QString::fromUtf8(p, n) : QString();
}

QByteArray Statement::blob(int col) const {
    // SQLite returns a null pointer for an empty blob as well as for NULL, so both give an empty
    // array; isNull() tells them apart.
    const auto *p = static_cast<const char *>(sqlite3_column_blob(stmt_, col));
    const int n = sqlite3_column_bytes(stmt_, col);
    return p ? QByteArray(p, n) : QByteArray();
}

Value Statement::value(int col) const {
    // The type is asked before any accessor runs, as an accessor may convert the column and leave
    // its type undefined.
    switch (sqlite3_column_type(stmt_, col)) {
    case SQLITE_INTEGER: return int64(col);
    case SQLITE_FLOAT: return real(col);
    case SQLITE_TEXT: return text(col);
    case SQLITE_BLOB: return blob(col);
    default: return std::monostate{};
    }
}

std::optional<std::int64_t> Statement::optionalInt64(int col) const {
    // SQLite reads NULL as 0 here, so without this test it would look like a stored zero.
    if (isNull(col)) return std::nullopt;
    return int64(col);
}
std::optional<double> Statement::optionalReal(int col) const {
    if (isNull(col)) return std::nullopt;
    return real(col);
}
std::optional<QString> Statement::optionalText(int col) const {
    if (isNull(col)) return std::nullopt;
    return text(col);
}

const Value &ResultRow::at(const QString &column) const {
    // With duplicate column names the first one wins. A row without column names gives -1 too, and
    // so throws.
    const int i = indexOf(column);
    if (i < 0) throw StateError(QStringLiteral("Colonna assente nel risultato: ") + column);
    return values[static_cast<std::size_t>(i)];
}

// ---- Database --------------------------------------------------------------------------------

std::unique_ptr<Database> Database::open(const QString &path, OpenMode mode) {
    sqlite3 *db = nullptr;
    // SQLITE_OPEN_NOMUTEX leaves out the connection's own lock, so callers must keep to one thread
    // at a time.
    const int flags = (mode == OpenMode::readOnly ? SQLITE_OPEN_READONLY
                                                  : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
                      SQLITE_OPEN_NOMUTEX;
    const QByteArray file = QFile::encodeName(path);
    const int rc = sqlite3_open_v2(file.constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails. Its message is copied
        // before the close that frees it, and closing a null handle does nothing.
        const int ext = db ? sqlite3_extended_errcode(db) : rc;
        const QString msg = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        throw SqliteError(ext, msg);
    }
    sqlite3_extended_result_codes(db, 1);
    // Waits up to five seconds for another connection's lock before reporting SQLITE_BUSY.
    sqlite3_busy_timeout(db, 5000);
    return std::unique_ptr<Database>(new Database(db, path));
}

std::unique_ptr<Database> Database::openInMemory() { return open(QStringLiteral(":memory:")); }

Database::~Database() {
    reusable_.clear();  // finalised before the connection closes
    functions_.clear();
    // The v2 close tolerates a Statement from prepare() that still exists: SQLite puts off the
    // real close until it is finalised.
    if (db_) sqlite3_close_v2(db_);
}

void Database::fail(int rc, const QString &sql) const {
    const int ext = sqlite3_extended_errcode(db_);
    throw SqliteError(ext ? ext : rc, QString::fromUtf8(sqlite3_errmsg(db_)), sql);
}

void Database::exec(const QString &sql) {
    const QByteArray utf8 = sql.toUtf8();
    char *err = nullptr;
    // Stops at the first failing statement; the earlier ones in the text keep their effect unless
    // a transaction encloses them.
    const int rc = sqlite3_exec(db_, utf8.constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        // SQLite allocated err, so it is copied into msg and then given back with sqlite3_free
        // before the throw.
        const QString msg = QString::fromUtf8(err ? err : sqlite3_errstr(rc));
        sqlite3_free(err);
        throw SqliteError(sqlite3_extended_errcode(db_), msg, sql);
    }
}

Statement Database::prepare(const QString &sql) {
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt *stmt = nullptr;
    // The null tail pointer means that text after the first statement is ignored; use exec() for
    // several statements.
    const int rc = sqlite3_prepare_v2(db_, utf8.constData(), static_cast<int>(utf8.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) fail(rc, sql);
    return Statement(db_, stmt, sql);
}

namespace {
// Past this many texts the kept statements start over, so that IN lists of changing length
// can't make the cache grow without end.
constexpr qsizetype kMaxReusableStatements = 64;

// Hands a kept statement back reset and without bindings, also when a step throws, and keeps
// it alive meanwhile even if the cache starts over.
struct Reuse {
    std::shared_ptr<Statement> statement;
    // selectValue leaves after one row, so without this reset the statement would stay active,
    // hold its read transaction open and refuse the next bindings.
    ~Reuse() { statement->reset(); }
    Statement &operator*() const { return *statement; }
    Statement *operator->() const { return statement.get(); }
};
}  // namespace

std::shared_ptr<Statement> Database::reusable(const QString &sql) {
    // The key is the exact SQL text, so a difference in spacing alone makes a second entry. A text
    // that fails to prepare throws before the insert and leaves nothing behind.
    auto it = reusable_.constFind(sql);
    if (it != reusable_.constEnd()) return *it;
    if (reusable_.size() >= kMaxReusableStatements) reusable_.clear();
    auto st = std::make_shared<Statement>(prepare(sql));
    reusable_.insert(sql, st);
    return st;
}

int Database::execute(const QString &sql, const Values &params) {
    Reuse st{reusable(sql)};
    st->bindAll(params);
    st->run();
    // SQLite counts rows for INSERT, UPDATE and DELETE; after another kind of statement this is
    // still the count of the last such change.
    return changes();
}

std::vector<ResultRow> Database::select(const QString &sql, const Values &params) {
    Reuse st{reusable(sql)};
    st->bindAll(params);
    std::vector<ResultRow> rows;
    auto names = std::make_shared<QStringList>();
    const int n = st->columnCount();
    for (int c = 0; c < n; ++c) names->push_back(st->columnName(c));
    // The rows share one list of names, which stays alive as long as any of them does, independent
    // of the statement.
    std::shared_ptr<const QStringList> columns = names;
    while (st->step()) {
        ResultRow row{columns, {}};
        row.values.reserve(static_cast<std::size_t>(n));
        for (int c = 0; c < n; ++c) row.values.push_back(st->value(c));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::optional<Value> Database::selectValue(const QString &sql, const Values &params) {
    Reuse st{reusable(sql)};
    st->bindAll(params);
    // A missing row gives nullopt, whereas a row holding NULL, such as max() over an empty table,
    // gives a Value that is NULL.
    if (!st->step() || st->columnCount() == 0) return std::nullopt;
    return st->value(0);
}

std::int64_t Database::lastInsertRowId() const { return sqlite3_last_insert_rowid(db_); }
int Database::changes() const { return sqlite3_changes(db_); }
bool Database::inTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

int Database::userVersion() {
    auto v = selectValue(QStringLiteral("PRAGMA user_version;"));
    return v ? static_cast<int>(std::get<std::int64_t>(*v)) : 0;
}

void Database::setUserVersion(int version) {
    exec(QStringLiteral("PRAGMA user_version = %1;").arg(version));
}

void Database::transaction(const std::function<void()> &body) {
    // Both tests matter: if a caller has begun a transaction through exec(), the depth is 0 but
    // BEGIN would fail, so a savepoint is used and the commit stays with that caller.
    if (savepointDepth_ == 0 && !inTransaction()) {
        // IMMEDIATE takes the write lock now, so a busy database is reported before body runs
        // instead of at its first write.
        exec(QStringLiteral("BEGIN IMMEDIATE;"));
        ++savepointDepth_;
        try {
            body();
        } catch (...) {
            --savepointDepth_;
            // SQLite may have rolled back by itself, for instance on a full disk, hence the test.
            // The raw call can't throw, so the exception from body is the one passed on.
            if (inTransaction()) sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
            throw;
        }
        --savepointDepth_;
        try {
            exec(QStringLiteral("COMMIT;"));
        } catch (...) {
            // A failed COMMIT can leave the transaction open; undoing it lets the next call start
            // afresh.
            if (inTransaction()) sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
            throw;
        }
        return;
    }
    // The depth keeps the names of nested levels apart: inside an outer transaction the first
    // nested call uses sp1, the next one sp2.
    const QString name = QStringLiteral("sp%1").arg(savepointDepth_);
    exec(QStringLiteral("SAVEPOINT %1;").arg(name));
    ++savepointDepth_;
    try {
        body();
    } catch (...) {
        --savepointDepth_;
        // ROLLBACK TO undoes the changes but leaves the savepoint on the stack; RELEASE then
        // removes it.
        const QByteArray undo = QStringLiteral("ROLLBACK TO %1; RELEASE %1;").arg(name).toUtf8();
        sqlite3_exec(db_, undo.constData(), nullptr, nullptr, nullptr);
        throw;
    }
    --savepointDepth_;
    // Merges the changes into the enclosing level; they become permanent when the outermost
    // transaction commits.
    exec(QStringLiteral("RELEASE %1;").arg(name));
}

namespace {
// Copies the argument, because SQLite's value is valid just for the duration of the call. As in
// Statement::text, the bytes are fetched before their count.
Value fromSqliteValue(sqlite3_value *v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return static_cast<std::int64_t>(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return sqlite3_value_double(v);
    case SQLITE_TEXT: {
        const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
        return QString::fromUtf8(p, sqlite3_value_bytes(v));
    }
    case SQLITE_BLOB: {
        const auto *p = static_cast<const char *>(sqlite3_value_blob(v));
        return QByteArray(p, sqlite3_value_bytes(v));
    }
    default: return std::monostate{};
    }
}

void scalarTrampoline(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
    auto *fn = static_cast<Database::ScalarFunction *>(sqlite3_user_data(ctx));
    Values args;
    args.reserve(static_cast<std::size_t>(argc));
    for (int i = 0; i < argc; ++i) args.push_back(fromSqliteValue(argv[i]));
    try {
        const Value out = (*fn)(args);
        if (std::holds_alternative<std::monostate>(out)) sqlite3_result_null(ctx);
        else if (auto *i = std::get_if<std::int64_t>(&out)) sqlite3_result_int64(ctx, *i);
        else if (auto *d = std::get_if<double>(&out)) sqlite3_result_double(ctx, *d);
        else if (auto *s = std::get_if<QString>(&out)) {
            const QByteArray u = s->toUtf8();
            sqlite3_result_text(ctx, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
        } else if (auto *b = std::get_if<QByteArray>(&out)) {
            sqlite3_result_blob(ctx, b->constData(), static_cast<int>(b->size()), SQLITE_TRANSIENT);
        }
    } catch (const std::exception &e) {
        // The exception becomes an SQL error, as it must not unwind through SQLite's C frames. The
        // -1 has SQLite read the message up to its terminating zero.
        sqlite3_result_error(ctx, e.what(), -1);
    }
}
}  // namespace

void Database::createScalarFunction(const QString &name, int argCount, ScalarFunction fn) {
    // Held on the heap so that the address given to SQLite stays the same when functions_ grows.
    // No destructor callback is registered, so functions_ owns it; if registration fails, holder
    // frees it.
    auto holder = std::make_unique<ScalarFunction>(std::move(fn));
    const QByteArray n = name.toUtf8();
    const int rc = sqlite3_create_function_v2(db_, n.constData(), argCount,
                                              SQLITE_UTF8 | SQLITE_DETERMINISTIC, holder.get(),
                                              &scalarTrampoline, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) fail(rc);
    functions_.push_back(std::move(holder));
}

void Database::checkIntegrity(bool quick) {
    // The check reads every page of the file once. Through the connection's own cache it would
    // leave up to that cache's worth of pages behind (two megabytes by default) before anything
    // has been asked of the file; it runs through a cache of a few pages, and the usual size is
    // back afterwards, whatever the check answered.
    const auto size = selectValue(QStringLiteral("PRAGMA cache_size;"));
    // A negative cache size counts KiB and a positive one pages: -2000 is about two megabytes, the
    // 16 below is sixteen pages.
    const std::int64_t usual = size && std::holds_alternative<std::int64_t>(*size) ? std::get<std::int64_t>(*size) : -2000;
    const auto restoreCache = [&] { exec(QStringLiteral("PRAGMA cache_size = %1;").arg(usual)); };
    exec(QStringLiteral("PRAGMA cache_size = 16;"));
    const QString sql = quick ? QStringLiteral("PRAGMA quick_check;") : QStringLiteral("PRAGMA integrity_check;");
    std::optional<Value> v;
    try {
        v = selectValue(sql);
    } catch (...) {
        restoreCache();
        throw;
    }
    restoreCache();
    const QString answer = v && std::holds_alternative<QString>(*v) ? std::get<QString>(*v) : QString();
    if (answer != QLatin1String("ok")) throw SqliteError(SQLITE_CORRUPT, answer, sql);
}

// ---- process-wide temporary directory ---------------------------------------------------------

namespace {
std::once_flag g_tempOnce;
std::atomic<bool> g_tempSet{false};
}  // namespace

bool setTemporaryDirectoryOnce(const QString &directory) {
    bool didSet = false;
    std::call_once(g_tempOnce, [&] {
        // Returning normally still uses up the once flag, so after an empty directory a later call
        // with a real one has no effect.
        if (directory.isEmpty()) return;
        const QByteArray path = QFile::encodeName(directory);
        // sqlite3_temp_directory must hold memory from sqlite3_malloc; it lives for the process.
        char *copy = sqlite3_mprintf("%s", path.constData());
        sqlite3_temp_directory = copy;
        didSet = true;
        g_tempSet = true;
    });
    // didSet is local to the call, so callers other than the one that ran the block get false,
    // even though a directory is set.
    return didSet;
}

bool temporaryDirectoryWasSet() { return g_tempSet; }

}  // namespace mirelto::sql
