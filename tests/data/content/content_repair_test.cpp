// The installed content file is only a copy of the asset: a page damaged in the middle of it
// (size and fingerprint intact) is repaired by the first statement that meets it.

#include "content_fixture.h"

#include "data/content/content_install.h"
#include "data/native_paths.h"
#include "domain/errors.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

using namespace mirelto;
using mirelto::testing::readAll;

namespace {


// Every statement below reads the kanji table itself, row by row.
const QString kScan = QStringLiteral("SELECT literal, meanings_en FROM kanji NOT INDEXED");

QStringList scanRows(const std::vector<sql::ResultRow> &rows) {
    QStringList out;
    for (const sql::ResultRow &r : rows) out << std::get<QString>(r.values.at(0));
    return out;
}

class ContentRepairTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(assets_.filePath(QStringLiteral("assets/db"))));
        assetPath_ = assets_.filePath(QString::fromLatin1(kContentAssetKey));
        mirelto::testing::writeFixtureDatabase(assetPath_);
        asset_ = readAll(assetPath_);
        auto db = sql::Database::open(assetPath_, sql::OpenMode::readOnly);
        sql::Statement pages = db->prepare(QStringLiteral(
            "SELECT pageno FROM dbstat WHERE name = 'kanji' AND pagetype = 'leaf' ORDER BY pageno"));
        std::vector<std::int64_t> leaves;
        while (pages.step()) leaves.push_back(pages.int64(0));
        sql::Statement size = db->prepare(QStringLiteral("PRAGMA page_size"));
        ASSERT_TRUE(size.step());
        pageSize_ = size.int64(0);
        ASSERT_GE(leaves.size(), 3u) << "the fixture's kanji must fill several pages";
        middlePage_ = leaves[leaves.size() / 2];
        auto intact = sql::Database::open(assetPath_, sql::OpenMode::readOnly);
        sql::Statement scan = intact->prepare(kScan);
        while (scan.step()) expected_ << scan.text(0);
    }

    // The asset's bytes with one page in the middle of the kanji table overwritten.
    QByteArray damaged(QByteArray bytes) const {
        const qsizetype at = qsizetype((middlePage_ - 1) * pageSize_);
        for (qsizetype i = 0; i < pageSize_; ++i) bytes[at + i] = char(0xA5);
        return bytes;
    }
    void damageInstalledCopy() const {
        QFile f(contentDatabasePath(dir()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(damaged(asset_)), asset_.size());
    }
    QString dir() const { return tmp_.filePath(QStringLiteral("support")); }

    QTemporaryDir assets_;
    QTemporaryDir tmp_;
    QString assetPath_;
    QByteArray asset_;
    qint64 pageSize_ = 0;
    std::int64_t middlePage_ = 0;
    QStringList expected_;
};

// Whatever statement meets the damaged page first (one collecting its rows, one handing them over
// as they come, after some rows from sound pages), it answers in full, and the copy is the asset.
TEST_F(ContentRepairTest, TheFirstStatementOverTheDamagedPageCopiesTheAssetAgainAndAnswers) {
    const DirectoryAssetBundle bundle(assets_.path());
    struct Case {
        const char *name;
        std::function<QStringList(ContentDatabase &)> run;
    };
    const Case cases[] = {
        {"collected rows", [](ContentDatabase &db) { return scanRows(db.select(kScan)); }},
        {"rows handed over one by one", [](ContentDatabase &db) {
             QStringList out;
             db.forEachRow(kScan, {}, [&](const sql::Statement &st) { out << st.text(0); });
             return out;
         }},
    };
    for (const Case &c : cases) {
        auto db = openContentDatabase(bundle, dir());
        db->close();
        damageInstalledCopy();
        ASSERT_EQ(readStoredContentFingerprint(dir()), contentFingerprint(asset_)) << c.name;
        // The opening statement reads sound pages only: the damage stays hidden until a query.
        EXPECT_EQ(db->select(QStringLiteral("SELECT count(*) FROM sqlite_master")).size(), 1u) << c.name;
        QStringList rows;
        ASSERT_NO_THROW(rows = c.run(*db)) << c.name;
        EXPECT_EQ(rows, expected_) << c.name;
        EXPECT_EQ(readAll(contentDatabasePath(dir())), asset_) << c.name;
        // The next statement runs on the repaired copy.
        EXPECT_EQ(scanRows(db->select(kScan)), expected_) << c.name;
    }
}

// A connection opened before the repair keeps its own file until it meets the damage, then
// repairs as well; both answer in full.
TEST_F(ContentRepairTest, TwoConnectionsOverTheSameCopyBothRecover) {
    const DirectoryAssetBundle bundle(assets_.path());
    auto first = openContentDatabase(bundle, dir());
    auto second = openContentDatabase(bundle, dir());
    first->close();
    second->close();
    damageInstalledCopy();
    second->connection();  // opened on the damaged file before the first one repairs it
    EXPECT_EQ(scanRows(first->select(kScan)), expected_);
    EXPECT_EQ(scanRows(second->select(kScan)), expected_);
    EXPECT_EQ(readAll(contentDatabasePath(dir())), asset_);
}

// When the asset itself carries the damage the copy can't help: the statement fails after one
// more copy, with SQLite's error, and the statements that don't touch the page still work.
TEST_F(ContentRepairTest, ASecondFailureIsReported) {
    QFile f(assetPath_);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(damaged(asset_)), asset_.size());
    f.close();
    const DirectoryAssetBundle bundle(assets_.path());
    auto db = openContentDatabase(bundle, dir());
    try {
        db->select(kScan);
        ADD_FAILURE() << "a damaged asset can't answer";
    } catch (const sql::SqliteError &e) {
        EXPECT_TRUE(isDamagedDatabaseError(e)) << e.toString().toStdString();
    }
    EXPECT_EQ(db->select(QStringLiteral("SELECT value FROM meta WHERE key = 'content_version'")).size(), 1u);
}

}  // namespace
