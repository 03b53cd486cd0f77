#pragma once

#include "app/screen_status_vm.h"
#include "app/rx/rx.h"
#include "app/screen_binding_vm.h"
#include "data/content/content_models.h"
#include "domain/app_settings.h"
#include "domain/instant.h"
#include "features/challenge/challenge_view.h"

#include <QDate>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace mirelto {

// The challenge card of the Today screen.
struct ProgressCardModel {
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
    bool operator==(const ProgressCardModel &) const = default;
};
ProgressCardModel progressCardModel(const ChallengeView &challenge);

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
    Q_PROPERTY(QVariantMap card READ card NOTIFY changed)
    Q_PROPERTY(QString dateLine READ dateLine NOTIFY changed)
    Q_PROPERTY(QString examLine READ examLine NOTIFY changed)
    Q_PROPERTY(mirelto::screen_status::Status kanjiStatus READ kanjiStatus NOTIFY changed)
    Q_PROPERTY(QVariantMap kanji READ kanji NOTIFY changed)
    // Loading until the strokes of the kanji of the day are read, then data or error.
    Q_PROPERTY(mirelto::screen_status::Status strokesStatus READ strokesStatus NOTIFY changed)
    Q_PROPERTY(QVariantList strokes READ strokes NOTIFY changed)
public:
    using ScreenBinding::ScreenBinding;
    ScreenStatus status() const { return status_; }
    QString errorText() const { return errorText_; }
    bool kanaEnabled() const { return kanaEnabled_; }
    QVariantMap card() const { return card_; }
    QString dateLine() const { return dateLine_; }
    QString examLine() const { return examLine_; }
    ScreenStatus kanjiStatus() const { return kanjiStatus_; }
    QVariantMap kanji() const { return kanji_; }
    ScreenStatus strokesStatus() const { return strokesStatus_; }
    QVariantList strokes() const { return strokes_; }

    void componentComplete() override;

    // Fixed values in place of the providers, for drawing the page alone (the start-up
    // measurement's floor): from now on every view model reads nothing (drawPagesAlone) and
    // every Today screen shows these.
    struct FixedPage {
        QVariantMap card;
        bool kanaEnabled = false;
        QString dateLine;
        QString examLine;
        QVariantMap kanji;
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
    QVariantMap card_;
    QString dateLine_;
    QString examLine_;
    ScreenStatus kanjiStatus_ = ScreenStatus::Loading;
    QVariantMap kanji_;
    QString strokesLiteral_;
    rx::Subscription strokesSub_;
    ScreenStatus strokesStatus_ = ScreenStatus::Loading;
    QVariantList strokes_;
    bool readingsPrepared_ = false;
};

}  // namespace mirelto
