/*
 * Runs a round as a small state machine: build opens the first word, submit goes from playing to
 * feedback, and next goes on to the following word or to finished. submit and next check the phase
 * first, so a call out of turn does nothing. The listener hears of changes made by those two;
 * build hands its state back as the result instead.
 */
#include "features/games/read_word/read_word_controller.h"

#include "domain/kana_text.h"

namespace mirelto {

// Shared with the running coroutines, whose copy outlives the controller. After a wait they must
// test alive before they touch a member; busy turns away a second submit while the first waits for
// its write.
struct ReadWordController::Life {
    bool alive = true;
    bool busy = false;
};

ReadWordController::ReadWordController(std::shared_ptr<ReadWordSource> source,
                                       StudyTimeRecorder addStudyTime, Clock clock)
    : source_(std::move(source)),
      addStudyTime_(std::move(addStudyTime)),
      clock_(std::move(clock)),
      life_(std::make_shared<Life>()) {}

ReadWordController::~ReadWordController() { life_->alive = false; }

bool ReadWordController::isBusy() const { return life_->busy; }

void ReadWordController::setState(ReadWordUiState state) {
    state_ = std::move(state);
    if (listener_) listener_(*state_);
}

QCoro::Task<ReadWordUiState> ReadWordController::build() {
    auto life = life_;
    QList<ReadWord> words = co_await source_->round();
    if (!life->alive) co_return ReadWordUiState{};
    ReadWordUiState s;
    // With too few words the state keeps its default phase, unavailable, and an empty word list.
    if (words.size() >= kReadWordMinWords) {
        questionShownAt_ = clock_();
        s.phase = ReadWordPhase::playing;
        s.words = std::move(words);
    }
    state_ = s;
    co_return s;
}

QCoro::Task<> ReadWordController::submit(QString answer) {
    if (!state_ || state_->phase != ReadWordPhase::playing || !state_->current() || life_->busy)
        co_return;
    const QString given = trimWhiteSpace(answer);
    if (given.isEmpty()) co_return;
    auto life = life_;
    life->busy = true;
    // Clears busy on every way out, an exception included, through its own pointer because the
    // controller may be gone by then.
    struct Release {
        std::shared_ptr<Life> life;
        ~Release() { life->busy = false; }
    } release{life};

    const Instant now = clock_();
    Micros elapsed = questionShownAt_ ? now - *questionShownAt_ : Micros::zero();
    // A clock set back during the question would give a negative time; it counts as zero.
    if (elapsed < Micros::zero()) elapsed = Micros::zero();
    // A copy, because it is used again after the wait below.
    const ReadWord word = *state_->current();
    const bool correct = matchesKanaRomaji(word.kana, given);
    std::optional<int> wrongStart;
    if (!correct) {
        if (const auto seg = firstWrongKanaSegment(word.kana, given)) wrongStart = seg->start;
    }

    // The write comes before the state change: if it throws, the phase is still playing and the
    // counters are untouched, so the word can be answered again.
    co_await addStudyTime_(elapsed, now);
    if (!life->alive || !state_ || state_->phase != ReadWordPhase::playing) co_return;

    ReadWordUiState s = *state_;
    s.phase = ReadWordPhase::feedback;
    s.feedback = ReadWordAnswerFeedback{correct, word.canonicalRomaji(), wrongStart};
    if (correct) s.correct += 1;
    s.answered += 1;
    setState(std::move(s));
}

void ReadWordController::next() {
    if (!state_ || state_->phase != ReadWordPhase::feedback) return;
    // Changed in place: a copy with the feedback reset, moved back, makes GCC 12 see the
    // disengaged feedback as read uninitialized.
    ReadWordUiState &s = *state_;
    s.feedback.reset();
    // With 10 words, index 8 moves on to 9, and index 9 ends the round. Clearing the words makes
    // current() null, while the counters stay for the results.
    if (s.index + 1 < s.words.size()) {
        questionShownAt_ = clock_();
        s.phase = ReadWordPhase::playing;
        s.index += 1;
    } else {
        s.phase = ReadWordPhase::finished;
        s.words.clear();
        s.index = 0;
    }
    if (listener_) listener_(s);
}

}  // namespace mirelto
