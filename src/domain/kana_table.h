#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <optional>

namespace mirelto {

// The two syllabaries; the member name is written into kana-row keys and the kana screen's query.
enum class KanaSystem { hiragana, katakana };
inline constexpr std::array kAllKanaSystems = {KanaSystem::hiragana, KanaSystem::katakana};
QString kanaSystemName(KanaSystem s);                             // "hiragana"
std::optional<KanaSystem> kanaSystemFromName(QStringView name);   // exact, case-sensitive
QString toString(KanaSystem s);                                   // "KanaSystem.hiragana"

// The three parts of the kana table.
enum class KanaSection { base, voiced, composed };
inline constexpr std::array kAllKanaSections = {KanaSection::base, KanaSection::voiced,
                                                KanaSection::composed};
QString kanaSectionName(KanaSection s);  // "base"

// Kind of a kana, derived from its row; used only for comparisons.
enum class KanaType { base, dakuten, handakuten, composed };
QString kanaTypeName(KanaType t);

// The 27 rows of the table, in table order.
enum class KanaRow {
    a, ka, sa, ta, na, ha, ma, ya, ra, wa, n,  // base
    ga, za, da, ba, pa,                        // voiced
    kya, sha, cha, nya, hya, mya, rya, gya, ja, bya, pya,  // composed
};
inline constexpr int kKanaRowCount = 27;
inline constexpr std::array<KanaRow, kKanaRowCount> kAllKanaRows = {
    KanaRow::a,   KanaRow::ka,  KanaRow::sa,  KanaRow::ta,  KanaRow::na,  KanaRow::ha,
    KanaRow::ma,  KanaRow::ya,  KanaRow::ra,  KanaRow::wa,  KanaRow::n,   KanaRow::ga,
    KanaRow::za,  KanaRow::da,  KanaRow::ba,  KanaRow::pa,  KanaRow::kya, KanaRow::sha,
    KanaRow::cha, KanaRow::nya, KanaRow::hya, KanaRow::mya, KanaRow::rya, KanaRow::gya,
    KanaRow::ja,  KanaRow::bya, KanaRow::pya,
};
QString kanaRowName(KanaRow r);                            // "ka"
std::optional<KanaRow> kanaRowFromName(QStringView name);  // exact, case-sensitive
KanaSection kanaRowSection(KanaRow r);
// Cells of the row's grid line: 3 in the composed section, else 5.
int kanaRowColumnCount(KanaRow r);

// One kana of one system.
struct KanaEntry {
    QString literal;  // one character, two for a composed syllable
    KanaSystem system = KanaSystem::hiragana;
    KanaRow row = KanaRow::a;
    QString romaji;            // canonical
    QStringList alternatives;  // further accepted romaji, usually empty
    KanaType type = KanaType::base;

    // Canonical romaji first, then the alternatives.
    QStringList accepted() const;
    // True when normalizeRomaji(answer) is one of the accepted romaji.
    bool accepts(QStringView answer) const;

    bool operator==(const KanaEntry &) const = default;
};
// "KanaEntry(あ, hiragana, a)"
QString toString(const KanaEntry &e);

// The typed romaji trimmed of white space at both ends and lower-cased.
QString normalizeRomaji(QStringView answer);

// The 208 entries: the 104 hiragana in table order, then the same 104 as katakana.
const QList<KanaEntry> &kanaTable();
// Literal -> entry over the whole table (208 keys).
const QHash<QString, KanaEntry> &kanaByLiteral();
// The entry of a literal, or nullptr when the text is not a kana of the table.
const KanaEntry *findKana(QStringView literal);
// The 104 entries of one system, in table order.
const QList<KanaEntry> &kanaBySystem(KanaSystem system);
// The entries of one row in one system, in table order.
QList<KanaEntry> kanaRowMembers(KanaRow row, KanaSystem system);

// One line of the kana table screen: columnCount cells, empty where no kana stands.
struct KanaGridRow {
    QList<std::optional<KanaEntry>> cells;
    bool operator==(const KanaGridRow &) const = default;
};
// One line per row of the section, in row order; members sit in the column of their vowel.
QList<KanaGridRow> kanaGridRows(KanaSystem system, KanaSection section);

// Kana-row key: "kana:" + system name + ":" + row name; stands where a kanji literal could
// stand as a stamp key.
QString kanaRowStampKey(KanaSystem system, KanaRow row);
bool isKanaStampKey(QStringView key);

// A kana row of one system, as named by a kana-row stamp.
struct KanaRowStampInfo {
    KanaSystem system = KanaSystem::hiragana;
    KanaRow row = KanaRow::a;

    QString key() const;
    QList<KanaEntry> members() const;
    // The members' literals joined by single blanks ("か き く け こ").
    QString rowText() const;
    // The first member's literal, drawn as the stamp's glyph.
    QString displayLiteral() const;

    bool operator==(const KanaRowStampInfo &) const = default;
};
// The row a stamp key names, or nullopt for any key that is not a well-formed kana-row key.
std::optional<KanaRowStampInfo> kanaRowStampInfoForKey(QStringView key);

}  // namespace mirelto
