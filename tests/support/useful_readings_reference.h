/*
 * Finds which readings of one kanji are put to use by the words of a level, trying candidates
 * place by place. Words are filtered first, then on readings and kun readings are gathered, and a
 * reading is kept as soon as one word can be composed with it.
 */
#pragma once

// The useful-readings rule in its plain form, one canComposeReading call per candidate, word
// and place: the reference the faster judge is checked against.

#include "domain/code_points.h"
#include "domain/kana_text.h"
#include "domain/kanji_readings.h"

#include <QSet>

namespace mirelto::test_support {

inline QList<UsefulKanjiReading> referenceUsefulReadings(const QHash<QString, KanjiReadings> &readings,
                                                         const QString &literal, int targetLevel,
                                                         const QList<ReadingVocab> &words) {
    const KanjiReadings own = readings.value(literal);
    QList<ReadingVocab> relevant;
    // Keeps levels numbered at or above the target: with targetLevel 3, words of 3, 4 and 5 stay,
    // 2 and 1 go.
    for (const ReadingVocab &w : words)
        if (w.jlpt >= targetLevel && w.written.contains(literal) && !isBlank(w.reading)) relevant << w;
    if (relevant.isEmpty()) return {};
    QList<UsefulKanjiReading> candidates;
    for (const QString &on : own.onReadings)
        if (!isBlank(on)) candidates.push_back({on, true});
    for (const QString &kun : own.kunReadings)
        if (!isBlank(kun) && !kun.contains(u'-')) candidates.push_back({kun, false});

    QList<UsefulKanjiReading> useful;
    QSet<QString> seen;
    for (const UsefulKanjiReading &c : candidates) {
        if (formatKanjiReading(c.reading, c.isOn).isEmpty()) continue;
        // The prefix keeps an on and a kun reading with the same text apart.
        const QString key = (c.isOn ? QStringLiteral("on:") : QStringLiteral("kun:")) + c.reading;
        if (seen.contains(key)) continue;
        seen.insert(key);
        // Place j is offered this one reading instead of the kanji's full list.
        KanjiReadings only;
        (c.isOn ? only.onReadings : only.kunReadings).push_back(c.reading);
        bool used = false;
        for (const ReadingVocab &word : relevant) {
            // Split by code point, so that a kanji stored as a surrogate pair still counts as one
            // place.
            const QStringList chars = codePointStrings(word.written);
            for (qsizetype j = 0; j < chars.size() && !used; ++j) {
                const bool at = chars[j] == literal;
                // In 人々 with literal 人, place 1 counts as well, because 々 repeats the kanji before
                // it.
                const bool repeats = j > 0 && chars[j] == QStringLiteral("々") && chars[j - 1] == literal;
                if ((at || repeats) && canComposeReading(readings, {{static_cast<int>(j), only}}, word.reading,
                                                         word.written))
                    used = true;
            }
            if (used) break;
        }
        if (used) useful << c;
    }
    return useful;
}

}  // namespace mirelto::test_support
