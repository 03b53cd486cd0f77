/*
 * Checks ContentRepository against one fixture database that the suite shares: level lists,
 * browsing and search, candidates for new kanji, words and readings. Short kanji strings are split
 * into lists of literals and compared in order, so the expected values also fix the sort order.
 * queriesDuring counts the SQL statements a call runs, which shows empty input answered without a
 * query and long input cut into chunks. Tests must not write to the shared database; the one that
 * needs broken rows makes its own file.
 */
#include "content_fixture.h"

#include "data/content/content_repository.h"
#include "domain/errors.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace mirelto;
using mirelto::testing::generatedKanji;
using mirelto::testing::StatementCounter;

namespace {

QStringList literals(const QList<KanjiData> &kanji) {
    QStringList out;
    for (const KanjiData &k : kanji) out << k.literal;
    return out;
}

QStringList ids(const QList<VocabData> &words) {
    QStringList out;
    for (const VocabData &v : words) out << v.id;
    return out;
}

// Splits by UTF-16 unit, so each character has to lie in the basic plane; one stored as a
// surrogate pair would fall into two halves.
QStringList split(const char16_t *chars) {
    QStringList out;
    for (QChar c : QString::fromUtf16(chars)) out << QString(c);
    return out;
}

// Expects an ArgumentError with the given name and message.
template <typename Fn>
void expectArgumentError(Fn fn, const char *name, const QString &message) {
    try {
        fn();
        ADD_FAILURE() << "no error for " << name;
    } catch (const ArgumentError &e) {
        EXPECT_EQ(e.name(), QString::fromLatin1(name));
        EXPECT_EQ(e.message(), message);
    }
}

// Error texts are compared whole, so a change of wording in the repository has to be made here
// too. kLevel goes with the arguments named jlpt and maxJlptLevel, kTarget with targetLevel.
const QString kLevel = QStringLiteral("Il livello deve essere tra 1 (N1) e 5 (N5)");
const QString kTarget = QStringLiteral("Il livello obiettivo deve essere tra 1 (N1) e 5 (N5)");

// One database serves the whole suite, so a test that wrote to it would change what later tests
// see. Each test still gets a repository of its own.
class ContentRepositoryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new QTemporaryDir;
        mirelto::testing::writeFixtureDatabase(dir_->filePath(QStringLiteral("content.sqlite")));
        db_ = new ContentDatabase(dir_->filePath(QStringLiteral("content.sqlite")));
    }
    static void TearDownTestSuite() {
        // The database goes first, so it is closed before the directory that holds its file is
        // removed.
        delete db_;
        delete dir_;
    }
    // gtest runs SetUpTestSuite before it constructs the first test object, so db_ is already set
    // when this initialiser dereferences it.
    ContentRepository repo_{*db_};
    int queriesDuring(const std::function<void()> &fn) {
        // Opens the connection before the counter exists, so statements that belong to opening it
        // aren't counted.
        db_->connection();
        StatementCounter counter(db_->connection().handle());
        fn();
        return counter.count();
    }

    static inline QTemporaryDir *dir_ = nullptr;
    static inline ContentDatabase *db_ = nullptr;
};

}  // namespace

// ---- models -----------------------------------------------------------------------------------

TEST(ContentModels, ComputedProperties) {
    KanjiData k;
    k.onReadings = {"A", "B"};
    k.kunReadings = {"B", "C"};
    QStringList all = k.allReadings();
    // The on readings come first, and the B that both lists share stays in twice. Appending D
    // changes only the caller's copy, so k still gives four readings.
    EXPECT_EQ(all, (QStringList{"A", "B", "B", "C"}));
    all << "D";
    EXPECT_EQ(k.allReadings().size(), 4);

    struct SentenceCase {
        std::optional<QString> it;
        bool hasItalian;
        QString translation;
    };
    // Blank Italian text counts as missing, and the ideographic space U+3000 is blank too. Real
    // text comes back with its outer spaces untouched.
    const SentenceCase sentences[] = {
        {std::nullopt, false, "en"},
        {QStringLiteral(" \t\u3000"), false, "en"},
        {QStringLiteral(" ciao "), true, " ciao "},
    };
    for (const SentenceCase &c : sentences) {
        const SentenceData s{QStringLiteral("ja"), std::nullopt, QStringLiteral("en"), c.it};
        EXPECT_EQ(s.hasItalian(), c.hasItalian);
        EXPECT_EQ(s.translation(), c.translation);
    }

    VocabData v;
    v.reading = QStringLiteral("ラーメン");
    v.glossesEn = {"ramen"};
    v.glossesIt = {""};
    EXPECT_EQ(v.readingGame(), QStringLiteral("らーめん"));
    // A list holding just an empty gloss counts as no Italian, so English is used. One filled
    // gloss is enough to switch, and then the list is returned whole, blank entry included.
    EXPECT_EQ(v.meaning().language, MeaningLanguage::english);
    v.glossesIt = {"", "pasta in brodo"};
    EXPECT_EQ(v.meaning().language, MeaningLanguage::italian);
    EXPECT_EQ(v.meaning().meanings, (QStringList{"", "pasta in brodo"}));
}

