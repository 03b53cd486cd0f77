/*
 * Walks the studied kanji in random order until one yields a question. nextQuestion calls
 * findQuestion, which has ensureOrder prepare the order, loads content in batches and hands each
 * kanji to buildQuestion. order_, cursor_ and meaningCardLiterals_ persist between calls, so a
 * later call starts where the last batch ended.
 */
#include "features/games/intrusion/intrusion_game_service.h"

#include <QCoro/QCoroFuture>

#include <algorithm>

namespace mirelto {

IntrusionGameService::IntrusionGameService(std::shared_ptr<ContentRepository> content,
                                           std::shared_ptr<ProgressRepository> progress,
                                           std::shared_ptr<RandomSource> random)
    : content_(std::move(content)), progress_(std::move(progress)), random_(std::move(random)) {}

QCoro::Task<bool> IntrusionGameService::isAvailable() {
    // The local copy keeps the repository alive across the suspension, and nothing after it
    // touches a member.
    auto progress = progress_;
    const QSet<QString> studied = co_await progress->studiedKanjiLiterals();
    co_return studied.size() >= intrusion::kMinimumStudied;
}

QCoro::Task<std::optional<IntrusionQuestion>> IntrusionGameService::nextQuestion(QSet<QString> excludeLiterals) {
    std::optional<IntrusionQuestion> q = co_await findQuestion(excludeLiterals);
    // With no exclusions a second search would only cover the same kanji again, hence the isEmpty
    // check.
    if (!q && !excludeLiterals.isEmpty()) q = co_await findQuestion({});
    co_return q;
}

void IntrusionGameService::shuffle(QStringList &list) {
    // Swaps from the end down: for 4 items i is 3, 2, 1 and the bounds passed are 4, 3, 2. Lists
    // of 0 or 1 items are left alone.
    for (qsizetype i = list.size() - 1; i > 0; --i) std::swap(list[i], list[random_->nextInt(int(i + 1))]);
}

QCoro::Task<> IntrusionGameService::ensureOrder() {
    if (order_) co_return;
    auto progress = progress_;
    const QSet<QString> studied = co_await progress->studiedKanjiLiterals();
    QStringList order(studied.cbegin(), studied.cend());
    // The set's own order depends on hashing: sort first, so the shuffle alone decides.
    std::sort(order.begin(), order.end());
    shuffle(order);
    // Assigned only after the read succeeds, so if the repository throws, the order stays unset
    // and the next call reads again.
    order_ = std::move(order);
    cursor_ = 0;
}

QCoro::Task<std::optional<IntrusionQuestion>> IntrusionGameService::findQuestion(QSet<QString> exclude) {
    co_await ensureOrder();
    // Bounds the search; with nothing studied it is 0 and the loop never runs.
    qsizetype budget = order_->size();
    while (budget > 0) {
        QStringList batch;
        while (cursor_ < order_->size() && batch.size() < intrusion::kBatchSize) {
            const QString literal = order_->at(cursor_++);
            if (!exclude.contains(literal)) batch.append(literal);
        }
        // Wraps before the batch is examined, so cursor_ is already valid for the next call if a
        // question is returned below.
        if (cursor_ >= order_->size()) {
            QStringList reshuffled = *order_;
            shuffle(reshuffled);
            order_ = std::move(reshuffled);
            cursor_ = 0;
        }
        if (batch.isEmpty()) {
            // An empty batch must still cost something, or the loop would never end when
            // everything is excluded: with 3 literals, all excluded, the budget goes 3, 2, 1, 0.
            budget -= 1;
            continue;
        }
        budget -= batch.size();
        const QList<KanjiData> kanji = content_->kanjiByLiterals(batch);
        for (const KanjiData &k : kanji) {
            if (exclude.contains(k.literal)) continue;
            if (std::optional<IntrusionQuestion> q = co_await buildQuestion(k)) co_return q;
        }
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<IntrusionQuestion>> IntrusionGameService::buildQuestion(KanjiData target) {
    if (!meaningCardLiterals_) {
        auto progress = progress_;
        meaningCardLiterals_ = co_await progress->meaningToKanjiLiterals();
    }
    const bool hasMeaningCard = meaningCardLiterals_->contains(target.literal);
    const QList<KanjiData> similar = content_->similarKanji(target.literal, intrusion::kSimilarLimit);
    // The look-alikes are excluded too, so the stroke search spends no results on kanji already on
    // offer.
    QSet<QString> excluded{target.literal};
    for (const KanjiData &k : similar) excluded.insert(k.literal);
    const QList<KanjiData> near = content_->kanjiNearStrokes(excluded, target.jlpt, target.strokes);
    const int rotation = random_->nextInt(4);
    co_return buildIntrusionQuestion(near, hasMeaningCard, similar, target, rotation);
}

}  // namespace mirelto
