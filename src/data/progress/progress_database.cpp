/*
 * Wires the learner's database together: it picks the file, checks and migrates it on the worker,
 * and offers raw statements on top. openProgressConnection packs the path lookup and the setup
 * into callables that the connection runs on its own thread, so their errors arrive through
 * futures. ProgressDatabase then shares that connection with its tables, and its query methods
 * post jobs to it.
 */
#include "data/progress/progress_database.h"

#include "data/native_paths.h"

namespace mirelto {

std::shared_ptr<ProgressConnection> openProgressConnection(KanjiJlptLookup kanjiJlptLookup,
                                                           std::optional<QString> path) {
    // Process-wide, before the first connection; later connections skip it.
    sql::setTemporaryDirectoryOnce(temporaryDirectory());
    ProgressConnection::PathSource source;
    // The default folder is looked up only when the worker calls the source, so a platform without
    // one fails the opening and doesn't throw here.
    if (path) source = [p = *path] { return p; };
    else source = [] { return progressDatabasePath(applicationSupportDirectory()); };
    return ProgressConnection::open(std::move(source), [lookup = std::move(kanjiJlptLookup)](sql::Database &db) {
        // A file that is not a database fails here with SQLITE_NOTADB; a damaged one with
        // SQLITE_CORRUPT, before anything is written to it.
        db.checkIntegrity(true);
        migrateProgressDatabase(db, lookup);
    });
}

ProgressDatabase::ProgressDatabase(std::shared_ptr<ProgressConnection> connection, KanjiJlptLookup kanjiJlptLookup)
    : connection_(std::move(connection)), kanjiJlptLookup_(std::move(kanjiJlptLookup)) {
    // Later members use the pointer unchecked, the destructor included; that one doesn't run when
    // the constructor throws.
    if (!connection_) throw ArgumentError(QStringLiteral("connection"), QStringLiteral("Connessione mancante"));
}

ProgressDatabase::~ProgressDatabase() { connection_->closeAndWait(); }

std::unique_ptr<ProgressDatabase> ProgressDatabase::open(KanjiJlptLookup kanjiJlptLookup, std::optional<QString> path) {
    // The lookup is copied here and moved on the next line: the migration and the object each keep
    // their own.
    auto connection = openProgressConnection(kanjiJlptLookup, std::move(path));
    return std::make_unique<ProgressDatabase>(std::move(connection), std::move(kanjiJlptLookup));
}

std::vector<const TableInfo *> ProgressDatabase::allTables() const {
    return {&settings_, &cards_,  &reviewLogs_, &studyDays_,    &streakJollies_,
            &suggestedMeanings_, &stamps_, &sessions_, &sessionItems_, &placementResults_};
}

QFuture<std::vector<sql::ResultRow>> ProgressDatabase::customSelect(const QString &sql, sql::Values params) {
    // Statement and parameters are captured by value because the job can run after the caller's
    // arguments are gone.
    return run([sql, params = std::move(params)](sql::Database &db) { return db.select(sql, params); });
}

QFuture<sql::ResultRow> ProgressDatabase::customSelectSingle(const QString &sql, sql::Values params) {
    return run([sql, params = std::move(params)](sql::Database &db) {
        auto rows = db.select(sql, params);
        // Refuses no rows as well as several. A plain count(*) passes even on an empty table,
        // since it still yields one row.
        if (rows.size() != 1)
            throw StateError(QStringLiteral("La query doveva restituire una sola riga, ne ha restituite %1")
                                 .arg(rows.size()));
        return std::move(rows.front());
    });
}

QFuture<void> ProgressDatabase::customStatement(const QString &sql, sql::Values params) {
    return run([sql, params = std::move(params)](sql::Database &db) { db.execute(sql, params); });
}

}  // namespace mirelto