// ---- kanji --------------------------------------------------------------------------------------

TEST_F(ContentRepositoryTest, KanjiDecodesEveryField) {
    const auto hi = repo_.kanji(QStringLiteral("日"));
    ASSERT_TRUE(hi);
    EXPECT_EQ(hi->strokes, 4);
    EXPECT_EQ(hi->jlpt, 5);
    EXPECT_EQ(hi->onReadings, (QStringList{"ニチ", "ジツ"}));
    EXPECT_EQ(hi->kunReadings, (QStringList{"ひ", "-び", "-か"}));
    EXPECT_EQ(hi->meaningsIt, (QStringList{"giorno", "sole"}));
    EXPECT_EQ(hi->meaningsItStatus, QStringLiteral("draft"));
    const auto one = repo_.kanji(QStringLiteral("一"));
    ASSERT_TRUE(one);
    EXPECT_TRUE(one->meaningsIt.isEmpty());  // NULL column
    EXPECT_EQ(one->meaningsItStatus, QStringLiteral("none"));
    EXPECT_FALSE(repo_.kanji(QStringLiteral("月")));
}

TEST_F(ContentRepositoryTest, KanjiByLiteralsKeepsInputOrderAndChunks) {
    // 月 has no row and is dropped, while 本, asked for twice, comes back twice. vocabByIds differs
    // here: it returns a repeated id once.
    EXPECT_EQ(literals(repo_.kanjiByLiterals(split(u"本月日本"))), split(u"本日本"));
    EXPECT_EQ(queriesDuring([&] { EXPECT_TRUE(repo_.kanjiByLiterals({}).isEmpty()); }), 0);

    // 1,700 literals: 450 that exist, then 1,250 that don't, in three chunks of 800, 800, 100.
    QStringList many;
    // Added from last to first, the reverse of the level's own order, so the result can match only
    // by following the input.
    for (int i = mirelto::testing::kGeneratedN1 - 1; i >= 0; --i) many << generatedKanji(1, i);
    for (int i = 0; i < 1250; ++i) many << QString(QChar(char16_t(0xA000 + i)));
    QList<KanjiData> found;
    EXPECT_EQ(queriesDuring([&] { found = repo_.kanjiByLiterals(many); }), 3);
    ASSERT_EQ(found.size(), mirelto::testing::kGeneratedN1);
    EXPECT_EQ(found.first().literal, generatedKanji(1, mirelto::testing::kGeneratedN1 - 1));
    EXPECT_EQ(found.last().literal, generatedKanji(1, 0));
}

TEST_F(ContentRepositoryTest, LevelsComeInStandardOrderWithNullFrequenciesLast) {
    EXPECT_EQ(literals(repo_.kanjiForLevel(5)), split(u"日一人休木本"));
    EXPECT_EQ(literals(repo_.kanjiForLevel(5, 2, 3)), split(u"休木"));
    EXPECT_EQ(literals(repo_.kanjiForLevel(5, std::nullopt, 3)), split(u"日一人休木本"));  // offset ignored
    // A level outside 1 to 5 gives an empty list here, where browseKanji throws.
    EXPECT_TRUE(repo_.kanjiForLevel(6).isEmpty());
}

