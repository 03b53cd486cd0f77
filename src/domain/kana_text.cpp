/*
 * Compares and converts kana text in two ways: by folding it to plain hiragana, and by splitting a
 * word into tokens that are spelt or matched as romaji. Readings, answers and search texts go
 * through normalizeKana, so script, dots and spacing stop mattering before a comparison. For
 * romaji, tokenize consults an index built once over the kana table; kanaRomajiSegments then
 * writes one canonical spelling, while RomajiMatcher searches through the accepted ones. A word
 * that cannot be tokenized gives nullopt, or false from the matcher. Token positions count code
 * points of the word, whereas answer positions count UTF-16 units of the typed text.
 */
#include "domain/kana_text.h"

#include "domain/code_points.h"
#include "domain/kana_table.h"

#include <QHash>

#include <algorithm>
#include <string_view>
#include <vector>

namespace mirelto {
namespace {

constexpr char32_t kHiraganaFirst = 0x3041;
constexpr char32_t kHiraganaLast = 0x3096;
constexpr char32_t kKatakanaFirst = 0x30A1;
constexpr char32_t kKatakanaLast = 0x30F6;
// The two blocks run in parallel, so one subtraction folds a letter: ア 0x30A2 - 0x60 = 0x3042 あ.
// The last katakana, 0x30F6, lands exactly on kHiraganaLast.
constexpr char32_t kScriptOffset = 0x60;
// Lies past kKatakanaLast, so folding by range leaves it alone.
constexpr char32_t kLongMark = 0x30FC;
constexpr char32_t kSmallTsuHiragana = 0x3063;
constexpr char32_t kSmallTsuKatakana = 0x30C3;
constexpr char32_t kNasalHiragana = 0x3093;
constexpr char32_t kNasalKatakana = 0x30F3;

bool isHiragana(char32_t cp) { return cp >= kHiraganaFirst && cp <= kHiraganaLast; }
bool isKatakana(char32_t cp) { return cp >= kKatakanaFirst && cp <= kKatakanaLast; }

// Punctuation and separators that a kana answer or search may hold without changing it.
bool isIgnoredInKana(char32_t cp) {
    switch (cp) {
    case U'.': case 0xFF0E: case 0x30FB: case U'-': case 0xFF0D: case 0x2014: case 0x2013:
    case 0x301C: case U'~': case 0x3001: case 0x3002: case U',':
        return true;
    default:
        return isWhiteSpace(cp);
    }
}

// Knows lower case only, which is why a typed answer is lower-cased before it is matched.
bool isVowel(QChar c) {
    switch (c.unicode()) {
    case u'a': case u'i': case u'u': case u'e': case u'o': return true;
    default: return false;
    }
}

bool isConsonantLetter(QChar c) { return c >= u'a' && c <= u'z' && !isVowel(c); }

// A table entry with its accepted romaji in ascending text order, as the matcher tries them.
struct IndexedKana {
    // Points into the list that kanaTable() returns, so that list must stay unchanged while the
    // index is in use.
    const KanaEntry *entry = nullptr;
    QStringList sortedAccepted;
};

// Lookup of the table's literals by their one or two code points.
struct KanaIndex {
    // Stands for "no second code point": beyond Unicode, so no character of a word (not even
    // U+0000) can be taken for it.
    static constexpr char32_t kNoSecond = 0x110000;

    QHash<quint64, IndexedKana> byCodePoints;

    // Packs the two code points into the upper and lower 32 bits. か alone gives 0x304B00110000,
    // which no pair starting with か can equal.
    static quint64 key(char32_t first, char32_t second = kNoSecond) {
        return (quint64(first) << 32) | quint64(second);
    }

    KanaIndex() {
        for (const KanaEntry &e : kanaTable()) {
            const QList<char32_t> cps = codePoints(e.literal);
            QStringList accepted = e.accepted();
            std::sort(accepted.begin(), accepted.end());
            byCodePoints.insert(key(cps[0], cps.size() > 1 ? cps[1] : kNoSecond),
                                {&e, std::move(accepted)});
        }
    }

