#pragma once

#include "app/screen_binding_vm.h"
#include "app/screen_status_vm.h"
#include "features/challenge/summary_data.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace mirelto {

// What the summary shows of a completed session.
struct SummaryModel {
    Q_GADGET
    QML_VALUE_TYPE(summaryModel)
    Q_PROPERTY(int reviewed MEMBER reviewed)
    Q_PROPERTY(int newCount MEMBER newCount)
    Q_PROPERTY(int correct MEMBER correct)
    Q_PROPERTY(bool kanaCompleted MEMBER kanaCompleted)
    Q_PROPERTY(QString kanaText MEMBER kanaText)
    Q_PROPERTY(QVariantList stamps MEMBER stamps)
public:
    int reviewed = 0;
    int newCount = 0;
    int correct = 0;
    bool kanaCompleted = false;
    QString kanaText{};      // the kana milestone line, shown when kanaCompleted
    QVariantList stamps{};   // as the new-stamps section draws them
    bool operator==(const SummaryModel &) const = default;
};

// The kana milestone line of the summary for a scope.
QString kanaCompletedText(KanaScope scope);
// The stamps as the new-stamps section draws them (see newStampItems).
QVariantList stampItems(const QList<StampRecord> &stamps);
SummaryModel summaryModel(const SummaryData &d);

// The summary screen: loading, error, empty (no completed session) or data.
class SummaryVm : public mirelto::ScreenBinding {
    Q_OBJECT
    QML_NAMED_ELEMENT(SummaryVM)
    Q_PROPERTY(mirelto::screen_status::Status status READ status NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(mirelto::SummaryModel data READ data NOTIFY changed)
public:
    using ScreenBinding::ScreenBinding;
    ScreenStatus status() const { return status_; }
    QString errorText() const { return errorText_; }
    SummaryModel data() const { return data_; }

    Q_INVOKABLE void retry();
    Q_INVOKABLE void playFinalRound();
    // Back to the day: the challenge is read again, so the Today screen shows it as it is now.
    Q_INVOKABLE void backToToday();

protected:
    void attach() override;

private:
    void update();
    ScreenStatus status_ = ScreenStatus::Loading;
    QString errorText_;
    SummaryModel data_;
};

}  // namespace mirelto
