#include "domain/kanji_readings.h"

#include "domain/code_points.h"
#include "domain/kana_text.h"

#include <QSet>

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

bool canFollowSmallTsu(char32_t cp) {
    static const QList<char32_t> kana = codePoints(u"かきくけこさしすせそたちつてとぱぴぷぺぽ");
    return kana.contains(cp);
}

bool isGeminatingFinal(char32_t cp) { return cp == U'つ' || cp == U'ち' || cp == U'く' || cp == U'き'; }

void addUnique(QStringList &list, const QString &text) {
    if (!text.isEmpty() && !list.contains(text)) list.push_back(text);
}

bool isKanjiCodePoint(char32_t cp) {
    return (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0x20000 && cp <= 0x2FA1F);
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

bool isReadingUsed(const UsefulKanjiReading &candidate, const QHash<QString, KanjiReadings> &readings,
                   const QString &literal, const QList<ReadingVocab> &words) {
    KanjiReadings only;
    (candidate.isOn ? only.onReadings : only.kunReadings).push_back(candidate.reading);
    for (const ReadingVocab &word : words) {
        const QStringList chars = codePointStrings(word.written);
        for (qsizetype j = 0; j < chars.size(); ++j) {
            const bool atLiteral = chars[j] == literal;
            const bool repeatsLiteral = j > 0 && chars[j] == QStringLiteral("々") && chars[j - 1] == literal;
            if (!atLiteral && !repeatsLiteral) continue;
            const QHash<int, KanjiReadings> overrides{{static_cast<int>(j), only}};
            if (canComposeReading(readings, overrides, word.reading, word.written)) return true;
        }
    }
    return false;
}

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

QString formatKanjiReading(const QString &reading, bool isOn) {
    const QString text = trimWhiteSpace(removeDashes(reading));
    const qsizetype dot = text.indexOf(u'.');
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
        if (i + 1 >= cps.size() || !canFollowSmallTsu(cps[i + 1])) return false;
    }
    return true;
}

QStringList kanjiCompositionReadings(const KanjiReadings &readings) {
    QStringList pieces;
    for (const QString &on : readings.onReadings)
        addUnique(pieces, fromCodePoints(hiraganaCodePoints(QString(on).remove(u'-'))));
    for (const QString &kun : readings.kunReadings) {
        const qsizetype dot = kun.indexOf(u'.');
        addUnique(pieces, QString(dot < 0 ? kun : kun.first(dot)).remove(u'-'));
    }
    return pieces;
}

QStringList readingPieceVariants(const QString &piece, bool notLast, bool notFirst, bool afterNasal) {
    if (piece.isEmpty()) return {};
    QStringList variants{piece};
    const QList<char32_t> cps = codePoints(piece);
    const char32_t head = cps.first();
    const QString tail = fromCodePoints(cps.mid(1));
    if (notFirst) {
        if (const char32_t v = voicedKana(head)) addUnique(variants, fromCodePoint(v) + tail);
        if (head == U'ち') addUnique(variants, QStringLiteral("じ") + tail);
        if (head == U'つ') addUnique(variants, QStringLiteral("ず") + tail);
        if (const char32_t h = halfVoicedKana(head)) addUnique(variants, fromCodePoint(h) + tail);
    }
    if (afterNasal) {
        if (const char32_t h = halfVoicedKana(head)) addUnique(variants, fromCodePoint(h) + tail);
    }
    if (notLast && isGeminatingFinal(cps.last()))
        addUnique(variants, fromCodePoints(cps.first(cps.size() - 1)) + QStringLiteral("っ"));
    return variants;
}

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
            if (const auto it = overrides.constFind(static_cast<int>(i)); it != overrides.constEnd()) {
                own = &it.value();
            } else if (c == kRepetitionMark) {
                if (!previousKanji) return false;
                if (const auto p = readings.constFind(*previousKanji); p != readings.constEnd()) own = &p.value();
            } else if (const auto k = readings.constFind(fromCodePoint(c)); k != readings.constEnd()) {
                own = &k.value();
            }
            if (!own) return false;
            const QStringList pieces = kanjiCompositionReadings(*own);
            const bool notLast = i + 1 < writtenCps.size();
            const bool notFirst = kanjiMet > 0;
            for (qsizetype p = 0; p <= r; ++p) {
                if (!reachable[p]) continue;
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
            if (!any) return false;
            if (c != kRepetitionMark) previousKanji = fromCodePoint(c);
            ++kanjiMet;
        } else {
            for (qsizetype p = 0; p < r; ++p) {
                if (reachable[p] && readingCps[p] == c) {
                    next[p + 1] = true;
                    any = true;
                }
            }
            if (!any) return false;
        }
        reachable = std::move(next);
    }
    return reachable[r];
}

