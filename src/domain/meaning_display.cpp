/*
 * Chooses which of two meaning lists to show and folds kanji components to the shape they are
 * displayed in. Both meaning functions prefer Italian and fall back to English without looking at
 * the English list, so the result may be empty. The component functions share one lookup table,
 * built on first use and read-only afterwards.
 */
#include "domain/meaning_display.h"

#include "domain/kana_text.h"

#include <QHash>

#include <algorithm>

namespace mirelto {
namespace {

bool hasNonBlank(const QStringList &list) {
    return std::any_of(list.begin(), list.end(), [](const QString &s) { return !isBlank(s); });
}

// Variant shapes of components, stored under a full kanji, folded to their radical form.
const QHash<QString, QString> &componentForms() {
    static const QHash<QString, QString> forms = [] {
        const std::pair<char32_t, char32_t> pairs[] = {
            {0x5316, 0x4EBB}, {0x5208, 0x5202}, {0x5C1A, 0x2E8C}, {0x827E, 0x8279},
            {0x6770, 0x706C}, {0x5E76, 0x4E37}, {0x6C41, 0x6C35}, {0x793C, 0x793B},
            {0x4E2A, 0x201A2}, {0x624E, 0x624C}, {0x521D, 0x8864}, {0x4E5E, 0x20089},
            {0x5FD9, 0x5FC4}, {0x72AF, 0x72AD}, {0x79B9, 0x79B8}, {0x8FBC, 0x8FB6},
            {0x8001, 0x8002}, {0x7594, 0x7592}, {0x90A6, 0x961D}, {0x8CB7, 0x7F52},
            {0x6EF4, 0x5547}, {0x9621, 0x961D}, {0x30CE, 0x4E3F},
        };
        QHash<QString, QString> map;
        // Built through fromUcs4 because forms such as 0x201A2 lie beyond 16 bits and take two
        // QChars in a QString.
        for (const auto &[stored, form] : pairs)
            map.insert(QString::fromUcs4(&stored, 1), QString::fromUcs4(&form, 1));
        return map;
    }();
    return forms;
}

}  // namespace

QString meaningLanguageName(MeaningLanguage l) {
    return l == MeaningLanguage::italian ? QStringLiteral("italian") : QStringLiteral("english");
}

MeaningDisplay kanjiMeaningDisplay(const QStringList &meaningsEn, const QStringList &meaningsIt,
                                   const QString &meaningsItStatus) {
    // A status other than "none" or "draft", even an unknown one, shows the Italian list as final.
    if (!meaningsIt.isEmpty() && meaningsItStatus != u"none" && hasNonBlank(meaningsIt))
        return {meaningsIt, MeaningLanguage::italian, meaningsItStatus == u"draft"};
    return {meaningsEn, MeaningLanguage::english, false};
}

MeaningDisplay vocabMeaningDisplay(const QStringList &glossesEn, const QStringList &glossesIt) {
    if (hasNonBlank(glossesIt)) return {glossesIt, MeaningLanguage::italian, false};
    return {glossesEn, MeaningLanguage::english, false};
}

QString componentDisplayForm(const QString &component) {
    return componentForms().value(component, component);
}

QStringList distinctComponentForms(const QStringList &components) {
    QStringList out;
    for (const QString &c : components) {
        QString form = componentDisplayForm(c);
        // Compared after folding, so different stored components can collapse: 0x90A6 and 0x9621
        // both become 0x961D and give one entry.
        if (!out.contains(form)) out.push_back(std::move(form));
    }
    return out;
}

}  // namespace mirelto
