/*
 * Defines application-wide providers and the functions they hand out. The creation lambdas run
 * when a provider is read, not when these globals are initialised, so the platform services have
 * to be registered before the first read. A missing service becomes an error in the provider that
 * needs it, except for links, where launchExternalUrl turns it into false.
 */
#include "app/providers/app_providers.h"

#include "data/content/asset_bundle.h"
#include "domain/fsrs_scheduler.h"

#include <QDebug>
#include <QHash>

namespace mirelto {

namespace {

std::shared_ptr<AppDirectories> platformDirectories() {
    auto dirs = PlatformServices::instance().directories;
    if (!dirs) throw Error(QStringLiteral("Cartelle dell'applicazione non disponibili"));
    return dirs;
}

}  // namespace

// The returned function shares ownership of the map, which must not be null. An absent literal
// gives nothing, which differs from a stored 0: with {"日": 5}, "日" gives 5 and "月" gives nothing.
std::function<std::optional<int>(const QString &)> kanjiLevelLookup(std::shared_ptr<const KanjiLevelMap> map) {
    return [map = std::move(map)](const QString &literal) -> std::optional<int> {
        auto it = map->constFind(literal);
        if (it == map->constEnd()) return std::nullopt;
        return *it;
    };
}

// Hands out the function and not a time, so each call reads the current moment.
const rx::Provider<Clock> clockProvider(QStringLiteral("clockProvider"),
                                        [](rx::Ref) -> Clock { return &systemNow; });

const rx::Provider<std::shared_ptr<AppDirectories>> appDirectoriesProvider(
    QStringLiteral("appDirectoriesProvider"), [](rx::Ref) { return platformDirectories(); });

const rx::Provider<std::shared_ptr<AssetBundle>> contentAssetBundleProvider(
    QStringLiteral("contentAssetBundleProvider"),
    [](rx::Ref) -> std::shared_ptr<AssetBundle> { return std::make_shared<ResourceAssetBundle>(); });

const rx::AsyncNotifierProvider<SettingsController> settingsProvider(
    QStringLiteral("settingsProvider"), [] { return std::make_unique<SettingsController>(); });

const rx::Provider<std::shared_ptr<Scheduler>> schedulerProvider(
    QStringLiteral("schedulerProvider"),
    [](rx::Ref) -> std::shared_ptr<Scheduler> { return std::make_shared<FsrsScheduler>(); });

const rx::FutureProvider<AppVersionInfo> appVersionProvider(
    QStringLiteral("appVersionProvider"), [](rx::Ref) -> QCoro::Task<AppVersionInfo> {
        // The local shared pointer keeps the service alive across the co_await, even if the
        // registered one is replaced meanwhile.
        auto info = PlatformServices::instance().packageInfo;
        if (!info) throw Error(QStringLiteral("Informazioni sul pacchetto non disponibili"));
        auto [version, build] = co_await info->versionAndBuild();
        co_return AppVersionInfo{version, build};
    });

QFuture<bool> launchExternalUrl(const QUrl &url) {
    try {
        auto opener = PlatformServices::instance().urlOpener;
        if (!opener) throw Error(QStringLiteral("Apertura dei link non disponibile"));
        // A false from open() is passed on without a log line; only exceptions, among them the
        // missing opener above, reach the handler.
        return rx::readyFuture(opener->open(url));
    } catch (...) {
        qDebug().noquote() << QStringLiteral("Apertura link esterno non riuscita (") +
                                  url.toString() + QStringLiteral("): ") + describeCurrentException();
        return rx::readyFuture(false);
    }
}

const rx::Provider<ExternalUrlOpener> externalUrlOpenerProvider(
    QStringLiteral("externalUrlOpenerProvider"),
    [](rx::Ref) -> ExternalUrlOpener { return &launchExternalUrl; });

}  // namespace mirelto