TEST_F(ContentRepositoryTest, BrowseChecksLevelBeforeOffset) {
    expectArgumentError([&] { repo_.browseKanji({}, {}, 6, -1); }, "jlpt", kLevel);
    expectArgumentError([&] { repo_.browseKanji({}, {}, 0); }, "jlpt", kLevel);
    expectArgumentError([&] { repo_.browseKanji({}, {}, {}, -1); }, "offset",
                        QStringLiteral("L'offset non può essere negativo"));
}

TEST_F(ContentRepositoryTest, BrowseFiltersAndPages) {
    // The second argument tells no set from an empty one: {} puts no restriction on the literals,
    // while an empty set allows none and is answered without a query.
    EXPECT_EQ(queriesDuring([&] { EXPECT_TRUE(repo_.browseKanji({}, QSet<QString>{}, {}).isEmpty()); }), 0);
    // N5 first, then N4, N3...; pages of 60.
    const QList<KanjiData> first = repo_.browseKanji(QSet<QString>{}, {}, {});
    ASSERT_EQ(first.size(), ContentRepository::kBrowsePageSize);
    EXPECT_EQ(literals(first.mid(0, 9)), split(u"日一人休木本会体当"));
    // N5, N4 and N3 hold 6 + 2 + 1 = 9 kanji, so index 9 is the first generated N2 one. Offset 60
    // in the next check then lands on generated index 60 - 9 = 51.
    EXPECT_EQ(first[9].literal, generatedKanji(2, 0));
    EXPECT_EQ(repo_.browseKanji({}, {}, {}, 60).first().literal, generatedKanji(2, 51));
    EXPECT_EQ(literals(repo_.browseKanji(QSet<QString>{"日", "本"}, {}, 5)), split(u"一人休木"));
    EXPECT_EQ(literals(repo_.browseKanji({}, QSet<QString>{"本", "体", "月"}, {})), split(u"本体"));
    // A query made only of blanks, U+3000 included, counts as no query.
    EXPECT_EQ(literals(repo_.browseKanji({}, {}, 4, 0, QStringLiteral(" \u3000 "))), split(u"会体"));
}

// Sets of any size travel as one bound value: more literals than SQLite lets a statement bind
// one by one still filter, and a literal that looks like SQL or JSON is just a literal.
TEST_F(ContentRepositoryTest, BrowseSetsOfAnySizeAreOneBoundValue) {
    QSet<QString> many;
    for (int i = 0; i < 40000; ++i) many.insert(QStringLiteral("x%1").arg(i));
    many.insert(QStringLiteral("日"));
    many.insert(QStringLiteral("\"]') OR 1=1 --"));
    EXPECT_EQ(literals(repo_.browseKanji(many, {}, 5)), split(u"一人休木本"));
    // The same set now serves as the list of allowed literals; of its 40,003 entries only 日 and 本
    // have rows.
    many.insert(QStringLiteral("本"));
    EXPECT_EQ(literals(repo_.browseKanji({}, many, {})), split(u"日本"));
}

