#include "features/update/update_install_controller.h"

namespace mirelto {

std::optional<ApkAsset> UpdateInstallController::apkFor(const ReleaseInfo &release) const {
    const std::optional<QStringList> &abis = state().supportedAbis;
    if (!abis || !abis->contains(QStringLiteral("arm64-v8a"))) return std::nullopt;
    return release.apk();
}

// Only a phone build hands the controller an installer, and its download flow lives with that
// build. Without one (the desktop) every operation ends here: nothing is requested, nothing is
// written and the state stays `ready`.
void UpdateInstallController::updatePressed(const ReleaseInfo &) {}

void UpdateInstallController::resumeFromPermission() {}

void UpdateInstallController::cancel() {
    if (installer_) installer_->cancel();
}

void UpdateInstallController::openInstallSettings() {}

}  // namespace mirelto
