#pragma once

// The one-pass reader of a backup document in the form the program writes it.

#include "features/settings/backup/backup_service.h"

#include <optional>
#include <string_view>

namespace mirelto::backup_detail {

// The document read and checked in one pass, with no tree of it ever built; nothing when the
// text is anything but the usual form (an error, a duplicate member, the tables before the
// version), for the full analysis to decide with its own message.
std::optional<BackupPreview> readWrittenDocument(std::string_view text);

}  // namespace mirelto::backup_detail
