/*
 * Checks which language a meaning is shown in, and how variant forms of a kanji component fold to
 * one form. Italian is preferred when at least one entry is not blank, with English as the
 * fallback. Kanji meanings also depend on a status, which word meanings do not have.
 */
#include "domain/code_points.h"
#include "domain/meaning_display.h"

#include <gtest/gtest.h>

using namespace mirelto;

TEST(MeaningDisplay, KanjiShowsItalianUnlessNoneOrBlank) {
    const QStringList en{"study", "learning"};
    const QStringList it{"studio", "imparare"};
    struct Case {
        QStringList italian;
        QString status;
        MeaningDisplay expected;
    };
    // The status is compared exactly: none forces English, but None does not. Only draft sets the
    // last flag, and it stays false when the display falls back to English.
    const Case cases[] = {
        {it, "none", {en, MeaningLanguage::english, false}},
        {it, "draft", {it, MeaningLanguage::italian, true}},
        {it, "reviewed", {it, MeaningLanguage::italian, false}},
        {it, "", {it, MeaningLanguage::italian, false}},
        {it, "None", {it, MeaningLanguage::italian, false}},
        // Blank entries stay in the list shown.
        {{" ", "studio"}, "draft", {{" ", "studio"}, MeaningLanguage::italian, true}},
        {{" ", "\u3000"}, "reviewed", {en, MeaningLanguage::english, false}},
        {{}, "draft", {en, MeaningLanguage::english, false}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(kanjiMeaningDisplay(en, c.italian, c.status), c.expected)
            << c.italian.join('|').toStdString() << " / " << c.status.toStdString();
}

TEST(MeaningDisplay, WordsShowItalianWhenAnyGlossIsNotBlank) {
    const QStringList en{"school"};
    EXPECT_EQ(vocabMeaningDisplay(en, {"scuola"}), (MeaningDisplay{{"scuola"}, MeaningLanguage::italian, false}));
    EXPECT_EQ(vocabMeaningDisplay(en, {" "}), (MeaningDisplay{en, MeaningLanguage::english, false}));
    EXPECT_EQ(vocabMeaningDisplay(en, {}), (MeaningDisplay{en, MeaningLanguage::english, false}));
    // With both lists empty the result is still English, with nothing to show.
    EXPECT_EQ(vocabMeaningDisplay({}, {}), (MeaningDisplay{{}, MeaningLanguage::english, false}));
}

TEST(ComponentForms, FoldVariantsToOneForm) {
    EXPECT_EQ(componentDisplayForm(u"化"_qs), u"亻");
    EXPECT_EQ(componentDisplayForm(u"ノ"_qs), u"丿");
    EXPECT_EQ(componentDisplayForm(u"込"_qs), u"辶");
    // Forms outside the BMP.
    EXPECT_EQ(componentDisplayForm(u"个"_qs), fromCodePoint(0x201A2));
    EXPECT_EQ(componentDisplayForm(u"乞"_qs), fromCodePoint(0x20089));
    // Unmapped components, and mapped forms themselves, stay as they are.
    EXPECT_EQ(componentDisplayForm(u"口"_qs), u"口");
    EXPECT_EQ(componentDisplayForm(u"亻"_qs), u"亻");
    // The whole string is looked up, not each character, so two mapped characters together stay
    // unchanged.
    EXPECT_EQ(componentDisplayForm(u"化化"_qs), u"化化");

    EXPECT_EQ(distinctComponentForms({"邦", "阡"}), QStringList{"阝"});
    // Duplicates are removed after folding, and the first appearance sets the order: 汁 becomes 氵
    // and holds its place, so the later 氵 is dropped. An empty string counts as a form and is kept
    // once.
    EXPECT_EQ(distinctComponentForms({"口", "汁", "木", "口", "氵", "", "化", ""}),
              (QStringList{"口", "氵", "木", "", "亻"}));
    EXPECT_TRUE(distinctComponentForms({}).isEmpty());
}