    // The returned pointer stays valid because the hash is filled in the constructor and not
    // changed afterwards.
    const IndexedKana *find(char32_t first, char32_t second = kNoSecond) const {
        const auto it = byCodePoints.constFind(key(first, second));
        return it == byCodePoints.constEnd() ? nullptr : &it.value();
    }
};

const KanaIndex &kanaIndex() {
    static const KanaIndex index;
    return index;
}

enum class TokenKind { syllable, smallTsu, longMark, nasal };

struct Token {
    TokenKind kind;
    const IndexedKana *kana;  // set only for a syllable
    int start;
    int length;
};

// Splits the word from left to right in a single pass without going back. An empty word and a word
// with an unknown character both give nullopt, so a returned list holds at least one token.
std::optional<std::vector<Token>> tokenize(QStringView word) {
    if (word.isEmpty()) return std::nullopt;
    const QList<char32_t> cps = codePoints(word);
    const KanaIndex &index = kanaIndex();
    std::vector<Token> tokens;
    tokens.reserve(cps.size());
    for (qsizetype i = 0; i < cps.size();) {
        const char32_t c = cps[i];
        const int start = static_cast<int>(i);
        // These marks are tested before the table, so ん becomes a nasal token even where the table
        // has an entry for it. Its spelling depends on what follows, which a fixed syllable
        // spelling could not express.
        if (c == kSmallTsuHiragana || c == kSmallTsuKatakana) {
            tokens.push_back({TokenKind::smallTsu, nullptr, start, 1});
        } else if (c == kLongMark) {
            tokens.push_back({TokenKind::longMark, nullptr, start, 1});
        } else if (c == kNasalHiragana || c == kNasalKatakana) {
            tokens.push_back({TokenKind::nasal, nullptr, start, 1});
        } else if (const IndexedKana *pair = i + 1 < cps.size() ? index.find(c, cps[i + 1]) : nullptr) {
            // Two code points are tried before one, so きょう splits into きょ (start 0, length 2) and
            // う (start 2, length 1).
            tokens.push_back({TokenKind::syllable, pair, start, 2});
            i += 2;
            continue;
        } else if (const IndexedKana *single = index.find(c)) {
            tokens.push_back({TokenKind::syllable, single, start, 1});
        } else {
            // One unknown character discards the whole word; no partial split is returned.
            return std::nullopt;
        }
        ++i;
    }
    return tokens;
}

// First letter of the canonical romaji that follows token i, as the nasal sees it.
std::optional<QChar> letterAfter(const std::vector<Token> &tokens, size_t i) {
    if (i + 1 >= tokens.size()) return std::nullopt;
    const Token &next = tokens[i + 1];
    // The canonical spelling decides, even when the learner types an alternative. A small tsu or a
    // long mark yields no letter, so a nasal before it is a plain "n".
    if (next.kind == TokenKind::syllable) return next.kana->entry->romaji.front();
    if (next.kind == TokenKind::nasal) return QChar(u'n');
    return std::nullopt;
}

// Curly apostrophes made straight, all white space removed, lower case.
QString normalizeRomajiAnswer(QStringView answer) {
    QString out;
    out.reserve(answer.size());
    for (QChar c : answer) {
        if (c == QChar(0x2019) || c == QChar(0x02BC)) c = u'\'';
        if (!isWhiteSpace(c.unicode())) out += c;
    }
    return out.toLower();
}

// Backtracking search over the tokens: each accepted spelling that fits is followed to the end of
// the word before the next one is tried, so an early choice that leads nowhere does not reject the
// answer. Tokens and answer are held by reference and must outlive the matcher.
class RomajiMatcher {
public:
    RomajiMatcher(const std::vector<Token> &tokens, const QString &answer)
        : tokens_(tokens), answer_(answer) {}

