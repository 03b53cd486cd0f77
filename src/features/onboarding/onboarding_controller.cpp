/*
 * Drives the onboarding by guarded actions on one state value: each checks the step it belongs to,
 * then changes the state through `update`, which also tells the listener. The test path loads a
 * sample per level, builds questions about the kanji marked as known, evaluates the answers and
 * fills the grid's marks; the skipping path goes straight to an unmarked grid. Both paths share
 * `gridKanji`, a cache of full level lists that the questions, the evaluation and the grid all
 * read. Coroutines hold their own reference to `life_` and look at it after a wait, because the
 * controller may have been destroyed meanwhile.
 */
#include "features/onboarding/onboarding_controller.h"

#include "domain/errors.h"
#include "domain/meaning_display.h"
#include "domain/stable_hash.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

namespace mirelto {

QString onboardingMeaningText(const KanjiData &kanji) {
    return kanjiMeaningDisplay(kanji.meaningsEn, kanji.meaningsIt, kanji.meaningsItStatus)
        .meanings.join(QStringLiteral(", "));
}

// Meanings equal to one already listed are passed over, since the answer is checked by its text
// and two equal options could not be told apart. With a single distinct meaning in the level there
// is nothing to choose between, so no question results.
std::optional<VerificationQuestion> verificationQuestion(int level, const KanjiData &candidate,
                                                         const QList<KanjiData> &all) {
    const QString right = onboardingMeaningText(candidate);
    QStringList options{right};
    for (const KanjiData &other : all) {
        if (options.size() == 4) break;
        if (other.literal == candidate.literal) continue;
        const QString text = onboardingMeaningText(other);
        if (text.isEmpty() || text == right || options.contains(text)) continue;
        options << text;
    }
    if (options.size() < 2) return std::nullopt;
    // The remainder lies between 0 and size - 1, and the check above rules out a division by zero.
    // With four options A, B, C, D, where A is right, and a remainder of 1, the order becomes B,
    // C, D, A. The same literal with the same options gives the same order each time.
    const qsizetype start = qsizetype(stableHash(candidate.literal) % std::uint32_t(options.size()));
    const QStringList rotated = options.mid(start) + options.mid(0, start);
    return VerificationQuestion{level, candidate, rotated, right};
}

double onboardingTileWidth(double available, double maxTile, double spacing) {
    if (available <= 0 || maxTile <= 0) return 0;
    // n tiles of the greatest width and their n - 1 gaps cover the width once n >= (available +
    // spacing) / (maxTile + spacing). For 400, 120 and 8 that is 408 / 128 = 3.19, so 4 columns,
    // each (400 - 24) / 4 = 94 wide.
    const int columns = std::max(1, int(std::ceil((available + spacing) / (maxTile + spacing))));
    // Gaps wider than the space itself would give a negative width, so the result stops at zero.
    return std::max(0.0, (available - (columns - 1) * spacing) / columns);
}

// Reads only what the state already holds: a level whose full list is not in `gridKanji` gets no
// literals, which is why `evaluate` loads the lists first.
std::vector<PlacementLevelInput> placementInputs(const OnboardingState &state) {
    std::vector<PlacementLevelInput> inputs;
    for (int level : state.testLevels) {
        PlacementLevelInput in;
        in.jlpt = level;
        if (auto all = state.gridKanji.find(level); all != state.gridKanji.end())
            for (const KanjiData &k : all->second) in.literals << k.literal;
        if (auto sample = state.samples.find(level); sample != state.samples.end()) {
            for (const KanjiData &k : sample->second) {
                // A kanji repeated in the sample counts once. Self-known marks are taken over only
                // for sampled kanji.
                if (in.sampled.contains(k.literal)) continue;
                in.sampled << k.literal;
                if (state.selfKnown.contains(k.literal)) in.selfKnown.insert(k.literal);
            }
        }
        for (const VerificationQuestion &q : state.questions) {
            if (q.level != level) continue;
            // A question without an answer adds no entry, so it stays distinct from one answered
            // wrong.
            if (auto a = state.answers.find(q.kanji.literal); a != state.answers.end())
                in.verification.insert(q.kanji.literal, a.value());
        }
        inputs.push_back(std::move(in));
    }
    return inputs;
}

OnboardingController::OnboardingController(Deps deps) : deps_(std::move(deps)) {}

// Coroutines still waiting share this object and stop when they see the flag, before they reach a
// member of the destroyed controller.
OnboardingController::~OnboardingController() { life_->alive = false; }

// The order matters: the change comes first, the derived loading flag next and the listener last,
// so the listener sees a consistent state.
void OnboardingController::update(const std::function<void(OnboardingState &)> &change) {
    change(state_);
    refreshGridLoading(state_);
    if (changed_) changed_();
}

void OnboardingController::refreshGridLoading(OnboardingState &s) const {
    // Derived from the set of running loads and the selected level, so a change to `gridLoads_`
    // shows only after the next `update`.
    s.gridLoading = gridLoads_.count(s.gridLevel) > 0;
}

void OnboardingController::enterGoal(OnboardingState &s) {
    // The day is fixed on entry, so the picker's bounds don't move if midnight passes while the
    // goal step is open.
    goalDay_ = toLocalDateTime(deps_.clock()).date();
    s.step = OnboardingStep::goal;
}

// ---- welcome, kana, goal ----

void OnboardingController::start() {
    if (state_.step != OnboardingStep::welcome) return;
    update([](OnboardingState &s) { s.step = OnboardingStep::kana; });
}

void OnboardingController::back() {
    // While the test is loading or being evaluated, or the finish is saving, a step back would let
    // the coroutine's result land on a different step.
    if (state_.testBusy || state_.saving) return;
    switch (state_.step) {
    case OnboardingStep::kana:
        update([](OnboardingState &s) { s.step = OnboardingStep::welcome; });
        break;
    case OnboardingStep::goal:
        update([](OnboardingState &s) { s.step = OnboardingStep::kana; });
        break;
    case OnboardingStep::placement:
        update([this](OnboardingState &s) {
            // Goes back one test level at a time, and to the goal only from the first: from index
            // 2 it takes three presses.
            if (s.levelIndex <= 0) enterGoal(s);
            else --s.levelIndex;
        });
        break;
    case OnboardingStep::grid:
        update([this](OnboardingState &s) {
            // No result and no samples mean the grid was reached by skipping the test, so there is
            // no placement step to return to. Otherwise the last test level is shown again, not
            // the questions.
            if (!s.placementResult && s.samples.empty()) {
                enterGoal(s);
            } else {
                s.levelIndex = std::max(0, int(s.testLevels.size()) - 1);
                s.step = OnboardingStep::placement;
            }
        });
        break;
    default: break;
    }
}

void OnboardingController::chooseKanaScope(KanaScope scope) {
    if (state_.step != OnboardingStep::kana) return;
    update([scope](OnboardingState &s) {
        // `kanaAnswer` records that a choice was made, which `kanaScope` alone can't tell because
        // it starts as `none`; `continueFromKana` depends on it.
        s.kanaAnswer = scope;
        s.kanaScope = scope;
        if (scope == KanaScope::all) s.targetLevel = 5;
    });
}

void OnboardingController::continueFromKana() {
    if (state_.step != OnboardingStep::kana || !state_.kanaAnswer) return;
    update([this](OnboardingState &s) { enterGoal(s); });
}

void OnboardingController::setTargetLevel(int level) {
    if (state_.step != OnboardingStep::goal || !AppConfig::isValidTargetLevel(level)) return;
    update([level](OnboardingState &s) { s.targetLevel = level; });
}

void OnboardingController::setExamDate(QDate date) {
    if (state_.step != OnboardingStep::goal || !date.isValid()) return;
    update([date](OnboardingState &s) { s.examDate = date; });
}

void OnboardingController::clearExamDate() {
    if (state_.step != OnboardingStep::goal) return;
    update([](OnboardingState &s) { s.examDate.reset(); });
}

void OnboardingController::setDailyMinutes(int minutes) {
    if (state_.step != OnboardingStep::goal) return;
    if (minutes != 10 && minutes != 20 && minutes != 30) return;
    update([minutes](OnboardingState &s) { s.dailyMinutes = minutes; });
}

QDate OnboardingController::examPickerInitial() const {
    if (state_.examDate) return *state_.examDate;
    // The clock stands in when the goal step has not been entered yet.
    const QDate today = goalDay_ ? *goalDay_ : toLocalDateTime(deps_.clock()).date();
    return today.addDays(30);
}

QDate OnboardingController::examPickerFirst() const {
    const QDate today = goalDay_ ? *goalDay_ : toLocalDateTime(deps_.clock()).date();
    return QDate(today.year(), 1, 1);
}

QDate OnboardingController::examPickerLast() const {
    const QDate today = goalDay_ ? *goalDay_ : toLocalDateTime(deps_.clock()).date();
    return QDate(today.year() + 5, 1, 1);
}

// ---- test ----

QCoro::Task<> OnboardingController::startTest() {
    if (state_.step != OnboardingStep::goal || state_.testBusy) co_return;
    // Handed over before `testBusy` is set, because `skipTest` refuses to run while it is.
    if (state_.kanaScope == KanaScope::all) {
        co_await skipTest();
        co_return;
    }
    auto life = life_;
    update([](OnboardingState &s) { s.testBusy = true; });
    try {
        const std::vector<int> levels = placementLevels(state_.targetLevel);
        // The samples gather in a local map, so a failure at the second level leaves the state's
        // samples as they were.
        std::map<int, QList<KanjiData>> samples;
        for (int level : levels) {
            QList<KanjiData> sample = co_await deps_.levelKanji(level, kPlacementSampleSize);
            if (!life->alive) co_return;
            samples[level] = std::move(sample);
        }
        update([&](OnboardingState &s) {
            s.testLevels = levels;
            s.samples = std::move(samples);
            // The marks belonged to the earlier samples, so they go together with them.
            s.selfKnown.clear();
            s.levelIndex = 0;
            s.testBusy = false;
            s.step = OnboardingStep::placement;
        });
    } catch (...) {
        if (!life->alive) co_return;
        qDebug().noquote() << QStringLiteral("Test d'ingresso non disponibile: ") + describeCurrentException();
        update([](OnboardingState &s) { s.testBusy = false; });
    }
}

QCoro::Task<> OnboardingController::skipTest() {
    if (state_.step != OnboardingStep::goal || state_.testBusy) co_return;
    std::vector<int> levels;
    try {
        // Computed before the state is touched: if it throws, the goal step stays as it is.
        levels = placementLevels(state_.targetLevel);
    } catch (...) {
        qDebug().noquote() << QStringLiteral("Griglia non disponibile: ") + describeCurrentException();
        co_return;
    }
    // Clears all that an earlier test left behind. An old result would otherwise be passed to
    // `complete`, and old samples would make `back` lead to the placement step. `front` relies on
    // at least one level being returned.
    update([&](OnboardingState &s) {
        s.testLevels = levels;
        s.samples.clear();
        s.selfKnown.clear();
        s.gridKnown.clear();
        s.gridKanji.clear();
        s.placementResult.reset();
        s.questions.clear();
        s.answers.clear();
        s.gridLevel = levels.front();
        s.step = OnboardingStep::grid;
    });
    co_await loadGridLevel(state_.gridLevel);
}

void OnboardingController::togglePlacement(const QString &literal) {
    if (state_.step != OnboardingStep::placement || state_.testBusy) return;
    update([&](OnboardingState &s) {
        // `remove` returns true when the literal was in the set, so one call both tests and
        // unmarks it.
        if (!s.selfKnown.remove(literal)) s.selfKnown.insert(literal);
    });
}

QCoro::Task<> OnboardingController::nextPlacementLevel() {
    if (state_.step != OnboardingStep::placement || state_.testBusy) co_return;
    if (!isLastTestLevel()) {
        update([](OnboardingState &s) { ++s.levelIndex; });
        co_return;
    }
    auto life = life_;
    // Busy from the first wait on, so a second press neither builds the questions twice nor
    // runs the evaluation twice.
    update([](OnboardingState &s) { s.testBusy = true; });
    try {
        co_await buildVerifications();
        if (!life->alive) co_return;
    } catch (...) {
        if (!life->alive) co_return;
        qDebug().noquote() << QStringLiteral("Test d'ingresso non disponibile: ") + describeCurrentException();
        update([](OnboardingState &s) { s.testBusy = false; });
        co_return;
    }
    // Without a question there is nothing to verify, and the evaluation follows directly.
    // `testBusy` is still set at that point, so no press can slip in between.
    if (!state_.questions.isEmpty()) {
        update([](OnboardingState &s) {
            s.questionIndex = 0;
            s.selectedOption.reset();
            s.testBusy = false;
            s.step = OnboardingStep::verification;
        });
        co_return;
    }
    co_await evaluate();
}

// Serves the cached list, or fetches and stores it. It has no catch, so a failure reaches the
// calling coroutine. The list is returned even if the controller died meanwhile, so callers test
// their own `life` before going on.
QCoro::Task<QList<KanjiData>> OnboardingController::fullLevel(int level) {
    // A copy: `co_return` of a named list would move the stored one out.
    if (auto it = state_.gridKanji.find(level); it != state_.gridKanji.end())
        co_return QList<KanjiData>(it->second);
    auto life = life_;
    QList<KanjiData> all = co_await deps_.levelKanji(level, std::nullopt);
    if (life->alive) {
        update([&](OnboardingState &s) { s.gridKanji[level] = all; });
    }
    co_return all;
}

// For each level, takes the first `kVerifiedPerLevel` sampled kanji marked as known: with 8 marks
// out of 15, the first 5 in sample order. A candidate that yields no question is not replaced by
// the next mark. Questions reach the state only once every level is done.
QCoro::Task<> OnboardingController::buildVerifications() {
    auto life = life_;
    update([](OnboardingState &s) {
        s.questions.clear();
        s.answers.clear();
    });
    QList<VerificationQuestion> questions;
    // A copy, so the loop does not iterate over a member of the state across its waits.
    const std::vector<int> levels = state_.testLevels;
    for (int level : levels) {
        const QList<KanjiData> all = co_await fullLevel(level);
        if (!life->alive) co_return;
        QList<KanjiData> candidates;
        if (auto sample = state_.samples.find(level); sample != state_.samples.end())
            for (const KanjiData &k : sample->second)
                if (candidates.size() < kVerifiedPerLevel && state_.selfKnown.contains(k.literal))
                    candidates << k;
        for (const KanjiData &c : candidates)
            if (auto q = verificationQuestion(level, c, all)) questions << *q;
    }
    update([&](OnboardingState &s) { s.questions = std::move(questions); });
}

void OnboardingController::chooseOption(int index) {
    // The first choice is final: once an option is selected, further presses are ignored until the
    // next question clears it.
    if (state_.step != OnboardingStep::verification || state_.selectedOption) return;
    const VerificationQuestion *q = currentQuestion();
    if (!q || index < 0 || index >= q->options.size()) return;
    const QString literal = q->kanji.literal;
    // Compared by text, because the rotation moves the right option away from a fixed index.
    const bool right = q->options.at(index) == q->answer;
    update([&](OnboardingState &s) {
        s.selectedOption = index;
        s.answers.insert(literal, right);
    });
}

QCoro::Task<> OnboardingController::nextVerification() {
    // Moving on needs an answer. The busy test stops a second press during the evaluation, when
    // the step is still `verification`.
    if (state_.step != OnboardingStep::verification || !state_.selectedOption || state_.testBusy) co_return;
    if (!isLastQuestion()) {
        update([](OnboardingState &s) {
            ++s.questionIndex;
            s.selectedOption.reset();
        });
        co_return;
    }
    co_await evaluate();
}

QCoro::Task<> OnboardingController::evaluate() {
    auto life = life_;
    update([](OnboardingState &s) { s.testBusy = true; });
    try {
        const std::vector<int> levels = state_.testLevels;
        // `placementInputs` reads the full lists from `gridKanji`, so each level must be there
        // first. Those already fetched for the questions come from the cache.
        for (int level : levels) {
            co_await fullLevel(level);
            if (!life->alive) co_return;
        }
        const PlacementResult result = evaluatePlacement(placementInputs(state_));
        update([&](OnboardingState &s) {
            s.placementResult = result;
            const QStringList known = result.knownLiterals();
            // The marks are replaced, not merged, so those made by hand on an earlier visit to the
            // grid give way to the new result.
            s.gridKnown = QSet<QString>(known.cbegin(), known.cend());
            s.gridLevel = s.testLevels.empty() ? 5 : s.testLevels.front();
            s.testBusy = false;
            s.step = OnboardingStep::grid;
        });
    } catch (...) {
        if (!life->alive) co_return;
        qDebug().noquote() << QStringLiteral("Test d'ingresso non disponibile: ") + describeCurrentException();
        // The step and the selected option stay, so the same button can start the evaluation
        // again.
        update([](OnboardingState &s) { s.testBusy = false; });
        co_return;
    }
    co_await loadGridLevel(state_.gridLevel);
}

// ---- grid ----

QCoro::Task<> OnboardingController::loadGridLevel(int level) {
    // Tests for the entry, not its content: a level loaded as an empty list is not fetched again,
    // while a failed one has no entry and can be retried.
    if (state_.gridKanji.count(level) || gridLoads_.count(level)) co_return;
    auto life = life_;
    gridLoads_.insert(level);
    // Changes nothing itself, but recomputes `gridLoading` from the level just added and notifies
    // the listener.
    update([](OnboardingState &) {});
    try {
        QList<KanjiData> all = co_await deps_.levelKanji(level, std::nullopt);
        if (!life->alive) co_return;
        // Removed before `update`, so the loading flag drops in the same notification that brings
        // the list. The list is stored under its own level, so it lands correctly even if another
        // level has been selected since.
        gridLoads_.erase(level);
        update([&](OnboardingState &s) { s.gridKanji[level] = std::move(all); });
    } catch (...) {
        if (!life->alive) co_return;
        qDebug().noquote() << QStringLiteral("Griglia non disponibile: ") + describeCurrentException();
        gridLoads_.erase(level);
        update([](OnboardingState &) {});
    }
}

QCoro::Task<> OnboardingController::chooseGridLevel(int level) {
    if (state_.step != OnboardingStep::grid) co_return;
    // Only levels of the current test can be shown.
    if (std::find(state_.testLevels.begin(), state_.testLevels.end(), level) == state_.testLevels.end())
        co_return;
    // The level is selected before its load, so `gridLoading` describes the new level from the
    // first notification on.
    update([level](OnboardingState &s) { s.gridLevel = level; });
    co_await loadGridLevel(level);
}

void OnboardingController::toggleGrid(const QString &literal) {
    if (state_.step != OnboardingStep::grid) return;
    update([&](OnboardingState &s) {
        if (!s.gridKnown.remove(literal)) s.gridKnown.insert(literal);
    });
}

QCoro::Task<> OnboardingController::finish() {
    if (state_.step != OnboardingStep::grid || state_.saving) co_return;
    auto life = life_;
    // Leaving the grid step also makes `toggleGrid` refuse presses, so the marks can't change
    // while they are being saved.
    update([](OnboardingState &s) {
        s.saving = true;
        s.step = OnboardingStep::saving;
    });
    try {
        if (deps_.prepareFinish) {
            co_await deps_.prepareFinish();
            if (!life->alive) co_return;
        }
        // One reading of the clock is the time of every write of the finish.
        const Instant now = deps_.clock();
        AppSettings settings;
        settings.targetLevel = state_.targetLevel;
        if (state_.examDate)
            settings.examDate = localInstant(state_.examDate->year(), state_.examDate->month(),
                                             state_.examDate->day());
        settings.dailyMinutes = state_.dailyMinutes;
        settings.themeMode = AppThemeMode::system;
        settings.japaneseFontScale = 1.0;
        settings.onboardingCompleted = false;
        settings.reduceAnimations = false;
        settings.kanaScope = state_.kanaScope;
        settings.contentVersion.reset();
        settings.lastExportAt.reset();
        // Passes the marks of all levels, not just the one on show, and an empty placement when
        // the test was skipped.
        co_await deps_.complete(state_.gridKnown, now, state_.placementResult, settings);
        if (!life->alive) co_return;
    } catch (...) {
        if (!life->alive) co_return;
        qDebug().noquote() << QStringLiteral("Configurazione iniziale non salvata: ") + describeCurrentException();
        // The grid is restored before the hook runs, so the hook already finds a state from which
        // `finish` can be pressed again. After a success the step stays `saving`, and a further
        // press does nothing.
        update([](OnboardingState &s) {
            s.saving = false;
            s.step = OnboardingStep::grid;
        });
        if (auto failed = finishFailed_) failed();
        co_return;
    }
    // The hook may end this controller's life (the screen is left): a copy runs it.
    if (auto done = finished_) done();
}

// ---- views ----

bool OnboardingController::isLastTestLevel() const {
    // With three levels, index 2 is the last. An empty list gives -1 and so counts as being at the
    // last level.
    return state_.levelIndex >= int(state_.testLevels.size()) - 1;
}

bool OnboardingController::isLastQuestion() const {
    return state_.questionIndex >= int(state_.questions.size()) - 1;
}

const QList<KanjiData> *OnboardingController::currentSample() const {
    // Points into the state, so the pointer must not be kept across a change of the samples.
    if (state_.levelIndex < 0 || state_.levelIndex >= int(state_.testLevels.size())) return nullptr;
    auto it = state_.samples.find(state_.testLevels[state_.levelIndex]);
    return it == state_.samples.end() ? nullptr : &it->second;
}

const VerificationQuestion *OnboardingController::currentQuestion() const {
    if (state_.questionIndex < 0 || state_.questionIndex >= state_.questions.size()) return nullptr;
    return &state_.questions[state_.questionIndex];
}

const QList<KanjiData> *OnboardingController::gridList() const {
    // Null means the level has not been loaded, whereas an empty list means it was loaded and
    // holds no kanji.
    auto it = state_.gridKanji.find(state_.gridLevel);
    return it == state_.gridKanji.end() ? nullptr : &it->second;
}

}  // namespace mirelto
