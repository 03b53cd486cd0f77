/*
 * Checks the fixed kana table and the views built on it: lookup by literal, answer matching, rows
 * and grid lines for display, and the text keys of row stamps. The table holds 104 hiragana
 * followed by 104 katakana in the same order, and several checks rely on that offset. Grid lines
 * keep empty cells so that columns stay aligned. Stamp keys are turned into a system and a row and
 * back, and malformed ones give an empty result.
 */
#include "domain/kana_table.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace mirelto;

namespace {

// Empty cells become null strings, which compare equal to the "" in the expected lists, so gaps
// keep their position.
QStringList cellLiterals(const KanaGridRow &line) {
    QStringList out;
    for (const auto &cell : line.cells) out.push_back(cell ? cell->literal : QString());
    return out;
}

}  // namespace

TEST(KanaTable, HoldsBothSystemsInSeedOrder) {
    const QList<KanaEntry> &table = kanaTable();
    ASSERT_EQ(table.size(), 208);
    EXPECT_EQ(table[0].literal, u"あ");
    EXPECT_EQ(table[103].literal, u"ぴょ");
    EXPECT_EQ(table[104].literal, u"ア");
    EXPECT_EQ(table[207].literal, u"ピョ");
    for (int i = 0; i < 104; ++i) {
        // Entry i and entry i + 104 are the same sound in the two systems, so everything but
        // literal and system must match.
        const KanaEntry &h = table[i];
        const KanaEntry &k = table[i + 104];
        EXPECT_EQ(h.system, KanaSystem::hiragana);
        EXPECT_EQ(k.system, KanaSystem::katakana);
        EXPECT_EQ(k.romaji, h.romaji);
        EXPECT_EQ(k.alternatives, h.alternatives);
        EXPECT_EQ(k.row, h.row);
        EXPECT_EQ(k.type, h.type);
        // Composed kana such as ぴょ take two UTF-16 units. Voiced ones take one, so they must be
        // stored precomposed, not as a base kana with a combining mark.
        EXPECT_EQ(h.literal.size(), kanaRowSection(h.row) == KanaSection::composed ? 2 : 1);
    }
    // As many keys as table entries means that no literal occurs twice.
    EXPECT_EQ(kanaByLiteral().size(), 208);
    EXPECT_EQ(kanaBySystem(KanaSystem::hiragana).size(), 104);
    EXPECT_EQ(kanaBySystem(KanaSystem::katakana).first().literal, u"ア");

    int perSection[3] = {0, 0, 0};
    // The enum value is the array index, in the order base, voiced, composed; 46 + 25 + 33 makes
    // the 104 of one system.
    for (const KanaEntry &e : kanaBySystem(KanaSystem::hiragana)) ++perSection[int(kanaRowSection(e.row))];
    EXPECT_EQ(perSection[0], 46);
    EXPECT_EQ(perSection[1], 25);
    EXPECT_EQ(perSection[2], 33);
}

TEST(KanaTable, LooksUpEntriesWithTheirType) {
    const KanaEntry *di = findKana(u"ヂ");
    ASSERT_NE(di, nullptr);
    EXPECT_EQ(di->romaji, u"ji");
    EXPECT_EQ(di->alternatives, QStringList{u"di"_qs});
    EXPECT_EQ(di->row, KanaRow::da);
    EXPECT_EQ(di->type, KanaType::dakuten);
    EXPECT_EQ(di->system, KanaSystem::katakana);
    EXPECT_EQ(toString(*di), u"KanaEntry(ヂ, katakana, ji)");

    EXPECT_EQ(findKana(u"ぱ")->type, KanaType::handakuten);
    EXPECT_EQ(findKana(u"キャ")->type, KanaType::composed);
    EXPECT_EQ(findKana(u"ん")->type, KanaType::base);
    // A small ゃ has no entry of its own; it occurs only inside composed kana.
    EXPECT_EQ(findKana(u"ゃ"), nullptr);
    EXPECT_EQ(findKana(u""), nullptr);
    EXPECT_EQ(findKana(u"か")->accepted(), QStringList{u"ka"_qs});
    // The main romaji comes first, then the alternatives in table order.
    EXPECT_EQ(findKana(u"ちゃ")->accepted(), (QStringList{u"cha"_qs, u"tya"_qs, u"cya"_qs}));
}