    bool matches(size_t i, qsizetype p) const {
        // Both must run out together: an answer with letters left over fails just as one that
        // stops early does.
        if (i == tokens_.size()) return p == answer_.size();
        const Token &token = tokens_[i];
        switch (token.kind) {
        case TokenKind::syllable:
            for (const QString &f : token.kana->sortedAccepted)
                if (tryText(f, i + 1, p)) return true;
            return false;
        case TokenKind::smallTsu: {
            // With no syllable to double, the small tsu writes nothing and the answer position
            // stays.
            if (i + 1 >= tokens_.size() || tokens_[i + 1].kind != TokenKind::syllable)
                return matches(i + 1, p);
            // The small tsu and the syllable after it are consumed together, hence i + 2, because
            // the doubled letter depends on the spelling chosen for that syllable. まっちゃ accepts
            // both "matcha" and "maccha".
            for (const QString &f : tokens_[i + 1].kana->sortedAccepted) {
                for (QStringView prefix : doublingPrefixes(f))
                    if (tryText(prefix, f, i + 2, p)) return true;
            }
            return false;
        }
        case TokenKind::longMark:
            if (tryText(u"-", i + 1, p)) return true;
            // The long mark may repeat the vowel just typed, so ラーメン is read by "raamen" as well
            // as "ra-men". The p >= 1 test covers a word that begins with the mark.
            if (p >= 1 && isVowel(answer_[p - 1]) && tryText(QStringView(answer_).sliced(p - 1, 1), i + 1, p))
                return true;
            return false;
        case TokenKind::nasal: {
            const std::optional<QChar> next = letterAfter(tokens_, i);
            // A single "n" would run into the next syllable here: ほんや needs "honnya" or "hon'ya",
            // and "honya" is refused.
            if (next && (isVowel(*next) || *next == u'y'))
                return tryText(u"nn", i + 1, p) || tryText(u"n'", i + 1, p);
            // Before another n one letter is enough, since the next syllable brings its own: こんな
            // is "n" followed by "na", giving "konna".
            if (next && *next == u'n') return tryText(u"n", i + 1, p) || tryText(u"n'", i + 1, p);
            return tryText(u"n", i + 1, p);
        }
        }
        return false;
    }

private:
    // What a small tsu may write before the syllable f: "t" or "c" before "ch", the consonant
    // itself, or nothing before a vowel.
    static QList<QStringView> doublingPrefixes(const QString &f) {
        // The returned views point into f or into string literals, so f must live as long as they
        // are used; the matcher passes strings held by the index.
        if (f.startsWith(u"ch")) return {u"t", u"c"};
        if (!f.isEmpty() && isConsonantLetter(f.front())) return {QStringView(f).first(1)};
        return {QStringView()};
    }

    // The answer holds `head` then `tail` at p, and the rest matches from token `next` on.
    bool tryText(QStringView head, QStringView tail, size_t next, qsizetype p) const {
        // p never exceeds the answer's length, because it only advances over text that was found
        // there; sliced() depends on that.
        const QStringView rest = QStringView(answer_).sliced(p);
        if (!rest.startsWith(head) || !rest.sliced(head.size()).startsWith(tail)) return false;
        return matches(next, p + head.size() + tail.size());
    }
    bool tryText(QStringView text, size_t next, qsizetype p) const { return tryText(text, {}, next, p); }

