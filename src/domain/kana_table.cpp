/*
 * Builds the table of hiragana and katakana with their romaji, and answers lookups by literal,
 * script, row and grid section. The seeds list hiragana; buildTable derives the katakana, and the
 * hash by literal and the lists by script are filled from that table on first use. These shared
 * containers are const, so references and pointers into them last as long as the program. Row
 * names tie the table to stamp keys: kanaRowStampKey writes a key and kanaRowStampInfoForKey
 * parses it back into a system and row.
 */
#include "domain/kana_table.h"

#include "domain/kana_text.h"

#include <initializer_list>

namespace mirelto {
namespace {

// Romaji here must be lower-case and trimmed, because accepts() normalises the answer but not the
// stored spelling. The order within a row also matters: gridPositions and displayLiteral go by it.
struct KanaSeed {
    const char16_t *literal;
    KanaRow row;
    const char16_t *romaji;
    std::initializer_list<const char16_t *> alternatives;
};

// The hiragana of the table, in table order; katakana are derived from them.
const KanaSeed kSeeds[] = {
    {u"あ", KanaRow::a, u"a", {}},
    {u"い", KanaRow::a, u"i", {}},
    {u"う", KanaRow::a, u"u", {}},
    {u"え", KanaRow::a, u"e", {}},
    {u"お", KanaRow::a, u"o", {}},
    {u"か", KanaRow::ka, u"ka", {}},
    {u"き", KanaRow::ka, u"ki", {}},
    {u"く", KanaRow::ka, u"ku", {}},
    {u"け", KanaRow::ka, u"ke", {}},
    {u"こ", KanaRow::ka, u"ko", {}},
    {u"さ", KanaRow::sa, u"sa", {}},
    {u"し", KanaRow::sa, u"shi", {u"si"}},
    {u"す", KanaRow::sa, u"su", {}},
    {u"せ", KanaRow::sa, u"se", {}},
    {u"そ", KanaRow::sa, u"so", {}},
    {u"た", KanaRow::ta, u"ta", {}},
    {u"ち", KanaRow::ta, u"chi", {u"ti"}},
    {u"つ", KanaRow::ta, u"tsu", {u"tu"}},
    {u"て", KanaRow::ta, u"te", {}},
    {u"と", KanaRow::ta, u"to", {}},
    {u"な", KanaRow::na, u"na", {}},
    {u"に", KanaRow::na, u"ni", {}},
    {u"ぬ", KanaRow::na, u"nu", {}},
    {u"ね", KanaRow::na, u"ne", {}},
    {u"の", KanaRow::na, u"no", {}},
    {u"は", KanaRow::ha, u"ha", {}},
    {u"ひ", KanaRow::ha, u"hi", {}},
    {u"ふ", KanaRow::ha, u"fu", {u"hu"}},
    {u"へ", KanaRow::ha, u"he", {}},
    {u"ほ", KanaRow::ha, u"ho", {}},
    {u"ま", KanaRow::ma, u"ma", {}},
    {u"み", KanaRow::ma, u"mi", {}},
    {u"む", KanaRow::ma, u"mu", {}},
    {u"め", KanaRow::ma, u"me", {}},
    {u"も", KanaRow::ma, u"mo", {}},
    {u"や", KanaRow::ya, u"ya", {}},
    {u"ゆ", KanaRow::ya, u"yu", {}},
    {u"よ", KanaRow::ya, u"yo", {}},
    {u"ら", KanaRow::ra, u"ra", {}},
    {u"り", KanaRow::ra, u"ri", {}},
    {u"る", KanaRow::ra, u"ru", {}},
    {u"れ", KanaRow::ra, u"re", {}},
    {u"ろ", KanaRow::ra, u"ro", {}},
    {u"わ", KanaRow::wa, u"wa", {}},
    {u"を", KanaRow::wa, u"wo", {u"o"}},
    {u"ん", KanaRow::n, u"n", {u"nn"}},
    {u"が", KanaRow::ga, u"ga", {}},
    {u"ぎ", KanaRow::ga, u"gi", {}},
    {u"ぐ", KanaRow::ga, u"gu", {}},
    {u"げ", KanaRow::ga, u"ge", {}},
    {u"ご", KanaRow::ga, u"go", {}},
    {u"ざ", KanaRow::za, u"za", {}},
    {u"じ", KanaRow::za, u"ji", {u"zi"}},
    {u"ず", KanaRow::za, u"zu", {}},
    {u"ぜ", KanaRow::za, u"ze", {}},
    {u"ぞ", KanaRow::za, u"zo", {}},
    {u"だ", KanaRow::da, u"da", {}},
    {u"ぢ", KanaRow::da, u"ji", {u"di"}},
    {u"づ", KanaRow::da, u"zu", {u"du"}},
    {u"で", KanaRow::da, u"de", {}},
    {u"ど", KanaRow::da, u"do", {}},
    {u"ば", KanaRow::ba, u"ba", {}},
    {u"び", KanaRow::ba, u"bi", {}},
    {u"ぶ", KanaRow::ba, u"bu", {}},
    {u"べ", KanaRow::ba, u"be", {}},
    {u"ぼ", KanaRow::ba, u"bo", {}},
    {u"ぱ", KanaRow::pa, u"pa", {}},
    {u"ぴ", KanaRow::pa, u"pi", {}},
    {u"ぷ", KanaRow::pa, u"pu", {}},
    {u"ぺ", KanaRow::pa, u"pe", {}},
    {u"ぽ", KanaRow::pa, u"po", {}},
    {u"きゃ", KanaRow::kya, u"kya", {}},
    {u"きゅ", KanaRow::kya, u"kyu", {}},
    {u"きょ", KanaRow::kya, u"kyo", {}},
    {u"しゃ", KanaRow::sha, u"sha", {u"sya"}},
    {u"しゅ", KanaRow::sha, u"shu", {u"syu"}},
    {u"しょ", KanaRow::sha, u"sho", {u"syo"}},
    {u"ちゃ", KanaRow::cha, u"cha", {u"tya", u"cya"}},
    {u"ちゅ", KanaRow::cha, u"chu", {u"tyu", u"cyu"}},
    {u"ちょ", KanaRow::cha, u"cho", {u"tyo", u"cyo"}},
    {u"にゃ", KanaRow::nya, u"nya", {}},
    {u"にゅ", KanaRow::nya, u"nyu", {}},
    {u"にょ", KanaRow::nya, u"nyo", {}},
    {u"ひゃ", KanaRow::hya, u"hya", {}},
    {u"ひゅ", KanaRow::hya, u"hyu", {}},
    {u"ひょ", KanaRow::hya, u"hyo", {}},
    {u"みゃ", KanaRow::mya, u"mya", {}},
    {u"みゅ", KanaRow::mya, u"myu", {}},
    {u"みょ", KanaRow::mya, u"myo", {}},
    {u"りゃ", KanaRow::rya, u"rya", {}},
    {u"りゅ", KanaRow::rya, u"ryu", {}},
    {u"りょ", KanaRow::rya, u"ryo", {}},
    {u"ぎゃ", KanaRow::gya, u"gya", {}},
    {u"ぎゅ", KanaRow::gya, u"gyu", {}},
    {u"ぎょ", KanaRow::gya, u"gyo", {}},
    {u"じゃ", KanaRow::ja, u"ja", {u"jya", u"zya"}},
    {u"じゅ", KanaRow::ja, u"ju", {u"jyu", u"zyu"}},
    {u"じょ", KanaRow::ja, u"jo", {u"jyo", u"zyo"}},
    {u"びゃ", KanaRow::bya, u"bya", {}},
    {u"びゅ", KanaRow::bya, u"byu", {}},
    {u"びょ", KanaRow::bya, u"byo", {}},
    {u"ぴゃ", KanaRow::pya, u"pya", {}},
    {u"ぴゅ", KanaRow::pya, u"pyu", {}},
    {u"ぴょ", KanaRow::pya, u"pyo", {}},
};
// A dropped or added seed fails the build; with both scripts the table holds 208 entries.
static_assert(std::size(kSeeds) == 104);

// Indexed by the numeric value of KanaRow, so the order must follow the enum. These names end up
// in stamp keys, so renaming one makes keys already written unreadable to kanaRowStampInfoForKey.
const char16_t *const kRowNames[kKanaRowCount] = {
    u"a",   u"ka",  u"sa",  u"ta",  u"na",  u"ha",  u"ma",  u"ya",  u"ra",
    u"wa",  u"n",   u"ga",  u"za",  u"da",  u"ba",  u"pa",  u"kya", u"sha",
    u"cha", u"nya", u"hya", u"mya", u"rya", u"gya", u"ja",  u"bya", u"pya",
};

// The section decides first, so ぴゃ is composed and not handakuten; within the voiced section pa is
// the one half-voiced row.
KanaType typeOfRow(KanaRow row) {
    switch (kanaRowSection(row)) {
    case KanaSection::base: return KanaType::base;
    case KanaSection::voiced: return row == KanaRow::pa ? KanaType::handakuten : KanaType::dakuten;
    case KanaSection::composed: return KanaType::composed;
    }
    return KanaType::base;
}

QList<KanaEntry> buildTable() {
    QList<KanaEntry> table;
    table.reserve(2 * std::size(kSeeds));
    // The system loop is the outer one so that each script forms one unbroken block in seed order.
    for (KanaSystem system : kAllKanaSystems) {
        for (const KanaSeed &seed : kSeeds) {
            KanaEntry e;
            const QString hiragana = QString::fromUtf16(seed.literal);
            e.literal = system == KanaSystem::katakana ? toKatakana(hiragana) : hiragana;
            e.system = system;
            e.row = seed.row;
            e.romaji = QString::fromUtf16(seed.romaji);
            for (const char16_t *alt : seed.alternatives) e.alternatives.push_back(QString::fromUtf16(alt));
            e.type = typeOfRow(seed.row);
            table.push_back(std::move(e));
        }
    }
    return table;
}

// Column of each member of a row in its grid line.
QList<int> gridPositions(KanaRow row) {
    // Gaps keep the vowels aligned: や, ゆ, よ stand in the a, u and o columns, and わ, を in a and o.
    // Composed rows take the default too, where their three members use just positions 0 to 2.
    switch (row) {
    case KanaRow::ya: return {0, 2, 4};
    case KanaRow::wa: return {0, 4};
    case KanaRow::n: return {0};
    default: return {0, 1, 2, 3, 4};
    }
}

}  // namespace

QString kanaSystemName(KanaSystem s) {
    return s == KanaSystem::katakana ? QStringLiteral("katakana") : QStringLiteral("hiragana");
}

std::optional<KanaSystem> kanaSystemFromName(QStringView name) {
    for (KanaSystem s : kAllKanaSystems)
        if (kanaSystemName(s) == name) return s;
    return std::nullopt;
}

QString toString(KanaSystem s) { return QStringLiteral("KanaSystem.") + kanaSystemName(s); }

QString kanaSectionName(KanaSection s) {
    switch (s) {
    case KanaSection::base: return QStringLiteral("base");
    case KanaSection::voiced: return QStringLiteral("voiced");
    case KanaSection::composed: return QStringLiteral("composed");
    }
    return {};
}

QString kanaTypeName(KanaType t) {
    switch (t) {
    case KanaType::base: return QStringLiteral("base");
    case KanaType::dakuten: return QStringLiteral("dakuten");
    case KanaType::handakuten: return QStringLiteral("handakuten");
    case KanaType::composed: return QStringLiteral("composed");
    }
    return {};
}

QString kanaRowName(KanaRow r) { return QString::fromUtf16(kRowNames[static_cast<int>(r)]); }

std::optional<KanaRow> kanaRowFromName(QStringView name) {
    for (KanaRow r : kAllKanaRows)
        if (kanaRowName(r) == name) return r;
    return std::nullopt;
}

KanaSection kanaRowSection(KanaRow r) {
    // Relies on the enum order: n must stay the last base row and pa the last voiced one. A new
    // row must be inserted inside its section's range.
    if (r <= KanaRow::n) return KanaSection::base;
    if (r <= KanaRow::pa) return KanaSection::voiced;
    return KanaSection::composed;
}

int kanaRowColumnCount(KanaRow r) { return kanaRowSection(r) == KanaSection::composed ? 3 : 5; }

// The main romaji comes first, and an alternative equal to one already listed is skipped: し gives
// shi, si.
QStringList KanaEntry::accepted() const {
    QStringList out{romaji};
    for (const QString &alt : alternatives)
        if (!out.contains(alt)) out.push_back(alt);
    return out;
}

// An upper-case SI is lowered to si and then found among the alternatives of し; an empty answer
// matches nothing in the table.
bool KanaEntry::accepts(QStringView answer) const {
    const QString normalized = normalizeRomaji(answer);
    return normalized == romaji || alternatives.contains(normalized);
}

QString toString(const KanaEntry &e) {
    return QStringLiteral("KanaEntry(%1, %2, %3)").arg(e.literal, kanaSystemName(e.system), e.romaji);
}

QString normalizeRomaji(QStringView answer) { return trimWhiteSpace(answer).toLower(); }

const QList<KanaEntry> &kanaTable() {
    static const QList<KanaEntry> table = buildTable();
    return table;
}

const QHash<QString, KanaEntry> &kanaByLiteral() {
    static const QHash<QString, KanaEntry> map = [] {
        QHash<QString, KanaEntry> m;
        // QHash::insert replaces on an equal key, so literals have to be unique; へ and ヘ look
        // alike but are different code points.
        for (const KanaEntry &e : kanaTable()) m.insert(e.literal, e);
        return m;
    }();
    return map;
}

// The match is exact, with no normalisation. The pointer belongs to the shared hash: callers must
// not delete it, and null means the literal is not in the table.
const KanaEntry *findKana(QStringView literal) {
    const auto &map = kanaByLiteral();
    const auto it = map.constFind(literal.toString());
    return it == map.constEnd() ? nullptr : &it.value();
}

const QList<KanaEntry> &kanaBySystem(KanaSystem system) {
    // The two slots are indexed by the enum value, so KanaSystem must stay at 0 and 1; a third
    // system needs a larger array.
    static const std::array<QList<KanaEntry>, 2> bySystem = [] {
        std::array<QList<KanaEntry>, 2> out;
        for (const KanaEntry &e : kanaTable()) out[static_cast<int>(e.system)].push_back(e);
        return out;
    }();
    return bySystem[static_cast<int>(system)];
}

// Keeps table order, which the grid and the stamp text rely on; a row without entries gives an
// empty list.
QList<KanaEntry> kanaRowMembers(KanaRow row, KanaSystem system) {
    QList<KanaEntry> out;
    for (const KanaEntry &e : kanaBySystem(system))
        if (e.row == row) out.push_back(e);
    return out;
}

QList<KanaGridRow> kanaGridRows(KanaSystem system, KanaSection section) {
    QList<KanaGridRow> lines;
    for (KanaRow row : kAllKanaRows) {
        if (kanaRowSection(row) != section) continue;
        const QList<KanaEntry> members = kanaRowMembers(row, system);
        const QList<int> positions = gridPositions(row);
        KanaGridRow line;
        // Sized by column count and not by members, so the ya line has five cells, of which 1 and
        // 3 are never assigned.
        line.cells.resize(kanaRowColumnCount(row));
        // Stops at the shorter list: a composed row has three members against five positions.
        for (qsizetype i = 0; i < members.size() && i < positions.size(); ++i)
            if (positions[i] < line.cells.size()) line.cells[positions[i]] = members[i];
        lines.push_back(std::move(line));
    }
    return lines;
}

QString kanaRowStampKey(KanaSystem system, KanaRow row) {
    // The ka row of hiragana gives kana:hiragana:ka.
    return QStringLiteral("kana:") + kanaSystemName(system) + QLatin1Char(':') + kanaRowName(row);
}

// Tests the prefix alone; a key that passes may still be rejected by kanaRowStampInfoForKey.
bool isKanaStampKey(QStringView key) { return key.startsWith(u"kana:"); }

QString KanaRowStampInfo::key() const { return kanaRowStampKey(system, row); }

QList<KanaEntry> KanaRowStampInfo::members() const { return kanaRowMembers(row, system); }

QString KanaRowStampInfo::rowText() const {
    QStringList literals;
    for (const KanaEntry &e : members()) literals.push_back(e.literal);
    return literals.join(QLatin1Char(' '));
}

// The first member in table order stands for the row, such as か for the hiragana ka row.
QString KanaRowStampInfo::displayLiteral() const {
    const QList<KanaEntry> m = members();
    return m.isEmpty() ? QString() : m.first().literal;
}

std::optional<KanaRowStampInfo> kanaRowStampInfoForKey(QStringView key) {
    if (!isKanaStampKey(key)) return std::nullopt;
    // Drops the five characters of the prefix, so this number has to change with it. The key
    // kana:hiragana:ka leaves hiragana and ka; an extra colon makes three parts and is refused.
    const QList<QStringView> parts = key.mid(5).split(u':');
    if (parts.size() != 2) return std::nullopt;
    const auto system = kanaSystemFromName(parts[0]);
    const auto row = kanaRowFromName(parts[1]);
    if (!system || !row) return std::nullopt;
    // Ensures that a parsed info has members, so its displayLiteral() is not empty.
    if (kanaRowMembers(*row, *system).isEmpty()) return std::nullopt;
    return KanaRowStampInfo{*system, *row};
}

}  // namespace mirelto
