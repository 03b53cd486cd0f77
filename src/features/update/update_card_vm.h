#pragma once

// The update card of the Today screen and of the settings section. On the desktop it always
// shows its browser variant: "Scarica" opens the release page, "Ignora" hides the release.

#include "app/screen_binding_vm.h"
#include "features/update/update_views.h"

#include <QtQml/qqmlregistration.h>

namespace mirelto {

class UpdateCardVm : public mirelto::ScreenBinding {
    Q_OBJECT
    QML_NAMED_ELEMENT(UpdateCardVM)
    // "today" or "settings".
    Q_PROPERTY(QString placement READ placement WRITE setPlacement NOTIFY changed)
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString noteLine READ noteLine NOTIFY changed)
    Q_PROPERTY(bool showIgnore READ showIgnore NOTIFY changed)
    Q_PROPERTY(bool showAppImageHint READ showAppImageHint NOTIFY changed)
public:
    using ScreenBinding::ScreenBinding;
    QString placement() const;
    void setPlacement(const QString &placement);
    bool shown() const { return model_.shown; }
    QString title() const { return model_.title; }
    QString noteLine() const { return model_.noteLine.value_or(QString()); }
    bool showIgnore() const { return model_.showIgnore; }
    bool showAppImageHint() const { return model_.showAppImageHint; }

    Q_INVOKABLE void download();
    Q_INVOKABLE void ignore();

protected:
    void attach() override;

private:
    void update();
    UpdateCardPlacement placement_ = UpdateCardPlacement::today;
    UpdateCardModel model_;
};

}  // namespace mirelto
