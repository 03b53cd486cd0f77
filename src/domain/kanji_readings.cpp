/*
 * Works out which readings of a kanji are used in given words by spelling each word's reading from
 * its characters, and picks readings of other kanji as options beside an answer. Readings are cut
 * into pieces and expanded with the sound changes that occur inside compounds. analyseWord marks
 * which reading positions can be reached from the front and which lead to the end;
 * firstWordReadWith then fits a candidate between the two. These results are kept in the judge's
 * cache, which points into the readings table, so the table must outlive the judge and stay
 * unchanged. canComposeReading answers for a single word with a forward pass alone.
 */
#include "domain/kanji_readings.h"

#include "domain/code_points.h"
#include "domain/kana_text.h"

#include <QSet>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

namespace mirelto {
namespace {

constexpr char32_t kRepetitionMark = 0x3005;  // 々
constexpr char32_t kSmallTsu = 0x3063;        // っ
constexpr char32_t kNasal = 0x3093;           // ん

QString removeDashes(QString text) {
    text.remove(u'-');
    text.remove(QChar(0xFF0D));
    text.remove(QChar(0x2014));
    text.remove(QChar(0x2013));
    return text;
}

// Katakana folded to hiragana, nothing removed (the long mark stays as it is).
QList<char32_t> hiraganaCodePoints(QStringView text) {
    QList<char32_t> cps = codePoints(text);
    for (char32_t &cp : cps)
        if (cp >= 0x30A1 && cp <= 0x30F6) cp -= 0x60;
    return cps;
}

// Only the plain か, さ and た rows and the ぱ row qualify; a voiced kana such as が, or は itself, does
// not.
bool canFollowSmallTsu(char32_t cp) {
    static const QList<char32_t> kana = codePoints(u"かきくけこさしすせそたちつてとぱぴぷぺぽ");
    return kana.contains(cp);
}

// The endings that may shrink to っ before another character, as がく does in がっこう.
bool isGeminatingFinal(char32_t cp) { return cp == U'つ' || cp == U'ち' || cp == U'く' || cp == U'き'; }

// Keeps the order of first appearance and drops empty text, which the variant code relies on when
// it reads the first code point of a piece.
void addUnique(QStringList &list, const QString &text) {
    if (!text.isEmpty() && !list.contains(text)) list.push_back(text);
}


bool containsKatakana(QStringView text) {
    const QList<uint> cps = text.toUcs4();
    return std::any_of(cps.begin(), cps.end(), [](uint cp) { return cp >= 0x30A1 && cp <= 0x30F6; });
}

// The text without its parenthesised parts: い(きる) and い(く) both appear as い.
QString appearanceKey(const QString &text) {
    QString out;
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] == u'(') {
            // An opening parenthesis without a closing one is kept as ordinary text.
            const qsizetype close = text.indexOf(u')', i + 1);
            if (close >= 0) {
                i = close + 1;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

// Whether a candidate reading is used, judged for many candidates over the same words. A word
// can be spelt with the candidate at place j exactly when some reading position p reachable
// before j (with every character's own readings) leads, through one of the candidate's
// variants, to a position from which the rest of the word reaches the end. Both sets depend on
// the word alone, so they are computed once per word and place, not once per candidate.
using CodePoints = std::u32string;

CodePoints toCodePoints(QStringView text) {
    // Text without surrogates (nearly all) is widened unit by unit; the rest decodes as codePoints does.
    const bool plain = std::none_of(text.begin(), text.end(), [](QChar c) { return c.isSurrogate(); });
    if (plain) {
        CodePoints out(static_cast<std::size_t>(text.size()), U'\0');
        for (qsizetype i = 0; i < text.size(); ++i) out[static_cast<std::size_t>(i)] = text[i].unicode();
        return out;
    }
    const QList<char32_t> cps = codePoints(text);
    return CodePoints(cps.cbegin(), cps.cend());
}

// readingPieceVariants on code points, appended to `out` (the piece first, no repeats).
void appendPieceVariants(std::vector<CodePoints> &out, const CodePoints &piece, bool notLast, bool notFirst,
                         bool afterNasal) {
    // Keeps empty variants out of the list; byFirstCodePoint reads front() of each one.
    if (piece.empty()) return;
    const std::size_t start = out.size();
    auto add = [&](CodePoints variant) {
        // Looks for repeats only among the variants of this piece, since `out` may already hold
        // those of other pieces.
        if (std::find(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(), variant) == out.end())
            out.push_back(std::move(variant));
    };
    const char32_t head = piece.front();
    const CodePoints tail = piece.substr(1);
    add(piece);
    // Voicing applies only after an earlier kanji: ひと becomes びと for the second character of 人々.
    if (notFirst) {
        if (const char32_t v = voicedKana(head)) add(v + tail);
        // voicedKana gives ぢ and づ for these two; the same sounds written じ and ず are accepted as
        // well.
        if (head == U'ち') add(U'じ' + tail);
        if (head == U'つ') add(U'ず' + tail);
        if (const char32_t h = halfVoicedKana(head)) add(h + tail);
    }
    // Also applies when the ん or っ before the piece comes from kana and no kanji precedes it.
    // After っ, ほん becomes ぽん, as in いっぽん.
    if (afterNasal)
        if (const char32_t h = halfVoicedKana(head)) add(h + tail);
    // がく also yields がっ when another character follows. Only the last code point is replaced, so
    // the length stays the same.
    if (notLast && isGeminatingFinal(piece.back())) add(piece.substr(0, piece.size() - 1) + kSmallTsu);
}

// The variants of every piece of `own` at one place, without and with a preceding ん/っ.
struct PlaceVariants {
    std::array<std::vector<CodePoints>, 2> byNasal;
};

std::vector<CodePoints> piecesOf(const KanjiReadings &own) {
    std::vector<CodePoints> out;
    for (const QString &piece : kanjiCompositionReadings(own)) out.push_back(toCodePoints(piece));
    return out;
}

// Both arguments must be non-empty.
bool byFirstCodePoint(const CodePoints &a, const CodePoints &b) { return a.front() < b.front(); }

// Sorted by their first code point, so that only those starting as the reading does are tried.
PlaceVariants placeVariants(const std::vector<CodePoints> &pieces, bool notLast, bool notFirst) {
    PlaceVariants out;
    for (int nasal = 0; nasal < 2; ++nasal) {
        auto &variants = out.byNasal[static_cast<std::size_t>(nasal)];
        for (const CodePoints &piece : pieces) appendPieceVariants(variants, piece, notLast, notFirst, nasal != 0);
        // The order among variants with the same first code point does not matter, because
        // forEachMove tries them all.
        std::sort(variants.begin(), variants.end(), byFirstCodePoint);
    }
    return out;
}

// The variants of each kanji of the table for the four (not last, not first) cases, made when
// first asked and shared by every word and kanji judged over the same table.
class VariantCache {
public:
    // Keeps a pointer to the table, not a copy, and hands out pointers to its values. The table
    // must therefore outlive the cache and not be modified.
    explicit VariantCache(const QHash<QString, KanjiReadings> &readings) : readings_(&readings) {}
    // The table's readings of the character, or null.
    const KanjiReadings *readingsOf(char32_t c) {
        // A miss is stored as null too, so the table is searched at most once per character.
        auto [it, added] = byCharacter_.try_emplace(c, nullptr);
        if (added)
            if (const auto found = readings_->constFind(fromCodePoint(c)); found != readings_->constEnd())
                it->second = &found.value();
        return it->second;
    }
    // The address of the readings is the key, so the same object must be passed for the same
    // kanji. Returned references stay valid while more kanji are added, because std::unordered_map
    // does not move its elements when it grows.
    const PlaceVariants &of(const KanjiReadings &own, bool notLast, bool notFirst) {
        Entry &entry = byReadings_[&own];
        if (!entry.pieces) entry.pieces = piecesOf(own);
        // The two flags form an index from 0 to 3: a kanji standing alone uses 0, the last of
        // several 1, the first of several 2 and one in the middle 3.
        auto &slot = entry.cases[(notLast ? 2 : 0) + (notFirst ? 1 : 0)];
        if (!slot) slot = placeVariants(*entry.pieces, notLast, notFirst);
        return *slot;
    }
    // A character without readings: no way to spell it.
    static const PlaceVariants &none() {
        // An object with empty lists rather than null: forEachMove takes null to mean kana and
        // would let the character match itself in the reading.
        static const PlaceVariants empty;
        return empty;
    }

    // The analysis of a word, shared by every kanji it is written with.
    const struct WordPlaces &word(const ReadingVocab &word);

private:
    // One spelling can have several readings, and each pair needs its own analysis.
    struct WordKey {
        QString written, reading;
        bool operator==(const WordKey &) const = default;
    };
    struct WordKeyHash {
        // The factor keeps the two hashes from cancelling out: for a word whose written form
        // equals its reading, a bare XOR would always be 0.
        std::size_t operator()(const WordKey &k) const { return qHash(k.written) ^ (qHash(k.reading) * 31u); }
    };
    // Filled step by step: the pieces on the first request for a kanji, each of the four cases
    // when a word first needs it.
    struct Entry {
        std::optional<std::vector<CodePoints>> pieces;
        std::array<std::optional<PlaceVariants>, 4> cases;
    };
    const QHash<QString, KanjiReadings> *readings_;
    std::unordered_map<char32_t, const KanjiReadings *> byCharacter_;
    std::unordered_map<const KanjiReadings *, Entry> byReadings_;
    std::unordered_map<WordKey, WordPlaces, WordKeyHash> words_;
};

// What a word's characters allow on their own, before a candidate is considered. When `composable`
// is false the other members are left empty and must not be indexed.
struct WordPlaces {
    CodePoints reading;
    CodePoints written;
    bool composable = false;                 // the reading's small tsu are all followed as they must be
    struct Place {
        const PlaceVariants *own = nullptr;  // null for kana
        bool notFirst = false;               // a kanji or 々 comes before it
    };
    std::vector<Place> places;  // per written character
    bool notLast(std::size_t i) const { return i + 1 < written.size(); }
    // Rows 0..n: p is reachable before character i; rows n+1..2n+1: from p, characters i.. reach
    // the end of the reading. Each row has reading length + 1 columns.
    std::vector<std::uint8_t> reach;
    // With 2 written characters and a reading of 3, a row has 4 columns and the table 24 cells:
    // before(1, 2) is cell 6 and after(1, 2) is cell (2 + 1 + 1) * 4 + 2 = 18.
    std::uint8_t &before(std::size_t i, std::size_t p) { return reach[i * (reading.size() + 1) + p]; }
    std::uint8_t &after(std::size_t i, std::size_t p) {
        return reach[(written.size() + 1 + i) * (reading.size() + 1) + p];
    }
    bool reachedBefore(std::size_t i, std::size_t p) const {
        return reach[i * (reading.size() + 1) + p] != 0;
    }
    bool reachesEnd(std::size_t i, std::size_t p) const {
        return reach[(written.size() + 1 + i) * (reading.size() + 1) + p] != 0;
    }
};

// At position 0 nothing precedes, so the result is false.
bool afterNasalAt(const CodePoints &reading, std::size_t p) {
    return p >= 1 && (reading[p - 1] == kNasal || reading[p - 1] == kSmallTsu);
}

// Calls `visit` with each reading position that character c can lead to from p. Kana moves one
// place when it equals the reading's code point, with no folding between scripts; a kanji moves by
// the length of each variant found at p.
template <typename Visit>
void forEachMove(const WordPlaces &w, const PlaceVariants *variants, char32_t c, std::size_t p, Visit visit) {
    const std::size_t r = w.reading.size();
    if (!variants) {
        if (p < r && w.reading[p] == c) visit(p + 1);
        return;
    }
    if (p >= r) return;  // no variant is empty
    const auto &all = variants->byNasal[afterNasalAt(w.reading, p) ? 1 : 0];
    // A key of one code point is enough, since the comparison looks at nothing else. With か at p,
    // equal_range narrows the list to the variants that start with か.
    const CodePoints head(1, w.reading[p]);
    const auto [from, to] = std::equal_range(all.begin(), all.end(), head, byFirstCodePoint);
    for (auto v = from; v != to; ++v)
        if (p + v->size() <= r &&
            std::equal(v->begin(), v->end(), w.reading.begin() + static_cast<std::ptrdiff_t>(p)))
            visit(p + v->size());
}

// Runs over the word twice, forward for `before` and backward for `after`. For 学校 read がっこう, がっ
// leads from 0 to 2 and こう from 2 to 4, so before(1, 2) and after(1, 2) are both set.
WordPlaces analyseWord(VariantCache &cache, const ReadingVocab &word) {
    WordPlaces w;
    if (!hasValidSokuon(word.reading)) return w;  // not composable: nothing else is looked at
    w.reading = toCodePoints(word.reading);
    w.written = toCodePoints(word.written);
    const std::size_t n = w.written.size();
    const std::size_t r = w.reading.size();
    w.places.assign(n, {});
    std::optional<char32_t> previousKanji;
    int kanjiMet = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const char32_t c = w.written[i];
        if (!(isKanjiCodePoint(c) || c == kRepetitionMark)) continue;
        // Counts kanji, not characters: in お金 the kanji stands at index 1 but is still the first,
        // so it is not voiced.
        w.places[i].notFirst = kanjiMet > 0;
        const KanjiReadings *own = nullptr;
        if (c != kRepetitionMark)
            own = cache.readingsOf(c);
        else if (previousKanji)
            own = cache.readingsOf(*previousKanji);
        // A character without readings spells nothing, unless it is the candidate's own place.
        w.places[i].own = own ? &cache.of(*own, w.notLast(i), w.places[i].notFirst) : &VariantCache::none();
        // A 々 does not replace the kanji it repeats, so a second 々 in a row still refers to the
        // same one.
        if (c != kRepetitionMark) previousKanji = c;
        ++kanjiMet;
    }
    w.composable = true;
    // Two tables of n + 1 rows and r + 1 columns share the vector. The extra row and column stand
    // for the end of the word and the end of the reading.
    w.reach.assign(2 * (n + 1) * (r + 1), 0);
    w.before(0, 0) = 1;
    // Goes in ascending order because row i + 1 is filled from row i.
    for (std::size_t i = 0; i < n; ++i) {
        const PlaceVariants *v = w.places[i].own;
        for (std::size_t p = 0; p <= r; ++p)
            if (w.reachedBefore(i, p)) forEachMove(w, v, w.written[i], p, [&](std::size_t q) { w.before(i + 1, q) = 1; });
    }
    // The one finished state: no characters left and the whole reading used.
    w.after(n, r) = 1;
    // Runs from the last character back, since row i needs row i + 1. The condition tests i and
    // then lowers it, so the unsigned index ends cleanly at 0.
    for (std::size_t i = n; i-- > 0;) {
        const PlaceVariants *v = w.places[i].own;
        for (std::size_t p = 0; p <= r; ++p) {
            bool reaches = false;
            forEachMove(w, v, w.written[i], p, [&](std::size_t q) { reaches = reaches || w.reachesEnd(i + 1, q); });
            w.after(i, p) = reaches ? 1 : 0;
        }
    }
    return w;
}

const WordPlaces &VariantCache::word(const ReadingVocab &word) {
    WordKey key{word.written, word.reading};
    auto it = words_.find(key);
    // The analysis is finished before the entry is inserted. The reference returned below stays
    // valid when later words are added, and JudgedWords relies on that.
    if (it == words_.end()) it = words_.emplace(std::move(key), analyseWord(*this, word)).first;
    return it->second;
}

// Whether character j of the word is a place of `literal`: the kanji itself, or 々 right after it.
bool isPlaceOf(const CodePoints &written, std::size_t j, const CodePoints &literal) {
    // A literal of more than one code point has no place in any word, so no candidate is found for
    // it.
    if (literal.size() != 1) return false;
    // Only a 々 directly behind the kanji counts. In 人々 both characters are places of 人.
    return written[j] == literal[0] || (j > 0 && written[j] == kRepetitionMark && written[j - 1] == literal[0]);
}

// The words of one kanji, each analysed the first time a candidate needs it: most candidates
// are found in one of the first words.
class JudgedWords {
public:
    // The word list is kept by pointer and must outlive this object with its order unchanged,
    // because slots are matched to words by index.
    JudgedWords(VariantCache &cache, const QList<ReadingVocab> &words, QStringView literal)
        : cache_(&cache), words_(&words), literal_(toCodePoints(literal)),
          judged_(static_cast<std::size_t>(words.size()), nullptr) {}
    std::size_t size() const { return judged_.size(); }
    const CodePoints &literal() const { return literal_; }
    const WordPlaces &at(std::size_t k) {
        // A reference to the slot, so that the assignment below is remembered for the next
        // candidate.
        const WordPlaces *&slot = judged_[k];
        if (!slot) slot = &cache_->word((*words_)[static_cast<qsizetype>(k)]);
        return *slot;
    }

private:
    VariantCache *cache_;
    const QList<ReadingVocab> *words_;
    CodePoints literal_;
    std::vector<const WordPlaces *> judged_;
};

// The candidate's variants for each of the four (not last, not first) cases, made when first asked.
class CandidateVariants {
public:
    // Wraps the candidate in a KanjiReadings of its own, so it is folded, cut at the dot and
    // stripped of hyphens just as the table's readings are.
    explicit CandidateVariants(const UsefulKanjiReading &candidate) {
        KanjiReadings only;
        (candidate.isOn ? only.onReadings : only.kunReadings).push_back(candidate.reading);
        pieces_ = piecesOf(only);
    }
    const PlaceVariants &at(bool notLast, bool notFirst) {
        auto &slot = cases_[(notLast ? 2 : 0) + (notFirst ? 1 : 0)];
        if (!slot) slot = placeVariants(pieces_, notLast, notFirst);
        return *slot;
    }

private:
    std::vector<CodePoints> pieces_;
    std::array<std::optional<PlaceVariants>, 4> cases_;
};

// The index of the first word read with the candidate where the kanji stands, or nothing.
std::optional<std::size_t> firstWordReadWith(const UsefulKanjiReading &candidate, JudgedWords &words) {
    CandidateVariants variants(candidate);
    // Stops at the first word that fits, so the order of the words decides the index returned;
    // readingLevels sorts them for this reason.
    for (std::size_t k = 0; k < words.size(); ++k) {
        const WordPlaces &w = words.at(k);
        // Such a word has no filled tables to look into.
        if (!w.composable) continue;
        for (std::size_t j = 0; j < w.written.size(); ++j) {
            if (!isPlaceOf(w.written, j, words.literal())) continue;
            // The candidate takes the place of the character's own readings here, so it is found
            // even if the table has none for this character.
            const PlaceVariants &v = variants.at(w.notLast(j), w.places[j].notFirst);
            for (std::size_t p = 0; p <= w.reading.size(); ++p) {
                if (!w.reachedBefore(j, p)) continue;
                bool used = false;
                // Used means that the characters before j reach p, the candidate leads from p to
                // q, and the rest gets from q to the end. For 学 read ガク in 学校 (がっこう), p is 0 and
                // がっ gives q = 2, from where こう ends the word.
                forEachMove(w, &v, w.written[j], p, [&](std::size_t q) { used = used || w.reachesEnd(j + 1, q); });
                if (used) return k;
            }
        }
    }
    return std::nullopt;
}

// One possible option with the values it is ranked by.
struct ReadingOption {
    QString display;
    QString literal;
    bool isUseful = false;
    bool isSimilar = false;
    bool sameLevel = false;
    qsizetype lengthDifference = 0;
    int randomKey = 0;
};

}  // namespace

// 々 (U+3005) lies outside these ranges, so code that wants it must test for it separately.
bool isKanjiCodePoint(char32_t cp) {
    return (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0x20000 && cp <= 0x2FA1F);
}

QString formatKanjiReading(const QString &reading, bool isOn) {
    // Dashes go first, so that white space next to one is trimmed as well.
    const QString text = trimWhiteSpace(removeDashes(reading));
    const qsizetype dot = text.indexOf(u'.');
    // A kun reading shows its okurigana in parentheses: あたら.しい becomes あたら(しい). On readings, and
    // kun readings that begin with a dot, just lose their dots.
    if (!isOn && dot > 0) {
        const QString stem = text.first(dot);
        const QString rest = text.sliced(dot + 1).remove(u'.');
        return rest.isEmpty() ? stem : stem + u'(' + rest + u')';
    }
    return QString(text).remove(u'.');
}

bool containsKanji(QStringView text) {
    const QList<uint> cps = text.toUcs4();
    return std::any_of(cps.begin(), cps.end(), [](uint cp) { return isKanjiCodePoint(cp); });
}

bool hasValidSokuon(QStringView reading) {
    const QList<char32_t> cps = hiraganaCodePoints(reading);
    for (qsizetype i = 0; i < cps.size(); ++i) {
        if (cps[i] != kSmallTsu) continue;
        // A small tsu must be followed by a kana it can double, so one at the end of the reading
        // fails. Text without a small tsu, including empty text, passes.
        if (i + 1 >= cps.size() || !canFollowSmallTsu(cps[i + 1])) return false;
    }
    return true;
}

QStringList kanjiCompositionReadings(const KanjiReadings &readings) {
    QStringList pieces;
    // On readings are folded to hiragana so that they can be compared with readings written in
    // hiragana.
    for (const QString &on : readings.onReadings)
        addUnique(pieces, fromCodePoints(hiraganaCodePoints(QString(on).remove(u'-'))));
    for (const QString &kun : readings.kunReadings) {
        // Only the part before the first dot is written by the kanji; the okurigana stands in the
        // word as kana. た.べる contributes た, and a reading that begins with a dot contributes
        // nothing.
        const qsizetype dot = kun.indexOf(u'.');
        addUnique(pieces, QString(dot < 0 ? kun : kun.first(dot)).remove(u'-'));
    }
    return pieces;
}

QStringList readingPieceVariants(const QString &piece, bool notLast, bool notFirst, bool afterNasal) {
    std::vector<CodePoints> variants;
    appendPieceVariants(variants, toCodePoints(piece), notLast, notFirst, afterNasal);
    QStringList out;
    out.reserve(static_cast<qsizetype>(variants.size()));
    for (const CodePoints &v : variants) out.push_back(QString::fromUcs4(v.data(), static_cast<qsizetype>(v.size())));
    return out;
}

// Keeps the set of reading positions that the characters so far can reach and moves it on one
// character at a time. Several splits are thus followed at once, and the word fits if the end of
// the reading is in the final set.
bool canComposeReading(const QHash<QString, KanjiReadings> &readings,
                       const QHash<int, KanjiReadings> &overrides, const QString &reading,
                       const QString &written) {
    if (!hasValidSokuon(reading)) return false;
    const QList<char32_t> writtenCps = codePoints(written);
    const QList<char32_t> readingCps = codePoints(reading);
    const qsizetype r = readingCps.size();

    const auto matchesAt = [&readingCps, r](qsizetype p, const QList<char32_t> &variant) {
        if (p + variant.size() > r) return false;
        return std::equal(variant.begin(), variant.end(), readingCps.begin() + p);
    };

    // One entry more than the reading has code points, since r itself marks a fully used reading.
    std::vector<bool> reachable(r + 1, false);
    reachable[0] = true;
    std::optional<QString> previousKanji;
    int kanjiMet = 0;

    for (qsizetype i = 0; i < writtenCps.size(); ++i) {
        const char32_t c = writtenCps[i];
        std::vector<bool> next(r + 1, false);
        bool any = false;
        if (isKanjiCodePoint(c) || c == kRepetitionMark) {
            const KanjiReadings *own = nullptr;
            // Overrides are keyed by the character's index in code points of the written form, and
            // they win over the table, for 々 as well.
            if (const auto it = overrides.constFind(static_cast<int>(i)); it != overrides.constEnd()) {
                own = &it.value();
            } else if (c == kRepetitionMark) {
                if (!previousKanji) return false;
                if (const auto p = readings.constFind(*previousKanji); p != readings.constEnd()) own = &p.value();
            } else if (const auto k = readings.constFind(fromCodePoint(c)); k != readings.constEnd()) {
                own = &k.value();
            }
            // Without readings a kanji cannot account for any part of the reading, so no later
            // character could help.
            if (!own) return false;
            const QStringList pieces = kanjiCompositionReadings(*own);
            const bool notLast = i + 1 < writtenCps.size();
            const bool notFirst = kanjiMet > 0;
            for (qsizetype p = 0; p <= r; ++p) {
                if (!reachable[p]) continue;
                // Depends on the reading position, not on the character, so the variants are
                // worked out anew for every reachable p.
                const bool afterNasal = p >= 1 && (readingCps[p - 1] == kNasal || readingCps[p - 1] == kSmallTsu);
                for (const QString &piece : pieces) {
                    for (const QString &variant : readingPieceVariants(piece, notLast, notFirst, afterNasal)) {
                        const QList<char32_t> v = codePoints(variant);
                        if (matchesAt(p, v)) {
                            next[p + v.size()] = true;
                            any = true;
                        }
                    }
                }
            }
            // An empty set cannot recover, so the word is given up here.
            if (!any) return false;
            if (c != kRepetitionMark) previousKanji = fromCodePoint(c);
            ++kanjiMet;
        } else {
            // Stops before r because kana needs one more code point of the reading. It must be the
            // same code point; katakana does not match hiragana.
            for (qsizetype p = 0; p < r; ++p) {
                if (reachable[p] && readingCps[p] == c) {
                    next[p + 1] = true;
                    any = true;
                }
            }
            if (!any) return false;
        }
        // Replaces the old set entirely: every character must use up part of the reading, so
        // earlier positions do not carry over.
        reachable = std::move(next);
    }
    return reachable[r];
}

struct UsefulReadingJudge::Cache {
    explicit Cache(const QHash<QString, KanjiReadings> &readings) : variants(readings) {}
    VariantCache variants;
};

// Keeps only the table's address, so the table must outlive the judge. Asking one judge about many
// kanji shares the analysed words among them.
UsefulReadingJudge::UsefulReadingJudge(const QHash<QString, KanjiReadings> &readings)
    : readings_(&readings), cache_(std::make_unique<Cache>(readings)) {}

// Defined here because destroying the std::unique_ptr needs the complete Cache type.
UsefulReadingJudge::~UsefulReadingJudge() = default;

// On readings come before kun readings, each group in table order, and both result lists keep that
// order.
QList<UsefulKanjiReading> UsefulReadingJudge::candidatesOf(const QString &literal) const {
    const auto own = readings_->constFind(literal);
    if (own == readings_->constEnd()) return {};
    QList<UsefulKanjiReading> candidates;
    for (const QString &on : own->onReadings)
        if (!isBlank(on)) candidates.push_back({on, true});
    // A kun reading containing a hyphen is not offered as a candidate, though
    // kanjiCompositionReadings still uses it to spell words.
    for (const QString &kun : own->kunReadings)
        if (!isBlank(kun) && !kun.contains(u'-')) candidates.push_back({kun, false});
    // Each reading is judged once, and one without a display form never.
    QList<UsefulKanjiReading> distinct;
    QSet<QString> seen;
    for (const UsefulKanjiReading &candidate : std::as_const(candidates)) {
        if (formatKanjiReading(candidate.reading, candidate.isOn).isEmpty()) continue;
        // The prefix keeps an on and a kun reading with the same text apart.
        const QString key = (candidate.isOn ? QStringLiteral("on:") : QStringLiteral("kun:")) + candidate.reading;
        if (seen.contains(key)) continue;
        seen.insert(key);
        distinct.push_back(candidate);
    }
    return distinct;
}

QList<UsefulKanjiReading> UsefulReadingJudge::usefulReadings(const QString &literal, int targetLevel,
                                                             const QList<ReadingVocab> &words) {
    // A level at or above the target passes: with targetLevel 3, words of levels 3, 4 and 5 are
    // kept. The copies live in this function, as long as the JudgedWords that points to them.
    QList<ReadingVocab> relevant;
    for (const ReadingVocab &w : words)
        if (w.jlpt >= targetLevel && w.written.contains(literal) && !isBlank(w.reading)) relevant.push_back(w);
    if (relevant.isEmpty()) return {};

    JudgedWords judged(cache_->variants, relevant, literal);
    QList<UsefulKanjiReading> useful;
    for (const UsefulKanjiReading &candidate : candidatesOf(literal))
        if (firstWordReadWith(candidate, judged)) useful.push_back(candidate);
    return useful;
}

QList<LeveledKanjiReading> UsefulReadingJudge::readingLevels(const QString &literal,
                                                             const QList<ReadingVocab> &words) {
    QList<ReadingVocab> relevant;
    for (const ReadingVocab &w : words)
        if (w.written.contains(literal) && !isBlank(w.reading)) relevant.push_back(w);
    if (relevant.isEmpty()) return {};
    // Easiest words first: the first word read with a candidate gives its easiest level.
    std::stable_sort(relevant.begin(), relevant.end(),
                     [](const ReadingVocab &a, const ReadingVocab &b) { return a.jlpt > b.jlpt; });

    // Created after the sort, since its slots follow the order of the list.
    JudgedWords judged(cache_->variants, relevant, literal);
    QList<LeveledKanjiReading> out;
    for (const UsefulKanjiReading &candidate : candidatesOf(literal))
        if (const std::optional<std::size_t> k = firstWordReadWith(candidate, judged))
            out.push_back({candidate, relevant[static_cast<qsizetype>(*k)].jlpt});
    return out;
}

QList<UsefulKanjiReading> usefulKanjiReadings(const QHash<QString, KanjiReadings> &readings,
                                              const QStringList &kunReadings,
                                              const QString &literal,
                                              const QStringList &onReadings, int targetLevel,
                                              const QList<ReadingVocab> &words) {
    // The lookup must hold the kanji's own readings; copy the (possibly large) table only when
    // it does not already hold them.
    const auto own = readings.constFind(literal);
    // Both lists must match in content and order; otherwise words would be judged with readings
    // other than those passed in.
    const bool holdsOwn = own != readings.constEnd() && own->onReadings == onReadings &&
                          own->kunReadings == kunReadings;
    if (holdsOwn) return UsefulReadingJudge(readings).usefulReadings(literal, targetLevel, words);
    // The patched copy stays alive through the call below, which the judge needs because it only
    // points to the table.
    QHash<QString, KanjiReadings> patched = readings;
    patched.insert(literal, KanjiReadings{onReadings, kunReadings});
    return UsefulReadingJudge(patched).usefulReadings(literal, targetLevel, words);
}

// Collects readings of the same kind from other kanji in the pool, ranks them and returns the best
// ones. The answer itself is not in the result.
QStringList kanjiReadingOptions(const QList<KanjiReadingInfo> &pool, const QString &answer,
                                int count, RandomSource &random, const KanjiReadingInfo &asked) {
    if (count < 1) return {};
    // The script of the answer selects the lists used below: katakana means on readings, anything
    // else kun readings.
    const bool isOn = containsKatakana(answer);
    const QString normalizedAnswer = normalizeKana(answer);
    const qsizetype answerLength = codePointCount(normalizedAnswer);

    // Holds each option's look without its okurigana, starting with the answer's. After い.きる an
    // option い.く is dropped, because both appear as い.
    QSet<QString> shown{appearanceKey(formatKanjiReading(answer, isOn))};
    QSet<QString> excluded{normalizedAnswer};
    // The asked kanji's other readings would also be correct, so they must not be offered as wrong
    // options.
    for (const QString &r : asked.onReadings) excluded.insert(normalizeKana(r));
    for (const QString &r : asked.kunReadings) excluded.insert(normalizeKana(r));
    excluded.remove(QString());

    std::vector<ReadingOption> options;
    QSet<QString> seen;
    for (const KanjiReadingInfo &entry : pool) {
        if (entry.literal == asked.literal) continue;
        QSet<QString> useful;
        for (const QString &u : isOn ? entry.usefulOn : entry.usefulKun) useful.insert(normalizeKana(u));
        for (const QString &reading : isOn ? entry.onReadings : entry.kunReadings) {
            const QString n = normalizeKana(reading);
            if (n.isEmpty() || excluded.contains(n)) continue;
            const QString display = formatKanjiReading(reading, isOn);
            if (display.isEmpty()) continue;
            if (seen.contains(n)) continue;
            // Marked before the appearance test, so the first pool entry with a reading settles
            // its fate, and pool order decides whose literal and flags it carries.
            seen.insert(n);
            const QString appearance = appearanceKey(display);
            if (shown.contains(appearance)) continue;
            shown.insert(appearance);
            // The random number is drawn only for options that are kept, so the filters above
            // affect how many numbers are taken from the source.
            options.push_back({display, entry.literal, useful.contains(n), entry.isSimilar,
                               entry.jlpt == asked.jlpt, std::abs(codePointCount(n) - answerLength),
                               random.nextInt(INT_MAX)});
        }
    }

    // Earlier criteria win outright: a useful reading goes before a similar kanji's unused one,
    // whatever their lengths. Length is compared without dots, so あたら.しい (5) and たか.い (3) differ
    // by 2. The random key only orders options equal so far, and the text comparisons settle equal
    // keys.
    std::sort(options.begin(), options.end(), [](const ReadingOption &a, const ReadingOption &b) {
        if (a.isUseful != b.isUseful) return a.isUseful;
        if (a.isSimilar != b.isSimilar) return a.isSimilar;
        if (a.sameLevel != b.sameLevel) return a.sameLevel;
        if (a.lengthDifference != b.lengthDifference) return a.lengthDifference < b.lengthDifference;
        if (a.randomKey != b.randomKey) return a.randomKey < b.randomKey;
        if (a.display != b.display) return a.display < b.display;
        return a.literal < b.literal;
    });

    QStringList out;
    // Fewer than `count` options come back when the pool does not yield enough.
    for (size_t i = 0; i < options.size() && out.size() < count; ++i) out.push_back(options[i].display);
    return out;
}

}  // namespace mirelto
