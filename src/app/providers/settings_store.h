#pragma once

#include "domain/app_settings.h"
#include "domain/instant.h"

#include <QFuture>
#include <QString>

#include <optional>

namespace mirelto {

// What the settings controller needs of the two databases: the settings row of the progress
// database and the content database's version. Built from the two repositories; tests pass fakes.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual QFuture<AppSettings> ensureSettings(Instant now) = 0;
    virtual QFuture<void> saveSettings(const AppSettings &settings, Instant now) = 0;
    virtual QFuture<AppSettings> markExported(Instant now) = 0;
    virtual std::optional<QString> contentVersion() = 0;
};

}  // namespace mirelto
