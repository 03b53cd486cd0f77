/*
 * Checks which questions the reading race asks, in what order, and how their options are made. The
 * fixture tests write a small content database, insert review cards, and draw questions from a
 * seeded ReadingRaceGameService: the cards decide what may be asked, the content decides what can
 * be. One of them runs two services side by side and expects equal questions. The builder tests
 * skip database and service and call the question functions on data held in memory, with scripted
 * draws where the draw decides the result.
 */
#include "../daily_fixture.h"

#include "domain/kana_scripted_random.h"
#include "domain/kana_text.h"
#include "data/content/useful_readings_table.h"
#include "features/games/reading_race/reading_race_source.h"

#include <QSet>

namespace mirelto::testing {
namespace {

using test_support::ScriptedRandom;

// N5 kanji whose words use some of their readings: 火 only its on reading, 山 and 話 only their
// kun reading, 川 金 月 水 both. 空 has no reading at all and 円 no word, so neither can be asked.
// 今日 and 大人 are irregular words with enough distractors, 一人 has too few once folded.
void writeRaceContent(const QString &path, bool withIrregular) {
    auto db = sql::Database::open(path);
    db->transaction([&] {
        for (const QString &statement : contentSchemaStatements()) db->exec(statement);
        // Every kanji and word here is level 5, the level that service() passes on.
        db->exec(QStringLiteral(
            "INSERT INTO kanji (literal, strokes, jlpt, freq, grade, on_readings, kun_readings, meanings_en,"
            " meanings_it, meanings_it_status, components) VALUES"
            " ('火', 4, 5, 1, 1, '[\"カ\"]', '[\"ひ\"]', '[\"fire\"]', NULL, 'none', '[]'),"
            " ('山', 3, 5, 2, 1, '[\"サン\"]', '[\"やま\"]', '[\"mountain\"]', NULL, 'none', '[]'),"
            " ('川', 3, 5, 3, 1, '[\"セン\"]', '[\"かわ\"]', '[\"river\"]', NULL, 'none', '[]'),"
            " ('金', 8, 5, 4, 1, '[\"キン\"]', '[\"かね\"]', '[\"gold\"]', NULL, 'none', '[]'),"
            " ('月', 4, 5, 5, 1, '[\"ゲツ\",\"ガツ\"]', '[\"つき\"]', '[\"moon\"]', NULL, 'none', '[]'),"
            " ('水', 4, 5, 6, 1, '[\"スイ\"]', '[\"みず\"]', '[\"water\"]', NULL, 'none', '[]'),"
            " ('話', 13, 5, 7, 2, '[\"ワ\"]', '[\"はな.す\"]', '[\"talk\"]', NULL, 'none', '[]'),"
            " ('空', 8, 5, 8, 1, '[]', '[]', '[\"sky\"]', NULL, 'none', '[]'),"
            " ('円', 4, 5, 9, 1, '[\"エン\"]', '[\"まる\"]', '[\"circle\"]', NULL, 'none', '[]'),"
            " ('今', 4, 5, 10, 2, '[\"コン\"]', '[\"いま\"]', '[\"now\"]', NULL, 'none', '[]'),"
            " ('大', 3, 5, 11, 1, '[\"ダイ\"]', '[\"おお\"]', '[\"big\"]', NULL, 'none', '[]'),"
            " ('人', 2, 5, 12, 1, '[\"ジン\"]', '[\"ひと\"]', '[\"person\"]', NULL, 'none', '[]'),"
            " ('一', 1, 5, 13, 1, '[\"イチ\"]', '[\"ひと\"]', '[\"one\"]', NULL, 'none', '[]');"
            "INSERT INTO vocab (id, written, reading, jlpt, glosses_en, glosses_it, pos, reading_irregular) VALUES"
            " ('火|か', '火', 'か', 5, '[\"fire\"]', NULL, '[\"n\"]', 0),"
            " ('山|やま', '山', 'やま', 5, '[\"mountain\"]', NULL, '[\"n\"]', 0),"
            " ('川|かわ', '川', 'かわ', 5, '[\"river\"]', NULL, '[\"n\"]', 0),"
            " ('川|せん', '川', 'せん', 5, '[\"river\"]', NULL, '[\"n\"]', 0),"
            " ('金|きん', '金', 'きん', 5, '[\"gold\"]', NULL, '[\"n\"]', 0),"
            " ('金|かね', '金', 'かね', 5, '[\"money\"]', NULL, '[\"n\"]', 0),"
            " ('月|つき', '月', 'つき', 5, '[\"moon\"]', NULL, '[\"n\"]', 0),"
            " ('月|げつ', '月', 'げつ', 5, '[\"Monday\"]', NULL, '[\"n\"]', 0),"
            " ('水|みず', '水', 'みず', 5, '[\"water\"]', NULL, '[\"n\"]', 0),"
            " ('水|すい', '水', 'すい', 5, '[\"Wednesday\"]', NULL, '[\"n\"]', 0),"
            " ('話す|はなす', '話す', 'はなす', 5, '[\"to speak\"]', NULL, '[\"v\"]', 0),"
            " ('今|いま', '今', 'いま', 5, '[\"now\"]', NULL, '[\"n\"]', 0),"
            " ('大|だい', '大', 'だい', 5, '[\"big\"]', NULL, '[\"n\"]', 0),"
            " ('人|ひと', '人', 'ひと', 5, '[\"person\"]', NULL, '[\"n\"]', 0),"
            " ('一|いち', '一', 'いち', 5, '[\"one\"]', NULL, '[\"n\"]', 0);"
            "INSERT INTO vocab_kanji (vocab_id, literal) VALUES"
            " ('火|か', '火'), ('山|やま', '山'), ('川|かわ', '川'), ('川|せん', '川'), ('金|きん', '金'),"
            " ('金|かね', '金'), ('月|つき', '月'), ('月|げつ', '月'), ('水|みず', '水'), ('水|すい', '水'),"
            " ('話す|はなす', '話'), ('今|いま', '今'), ('大|だい', '大'), ('人|ひと', '人'), ('一|いち', '一');"
            "INSERT INTO meta (key, value) VALUES ('content_version', 'test');"));
        // Traced by hand, 今日 keeps three distractors, こんにち, いまひ and こんび, since きょう is the answer
        // itself. 大人 keeps all three of its rows. For 一人, ヒトリ folds to the answer and the three
        // spellings of いちにん fold and trim to one, which leaves いちにん and かずと, one short of a
        // question with four options.
        if (withIrregular)
            db->exec(QStringLiteral(
                "INSERT INTO vocab (id, written, reading, jlpt, glosses_en, glosses_it, pos, reading_irregular) VALUES"
                " ('今日|きょう', '今日', 'きょう', 5, '[\"today\"]', NULL, '[\"n\"]', 1),"
                " ('大人|おとな', '大人', 'おとな', 5, '[\"adult\"]', NULL, '[\"n\"]', 1),"
                " ('一人|ひとり', '一人', 'ひとり', 5, '[\"alone\"]', NULL, '[\"n\"]', 1);"
                "INSERT INTO vocab_kanji (vocab_id, literal) VALUES"
                " ('今日|きょう', '今'), ('今日|きょう', '日'), ('大人|おとな', '大'), ('大人|おとな', '人'),"
                " ('一人|ひとり', '一'), ('一人|ひとり', '人');"
                "INSERT INTO vocab_reading_distractor (vocab_id, reading, kind) VALUES"
                " ('今日|きょう', 'こんにち', 'composed'), ('今日|きょう', 'いまひ', 'composed'),"
                " ('今日|きょう', 'コンビ', 'other'), ('今日|きょう', 'きょう', 'other'),"
                " ('大人|おとな', 'だいじん', 'composed'), ('大人|おとな', 'たいじん', 'composed'),"
                " ('大人|おとな', 'おおひと', 'other'),"
                " ('一人|ひとり', 'ヒトリ', 'composed'), ('一人|ひとり', 'いちにん', 'composed'),"
                " ('一人|ひとり', ' いちにん', 'other'), ('一人|ひとり', 'イチニン ', 'other'),"
                " ('一人|ひとり', 'かずと', 'other');"));
    });
    db->setUserVersion(3);
}

// 今, 大, 人 and 一 also have words that use one of their readings, so they could be asked too. They
// are left out here and get cards only in the test that compares with the table.
const QStringList kAskable{u"火"_qs, u"山"_qs, u"川"_qs, u"金"_qs, u"月"_qs, u"水"_qs, u"話"_qs};

// Keeps a second content database next to what DailyTest sets up. Questions read this content,
// while cards still go into the progress store of the base fixture.
class ReadingRaceSourceTest : public DailyTest {
protected:
    // The two variants use different file names, so a test can switch to the plain content after
    // SetUp has already written the other file; writing the schema into the same file twice would
    // not work. Build a new service after a switch, because earlier ones were given the repository
    // that is replaced here.
    void useContent(bool withIrregular) {
        const QString path = dir.filePath(withIrregular ? u"race.sqlite"_qs : u"race-plain.sqlite"_qs);
        writeRaceContent(path, withIrregular);
        raceDb = std::make_unique<ContentDatabase>(path);
        race = std::make_unique<ContentRepository>(*raceDb);
    }
    void SetUp() override {
        DailyTest::SetUp();
        useContent(true);
    }
    // Adds to the cards already there, so a test can call it again to grow the pool. A literal
    // gets its card even when it cannot be asked.
    void readingCards(const QStringList &literals) {
        QList<CardRecord> cards;
        for (const QString &l : literals)
            cards.push_back(DailyChallengeService::newCard(CardType::kanjiReading, l, now));
        await(progress->insertCardsIfAbsent(cards));
    }
    // Without a source of its own, each service starts from the same seed and repeats the same
    // draws on every run. The 5 passed next to the repositories is the level, not the seed.
    std::unique_ptr<ReadingRaceGameService> service(std::shared_ptr<RandomSource> random = nullptr) {
        if (!random) random = std::make_shared<SeededRandomSource>(5);
        return std::make_unique<ReadingRaceGameService>(*race, *progress, 5, random);
    }
    // Throws instead of using ASSERT_TRUE, because a fatal GoogleTest assertion can only stand in
    // a function that returns void. The exception ends the test as a failure.
    static ReadingRaceQuestion next(ReadingRaceGameService &s, QSet<QString> exclude = {}) {
        auto q = await(s.nextQuestion(std::move(exclude)));
        if (!q) throw std::runtime_error("no question");
        return *q;
    }

