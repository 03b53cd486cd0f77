/*
 * Turns the learner's onboarding answers into stored records: review cards for kanji already
 * known, the settings, and the placement results when there are any. The card builders work only
 * from their arguments and the local time zone, while the two coroutines do the reading and
 * writing. The finishing coroutine seeds the cards first and awaits each write before the next, so
 * the completed flag is saved only once the cards are in. The provider at the end builds the
 * service after both repositories are ready.
 */
#include "features/onboarding/onboarding_service.h"

#include "app/providers/app_providers.h"
#include "domain/stable_hash.h"

#include <QCoro/QCoroFuture>
#include <QTime>

#include <algorithm>

namespace mirelto {

// With a hash of 1000, the offset is 1000 % 60 = 40 days, the hour (1000 / 97) % 20 + 4 = 14 and
// the minute 40: the card falls due at 14:40 local time, 40 days after today. Changing the hashed
// text or the arithmetic moves the due time of cards seeded from then on.
Instant seededDueTime(const QString &literal, CardType type, Instant now) {
    const QString text = QStringLiteral("7:") + literal + QLatin1Char(':') + cardTypeName(type);
    const std::uint32_t h = stableHash(text);
    const int days = int(h % 60);
    const int hour = int((h / 97) % 20) + 4;
    const int minute = int(h % 60);
    const QDate day = toLocalDateTime(now).date().addDays(days);
    return instantFromDateTime(QDateTime(day, QTime(hour, minute, 0), Qt::LocalTime));
}

QList<CardRecord> seededCards(const QString &literal, Instant now) {
    QList<CardRecord> cards;
    for (CardType type : kSeededCardTypes) {
        CardRecord c;
        c.type = type;
        c.elementKey = literal;
        c.state.phase = CardPhase::review;
        c.state.step = std::nullopt;
        c.state.stability = 60.0;
        c.state.difficulty = 5.0;
        c.state.due = seededDueTime(literal, type, now);
        c.state.lastReview = now;
        c.state.reviewCount = 0;
        c.createdAt = now;
        c.updatedAt = now;
        cards << c;
    }
    return cards;
}

QCoro::Task<void> OnboardingService::seedKnownKanji(QSet<QString> knownLiterals, Instant now) {
    if (knownLiterals.isEmpty()) co_return;
    // A set has no order of its own; sorting keeps the batch the same from run to run.
    QStringList literals(knownLiterals.cbegin(), knownLiterals.cend());
    std::sort(literals.begin(), literals.end());
    const QList<KanjiData> kanji = content_->kanjiByLiterals(literals);
    QList<CardRecord> cards;
    cards.reserve(kanji.size() * 3);
    for (const KanjiData &k : kanji) cards << seededCards(k.literal, now);
    // The content may know none of the given literals, which leaves nothing to insert.
    if (cards.isEmpty()) co_return;
    co_await progress_->insertCardsIfAbsent(cards);
}

QCoro::Task<void> OnboardingService::complete(QSet<QString> knownLiterals, Instant now,
                                              std::optional<PlacementResult> placement,
                                              AppSettings settings) {
    co_await seedKnownKanji(std::move(knownLiterals), now);
    const AppSettings stored = co_await progress_->ensureSettings(now);
    AppSettings toSave = settings;
    toSave.onboardingCompleted = true;
    // A version already stored wins; the caller's is used only when the store has none.
    toSave.contentVersion = stored.contentVersion ? stored.contentVersion : settings.contentVersion;
    co_await progress_->saveSettings(toSave, now);
    if (!placement) co_return;
    QList<PlacementResultRecord> records;
    for (const PlacementLevelResult &level : placement->levels) {
        PlacementResultRecord r;
        r.jlpt = level.jlpt;
        r.sampled = level.sampled;
        r.selfKnown = level.selfKnown;
        r.verifiedCount = level.verifiedCount;
        r.verifiedCorrect = level.verifiedCorrect;
        r.levelKnown = level.levelKnown;
        // All levels of one test share the same completion time.
        r.completedAt = now;
        records << r;
    }
    co_await progress_->savePlacementResults(records);
}

const rx::FutureProvider<std::shared_ptr<OnboardingService>> onboardingServiceProvider(
    QStringLiteral("onboardingServiceProvider"),
    [](rx::Ref ref) -> QCoro::Task<std::shared_ptr<OnboardingService>> {
        auto content = co_await ref.watch(contentRepositoryProvider);
        auto progress = co_await ref.watch(progressRepositoryProvider);
        // The service keeps both repositories alive for as long as it lives.
        co_return std::shared_ptr<OnboardingService>(
            new OnboardingService(*content, *progress),
            [content, progress](OnboardingService *s) { delete s; });
    });

}  // namespace mirelto
