#pragma once

// The package installer of the phone target and the state its flow shows. The desktop has no
// installer: the install controller holds none, so its state stays `ready` and no request is
// ever made for a package.

#include "data/update/release_info.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace mirelto {

enum class UpdateInstallPhase { ready, permission, downloading, installing, error };
enum class UpdateInstallProblem { downloadFailed, corrupted };

struct UpdateInstallState {
    UpdateInstallPhase phase = UpdateInstallPhase::ready;
    std::optional<double> progress;
    std::optional<UpdateInstallProblem> problem;
    std::optional<QString> message;
    std::optional<QStringList> supportedAbis;
    bool operator==(const UpdateInstallState &) const = default;
};

class UpdateInstaller {
public:
    virtual ~UpdateInstaller() = default;
    // Downloads and verifies the package; gives the path of the verified file.
    virtual QCoro::Task<QString> download(ReleaseInfo release, ApkAsset package,
                                          std::function<void(double)> onProgress) = 0;
    virtual void cancel() = 0;
    virtual QCoro::Task<bool> canInstall() = 0;
    virtual QCoro::Task<void> install(QString path) = 0;
    virtual QCoro::Task<void> openInstallSettings() = 0;
};

}  // namespace mirelto
