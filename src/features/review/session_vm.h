#pragma once

#include "app/screen_binding_vm.h"
#include "features/review/session_controller.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace mirelto {

// What a key press asks of the session.
struct SessionKeyAction {
    enum class Kind { none, next, acknowledge, chooseKana, chooseOption, submitKana, submitRomaji, reveal, rate };
    Kind kind = Kind::none;
    QString argument{};  // the option's literal or the typed text
    Rating rating = Rating::good;
    bool operator==(const SessionKeyAction &) const = default;
};

// The shortcuts of the review screen: Space and Enter continue after feedback, acknowledge a
// presentation, reveal a self-rated card or submit a typed answer (Enter only, never an empty
// one); the digits 1 to 4 pick the shown options or rate a revealed card.
SessionKeyAction resolveSessionKey(const SessionUiState &state, int key, const QString &fieldText);

// Whether the answer field should hold the keyboard focus: a typed card (kana or romaji) that
// waits for its answer. Everywhere else the focus goes to the shortcuts.
bool answerFieldTakesFocus(const SessionUiState &state);

// The states and kinds the review screen tells apart, for QML to compare as members
// (`vm.status === Session.Status.Card`).
namespace session {
Q_NAMESPACE
QML_NAMED_ELEMENT(Session)

enum class Status { Loading, Error, Empty, Card, Finished };
Q_ENUM_NS(Status)
// How the current card is answered (its QuestionKind).
enum class Answer { SelfRated, TypedKana, TypedRomaji, MultipleChoice, Presentation };
Q_ENUM_NS(Answer)
// What the prompt shows.
enum class Prompt { Glyph, Kana, Sound, Presentation, Meaning };
Q_ENUM_NS(Prompt)
// How an option looks once the answer is known: the right one, the one chosen, any other.
enum class OptionLook { Neutral, Right, Chosen };
Q_ENUM_NS(OptionLook)
// The feedback banner's verdict: self-rated, right or wrong.
enum class Verdict { Self, Right, Wrong };
Q_ENUM_NS(Verdict)

Answer answerOf(QuestionKind kind);

}  // namespace session

// A list of meanings as MeaningText shows it.
struct SessionMeanings {
    Q_GADGET
    QML_VALUE_TYPE(sessionMeanings)
    Q_PROPERTY(QStringList meanings MEMBER meanings)
    Q_PROPERTY(bool english MEMBER english)
    Q_PROPERTY(bool draft MEMBER draft)
public:
    QStringList meanings{};
    bool english = false;
    bool draft = false;
    bool operator==(const SessionMeanings &) const = default;
};

// A kanji's on and kun readings, each joined with a middle dot.
struct SessionReadings {
    Q_GADGET
    QML_VALUE_TYPE(sessionReadings)
    Q_PROPERTY(QString on MEMBER on)
    Q_PROPERTY(QString kun MEMBER kun)
    Q_PROPERTY(bool none MEMBER none)
public:
    QString on{};
    QString kun{};
    bool none = false;  // the kanji has neither
    bool operator==(const SessionReadings &) const = default;
};

// One option of a multiple-choice card.
struct SessionOption {
    Q_GADGET
    QML_VALUE_TYPE(sessionOption)
    Q_PROPERTY(QString literal MEMBER literal)
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(bool kana MEMBER kana)
    Q_PROPERTY(mirelto::session::OptionLook look MEMBER look)
public:
    QString literal{};
    QString key{};      // the option's object name
    bool kana = false;  // a kana chosen by its sound, drawn smaller
    session::OptionLook look = session::OptionLook::Neutral;
    bool operator==(const SessionOption &) const = default;
};

// One kana of the presented kana's row.
struct SessionRowCell {
    Q_GADGET
    QML_VALUE_TYPE(sessionRowCell)
    Q_PROPERTY(QString kana MEMBER kana)
    Q_PROPERTY(QString romaji MEMBER romaji)
    Q_PROPERTY(QString a11y MEMBER a11y)
    Q_PROPERTY(bool introduced MEMBER introduced)
    Q_PROPERTY(bool current MEMBER current)
public:
    QString kana{};
    QString romaji{};
    QString a11y{};
    bool introduced = false;  // already met by the learner
    bool current = false;     // the kana presented
    bool operator==(const SessionRowCell &) const = default;
};

