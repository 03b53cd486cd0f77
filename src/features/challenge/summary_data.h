#pragma once

// The numbers of the latest completed daily session, as the summary screen shows them.

#include "app/rx/rx.h"
#include "data/progress/progress_records.h"
#include "domain/kana_scope.h"
#include "domain/kana_table.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace mirelto {

struct SummaryData {
    int reviewedCount = 0;  // counted items of origin review
    int newCount = 0;       // counted items of origin new
    int correctCount = 0;   // counted items answered correctly
    QList<StampRecord> stamps;  // obtained while the session ran
    KanaScope kanaScope = KanaScope::all;
    bool kanaCompleted = false;  // this session completed the learner's kana scope

    bool operator==(const SummaryData &) const = default;
};

// An item is answered when it has a rating or an answer time; it is counted when it is answered
// and not a kana presentation.
bool isAnsweredItem(const SessionItemRecord &item);
bool isCountedItem(const SessionItemRecord &item);

// The summary of a session's items. `scopeKana` is the kana list of `scope`, `introducedKana`
// the element keys of every kana reading and sound-to-kana card stored.
SummaryData summarizeSession(const QList<SessionItemRecord> &items, QList<StampRecord> stamps,
                             KanaScope scope, const QList<KanaEntry> &scopeKana,
                             const QSet<QString> &introducedKana);

// The summary of the latest completed session, or nothing when no session was ever completed.
// Recomputed every time the summary screen is opened.
extern const rx::FutureProvider<std::optional<SummaryData>> summaryProvider;

}  // namespace mirelto