TEST_F(ContentRepositoryTest, BrowseSearchesLiteralMeaningsAndReadings) {
    struct Case {
        const char16_t *query;
        const char16_t *expected;
    };
    const Case cases[] = {
        {u"日", u"日"},
        {u"DAY", u"日休"},        // English, any letter case, inside the JSON text
        {u"off", u"休"},
        {u"albero", u"木"},       // Italian
        {u"LIBRO", u"本"},
        {u"にち", u"日"},         // hiragana query, katakana on reading
        {u"ニン", u"人"},         // katakana query
        {u"あたる", u"当"},       // kun reading with its okurigana dot stripped
        {u"とう", u"当"},         // on reading with a middle dot inside
        {u"ひと", u"一人"},       // "ひと-" and "ひと.つ" once stripped
        {u"x' OR 1=1 --", u""},  // bound, never spliced
        {u"%", u""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(literals(repo_.browseKanji({}, {}, {}, 0, QString::fromUtf16(c.query)).mid(0, 9)),
                  split(c.expected))
            << QString::fromUtf16(c.query).toStdString();
}

TEST_F(ContentRepositoryTest, BrowseSearchReusesItsPreparedStatement) {
    repo_.browseKanji({}, {}, {}, 0, QStringLiteral("a"));
    sqlite3 *handle = db_->connection().handle();
    auto countStatements = [&] {
        int n = 0;
        for (sqlite3_stmt *s = sqlite3_next_stmt(handle, nullptr); s; s = sqlite3_next_stmt(handle, s)) ++n;
        return n;
    };
    const int before = countStatements();
    for (const char *typed : {"r", "re", "res", "rest"}) repo_.browseKanji({}, {}, {}, 0, QString::fromLatin1(typed));
    // The four searches differ only in the typed text. Were it spliced into the SQL, each would
    // need a statement of its own.
    EXPECT_EQ(countStatements(), before);
}

TEST_F(ContentRepositoryTest, NewKanjiCandidatesWalkLevelsFromN5) {
    expectArgumentError([&] { repo_.newKanjiCandidatesForTarget({}, 3, 0); }, "targetLevel", kTarget);
    expectArgumentError([&] { repo_.newKanjiCandidatesForTarget({}, 3, 6); }, "targetLevel", kTarget);
    EXPECT_TRUE(repo_.newKanjiCandidatesForTarget({}, 0, 3).isEmpty());
    // N5 has 4 kanji left, N4 2, then N3.
    EXPECT_EQ(literals(repo_.newKanjiCandidatesForTarget({"日", "一"}, 10, 3)), split(u"人休木本会体当"));
    EXPECT_EQ(literals(repo_.newKanjiCandidatesForTarget({"日", "一"}, 5, 3)), split(u"人休木本会"));
    // The target is the hardest level allowed, not the place to start: even with target N1 the
    // walk begins at N5.
    EXPECT_EQ(literals(repo_.newKanjiCandidatesForTarget({}, 2, 1)), split(u"日一"));
}

TEST_F(ContentRepositoryTest, CandidateScanCrossesPagesOf200) {
    QSet<QString> excluded;
    // Leaves out indexes 0 to 198, and the line after the loop leaves out 200. The first page of
    // 200 therefore yields only 199, and the scan has to go on to a second page, skip 200 and take
    // 201 and 202.
    for (int i = 0; i < 199; ++i) excluded.insert(generatedKanji(1, i));
    excluded.insert(generatedKanji(1, 200));
    const QList<KanjiData> found = repo_.newKanjiCandidates(excluded, 1, 3);
    EXPECT_EQ(literals(found), (QStringList{generatedKanji(1, 199), generatedKanji(1, 201), generatedKanji(1, 202)}));
    EXPECT_EQ(literals(repo_.otherKanjiAtLevel(1, excluded, 3)), literals(found));
    EXPECT_EQ(repo_.newKanjiCandidates({}, 1, 1000).size(), mirelto::testing::kGeneratedN1);
    EXPECT_TRUE(repo_.otherKanjiAtLevel(5, {}, 0).isEmpty());
}

TEST_F(ContentRepositoryTest, SimilarKanjiLooksAtBothColumns) {
    EXPECT_EQ(queriesDuring([&] { EXPECT_TRUE(repo_.similarKanji(QStringLiteral("本"), 0).isEmpty()); }), 0);
    // (本,未,95) names a kanji without a row; the pair 本/体 is stored in both directions.
    EXPECT_EQ(literals(repo_.similarKanji(QStringLiteral("本"), 10)), split(u"木体体"));
    // The limit counts stored pairs before those without a row fall out: of the first two pairs
    // for 本 one names 未, so only 木 is left.
    EXPECT_EQ(literals(repo_.similarKanji(QStringLiteral("本"), 2)), split(u"木"));
    EXPECT_EQ(literals(repo_.similarKanji(QStringLiteral("木"), 10)), split(u"本"));
    EXPECT_EQ(literals(repo_.similarKanji(QStringLiteral("体"), 10)), split(u"休本本"));
}

TEST_F(ContentRepositoryTest, KanjiNearStrokesOrdersByDistanceThenStandardOrder) {
    // Distances from 4 strokes: 日 and 木 0, 本 1, 人 and 休 2, 一 3. Equal distances keep the level's
    // own order, which puts 人 before 休.
    EXPECT_EQ(literals(repo_.kanjiNearStrokes({}, 5, 4)), split(u"日木本人休一"));
    EXPECT_EQ(literals(repo_.kanjiNearStrokes({"木"}, 5, 4)), split(u"日本人休一"));
    EXPECT_EQ(repo_.kanjiNearStrokes({}, 1, 3).size(), ContentRepository::kNearStrokesLimit);
}

TEST_F(ContentRepositoryTest, CountsAndComponents) {
    const QMap<int, int> counts = repo_.kanjiCountsByLevel();
    EXPECT_EQ(counts, (QMap<int, int>{{1, 450}, {2, 80}, {3, 1}, {4, 2}, {5, 6}}));
    EXPECT_EQ(repo_.countKanji(4), 2);
    EXPECT_EQ(repo_.countKanji(7), 0);
    // The literal-to-level map agrees with the counts and with the kanji themselves.
    const QHash<QString, int> levels = repo_.kanjiLevels();
    // The map has one entry per literal, so its size equals the sum of the level counts only if no
    // literal appears at two levels.
    EXPECT_EQ(levels.size(), 450 + 80 + 1 + 2 + 6);
    EXPECT_EQ(levels.value(QStringLiteral("日")), 5);
    for (const KanjiData &k : repo_.kanjiForLevel(4)) EXPECT_EQ(levels.value(k.literal), 4) << k.literal.toStdString();
    QList<QStringList> components = repo_.componentsForLevel(4);
    std::sort(components.begin(), components.end());
    EXPECT_EQ(components, (QList<QStringList>{{"人", "云"}, {"化", "本"}}));
    EXPECT_EQ(repo_.contentVersion(), QStringLiteral("2026.12.1"));
}

TEST_F(ContentRepositoryTest, KanjiOfTheDayWalksTheLevelFromNewYear2026) {
    struct Case {
        const char *day;
        int index;
    };
    // From New Year 2026 on, the index is the number of days since then modulo the level's 80
    // kanji: 21 March is day 79, 22 March day 80 and so index 0, 29 March day 87 and so index 7.
    // Going back, 2025-12-31 shares index 0 with New Year, and the day before it gives 79.
    const Case cases[] = {{"2026-01-01", 0},  {"2026-01-02", 1},  {"2026-03-21", 79}, {"2026-03-22", 0},
                          {"2026-03-29", 7},  // across the change to summer time
                          {"2025-12-31", 0},  {"2025-12-30", 79}, {"2027-01-01", 365 % 80}};
    for (const Case &c : cases) {
        const auto k = repo_.kanjiOfTheDay(QString::fromLatin1(c.day), 2);
        ASSERT_TRUE(k) << c.day;
        EXPECT_EQ(k->literal, generatedKanji(2, c.index)) << c.day;
    }
    EXPECT_FALSE(repo_.kanjiOfTheDay(QStringLiteral("2026-01-01"), 7));
    // A date without a day is an error, while a level without kanji just gives no result.
    EXPECT_THROW(repo_.kanjiOfTheDay(QStringLiteral("2026-01"), 5), Error);
}

// ---- words, sentences, strokes, distractors ---------------------------------------------------

TEST_F(ContentRepositoryTest, NewVocabForKanjiTakesTwoEasiestFirst) {
    expectArgumentError([&] { repo_.newVocabForKanji({}, QStringLiteral("日"), 0); }, "targetLevel", kTarget);
    EXPECT_EQ(ids(repo_.newVocabForKanji({}, QStringLiteral("日"), 5)), (QStringList{"一日|いちにち", "今日|きょう"}));
    // 日 has three N5 words, so with all three excluded nothing is left: harder words aren't used
    // to fill up the pair.
    EXPECT_EQ(ids(repo_.newVocabForKanji({"一日|いちにち", "今日|きょう", "日本|にほん"}, QStringLiteral("日"), 5)),
              QStringList{});
    // A harder target widens the choice but not the order: the remaining N5 word 日本 still comes
    // before the harder ones.
    EXPECT_EQ(ids(repo_.newVocabForKanji({"一日|いちにち", "今日|きょう"}, QStringLiteral("日"), 3)),
              (QStringList{"日本|にほん", "日曜日|にちようび"}));
    EXPECT_EQ(ids(repo_.newVocabForKanji({"一日|いちにち", "今日|きょう", "日本|にほん", "日曜日|にちようび",
                                          "明日|あした"},
                                         QStringLiteral("日"), 3)),
              (QStringList{"毎日|まいにち"}));
}

TEST_F(ContentRepositoryTest, VocabByIdsAndFormsDecodeGlosses) {
    const QList<VocabData> words = repo_.vocabByIds({"木|き", "nope", "日本|にほん", "木|き"});
    EXPECT_EQ(ids(words), (QStringList{"木|き", "日本|にほん"}));
    EXPECT_EQ(words[1].glossesIt, QStringList{"Giappone"});
    EXPECT_TRUE(words[0].glossesIt.isEmpty());
    EXPECT_EQ(words[0].glossesEn, QStringList{"き"});
    EXPECT_TRUE(repo_.vocabByIds({}).isEmpty());

    QStringList byForms = ids(repo_.vocabN5ByForms({"にほん", "木", "ラーメン"}));
    std::sort(byForms.begin(), byForms.end());
    EXPECT_EQ(byForms, (QStringList{"日本|にほん", "木|き"}));  // ラーメン is N4
    EXPECT_TRUE(repo_.vocabN5ByForms({}).isEmpty());
}

TEST_F(ContentRepositoryTest, VocabWithExamplesTargetLevelFirstWithLowestSentence) {
    expectArgumentError([&] { repo_.vocabWithExampleForKanji(QStringLiteral("日"), 6); }, "targetLevel", kTarget);
    const QList<VocabExample> examples = repo_.vocabWithExampleForKanji(QStringLiteral("日"), 3);
    QStringList order;
    for (const VocabExample &e : examples) order << e.vocab.id;
    // The opposite order to newVocabForKanji: words of the target level come first and the easiest
    // last.
    EXPECT_EQ(order, (QStringList{"毎日|まいにち", "日曜日|にちようび", "明日|あした", "一日|いちにち",
                                  "今日|きょう", "日本|にほん"}));
    ASSERT_TRUE(examples[0].sentence);
    EXPECT_FALSE(examples[0].sentence->hasItalian());
    EXPECT_FALSE(examples[1].sentence);
    ASSERT_TRUE(examples[5].sentence);
    EXPECT_EQ(examples[5].sentence->ja, QStringLiteral("日本に行きます。"));  // "s10" < "s2" < "s3"
    EXPECT_EQ(examples[5].sentence->reading, QStringLiteral("にほんにいきます。"));
    EXPECT_EQ(examples[5].sentence->translation(), QStringLiteral(" Vado in Giappone. "));
}

TEST_F(ContentRepositoryTest, VocabKanjiLiteralsSortedPerWord) {
    QMap<QString, QStringList> map;
    // すし contains no kanji and gets no entry at all, rather than an empty list; the repeated id
    // adds neither a query nor an entry.
    EXPECT_EQ(queriesDuring([&] { map = repo_.vocabKanjiLiterals({"休日|きゅうじつ", "休日|きゅうじつ", "すし|すし"}); }), 1);
    EXPECT_EQ(map, (QMap<QString, QStringList>{{"休日|きゅうじつ", {"休", "日"}}}));
    EXPECT_EQ(repo_.vocabKanjiLiterals({"日本|にほん"}).value("日本|にほん"), (QStringList{"日", "本"}));
    EXPECT_EQ(queriesDuring([&] { EXPECT_TRUE(repo_.vocabKanjiLiterals({}).isEmpty()); }), 0);
}

TEST_F(ContentRepositoryTest, WordListsForTheGames) {
    // The words follow the code points of their written form (一 U+4E00, 人 U+4EBA, 今 U+4ECA), and
    // kana-only words stay out.
    EXPECT_EQ(ids(repo_.kanjiReadingVocab()),
              (QStringList{"一日|いちにち", "人|ひと", "今日|きょう", "大人|おとな", "日本|にほん", "木|き"}));
    // The level is exact here, unlike in irregularReadingVocab below, where it is the hardest
    // level allowed: 5 gives N5 words only, and 1 adds 明日 from a harder level.
    EXPECT_EQ(ids(repo_.kanaOnlyVocab(4)), QStringList{"ラーメン|ラーメン"});
    EXPECT_EQ(ids(repo_.kanaOnlyVocab(5)), (QStringList{"すし|すし", "テレビ|テレビ"}));

    expectArgumentError([&] { repo_.irregularReadingVocab(6); }, "maxJlptLevel", kLevel);
    EXPECT_EQ(ids(repo_.irregularReadingVocab(5)), (QStringList{"今日|きょう", "大人|おとな"}));
    EXPECT_EQ(ids(repo_.irregularReadingVocab(1)), (QStringList{"今日|きょう", "大人|おとな", "明日|あした"}));
}

TEST_F(ContentRepositoryTest, DistractorsComposedFirstThenByReading) {
    QStringList order;
    for (const ReadingDistractorData &d : repo_.readingDistractors(QStringLiteral("日本|にほん")))
        order << d.reading + QLatin1Char('/') + d.kind;
    // The kind is compared with its letter case: "Composed" isn't "composed", so that row is
    // sorted among the others by reading, where a Latin c comes before kana.
    EXPECT_EQ(order, (QStringList{"じほん/composed", "にぼん/composed", "composed/Composed", "にっぽ/random",
                                  "ひもと/other"}));
    EXPECT_TRUE(repo_.readingDistractors(QStringLiteral("木|き")).isEmpty());
}

TEST_F(ContentRepositoryTest, StrokesInIndexOrder) {
    const QList<KanjiStrokeData> person = repo_.strokes(QStringLiteral("人"));
    EXPECT_EQ(person, (QList<KanjiStrokeData>{{1, "M54,10c0,0"}, {2, "M20,30c0,0"}}));
    EXPECT_TRUE(repo_.strokes(QStringLiteral("あ")).isEmpty());  // kana strokes live in their own table
    EXPECT_EQ(repo_.kanaStrokes(QStringLiteral("あ")).size(), 3);
    EXPECT_EQ(repo_.kanaStrokes(QStringLiteral("あ")).first().svgPath, QStringLiteral("M1"));
}

TEST_F(ContentRepositoryTest, UsefulReadingsFollowTheTargetLevel) {
    expectArgumentError([&] { repo_.usefulReadingsForKanji({"日"}, 0); }, "targetLevel", kTarget);
    EXPECT_EQ(queriesDuring([&] { EXPECT_TRUE(repo_.usefulReadingsForKanji({}, 5).isEmpty()); }), 0);
    // The keys are checked on each call: 日, given twice, appears once, and 月, which has no row,
    // keeps a key with an empty list, so a caller finds an entry for each kanji it asked for.
    auto readings = [&](int target) {
        const auto map = repo_.usefulReadingsForKanji({"日", "月", "日"}, target);
        EXPECT_EQ(map.keys(), (QStringList{"日", "月"}));
        EXPECT_TRUE(map.value("月").isEmpty());
        QStringList out;
        for (const UsefulKanjiReading &r : map.value("日")) out << r.reading;
        return out;
    };
    const QStringList easy = readings(5);
    EXPECT_TRUE(easy.contains(QStringLiteral("ニチ"))) << easy.join(' ').toStdString();  // 一日 いちにち
    EXPECT_FALSE(easy.contains(QStringLiteral("ジツ")));  // only the N2 word 休日 uses it
    EXPECT_TRUE(readings(2).contains(QStringLiteral("ジツ")));
}

TEST_F(ContentRepositoryTest, MalformedListColumnFailsTheWholeQuery) {
    // The shared database must stay whole, so the broken rows go into a file of this test's own.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("broken.sqlite"));
    mirelto::testing::writeFixtureDatabase(path);
    {
        // The inner scope closes the writing connection before the repository opens the file.
        auto w = sql::Database::open(path);
        w->exec(QStringLiteral("UPDATE kanji SET components = '[\"a\",' WHERE literal = '本';"
                               "UPDATE vocab SET pos = 'n' WHERE id = '木|き';"));
    }
    ContentDatabase broken(path);
    ContentRepository repo(broken);
    // One bad row among the six at N5 makes the whole call throw rather than leave that kanji out;
    // N4, where no row was changed, still loads.
    EXPECT_THROW(repo.kanjiForLevel(5), FormatError);
    EXPECT_EQ(repo.kanjiForLevel(4).size(), 2);
    EXPECT_THROW(repo.vocabByIds({"木|き"}), FormatError);  // pos is checked though not kept
}
