#pragma once

#include "app/rx/rx.h"
#include "features/settings/backup/backup_service.h"

#include <memory>

namespace mirelto {

// The backup service over the progress database, once the progress repository is ready. Kept
// for the whole run: an import or a reset changes the rows, not the database.
extern const rx::FutureProvider<std::shared_ptr<BackupService>> backupServiceProvider;

}  // namespace mirelto
