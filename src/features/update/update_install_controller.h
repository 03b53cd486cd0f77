#pragma once

// The install flow that the update card shows. Only the phone target has an installer; on the
// desktop the controller holds none, so every operation returns at once, the state stays
// `ready` and the card always offers the release page instead.

#include "app/rx/rx.h"
#include "data/update/update_installer.h"

#include <memory>

namespace mirelto {

class UpdateInstallController final : public rx::Notifier<UpdateInstallState> {
public:
    explicit UpdateInstallController(std::shared_ptr<UpdateInstaller> installer = nullptr)
        : installer_(std::move(installer)) {}

    UpdateInstallState build(rx::Ref) override { return UpdateInstallState{}; }

    // The release's package when the device supports "arm64-v8a"; nothing otherwise.
    std::optional<ApkAsset> apkFor(const ReleaseInfo &release) const;
    bool hasInstaller() const { return installer_ != nullptr; }

    void updatePressed(const ReleaseInfo &release);
    void resumeFromPermission();
    void cancel();
    void openInstallSettings();

private:
    std::shared_ptr<UpdateInstaller> installer_;
};

}  // namespace mirelto
