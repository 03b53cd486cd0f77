#pragma once

#include "app/screen_binding_vm.h"
#include "app/screen_status_vm.h"
#include "features/challenge/summary_data.h"

#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace mirelto {

// The kana milestone line of the summary for a scope.
QString kanaCompletedText(KanaScope scope);
// The stamps as the new-stamps section draws them (see newStampItems).
QVariantList stampItems(const QList<StampRecord> &stamps);

// The summary screen: loading, error, empty (no completed session) or data.
class SummaryVm : public mirelto::ScreenBinding {
    Q_OBJECT
    QML_NAMED_ELEMENT(SummaryVM)
    Q_PROPERTY(mirelto::screen_status::Status status READ status NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QVariantMap data READ data NOTIFY changed)
public:
    using ScreenBinding::ScreenBinding;
    ScreenStatus status() const { return status_; }
    QString errorText() const { return errorText_; }
    QVariantMap data() const { return data_; }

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
    QVariantMap data_;
};

}  // namespace mirelto
