/*
 * Subscribes ahead of time to what "/today" needs: the challenge and the kanji of the day at once,
 * the strokes only after the kanji has given its literal. The callbacks that do nothing are enough
 * there, since the values are not used here. The returned holder owns the subscriptions.
 */
#include "features/today/today_warm_up.h"

#include "app/screen_warm_up.h"
#include "features/challenge/challenge_providers.h"
#include "features/challenge/kanji_of_the_day.h"
#include "features/strokes/kanji_strokes_provider.h"

#include <QPointer>

namespace mirelto {

namespace {

// Holds the subscriptions of the warm-up; the strokes follow the kanji of the day once known.
struct TodayWarmUp {
    QPointer<rx::Container> container;
    rx::Subscription challenge;
    rx::Subscription kanji;
    rx::Subscription strokes;
    QString strokesLiteral;

    void followStrokes() {
        if (!container || container->disposed()) return;
        const auto kotd = container->state(kanjiOfTheDayProvider);
        if (kotd.isLoading || kotd.hasError() || !kotd.value || !*kotd.value) return;
        const QString literal = (**kotd.value).literal;
        // A repeated notification for the same kanji keeps the current subscription.
        if (literal.isEmpty() || literal == strokesLiteral) return;
        strokesLiteral = literal;
        strokes = container->listen(kanjiStrokesProvider(literal), [] {});
    }
};

WarmUpHolder warmUpToday(rx::Container &container) {
    auto w = std::make_shared<TodayWarmUp>();
    w->container = &container;
    w->challenge = container.listen(todayChallengeProvider, [] {});
    // The callback belongs to a subscription that the object owns, so a shared pointer in it would
    // keep the object alive forever.
    std::weak_ptr<TodayWarmUp> weak = w;
    w->kanji = container.listen(kanjiOfTheDayProvider, [weak] {
        if (auto self = weak.lock()) self->followStrokes();
    });
    // Covers a kanji that was loaded before the listener was added.
    w->followStrokes();
    return w;
}

}  // namespace

void installTodayWarmUp() { registerScreenWarmUp(QStringLiteral("/today"), &warmUpToday); }

}  // namespace mirelto
