#pragma once

// OnboardingService: the one writer of the onboarding. `complete` turns the learner's answers
// into stored progress with four writes, strictly one after the other and each atomic by itself:
//   1. the known kanji as three review cards each (insert-or-ignore: an existing card is never
//      changed), due on dates spread over the next 60 days;
//   2. ensureSettings, whose content version is kept;
//   3. saveSettings with onboarding completed;
//   4. the placement results, only when the test was taken.
// No transaction spans the steps: a failure ends `complete` with that failure and leaves the
// earlier writes in place, so running `complete` again with the same answers is harmless.

#include "app/rx/rx.h"
#include "data/content/content_repository.h"
#include "data/progress/progress_records.h"
#include "data/progress/progress_repository.h"
#include "domain/app_settings.h"
#include "domain/instant.h"
#include "domain/placement.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

namespace mirelto {

// The card types a known kanji is seeded with, in this order.
inline constexpr CardType kSeededCardTypes[] = {CardType::kanjiMeaning, CardType::kanjiReading,
                                               CardType::meaningToKanji};

// The due time of a seeded card: the local calendar day of `now` plus 0..59 days, at a time of
// day between 04:00 and 23:59, both drawn from the stable hash of "7:<literal>:<type>". The same
// kanji and type always land the same number of days after the finish, at the same local time.
Instant seededDueTime(const QString &literal, CardType type, Instant now);

// The three review cards of a kanji already known: stability 60 days, difficulty 5, last review now.
QList<CardRecord> seededCards(const QString &literal, Instant now);

class OnboardingService {
public:
    // Both repositories must outlive the service.
    OnboardingService(const ContentRepository &content, ProgressRepository &progress)
        : content_(&content), progress_(&progress) {}

    QCoro::Task<void> complete(QSet<QString> knownLiterals, Instant now,
                               std::optional<PlacementResult> placement, AppSettings settings);
    // Step 1 of `complete`. Literals the content lacks are dropped; an empty set writes nothing.
    QCoro::Task<void> seedKnownKanji(QSet<QString> knownLiterals, Instant now);

private:
    const ContentRepository *content_;
    ProgressRepository *progress_;
};

extern const rx::FutureProvider<std::shared_ptr<OnboardingService>> onboardingServiceProvider;

}  // namespace mirelto