TEST(KanaTable, AcceptsNormalizedRomaji) {
    struct Case {
        const char16_t *literal;
        const char16_t *answer;
        bool accepted;
    };
    // Case and outer spaces are ignored, including the ideographic space U+3000, but a space
    // inside the answer is not: "s hi" fails. An empty answer is never a match.
    const Case cases[] = {
        {u"ん", u"n", true},      {u"ん", u"nn", true},    {u"ん", u" NN\u3000", true},
        {u"ん", u"m", false},     {u"を", u"wo", true},    {u"を", u"o", true},
        {u"ちゃ", u"cha", true},  {u"ちゃ", u"tya", true}, {u"ちゃ", u"cya", true},
        {u"ちゃ", u"chya", false}, {u"し", u"s hi", false}, {u"し", u"", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(findKana(c.literal)->accepts(c.answer), c.accepted)
            << QString::fromUtf16(c.literal).toStdString() << " / " << QString::fromUtf16(c.answer).toStdString();
}

TEST(KanaTable, RowsAndGridLines) {
    EXPECT_EQ(kanaRowMembers(KanaRow::ka, KanaSystem::hiragana).size(), 5);
    EXPECT_EQ(kanaRowMembers(KanaRow::wa, KanaSystem::katakana).size(), 2);
    EXPECT_EQ(kanaRowMembers(KanaRow::pya, KanaSystem::katakana).size(), 3);

    const QList<KanaGridRow> base = kanaGridRows(KanaSystem::hiragana, KanaSection::base);
    ASSERT_EQ(base.size(), 11);
    // Indexing lines by the row's enum value works only while the base rows come first in KanaRow,
    // in grid order.
    EXPECT_EQ(cellLiterals(base[int(KanaRow::a)]), (QStringList{"あ", "い", "う", "え", "お"}));
    // A base line has five cells, one for each vowel, so や, ゆ and よ stay in the a, u and o
    // columns.
    EXPECT_EQ(cellLiterals(base[int(KanaRow::ya)]), (QStringList{"や", "", "ゆ", "", "よ"}));
    EXPECT_EQ(cellLiterals(base[int(KanaRow::wa)]), (QStringList{"わ", "", "", "", "を"}));
    EXPECT_EQ(cellLiterals(base[int(KanaRow::n)]), (QStringList{"ん", "", "", "", ""}));

    const QList<KanaGridRow> voiced = kanaGridRows(KanaSystem::katakana, KanaSection::voiced);
    ASSERT_EQ(voiced.size(), 5);
    EXPECT_EQ(voiced[4].cells[0]->literal, u"パ");

    const QList<KanaGridRow> composed = kanaGridRows(KanaSystem::katakana, KanaSection::composed);
    // Eleven rows of three cells give the 33 composed kana counted above.
    ASSERT_EQ(composed.size(), 11);
    EXPECT_EQ(cellLiterals(composed[0]), (QStringList{"キャ", "キュ", "キョ"}));
    for (const KanaGridRow &line : composed) EXPECT_EQ(line.cells.size(), 3);
}

TEST(KanaTable, RowStampKeysRoundTrip) {
    for (KanaSystem system : kAllKanaSystems) {
        for (KanaRow row : kAllKanaRows) {
            const QString key = kanaRowStampKey(system, row);
            const auto info = kanaRowStampInfoForKey(key);
            // info is dereferenced next, so a key that fails to parse must stop the test.
            ASSERT_TRUE(info.has_value()) << key.toStdString();
            EXPECT_EQ(info->system, system);
            EXPECT_EQ(info->row, row);
            EXPECT_EQ(info->key(), key);
        }
    }
    EXPECT_EQ(kanaRowStampKey(KanaSystem::hiragana, KanaRow::ka), u"kana:hiragana:ka");
    const auto pya = kanaRowStampInfoForKey(u"kana:katakana:pya");
    ASSERT_TRUE(pya);
    EXPECT_EQ(*pya, (KanaRowStampInfo{KanaSystem::katakana, KanaRow::pya}));

    const KanaRowStampInfo wa{KanaSystem::katakana, KanaRow::wa};
    // The text joins the row's kana with spaces in table order, and the display literal is the
    // first of them.
    EXPECT_EQ(wa.rowText(), u"ワ ヲ");
    EXPECT_EQ(wa.displayLiteral(), u"ワ");
    EXPECT_EQ((KanaRowStampInfo{KanaSystem::hiragana, KanaRow::ka}).rowText(), u"か き く け こ");
}

TEST(KanaTable, RejectsMalformedStampKeys) {
    // A key needs exactly three parts with a known system and row, matched case-sensitively, so
    // both "Katakana" and "KA" fail.
    for (const char16_t *key : {u"kana:katakana", u"kana:katakana:pya:x", u"kana:Katakana:pya",
                                u"kana:katakana:xa", u"kana:", u"kana::", u"日", u"", u"kana:hiragana:KA"})
        EXPECT_FALSE(kanaRowStampInfoForKey(key).has_value()) << QString::fromUtf16(key).toStdString();
    EXPECT_FALSE(isKanaStampKey(u"日"));
    // This accepts a key that names no system or row, so a yes here does not mean that
    // kanaRowStampInfoForKey will return a value.
    EXPECT_TRUE(isKanaStampKey(u"kana:whatever"));
}
