#pragma once

// The composer of the daily challenge. `loadOrCompose` returns the session of a study day:
// the newest active session of any day is resumed first, then the session already completed on
// the current study day is shown again, and only when neither exists is a new session composed
// (due cards, then new kana by rows, then new kanji with their words) and stored.

#include "data/content/content_repository.h"
#include "data/progress/progress_records.h"
#include "data/progress/progress_repository.h"
#include "domain/app_settings.h"
#include "domain/instant.h"
#include "features/challenge/challenge_view.h"
#include "features/challenge/session_card_factory.h"

#include <QCoro/QCoroTask>
#include <QFuture>
#include <QString>

namespace mirelto {

class DailyChallengeService {
public:
    // Both repositories must outlive the service. The card factory (and its option cache) lives
    // exactly as long as the service.
    DailyChallengeService(const ContentRepository &content, ProgressRepository &progress);

    DailyChallengeService(const DailyChallengeService &) = delete;
    DailyChallengeService &operator=(const DailyChallengeService &) = delete;

    // The session for the study day of `now`. Loads run one after the other: a load started
    // while another is still running waits for it, so two loads never compose two sessions.
    // Repository and content failures propagate.
    QCoro::Task<ChallengeView> loadOrCompose(Instant now);

    // The view of a stored session, rebuilt from its stored items.
    QCoro::Task<ChallengeView> view(SessionRecord session);

    // The card record of a card met for the first time at `now`.
    static CardRecord newCard(CardType type, const QString &elementKey, Instant now);

    const ContentRepository &content() const { return *content_; }
    ProgressRepository &progress() const { return *progress_; }
    SessionCardFactory &cardFactory() { return factory_; }

private:
    QCoro::Task<ChallengeView> loadOrComposeNow(Instant now);
    QCoro::Task<ChallengeView> compose(Instant now, AppSettings settings);

    const ContentRepository *content_;
    ProgressRepository *progress_;
    SessionCardFactory factory_;
    // Resolves when the latest load has ended; the next load waits for it.
    QFuture<void> lastLoad_;
    bool hasLastLoad_ = false;
};

}  // namespace mirelto
