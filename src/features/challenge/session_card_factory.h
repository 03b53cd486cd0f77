#pragma once

// Turns the stored items of a session into the cards the review screen shows. Kanji and words
// are fetched in one query each per build; the options of a meaning-to-kanji card are computed
// once per kanji and kept for the factory's whole life, so a kanji always shows the same options
// in the same order. Missing content is no error: the item gets no card.

#include "data/content/content_repository.h"
#include "data/progress/progress_records.h"
#include "data/progress/progress_repository.h"
#include "features/challenge/session_card.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>

namespace mirelto {

class SessionCardFactory {
public:
    // Both repositories must outlive the factory.
    SessionCardFactory(const ContentRepository &content, ProgressRepository &progress)
        : content_(&content), progress_(&progress) {}

    // The cards of `items` (in position order), in the same order; items whose kanji, word or
    // kana is unknown are left out. Repository failures propagate.
    QCoro::Task<QList<SessionCardData>> build(QList<SessionItemRecord> items);

    // The options of a meaning-to-kanji card: the kanji, up to three look-alikes, then other
    // kanji of its level up to four in all, rotated by the literal's stable hash. Cached.
    QList<KanjiData> optionsFor(const KanjiData &kanji);

    // Offset of the rotation of `n` options for a literal (hash mod n).
    static int rotationOffset(const QString &literal, int n);

private:
    const ContentRepository *content_;
    ProgressRepository *progress_;
    QHash<QString, QList<KanjiData>> optionCache_;
};

}  // namespace mirelto
