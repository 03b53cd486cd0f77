/*
 * Picks the next studied kanji that can be asked and makes its tiles. nextQuestion() loads the
 * targets on first use, walks them from the cursor and tries each with buildQuestion(), which
 * gathers look-alikes and level forms for buildComposeQuestion(). The target list, cursor and form
 * cache last as long as the service, so a later round goes on where the earlier one stopped.
 */
#include "features/games/compose/compose_question.h"

#include "data/content/content_repository.h"
#include "data/progress/progress_repository.h"
#include "domain/meaning_display.h"

#include <QCoro/QCoroFuture>

#include <algorithm>
#include <utility>

namespace mirelto {

namespace {

// Shuffles from the end: each step swaps a random position below n into n - 1, which then stays
// fixed. Lists of 0 or 1 items draw nothing from `random`.
template <class T>
void shuffleList(QList<T> &list, RandomSource &random) {
    for (qsizetype n = list.size(); n >= 2; --n)
        list.swapItemsAt(random.nextInt(static_cast<int>(n)), n - 1);
}

// Appends new forms from `candidates` until `out` holds `needed`; skips empty and used forms.
template <class Range>
bool fillDistractors(const Range &candidates, int needed, QSet<QString> &used, QStringList &out) {
    for (const QString &component : candidates) {
        if (out.size() >= needed) return true;
        // Compared by display form, so two components that are shown alike give one tile.
        QString form = componentDisplayForm(component);
        if (form.isEmpty() || used.contains(form)) continue;
        used.insert(form);
        out.push_back(std::move(form));
    }
    return out.size() >= needed;
}

}  // namespace

bool isComposeTarget(const KanjiData &kanji) {
    const QStringList forms = distinctComponentForms(kanji.components);
    return forms.size() >= kComposeMinForms && forms.size() <= kComposeMaxForms &&
           !forms.contains(kanji.literal);
}

std::optional<ComposeQuestion> buildComposeQuestion(const KanjiData &target,
                                                    const QList<KanjiData> &similar,
                                                    const QStringList &levelForms,
                                                    RandomSource &random) {
    if (!isComposeTarget(target)) return std::nullopt;
    const QStringList answer = distinctComponentForms(target.components);
    // A target with 3 forms needs 5 distractors; the limits of 2 and 5 forms give 6 and 3.
    const int needed = kComposeTileCount - static_cast<int>(answer.size());
    if (needed < 0) return std::nullopt;

    // Starts with the answer's forms: a distractor equal to one of them would be a second copy
    // that the controller's check accepts as right.
    QSet<QString> used(answer.cbegin(), answer.cend());
    QStringList distractors;
    bool full = needed == 0;
    for (const KanjiData &k : similar) {
        if (full) break;
        full = fillDistractors(k.components, needed, used, distractors);
    }
    // Reached only when the look-alikes ran out. The distractors found so far stay, and the
    // level's forms fill the rest.
    if (!full) full = fillDistractors(levelForms, needed, used, distractors);
    if (!full) return std::nullopt;

    QStringList tiles = answer + distractors;
    // The only draw from `random`, made once the tiles are complete, so a target that fails leaves
    // the random sequence untouched.
    shuffleList(tiles, random);
    return ComposeQuestion{target, answer, std::move(tiles)};
}

// A form counts once per occurrence, so lists A, B and A, C give A with 2, then B and C with 1
// each. Hash keys come in no fixed order; the tie by text makes the result repeatable.
QStringList orderedLevelForms(const QList<QStringList> &componentLists) {
    QHash<QString, int> counts;
    for (const QStringList &list : componentLists)
        for (const QString &c : list) ++counts[componentDisplayForm(c)];
    QStringList forms = counts.keys();
    // QString's operator< compares code units, which is the order the forms are ranked in.
    std::sort(forms.begin(), forms.end(), [&](const QString &a, const QString &b) {
        const int ca = counts.value(a), cb = counts.value(b);
        return ca != cb ? ca > cb : a < b;
    });
    return forms;
}

ComposeGameService::ComposeGameService(ContentRepository &content, ProgressRepository &progress,
                                       std::shared_ptr<RandomSource> random)
    : content_(&content), progress_(&progress), random_(std::move(random)) {}

void ComposeGameService::shuffleTargets() {
    shuffleList(*targets_, *random_);
    cursor_ = 0;
}

// An empty result is stored too, so a learner without targets does not cause a new read on each
// call. The targets stay fixed from then on, even if more kanji are studied while the service
// lives.
QCoro::Task<const QList<KanjiData> *> ComposeGameService::ensureTargets() {
    if (targets_) co_return &*targets_;
    const QSet<QString> studied = co_await progress_->studiedKanjiLiterals();
    QStringList literals(studied.cbegin(), studied.cend());
    // The set has no order of its own; a sorted read keeps the loaded list independent of it
    // before the shuffle.
    literals.sort();
    QList<KanjiData> kept;
    for (KanjiData &k : content_->kanjiByLiterals(literals))
        if (isComposeTarget(k)) kept.push_back(std::move(k));
    targets_ = std::move(kept);
    shuffleTargets();
    co_return &*targets_;
}

QCoro::Task<bool> ComposeGameService::isAvailable() {
    const QList<KanjiData> *targets = co_await ensureTargets();
    co_return targets->size() >= kComposeMinTargets;
}

// The reference points into the hash and may dangle after a later insert, so use it before asking
// for another level.
const QStringList &ComposeGameService::formsForLevel(int level) {
    auto it = levelForms_.find(level);
    if (it == levelForms_.end())
        it = levelForms_.insert(level, orderedLevelForms(content_->componentsForLevel(level)));
    return *it;
}

std::optional<ComposeQuestion> ComposeGameService::buildQuestion(const KanjiData &candidate) {
    const QList<KanjiData> similar = content_->similarKanji(candidate.literal, kComposeSimilarLimit);
    const QStringList &forms = formsForLevel(candidate.jlpt);
    return buildComposeQuestion(candidate, similar, forms, *random_);
}

// With 5 targets, the cursor at 3 and the target at 3 excluded, the order tried is 4, 0, 1, 2, 3.
// The excluded one can thus still come back when no other target yields a question.
QCoro::Task<std::optional<ComposeQuestion>> ComposeGameService::nextQuestion(QSet<QString> excludeLiterals) {
    co_await ensureTargets();
    const int n = static_cast<int>(targets_->size());
    if (n == 0) co_return std::nullopt;

    QList<int> order;
    QList<int> excluded;
    for (int i = 0; i < n; ++i) {
        const int pos = (cursor_ + i) % n;
        if (excludeLiterals.contains((*targets_)[pos].literal)) excluded.push_back(pos);
        else order.push_back(pos);
    }
    order += excluded;

    for (const int pos : order) {
        std::optional<ComposeQuestion> q = buildQuestion((*targets_)[pos]);
        if (!q) continue;
        // Moves past the returned target, not by one step, so candidates that failed on the way
        // are passed over as well.
        cursor_ = (pos + 1) % n;
        // Position 0 means the last target was just used. The question holds its own copy of the
        // kanji, so reshuffling the list does not change it.
        if (cursor_ == 0) shuffleTargets();
        co_return q;
    }
    co_return std::nullopt;
}

}  // namespace mirelto
