#pragma once

// A small content database and a real progress file for the compose and read-word games.
//
// Kanji (N5 unless noted): compose targets 休 (亻 木, stored as 化 木), 体 (亻 本), 明 (日 月),
// 好 (女 子), 字 (宀 子), 本 (木 一), 邦 (阝 口, two variants of one radical), and the N4 target
// 会 (人 云); not targets: 林 (木 twice), 木 (lists itself), 口 (no component), 森 (six forms).
// Look-alikes: 休 ~ 体 (90), 休 ~ 本 (40). Words: kana-only N5 and N4 words, N5 words written
// with kanji, one katakana word per level, and one N4 word that repeats an N5 reading.

#include "data/content/content_database.h"
#include "data/content/content_repository.h"
#include "data/content/content_schema.h"
#include "data/progress/progress_database.h"
#include "data/progress/progress_repository.h"
#include "data/sql/sqlite.h"
#include "domain/instant.h"
#include "features/challenge/daily_challenge_service.h"
#include "support/await.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

namespace mirelto::testing {

inline void writeGamesContent(const QString &path, const QString &extraSql = {}) {
    auto db = sql::Database::open(path);
    db->transaction([&] {
        for (const QString &statement : contentSchemaStatements()) db->exec(statement);
        db->exec(QStringLiteral(
            "INSERT INTO kanji (literal, strokes, jlpt, freq, grade, on_readings, kun_readings, meanings_en,"
            " meanings_it, meanings_it_status, components) VALUES"
            " ('休', 6, 5, 1, 1, '[]', '[]', '[\"rest\"]', '[\"riposo\"]', 'ok', '[\"化\",\"木\"]'),"
            " ('体', 7, 5, 2, 2, '[]', '[]', '[\"body\"]', NULL, 'none', '[\"化\",\"本\"]'),"
            " ('明', 8, 5, 3, 2, '[]', '[]', '[\"bright\"]', NULL, 'none', '[\"日\",\"月\"]'),"
            " ('好', 6, 5, 4, 4, '[]', '[]', '[\"like\"]', NULL, 'none', '[\"女\",\"子\"]'),"
            " ('字', 6, 5, 5, 1, '[]', '[]', '[\"letter\"]', NULL, 'none', '[\"宀\",\"子\"]'),"
            " ('本', 5, 5, 6, 1, '[]', '[]', '[\"book\"]', NULL, 'none', '[\"木\",\"一\"]'),"
            " ('邦', 7, 5, 7, 9, '[]', '[]', '[\"country\"]', NULL, 'none', '[\"邦\",\"阡\",\"口\"]'),"
            " ('林', 8, 5, 8, 1, '[]', '[]', '[\"grove\"]', NULL, 'none', '[\"木\",\"木\"]'),"
            " ('木', 4, 5, 9, 1, '[]', '[]', '[\"tree\"]', NULL, 'none', '[\"木\"]'),"
            " ('口', 3, 5, 10, 1, '[]', '[]', '[\"mouth\"]', NULL, 'none', '[]'),"
            " ('森', 12, 5, 11, 1, '[]', '[]', '[\"forest\"]', NULL, 'none',"
            "  '[\"一\",\"二\",\"三\",\"四\",\"五\",\"六\"]'),"
            " ('会', 6, 4, 12, 2, '[]', '[]', '[\"meet\"]', NULL, 'none', '[\"人\",\"云\"]');"
            "INSERT INTO similar_kanji (a, b, score) VALUES ('休', '体', 90), ('休', '本', 40);"
            "INSERT INTO vocab (id, written, reading, jlpt, glosses_en, glosses_it, pos, reading_irregular) VALUES"
            " ('すし|すし', 'すし', 'すし', 5, '[\"sushi\"]', '[\"sushi\"]', '[\"n\"]', 0),"
            " ('いぬ|いぬ', 'いぬ', 'いぬ', 5, '[\"dog\"]', '[\"cane\"]', '[\"n\"]', 0),"
            " ('ねこ|ねこ', 'ねこ', 'ねこ', 5, '[\"cat\"]', '[\"gatto\"]', '[\"n\"]', 0),"
            " ('パン|パン', 'パン', 'パン', 5, '[\"bread\"]', '[\"pane\"]', '[\"n\"]', 0),"
            " ('山|やま', '山', 'やま', 5, '[\"mountain\"]', '[\"montagna\"]', '[\"n\"]', 0),"
            " ('川|かわ', '川', 'かわ', 5, '[\"river\"]', '[\"fiume\"]', '[\"n\"]', 0),"
            " ('きって|きって', 'きって', 'きって', 4, '[\"stamp\"]', '[\"francobollo\"]', '[\"n\"]', 0),"
            " ('いぬ|いぬ4', 'いぬ', 'いぬ', 4, '[\"dog\"]', '[\"cane\"]', '[\"n\"]', 0),"
            " ('テスト|テスト', 'テスト', 'テスト', 4, '[\"test\"]', '[\"prova\"]', '[\"n\"]', 0);"
            "INSERT INTO meta (key, value) VALUES ('content_version', 'test');") + extraSql);
    });
    db->setUserVersion(3);
}

class GamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        writeGamesContent(dir.filePath(QStringLiteral("content.sqlite")), extraContent());
        contentDb = std::make_unique<ContentDatabase>(dir.filePath(QStringLiteral("content.sqlite")));
        content = std::make_unique<ContentRepository>(*contentDb);
        progressDb = ProgressDatabase::open({}, dir.filePath(QStringLiteral("mirelto_progress.sqlite")));
        await(progressDb->opened());
        progress = std::make_unique<ProgressRepository>(*progressDb);
    }
    void TearDown() override {
        progress.reset();
        if (progressDb) await(progressDb->close());
        progressDb.reset();
    }
    virtual QString extraContent() const { return {}; }

    void addCards(CardType type, const QStringList &keys) {
        QList<CardRecord> cards;
        for (const QString &k : keys) cards.push_back(DailyChallengeService::newCard(type, k, now));
        await(progress->insertCardsIfAbsent(cards));
    }
    std::int64_t scalar(const QString &sql, sql::Values params = {}) {
        const sql::ResultRow row = await(progressDb->customSelectSingle(sql, std::move(params)));
        return std::get<std::int64_t>(row.values.at(0));
    }

    QTemporaryDir dir;
    std::unique_ptr<ContentDatabase> contentDb;
    std::unique_ptr<ContentRepository> content;
    std::unique_ptr<ProgressDatabase> progressDb;
    std::unique_ptr<ProgressRepository> progress;
    Instant now = localInstant(2026, 3, 5, 10, 0);
};

}  // namespace mirelto::testing
