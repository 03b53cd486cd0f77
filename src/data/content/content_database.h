#pragma once

// The read-only content database: a connection to the installed "content.sqlite", opened at its
// first statement with "PRAGMA query_only = ON", used on the main thread only. The file comes
// whole from the content pipeline: the program never creates, migrates or writes it, and it
// doesn't read or write its user_version.
//
// The installed file is only a copy of the asset, so a statement that finds it damaged (SQLite's
// "corrupt" or "not a database") closes the connection, has the copy made again by the repair
// given with setRepair and runs once more on a new connection; a second failure propagates.

#include "data/content/content_schema.h"
#include "data/sql/sqlite.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace mirelto {

class ContentDatabase {
public:
    static constexpr int schemaVersion = 3;

    // Both steps refuse: the content is never built or upgraded inside the program.
    struct MigrationStrategy {
        std::function<void(sql::Database &)> onCreate;
        std::function<void(sql::Database &, int from, int to)> onUpgrade;
    };

    // Over the file at `path`; nothing is opened until the first statement.
    explicit ContentDatabase(QString path);
    ~ContentDatabase();
    ContentDatabase(const ContentDatabase &) = delete;
    ContentDatabase &operator=(const ContentDatabase &) = delete;

    const QString &path() const { return path_; }
    bool isOpen() const { return db_ != nullptr; }
    // The open connection, opened now when it isn't yet. When a step of the opening fails the
    // connection is closed again and the error propagates; the next call tries again.
    sql::Database &connection();
    // Closes the connection (and the prepared statements); a later statement opens it again.
    void close();

    // Replaces the file at path() with a sound copy, throwing when it can't. Called with the
    // connection closed, at most once per statement. The file is replaced by a rename, so another
    // connection still open on the old file keeps reading that until it closes (and repairs the
    // same way when it meets the damage). Without a repair a damaged file fails every statement.
    using Repair = std::function<void()>;
    void setRepair(Repair repair) { repair_ = std::move(repair); }

    // Runs a query and collects its rows. The statement is prepared once and kept for the life
    // of the connection, so that queries repeated at every keystroke skip the parsing.
    std::vector<sql::ResultRow> select(const QString &sql, const sql::Values &params = {});
    // The same statement cache, but each row is handed to `visit` on the statement itself, for
    // readers that build their values straight from the columns. When the damage shows after some
    // rows were handed over, the statement runs again on the repaired copy and goes on from the
    // first row not yet handed (the copy is the file those rows came from, minus the damage).
    void forEachRow(const QString &sql, const sql::Values &params,
                    const std::function<void(const sql::Statement &)> &visit);

    const MigrationStrategy &migration();

    static const ContentTableInfo &kanjiTable() { return KanjiRow::table(); }
    static const ContentTableInfo &kanjiStrokesTable() { return KanjiStrokeRow::table(); }
    static const ContentTableInfo &kanaStrokesTable() { return KanaStrokeRow::table(); }
    static const ContentTableInfo &vocabTable() { return VocabRow::table(); }
    static const ContentTableInfo &vocabReadingDistractorsTable() { return VocabReadingDistractorRow::table(); }
    static const ContentTableInfo &vocabKanjiTable() { return VocabKanjiRow::table(); }
    static const ContentTableInfo &sentenceTable() { return SentenceRow::table(); }
    static const ContentTableInfo &vocabSentenceTable() { return VocabSentenceRow::table(); }
    static const ContentTableInfo &similarKanjiTable() { return SimilarKanjiRow::table(); }
    static const ContentTableInfo &contentMetaTable() { return ContentMetaRow::table(); }
    static const std::vector<const ContentTableInfo *> &allSchemaEntities() { return allContentTables(); }

private:
    struct CachedStatement {
        sql::Statement statement;
        std::shared_ptr<const QStringList> columns;
    };
    CachedStatement &cached(const QString &sql);
    // Runs `body` (one statement from its first step), repairing the file and running it once
    // more when SQLite finds the file damaged. A statement run from inside another one leaves the
    // repair to the outer one, whose statement would otherwise be finalised under it.
    void runRepairing(const std::function<void()> &body);

    QString path_;
    std::unique_ptr<sql::Database> db_;
    std::map<QString, CachedStatement> statements_;
    std::optional<MigrationStrategy> migration_;
    Repair repair_;
    int running_ = 0;
};

}  // namespace mirelto
