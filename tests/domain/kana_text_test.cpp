/*
 * Checks the kana helpers: folding text to hiragana, recognising kana, judging typed readings,
 * splitting a word into romaji segments, judging typed romaji against those segments, and white
 * space. Most tests loop over a table of cases and stream the inputs through u8, so a failure
 * names its case. The romaji functions are held to one rule: a word that kanaRomajiSegments cannot
 * split gives no romaji, matches no answer and reports no wrong segment.
 */
#include "domain/code_points.h"
#include "domain/kana_text.h"

#include <gtest/gtest.h>

using namespace mirelto;

namespace {

std::string u8(QStringView s) { return s.toString().toStdString(); }

// Keeps only the romaji, so the case table can leave out positions; start and length are checked
// separately on きょうと.
QStringList romajiOf(const QList<KanaRomajiSegment> &segments) {
    QStringList out;
    for (const auto &s : segments) out.push_back(s.romaji);
    return out;
}

}  // namespace

TEST(KanaText, NormalizeFoldsKatakanaAndDropsSeparators) {
    EXPECT_EQ(normalizeKana(u"カ・タ カ-ナ。"), u"かたかな");
    // The long mark ー is kept, although the dashes that look like it are dropped.
    EXPECT_EQ(normalizeKana(u"ラーメン"), u"らーめん");
    EXPECT_EQ(normalizeKana(u"ヴ"), u"ゔ");
    // U+30F7..U+30FA lie outside the folded range.
    EXPECT_EQ(normalizeKana(u"\u30F7"), u"\u30F7");
    EXPECT_EQ(normalizeKana(u"\u3000あ\u00A0い\t.,、。~〜－—–．"), u"あい");
    // Text outside the BMP passes through whole.
    const QString wide = fromCodePoint(0x20B9F);
    // The wide character takes two UTF-16 units, and both must survive while the kana after them
    // is still folded.
    EXPECT_EQ(normalizeKana(wide + QStringLiteral("ア")), wide + QStringLiteral("あ"));
    // Unlike normalizeKana, toKatakana keeps separators such as the middle dot.
    EXPECT_EQ(toKatakana(u"かな・ー漢"), u"カナ・ー漢");
    EXPECT_EQ(kanaSearchForms(u"タ べ"), (KanaSearchForms{u"たべ"_qs, u"タベ"_qs}));
}

TEST(KanaText, RecognisesKanaText) {
    // Empty text is not kana, although it holds no character that would fail the test.
    EXPECT_FALSE(isKanaText(u""));
    EXPECT_TRUE(isKanaText(u"ラーメン"));
    EXPECT_TRUE(isKanaText(u"ひらがなカタカナ"));
    EXPECT_FALSE(isKanaText(u"a"));
    EXPECT_FALSE(isKanaText(u"\u3000"));
    EXPECT_FALSE(isKanaText(u"かな漢"));
    EXPECT_TRUE(isKatakanaText(u"カタカナ"));
    EXPECT_TRUE(isKatakanaText(u"ー"));
    EXPECT_FALSE(isKatakanaText(u"かな"));
    EXPECT_FALSE(isKatakanaText(u""));
}

