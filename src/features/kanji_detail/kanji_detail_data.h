#pragma once

// Everything the kanji page shows for one literal, read in one fixed order: the content record,
// its stroke paths and its words (at or easier than the learner's target level), then the
// learner's cards of the kanji, their suggested meanings and the kanji's stamp.

#include "app/rx/rx.h"
#include "data/content/content_models.h"
#include "data/progress/progress_records.h"
#include "domain/kanji_status.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace mirelto {

struct KanjiDetailPageData {
    KanjiData kanji;
    QList<KanjiStrokeData> strokes;
    QList<VocabExample> vocabulary;
    QList<CardRecord> cards;  // kanjiMeaning, kanjiReading, meaningToKanji
    std::optional<SuggestedMeaningRecord> suggestion;
    std::optional<StampRecord> stamp;

    KanjiStudyInfo studyInfo() const;
    bool operator==(const KanjiDetailPageData &) const = default;
};

class ContentRepository;
class ProgressRepository;

// The reads behind one page, one after the other in this order; absent (and no progress read)
// when the content lacks the literal.
QCoro::Task<std::optional<KanjiDetailPageData>> readKanjiDetailPage(std::shared_ptr<ContentRepository> content,
                                                                    std::shared_ptr<ProgressRepository> progress,
                                                                    QString literal, int targetLevel);

// Absent when the content has no kanji with this literal (then nothing else is read). Watches
// the two repositories and the settings, so a saved setting recomputes an open page.
extern const rx::FutureProviderFamily<QString, std::optional<KanjiDetailPageData>> kanjiDetailPageProvider;

// What the learner confirmed in the suggestion dialog.
struct SuggestionInput {
    QString meanings;  // the parts joined with ";"
    std::optional<QString> note;
    bool operator==(const SuggestionInput &) const = default;
};

// Splits the meanings at every "," and ";", trims each part and drops the empty ones (order,
// inner blanks, case and repeats kept); nothing when no part remains. A blank note is absent.
std::optional<SuggestionInput> parseSuggestionInput(const QString &meanings, const QString &note);

// The meanings the dialog opens with: the stored suggestion shown with ", ", or the meanings the
// page displays joined with ", ".
QString initialSuggestionText(const KanjiDetailPageData &data);

// Dates as the kanji page and the kana panel write them (local time, Italian).
QString mediumDateText(Instant t);   // "gio 5 mar"
QString compactDateText(Instant t);  // "5/3/2026"

}  // namespace mirelto
