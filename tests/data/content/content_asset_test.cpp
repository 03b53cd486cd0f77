// Smoke tests on the content database that ships with the program, when it is in the tree.

#include "data/content/content_install.h"
#include "data/content/content_repository.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

using namespace mirelto;

namespace {

class ShippedContentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const DirectoryAssetBundle bundle(QStringLiteral(MIRELTO_SOURCE_DIR));
        if (!QFileInfo::exists(bundle.root() + QLatin1Char('/') + QString::fromLatin1(kContentAssetKey))) return;
        dir_ = new QTemporaryDir;
        db_ = openContentDatabase(bundle, dir_->path()).release();
    }
    static void TearDownTestSuite() {
        delete db_;
        delete dir_;
        db_ = nullptr;
        dir_ = nullptr;
    }
    void SetUp() override {
        if (!db_) GTEST_SKIP() << "assets/db/content.sqlite is not in the tree";
        repo_.emplace(*db_);
    }
    std::optional<ContentRepository> repo_;
    static inline QTemporaryDir *dir_ = nullptr;
    static inline ContentDatabase *db_ = nullptr;
};

bool containsLiteral(const QList<KanjiData> &kanji, const QString &literal) {
    return std::any_of(kanji.begin(), kanji.end(), [&](const KanjiData &k) { return k.literal == literal; });
}

}  // namespace

TEST_F(ShippedContentTest, EveryLevelDecodesInStandardOrder) {
    const QMap<int, int> counts = repo_->kanjiCountsByLevel();
    EXPECT_EQ(counts.keys(), (QList<int>{1, 2, 3, 4, 5}));
    for (int level = 1; level <= 5; ++level) {
        const QList<KanjiData> kanji = repo_->kanjiForLevel(level);
        EXPECT_EQ(kanji.size(), counts.value(level)) << level;
        EXPECT_EQ(repo_->componentsForLevel(level).size(), kanji.size()) << level;
    }
    EXPECT_TRUE(repo_->contentVersion().has_value());
}

TEST_F(ShippedContentTest, BrowseSearchFindsCommonKanji) {
    EXPECT_TRUE(containsLiteral(repo_->browseKanji({}, {}, {}, 0, QStringLiteral("水")), QStringLiteral("水")));
    EXPECT_TRUE(containsLiteral(repo_->browseKanji({}, {}, {}, 0, QStringLiteral("water")), QStringLiteral("水")));
    EXPECT_TRUE(containsLiteral(repo_->browseKanji({}, {}, {}, 0, QStringLiteral("みず")), QStringLiteral("水")));
    EXPECT_TRUE(containsLiteral(repo_->browseKanji({}, {}, 5, 0, QStringLiteral("スイ")), QStringLiteral("水")));
}

TEST_F(ShippedContentTest, StudyQueriesAnswer) {
    const QList<KanjiData> candidates = repo_->newKanjiCandidatesForTarget({}, 20, 4);
    ASSERT_EQ(candidates.size(), 20);
    EXPECT_EQ(candidates.first().jlpt, 5);
    const auto day = repo_->kanjiOfTheDay(QStringLiteral("2026-12-31"), 5);
    ASSERT_TRUE(day);
    EXPECT_FALSE(repo_->strokes(day->literal).isEmpty());
    EXPECT_FALSE(repo_->kanaStrokes(QStringLiteral("あ")).isEmpty());
    EXPECT_FALSE(repo_->newVocabForKanji({}, QStringLiteral("日"), 5).isEmpty());
    const auto useful = repo_->usefulReadingsForKanji({QStringLiteral("日"), QStringLiteral("水")}, 3);
    EXPECT_EQ(useful.size(), 2);
    EXPECT_FALSE(useful.value(QStringLiteral("日")).isEmpty());
}

// The stroke-order view prints each stroke's index as its number: every character's strokes
// are numbered 1, 2, 3... without gaps.
TEST_F(ShippedContentTest, StrokesAreNumberedFromOne) {
    for (const char *table : {"kanji_strokes", "kana_strokes"}) {
        const auto rows = db_->select(
            QStringLiteral("SELECT COUNT(*) FROM (SELECT literal FROM %1 GROUP BY literal "
                           "HAVING MIN(idx) <> 1 OR MAX(idx) <> COUNT(*))")
                .arg(QLatin1String(table)));
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(std::get<std::int64_t>(rows.front().values[0]), 0) << table;
    }
    const QList<KanjiStrokeData> sun = repo_->strokes(QStringLiteral("日"));
    ASSERT_EQ(sun.size(), 4);
    EXPECT_EQ(sun.first().index, 1);
    EXPECT_EQ(sun.last().index, 4);
}