TEST(KanaText, TypedReadingsWithOkurigana) {
    // The dot marks where the okurigana starts. The full reading comes first, then the stem before
    // the dot.
    EXPECT_EQ(kanaAnswerVariants(u"あたら.しい"), (QStringList{"あたらしい", "あたら"}));
    EXPECT_EQ(kanaAnswerVariants(u"た.べる"), (QStringList{"たべる", "た"}));
    EXPECT_TRUE(kanaAnswerVariants(u"").isEmpty());

    struct Case {
        const char16_t *expected;
        const char16_t *answer;
        bool accepted;
    };
    // Both sides are folded before comparing, so アタラシイ matches あたら.しい. The stem あたら is enough, but
    // あた stops short of it. An answer made only of separators folds to nothing and is refused.
    const Case cases[] = {
        {u"あたら.しい", u"あたらしい", true}, {u"あたら.しい", u"アタラシイ", true},
        {u"あたら.しい", u"あたら", true},     {u"あたら.しい", u"あた", false},
        {u"-か", u"か", true},                  {u"か", u" ・-", false},
        {u"ショウ", u"しょう", true},           {u"ショウ", u"しょ", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(matchesKanaAnswer(c.expected, c.answer), c.accepted) << u8(c.expected) << " / " << u8(c.answer);
    // One fitting reading is enough: まな is the stem of まな.ぶ, though it does not fit ガク.
    EXPECT_TRUE(matchesAnyKanaAnswer({u"ガク"_qs, u"まな.ぶ"_qs}, u"まな"));
    EXPECT_FALSE(matchesAnyKanaAnswer({}, u"まな"));
}

TEST(KanaText, SegmentsGiveCanonicalRomaji) {
    struct Case {
        const char16_t *word;
        QStringList romaji;
    };
    // A small tsu has its own segment, holding the consonant it doubles (k before ko, t before
    // cha) or empty text when there is none to double. A long mark repeats the vowel before it, or
    // is a dash at the start of a word. ん is nn before a vowel or や, otherwise n.
    const Case cases[] = {
        {u"がっこう", {"ga", "k", "ko", "u"}},
        {u"まっちゃ", {"ma", "t", "cha"}},
        {u"コーヒー", {"ko", "o", "hi", "i"}},
        {u"ほんや", {"ho", "nn", "ya"}},
        {u"しんぶん", {"shi", "n", "bu", "n"}},
        {u"こんにちは", {"ko", "n", "ni", "chi", "ha"}},
        {u"あっ", {"a", ""}},
        {u"ーあ", {"-", "a"}},
        {u"きんえん", {"ki", "nn", "e", "n"}},
        {u"ンン", {"n", "n"}},
        {u"ッア", {"", "a"}},
    };
    for (const Case &c : cases) {
        const auto segments = kanaRomajiSegments(c.word);
        // Stops the test before an empty optional is dereferenced below.
        ASSERT_TRUE(segments.has_value()) << u8(c.word);
        EXPECT_EQ(romajiOf(*segments), c.romaji) << u8(c.word);
    }
    const auto kyo = kanaRomajiSegments(u"きょうと");
    ASSERT_TRUE(kyo);
    // きょ is one segment of two characters, so う starts at 2 and と at 3.
    EXPECT_EQ(*kyo, (QList<KanaRomajiSegment>{{0, 2, "kyo"}, {2, 1, "u"}, {3, 1, "to"}}));
    EXPECT_EQ(kanaToRomaji(u"がっこう"), u"gakkou"_qs);
    EXPECT_EQ(kanaToRomaji(u"ちぢみ"), u"chijimi"_qs);
}

TEST(KanaText, UnsplittableWordsGiveNothing) {
    // One character that cannot be split spoils the whole word, as the Latin letter does in かa.
    // Small kana with nothing before them fail too, and so does ゔ, though normalizeKana can
    // produce it.
    for (const char16_t *word : {u"", u"ぁ", u"かa", u"ゃ", u"ゔ", u"漢"}) {
        EXPECT_FALSE(kanaRomajiSegments(word).has_value()) << u8(word);
        EXPECT_FALSE(kanaToRomaji(word).has_value()) << u8(word);
        EXPECT_FALSE(matchesKanaRomaji(word, u"a")) << u8(word);
        EXPECT_FALSE(firstWrongKanaSegment(word, u"a").has_value()) << u8(word);
    }
    // A NUL after a kana is a character outside the table, not the end of a one-kana literal.
    const QString withNul = QStringLiteral("あ") + QChar(0);
    EXPECT_FALSE(kanaRomajiSegments(withNul).has_value());
    EXPECT_FALSE(matchesKanaRomaji(withNul, u"a"));
}

TEST(KanaText, MatchesRomajiVariants) {
    struct Case {
        const char16_t *word;
        const char16_t *answer;
        bool accepted;
    };
    // Each answer must cover the whole word with nothing left over, so honn fails for ほん. White
    // space is ignored and cannot stand for a long mark: RAA MEN passes while RA MEN is just
    // ramen.
    const Case cases[] = {
        // The nasal before a vowel needs nn or an apostrophe, before n it may take one.
        {u"きんえん", u"kinnen", true},       {u"きんえん", u"kin'en", true},
        {u"きんえん", u"kin\u2019en", true},  {u"きんえん", u"kin\u02BCen", true},
        {u"きんえん", u"kinen", false},
        {u"こんにちは", u"konnichiha", true}, {u"こんにちは", u"kon'nichiha", true},
        {u"こんにちは", u"konnnichiha", false},
        {u"ほん", u"hon", true},              {u"ほん", u"honn", false}, {u"ほん", u"hon'", false},
        {u"ほんや", u"honnya", true},         {u"ほんや", u"honya", false},
        {u"しんぶん", u"shinbun", true},
        // Long mark: the dash or the vowel written before it.
        {u"ラーメン", u"raamen", true},       {u"ラーメン", u"ra-men", true},
        {u"ラーメン", u"RAA MEN", true},      {u"ラーメン", u"ramen", false},
        {u"ラーメン", u"RA MEN", false},
        // Small tsu doubles the consonant, or writes t/c before ch.
        {u"ちょっと", u"chotto", true},       {u"ちょっと", u"tyotto", true},
        {u"ちょっと", u"cyotto", true},       {u"ちょっと", u"choto", false},
        {u"まっちゃ", u"matcha", true},       {u"まっちゃ", u"maccha", true},
        {u"まっちゃ", u"mattya", true},       {u"まっちゃ", u"macchya", false},
        {u"あっ", u"a", true},                {u"ッア", u"a", true},
        {u"がっこう", u"gakkou", true},       {u"がっこう", u"gakou", false},
        // Alternatives of the table, case and white space.
        {u"し", u"shi", true},                {u"し", u"si", true},       {u"し", u" S h I ", true},
        {u"ふじ", u"huzi", true},             {u"ぢ", u"di", true},       {u"を", u"o", true},
        {u"し", u"", false},                  {u"し", u"  ", false},      {u"", u"a", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(matchesKanaRomaji(c.word, c.answer), c.accepted) << u8(c.word) << " / " << u8(c.answer);
}

TEST(KanaText, FirstWrongSegmentMarksTheMistake) {
    const auto ko = firstWrongKanaSegment(u"がっこう", u"gakou");
    ASSERT_TRUE(ko);
    // The k of gakou is used up by the small tsu, so the mistake shows one segment later, where ou
    // is left for こ.
    EXPECT_EQ(*ko, (KanaRomajiSegment{2, 1, "ko"}));
    const auto tsu = firstWrongKanaSegment(u"がっこう", u"gatkou");
    ASSERT_TRUE(tsu);
    EXPECT_EQ(*tsu, (KanaRomajiSegment{1, 1, "k"}));
    EXPECT_FALSE(firstWrongKanaSegment(u"がっこう", u"gakkou"));
    // Letters left after the last segment are not reported, so an empty result alone does not
    // prove that the answer matches.
    EXPECT_FALSE(firstWrongKanaSegment(u"がっこう", u"GAK KOU extra"));
    // A short answer fails at the first segment it cannot cover.
    const auto u = firstWrongKanaSegment(u"がっこう", u"gakko");
    ASSERT_TRUE(u);
    EXPECT_EQ(u->start, 3);
    // Silent segments are skipped.
    EXPECT_FALSE(firstWrongKanaSegment(u"あっ", u"a"));
}

TEST(KanaText, WhiteSpaceFollowsTheUnicodeSpaces) {
    // The casts give the list a single element type, which the loop needs to deduce it.
    for (char32_t cp : {U' ', U'\t', U'\n', char32_t(0xA0), char32_t(0x3000), char32_t(0x2003), char32_t(0xFEFF)})
        EXPECT_TRUE(isWhiteSpace(cp)) << int(cp);
    // The middle dot U+30FB is dropped by normalizeKana but is not white space.
    for (char32_t cp : {U'a', U'_', char32_t(0x200B), char32_t(0x30FB)}) EXPECT_FALSE(isWhiteSpace(cp)) << int(cp);
    EXPECT_EQ(trimWhiteSpace(u"\u3000 a b\u00A0"), u"a b");
    EXPECT_TRUE(isBlank(u" \u3000"));
    EXPECT_TRUE(isBlank(u""));
    EXPECT_FALSE(isBlank(u" x "));
}
