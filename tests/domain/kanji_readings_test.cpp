#include "domain/code_points.h"
#include "domain/kanji_readings.h"

#include "kana_scripted_random.h"
#include "support/useful_readings_reference.h"

#include <gtest/gtest.h>

using namespace mirelto;
using mirelto::test_support::ScriptedRandom;

namespace {

std::string u8(const QString &s) { return s.toStdString(); }

// 学 and 校 as the content stores them.
const QHash<QString, KanjiReadings> kSchool{
    {"学", {{"ガク"}, {"まな.ぶ"}}},
    {"校", {{"コウ"}, {}}},
};

KanjiReadingInfo info(const QString &literal, int jlpt, QStringList on, QStringList kun,
                      QStringList usefulOn = {}, QStringList usefulKun = {}, bool similar = false) {
    return {literal, jlpt, std::move(on), std::move(kun), std::move(usefulOn), std::move(usefulKun), similar};
}

}  // namespace

TEST(KanjiReadings, FormatsReadingsForDisplay) {
    struct Case {
        QString reading;
        bool isOn;
        QString shown;
    };
    const Case cases[] = {
        {"あたら.しい", false, "あたら(しい)"},
        {"い.きる", false, "い(きる)"},
        {".あか", false, "あか"},
        {"あか.", false, "あか"},
        {"-かた", false, "かた"},
        {"う.け.る", false, "う(ける)"},
        {" ショウ ", true, "ショウ"},
        {"ショ.ウ", true, "ショウ"},
        {"- － —\u3000", false, ""},
        {"", true, ""},
    };
    for (const Case &c : cases) EXPECT_EQ(formatKanjiReading(c.reading, c.isOn), c.shown) << u8(c.reading);
}

TEST(KanjiReadings, RecognisesKanjiAndSokuon) {
    EXPECT_TRUE(containsKanji(u"学校"));
    EXPECT_TRUE(containsKanji(u"かな漢"));
    EXPECT_TRUE(containsKanji(fromCodePoint(0x20B9F)));
    EXPECT_FALSE(containsKanji(u"々"));
    EXPECT_FALSE(containsKanji(u"かなカナ"));

    EXPECT_TRUE(hasValidSokuon(u"がっこう"));
    EXPECT_TRUE(hasValidSokuon(u"ガッコウ"));
    EXPECT_TRUE(hasValidSokuon(u"いっぱい"));
    EXPECT_TRUE(hasValidSokuon(u"かな"));
    EXPECT_FALSE(hasValidSokuon(u"がっ"));
    EXPECT_FALSE(hasValidSokuon(u"がっが"));
    EXPECT_FALSE(hasValidSokuon(u"がっあ"));
    EXPECT_FALSE(hasValidSokuon(u"いっば"));
}

TEST(KanjiReadings, PiecesAndTheirSoundChanges) {
    EXPECT_EQ(kanjiCompositionReadings({{"ガク", "ガ-ク", "-ショウ"}, {"まな.ぶ", "-かた", "まな"}}),
              (QStringList{"がく", "しょう", "まな", "かた"}));
    EXPECT_TRUE(kanjiCompositionReadings({{"-"}, {"-"}}).isEmpty());

    EXPECT_EQ(readingPieceVariants("はつ", true, true, true), (QStringList{"はつ", "ばつ", "ぱつ", "はっ"}));
    EXPECT_EQ(readingPieceVariants("ちから", false, true, false), (QStringList{"ちから", "ぢから", "じから"}));
    EXPECT_EQ(readingPieceVariants("つき", true, true, false), (QStringList{"つき", "づき", "ずき", "つっ"}));
    EXPECT_EQ(readingPieceVariants("ひょう", false, false, true), (QStringList{"ひょう", "ぴょう"}));
    EXPECT_EQ(readingPieceVariants("がく", false, false, false), QStringList{"がく"});
    EXPECT_TRUE(readingPieceVariants("", true, true, true).isEmpty());
}

