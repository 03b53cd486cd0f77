#pragma once

// The application-wide providers. All are kept alive for the whole run; disposing the root
// container closes both databases. The chain started by the first read of `settingsProvider`
// always runs in order: content database, content repository, progress database (with the
// kanji-to-level lookup), progress repository, settings.

#include "app/platform/platform_services.h"
#include "app/providers/app_version.h"
#include "app/providers/settings_controller.h"
#include "app/providers/settings_store.h"
#include "app/rx/rx.h"
#include "domain/instant.h"
#include "domain/scheduling.h"

#include <QHash>
#include <QUrl>

#include <functional>
#include <memory>

namespace mirelto {

class AssetBundle;
class ContentDatabase;
class ContentRepository;
class ProgressDatabase;
class ProgressRepository;

// A function returning the current time; read (not watched) at the moment "now" is needed.
extern const rx::Provider<Clock> clockProvider;
// Where the program keeps its files (databases); the platform's directories unless overridden.
extern const rx::Provider<std::shared_ptr<AppDirectories>> appDirectoriesProvider;
// The bundle holding the content asset "assets/db/content.sqlite" (the program's resources).
extern const rx::Provider<std::shared_ptr<AssetBundle>> contentAssetBundleProvider;

extern const rx::FutureProvider<std::shared_ptr<ContentDatabase>> contentDatabaseProvider;
extern const rx::FutureProvider<std::shared_ptr<ContentRepository>> contentRepositoryProvider;
extern const rx::FutureProvider<std::shared_ptr<ProgressDatabase>> progressDatabaseProvider;
extern const rx::FutureProvider<std::shared_ptr<ProgressRepository>> progressRepositoryProvider;
// The settings row and the content version, over the two repositories.
extern const rx::FutureProvider<std::shared_ptr<SettingsStore>> settingsStoreProvider;
extern const rx::AsyncNotifierProvider<SettingsController> settingsProvider;

extern const rx::Provider<std::shared_ptr<Scheduler>> schedulerProvider;
extern const rx::FutureProvider<AppVersionInfo> appVersionProvider;

using ExternalUrlOpener = std::function<QFuture<bool>(const QUrl &)>;
// Every external link of the program is opened through this (launchExternalUrl unless overridden).
extern const rx::Provider<ExternalUrlOpener> externalUrlOpenerProvider;

// Asks the platform to open the address (the system browser for web pages) and tells whether it
// did. Never fails: any error is written to the debug log and yields false.
QFuture<bool> launchExternalUrl(const QUrl &url);

// The kanji-to-level map handed to the progress database: built on the main thread from the
// content, then read from the progress worker (immutable, so safe to share).
using KanjiLevelMap = QHash<QString, int>;
std::function<std::optional<int>(const QString &)> kanjiLevelLookup(std::shared_ptr<const KanjiLevelMap> map);

}  // namespace mirelto
