/*
 * Turns the session's state into what the review screen draws, and its input into controller
 * actions. update() takes the provider's state, derives status, screen model and field focus from
 * it and then signals the view. Input runs the other way: handleKey() gets an action from
 * resolveSessionKey(), the view's direct calls build one themselves, and run() passes it to the
 * controller, whose new state returns through the provider. The view model itself keeps the typed
 * text, the empty-answer error and the position last shown.
 */
#include "features/review/session_vm.h"

#include "app/router/route_table.h"
#include "domain/kana_text.h"
#include "domain/meaning_display.h"
#include "domain/romaji_input.h"
#include "features/challenge/challenge_providers.h"
#include "features/review/session_providers.h"
#include "l10n/app_localizations.h"

#include <QCoro/QCoroTask>

namespace mirelto {

namespace {

const QString kDot = QStringLiteral("・");

QString ratingLabel(Rating r) {
    switch (r) {
        case Rating::again: return QStringLiteral("Di nuovo");
        case Rating::hard: return QStringLiteral("Difficile");
        case Rating::good: return QStringLiteral("Bene");
        case Rating::easy: return QStringLiteral("Facile");
    }
    return {};
}

QString questionText(CardType t) {
    switch (t) {
        case CardType::kanjiMeaning:
        case CardType::vocabMeaning: return QStringLiteral("Qual è il significato?");
        case CardType::kanjiReading: return QStringLiteral("Come si legge?");
        case CardType::vocabReading: return QStringLiteral("Come si legge questa parola?");
        case CardType::meaningToKanji: return QStringLiteral("Quale kanji corrisponde a questo significato?");
        case CardType::kanaReading: return QStringLiteral("Come si legge questo kana?");
        case CardType::soundToKana: return QStringLiteral("Quale kana si legge così?");
        case CardType::kanaPresentation: return QStringLiteral("Un nuovo kana");
    }
    return {};
}

SessionMeanings meaningsOf(const MeaningDisplay &md) {
    return {.meanings = md.meanings, .english = md.language == MeaningLanguage::english, .draft = md.isDraft};
}

// none is set when both lists are empty: a kanji with kun readings alone has an empty on text but
// none stays false.
SessionReadings readingsOf(const KanjiData &k) {
    return {.on = k.onReadings.join(kDot),
            .kun = k.kunReadings.join(kDot),
            .none = k.onReadings.isEmpty() && k.kunReadings.isEmpty()};
}

// Zero-based, so the result serves directly as an option index: key 1 gives 0 and key 4 gives 3.
// Qt numbers the digit keys consecutively, which the subtraction relies on.
std::optional<int> digitOf(int key) {
    if (key >= Qt::Key_1 && key <= Qt::Key_4) return key - Qt::Key_1;
    return std::nullopt;
}

// Qt reports the main key as Key_Return and the keypad's as Key_Enter.
bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

bool anyUnanswered(const ChallengeView &v) {
    for (const SessionCardData &c : v.cards)
        if (!c.isAnswered()) return true;
    return false;
}

}  // namespace

// Translates the domain's question kind into the enum the view uses; a value outside the known
// kinds falls back to SelfRated.
session::Answer session::answerOf(QuestionKind kind) {
    switch (kind) {
        case QuestionKind::selfRated: return Answer::SelfRated;
        case QuestionKind::typedKana: return Answer::TypedKana;
        case QuestionKind::typedRomaji: return Answer::TypedRomaji;
        case QuestionKind::multipleChoice: return Answer::MultipleChoice;
        case QuestionKind::presentation: return Answer::Presentation;
    }
    return Answer::SelfRated;
}

// Decides what a key means without carrying anything out. An empty action means the key has no use
// here, and handleKey() then reports it as not handled.
SessionKeyAction resolveSessionKey(const SessionUiState &state, int key, const QString &fieldText) {
    using K = SessionKeyAction::Kind;
    const SessionCardData *card = state.current();
    if (state.finished || !card) return {};
    const bool space = key == Qt::Key_Space;
    const bool enter = isEnter(key);
    // Comes before the card's kind: once feedback is shown, Enter has to move on and not submit
    // the same answer again.
    if (state.feedback) return (space || enter) ? SessionKeyAction{K::next} : SessionKeyAction{};
    switch (card->questionKind()) {
        case QuestionKind::presentation:
            return (space || enter) ? SessionKeyAction{K::acknowledge} : SessionKeyAction{};
        case QuestionKind::multipleChoice: {
            const auto digit = digitOf(key);
            if (!digit) return {};
            if (card->type == CardType::soundToKana) {
                // There may be fewer options than digit keys: with three options, key 4 gives
                // index 3 and does nothing.
                if (*digit >= card->kanaOptions.size()) return {};
                return {K::chooseKana, card->kanaOptions[*digit].literal};
            }
            if (*digit >= card->options.size()) return {};
            return {K::chooseOption, card->options[*digit].literal};
        }
        case QuestionKind::typedRomaji:
        case QuestionKind::typedKana:
            // Space and digits give no action on typed cards, so they remain ordinary input for
            // the field. Enter on a blank field gives none either.
            if (!enter || fieldText.trimmed().isEmpty()) return {};
            return {card->questionKind() == QuestionKind::typedKana ? K::submitKana : K::submitRomaji,
                    fieldText};
        case QuestionKind::selfRated:
            // Before the reveal digits do nothing, so a card cannot be rated unseen; after it,
            // Space and Enter do nothing and a digit is needed.
            if (!state.revealed) return (space || enter) ? SessionKeyAction{K::reveal} : SessionKeyAction{};
            // The digit is zero-based and rating values start at 1: key 3 gives digit 2 and rating
            // value 3.
            if (const auto digit = digitOf(key))
                return {K::rate, {}, ratingFromValue(*digit + 1)};
            return {};
    }
    return {};
}

// True only for a typed card still waiting for its answer; feedback takes the focus away from the
// field.
bool answerFieldTakesFocus(const SessionUiState &state) {
    const SessionCardData *card = state.current();
    if (state.finished || !card || state.feedback) return false;
    const QuestionKind kind = card->questionKind();
    return kind == QuestionKind::typedKana || kind == QuestionKind::typedRomaji;
}

// Builds the whole model afresh from one state, so nothing of the previous card can linger in it.
SessionScreenModel sessionScreenModel(const SessionUiState &state) {
    const AppLocalizations &l = AppLocalizations::of();
    SessionScreenModel m;
    const int total = state.view.total();
    // Index 4 of 10 cards shows as 5. For an empty session the upper bound is raised to 1, because
    // std::clamp needs it not to be below the lower one.
    const int shown = std::clamp(state.index + 1, 1, std::max(1, total));
    const QString counter = l.todayProgressLabel(shown, total);
    m.counter = counter;
    m.progress = state.view.progress();
    const SessionCardData *card = state.current();
    // Without a card the model carries just the counter and the progress; the other fields keep
    // their defaults.
    if (!card) return m;

    const bool hasFeedback = state.feedback.has_value();
    const bool answerShown = state.revealed || hasFeedback;
    m.origin =
        card->origin == SessionOrigin::newItem ? QStringLiteral("Nuovo") : QStringLiteral("Ripasso");
    m.question = questionText(card->type);
    m.kind = session::answerOf(card->questionKind());
    m.revealed = state.revealed;
    m.hasFeedback = hasFeedback;
    // Changes with the card and with each step on it: the card at position 3 goes from
    // "3-false-false" to "3-true-false" when revealed and to "3-false-true" when rated, since an
    // answer clears revealed.
    m.fadeKey = QStringLiteral("%1-%2-%3")
                                       .arg(card->position)
                                       .arg(state.revealed ? QStringLiteral("true") : QStringLiteral("false"),
                                            hasFeedback ? QStringLiteral("true") : QStringLiteral("false"));

    // The prompt.
    session::Prompt promptKind = session::Prompt::Glyph;
    QString promptText;
    QString promptSub;
    QString promptA11y;
    // Each branch tests for the data it reads, so a card lacking them falls through to the plain
    // glyph at the end.
    if (card->kana && card->type == CardType::kanaReading) {
        promptKind = session::Prompt::Kana;
        promptText = card->kana->literal;
        promptA11y = l.semKana(card->kana->literal, card->kana->romaji);
    } else if (card->kana && card->type == CardType::soundToKana) {
        // The kana itself is the answer here, so the prompt carries the romaji alone.
        promptKind = session::Prompt::Sound;
        promptText = card->kana->romaji;
    } else if (card->kana && card->type == CardType::kanaPresentation) {
        promptKind = session::Prompt::Presentation;
        promptText = card->kana->literal;
        promptSub = card->kana->romaji;
        promptA11y = l.semKana(card->kana->literal, card->kana->romaji);
    } else if (card->type == CardType::meaningToKanji && card->kanji) {
        promptKind = session::Prompt::Meaning;
        m.promptMeaning =
            meaningsOf(kanjiMeaningDisplay(card->kanji->meaningsEn, card->kanji->meaningsIt,
                                           card->kanji->meaningsItStatus));
    } else {
        // A kanji comes first, then a word; a card with neither shows a dash.
        promptText = card->kanji ? card->kanji->literal
                                 : (card->vocab ? card->vocab->written : QStringLiteral("—"));
        promptA11y = l.semKanji(promptText);
    }
    m.promptKind = promptKind;
    m.promptText = promptText;
    m.promptSub = promptSub;
    m.promptA11y = promptA11y;

    // The answer of a self-rated card.
    if (card->kanji) {
        // Filled in before the answer may be seen, too; revealed and hasFeedback tell the view
        // which stage the card is at.
        m.answerMeaning = meaningsOf(kanjiMeaningDisplay(
            card->kanji->meaningsEn, card->kanji->meaningsIt, card->kanji->meaningsItStatus));
        m.readings = readingsOf(*card->kanji);
    } else if (card->vocab) {
        m.answerMeaning =
            meaningsOf(vocabMeaningDisplay(card->vocab->glossesEn, card->vocab->glossesIt));
        m.wordReading = card->vocab->reading;
    }
    m.isWord = !card->kanji && card->vocab.has_value();

    // Typed cards.
    m.fieldHint = card->questionKind() == QuestionKind::typedRomaji
                                         ? QStringLiteral("Scrivi la lettura in romaji.")
                                         : QStringLiteral("Scrivi la lettura in hiragana o katakana: il romaji diventa kana mentre scrivi.");

    // Options, with their look once the answer is known.
    auto optionState = [&](const QString &literal) {
        using L = session::OptionLook;
        if (!hasFeedback) return L::Neutral;
        // Tested before the learner's choice, so a correct choice looks Right. If 日 was chosen and
        // 目 is correct, 日 becomes Chosen, 目 Right and the rest stay Neutral.
        if (literal == card->elementKey) return L::Right;
        if (state.feedback->given && *state.feedback->given == literal) return L::Chosen;
        return L::Neutral;
    };
    if (card->type == CardType::soundToKana) {
        for (const KanaEntry &k : card->kanaOptions)
            m.options.append({.literal = k.literal,
                              .key = QStringLiteral("session.kanaOption.") + k.literal,
                              .kana = true,
                              .look = optionState(k.literal)});
    } else {
        for (const KanjiData &k : card->options)
            m.options.append({.literal = k.literal,
                              .key = QStringLiteral("session.option.") + k.literal,
                              .kana = false,
                              .look = optionState(k.literal)});
    }

    // The presented kana's row.
    for (const KanaEntry &k : card->rowMembers)
        m.rowCells.append({.kana = k.literal,
                           .romaji = k.romaji,
                           .a11y = l.semKana(k.literal, k.romaji),
                           .introduced = card->introducedKana.contains(k.literal),
                           .current = card->kana && card->kana->literal == k.literal});

    // The feedback banner.
    if (hasFeedback) {
        const AnswerFeedback &f = *state.feedback;
        // Stands for a self-rated answer, which has no isCorrect; a checked answer replaces both
        // verdict and text below.
        session::Verdict verdict = session::Verdict::Self;
        QString verdictText = l.sessionSelfRated(ratingLabel(f.rating));
        if (f.isCorrect) {
            verdict = *f.isCorrect ? session::Verdict::Right : session::Verdict::Wrong;
            verdictText = *f.isCorrect ? QStringLiteral("Giusto!") : QStringLiteral("Non proprio");
        }
        m.verdict = verdict;
        m.verdictText = verdictText;
        QString answerLine;
        // Checked answers bring their expected text. A self-rated word has none, so its reading is
        // shown instead; a self-rated kanji gets no line.
        if (f.expected) answerLine = l.sessionAnswerWas(*f.expected);
        else if (card->vocab && card->questionKind() == QuestionKind::selfRated)
            answerLine = l.sessionAnswerWas(card->vocab->reading);
        m.answerLine = answerLine;
        // An absent isCorrect does not compare equal to false, so a self-rated card gets no such
        // line, and neither does a correct answer.
        m.givenLine = (f.isCorrect == false && f.given && !f.given->isEmpty())
                                             ? QStringLiteral("La tua risposta") + QStringLiteral(": ") + *f.given
                                             : QString();
        // The state with feedback already has this card marked as answered, so on the last card
        // nothing is left and the label points to the summary.
        m.continueLabel =
            anyUnanswered(state.view) ? QStringLiteral("Continua") : QStringLiteral("Vedi il riepilogo");
    }

    // The side panel.
    const bool sideReadings = answerShown && card->kanji && card->type != CardType::meaningToKanji;
    // The readings stay hidden until the answer is shown, because on a reading card they are the
    // answer.
    m.sideReadings = sideReadings;
    if (card->kanji) {
        m.kanjiLiteral = card->kanji->literal;
        m.sideReadingValues = readingsOf(*card->kanji);
    }
    return m;
}

// ---- the view model ----------------------------------------------------------------------------

void SessionVm::attach() {
    follow(sessionControllerProvider, [this] { update(); });
    update();
}

// Null during a load or without a value; run() then drops the action. The notifier is asked for
// its controller only once a value exists.
SessionController *SessionVm::controller() const {
    if (!live()) return nullptr;
    const auto s = container().state(sessionControllerProvider);
    if (!s.value || s.isLoading) return nullptr;
    return container().notifier(sessionControllerProvider).controller();
}

// Takes over the provider's state. Loading and errors drop state_, so keys and checks cannot act
// on a card that is no longer shown.
void SessionVm::update() {
    const rx::AsyncValue<SessionUiState> s = container().state(sessionControllerProvider);
    if (s.isLoading) {
        status_ = session::Status::Loading;
        errorText_.clear();
        state_.reset();
    } else if (s.hasError()) {
        status_ = session::Status::Error;
        errorText_ = s.errorText();
        state_.reset();
    } else if (s.value) {
        state_ = s.value;
        errorText_.clear();
        const SessionCardData *card = state_->current();
        if (state_->finished) status_ = session::Status::Finished;
        else if (!card) status_ = session::Status::Empty;
        else status_ = session::Status::Card;

        // A new card clears what was typed and the empty-answer error.
        const std::optional<int> position = card ? std::optional<int>(card->position) : std::nullopt;
        // Reveal and feedback keep the position, so the typed text survives them. Loading and
        // errors leave shownPosition_ as it is, so a reload that returns to the same card also
        // keeps the text.
        if (position != shownPosition_) {
            shownPosition_ = position;
            emptyError_ = false;
            if (!answerText_.isEmpty()) {
                answerText_.clear();
                emit answerTextChanged();
            }
        }
        // Later updates may report the finished state again; the flag keeps them from navigating a
        // second time.
        if (state_->finished && !finishScheduled_) {
            finishScheduled_ = true;
            afterFrame([this] { router().go(QStringLiteral("/today/summary")); });
        }
    }
    // Derived after state_ is settled and before the signal, so the view reads status, model and
    // focus from the same state.
    model_ = state_ ? sessionScreenModel(*state_) : SessionScreenModel{};
    fieldFocus_ = state_ && answerFieldTakesFocus(*state_);
    emit changed();
    // Follows changed(), so the view has had the new field focus announced before it is asked to
    // place the focus.
    if (state_ && !state_->finished) emit focusRequested();
}

void SessionVm::setAnswerText(const QString &t) {
    // Stops the loop that would arise if the view wrote the text back on each signal.
    if (t == answerText_) return;
    answerText_ = t;
    emit answerTextChanged();
}

// Returns true when the key has a meaning for the current state, even if run() then finds no
// controller; false leaves the key to the view.
bool SessionVm::handleKey(int key, int modifiers) {
    // Keys without modifiers only; the keypad's digits and Enter count as plain keys.
    if (!state_ || (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    const SessionKeyAction a = resolveSessionKey(*state_, key, answerText_);
    if (a.kind == SessionKeyAction::Kind::none) return false;
    run(a);
    return true;
}

QString SessionVm::fieldTextAfterEdit(const QString &text) const {
    // Conversion applies to typed kana cards alone; on a romaji card the letters are the answer
    // and must stay as typed.
    if (!state_ || !state_->current() || state_->current()->questionKind() != QuestionKind::typedKana) return text;
    return romajiToKanaAsTyped(text);
}

void SessionVm::run(const SessionKeyAction &a) {
    SessionController *c = controller();
    if (!c) return;
    using K = SessionKeyAction::Kind;
    if (a.kind == K::submitKana || a.kind == K::submitRomaji) {
        // A real answer is on its way: the request for one has done its work.
        if (emptyError_) {
            emptyError_ = false;
            emit changed();
        }
        if (a.kind == K::submitKana) {
            // A last "n" typed as romaji is ん once the answer is sent.
            const QString finished = romajiToKanaAsTyped(a.argument, true);
            // While typing, "hon" stands as "ほn"; the closing conversion makes it "ほん".
            if (finished != a.argument) {
                // The field is updated as well, so it shows the text that is actually sent.
                setAnswerText(finished);
                // A QCoro task starts at the call and runs on after its returned object is
                // dropped, so nothing here has to hold it.
                c->submitKana(finished);
                return;
            }
        }
    }
    // The actions' futures are not awaited: a failed answer leaves the card to be answered again.
    switch (a.kind) {
        case K::none: break;
        case K::next: c->next(); break;
        case K::acknowledge: c->acknowledgePresentation(); break;
        case K::chooseKana: c->chooseKana(a.argument); break;
        case K::chooseOption: c->chooseOption(a.argument); break;
        case K::submitKana: c->submitKana(a.argument); break;
        case K::submitRomaji: c->submitRomaji(a.argument); break;
        case K::reveal: c->reveal(); break;
        case K::rate: c->rate(a.rating); break;
    }
}

void SessionVm::reveal() { run({SessionKeyAction::Kind::reveal}); }

void SessionVm::rate(int rating) {
    // The view passes a plain number, so values outside the four ratings are turned away before
    // the conversion.
    if (rating < 1 || rating > 4) return;
    run({SessionKeyAction::Kind::rate, {}, ratingFromValue(rating)});
}

// Submits the typed text. A blank answer is not sent but raises the empty-answer error, which
// stays until a real answer is submitted or another card appears.
void SessionVm::check() {
    if (!state_ || !state_->current() || state_->feedback) return;
    if (answerText_.trimmed().isEmpty()) {
        // Repeated checks of a blank field signal just once.
        if (!emptyError_) {
            emptyError_ = true;
            emit changed();
        }
        return;
    }
    // Any other kind is sent as romaji; the controller ignores it unless the card is a kana
    // reading.
    const bool kana = state_->current()->questionKind() == QuestionKind::typedKana;
    run({kana ? SessionKeyAction::Kind::submitKana : SessionKeyAction::Kind::submitRomaji, answerText_});
}

// This call and the three below it check nothing themselves, because the controller ignores
// actions that do not fit its state and card.
void SessionVm::chooseOption(const QString &literal) { run({SessionKeyAction::Kind::chooseOption, literal}); }
void SessionVm::chooseKana(const QString &literal) { run({SessionKeyAction::Kind::chooseKana, literal}); }
void SessionVm::acknowledge() { run({SessionKeyAction::Kind::acknowledge}); }
void SessionVm::next() { run({SessionKeyAction::Kind::next}); }

void SessionVm::openKanji() {
    // Kana and word cards have no kanji to open, so nothing happens on them.
    if (!live() || !state_ || !state_->current() || !state_->current()->kanji) return;
    router().push(kanjiDetailLocation(state_->current()->kanji->literal));
}

void SessionVm::close() {
    if (!live()) return;
    // Answers were stored one by one, so leaving midway loses none; the challenge is read again to
    // count them.
    container().invalidate(todayChallengeProvider);
    router().go(QStringLiteral("/today"));
}

void SessionVm::retry() {
    // Invalidating builds a new controller, which resumes at the first unanswered card.
    if (live()) container().invalidate(sessionControllerProvider);
}

}  // namespace mirelto