TEST(KanjiReadings, ComposesWordReadingsFromKanji) {
    struct Case {
        QString written;
        QString reading;
        bool composes;
    };
    QHash<QString, KanjiReadings> readings = kSchool;
    readings.insert("人", {{"ジン", "ニン"}, {"ひと"}});
    readings.insert("食", {{"ショク"}, {"た.べる", "く.う"}});
    readings.insert("発", {{"ハツ"}, {}});
    readings.insert("表", {{"ヒョウ"}, {"おもて"}});
    readings.insert("散", {{"サン"}, {"ち.る"}});
    readings.insert("歩", {{"ホ"}, {"ある.く"}});
    const Case cases[] = {
        {"学校", "がっこう", true},   // ガク turns into がっ before the second kanji
        {"学校", "がくこう", true},
        {"学校", "ガッコウ", false},  // pieces are hiragana
        {"学校", "がっこ", false},
        {"人々", "ひとびと", true},   // the mark repeats 人, voiced as a non-first kanji
        {"人々", "ひとひと", true},
        {"々人", "ひとひと", false},  // nothing to repeat
        {"食べる", "たべる", true},   // kana of the written form stand as they are
        {"食べる", "たべた", false},
        {"発表", "はっぴょう", true}, // がっ-style stop and half-voicing after っ
        {"散歩", "さんぽ", true},     // half-voicing after ん
        {"学生", "がくせい", false},  // 生 is missing from the readings
        {"学", "", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(canComposeReading(readings, {}, c.reading, c.written), c.composes)
            << u8(c.written) << " / " << u8(c.reading);

    // An override replaces the readings at its one place only.
    EXPECT_TRUE(canComposeReading(readings, {{0, {{}, {"ひと"}}}}, "ひとひと", "々人"));
    EXPECT_FALSE(canComposeReading(readings, {{0, {{"ガク"}, {}}}}, "まなこう", "学校"));
    EXPECT_TRUE(canComposeReading(readings, {{0, {{}, {"まな.ぶ"}}}}, "まなこう", "学校"));
}

TEST(KanjiReadings, ComposesWithKanjiOutsideTheBmp) {
    const QString wide = fromCodePoint(0x20B9F);  // 𠮟
    const QHash<QString, KanjiReadings> readings{{wide, {{"シツ"}, {"しか.る"}}}};
    EXPECT_TRUE(canComposeReading(readings, {}, "しかる", wide + "る"));
    EXPECT_TRUE(canComposeReading(readings, {{0, {{}, {"しか.る"}}}}, "しかる", wide + "る"));
    // Override positions count code points, so the kanji after the wide one is at index 1.
    QHash<QString, KanjiReadings> withSchool = readings;
    withSchool.insert("学", {{"ガク"}, {}});
    EXPECT_TRUE(canComposeReading(withSchool, {{1, {{}, {"まな.ぶ"}}}}, "しかまな", wide + "学"));
    EXPECT_FALSE(canComposeReading(withSchool, {{2, {{}, {"まな.ぶ"}}}}, "しかまな", wide + "学"));
}

TEST(KanjiReadings, UsefulReadingsFollowTheLearnersLevels) {
    const QList<ReadingVocab> words{{"学校", "がっこう", 5}, {"学ぶ", "まなぶ", 4}, {"大学", " ", 5}};
    const auto atN5 = usefulKanjiReadings(kSchool, {"まな.ぶ"}, "学", {"ガク"}, 5, words);
    EXPECT_EQ(atN5, (QList<UsefulKanjiReading>{{"ガク", true}}));
    const auto atN4 = usefulKanjiReadings(kSchool, {"まな.ぶ"}, "学", {"ガク"}, 4, words);
    EXPECT_EQ(atN4, (QList<UsefulKanjiReading>{{"ガク", true}, {"まな.ぶ", false}}));
    EXPECT_TRUE(usefulKanjiReadings(kSchool, {"まな.ぶ"}, "学", {"ガク"}, 5, {{"学ぶ", "まなぶ", 4}}).isEmpty());

    // A dashed kun reading is never useful; a reading stored twice is judged once; blanks skip.
    const QHash<QString, KanjiReadings> readings{{"見", {{"ケン"}, {"み.る"}}}};
    const auto way = usefulKanjiReadings(readings, {"-かた", "かた", "かた", " "}, "方", {"ホウ", ""}, 5,
                                         {{"見方", "みかた", 5}});
    EXPECT_EQ(way, (QList<UsefulKanjiReading>{{"かた", false}}));

    // The repetition mark after the kanji counts as a place of the kanji.
    const QHash<QString, KanjiReadings> none;
    const auto people = usefulKanjiReadings(none, {"ひと"}, "人", {"ジン", "ニン"}, 5, {{"人々", "ひとびと", 5}});
    EXPECT_EQ(people, (QList<UsefulKanjiReading>{{"ひと", false}}));
    // The mark takes the kanji's own readings too, so on readings need a word of their own.
    const auto mixed = usefulKanjiReadings(none, {"ひと"}, "人", {"ジン", "ニン"}, 5,
                                           {{"人々", "ひとびと", 5}, {"人", "じん", 5}});
    EXPECT_EQ(mixed, (QList<UsefulKanjiReading>{{"ジン", true}, {"ひと", false}}));
}

// The judge shares its work between kanji and places; every shape of word below must still give
// what the plain rule gives: a kanji written twice (the other place keeps all its readings), the
// repetition mark, a neighbour without readings, a mark with nothing before it, a bad small tsu,
// rendaku, half-voicing after ん, gemination, okurigana, a kanji outside the BMP.
TEST(KanjiReadings, JudgeAgreesWithThePlainRule) {
    const QString wide = fromCodePoint(0x20B9F);  // 𠮟
    const QHash<QString, KanjiReadings> table{
        {"学", {{"ガク"}, {"まな.ぶ"}}},
        {"校", {{"コウ"}, {}}},
        {"人", {{"ジン", "ニン"}, {"ひと", "-り", "-と"}}},
        {"生", {{"セイ", "ショウ"}, {"い.きる", "い.かす", "う.まれる", "なま", "き", "-う"}}},
        {"新", {{"シン"}, {"あたら.しい", "にい-"}}},
        {"品", {{"ヒン"}, {"しな"}}},
        {"鼻", {{"ビ"}, {"はな"}}},
        {"血", {{"ケツ"}, {"ち"}}},
        {"三", {{"サン"}, {"み", "みっ.つ"}}},
        {"日", {{"ニチ", "ジツ"}, {"ひ", "-び", "-か"}}},
        {"月", {{"ゲツ", "ガツ"}, {"つき"}}},
        {"発", {{"ハツ", "ホツ"}, {}}},
        {"表", {{"ヒョウ"}, {"おもて", "あらわ.す"}}},
        {"杯", {{"ハイ"}, {"さかずき"}}},
        {wide, {{"シツ"}, {"しか.る"}}},
    };
    const QList<ReadingVocab> words{
        {"学校", "がっこう", 5},   {"学学", "がくまな", 3},     {"学園", "がくえん", 5},
        {"人々", "ひとびと", 5},   {"々人", "ひとひと", 5},     {"人", "じん", 4},
        {"生きる", "いきる", 5},   {"生", "なま", 2},           {"一生", "いっしょう", 3},
        {"新品", "しんぴん", 4},   {"鼻血", "はなぢ", 2},       {"三日月", "みかづき", 3},
        {"三日", "みっか", 5},     {"発表", "はっぴょう", 4},   {"学っ", "がくっ", 5},
        {wide + "る", "しかる", 1}, {wide + "学", "しかまな", 1}, {"日々", "ひび", 4},
        {"生生", "せいしょう", 1}, {"人生", "じんせい", 3},     {"月日", "つきひ", 2},
        {"日々", "ひにち", 2},     {"いっ杯", "いっぱい", 4},
    };
    UsefulReadingJudge judge(table);
    for (int target = 1; target <= 5; ++target)
        for (auto it = table.cbegin(); it != table.cend(); ++it) {
            const auto expected = test_support::referenceUsefulReadings(table, it.key(), target, words);
            EXPECT_EQ(judge.usefulReadings(it.key(), target, words), expected) << u8(it.key()) << " " << target;
            EXPECT_EQ(usefulKanjiReadings(table, it->kunReadings, it.key(), it->onReadings, target, words), expected)
                << u8(it.key()) << " " << target;
            // Judged for every level at once, the readings of this level are the same ones.
            QList<UsefulKanjiReading> leveled;
            for (const LeveledKanjiReading &r : judge.readingLevels(it.key(), words))
                if (r.easiestLevel >= target) leveled << r.reading;
            EXPECT_EQ(leveled, expected) << u8(it.key()) << " " << target;
        }
    // A few that the plain rule finds, so the comparison is not between two empty answers.
    EXPECT_EQ(judge.usefulReadings("学", 3, words), (QList<UsefulKanjiReading>{{"ガク", true}, {"まな.ぶ", false}}));
    EXPECT_EQ(judge.usefulReadings("血", 2, words), (QList<UsefulKanjiReading>{{"ち", false}}));
    EXPECT_EQ(judge.usefulReadings("品", 4, words), (QList<UsefulKanjiReading>{{"ヒン", true}}));
    EXPECT_EQ(judge.usefulReadings("杯", 4, words), (QList<UsefulKanjiReading>{{"ハイ", true}}));
    EXPECT_EQ(judge.usefulReadings("日", 2, words),
              (QList<UsefulKanjiReading>{{"ニチ", true}, {"ひ", false}}));
    // A kanji the table lacks has no useful reading, whatever its words.
    EXPECT_TRUE(judge.usefulReadings("園", 1, words).isEmpty());
}

TEST(KanjiReadings, OptionsSkipTheAnswerAndItsLookAlikes) {
    const KanjiReadingInfo asked = info("生", 5, {"セイ", "ショウ"}, {"い.きる", "う.まれる"});
    const QList<KanjiReadingInfo> pool{
        info("生", 5, {"セイ"}, {"なま"}),                              // the asked kanji itself
        info("行", 5, {"コウ"}, {"い.く", "ゆ.く", "おこな.う"}, {}, {"おこな.う"}),
        info("見", 4, {"ケン"}, {"み.る"}, {}, {}, true),
        info("産", 4, {"サン"}, {"う.まれる", "うま.れる", ""}),        // same text as an asked reading
        info("往", 4, {"オウ"}, {"ゆ.く"}),                              // same text as 行's
    };
    ScriptedRandom random;
    const QStringList all = kanjiReadingOptions(pool, "い.きる", 10, random, asked);
    // い(く) would look like the answer い(きる); useful first, then the look-alike.
    EXPECT_EQ(all, (QStringList{"おこな(う)", "み(る)", "ゆ(く)"}));
    EXPECT_EQ(random.calls, 3);
    EXPECT_EQ(kanjiReadingOptions(pool, "い.きる", 2, random, asked), (QStringList{"おこな(う)", "み(る)"}));

    // An on answer draws on readings; the asked kanji's own are never offered.
    ScriptedRandom onRandom;
    EXPECT_EQ(kanjiReadingOptions(pool, "セイ", 5, onRandom, asked), (QStringList{"ケン", "コウ", "オウ", "サン"}));

    ScriptedRandom untouched;
    EXPECT_TRUE(kanjiReadingOptions(pool, "い.きる", 0, untouched, asked).isEmpty());
    EXPECT_TRUE(kanjiReadingOptions(pool, "い.きる", -1, untouched, asked).isEmpty());
    EXPECT_EQ(untouched.calls, 0);
}

TEST(KanjiReadings, OptionsRankUsefulFirstThenBreakTiesByRandomKey) {
    const KanjiReadingInfo asked = info("行", 5, {}, {"い.く"});
    // A useful reading of another level beats a look-alike of the same level.
    const QList<KanjiReadingInfo> ranked{
        info("見", 5, {}, {"み.る"}, {}, {}, true),
        info("書", 3, {}, {"か.く"}, {}, {"か.く"}),
    };
    ScriptedRandom random;
    EXPECT_EQ(kanjiReadingOptions(ranked, "い.く", 2, random, asked), (QStringList{"か(く)", "み(る)"}));

    // Equal in every criterion before the key: the smaller key first.
    const QList<KanjiReadingInfo> tied{info("買", 5, {}, {"か.う"}), info("立", 5, {}, {"た.つ"})};
    ScriptedRandom firstHigh({7, 3});
    EXPECT_EQ(kanjiReadingOptions(tied, "い.く", 2, firstHigh, asked), (QStringList{"た(つ)", "か(う)"}));
    ScriptedRandom firstLow({3, 7});
    EXPECT_EQ(kanjiReadingOptions(tied, "い.く", 2, firstLow, asked), (QStringList{"か(う)", "た(つ)"}));
    // Equal keys fall back to the display text.
    ScriptedRandom equal({4, 4});
    EXPECT_EQ(kanjiReadingOptions({tied[1], tied[0]}, "い.く", 2, equal, asked), (QStringList{"か(う)", "た(つ)"}));

    // A closer length wins over the random key.
    const QList<KanjiReadingInfo> lengths{info("話", 5, {}, {"はな.す"}), info("立", 5, {}, {"た.つ"})};
    ScriptedRandom keys({0, 9});
    EXPECT_EQ(kanjiReadingOptions(lengths, "い.く", 2, keys, asked), (QStringList{"た(つ)", "はな(す)"}));
}
