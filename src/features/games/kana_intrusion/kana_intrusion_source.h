#pragma once

// The question source of the kana intruder: a romaji sound and four kana of one script, one of
// which is read that way. Targets are the learner's kana with a sound-to-kana card within the
// kana scope; the source keeps its shuffled order and cursor from one round to the next.

#include "domain/kana_scope.h"
#include "domain/kana_table.h"
#include "domain/random_source.h"
#include "features/games/common/intrusion_round.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

namespace mirelto {

class ProgressRepository;

struct KanaIntrusionQuestion {
    KanaEntry target;
    QList<KanaEntry> options;  // four kana of the target's script, the target among them

    QString targetKey() const { return target.literal; }
    bool operator==(const KanaIntrusionQuestion &) const = default;
};

// Fewer targets than this and the game does not open.
inline constexpr int kKanaIntrusionMinTargets = 4;

// Excluded targets only reorder the walk: a recent target comes back when nothing else is left.
class KanaIntrusionQuestionSource : public IntrusionQuestionSourceBase<KanaIntrusionQuestion> {};

// Repository failures propagate to the caller; a load that failed is tried again next time.
class KanaIntrusionGameService final : public KanaIntrusionQuestionSource {
public:
    // The repository must outlive the service.
    KanaIntrusionGameService(ProgressRepository &progress, KanaScope scope,
                             std::shared_ptr<RandomSource> random = makeSystemRandom());

    QCoro::Task<bool> isAvailable() override;
    QCoro::Task<std::optional<KanaIntrusionQuestion>> nextQuestion(
        QSet<QString> excludeLiterals = {}) override;

private:
    QCoro::Task<const QList<KanaEntry> *> ensureTargets();

    ProgressRepository *progress_;
    KanaScope scope_;
    std::shared_ptr<RandomSource> random_;
    std::optional<QList<KanaEntry>> targets_;
    QSet<QString> introducedKeys_;
    int cursor_ = 0;
};

// The kana that may be asked: in table order, with a sound-to-kana card, in scope, and never
// ぢ or づ (their sound is the one of じ and ず, so a romaji prompt cannot tell them apart).
QList<KanaEntry> kanaIntrusionTargets(const QSet<QString> &soundKeys, KanaScope scope);

}  // namespace mirelto
