#pragma once

// What the shared game views and the one timed-game screen read from C++.
//
// How a timed game plugs in: subclass `TimedGameVm`, follow the game's controller provider in
// `attach`, turn each round state into a `TimedRoundModel` with `timedRoundModel` (the game gives
// its options, its correct-answer line and its question line) and hand it to `show`; implement
// the five actions. Its screen is a `TimedGameScreen` filled with the game's texts and prompt.

#include "app/rx/rx.h"
#include "app/screen_binding_vm.h"
#include "domain/errors.h"
#include "features/games/common/game_views.h"
#include "features/games/common/intrusion_round.h"
#include "features/stamps/new_stamp_items.h"
#include "l10n/app_localizations.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace mirelto {

// One line of a round's result: its key, its label and its value, already formatted.
struct GameResultRowData {
    Q_GADGET
    QML_VALUE_TYPE(gameResultRowData)
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QString value MEMBER value)
public:
    QString key;
    QString label;
    QString value;
    bool operator==(const GameResultRowData &) const = default;
};

// One option of a timed question: the text passed to `answer`, what the button shows, and how it
// looks once the answer is in.
struct TimedOptionModel {
    Q_GADGET
    QML_VALUE_TYPE(timedOptionModel)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QString display MEMBER display)
    Q_PROPERTY(bool isTarget MEMBER isTarget)
    Q_PROPERTY(bool isSelected MEMBER isSelected)
public:
    QString text;
    QString display;
    bool isTarget = false;
    bool isSelected = false;
    bool operator==(const TimedOptionModel &) const = default;
};

// Everything the timed-game screen shows of a round, whatever the game.
struct TimedRoundModel {
    Q_GADGET
    QML_VALUE_TYPE(timedRoundModel)
    Q_PROPERTY(QString scoreText MEMBER scoreText)
    Q_PROPERTY(QString streakText MEMBER streakText)
    Q_PROPERTY(int questionRemainingMs MEMBER questionRemainingMs)
    Q_PROPERTY(int roundRemainingMs MEMBER roundRemainingMs)
    Q_PROPERTY(bool hasQuestion MEMBER hasQuestion)
    Q_PROPERTY(int questionSerial MEMBER questionSerial)
    Q_PROPERTY(QString questionLine MEMBER questionLine)
    Q_PROPERTY(QList<mirelto::TimedOptionModel> options MEMBER options)
    Q_PROPERTY(bool locked MEMBER locked)
    Q_PROPERTY(QString feedbackTitle MEMBER feedbackTitle)
    Q_PROPERTY(QString feedbackDetail MEMBER feedbackDetail)
    Q_PROPERTY(bool feedbackCorrect MEMBER feedbackCorrect)
    Q_PROPERTY(bool feedbackTimedOut MEMBER feedbackTimedOut)
    Q_PROPERTY(QList<mirelto::GameResultRowData> resultRows MEMBER resultRows)
    Q_PROPERTY(QVariantList newStamps MEMBER newStamps)
public:
    QString scoreText;
    QString streakText;
    int questionRemainingMs = 0;
    int roundRemainingMs = 0;
    bool hasQuestion = false;
    int questionSerial = 0;  // changes with every question shown (the screen moves the focus)
    QString questionLine;
    QList<TimedOptionModel> options;
    bool locked = false;  // the feedback shows: the options take no answer
    QString feedbackTitle;
    QString feedbackDetail;
    bool feedbackCorrect = false;
    bool feedbackTimedOut = false;
    QList<GameResultRowData> resultRows;
    QVariantList newStamps;  // what NewStampsSection shows
    bool operator==(const TimedRoundModel &) const = default;
};

// The verdict line of a feedback card: "Tempo scaduto", "Giusto!" or "Non proprio".
QString timedFeedbackTitle(const IntrusionAnswerFeedback &f);
// The three result rows of a timed round, keyed under the game's key prefix.
QList<GameResultRowData> timedResultRows(const QString &keyPrefix, const IntrusionRoundResult &r);
// An option of the shown question; selected when the feedback names its text.
TimedOptionModel timedOption(const QString &text, const QString &display, bool isTarget,
                             const std::optional<IntrusionAnswerFeedback> &feedback);

// The common part of a round's model; the game adds its options, its correct-answer line
// (shown when the answer was not right) and its question line.
template <class Q>
TimedRoundModel timedRoundModel(const IntrusionRoundUiState<Q> &s, const QString &keyPrefix,
                                QList<TimedOptionModel> options, const QString &correctAnswerLine,
                                const QString &questionLine) {
    const AppLocalizations &l10n = AppLocalizations::of();
    TimedRoundModel m;
    m.scoreText = l10n.intrusionScore(s.score, s.answered);
    m.streakText = l10n.intrusionStreak(s.streak);
    m.questionRemainingMs = int(s.questionRemaining.count() / 1000);
    m.roundRemainingMs = int(s.roundRemaining.count() / 1000);
    m.hasQuestion = s.question.has_value();
    m.questionLine = questionLine;
    m.options = std::move(options);
    m.locked = s.feedback.has_value();
    if (s.feedback) {
        m.feedbackTitle = timedFeedbackTitle(*s.feedback);
        m.feedbackCorrect = s.feedback->correct;
        m.feedbackTimedOut = s.feedback->timedOut;
        if (!s.feedback->correct) m.feedbackDetail = correctAnswerLine;
    }
    if (s.phase == IntrusionPhase::finished) {
        m.resultRows = timedResultRows(keyPrefix, s.result());
        m.newStamps = newStampItems(s.newStamps);
    }
    return m;
}

// The meters' rules for QML.
class GameViews : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE int countdownSeconds(int remainingMs) const;
    Q_INVOKABLE double countdownFill(int remainingMs, int totalMs) const;
};

// The base of the timed games' screen view models: the status, the round's model and the five
// actions. Every action catches what its controller throws and writes it to the debug log.
class TimedGameVm : public mirelto::ScreenBinding {
    Q_OBJECT
    QML_NAMED_ELEMENT(TimedGameVM)
    QML_UNCREATABLE("the base of the timed games' view models")
    Q_PROPERTY(Status status READ status NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(mirelto::TimedRoundModel round READ round NOTIFY changed)
    Q_PROPERTY(bool finalRound READ finalRound WRITE setFinalRound NOTIFY finalRoundChanged)
public:
    enum class Status { loading, error, playing, feedback, finished, unavailable };
    Q_ENUM(Status)

    using ScreenBinding::ScreenBinding;
    Status status() const { return status_; }
    QString errorText() const { return errorText_; }
    TimedRoundModel round() const { return round_; }
    bool finalRound() const { return finalRound_; }
    void setFinalRound(bool f);

    Q_INVOKABLE virtual void answer(const QString &text) = 0;
    Q_INVOKABLE virtual void next() = 0;
    // "Rigioca" and the error view's retry: a fresh round.
    Q_INVOKABLE virtual void replay() = 0;
    Q_INVOKABLE void retry() { replay(); }
    // Leaves the game: back to the page below, else to the day or, in the final round, its summary.
    Q_INVOKABLE void exit();

signals:
    void finalRoundChanged();

protected:
    void showLoading();
    void showError(const QString &text);
    void show(IntrusionPhase phase, TimedRoundModel model);
    // Runs an action's task; a failure becomes one debug line with the prefix.
    static void runAction(QCoro::Task<> task, const QString &logPrefix);

private:
    Status status_ = Status::loading;
    QString errorText_;
    TimedRoundModel round_;
    bool finalRound_ = false;
    int serial_ = 0;
};

}  // namespace mirelto
