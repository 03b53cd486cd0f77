#pragma once

// Where the kanji intruder's questions come from. The studied kanji are visited in a shuffled
// order, one pass after another (each pass reshuffled); content is loaded in batches of 16
// literals, a batch only when the previous one gave no question. The order and the set of
// meaning-card literals are read from the store once per service: kanji studied later join when
// the service is made again (its provider rebuilds after an import, a reset or a new
// onboarding, not with a settings save). Repository failures propagate.

#include "data/content/content_repository.h"
#include "data/progress/progress_repository.h"
#include "domain/random_source.h"
#include "features/games/intrusion/intrusion_question.h"

#include <QStringList>

#include <memory>
#include <optional>

namespace mirelto {

class IntrusionGameService final : public IntrusionQuestionSource {
public:
    IntrusionGameService(std::shared_ptr<ContentRepository> content, std::shared_ptr<ProgressRepository> progress,
                         std::shared_ptr<RandomSource> random);

    // At least three studied kanji (counted afresh each time).
    QCoro::Task<bool> isAvailable() override;
    // A question on a kanji outside `excludeLiterals`; when there is none, one more search
    // without the exclusion. None when no studied kanji yields three acceptable intruders.
    QCoro::Task<std::optional<IntrusionQuestion>> nextQuestion(QSet<QString> excludeLiterals = {}) override;

private:
    QCoro::Task<std::optional<IntrusionQuestion>> findQuestion(QSet<QString> exclude);
    QCoro::Task<> ensureOrder();
    QCoro::Task<std::optional<IntrusionQuestion>> buildQuestion(KanjiData target);
    void shuffle(QStringList &list);

    std::shared_ptr<ContentRepository> content_;
    std::shared_ptr<ProgressRepository> progress_;
    std::shared_ptr<RandomSource> random_;
    std::optional<QStringList> order_;
    int cursor_ = 0;
    std::optional<QSet<QString>> meaningCardLiterals_;
};

}  // namespace mirelto
