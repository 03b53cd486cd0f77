#include "features/update/update_install_controller.h"

namespace mirelto {

std::optional<ApkAsset> UpdateInstallController::apkFor(const ReleaseInfo &release) const {
    const std::optional<QStringList> &abis = state().supportedAbis;
    if (!abis || !abis->contains(QStringLiteral("arm64-v8a"))) return std::nullopt;
    return release.apk();
}

// The phone's download flow is not part of the desktop program: without an installer each of
// these ends at once and nothing is requested.
void UpdateInstallController::updatePressed(const ReleaseInfo &release) {
    if (!installer_ || !apkFor(release)) return;
}

void UpdateInstallController::resumeFromPermission() {
    if (!installer_ || state().phase != UpdateInstallPhase::permission) return;
}

void UpdateInstallController::cancel() {
    if (installer_) installer_->cancel();
}

void UpdateInstallController::openInstallSettings() {
    if (!installer_) return;
}

}  // namespace mirelto
