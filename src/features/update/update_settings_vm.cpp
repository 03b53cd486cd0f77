#include "features/update/update_settings_vm.h"

#include "app/providers/app_providers.h"
#include "features/update/update_providers.h"

#include <QCoro/QCoroFuture>
#include <QDebug>

namespace mirelto {

void UpdateSettingsVm::attach() {
    follow(updateControllerProvider, [this] { update(); });
    follow(appVersionProvider, [this] { update(); });
    update();
}

void UpdateSettingsVm::update() {
    std::optional<UpdateState> state;
    QString version;
    try {
        state = container().state(updateControllerProvider).value;
        version = installedVersionLine(installedVersionInfo(container()));
    } catch (...) {
        qDebug().noquote() << QStringLiteral("UpdateController: stato non leggibile: ") + describeCurrentException();
    }
    if (state == state_ && version == versionLine_) return;
    state_ = state;
    versionLine_ = version;
    emit changed();
}

void UpdateSettingsVm::setCheckOnStartup(bool enabled) {
    if (!live() || !state_) return;
    try {
        container().notifier(updateControllerProvider).setCheckOnStartup(enabled);
    } catch (...) {
        qDebug().noquote() << QStringLiteral("UpdateController: interruttore non impostato: ") +
                                  describeCurrentException();
    }
    // The switch shows the state, not the click.
    emit changed();
}

void UpdateSettingsVm::checkNow() {
    if (!live() || !state_ || state_->checking) return;
    QPointer<UpdateSettingsVm> self = this;
    [](QPointer<UpdateSettingsVm> self) -> QCoro::Task<> {
        UpdateCheckResult result;
        try {
            result = co_await self->container().notifier(updateControllerProvider).checkNow();
        } catch (...) {
            qDebug().noquote() << QStringLiteral("UpdateController: controllo manuale fallito: ") +
                                      describeCurrentException();
        }
        // The section may have left the screen meanwhile: then nothing is shown.
        if (!self || !self->live()) co_return;
        const CheckResultTexts texts = checkResultTexts(result, installedVersionInfo(self->container()));
        self->resultLine_ = texts.line;
        emit self->changed();
        SnackBarService &bar = self->host_->snackBar();
        bar.hide();
        bar.show(texts.snackBar, SnackBarService::kDefaultMs);
        if (result.status == UpdateCheckStatus::updateAvailable && result.release)
            self->afterFrame([self] { if (self) emit self->releaseFound(); });
    }(self);
}

}  // namespace mirelto
