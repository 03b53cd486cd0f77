#include "domain/kana_table.h"
#include "domain/kana_text.h"
#include "domain/romaji_input.h"

#include <gtest/gtest.h>

using namespace mirelto;

namespace {

TEST(RomajiInput, TurnsTypedRomajiIntoHiragana) {
    struct Case {
        const char *typed;
        const char16_t *kana;
        bool finished = false;
    };
    const Case cases[] = {
        {"nichi", u"にち"},
        {"NiChI", u"にち"},
        {"kyou", u"きょう"},
        {"shinbun", u"しんぶn"},
        {"shinbun", u"しんぶん", true},
        {"kin'en", u"きんえん", true},
        {"kinnen", u"きんえん", true},
        {"onnna", u"おんな"},
        {"konnnichiha", u"こんにちは"},  // nn is ん, as in an input method
        {"konnichiha", u"こんいちは"},
        {"gakkou", u"がっこう"},
        {"kitte", u"きって"},
        {"matcha", u"まっちゃ"},
        {"zasshi", u"ざっし"},
        {"o", u"お"},          // お, never を
        {"wo", u"を"},
        {"ji", u"じ"},
        {"di", u"ぢ"},
        {"tsu", u"つ"},
        {"tu", u"つ"},
        {"si", u"し"},
        {"jya", u"じゃ"},
        {"ke-ki", u"けーき"},
        {"fairu", u"ふぁいる"},
        {"pa-thi-", u"ぱーてぃー"},
        {"xtsu", u"っ"},
        {"ky", u"ky"},         // waits for its vowel
        {"sh", u"sh"},
        {"n", u"n"},
        {"n", u"ん", true},
        {"nya", u"にゃ"},
        {"にほn", u"にほn"},
        {"にほng", u"にほんg"},
        {"にほんご", u"にほんご"},  // an input method's kana stay as they are
        {"カタカナ", u"カタカナ"},
        {"", u""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(romajiToKanaAsTyped(QString::fromUtf8(c.typed), c.finished),
                  QString::fromUtf16(c.kana))
            << c.typed << (c.finished ? " (finished)" : "");
}

// Typing one letter at a time, converting after each as the field does, reaches the same kana
// as converting the whole word: no syllable is cut in two.
TEST(RomajiInput, LetterByLetterGivesTheSameKanaAsTheWholeWord) {
    for (const KanaEntry &e : kanaBySystem(KanaSystem::hiragana)) {
        for (const QString &spelling : e.accepted()) {
            if (spelling == QLatin1String("o") && e.literal == QStringLiteral("を")) continue;
            if (e.literal == QStringLiteral("ぢ") || e.literal == QStringLiteral("づ")) continue;  // ji, zu: じ, ず
            const QString word = QStringLiteral("a") + spelling + QStringLiteral("ka");
            QString field;
            for (QChar ch : word) field = romajiToKanaAsTyped(field + ch);
            const QString expected = QStringLiteral("あ") + e.literal + QStringLiteral("か");
            EXPECT_EQ(field, expected) << spelling.toStdString();
            EXPECT_EQ(romajiToKanaAsTyped(word), expected) << spelling.toStdString();
        }
    }
}

}  // namespace