// Everything the screen shows for a state, as QML reads it. Without a current card only the
// counter and the progress are set.
struct SessionScreenModel {
    Q_GADGET
    QML_VALUE_TYPE(sessionScreen)
    Q_PROPERTY(QString counter MEMBER counter)
    Q_PROPERTY(double progress MEMBER progress)
    Q_PROPERTY(QString origin MEMBER origin)
    Q_PROPERTY(QString question MEMBER question)
    Q_PROPERTY(mirelto::session::Answer kind MEMBER kind)
    Q_PROPERTY(bool revealed MEMBER revealed)
    Q_PROPERTY(bool hasFeedback MEMBER hasFeedback)
    Q_PROPERTY(QString fadeKey MEMBER fadeKey)
    Q_PROPERTY(mirelto::session::Prompt promptKind MEMBER promptKind)
    Q_PROPERTY(QString promptText MEMBER promptText)
    Q_PROPERTY(QString promptSub MEMBER promptSub)
    Q_PROPERTY(QString promptA11y MEMBER promptA11y)
    Q_PROPERTY(mirelto::SessionMeanings promptMeaning MEMBER promptMeaning)
    Q_PROPERTY(mirelto::SessionMeanings answerMeaning MEMBER answerMeaning)
    Q_PROPERTY(mirelto::SessionReadings readings MEMBER readings)
    Q_PROPERTY(QString wordReading MEMBER wordReading)
    Q_PROPERTY(bool isWord MEMBER isWord)
    Q_PROPERTY(QString fieldHint MEMBER fieldHint)
    Q_PROPERTY(QList<mirelto::SessionOption> options MEMBER options)
    Q_PROPERTY(QList<mirelto::SessionRowCell> rowCells MEMBER rowCells)
    Q_PROPERTY(mirelto::session::Verdict verdict MEMBER verdict)
    Q_PROPERTY(QString verdictText MEMBER verdictText)
    Q_PROPERTY(QString answerLine MEMBER answerLine)
    Q_PROPERTY(QString givenLine MEMBER givenLine)
    Q_PROPERTY(QString continueLabel MEMBER continueLabel)
    Q_PROPERTY(bool sideReadings MEMBER sideReadings)
    Q_PROPERTY(QString kanjiLiteral MEMBER kanjiLiteral)
    Q_PROPERTY(mirelto::SessionReadings sideReadingValues MEMBER sideReadingValues)
public:
    QString counter{};  // "3 di 20"
    double progress = 0;
    QString origin{};    // "Nuovo" or "Ripasso"
    QString question{};
    session::Answer kind = session::Answer::SelfRated;
    bool revealed = false;
    bool hasFeedback = false;
    QString fadeKey{};  // changes with the card, its reveal and its feedback
    session::Prompt promptKind = session::Prompt::Glyph;
    QString promptText{};
    QString promptSub{};
    QString promptA11y{};
    SessionMeanings promptMeaning{};  // the prompt of a meaning-to-kanji card
    SessionMeanings answerMeaning{};
    SessionReadings readings{};
    QString wordReading{};
    bool isWord = false;
    QString fieldHint{};
    QList<SessionOption> options{};
    QList<SessionRowCell> rowCells{};
    // The feedback banner, once the card is answered.
    session::Verdict verdict = session::Verdict::Self;
    QString verdictText{};
    QString answerLine{};
    QString givenLine{};
    QString continueLabel{};
    // The side panel.
    bool sideReadings = false;
    QString kanjiLiteral{};
    SessionReadings sideReadingValues{};
    bool operator==(const SessionScreenModel &) const = default;
};

SessionScreenModel sessionScreenModel(const SessionUiState &state);

// The review session screen: follows the session controller and forwards every action to it;
// keeps only the typed text and the empty-answer flag.
class SessionVm : public mirelto::ScreenBinding {
    Q_OBJECT
    QML_NAMED_ELEMENT(SessionVM)
    Q_PROPERTY(mirelto::session::Status status READ status NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(mirelto::SessionScreenModel m READ model NOTIFY changed)
    Q_PROPERTY(QString answerText READ answerText WRITE setAnswerText NOTIFY answerTextChanged)
    Q_PROPERTY(bool emptyAnswerError READ emptyAnswerError NOTIFY changed)
    Q_PROPERTY(bool fieldShouldFocus READ fieldShouldFocus NOTIFY changed)
public:
    using ScreenBinding::ScreenBinding;
    session::Status status() const { return status_; }
    QString errorText() const { return errorText_; }
    SessionScreenModel model() const { return model_; }
    QString answerText() const { return answerText_; }
    void setAnswerText(const QString &t);
    bool emptyAnswerError() const { return emptyError_; }
    bool fieldShouldFocus() const { return fieldFocus_; }

    Q_INVOKABLE bool handleKey(int key, int modifiers);
    // What the answer field shows after an edit: on a typed-kana card the romaji typed so far
    // turned into kana (an input method's kana pass unchanged); elsewhere the text as it is.
    Q_INVOKABLE QString fieldTextAfterEdit(const QString &text) const;
    Q_INVOKABLE void reveal();
    Q_INVOKABLE void rate(int rating);
    Q_INVOKABLE void check();
    Q_INVOKABLE void chooseOption(const QString &literal);
    Q_INVOKABLE void chooseKana(const QString &literal);
    Q_INVOKABLE void acknowledge();
    Q_INVOKABLE void next();
    Q_INVOKABLE void openKanji();
    Q_INVOKABLE void close();
    Q_INVOKABLE void retry();

signals:
    void answerTextChanged();
    // The screen should put the focus where `fieldShouldFocus` says.
    void focusRequested();

protected:
    void attach() override;

private:
    void update();
    SessionController *controller() const;
    void run(const SessionKeyAction &a);

    session::Status status_ = session::Status::Loading;
    QString errorText_;
    SessionScreenModel model_;
    QString answerText_;
    bool emptyError_ = false;
    bool fieldFocus_ = false;
    bool finishScheduled_ = false;
    std::optional<int> shownPosition_;
    std::optional<SessionUiState> state_;
};

}  // namespace mirelto
