/*
 * Presents the compose round to QML as a flat set of read-only properties, each with a getter that
 * returns a cached member. The declared path leads from attach to update and show, where a
 * ComposeUiState is the input, and one changed signal serves all the properties. Stroke data has
 * its own path, with followStrokes, a subscription and a separate StrokesStatus. Input from the
 * screen comes in through the invokable methods, since no property has a WRITE accessor.
 */
#pragma once

#include "app/rx/rx.h"
#include "app/screen_binding_vm.h"

#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace mirelto {

// Forward declaration only: show takes the state by reference, so includers of this header don't
// depend on its definition.
struct ComposeUiState;

// The compose game's screen: the controller's state as display values, and its actions.
class ComposeScreenVm : public mirelto::ScreenBinding {
    Q_OBJECT
    QML_NAMED_ELEMENT(ComposeScreenVM)
public:
    // Q_ENUM registers the values with the meta-object system, which the status property needs for
    // QML to know its type.
    enum class Status { loading, error, playing, solved, finished, unavailable };
    Q_ENUM(Status)
    enum class StrokesStatus { loading, ready, none };
    Q_ENUM(StrokesStatus)

private:
    // With a single NOTIFY signal for every property, one emission makes QML re-read all bindings
    // on this object, so related values should be stored before it is emitted.
    Q_PROPERTY(Status status READ status NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool hasQuestion READ hasQuestion NOTIFY changed)
    // n of "Kanji n di 8": the closed questions plus 1, from 1 to 8.
    Q_PROPERTY(int progressNumber READ progressNumber NOTIFY changed)
    Q_PROPERTY(QStringList meanings READ meanings NOTIFY changed)
    Q_PROPERTY(bool meaningsEnglish READ meaningsEnglish NOTIFY changed)
    Q_PROPERTY(bool meaningsDraft READ meaningsDraft NOTIFY changed)
    // One text per slot, empty for an empty slot.
    Q_PROPERTY(QStringList slotTiles READ slotTiles NOTIFY changed)
    Q_PROPERTY(QStringList reserve READ reserve NOTIFY changed)
    Q_PROPERTY(QStringList wrongTiles READ wrongTiles NOTIFY changed)
    Q_PROPERTY(QString literal READ literal NOTIFY changed)
    Q_PROPERTY(bool surrendered READ surrendered NOTIFY changed)
    Q_PROPERTY(bool lastOfRound READ lastOfRound NOTIFY changed)
    Q_PROPERTY(StrokesStatus strokesStatus READ strokesStatus NOTIFY changed)
    Q_PROPERTY(QVariantList strokes READ strokes NOTIFY changed)
    Q_PROPERTY(int resultComposed READ resultComposed NOTIFY changed)
    Q_PROPERTY(int resultFirstTry READ resultFirstTry NOTIFY changed)
    Q_PROPERTY(int resultTotal READ resultTotal NOTIFY changed)
    Q_PROPERTY(QStringList composedKanji READ composedKanji NOTIFY changed)
    // {literal, glyph} per stamp, for the new-stamps section.
    Q_PROPERTY(QVariantList newStamps READ newStamps NOTIFY changed)

public:
    using ScreenBinding::ScreenBinding;

    Status status() const { return status_; }
    QString errorText() const { return errorText_; }
    bool hasQuestion() const { return hasQuestion_; }
    int progressNumber() const { return progressNumber_; }
    // Returns a copy, but Qt lists are implicitly shared, so the elements aren't duplicated unless
    // one side is modified.
    QStringList meanings() const { return meanings_; }
    bool meaningsEnglish() const { return meaningsEnglish_; }
    bool meaningsDraft() const { return meaningsDraft_; }
    QStringList slotTiles() const { return slotTiles_; }
    QStringList reserve() const { return reserve_; }
    QStringList wrongTiles() const { return wrongTiles_; }
    QString literal() const { return literal_; }
    bool surrendered() const { return surrendered_; }
    bool lastOfRound() const { return lastOfRound_; }
    StrokesStatus strokesStatus() const { return strokesStatus_; }
    QVariantList strokes() const { return strokes_; }
    int resultComposed() const { return resultComposed_; }
    int resultFirstTry() const { return resultFirstTry_; }
    int resultTotal() const { return resultTotal_; }
    QStringList composedKanji() const { return composedKanji_; }
    QVariantList newStamps() const { return newStamps_; }

    Q_INVOKABLE void placeTile(const QString &tile);
    Q_INVOKABLE void removeTile(int index);
    Q_INVOKABLE void surrender();
    Q_INVOKABLE void next();
    // A new round over the same question source (also the error view's retry).
    Q_INVOKABLE void replay();
    // Pops when the router can, else goes to the day.
    Q_INVOKABLE void exit();

protected:
    void attach() override;

private:
    void update();
    void show(const ComposeUiState &s);
    void followStrokes(const QString &literal);

    // The inherited constructors set none of these members, so the initializers matter: without
    // them the enums, flags and counters would be indeterminate until a first state is stored.
    Status status_ = Status::loading;
    QString errorText_;
    bool hasQuestion_ = false;
    int progressNumber_ = 1;
    QStringList meanings_;
    bool meaningsEnglish_ = false;
    bool meaningsDraft_ = false;
    QStringList slotTiles_;
    QStringList reserve_;
    QStringList wrongTiles_;
    QString literal_;
    bool surrendered_ = false;
    bool lastOfRound_ = false;
    StrokesStatus strokesStatus_ = StrokesStatus::loading;
    QVariantList strokes_;
    int resultComposed_ = 0;
    int resultFirstTry_ = 0;
    int resultTotal_ = 0;
    QStringList composedKanji_;
    QVariantList newStamps_;
    // Has no property, unlike literal_, so QML can't see it.
    QString strokesLiteral_;
    // Members are destroyed in reverse order, so as the last one declared the subscription goes
    // first, while strokes_ and strokesLiteral_ still exist.
    rx::Subscription strokesSub_;
};

}  // namespace mirelto
