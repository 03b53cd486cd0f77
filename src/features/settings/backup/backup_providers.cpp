/*
 * Builds the backup service asynchronously, waiting for the progress repository before it fetches
 * the database to hand over.
 */
#include "features/settings/backup/backup_providers.h"

#include "app/providers/app_providers.h"

#include <QCoro/QCoroTask>

namespace mirelto {

const rx::FutureProvider<std::shared_ptr<BackupService>> backupServiceProvider(
    QStringLiteral("backupServiceProvider"), [](rx::Ref ref) -> QCoro::Task<std::shared_ptr<BackupService>> {
        // The result is dropped; only the wait matters.
        co_await ref.watch(progressRepositoryProvider);
        std::shared_ptr<ProgressDatabase> db = co_await ref.watch(progressDatabaseProvider);
        co_return std::make_shared<BackupService>(std::move(db));
    });

}  // namespace mirelto
