// Smoke tests on the content database that ships with the program, when it is in the tree.

#include "data/content/content_install.h"
#include "data/content/content_repository.h"
#include "data/content/useful_readings_table.h"
#include "domain/code_points.h"
#include "support/useful_readings_reference.h"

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

// The useful readings come from two set-based statements and a judge that shares work between
// kanji; over the shipped content they must equal the plain form: each kanji's words by their
// own query, full kanji rows for the readings, and the rule applied one candidate at a time.
TEST_F(ShippedContentTest, UsefulReadingsEqualThePlainForm) {
    QStringList literals;
    for (int level = 5; level >= 1; --level) {
        const QList<KanjiData> kanji = repo_->kanjiForLevel(level);
        for (qsizetype i = 0; i < kanji.size(); i += 7) literals << kanji[i].literal;
    }
    ASSERT_GT(literals.size(), 250);
    literals << QStringLiteral("々") << QStringLiteral("x");  // no kanji rows: no readings

    for (const int target : {1, 4}) {
        QHash<QString, QList<ReadingVocab>> words;
        QSet<QString> lookup(literals.cbegin(), literals.cend());
        for (const QString &literal : std::as_const(literals)) {
            for (const sql::ResultRow &r : db_->select(
                     QStringLiteral("SELECT vocab.written, vocab.reading, vocab.jlpt FROM vocab "
                                    "JOIN vocab_kanji ON vocab_kanji.vocab_id = vocab.id "
                                    "WHERE vocab_kanji.literal = ? AND vocab.jlpt >= ? ORDER BY vocab.id"),
                     {literal, std::int64_t(target)})) {
                const ReadingVocab w{std::get<QString>(r.values[0]), std::get<QString>(r.values[1]),
                                     static_cast<int>(std::get<std::int64_t>(r.values[2]))};
                for (const QString &c : codePointStrings(w.written))
                    if (containsKanji(c)) lookup.insert(c);
                words[literal] << w;
            }
        }
        QHash<QString, KanjiReadings> readings;
        for (const KanjiData &k : repo_->kanjiByLiterals(QStringList(lookup.cbegin(), lookup.cend())))
            readings.insert(k.literal, KanjiReadings{k.onReadings, k.kunReadings});

        const auto useful = repo_->usefulReadingsForKanji(literals, target);
        EXPECT_EQ(useful.size(), literals.size());
        int withReadings = 0;
        for (const QString &literal : std::as_const(literals)) {
            const auto expected =
                test_support::referenceUsefulReadings(readings, literal, target, words.value(literal));
            EXPECT_EQ(useful.value(literal), expected) << literal.toStdString() << " " << target;
            if (!expected.isEmpty()) ++withReadings;
        }
        EXPECT_GT(withReadings, 30) << target;  // the comparison is not between empty answers
    }
}

// The table the reading race looks its readings up in is judged once for every level; over the
// shipped content it must give, for every kanji and every target level, what the repository's
// rule gives, and the copy built on a worker thread the same; so must its irregular words.
TEST_F(ShippedContentTest, UsefulReadingsTableEqualsTheRuleAtEveryLevel) {
    QStringList literals;
    for (const sql::ResultRow &r : db_->select(QStringLiteral("SELECT literal FROM kanji ORDER BY literal")))
        literals << std::get<QString>(r.values[0]);
    ASSERT_GT(literals.size(), 2000);
    const QString none = QStringLiteral("x");  // no kanji row: no readings

    const UsefulReadingsTable table = UsefulReadingsTable::build(*db_);
    QFuture<std::shared_ptr<const UsefulReadingsTable>> background = UsefulReadingsTable::buildInBackground(db_->path());
    background.waitForFinished();
    const std::shared_ptr<const UsefulReadingsTable> built = background.result();
    ASSERT_TRUE(built);

    for (int target = 1; target <= 5; ++target) {
        const auto rule = repo_->usefulReadingsForKanji(literals, target);
        int withReadings = 0;
        for (const QString &literal : std::as_const(literals)) {
            const QList<UsefulKanjiReading> expected = rule.value(literal);
            EXPECT_EQ(table.usefulReadings(literal, target), expected) << literal.toStdString() << " " << target;
            EXPECT_EQ(built->usefulReadings(literal, target), expected) << literal.toStdString() << " " << target;
            if (!expected.isEmpty()) ++withReadings;
        }
        EXPECT_GT(withReadings, 100) << target;  // the comparison is not between empty answers
        EXPECT_TRUE(table.usefulReadings(none, target).isEmpty());

        const QList<VocabData> irregular = repo_->irregularReadingVocab(target);
        EXPECT_EQ(table.irregularReadingVocab(target), irregular) << target;
        EXPECT_EQ(built->irregularReadingVocab(target), irregular) << target;
        if (target == 1) {
            EXPECT_GT(irregular.size(), 20);
            for (const VocabData &w : irregular)
                EXPECT_EQ(built->readingDistractors(w.id), repo_->readingDistractors(w.id)) << w.id.toStdString();
        }
    }
}

// A build that cannot read the content hands its error to the one waiting for the table.
TEST(UsefulReadingsTableTest, AFailedBuildReachesItsFuture) {
    QTemporaryDir dir;
    QFuture<std::shared_ptr<const UsefulReadingsTable>> missing =
        UsefulReadingsTable::buildInBackground(dir.filePath(QStringLiteral("absent.sqlite")));
    EXPECT_ANY_THROW(missing.waitForFinished());
}

// Short list texts are shared through a fixed-size cache whose slots are taken over by newcomers:
// read twice over the whole content (the second time through a full cache), every list must
// still decode to what its column holds.
TEST_F(ShippedContentTest, ListsDecodeAlikeThroughTheSharedTexts) {
    QHash<QString, QList<QStringList>> stored;
    for (const sql::ResultRow &r : db_->select(QStringLiteral(
             "SELECT literal, on_readings, kun_readings, meanings_en, components, meanings_it_status FROM kanji"))) {
        QList<QStringList> lists;
        for (std::size_t c = 1; c <= 4; ++c) lists << decodeContentStringList(std::get<QString>(r.values[c]));
        lists << QStringList{std::get<QString>(r.values[5])};
        stored.insert(std::get<QString>(r.values[0]), lists);
    }
    ASSERT_GT(stored.size(), 2000);
    for (int pass = 0; pass < 2; ++pass)
        for (int level = 1; level <= 5; ++level)
            for (const KanjiData &k : repo_->kanjiForLevel(level)) {
                const QList<QStringList> expected = stored.value(k.literal);
                ASSERT_EQ(expected.size(), 5) << k.literal.toStdString();
                EXPECT_EQ(k.onReadings, expected[0]) << k.literal.toStdString();
                EXPECT_EQ(k.kunReadings, expected[1]) << k.literal.toStdString();
                EXPECT_EQ(k.meaningsEn, expected[2]) << k.literal.toStdString();
                EXPECT_EQ(k.components, expected[3]) << k.literal.toStdString();
                EXPECT_EQ(k.meaningsItStatus, expected[4].first()) << k.literal.toStdString();
            }
}
