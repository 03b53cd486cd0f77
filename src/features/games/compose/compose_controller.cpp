/*
 * Runs a round as a chain of states: an action copies the current ComposeUiState, edits the copy
 * and hands it to setState, which stores it and calls the listener. build() has to finish first,
 * since moves are refused until there is a state. From then on placeTile leads to check() when the
 * last slot fills, check() to complete() when no tile is wrong, and next() to a new question or to
 * finish(). The Life block is shared with the waiting coroutines: it tells them whether the
 * controller still exists and closes the board while an answer is being recorded.
 */
#include "features/games/compose/compose_controller.h"

#include "domain/auto_rating.h"

namespace mirelto {

// Kept apart from the controller and held by shared_ptr: a coroutine copies the pointer before it
// waits, so it can still read `alive` after the controller is destroyed.
struct ComposeController::Life {
    bool alive = true;
    bool busy = false;
};

namespace {

constexpr int kRecentTargets = 1;

// Clears the flag in its destructor, so a recording that throws opens the board again just as a
// normal return does. The flag must outlive the scope: complete() declares its `life` copy first,
// and locals are destroyed in reverse order.
class BusyScope {
public:
    explicit BusyScope(bool &flag) : flag_(flag) { flag_ = true; }
    ~BusyScope() { flag_ = false; }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

private:
    bool &flag_;
};

}  // namespace

bool ComposeUiState::allSlotsFilled() const {
    // Without this a state with no slots would count as filled.
    if (slotTiles.isEmpty()) return false;
    for (const auto &s : slotTiles)
        if (!s) return false;
    return true;
}

ComposeRoundResult ComposeUiState::result() const {
    return {composed, firstTry, completed, composedKanji};
}

// Starts from a default state, so errors, wrong tiles, rating and the surrendered mark belong to
// one question, while the counters, composed kanji and stamps belong to the round.
ComposeUiState ComposeUiState::playingFor(const ComposeQuestion &question, const ComposeUiState &round) {
    ComposeUiState s;
    s.phase = ComposePhase::playing;
    s.question = question;
    // Each element starts as nullopt: a question with 3 components opens with 3 empty slots.
    s.slotTiles = QList<std::optional<QString>>(question.components.size());
    s.reserve = question.tiles;
    s.completed = round.completed;
    s.composed = round.composed;
    s.firstTry = round.firstTry;
    s.composedKanji = round.composedKanji;
    s.newStamps = round.newStamps;
    return s;
}

ComposeUiState ComposeUiState::playingFor(const ComposeQuestion &question) {
    return playingFor(question, ComposeUiState{});
}

ComposeController::ComposeController(std::shared_ptr<ComposeQuestionSource> source,
                                     ComposeAnswerRecorder persist, Clock clock)
    : source_(std::move(source)),
      persist_(std::move(persist)),
      clock_(std::move(clock)),
      life_(std::make_shared<Life>()) {}

ComposeController::~ComposeController() { life_->alive = false; }

bool ComposeController::isBusy() const { return life_->busy; }

void ComposeController::setState(ComposeUiState state) {
    state_ = std::move(state);
    if (listener_) listener_(*state_);
}

// Sets the state without calling the listener: build() hands the state back as its result, and
// next() calls the listener itself. The time that complete() measures starts here.
void ComposeController::showQuestion(const ComposeQuestion &question, const ComposeUiState &round) {
    questionShownAt_ = clock_();
    recentTargets_.push_back(question.target.literal);
    while (recentTargets_.size() > kRecentTargets) recentTargets_.pop_front();
    state_ = ComposeUiState::playingFor(question, round);
}

QCoro::Task<ComposeUiState> ComposeController::build() {
    auto life = life_;
    const bool available = co_await source_->isAvailable();
    // Checked before any member is touched, as the controller may have been destroyed during the
    // wait. The same check follows the other waits.
    if (!life->alive) co_return ComposeUiState::unavailable();
    if (!available) {
        state_ = ComposeUiState::unavailable();
        co_return ComposeUiState::unavailable();
    }
    const std::optional<ComposeQuestion> question = co_await source_->nextQuestion();
    if (!life->alive) co_return ComposeUiState::unavailable();
    if (!question) {
        state_ = ComposeUiState::unavailable();
        co_return ComposeUiState::unavailable();
    }
    showQuestion(*question, ComposeUiState{});
    // A copy: the task's return moves from what it is given, and state_ must stay.
    ComposeUiState shown = *state_;
    co_return shown;
}

// False before build() has set a state, outside the playing phase and while a recording is
// pending.
bool ComposeController::acceptsMoves() const {
    return state_ && state_->phase == ComposePhase::playing && !life_->busy;
}

QCoro::Task<> ComposeController::placeTile(QString tile) {
    if (!acceptsMoves()) co_return;
    ComposeUiState s = *state_;
    const qsizetype inReserve = s.reserve.indexOf(tile);
    if (inReserve < 0) co_return;
    qsizetype slot = -1;
    for (qsizetype i = 0; i < s.slotTiles.size(); ++i) {
        if (!s.slotTiles[i]) {
            slot = i;
            break;
        }
    }
    // The board can be full while still playing: when recording fails, the state stays as it was.
    // A further tile then has no place until one is taken back.
    if (slot < 0) co_return;
    s.slotTiles[slot] = tile;
    s.reserve.removeAt(inReserve);
    // The marks of the last failed check last only until the next accepted move.
    s.wrongTiles.clear();
    setState(std::move(s));
    if (state_->allSlotsFilled()) co_await check();
}

void ComposeController::removeTile(int index) {
    if (!acceptsMoves()) return;
    if (index < 0 || index >= state_->slotTiles.size() || !state_->slotTiles[index]) return;
    ComposeUiState s = *state_;
    s.reserve.push_back(*s.slotTiles[index]);
    s.slotTiles[index].reset();
    s.wrongTiles.clear();
    setState(std::move(s));
}

// Membership is enough because the tiles of a question all differ and a placed tile leaves the
// reserve: as many expected tiles as there are slots must be the whole answer. With components A,
// B, C and slots C, A, X, only X goes back, the third slot empties and errors rises by 1.
QCoro::Task<> ComposeController::check() {
    ComposeUiState s = *state_;
    const QStringList &expected = s.question->components;
    QStringList wrong;
    for (auto &slot : s.slotTiles) {
        if (slot && !expected.contains(*slot)) {
            wrong.push_back(*slot);
            slot.reset();
        }
    }
    if (wrong.isEmpty()) {
        co_await complete(false);
        co_return;
    }
    s.reserve += wrong;
    s.errors += 1;
    s.wrongTiles = QSet<QString>(wrong.cbegin(), wrong.cend());
    setState(std::move(s));
}

QCoro::Task<> ComposeController::surrender() {
    if (!acceptsMoves()) co_return;
    co_await complete(true);
}

QCoro::Task<> ComposeController::complete(bool surrendered) {
    if (!state_ || !state_->question || life_->busy) co_return;
    auto life = life_;
    BusyScope busy(life->busy);
    // placeTile, removeTile and surrender refuse while busy, so this snapshot still matches the
    // board when the recording returns.
    const ComposeUiState before = *state_;
    const Instant now = clock_();
    Micros elapsed = questionShownAt_ ? now - *questionShownAt_ : Micros::zero();
    // The clock may read earlier than when the question was shown; such a span counts as zero.
    if (elapsed < Micros::zero()) elapsed = Micros::zero();
    const Rating rating = autoRatingForCompose(elapsed, before.errors, surrendered);
    const QString literal = before.question->target.literal;

    // If this throws, nothing below runs: the question stays open, no counter moves, and the
    // action can be tried again.
    const std::optional<StampRecord> stamp = co_await persist_(literal, !surrendered, elapsed, now, rating);
    if (!life->alive) co_return;

    ComposeUiState s = before;
    s.phase = ComposePhase::solved;
    // A given-up question shows the full answer in the slots, whatever was placed before.
    if (surrendered) {
        s.slotTiles.clear();
        for (const QString &c : before.question->components) s.slotTiles.push_back(c);
    }
    s.reserve.clear();
    s.wrongTiles.clear();
    s.surrendered = surrendered;
    s.rating = rating;
    s.completed += 1;
    // A kanji composed after 2 failed checks raises completed and composed but not firstTry; a
    // given-up one raises completed only.
    if (!surrendered) {
        s.composed += 1;
        if (before.errors == 0) s.firstTry += 1;
        if (!s.composedKanji.contains(literal)) s.composedKanji.push_back(literal);
    }
    if (stamp) s.newStamps.push_back(*stamp);
    // The listener runs while isBusy() is still true, because the busy scope ends only when this
    // coroutine does.
    setState(std::move(s));
}

QCoro::Task<> ComposeController::next() {
    if (!state_ || state_->phase != ComposePhase::solved) co_return;
    if (state_->completed >= kComposeRoundLength) {
        finish();
        co_return;
    }
    auto life = life_;
    const QSet<QString> exclude(recentTargets_.cbegin(), recentTargets_.cend());
    std::optional<ComposeQuestion> question = co_await source_->nextQuestion(exclude);
    // The phase is tested again because next() does not set the busy flag: if two calls wait at
    // once, the first to resume shows its question and the other finds the phase playing and drops
    // its own.
    if (!life->alive || !state_ || state_->phase != ComposePhase::solved) co_return;
    // A source with nothing to offer ends the round early, with fewer than 8 questions completed.
    if (!question) {
        finish();
        co_return;
    }
    const ComposeUiState round = *state_;
    showQuestion(*question, round);
    if (listener_) listener_(*state_);
}

// Builds a state without question, slots or reserve and keeps the round's totals. The caller must
// make sure that state_ is set.
void ComposeController::finish() {
    ComposeUiState s;
    s.phase = ComposePhase::finished;
    s.completed = state_->completed;
    s.composed = state_->composed;
    s.firstTry = state_->firstTry;
    s.composedKanji = state_->composedKanji;
    s.newStamps = state_->newStamps;
    setState(std::move(s));
}

}  // namespace mirelto
