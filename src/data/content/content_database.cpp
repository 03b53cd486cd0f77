#include "data/content/content_database.h"

#include "data/content/content_install.h"
#include "domain/errors.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace mirelto {

namespace {
// Distinct statements are few (one per query shape); past this many the cache starts over, so
// that IN lists of changing length can't make it grow without end.
constexpr std::size_t kMaxCachedStatements = 64;

// Resets a statement when the query is done with it, also when decoding throws halfway.
struct ResetOnExit {
    sql::Statement &statement;
    ~ResetOnExit() { statement.reset(); }
};
}  // namespace

ContentDatabase::ContentDatabase(QString path) : path_(std::move(path)) {}

ContentDatabase::~ContentDatabase() { close(); }

sql::Database &ContentDatabase::connection() {
    if (db_) return *db_;
    QDir().mkpath(QFileInfo(path_).absolutePath());
    auto db = sql::Database::open(path_, sql::OpenMode::readWriteCreate);
    // From here on SQLite refuses every statement that would change the file. If this fails the
    // connection is dropped with `db`, and the next statement opens again.
    db->exec(QStringLiteral("PRAGMA query_only = ON;"));
    db_ = std::move(db);
    return *db_;
}

void ContentDatabase::close() {
    statements_.clear();  // finalised before their connection closes
    db_.reset();
}

ContentDatabase::CachedStatement &ContentDatabase::cached(const QString &sql) {
    auto it = statements_.find(sql);
    if (it != statements_.end()) return it->second;
    sql::Database &db = connection();
    if (statements_.size() >= kMaxCachedStatements) statements_.clear();
    sql::Statement statement = db.prepare(sql);
    auto names = std::make_shared<QStringList>();
    for (int c = 0; c < statement.columnCount(); ++c) names->push_back(statement.columnName(c));
    return statements_.emplace(sql, CachedStatement{std::move(statement), std::move(names)})
        .first->second;
}

void ContentDatabase::runRepairing(const std::function<void()> &body) {
    if (running_ > 0 || !repair_) {
        body();
        return;
    }
    struct Running {
        int &depth;
        explicit Running(int &d) : depth(d) { ++depth; }
        ~Running() { --depth; }
    } running{running_};
    try {
        body();
        return;
    } catch (const sql::SqliteError &e) {
        if (!isDamagedDatabaseError(e)) throw;
        qDebug().noquote() << "ContentDatabase: damaged copy, copying the asset again:" << e.sqliteMessage();
    }
    close();  // the statements and the connection over the old file go before it is replaced
    repair_();
    body();
}

std::vector<sql::ResultRow> ContentDatabase::select(const QString &sql, const sql::Values &params) {
    std::vector<sql::ResultRow> rows;
    runRepairing([&] {
        rows.clear();
        CachedStatement &entry = cached(sql);
        sql::Statement &st = entry.statement;
        ResetOnExit guard{st};
        st.bindAll(params);
        const int n = static_cast<int>(entry.columns->size());
        while (st.step()) {
            sql::ResultRow row{entry.columns, {}};
            row.values.reserve(static_cast<std::size_t>(n));
            for (int c = 0; c < n; ++c) row.values.push_back(st.value(c));
            rows.push_back(std::move(row));
        }
    });
    return rows;
}

void ContentDatabase::forEachRow(const QString &sql, const sql::Values &params,
                                 const std::function<void(const sql::Statement &)> &visit) {
    std::size_t handed = 0;
    runRepairing([&] {
        CachedStatement &entry = cached(sql);
        sql::Statement &st = entry.statement;
        ResetOnExit guard{st};
        st.bindAll(params);
        for (std::size_t row = 0; st.step(); ++row) {
            if (row < handed) continue;
            visit(st);
            ++handed;
        }
    });
}

const ContentDatabase::MigrationStrategy &ContentDatabase::migration() {
    if (!migration_) {
        migration_ = MigrationStrategy{
            [](sql::Database &) {
                throw StateError(
                    QStringLiteral("content.sqlite è in sola lettura e deve arrivare dalla pipeline"));
            },
            [](sql::Database &, int, int) {
                throw StateError(QStringLiteral("content.sqlite non supporta migrazioni nell'app"));
            }};
    }
    return *migration_;
}

}  // namespace mirelto
