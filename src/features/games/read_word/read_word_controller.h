#pragma once

// One round of the read-word game: the learner types the romaji of each word once, sees at once
// whether it was right (any accepted spelling, case and spaces ignored) with the canonical
// transcription and, for a wrong answer, the first segment read wrongly, then moves on. The game
// only adds study time: no review, no card change, no stamp.
//
// Main thread only; the controller may be destroyed while an answer waits for its write.

#include "domain/instant.h"
#include "features/games/read_word/read_word_round.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace mirelto {

inline constexpr int kReadWordMinWords = 5;

enum class ReadWordPhase { playing, feedback, finished, unavailable };

struct ReadWordAnswerFeedback {
    bool correct = false;
    QString canonicalRomaji;
    std::optional<int> wrongSegmentStart;  // in characters of the word
    bool operator==(const ReadWordAnswerFeedback &) const = default;
};

struct ReadWordUiState {
    ReadWordPhase phase = ReadWordPhase::unavailable;
    QList<ReadWord> words;
    int index = 0;
    std::optional<ReadWordAnswerFeedback> feedback;
    int correct = 0;
    int answered = 0;

    const ReadWord *current() const {
        return index >= 0 && index < words.size() ? &words[index] : nullptr;
    }
    bool operator==(const ReadWordUiState &) const = default;
};

// Adds the study time of one answer (whole seconds, at most 60) to the study day of `now`.
using StudyTimeRecorder = std::function<QCoro::Task<>(Micros elapsed, Instant now)>;

class ReadWordController {
public:
    using StateListener = std::function<void(const ReadWordUiState &)>;

    ReadWordController(std::shared_ptr<ReadWordSource> source, StudyTimeRecorder addStudyTime,
                       Clock clock);
    ~ReadWordController();
    ReadWordController(const ReadWordController &) = delete;
    ReadWordController &operator=(const ReadWordController &) = delete;

    QCoro::Task<ReadWordUiState> build();
    const std::optional<ReadWordUiState> &state() const { return state_; }
    bool isBusy() const;
    void setStateListener(StateListener listener) { listener_ = std::move(listener); }

    // A blank answer does nothing. A failure of the study-time write reaches the caller and the
    // word stays open.
    QCoro::Task<> submit(QString answer);
    void next();

private:
    struct Life;
    void setState(ReadWordUiState state);

    std::shared_ptr<ReadWordSource> source_;
    StudyTimeRecorder addStudyTime_;
    Clock clock_;
    std::optional<ReadWordUiState> state_;
    std::optional<Instant> questionShownAt_;
    std::shared_ptr<Life> life_;
    StateListener listener_;
};

}  // namespace mirelto
