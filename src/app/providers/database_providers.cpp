/*
 * Opens the two databases in dependency order, wraps them in repositories and ends in the single
 * settings store that the settings controller uses. Requests run backwards along the chain: the
 * settings store awaits the progress repository, which awaits the progress database, which awaits
 * the content repository and, beneath it, the content database. Content has to come first because
 * the progress database is opened with a kanji level lookup built from it. Both databases are
 * closed by their own provider's dispose callback; the repositories only keep the database objects
 * in memory.
 */
#include "app/providers/app_providers.h"

#include "data/content/asset_bundle.h"
#include "data/content/content_database.h"
#include "data/content/content_install.h"
#include "data/content/content_repository.h"
#include "data/native_paths.h"
#include "data/progress/progress_database.h"
#include "data/progress/progress_repository.h"

namespace mirelto {

namespace {

// The settings store of the running program: the progress repository's settings row and the
// content repository's version.
class RepositorySettingsStore final : public SettingsStore {
public:
    RepositorySettingsStore(std::shared_ptr<ProgressRepository> progress,
                            std::shared_ptr<ContentRepository> content)
        : progress_(std::move(progress)), content_(std::move(content)) {}
    QFuture<AppSettings> ensureSettings(Instant now) override { return progress_->ensureSettings(now); }
    QFuture<void> saveSettings(const AppSettings &s, Instant now) override {
        return progress_->saveSettings(s, now);
    }
    QFuture<AppSettings> markExported(Instant now) override { return progress_->markExported(now); }
    std::optional<QString> contentVersion() override { return content_->contentVersion(); }

private:
    // Holding the repositories also holds both database objects, because each repository's deleter
    // carries a pointer to its database.
    std::shared_ptr<ProgressRepository> progress_;
    std::shared_ptr<ContentRepository> content_;
};

}  // namespace

const rx::FutureProvider<std::shared_ptr<ContentDatabase>> contentDatabaseProvider(
    QStringLiteral("contentDatabaseProvider"),
    [](rx::Ref ref) -> QCoro::Task<std::shared_ptr<ContentDatabase>> {
        auto bundle = ref.read(contentAssetBundleProvider);
        auto dirs = ref.read(appDirectoriesProvider);
        // Nothing is awaited in this builder, so the open runs to its end within the call. An
        // exception from it leaves through the coroutine and becomes the provider's error.
        std::shared_ptr<ContentDatabase> db = openContentDatabase(*bundle, dirs->applicationSupport());
        ref.onDispose([db] { db->close(); });
        co_return db;
    });

const rx::FutureProvider<std::shared_ptr<ContentRepository>> contentRepositoryProvider(
    QStringLiteral("contentRepositoryProvider"),
    [](rx::Ref ref) -> QCoro::Task<std::shared_ptr<ContentRepository>> {
        std::shared_ptr<ContentDatabase> db = co_await ref.watch(contentDatabaseProvider);
        // The repository keeps the database alive through the deleter.
        co_return std::shared_ptr<ContentRepository>(new ContentRepository(*db),
                                                     [db](ContentRepository *r) { delete r; });
    });

const rx::FutureProvider<std::shared_ptr<ProgressDatabase>> progressDatabaseProvider(
    QStringLiteral("progressDatabaseProvider"),
    [](rx::Ref ref) -> QCoro::Task<std::shared_ptr<ProgressDatabase>> {
        std::shared_ptr<ContentRepository> content = co_await ref.watch(contentRepositoryProvider);
        // The wait above may outlast this build. Stopping here keeps a superseded build from
        // opening the progress database, and AsyncNode::drive drops the outcome of a build that is
        // no longer alive.
        if (!ref.mounted()) throw StateError(QStringLiteral("Apertura dei progressi superata"));
        // The levels go into a map of their own under shared ownership, which lets the lookup hold
        // them without holding the content repository.
        auto levels = std::make_shared<const KanjiLevelMap>(content->kanjiLevels());
        auto dirs = ref.read(appDirectoriesProvider);
        std::shared_ptr<ProgressDatabase> db = ProgressDatabase::open(
            kanjiLevelLookup(levels), progressDatabasePath(dirs->applicationSupport()));
        // Registered before the wait on opened(), so that a failed or abandoned opening still has
        // its close callback in place.
        ref.onDispose([db] { db->close(); });
        co_await db->opened();
        co_return db;
    });

const rx::FutureProvider<std::shared_ptr<ProgressRepository>> progressRepositoryProvider(
    QStringLiteral("progressRepositoryProvider"),
    [](rx::Ref ref) -> QCoro::Task<std::shared_ptr<ProgressRepository>> {
        std::shared_ptr<ProgressDatabase> db = co_await ref.watch(progressDatabaseProvider);
        // The repository is built on a plain reference to the database. The deleter destroys the
        // repository first, and its captured pointer is released only afterwards, so the database
        // object outlives it.
        co_return std::shared_ptr<ProgressRepository>(new ProgressRepository(*db),
                                                      [db](ProgressRepository *r) { delete r; });
    });

const rx::FutureProvider<std::shared_ptr<SettingsStore>> settingsStoreProvider(
    QStringLiteral("settingsStoreProvider"),
    [](rx::Ref ref) -> QCoro::Task<std::shared_ptr<SettingsStore>> {
        auto progress = co_await ref.watch(progressRepositoryProvider);
        // This wait is normally over at once, since the progress database could only open after
        // the content repository was ready.
        auto content = co_await ref.watch(contentRepositoryProvider);
        co_return std::make_shared<RepositorySettingsStore>(progress, content);
    });

}  // namespace mirelto
