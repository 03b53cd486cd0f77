/*
 * Gathers the latest completed session, its items, stamps, settings and introduced kana, then
 * reduces them to counts and a kana completion flag. The reduction in `summarizeSession` touches
 * no repository and works on its arguments alone, while the provider does all the loading.
 */
#include "features/challenge/summary_data.h"

#include "app/providers/app_providers.h"
#include "data/progress/progress_repository.h"
#include "domain/kana_policy.h"

#include <QCoro/QCoroFuture>

namespace mirelto {

bool isAnsweredItem(const SessionItemRecord &item) {
    return item.rating.has_value() || item.answeredAt.has_value();
}

bool isCountedItem(const SessionItemRecord &item) {
    return isAnsweredItem(item) && item.type != CardType::kanaPresentation;
}

SummaryData summarizeSession(const QList<SessionItemRecord> &items, QList<StampRecord> stamps,
                             KanaScope scope, const QList<KanaEntry> &scopeKana,
                             const QSet<QString> &introducedKana) {
    SummaryData out;
    out.stamps = std::move(stamps);
    out.kanaScope = scope;
    bool introducedNewKana = false;
    for (const SessionItemRecord &item : items) {
        if (!isAnsweredItem(item)) continue;
        // Only an answered kana question of new origin sets this flag; a presentation does not,
        // nor does a review.
        if (item.origin == SessionOrigin::newItem &&
            (item.type == CardType::kanaReading || item.type == CardType::soundToKana))
            introducedNewKana = true;
        if (!isCountedItem(item)) continue;
        if (item.origin == SessionOrigin::review) ++out.reviewedCount;
        else ++out.newCount;
        // An item with no stored correctness adds to its origin's count but not to the correct
        // ones.
        if (item.isCorrect.value_or(false)) ++out.correctCount;
    }
    // Starting from false for an empty scope prevents the loop, which would find nothing missing,
    // from reporting completion.
    bool allIntroduced = !scopeKana.isEmpty();
    for (const KanaEntry &kana : scopeKana) {
        if (!introducedKana.contains(kana.literal)) {
            allIntroduced = false;
            break;
        }
    }
    // All three conditions matter: if every kana of the scope is already introduced but this
    // session only reviewed them, the flag stays false, so completion is not announced again by
    // later review sessions.
    out.kanaCompleted = scope != KanaScope::none && introducedNewKana && allIntroduced;
    return out;
}

const rx::FutureProvider<std::optional<SummaryData>> summaryProvider(
    QStringLiteral("summaryProvider"),
    [](rx::Ref ref) -> QCoro::Task<std::optional<SummaryData>> {
        const Clock clock = ref.read(clockProvider);
        std::shared_ptr<ProgressRepository> repo = co_await ref.watch(progressRepositoryProvider);
        const std::optional<SessionRecord> session = co_await repo->latestCompletedSession();
        // Without a completed session the provider ends here, before the settings are touched.
        if (!session) co_return std::nullopt;
        const QList<SessionItemRecord> items = co_await repo->sessionItems(session->id);
        const Instant now = clock();
        // The stamp window runs from the session's start to its completion; the current time
        // stands in as the end when no completion time is stored.
        QList<StampRecord> stamps =
            co_await repo->stampsBetween(session->startedAt, session->completedAt.value_or(now));
        const AppSettings settings = co_await repo->ensureSettings(now);
        const QSet<QString> introduced = co_await repo->introducedKanaKeys();
        co_return summarizeSession(items, std::move(stamps), settings.kanaScope,
                                   kanaScopeEntries(settings.kanaScope), introduced);
    },
    rx::Lifetime::autoDispose);

}  // namespace mirelto
