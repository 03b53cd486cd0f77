/*
 * Gives tests a working challenge service that they can drive from outside. SetUp writes the
 * content file, opens it and then opens the progress side; after that a test changes now, stores
 * cards or settings and calls load, which blocks until the coroutine has ended. The service refers
 * to the repositories and these to their databases, so the objects are built from the databases up
 * and the progress side is released in reverse.
 */
#pragma once

// A real progress file in a temporary folder and a small content database, with a fixed clock
// and a scheduler without fuzz, for the composer, the card factory and the session controller.
//
// Content: seven N5 kanji in frequency order 日 本 木 人 休 一 山 and one N4 kanji 会; the word
// 日本 holds 日 and 本, 本 has its own word too; 木 has four look-alikes, 本 one.

#include "data/content/content_database.h"
#include "data/content/content_repository.h"
#include "data/content/content_schema.h"
#include "data/progress/progress_database.h"
#include "data/progress/progress_repository.h"
#include "data/sql/sqlite.h"
#include "domain/fsrs_scheduler.h"
#include "domain/instant.h"
#include "domain/kana_scope.h"
#include "domain/random_source.h"
#include "features/challenge/daily_challenge_service.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include "support/await.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

namespace mirelto::testing {

// Creates the content file from the program's own schema statements and fills it, with lists such
// as readings stored as JSON text. Tests depend on the unusual rows: 山 has no readings at all, and
// 会 is the only kanji with jlpt 4.
inline void writeDailyContent(const QString &path) {
    auto db = sql::Database::open(path);
    db->transaction([&] {
        for (const QString &statement : contentSchemaStatements()) db->exec(statement);
        // Kanji and words are inserted before the rows that link them. The look-alike links are
        // written in one direction only, starting from 木, and a card test expects 本 to find 木 all
        // the same.
        db->exec(QStringLiteral(
            "INSERT INTO kanji (literal, strokes, jlpt, freq, grade, on_readings, kun_readings, meanings_en,"
            " meanings_it, meanings_it_status, components) VALUES"
            " ('日', 4, 5, 1, 1, '[\"ニチ\",\"ジツ\"]', '[\"ひ\"]', '[\"day\"]', '[\"giorno\"]', 'draft', '[]'),"
            " ('本', 5, 5, 2, 1, '[\"ホン\"]', '[\"もと\"]', '[\"book\"]', '[\"libro\"]', 'draft', '[]'),"
            " ('木', 4, 5, 3, 1, '[\"ボク\",\"モク\"]', '[\"き\"]', '[\"tree\"]', NULL, 'none', '[]'),"
            " ('人', 2, 5, 4, 1, '[\"ジン\"]', '[\"ひと\"]', '[\"person\"]', NULL, 'none', '[]'),"
            " ('休', 6, 5, 5, 1, '[\"キュウ\"]', '[\"やす.む\"]', '[\"rest\"]', NULL, 'none', '[]'),"
            " ('一', 1, 5, 6, 1, '[\"イチ\"]', '[\"ひと.つ\"]', '[\"one\"]', NULL, 'none', '[]'),"
            " ('山', 3, 5, 7, 1, '[]', '[]', '[\"mountain\"]', NULL, 'none', '[]'),"
            " ('会', 6, 4, 10, 2, '[\"カイ\"]', '[\"あ.う\"]', '[\"meet\"]', NULL, 'none', '[]');"
            "INSERT INTO vocab (id, written, reading, jlpt, glosses_en, glosses_it, pos, reading_irregular) VALUES"
            " ('日本|にほん', '日本', 'にほん', 5, '[\"Japan\"]', NULL, '[\"n\"]', 0),"
            " ('本|ほん', '本', 'ほん', 5, '[\"book\"]', NULL, '[\"n\"]', 0),"
            " ('木|き', '木', 'き', 5, '[\"tree\"]', NULL, '[\"n\"]', 0);"
            "INSERT INTO vocab_kanji (vocab_id, literal) VALUES"
            " ('日本|にほん', '日'), ('日本|にほん', '本'), ('本|ほん', '本'), ('木|き', '木');"
            "INSERT INTO similar_kanji (a, b, score) VALUES"
            " ('木', '本', 90), ('木', '休', 60), ('木', '人', 40), ('木', '一', 20);"
            "INSERT INTO meta (key, value) VALUES ('content_version', 'test');"));
    });
    db->setUserVersion(3);
}

class DailyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed assertion ends SetUp and skips the test body, but TearDown still runs, so
        // closeProgress has to cope with members that were not created.
        ASSERT_TRUE(dir.isValid());
        writeDailyContent(dir.filePath(QStringLiteral("content.sqlite")));
        contentDb = std::make_unique<ContentDatabase>(dir.filePath(QStringLiteral("content.sqlite")));
        content = std::make_unique<ContentRepository>(*contentDb);
        openProgress();
    }
    void TearDown() override { closeProgress(); }

    void openProgress() {
        progressDb = ProgressDatabase::open({}, dir.filePath(QStringLiteral("mirelto_progress.sqlite")));
        // The database has to be open before the repository and the service are built on it.
        await(progressDb->opened());
        progress = std::make_unique<ProgressRepository>(*progressDb);
        service = std::make_unique<DailyChallengeService>(*content, *progress);
    }
    void closeProgress() {
        // The users go before what they use: service, repository, database. Closing is awaited
        // before the database object is destroyed, and a second call finds null pointers and does
        // nothing.
        service.reset();
        progress.reset();
        if (progressDb) await(progressDb->close());
        progressDb.reset();
    }
    // A new start of the program over the same files: fresh repository, service and factory.
    void restart() {
        // contentDb and content are kept. References to the old service or progress are invalid
        // afterwards, so a controller built on them has to be destroyed first.
        closeProgress();
        openProgress();
    }

    void configure(KanaScope scope, int dailyMinutes = 20, int targetLevel = 5) {
        // Starting from the stored settings keeps the fields that are not set here.
        AppSettings settings = await(progress->ensureSettings(now));
        settings.kanaScope = scope;
        settings.dailyMinutes = dailyMinutes;
        settings.targetLevel = targetLevel;
        await(progress->saveSettings(settings, now));
    }

    std::int64_t scalar(const QString &sql, sql::Values params = {}) {
        // Meant for a query with one row and an integer in its first column; std::get throws on
        // NULL or text.
        const sql::ResultRow row = await(progressDb->customSelectSingle(sql, std::move(params)));
        return std::get<std::int64_t>(row.values.at(0));
    }
    void exec(const QString &sql) { await(progressDb->customStatement(sql)); }

    ChallengeView load() { return await(service->loadOrCompose(now)); }

    // Declared first and so destroyed last, which keeps the folder until the databases inside it
    // are gone.
    QTemporaryDir dir;
    std::unique_ptr<ContentDatabase> contentDb;
    std::unique_ptr<ContentRepository> content;
    std::unique_ptr<ProgressDatabase> progressDb;
    std::unique_ptr<ProgressRepository> progress;
    std::unique_ptr<DailyChallengeService> service;
    Instant now = localInstant(2026, 3, 5, 10, 0);
    // Reads now at the moment of the call, so a controller built earlier sees later changes of it.
    // It captures this and must not outlive the fixture.
    Clock clock = [this] { return now; };
    FsrsScheduler scheduler{std::make_shared<SeededRandomSource>(7), false};
};

}  // namespace mirelto::testing
