/*
 * Decides which prompt a target gets and which three kanji stand beside it. buildIntrusionQuestion
 * picks the kind of prompt and supplies a refusal test, selectDistractors filters the candidates
 * through it, and questionWith checks the count and sets the display order. The functions keep no
 * state between calls, so equal arguments give equal questions, rotation included.
 */
#include "features/games/intrusion/intrusion_question.h"

#include "domain/kana_text.h"
#include "domain/meaning_display.h"

#include <QRegularExpression>

#include <functional>

namespace mirelto {

namespace {

// The formatted text is for the prompt, the normalized one for comparing; the two must not be
// swapped.
struct ReadingCandidate {
    QString display;
    QString normalized;
};

QList<ReadingCandidate> readingCandidates(const KanjiData &kanji) {
    QList<ReadingCandidate> out;
    QSet<QString> seen;
    auto add = [&](const QStringList &readings, bool isOn) {
        for (const QString &r : readings) {
            const QString folded = normalizeKana(r);
            // Readings that normalize alike are tried once; since on readings are added first,
            // theirs is the spelling kept.
            if (folded.isEmpty() || seen.contains(folded)) continue;
            seen.insert(folded);
            out.append({formatIntrusionReading(r, isOn), folded});
        }
    };
    add(kanji.onReadings, true);
    add(kanji.kunReadings, false);
    return out;
}

bool sharesReading(const KanjiData &kanji, const QString &normalized) {
    for (const QString &r : kanji.allReadings())
        if (normalizeKana(r) == normalized) return true;
    return false;
}

// Takes candidates in list order and stops accepting at three, so a near kanji is used only when
// the similar ones leave a place. The result may hold fewer than three, which questionWith turns
// into no question.
QList<KanjiData> selectDistractors(const QList<KanjiData> &near, const std::function<bool(const KanjiData &)> &refuses,
                                   const QList<KanjiData> &similar, const KanjiData &target) {
    QSet<QString> seen{target.literal};
    QList<KanjiData> chosen;
    auto offer = [&](const KanjiData &k) {
        if (chosen.size() >= intrusion::kIntruders) return;
        // The seen check also covers a kanji that appears in both lists, which would otherwise
        // become two identical options.
        if (k.literal == target.literal || seen.contains(k.literal) || refuses(k)) return;
        seen.insert(k.literal);
        chosen.append(k);
    };
    for (const KanjiData &k : similar) offer(k);
    for (const KanjiData &k : near) offer(k);
    return chosen;
}

std::optional<IntrusionQuestion> questionWith(const QList<KanjiData> &intruders, IntrusionPromptKind kind,
                                              const KanjiData &target, int rotation,
                                              std::optional<QString> reading = std::nullopt) {
    if (intruders.size() < intrusion::kIntruders) return std::nullopt;
    const QList<KanjiData> all{target, intruders[0], intruders[1], intruders[2]};
    // The double modulo brings negative rotations into 0 to 3 as well: -1 gives 3. With shift 1,
    // target T and intruders A, B, C are shown as A, B, C, T.
    const int shift = ((rotation % 4) + 4) % 4;
    QList<KanjiData> options = all.mid(shift) + all.mid(0, shift);
    return IntrusionQuestion{target, kind, std::move(options), std::move(reading)};
}

}  // namespace

// Tokens are compared whole: "Sole, giorno" gives "sole" and "giorno", so a kanji meaning "giorno"
// is refused as an intruder. Using both languages also catches an overlap in the one not
// displayed.
QSet<QString> intrusionMeaningTokens(const KanjiData &kanji) {
    static const QRegularExpression separators(QStringLiteral("[,;]"));
    QSet<QString> out;
    for (const QStringList *list : {&kanji.meaningsIt, &kanji.meaningsEn})
        for (const QString &meaning : *list)
            for (const QString &part : meaning.split(separators)) {
                const QString token = part.trimmed().toLower();
                if (!token.isEmpty()) out.insert(token);
            }
    return out;
}

std::optional<IntrusionQuestion> buildIntrusionQuestion(const QList<KanjiData> &near, bool hasMeaningCard,
                                                        const QList<KanjiData> &similar, const KanjiData &target,
                                                        int rotation) {
    const MeaningDisplay shown = kanjiMeaningDisplay(target.meaningsEn, target.meaningsIt, target.meaningsItStatus);
    if (hasMeaningCard && !shown.meanings.isEmpty()) {
        const QSet<QString> targetTokens = intrusionMeaningTokens(target);
        const auto refuses = [&](const KanjiData &k) { return intrusionMeaningTokens(k).intersects(targetTokens); };
        return questionWith(selectDistractors(near, refuses, similar, target), IntrusionPromptKind::meaning, target,
                            rotation);
    }
    // Each reading gets its own refusal test, so a reading shared by too many candidates can fail
    // while the next one still finds three intruders.
    for (const ReadingCandidate &c : readingCandidates(target)) {
        const auto refuses = [&](const KanjiData &k) { return sharesReading(k, c.normalized); };
        if (auto q = questionWith(selectDistractors(near, refuses, similar, target), IntrusionPromptKind::reading,
                                  target, rotation, c.display))
            return q;
    }
    return std::nullopt;
}

QString formatIntrusionReading(const QString &reading, bool isOn) {
    QString out = reading;
    // Hyphen-minus, its full-width form, em dash and en dash. The katakana long-vowel mark isn't
    // among them, so long vowels survive.
    for (const QChar dash : {QChar(0x002D), QChar(0xFF0D), QChar(0x2014), QChar(0x2013)}) out.remove(dash);
    out = out.trimmed();
    if (isOn) return out;
    const qsizetype dot = out.indexOf(QLatin1Char('.'));
    // Covers both no dot (-1) and a leading dot (0), where there would be no stem to put before
    // the parentheses.
    if (dot <= 0) return out;
    const QString stem = out.left(dot);
    const QString okurigana = out.mid(dot + 1);
    return okurigana.isEmpty() ? stem : stem + QLatin1Char('(') + okurigana + QLatin1Char(')');
}

}  // namespace mirelto
