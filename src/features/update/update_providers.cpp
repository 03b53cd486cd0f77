#include "features/update/update_providers.h"

#include "app/app_host.h"
#include "app/providers/app_providers.h"
#include "features/update/update_preferences.h"

#include <QNetworkAccessManager>

namespace mirelto {

const rx::Provider<std::shared_ptr<UpdatePreferencesStore>> updatePreferencesStoreProvider(
    QStringLiteral("updatePreferencesStoreProvider"), [](rx::Ref) -> std::shared_ptr<UpdatePreferencesStore> {
        return std::make_shared<SharedPreferencesUpdateStore>();
    });

const rx::Provider<UpdateClientConfig> updateClientConfigProvider(QStringLiteral("updateClientConfigProvider"),
                                                                  [](rx::Ref) { return UpdateClientConfig{}; });

const rx::FutureProvider<std::shared_ptr<UpdateApi>> updateApiProvider(
    QStringLiteral("updateApiProvider"), [](rx::Ref ref) -> QCoro::Task<std::shared_ptr<UpdateApi>> {
        const UpdateClientConfig config = ref.read(updateClientConfigProvider);
        QString version;
        try {
            const AppVersionInfo info = co_await ref.watch(appVersionProvider);
            version = info.version;
        } catch (...) {
            // Without version information the client sends "unknown" and nothing is critical.
        }
        auto http = std::make_shared<QNetworkAccessManager>();
        co_return std::make_shared<SablewickUpdateApi>(version, std::move(http), config);
    });

const rx::AsyncNotifierProvider<UpdateController> updateControllerProvider(
    QStringLiteral("updateControllerProvider"), [] { return std::make_unique<UpdateController>(); });

const rx::NotifierProvider<UpdateInstallController> updateInstallControllerProvider(
    QStringLiteral("updateInstallControllerProvider"), [] { return std::make_unique<UpdateInstallController>(); });

std::optional<QString> readAppImagePath() {
    const QString path = qEnvironmentVariable("APPIMAGE");
    if (path.isEmpty()) return std::nullopt;
    return path;
}

const rx::Provider<std::optional<QString>> appImagePathProvider(QStringLiteral("appImagePathProvider"),
                                                                [](rx::Ref) { return readAppImagePath(); });

std::optional<AppVersionInfo> installedVersionInfo(rx::Container &container) {
    if (container.disposed()) return std::nullopt;
    const rx::AsyncValue<AppVersionInfo> s = container.state(appVersionProvider);
    if (s.isLoading || s.hasError()) return std::nullopt;
    return s.value;
}

QCoro::Task<void> runStartupUpdateCheck(rx::Container &container) {
    QPointer<rx::Container> guard = &container;
    co_await container.future(updateControllerProvider);
    if (!guard || guard->disposed()) co_return;
    co_await guard->notifier(updateControllerProvider).checkOnStartup();
}

void installStartupUpdateCheck() { AppHost::setUpdateCheck(&runStartupUpdateCheck); }

}  // namespace mirelto