    const std::vector<Token> &tokens_;
    const QString &answer_;
};

// Maps a plain kana of `plain` to the code point at the same place in `marked`, or 0.
char32_t partnerIn(char32_t cp, std::u32string_view plain, std::u32string_view marked) {
    // The two strings must stay aligned place by place: ち is at index 11 of the plain kana and ぢ
    // at index 11 of the voiced ones. Callers can test the result as a condition, since 0 is no
    // kana.
    const size_t i = plain.find(cp);
    return i == std::u32string_view::npos ? 0 : marked[i];
}

}  // namespace

char32_t voicedKana(char32_t hiragana) {
    return partnerIn(hiragana, U"かきくけこさしすせそたちつてとはひふへほ",
                     U"がぎぐげござじずぜぞだぢづでどばびぶべぼ");
}

char32_t halfVoicedKana(char32_t hiragana) {
    return partnerIn(hiragana, U"はひふへほ", U"ぱぴぷぺぽ");
}

bool isWhiteSpace(char32_t cp) {
    switch (cp) {
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20: case 0xA0: case 0x1680:
    case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000: case 0xFEFF:
        return true;
    default:
        // The range ends at U+200A, so the zero-width space U+200B does not count as white space.
        return cp >= 0x2000 && cp <= 0x200A;
    }
}

QString trimWhiteSpace(QStringView text) {
    // Every white space code point lies in the BMP, so UTF-16 units can be tested directly.
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isWhiteSpace(text[begin].unicode())) ++begin;
    while (end > begin && isWhiteSpace(text[end - 1].unicode())) --end;
    return text.sliced(begin, end - begin).toString();
}

bool isBlank(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return isWhiteSpace(c.unicode()); });
}

// Every range folded or removed here lies in the BMP, so the text is walked by UTF-16 unit and
// surrogate pairs pass through untouched.
QString normalizeKana(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        char32_t cp = c.unicode();
        if (isKatakana(cp)) cp -= kScriptOffset;
        // Tested after folding, which cannot turn a letter into one of the ignored marks. タベ・ル
        // becomes たべる.
        if (!isIgnoredInKana(cp)) out += QChar(char16_t(cp));
    }
    return out;
}

QString toKatakana(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) out += isHiragana(c.unicode()) ? QChar(char16_t(c.unicode() + kScriptOffset)) : c;
    return out;
}

KanaSearchForms kanaSearchForms(QStringView text) {
    QString normalized = normalizeKana(text);
    // Built before the return statement moves the normalized text away.
    QString katakana = toKatakana(normalized);
    return {std::move(normalized), std::move(katakana)};
}

bool isKanaText(QStringView text) {
    if (text.isEmpty()) return false;
    const QList<uint> cps = text.toUcs4();
    // No normalization happens first, so a space or a middle dot inside the text makes the result
    // false.
    return std::all_of(cps.begin(), cps.end(), [](char32_t cp) {
        return isHiragana(cp) || isKatakana(cp) || cp == kLongMark;
    });
}

bool isKatakanaText(QStringView text) {
    if (text.isEmpty()) return false;
    const QList<uint> cps = text.toUcs4();
    return std::all_of(cps.begin(), cps.end(),
                       [](char32_t cp) { return isKatakana(cp) || cp == kLongMark; });
}

QStringList kanaAnswerVariants(QStringView expected) {
    QStringList variants;
    const auto add = [&variants](const QString &v) {
        if (!variants.contains(v)) variants.push_back(v);
    };
    if (const QString whole = normalizeKana(expected); !whole.isEmpty()) add(whole);
    const qsizetype firstDot = expected.indexOf(u'.');
    // A dot at index 0 has no stem before it. This is the one place where a stem of a single kana
    // is accepted.
    if (firstDot > 0) {
        if (const QString stem = normalizeKana(expected.first(firstDot)); !stem.isEmpty()) add(stem);
    }
    // Later dots add longer stems: た.べ.る gives たべる, then た from the first dot, then たべ from the
    // second. The search starts at index 2 because an earlier dot cannot have two kana before it.
    for (qsizetype dot = expected.indexOf(u'.', 2); dot >= 0; dot = expected.indexOf(u'.', dot + 1)) {
        if (const QString stem = normalizeKana(expected.first(dot)); stem.size() >= 2) add(stem);
    }
    return variants;
}

bool matchesKanaAnswer(QStringView expected, QStringView answer) {
    const QString normalized = normalizeKana(answer);
    return !normalized.isEmpty() && kanaAnswerVariants(expected).contains(normalized);
}

