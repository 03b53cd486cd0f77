#pragma once

#include <QFuture>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace mirelto {

// File dialogs: a save location and a file to open; nothing when the learner cancels.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    virtual QFuture<std::optional<QString>> chooseSaveLocation(const QString &suggestedName) = 0;
    virtual QFuture<std::optional<QString>> chooseFileToOpen() = 0;
};

// The installed package's version name and build number.
class PackageInfo {
public:
    virtual ~PackageInfo() = default;
    virtual QFuture<std::pair<QString, QString>> versionAndBuild() = 0;
};

// Application support (databases), cache (downloads), temporary (SQLite's temporary files).
class AppDirectories {
public:
    virtual ~AppDirectories() = default;
    virtual QString applicationSupport() = 0;
    virtual QString cache() = 0;
    virtual QString temporary() = 0;
};

// The key-value preference store.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;
    virtual std::optional<QVariant> value(const QString &key) = 0;
    virtual void setValue(const QString &key, const QVariant &value) = 0;
    virtual void remove(const QString &key) = 0;
};

// Opens an address outside the program (the system browser for web pages).
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual bool open(const QUrl &url) = 0;
};

// The five platform services of the running program. Set once at start-up by
// `registerPlatformServices`; tests replace single services.
struct PlatformServices {
    std::shared_ptr<FileDialogs> fileDialogs;
    std::shared_ptr<PackageInfo> packageInfo;
    std::shared_ptr<AppDirectories> directories;
    std::shared_ptr<PreferenceStore> preferences;
    std::shared_ptr<UrlOpener> urlOpener;

    static PlatformServices &instance();
};

// One service registration: its name (for the failure line) and the routine that installs it.
struct ServiceRegistration {
    QString name;
    std::function<void(PlatformServices &)> install;
};

// The desktop registrations, in order: file dialogs, package information, application
// directories, preference store, URL opener.
std::vector<ServiceRegistration> desktopServiceRegistrations();

// Runs every registration, each guarded by itself: a failing one writes one line to `out`
// (standard output by default) and the next runs regardless. Returns how many failed.
int registerPlatformServices(const std::vector<ServiceRegistration> &registrations,
                             PlatformServices &target,
                             const std::function<void(const QString &)> &out = {});

// The line written for a failed registration.
QString registrationFailureLine(const QString &service, const QString &error);

}  // namespace mirelto
