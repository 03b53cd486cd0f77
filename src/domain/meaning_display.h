#pragma once

#include <QString>
#include <QStringList>

namespace mirelto {

// Which list a meaning display carries. Never stored.
enum class MeaningLanguage { italian, english };
QString meaningLanguageName(MeaningLanguage l);  // "italian"

// The meanings to show for a kanji or a word.
struct MeaningDisplay {
    QStringList meanings;  // exactly the list given, blank entries included
    MeaningLanguage language = MeaningLanguage::english;
    bool isDraft = false;  // the Italian meanings are provisional; always false for English
    bool operator==(const MeaningDisplay &) const = default;
};

// Italian when the list has a non-blank entry and the status is not "none" (draft when it is
// "draft"); otherwise English.
MeaningDisplay kanjiMeaningDisplay(const QStringList &meaningsEn, const QStringList &meaningsIt,
                                   const QString &meaningsItStatus);
// Italian when at least one gloss is not blank, otherwise English; never draft.
MeaningDisplay vocabMeaningDisplay(const QStringList &glossesEn, const QStringList &glossesIt);

// The form under which a stored component is shown and compared (化 -> 亻, 込 -> 辶, ノ -> 丿, ...);
// a component without a variant form is returned unchanged.
QString componentDisplayForm(const QString &component);
// The display forms of the components, each once, in order of first occurrence.
QStringList distinctComponentForms(const QStringList &components);

}  // namespace mirelto
