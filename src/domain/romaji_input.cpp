#include "domain/romaji_input.h"

#include "domain/kana_table.h"

#include <QHash>
#include <QSet>

namespace mirelto {

namespace {

struct RomajiTable {
    QHash<QString, QString> kana;  // romaji -> hiragana
    QSet<QString> prefixes;        // every proper prefix of a romaji
    int longest = 0;
};

const RomajiTable &romajiTable() {
    static const RomajiTable table = [] {
        RomajiTable t;
        auto add = [&t](const QString &romaji, const QString &kana) {
            if (romaji.isEmpty() || romaji == QLatin1String("n") || romaji == QLatin1String("nn")) return;
            if (t.kana.contains(romaji)) return;  // the first spelling in table order wins (ji: じ)
            t.kana.insert(romaji, kana);
            t.longest = std::max(t.longest, int(romaji.size()));
            for (qsizetype i = 1; i < romaji.size(); ++i) t.prefixes.insert(romaji.left(i));
        };
        const QList<KanaEntry> &hiragana = kanaBySystem(KanaSystem::hiragana);
        // Canonical spellings before the alternatives: "o" is お, never を.
        for (const KanaEntry &e : hiragana) add(e.romaji, e.literal);
        for (const KanaEntry &e : hiragana)
            for (const QString &alt : e.alternatives) add(alt, e.literal);
        // Spellings an input method also knows, mostly for loan words.
        static const char16_t *const extra[][2] = {
            {u"fa", u"ふぁ"}, {u"fi", u"ふぃ"}, {u"fe", u"ふぇ"}, {u"fo", u"ふぉ"},
            {u"she", u"しぇ"}, {u"je", u"じぇ"}, {u"che", u"ちぇ"}, {u"thi", u"てぃ"},
            {u"dhi", u"でぃ"}, {u"wi", u"うぃ"}, {u"we", u"うぇ"}, {u"ye", u"いぇ"},
            {u"tsa", u"つぁ"}, {u"va", u"ゔぁ"}, {u"vi", u"ゔぃ"}, {u"vu", u"ゔ"}, {u"ve", u"ゔぇ"},
            {u"vo", u"ゔぉ"}, {u"xa", u"ぁ"}, {u"xi", u"ぃ"}, {u"xu", u"ぅ"}, {u"xe", u"ぇ"},
            {u"xo", u"ぉ"}, {u"la", u"ぁ"}, {u"li", u"ぃ"}, {u"lu", u"ぅ"}, {u"le", u"ぇ"},
            {u"lo", u"ぉ"}, {u"xya", u"ゃ"}, {u"xyu", u"ゅ"}, {u"xyo", u"ょ"}, {u"lya", u"ゃ"},
            {u"lyu", u"ゅ"}, {u"lyo", u"ょ"}, {u"xtsu", u"っ"}, {u"xtu", u"っ"}, {u"ltsu", u"っ"},
            {u"ltu", u"っ"}, {u"xwa", u"ゎ"},
        };
        for (const auto &pair : extra) add(QString::fromUtf16(pair[0]), QString::fromUtf16(pair[1]));
        return t;
    }();
    return table;
}

bool isLatinLetter(QChar c) { return (c >= u'a' && c <= u'z'); }
bool isVowel(QChar c) { return c == u'a' || c == u'i' || c == u'u' || c == u'e' || c == u'o'; }

}  // namespace

QString romajiToKanaAsTyped(QStringView text, bool finished) {
    const RomajiTable &table = romajiTable();
    QString lower;
    lower.reserve(text.size());
    for (QChar c : text) lower += (c >= u'A' && c <= u'Z') ? QChar(c.unicode() + 32) : c;

    QString out;
    out.reserve(lower.size());
    qsizetype i = 0;
    const qsizetype n = lower.size();
    while (i < n) {
        const QChar c = lower.at(i);
        if (c == u'-') {
            out += QChar(u'ー');
            ++i;
            continue;
        }
        if (!isLatinLetter(c)) {
            out += c;
            ++i;
            continue;
        }
        const QChar next = i + 1 < n ? lower.at(i + 1) : QChar();
        if (c == u'n') {
            if (next == u'n' || next == u'\'') {
                out += QChar(u'ん');
                i += 2;
                continue;
            }
            if (next.isNull()) {
                out += finished ? QString(QChar(u'ん')) : QStringLiteral("n");
                ++i;
                continue;
            }
            if (!isVowel(next) && next != u'y') {
                // Before a consonant (or anything that is no letter) a lone n is ん.
                out += QChar(u'ん');
                ++i;
                continue;
            }
        } else if (next == c && !isVowel(c) && c != u'l' && c != u'x' && c != u'q') {
            out += QChar(u'っ');  // kk, tt, ss, pp ...
            ++i;
            continue;
        } else if (c == u't' && next == u'c' && i + 2 < n && lower.at(i + 2) == u'h') {
            out += QChar(u'っ');  // tch
            ++i;
            continue;
        }
        // The longest spelling of the table that starts here.
        bool matched = false;
        for (int len = int(std::min<qsizetype>(table.longest, n - i)); len >= 1; --len) {
            const auto it = table.kana.constFind(lower.mid(i, len));
            if (it != table.kana.constEnd()) {
                out += *it;
                i += len;
                matched = true;
                break;
            }
        }
        if (matched) continue;
        // Nothing yet: the letters wait for more if they may still begin a syllable.
        const QString rest = lower.mid(i);
        if (table.prefixes.contains(rest)) {
            out += rest;
            break;
        }
        out += c;  // a letter no syllable begins with here (q, l before a consonant...)
        ++i;
    }
    return out;
}

}  // namespace mirelto