bool matchesAnyKanaAnswer(const QStringList &expected, QStringView answer) {
    return std::any_of(expected.begin(), expected.end(),
                       [answer](const QString &e) { return matchesKanaAnswer(e, answer); });
}

std::optional<QList<KanaRomajiSegment>> kanaRomajiSegments(QStringView word) {
    const auto tokens = tokenize(word);
    if (!tokens) return std::nullopt;
    QList<KanaRomajiSegment> segments;
    segments.reserve(static_cast<qsizetype>(tokens->size()));
    // Grows along with the segments so that a long mark can see the last letter written, even
    // across a small tsu that wrote nothing.
    QString transcription;
    for (size_t i = 0; i < tokens->size(); ++i) {
        const Token &token = (*tokens)[i];
        QString romaji;
        switch (token.kind) {
        case TokenKind::syllable:
            romaji = token.kana->entry->romaji;
            break;
        case TokenKind::smallTsu:
            // Takes the first letter of the next syllable's canonical romaji, with "t" before
            // "ch". Before a vowel, or without a following syllable, the segment stays empty but
            // is still listed.
            if (i + 1 < tokens->size() && (*tokens)[i + 1].kind == TokenKind::syllable) {
                const QString &next = (*tokens)[i + 1].kana->entry->romaji;
                if (next.startsWith(u"ch")) romaji = QStringLiteral("t");
                else if (isConsonantLetter(next.front())) romaji = QString(next.front());
            }
            break;
        case TokenKind::longMark:
            // ラーメン gives ra, a, me, n. A long mark with no vowel before it is written as a hyphen.
            romaji = !transcription.isEmpty() && isVowel(transcription.back())
                         ? QString(transcription.back())
                         : QStringLiteral("-");
            break;
        case TokenKind::nasal: {
            const std::optional<QChar> next = letterAfter(*tokens, i);
            // Of the spellings the matcher allows before a vowel or y, "nn" is the canonical one.
            romaji = next && (isVowel(*next) || *next == u'y') ? QStringLiteral("nn")
                                                                 : QStringLiteral("n");
            break;
        }
        }
        // Appended before the next line moves the string into its segment.
        transcription += romaji;
        segments.push_back({token.start, token.length, std::move(romaji)});
    }
    return segments;
}

std::optional<QString> kanaToRomaji(QStringView word) {
    const auto segments = kanaRomajiSegments(word);
    if (!segments) return std::nullopt;
    QString out;
    for (const KanaRomajiSegment &s : *segments) out += s.romaji;
    return out;
}

bool matchesKanaRomaji(QStringView word, QStringView answer) {
    const auto tokens = tokenize(word);
    if (!tokens) return false;
    const QString normalized = normalizeRomajiAnswer(answer);
    // Without this test an empty answer would match a word made only of small tsu, which write
    // nothing.
    if (normalized.isEmpty()) return false;
    return RomajiMatcher(*tokens, normalized).matches(0, 0);
}

// Compares with the canonical spelling alone, so an accepted alternative also counts as a
// difference. For がっこう and "gakou", が takes "ga", っ takes "k", and こ finds "ou" instead of "ko":
// the segment with start 2 is returned.
std::optional<KanaRomajiSegment> firstWrongKanaSegment(QStringView word, QStringView answer) {
    const auto segments = kanaRomajiSegments(word);
    if (!segments) return std::nullopt;
    const QString normalized = normalizeRomajiAnswer(answer);
    qsizetype position = 0;
    for (const KanaRomajiSegment &s : *segments) {
        if (s.romaji.isEmpty()) continue;
        // The position moves only past text that matched, so it stays within the answer. Letters
        // left after the last segment are not reported.
        if (!QStringView(normalized).sliced(position).startsWith(s.romaji)) return s;
        position += s.romaji.size();
    }
    return std::nullopt;
}

}  // namespace mirelto
