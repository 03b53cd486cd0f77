#pragma once

#include "app/screen_binding_vm.h"
#include "features/review/session_controller.h"

#include <QVariantMap>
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

// Everything the screen shows for a state, as QML reads it; kinds are the `session` enums'
// values.
QVariantMap sessionScreenModel(const SessionUiState &state);

// The review session screen: follows the session controller and forwards every action to it;
// keeps only the typed text and the empty-answer flag.
class SessionVm : public mirelto::ScreenBinding {
    Q_OBJECT
    QML_NAMED_ELEMENT(SessionVM)
    Q_PROPERTY(mirelto::session::Status status READ status NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QVariantMap m READ model NOTIFY changed)
    Q_PROPERTY(QString answerText READ answerText WRITE setAnswerText NOTIFY answerTextChanged)
    Q_PROPERTY(bool emptyAnswerError READ emptyAnswerError NOTIFY changed)
    Q_PROPERTY(bool fieldShouldFocus READ fieldShouldFocus NOTIFY changed)
public:
    using ScreenBinding::ScreenBinding;
    session::Status status() const { return status_; }
    QString errorText() const { return errorText_; }
    QVariantMap model() const { return model_; }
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
    QVariantMap model_;
    QString answerText_;
    bool emptyError_ = false;
    bool fieldFocus_ = false;
    bool finishScheduled_ = false;
    std::optional<int> shownPosition_;
    std::optional<SessionUiState> state_;
};

}  // namespace mirelto
