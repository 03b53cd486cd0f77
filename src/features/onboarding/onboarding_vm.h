/*
 * Declares the object a QML page binds to while the learner goes through the onboarding. Values
 * travel one way, from the controller through read-only properties, and input travels the other
 * way through invokable methods. Lists that feed repeated controls are cached in members and have
 * their own change signals; nearly everything else is computed on reading and shares one signal.
 * Until the attach step has created the controller, getters return defaults and actions do
 * nothing.
 */
#pragma once

// QML's view of the onboarding: the controller's state as display values, and its actions.

#include "app/screen_binding_vm.h"
#include "features/onboarding/onboarding_controller.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace mirelto {

// Registered in QML under the name OnboardingVM, which differs from the C++ class name in its last
// letter. No property has a setter, so a page cannot assign state; it calls an action and waits
// for the signals. A new getter that depends on the controller's state needs a NOTIFY signal, or
// its bindings keep the old value.
class OnboardingVm : public mirelto::ScreenBinding {
    Q_OBJECT
    QML_NAMED_ELEMENT(OnboardingVM)
public:
    // The controller's step is converted to this enum through its integer value, so the order here
    // must match the controller's own. Inserting a step in only one of them would show the wrong
    // page.
    enum class Step { welcome, kana, goal, placement, verification, grid, saving };
    Q_ENUM(Step)

private:
    Q_PROPERTY(Step step READ step NOTIFY changed)
    // "", "none", "katakana" or "all".
    Q_PROPERTY(QString kanaAnswer READ kanaAnswer NOTIFY changed)
    Q_PROPERTY(bool fromZero READ fromZero NOTIFY changed)
    Q_PROPERTY(int targetLevel READ targetLevel NOTIFY changed)
    Q_PROPERTY(bool hasExamDate READ hasExamDate NOTIFY changed)
    Q_PROPERTY(QString examDateText READ examDateText NOTIFY changed)
    Q_PROPERTY(QString examPickerInitial READ examPickerInitial NOTIFY changed)
    Q_PROPERTY(QString examPickerFirst READ examPickerFirst NOTIFY changed)
    Q_PROPERTY(QString examPickerLast READ examPickerLast NOTIFY changed)
    Q_PROPERTY(QString todayDate READ todayDate NOTIFY changed)
    Q_PROPERTY(int dailyMinutes READ dailyMinutes NOTIFY changed)
    Q_PROPERTY(bool testBusy READ testBusy NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(bool gridLoading READ gridLoading NOTIFY changed)
    Q_PROPERTY(QString testProgress READ testProgress NOTIFY changed)
    Q_PROPERTY(QString testLevelTitle READ testLevelTitle NOTIFY changed)
    Q_PROPERTY(bool lastTestLevel READ lastTestLevel NOTIFY changed)
    // The lists behind repeated controls change only when their content does, so a toggle never
    // rebuilds the tiles (and never takes the keyboard focus away).
    Q_PROPERTY(QStringList testLiterals READ testLiterals NOTIFY testLiteralsChanged)
    Q_PROPERTY(QString verifyProgress READ verifyProgress NOTIFY changed)
    Q_PROPERTY(QString questionKanji READ questionKanji NOTIFY changed)
    Q_PROPERTY(QStringList options READ options NOTIFY optionsChanged)
    Q_PROPERTY(int selectedOption READ selectedOption NOTIFY changed)
    Q_PROPERTY(int answerIndex READ answerIndex NOTIFY changed)
    Q_PROPERTY(bool lastQuestion READ lastQuestion NOTIFY changed)
    Q_PROPERTY(bool testSkipped READ testSkipped NOTIFY changed)
    Q_PROPERTY(QStringList resultLines READ resultLines NOTIFY changed)
    Q_PROPERTY(QString gridCount READ gridCount NOTIFY changed)
    Q_PROPERTY(QVariantList gridLevels READ gridLevels NOTIFY gridLevelsChanged)
    Q_PROPERTY(int gridLevel READ gridLevel NOTIFY changed)
    Q_PROPERTY(QStringList gridLiterals READ gridLiterals NOTIFY gridLiteralsChanged)
    // Grows with every change, for bindings over isSelfKnown and isGridKnown.
    Q_PROPERTY(int revision READ revision NOTIFY changed)

public:
    using ScreenBinding::ScreenBinding;
    ~OnboardingVm() override;

    Step step() const;
    QString kanaAnswer() const;
    bool fromZero() const;
    int targetLevel() const;
    bool hasExamDate() const;
    QString examDateText() const;
    QString examPickerInitial() const;
    QString examPickerFirst() const;
    QString examPickerLast() const;
    QString todayDate() const;
    int dailyMinutes() const;
    bool testBusy() const;
    bool saving() const;
    bool gridLoading() const;
    QString testProgress() const;
    QString testLevelTitle() const;
    bool lastTestLevel() const;
    QStringList testLiterals() const { return testLiterals_; }
    QString verifyProgress() const;
    QString questionKanji() const;
    QStringList options() const { return options_; }
    int selectedOption() const;
    // Index of the correct option, or -1 when there is none to point at.
    int answerIndex() const;
    bool lastQuestion() const;
    bool testSkipped() const;
    QStringList resultLines() const;
    QString gridCount() const;
    QVariantList gridLevels() const { return gridLevels_; }
    int gridLevel() const;
    QStringList gridLiterals() const { return gridLiterals_; }
    int revision() const { return revision_; }
    // QML cannot tell when the result of a method call changes. A binding must therefore also read
    // the revision property, so that it is evaluated again after each refresh.
    Q_INVOKABLE bool isSelfKnown(const QString &literal) const;
    Q_INVOKABLE bool isGridKnown(const QString &literal) const;

    Q_INVOKABLE void start();
    Q_INVOKABLE void back();
    Q_INVOKABLE void chooseKanaScope(const QString &scope);
    Q_INVOKABLE void continueFromKana();
    Q_INVOKABLE void setTargetLevel(int level);
    Q_INVOKABLE void setExamDate(const QString &isoDate);
    Q_INVOKABLE void clearExamDate();
    Q_INVOKABLE void setDailyMinutes(int minutes);
    Q_INVOKABLE void startTest();
    Q_INVOKABLE void skipTest();
    Q_INVOKABLE void togglePlacement(const QString &literal);
    Q_INVOKABLE void nextPlacementLevel();
    Q_INVOKABLE void chooseOption(int index);
    Q_INVOKABLE void nextVerification();
    Q_INVOKABLE void chooseGridLevel(int level);
    Q_INVOKABLE void toggleGrid(const QString &literal);
    Q_INVOKABLE void finish();
    Q_INVOKABLE double tileWidth(double available, double maxTile, double spacing) const {
        return onboardingTileWidth(available, maxTile, spacing);
    }

    // The view model keeps ownership. The pointer is null before attach and must not be kept
    // longer than this object lives.
    OnboardingController *controller() const { return controller_.get(); }

signals:
    void testLiteralsChanged();
    void optionsChanged();
    void gridLevelsChanged();
    void gridLiteralsChanged();

protected:
    // Creates the controller and wires its callbacks; the state shown to QML is real only from
    // here on.
    void attach() override;

private:
    // The body is in the .cpp file, so the template can be used only there, where all the actions
    // are defined.
    template <class F>
    void guarded(const char *action, F f);
    // Must run after every change in the controller; the cached lists and the revision are updated
    // nowhere else.
    void refresh();
    // Points into the controller's own state, or is null without a controller. Getters use it at
    // once and do not store it.
    const OnboardingState *shown() const { return controller_ ? &controller_->state() : nullptr; }
    std::unique_ptr<OnboardingController> controller_;
    // These four lists are copies of what QML was last told. Comparing against them is how a
    // refresh decides which list signals to send.
    QStringList testLiterals_;
    QStringList options_;
    QVariantList gridLevels_;
    QStringList gridLiterals_;
    // Index of the question whose options were last announced. It starts at -1, which is no valid
    // position, so that the first question counts as new even at index 0.
    int shownQuestion_ = -1;
    // Only ever goes up; its value has no meaning beyond being different after each refresh.
    int revision_ = 0;
};

}  // namespace mirelto