QList<UsefulKanjiReading> usefulKanjiReadings(const QHash<QString, KanjiReadings> &readings,
                                              const QStringList &kunReadings,
                                              const QString &literal,
                                              const QStringList &onReadings, int targetLevel,
                                              const QList<ReadingVocab> &words) {
    // The lookup must hold the kanji's own readings; copy the (possibly large) table only when
    // it does not already hold them, so that a caller judging many kanji stays linear.
    const auto own = readings.constFind(literal);
    const bool holdsOwn = own != readings.constEnd() && own->onReadings == onReadings &&
                          own->kunReadings == kunReadings;
    QHash<QString, KanjiReadings> patched;
    if (!holdsOwn) {
        patched = readings;
        patched.insert(literal, KanjiReadings{onReadings, kunReadings});
    }
    const QHash<QString, KanjiReadings> &all = holdsOwn ? readings : patched;

    QList<ReadingVocab> relevant;
    for (const ReadingVocab &w : words)
        if (w.jlpt >= targetLevel && w.written.contains(literal) && !isBlank(w.reading)) relevant.push_back(w);
    if (relevant.isEmpty()) return {};

    QList<UsefulKanjiReading> candidates;
    for (const QString &on : onReadings)
        if (!isBlank(on)) candidates.push_back({on, true});
    for (const QString &kun : kunReadings)
        if (!isBlank(kun) && !kun.contains(u'-')) candidates.push_back({kun, false});

    QList<UsefulKanjiReading> useful;
    QSet<QString> seen;
    for (const UsefulKanjiReading &candidate : candidates) {
        if (formatKanjiReading(candidate.reading, candidate.isOn).isEmpty()) continue;
        const QString key = (candidate.isOn ? QStringLiteral("on:") : QStringLiteral("kun:")) + candidate.reading;
        if (seen.contains(key)) continue;
        seen.insert(key);
        if (isReadingUsed(candidate, all, literal, relevant)) useful.push_back(candidate);
    }
    return useful;
}

QStringList kanjiReadingOptions(const QList<KanjiReadingInfo> &pool, const QString &answer,
                                int count, RandomSource &random, const KanjiReadingInfo &asked) {
    if (count < 1) return {};
    const bool isOn = containsKatakana(answer);
    const QString normalizedAnswer = normalizeKana(answer);
    const qsizetype answerLength = codePointCount(normalizedAnswer);

    QSet<QString> shown{appearanceKey(formatKanjiReading(answer, isOn))};
    QSet<QString> excluded{normalizedAnswer};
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
            seen.insert(n);
            const QString appearance = appearanceKey(display);
            if (shown.contains(appearance)) continue;
            shown.insert(appearance);
            options.push_back({display, entry.literal, useful.contains(n), entry.isSimilar,
                               entry.jlpt == asked.jlpt, std::abs(codePointCount(n) - answerLength),
                               random.nextInt(INT_MAX)});
        }
    }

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
    for (size_t i = 0; i < options.size() && out.size() < count; ++i) out.push_back(options[i].display);
    return out;
}

}  // namespace mirelto
