#pragma once

// The updater's providers, all kept alive for the life of the application.

#include "app/providers/app_version.h"
#include "app/rx/rx.h"
#include "data/update/update_api.h"
#include "features/update/update_controller.h"
#include "features/update/update_install_controller.h"

#include <optional>

namespace mirelto {

class UpdatePreferencesStore;

// The web site of the project, named by the release-page link.
inline const QString kProjectSiteDomain = QStringLiteral("apps.mirelto.it");

extern const rx::Provider<std::shared_ptr<UpdatePreferencesStore>> updatePreferencesStoreProvider;
// Server, time limit and accepted keys of the manifest client (tests point it at their own).
extern const rx::Provider<UpdateClientConfig> updateClientConfigProvider;
// The manifest client. It is built only once the version information has settled (loaded, or
// failed: then with no installed version), so a check never runs with a version still unknown;
// it is rebuilt, with a new HTTP client, when the version information changes.
extern const rx::FutureProvider<std::shared_ptr<UpdateApi>> updateApiProvider;
extern const rx::AsyncNotifierProvider<UpdateController> updateControllerProvider;
extern const rx::NotifierProvider<UpdateInstallController> updateInstallControllerProvider;
// The value of the environment variable APPIMAGE when set and not empty; read once.
extern const rx::Provider<std::optional<QString>> appImagePathProvider;
std::optional<QString> readAppImagePath();

// The version information while it is loaded, else nothing.
std::optional<AppVersionInfo> installedVersionInfo(rx::Container &container);

// The root view's check after the first frame and on every resume: waits for the controller's
// first state, then runs the automatic check.
QCoro::Task<void> runStartupUpdateCheck(rx::Container &container);
// Hands `runStartupUpdateCheck` to the root view.
void installStartupUpdateCheck();

}  // namespace mirelto
