#pragma once

// The learner's progress database: the ten tables over one ProgressConnection, the level
// lookup of the stamp award, and the custom statements and transactions of the backup service
// and the repository. Every operation returns a QFuture resolved on the connection's worker;
// await it with co_await inside a QCoro::Task (see progress_connection.h).

#include "data/progress/progress_connection.h"
#include "data/progress/progress_schema.h"
#include "data/progress/progress_tables.h"

#include <QFuture>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace mirelto {

// Opens the progress database: sets SQLite's temporary directory once per process, then
// starts the connection on its worker, where the file "mirelto_progress.sqlite" in the
// application-support directory (created when missing) is opened and created or upgraded to
// version 4. `path` replaces that file (":memory:" for tests). Returns at once; a failure of the
// opening fails `opened()` and every statement.
std::shared_ptr<ProgressConnection> openProgressConnection(KanjiJlptLookup kanjiJlptLookup = {},
                                                           std::optional<QString> path = std::nullopt);

class ProgressDatabase {
public:
    static constexpr int schemaVersion = progressSchemaVersion;

    // Builds the database over the connection; nothing is opened or migrated here.
    explicit ProgressDatabase(std::shared_ptr<ProgressConnection> connection, KanjiJlptLookup kanjiJlptLookup = {});
    // openProgressConnection and the constructor in one.
    static std::unique_ptr<ProgressDatabase> open(KanjiJlptLookup kanjiJlptLookup = {},
                                                  std::optional<QString> path = std::nullopt);

    ProgressDatabase(const ProgressDatabase &) = delete;
    ProgressDatabase &operator=(const ProgressDatabase &) = delete;
    // Closes the connection and waits for the jobs already posted: they use this object's
    // tables and level lookup, so they must end before its members go away.
    ~ProgressDatabase();

    // May be empty. Safe to call on the worker.
    const KanjiJlptLookup &kanjiJlptLookup() const { return kanjiJlptLookup_; }
    ProgressConnection &connection() const { return *connection_; }

    const SettingsTableTable &settingsTable() const { return settings_; }
    const CardsTableTable &cardsTable() const { return cards_; }
    const ReviewLogsTableTable &reviewLogsTable() const { return reviewLogs_; }
    const StudyDaysTableTable &studyDaysTable() const { return studyDays_; }
    const StreakJolliesTableTable &streakJolliesTable() const { return streakJollies_; }
    const SuggestedMeaningsTableTable &suggestedMeaningsTable() const { return suggestedMeanings_; }
    const StampsTableTable &stampsTable() const { return stamps_; }
    const SessionsTableTable &sessionsTable() const { return sessions_; }
    const SessionItemsTableTable &sessionItemsTable() const { return sessionItems_; }
    const PlacementResultsTableTable &placementResultsTable() const { return placementResults_; }
    // The ten tables in schema order (SQL names and column lists for the backup service).
    std::vector<const TableInfo *> allTables() const;

    // Runs one job `R job(sql::Database &)` on the worker.
    template <typename F>
    auto run(F &&job) {
        return connection_->run(std::forward<F>(job));
    }

    // Runs `R body(sql::Database &)` on the worker inside one transaction: committed when the
    // body returns, rolled back (and the exception rethrown through the future) when it throws.
    // The body is synchronous and owns the worker until it ends, so nothing else interleaves.
    template <typename F>
    auto transaction(F &&body) {
        return connection_->run([body = std::forward<F>(body)](sql::Database &db) mutable {
            using R = std::invoke_result_t<decltype(body) &, sql::Database &>;
            if constexpr (std::is_void_v<R>) {
                db.transaction([&] { body(db); });
            } else {
                std::optional<R> result;
                db.transaction([&] { result.emplace(body(db)); });
                return std::move(*result);
            }
        });
    }

    // Runs a query with positional parameters and returns every row (column name -> value).
    QFuture<std::vector<sql::ResultRow>> customSelect(const QString &sql, sql::Values params = {});
    // The one row of a query such as a count; fails with StateError unless exactly one row.
    QFuture<sql::ResultRow> customSelectSingle(const QString &sql, sql::Values params = {});
    // Runs one statement with the values bound to its placeholders in order.
    QFuture<void> customStatement(const QString &sql, sql::Values params = {});

    // Resolves when the file is open and migrated; fails with the opening's error.
    QFuture<void> opened() { return connection_->opened(); }
    QFuture<void> close() { return connection_->close(); }

private:
    std::shared_ptr<ProgressConnection> connection_;
    KanjiJlptLookup kanjiJlptLookup_;
    SettingsTableTable settings_{this};
    CardsTableTable cards_{this};
    ReviewLogsTableTable reviewLogs_{this};
    StudyDaysTableTable studyDays_{this};
    StreakJolliesTableTable streakJollies_{this};
    SuggestedMeaningsTableTable suggestedMeanings_{this};
    StampsTableTable stamps_{this};
    SessionsTableTable sessions_{this};
    SessionItemsTableTable sessionItems_{this};
    PlacementResultsTableTable placementResults_{this};
};

}  // namespace mirelto
