/*
 * Filters the kana table down to the askable targets, shuffles them once and walks them in a
 * circle, one target per question. Both public methods go through ensureTargets, which on first
 * use loads the learner's keys and fills the targets, the introduced keys and the cursor together.
 * Later calls reuse all three, so cards added meanwhile are not seen by this service object.
 */
#include "features/games/kana_intrusion/kana_intrusion_source.h"

#include "data/progress/progress_repository.h"
#include "domain/kana_policy.h"
#include "domain/kana_text.h"
#include "features/games/random_order.h"

#include <QCoro/QCoroFuture>

namespace mirelto {

QList<KanaEntry> kanaIntrusionTargets(const QSet<QString> &soundKeys, KanaScope scope) {
    QSet<QString> inScope;
    for (const KanaEntry &e : kanaScopeEntries(scope)) inScope.insert(e.literal);
    QList<KanaEntry> out;
    if (inScope.isEmpty()) return out;
    for (const KanaEntry &e : kanaTable()) {
        const QString folded = normalizeKana(e.literal);
        if (folded == u"ぢ" || folded == u"づ") continue;
        if (!soundKeys.contains(e.literal) || !inScope.contains(e.literal)) continue;
        out.push_back(e);
    }
    return out;
}

KanaIntrusionGameService::KanaIntrusionGameService(ProgressRepository &progress, KanaScope scope,
                                                   std::shared_ptr<RandomSource> random)
    : progress_(&progress), scope_(scope), random_(std::move(random)) {}

QCoro::Task<const QList<KanaEntry> *> KanaIntrusionGameService::ensureTargets() {
    if (targets_) co_return &*targets_;
    QSet<QString> introduced = co_await progress_->introducedKanaKeys();
    const QSet<QString> soundKeys = co_await progress_->soundToKanaLiterals();
    // Another call may have finished loading while this one waited: keep the first order.
    if (!targets_) {
        // No suspension from here to the end of the block, so the fields change as one. A read
        // that throws earlier leaves targets_ empty, which is what makes the next call load again.
        QList<KanaEntry> targets = kanaIntrusionTargets(soundKeys, scope_);
        shuffleWith(targets, *random_);
        introducedKeys_ = std::move(introduced);
        targets_ = std::move(targets);
        cursor_ = 0;
    }
    co_return &*targets_;
}

QCoro::Task<bool> KanaIntrusionGameService::isAvailable() {
    const QList<KanaEntry> *targets = co_await ensureTargets();
    co_return targets->size() >= kKanaIntrusionMinTargets;
}

QCoro::Task<std::optional<KanaIntrusionQuestion>> KanaIntrusionGameService::nextQuestion(
    QSet<QString> excludeLiterals) {
    const QList<KanaEntry> &targets = *co_await ensureTargets();
    const int n = static_cast<int>(targets.size());
    if (n == 0) co_return std::nullopt;
    // The exclusion only reorders the walk: with every target excluded the first one is used.
    int chosen = -1;
    for (int i = 0; i < n && chosen < 0; ++i) {
        // With 5 targets and the cursor at 3 the order tried is 3, 4, 0, 1, 2; if 3 is excluded, 4
        // is chosen and the cursor wraps to 0.
        const int pos = (cursor_ + i) % n;
        if (!excludeLiterals.contains(targets[pos].literal)) chosen = pos;
    }
    if (chosen < 0) chosen = cursor_ % n;
    cursor_ = (chosen + 1) % n;
    const KanaEntry &target = targets[chosen];
    QList<KanaEntry> options = soundToKanaOptions(introducedKeys_, *random_, target);
    // The cursor has already moved on, so a target without four options does not block the
    // following call.
    if (options.size() != 4) co_return std::nullopt;
    co_return KanaIntrusionQuestion{target, std::move(options)};
}

}  // namespace mirelto
