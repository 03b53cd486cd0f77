#pragma once

// The questions of the compose game: which studied kanji may be asked (those built from 2 to 5
// distinct component forms, none of them the kanji itself), in which order they come, and the
// eight tiles of one question (the kanji's own forms plus distractors taken first from its
// look-alike kanji, then from the most frequent forms of its level).
//
// Runs on the main thread. The content repository answers synchronously; the progress
// repository is awaited. Nothing here catches: a failing query fails the call.

#include "data/content/content_models.h"
#include "domain/random_source.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace mirelto {

class ContentRepository;
class ProgressRepository;

inline constexpr int kComposeTileCount = 8;
inline constexpr int kComposeMinForms = 2;
inline constexpr int kComposeMaxForms = 5;
// Fewer studied targets than this and the game does not open.
inline constexpr int kComposeMinTargets = 4;
inline constexpr int kComposeSimilarLimit = 12;

struct ComposeQuestion {
    KanjiData target;
    QStringList components;  // the target's distinct forms, in its own order: one slot each
    QStringList tiles;       // exactly 8 different texts, shuffled
    bool operator==(const ComposeQuestion &) const = default;
};

// True when the kanji has 2 to 5 distinct component forms and its own literal is not among them.
bool isComposeTarget(const KanjiData &kanji);

// The question for `target`, or nullopt when it is no target or the look-alike kanji and the
// level's forms together cannot fill its tiles. Draws only from `random` (the tile shuffle).
std::optional<ComposeQuestion> buildComposeQuestion(const KanjiData &target,
                                                    const QList<KanjiData> &similar,
                                                    const QStringList &levelForms,
                                                    RandomSource &random);

// The distinct forms of a level's component lists, most frequent first, equal counts by text.
QStringList orderedLevelForms(const QList<QStringList> &componentLists);

class ComposeQuestionSource {
public:
    virtual ~ComposeQuestionSource() = default;
    virtual QCoro::Task<bool> isAvailable() = 0;
    // The next question in cursor order; excluded literals are tried last, not skipped.
    virtual QCoro::Task<std::optional<ComposeQuestion>> nextQuestion(QSet<QString> excludeLiterals = {}) = 0;
};

// Reads the studied kanji once, keeps them shuffled with a cursor that moves on with every
// question returned (reshuffled after the last one), and caches the ordered forms per level.
class ComposeGameService final : public ComposeQuestionSource {
public:
    // Both repositories must outlive the service. Construction reads nothing.
    ComposeGameService(ContentRepository &content, ProgressRepository &progress,
                       std::shared_ptr<RandomSource> random = makeSystemRandom());

    QCoro::Task<bool> isAvailable() override;
    QCoro::Task<std::optional<ComposeQuestion>> nextQuestion(QSet<QString> excludeLiterals = {}) override;

    // For checks: the target list in its current order (empty before the first use) and cursor.
    const QList<KanjiData> &targets() const { return targets_ ? *targets_ : empty_; }
    int cursor() const { return cursor_; }

private:
    QCoro::Task<const QList<KanjiData> *> ensureTargets();
    std::optional<ComposeQuestion> buildQuestion(const KanjiData &candidate);
    const QStringList &formsForLevel(int level);
    void shuffleTargets();

    ContentRepository *content_;
    ProgressRepository *progress_;
    std::shared_ptr<RandomSource> random_;
    std::optional<QList<KanjiData>> targets_;
    int cursor_ = 0;
    QHash<int, QStringList> levelForms_;
    static inline const QList<KanjiData> empty_{};
};

}  // namespace mirelto
