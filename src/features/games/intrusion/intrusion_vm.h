/*
 * Declares the intruder screen's view model: the timed-game base supplies the common round model,
 * and this class adds the prompt. A state change goes through update to showPrompt, which writes
 * the members behind the properties.
 */
#pragma once

#include "features/games/common/game_views_vm.h"

#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace mirelto {

// Used only through a pointer here, so the header needs no question model.
struct IntrusionQuestion;

// The kanji intruder's screen: the round's model plus its prompt (the target's meanings, or the
// reading to match).
class IntrusionVm : public mirelto::TimedGameVm {
    Q_OBJECT
    QML_NAMED_ELEMENT(IntrusionVM)
    Q_PROPERTY(bool meaningPrompt READ meaningPrompt NOTIFY changed)
    Q_PROPERTY(QStringList meanings READ meanings NOTIFY changed)
    Q_PROPERTY(bool english READ english NOTIFY changed)
    Q_PROPERTY(bool draft READ draft NOTIFY changed)
    Q_PROPERTY(QString reading READ reading NOTIFY changed)
public:
    using TimedGameVm::TimedGameVm;
    bool meaningPrompt() const { return meaningPrompt_; }
    QStringList meanings() const { return meanings_; }
    bool english() const { return english_; }
    bool draft() const { return draft_; }
    QString reading() const { return reading_; }

    void answer(const QString &text) override;
    void next() override;
    void replay() override;

protected:
    void attach() override;

private:
    void update();
    // Accepts null for states without a question, and resets every prompt field before filling
    // those of the current kind.
    void showPrompt(const IntrusionQuestion *q);
    bool meaningPrompt_ = true;
    QStringList meanings_;
    // Like draft_, set only by a meaning prompt; a reading prompt leaves both false.
    bool english_ = false;
    bool draft_ = false;
    QString reading_;
};

}  // namespace mirelto