    // Declared before the repository that refers to it: members are destroyed in reverse order, so
    // the repository goes first.
    std::unique_ptr<ContentDatabase> raceDb;
    std::unique_ptr<ContentRepository> race;
};

TEST_F(ReadingRaceSourceTest, OpensWithFourAskableKanji) {
    // 空 (no readings) and 円 (no word uses its readings) hold cards but never count.
    readingCards({u"火"_qs, u"山"_qs, u"川"_qs, u"空"_qs, u"円"_qs});
    // Five cards, but only 火, 山 and 川 count, one short of the four needed. 金 then makes the
    // fourth.
    EXPECT_FALSE(await(service()->isAvailable()));
    readingCards({u"金"_qs});
    EXPECT_TRUE(await(service()->isAvailable()));
}

TEST_F(ReadingRaceSourceTest, EveryThirdQuestionIsAnIrregularReadingAcrossRounds) {
    readingCards(kAskable + QStringList{u"空"_qs, u"円"_qs});
    // The same service serves all twelve questions and is never told that a round ended, so its
    // count has to carry on by itself.
    auto s = service();
    ASSERT_TRUE(await(s->isAvailable()));
    QStringList kinds;
    QSet<QString> kanjiAsked;
    QSet<QString> wordsAsked;
    // Two rounds of seven and five questions: the second round's 2nd question is the 9th.
    for (int i = 1; i <= 12; ++i) {
        const ReadingRaceQuestion q = next(*s);
        const bool irregular = q.kind == ReadingRaceQuestionKind::irregularReading;
        // Questions 3, 6, 9 and 12 must be irregular and the other eight must not.
        EXPECT_EQ(irregular, i % 3 == 0) << "question " << i;
        (irregular ? wordsAsked : kanjiAsked).insert(q.targetKey());
        // The credit is compared exactly, so even a small rounding rest left after an irregular
        // question would fail.
        if (i % 3 == 0) { EXPECT_EQ(s->irregularCredit(), 0.0); }
    }
    // subtract removes from kanjiAsked in place. What is left would be a kanji that must not be
    // asked; the check does not demand that all seven came up.
    EXPECT_TRUE(kanjiAsked.subtract(QSet<QString>(kAskable.cbegin(), kAskable.cend())).isEmpty());
    // 一人 keeps only two usable distractors after folding, trimming and repeats.
    EXPECT_EQ(wordsAsked, (QSet<QString>{u"今日|きょう"_qs, u"大人|おとな"_qs}));

    // A new service (the settings changed) counts from the start again.
    auto fresh = service();
    // Two kanji questions and then the irregular one: had the count carried over from the first
    // service, the position would not have to start at one.
    EXPECT_EQ(next(*fresh).kind, ReadingRaceQuestionKind::kanjiReading);
    EXPECT_EQ(next(*fresh).kind, ReadingRaceQuestionKind::kanjiReading);
    EXPECT_EQ(next(*fresh).kind, ReadingRaceQuestionKind::irregularReading);
}

TEST_F(ReadingRaceSourceTest, WithoutIrregularWordsEveryQuestionIsAKanjiQuestion) {
    useContent(false);
    readingCards(kAskable);
    auto s = service();
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(next(*s).kind, ReadingRaceQuestionKind::kanjiReading);
        // Checked after every question: with no irregular word to ask, the credit must not pile up
        // while the kanji questions go on.
        EXPECT_EQ(s->irregularCredit(), 0.0);
    }
}

TEST_F(ReadingRaceSourceTest, QuestionsHaveFourDistinctOptionsInTheAnswersScript) {
    readingCards(kAskable);
    auto s = service();
    // With every third question irregular, 30 draws give 20 kanji questions and 10 irregular ones,
    // so both branches below are exercised.
    for (int i = 0; i < 30; ++i) {
        const ReadingRaceQuestion q = next(*s);
        SCOPED_TRACE(qPrintable(q.targetKey()));
        ASSERT_EQ(q.options.size(), 4);
        EXPECT_EQ(QSet<QString>(q.options.cbegin(), q.options.cend()).size(), 4);
        EXPECT_TRUE(q.options.contains(q.answer));
        if (q.kind == ReadingRaceQuestionKind::irregularReading) {
            // An option equal to its own normalized form is already folded, so no katakana
            // spelling stands out among the four.
            for (const QString &o : q.options) EXPECT_EQ(o, normalizeKana(o));
            EXPECT_EQ(q.answer, q.vocab->readingGame());
            // The checks below read q.kanji, which belongs to kanji questions only.
            continue;
        }
        const QString &k = q.kanji->literal;
        // On readings are shown in katakana and kun readings in hiragana, so a single option in
        // the other script would give the answer away or could be ruled out at once.
        const bool onAnswer = isKatakanaText(q.answer);
        for (const QString &o : q.options) EXPECT_EQ(isKatakanaText(o), onAnswer) << qPrintable(o);
        if (k == u"火") { EXPECT_EQ(q.answer, u"カ"_qs); }
        if (k == u"山") { EXPECT_EQ(q.answer, u"やま"_qs); }
        // The stored reading はな.す is shown with the part after the dot in brackets.
        if (k == u"話") { EXPECT_EQ(q.answer, u"はな(す)"_qs); }
        // No option is another reading of the asked kanji.
        for (const QString &o : q.options) {
            if (o == q.answer) continue;
            // Goes through all readings, also those that no word uses, and compares them folded.
            // For 火 the option ヒ would fail, although it is written in katakana, because ひ is a
            // kun reading of the same kanji.
            for (const QString &r : q.kanji->allReadings())
                EXPECT_NE(normalizeKana(formatKanjiReading(r, isKatakanaText(r))), normalizeKana(o));
        }
    }
}

TEST_F(ReadingRaceSourceTest, RecentTargetsAreSkippedUnlessNothingElseIsLeft) {
    readingCards(kAskable);
    auto s = service();
    QStringList recent;
    for (int i = 0; i < 20; ++i) {
        const QString key = next(*s, QSet<QString>(recent.cbegin(), recent.cend())).targetKey();
        EXPECT_FALSE(recent.contains(key)) << qPrintable(key);
        recent << key;
        // Only the last two keys stay excluded. An irregular question comes every third time, so
        // the word asked last has left the window when the next one is due, and two irregular
        // words are enough to keep the walk going.
        if (recent.size() > 2) recent.removeFirst();
    }

    // Two kanji both excluded: the walk without exclusion serves the one at the cursor.
    useContent(false);
    // useContent changes only the content. The seven cards from the first half are still in the
    // progress store and would make the pool larger than two.
    exec(u"DELETE FROM cards"_qs);
    readingCards({u"川"_qs, u"金"_qs});
    auto two = service();
    // Two kanji are too few to open the game, yet nextQuestion still serves them: the minimum
    // applies to isAvailable, not to each question.
    EXPECT_FALSE(await(two->isAvailable()));
    const QString first = next(*two).targetKey();
    const QString second = next(*two).targetKey();
    EXPECT_NE(first, second);
    // After two questions the cursor is back at the first kanji, so that is the one served when
    // the exclusion is dropped.
    EXPECT_EQ(next(*two, {first, second}).targetKey(), first);
}

// Looking the useful readings up in the table judged once gives the very same game as judging
// them as they are needed: the same pool, the same questions in the same order, at every level.
TEST_F(ReadingRaceSourceTest, TheTableOfUsefulReadingsAsksTheSameQuestions) {
    // Gives all 13 kanji of the content a card, so the table must agree both on those that can be
    // asked and on those that cannot.
    readingCards(kAskable + QStringList{u"空"_qs, u"円"_qs, u"今"_qs, u"大"_qs, u"人"_qs, u"一"_qs});
    const auto table = std::make_shared<const UsefulReadingsTable>(UsefulReadingsTable::build(*raceDb));
    for (const int level : {5, 3, 1}) {
        // Each service has its own source with the same seed. They stay equal only if both take
        // the same number of draws in the same order; one extra draw would shift the questions
        // that follow.
        ReadingRaceGameService judged(*race, *progress, level, std::make_shared<SeededRandomSource>(11));
        ReadingRaceGameService looked(*race, *progress, level, std::make_shared<SeededRandomSource>(11), table);
        EXPECT_EQ(await(looked.isAvailable()), await(judged.isAvailable())) << level;
        // The optionals themselves are compared, so the two services must also run out of
        // questions at the same point.
        for (int i = 0; i < 24; ++i)
            EXPECT_EQ(await(looked.nextQuestion()), await(judged.nextQuestion())) << level << " " << i;
    }
}

// The asked kanji 語 with both kinds of useful reading; the draws are scripted.
struct KindFixture {
    KanjiData asked{u"語"_qs, 14, 5, {u"ゴ"_qs}, {u"かた.る"_qs}, {}, {}, {}, {}};
    QList<KanjiData> sameLevel;
    QHash<QString, QList<UsefulKanjiReading>> useful;
    KindFixture(const QStringList &onPool, const QStringList &kunPool) {
        // The flag is true for an on reading and false for a kun reading.
        useful.insert(asked.literal, {{u"ゴ"_qs, true}, {u"かた.る"_qs, false}});
        // The two pools are laid side by side by index. Four on readings and three kun readings
        // give four kanji, the last one without a kun reading.
        for (int i = 0; i < std::max(onPool.size(), kunPool.size()); ++i) {
            KanjiData k;
            // Consecutive characters from U+4E00 give each kanji its own literal, and none of
            // these few is the asked 語.
            k.literal = QString(QChar(0x4E00 + i));
            k.jlpt = 5;
            if (i < onPool.size()) k.onReadings = {onPool[i]};
            if (i < kunPool.size()) k.kunReadings = {kunPool[i]};
            sameLevel.push_back(k);
        }
    }
};

TEST(ReadingRaceBuilderTest, TheDrawPicksTheKindAndAKindWithoutDistractorsFallsBack) {
    const QStringList ons{u"ショ"_qs, u"キ"_qs, u"ト"_qs, u"ハ"_qs};
    const QStringList kuns{u"あ.う"_qs, u"いぬ"_qs, u"かみ"_qs};
    // Four options need three distractors of the same kind as the answer. キ and ト are only two, so
    // the draw for on falls back to kun. The list with ゴ and ご comes to the same two, because both
    // fold to the answer.
    const struct {
        const char *name;
        QStringList onPool;
        QStringList kunPool;
        int firstDraw;  // 1 tries the on reading first
        QString answer;
    } cases[] = {
        {"on first", ons, kuns, 1, u"ゴ"_qs},
        {"kun first", ons, kuns, 0, u"かた(る)"_qs},
        {"too few on readings", {u"キ"_qs, u"ト"_qs}, kuns, 1, u"かた(る)"_qs},
        {"on readings that repeat ゴ count for nothing", {u"ゴ"_qs, u"ご"_qs, u"キ"_qs, u"ト"_qs}, kuns, 1,
         u"かた(る)"_qs},
        {"too few kun readings", ons, {u"いぬ"_qs}, 0, u"ゴ"_qs},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        KindFixture f(c.onPool, c.kunPool);
        // Each kind has one useful reading in this fixture, so the first draw alone settles the
        // answer.
        ScriptedRandom random({c.firstDraw});
        const auto q = buildKanjiReadingQuestion(random, f.sameLevel, {}, f.asked, f.useful);
        ASSERT_TRUE(q.has_value());
        EXPECT_EQ(q->answer, c.answer);
        EXPECT_EQ(q->options.size(), 4);
    }
    // One on reading and one kun reading: neither kind reaches three distractors, and the result
    // is no question rather than one with fewer options.
    KindFixture none({u"キ"_qs}, {u"いぬ"_qs});
    ScriptedRandom random;
    EXPECT_FALSE(buildKanjiReadingQuestion(random, none.sameLevel, {}, none.asked, none.useful).has_value());

    // Only kun readings useful: no draw decides the kind, the first draw picks the reading.
    KindFixture kunOnly(ons, kuns);
    kunOnly.useful[kunOnly.asked.literal] = {{u"かた.る"_qs, false}, {u"-かた.り"_qs, false}};
    // Draw 1 takes the second useful reading. Its leading dash is dropped and the ending goes in
    // brackets, so -かた.り is shown as かた(り).
    ScriptedRandom second({1});
    EXPECT_EQ(buildKanjiReadingQuestion(second, kunOnly.sameLevel, {}, kunOnly.asked, kunOnly.useful)->answer,
              u"かた(り)"_qs);
}

TEST(ReadingRaceBuilderTest, IrregularDistractorsFoldTrimAndPreferComposed) {
    // Four of the seven survive: コンニチ repeats こんにち once folded, キョウ is the answer, and the blank
    // one is empty after trimming. That leaves こんにち, いまひ, けふ and いまび.
    const QList<ReadingDistractorData> distractors{
        {u"こんにち"_qs, u"composed"_qs}, {u"コンニチ"_qs, u"other"_qs}, {u" いまひ "_qs, u"composed"_qs},
        {u"キョウ"_qs, u"composed"_qs},   {u"  "_qs, u"other"_qs},        {u"けふ"_qs, u"other"_qs},
        {u"いまび"_qs, u"Composed"_qs},
    };
    ScriptedRandom random;
    const QStringList out = irregularReadingDistractors(u"きょう"_qs, distractors, random, 3);
    ASSERT_EQ(out.size(), 3);
    // Compared as a set, because the order within the composed ones is open; only their place
    // before the others is fixed.
    EXPECT_EQ(QSet<QString>(out.cbegin(), out.cbegin() + 2), (QSet<QString>{u"こんにち"_qs, u"いまひ"_qs}));
    // The kind is matched with its case: いまび is marked Composed with a capital, so it ranks with
    // the others and competes with けふ for the last place.
    EXPECT_TRUE(out[2] == u"けふ" || out[2] == u"いまび") << qPrintable(out[2]);
    // A limit above the supply returns what there is, without padding or repeats.
    EXPECT_EQ(irregularReadingDistractors(u"きょう"_qs, distractors, random, 10).size(), 4);
    EXPECT_TRUE(irregularReadingDistractors(u"きょう"_qs, distractors, random, 0).isEmpty());

    // The reading is in katakana on purpose: the answer must come out folded, while the target key
    // stays the id.
    VocabData word{u"今日|きょう"_qs, u"今日"_qs, u"キョウ"_qs, 5, {}, {}};
    const auto q = buildIrregularReadingQuestion(distractors, random, word);
    ASSERT_TRUE(q.has_value());
    EXPECT_EQ(q->answer, u"きょう"_qs);
    EXPECT_EQ(q->prompt(), u"今日"_qs);
    EXPECT_EQ(q->targetKey(), u"今日|きょう"_qs);
    // The first three entries fold to just こんにち and いまひ, too few for a question.
    EXPECT_FALSE(buildIrregularReadingQuestion(distractors.mid(0, 3), random, word).has_value());
}

TEST(ReadingRaceBuilderTest, PriorityLevelAndWordOrder) {
    // The easiest level in the list wins unless the target is easier still: {4, 2} with target 3
    // gives 4, and {2, 1} gives 3. An empty list gives 5, and so does {0, 6, -1}, whose numbers
    // are no valid levels.
    const struct {
        QList<int> levels;
        int target;
        int expected;
    } levels[] = {{{}, 3, 5}, {{2, 1}, 3, 3}, {{4, 2}, 3, 4}, {{0, 6, -1}, 2, 5}, {{1}, 1, 1}};
    for (const auto &c : levels) EXPECT_EQ(readingRacePriorityLevel(c.levels, c.target), c.expected);

    auto word = [](const char16_t *id, int jlpt) { return VocabData{QString::fromUtf16(id), {}, {}, jlpt, {}, {}}; };
    const QList<VocabData> words{word(u"a", 4), word(u"b", 5), word(u"c", 4), word(u"d", 4), word(u"e", 3),
                                 word(u"f", 4), word(u"g", 4)};
    const QMap<QString, QStringList> kanji{
        {u"a"_qs, {u"日"_qs}}, {u"b"_qs, {u"日"_qs}}, {u"c"_qs, {u"日"_qs, u"本"_qs}},
        {u"d"_qs, {u"日"_qs}}, {u"e"_qs, {u"日"_qs}}, {u"g"_qs, {u"日"_qs}}};  // f has no kanji
    // Draws in input order: a 9, b 0, c 0, d 3, e 0, f 0, g 3.
    ScriptedRandom random({9, 0, 0, 3, 0, 0, 3});
    // The lower draw goes first within a group: d and g both drew 3 and keep their input order,
    // and a with 9 follows them. c and f drew 0 and still come after a, so the studied kanji
    // outweigh the draw.
    QStringList order;
    for (const VocabData &v : prioritizeReadingRaceVocab({u"日"_qs}, 4, random, words, kanji)) order << v.id;
    // Level 4 first; among them all kanji studied (a d g) before c (本 not studied) and f (none);
    // then the easier b before e.
    EXPECT_EQ(order, (QStringList{u"d"_qs, u"g"_qs, u"a"_qs, u"c"_qs, u"f"_qs, u"b"_qs, u"e"_qs}));
}

}  // namespace
}  // namespace mirelto::testing
