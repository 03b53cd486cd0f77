#pragma once

#include "app/screen_status_vm.h"
#include "app/rx/rx.h"
#include "app/screen_binding_vm.h"
#include "data/content/content_models.h"
#include "domain/app_settings.h"
#include "domain/instant.h"
#include "features/challenge/challenge_view.h"

#include <QDate>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace mirelto {

// The challenge card of the Today screen.
struct ProgressCardModel {
    Q_GADGET
    QML_VALUE_TYPE(progressCard)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString line MEMBER line)
    Q_PROPERTY(QString actionLabel MEMBER actionLabel)
    Q_PROPERTY(bool done READ done)
    Q_PROPERTY(bool restInsteadOfAction MEMBER restInsteadOfAction)
    Q_PROPERTY(double progress MEMBER progress)
    Q_PROPERTY(QString progressLabel MEMBER progressLabel)
    Q_PROPERTY(QString dueText MEMBER dueText)
    Q_PROPERTY(QString newText MEMBER newText)
public:
    enum class State { start, paused, done };
    State state = State::start;
    QString title;
    QString line;         // empty when there is none
    QString actionLabel;  // "Inizia la sfida", "Riprendi la sfida", "Vedi il riepilogo"
    bool restInsteadOfAction = false;  // nothing to do today: the rest text replaces the button
    double progress = 0;
    QString progressLabel;
    QString dueText;
    QString newText;
    // The button leads to the summary instead of the session.
    bool done() const { return state == State::done; }
    bool operator==(const ProgressCardModel &) const = default;
};
ProgressCardModel progressCardModel(const ChallengeView &challenge);

// The kanji of the day as its card shows it: the literal, the meanings in the language they are
// shown in, and the level.
struct KanjiOfTheDayModel {
    Q_GADGET
    QML_VALUE_TYPE(kanjiOfTheDay)
    Q_PROPERTY(QString literal MEMBER literal)
    Q_PROPERTY(QStringList meanings MEMBER meanings)
    Q_PROPERTY(bool english MEMBER english)
    Q_PROPERTY(bool draft MEMBER draft)
    Q_PROPERTY(int level MEMBER level)
public:
    QString literal;
    QStringList meanings;
    bool english = false;  // no Italian meanings: the English ones with their badge
    bool draft = false;    // provisional Italian meanings
    int level = 5;
    bool operator==(const KanjiOfTheDayModel &) const = default;
};
KanjiOfTheDayModel kanjiOfTheDayModel(const KanjiData &kanji);

// Whole calendar days from the local date of `now` to the exam's local date (a clock change
// in between does not make a day shorter).
int examDaysLeft(Instant exam, Instant now);
QString examText(std::optional<Instant> exam, Instant now);
// Today's local date in the Italian full form ("giovedì 31 dicembre 2026").
QString todayDateLine(Instant now);

// The Today screen: the challenge (loading, error or data), the exam, the kanji of the
// day and the actions, which all lead to other routes.
class TodayVm : public mirelto::ScreenBinding {
    Q_OBJECT
    QML_NAMED_ELEMENT(TodayVM)
    Q_PROPERTY(mirelto::screen_status::Status status READ status NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool kanaEnabled READ kanaEnabled NOTIFY changed)
    Q_PROPERTY(mirelto::ProgressCardModel card READ card NOTIFY changed)
    Q_PROPERTY(QString dateLine READ dateLine NOTIFY changed)
    Q_PROPERTY(QString examLine READ examLine NOTIFY changed)
    Q_PROPERTY(mirelto::screen_status::Status kanjiStatus READ kanjiStatus NOTIFY changed)
    Q_PROPERTY(mirelto::KanjiOfTheDayModel kanji READ kanji NOTIFY changed)
    // Loading until the strokes of the kanji of the day are read, then data or error.
    Q_PROPERTY(mirelto::screen_status::Status strokesStatus READ strokesStatus NOTIFY changed)
    Q_PROPERTY(QVariantList strokes READ strokes NOTIFY changed)
public:
    using ScreenBinding::ScreenBinding;
    ScreenStatus status() const { return status_; }
    QString errorText() const { return errorText_; }
    bool kanaEnabled() const { return kanaEnabled_; }
    ProgressCardModel card() const { return card_; }
    QString dateLine() const { return dateLine_; }
    QString examLine() const { return examLine_; }
    ScreenStatus kanjiStatus() const { return kanjiStatus_; }
    KanjiOfTheDayModel kanji() const { return kanji_; }
    ScreenStatus strokesStatus() const { return strokesStatus_; }
    QVariantList strokes() const { return strokes_; }

    void componentComplete() override;

    // Fixed values in place of the providers, for drawing the page alone (the start-up
    // measurement's floor): from now on every view model reads nothing (drawPagesAlone) and
    // every Today screen shows these.
    struct FixedPage {
        ProgressCardModel card;
        bool kanaEnabled = false;
        QString dateLine;
        QString examLine;
        KanjiOfTheDayModel kanji;
        QVariantList strokes;
    };
    static void showFixedPage(FixedPage page);

    Q_INVOKABLE void startSession();
    Q_INVOKABLE void openSummary();
    Q_INVOKABLE void openKanjiOfTheDay();
    // Pushes a side screen (games, kana table, stamps, browser, settings).
    Q_INVOKABLE void open(const QString &location);
    Q_INVOKABLE void retry();

protected:
    void attach() override;

private:
    void update();
    void followStrokes(const QString &literal);
    ScreenStatus status_ = ScreenStatus::Loading;
    QString errorText_;
    bool kanaEnabled_ = false;
    ProgressCardModel card_;
    QString dateLine_;
    QString examLine_;
    ScreenStatus kanjiStatus_ = ScreenStatus::Loading;
    KanjiOfTheDayModel kanji_;
    QString strokesLiteral_;
    rx::Subscription strokesSub_;
    ScreenStatus strokesStatus_ = ScreenStatus::Loading;
    QVariantList strokes_;
    bool readingsPrepared_ = false;
};

}  // namespace mirelto
