/*
 * Implements the desktop services on top of Qt and installs them into a PlatformServices.
 * desktopServiceRegistrations lists the installers without running them; registerPlatformServices
 * runs them in order and catches each failure, so one missing service does not stop the others. A
 * slot whose installer failed keeps what it held, null on a first run, so users of the instance
 * must check before calling.
 */
#include "app/platform/platform_services.h"

#include "app/platform/desktop_file_dialogs.h"
#include "app/rx/rx.h"

#include "data/native_paths.h"
#include "domain/errors.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QSettings>

#include <cstdio>

#ifndef MIRELTO_BUILD_NUMBER
#define MIRELTO_BUILD_NUMBER "1"
#endif

namespace mirelto {

namespace {

class DesktopPackageInfo final : public PackageInfo {
public:
    QFuture<std::pair<QString, QString>> versionAndBuild() override {
        return rx::readyFuture(std::pair<QString, QString>(QCoreApplication::applicationVersion(),
                                                       QStringLiteral(MIRELTO_BUILD_NUMBER)));
    }
};

class DesktopDirectories final : public AppDirectories {
public:
    QString applicationSupport() override { return applicationSupportDirectory(); }
    QString cache() override { return cacheDirectory(); }
    QString temporary() override { return temporaryDirectory(); }
};

// Each call makes its own QSettings, which finds its storage by the organization and application
// names set on the application; they must be set before the first access.
class SettingsPreferenceStore final : public PreferenceStore {
public:
    std::optional<QVariant> value(const QString &key) override {
        QSettings s;
        // Tells a key that was never stored from one stored with an empty value.
        if (!s.contains(key)) return std::nullopt;
        return s.value(key);
    }
    void setValue(const QString &key, const QVariant &value) override {
        QSettings s;
        s.setValue(key, value);
        // QSettings normally delays writing; sync() forces it now, so status() below reflects this
        // write and a failure can be thrown to the caller.
        s.sync();
        if (s.status() != QSettings::NoError)
            throw Error(QStringLiteral("Impossibile salvare la preferenza ") + key);
    }
    void remove(const QString &key) override {
        QSettings s;
        // Also removes keys nested below this one: "a" takes "a/b" with it, and an empty key would
        // clear the whole store.
        s.remove(key);
    }
};

class DesktopUrlOpener final : public UrlOpener {
public:
    bool open(const QUrl &url) override { return QDesktopServices::openUrl(url); }
};

}  // namespace

PlatformServices &PlatformServices::instance() {
    static PlatformServices services;
    return services;
}

std::vector<ServiceRegistration> desktopServiceRegistrations() {
    return {
        {QStringLiteral("FileDialogsLinux"),
         [](PlatformServices &s) { s.fileDialogs = makeDesktopFileDialogs(); }},
        {QStringLiteral("PackageInfoLinux"),
         [](PlatformServices &s) { s.packageInfo = std::make_shared<DesktopPackageInfo>(); }},
        {QStringLiteral("AppDirectoriesLinux"),
         [](PlatformServices &s) { s.directories = std::make_shared<DesktopDirectories>(); }},
        {QStringLiteral("PreferenceStoreLinux"),
         [](PlatformServices &s) { s.preferences = std::make_shared<SettingsPreferenceStore>(); }},
        {QStringLiteral("UrlOpenerLinux"),
         [](PlatformServices &s) { s.urlOpener = std::make_shared<DesktopUrlOpener>(); }},
    };
}

QString registrationFailureLine(const QString &service, const QString &error) {
    return QStringLiteral("`") + service + QStringLiteral("` threw an error: ") + error +
           QStringLiteral(". The app may not function as expected until you remove this plugin "
                          "from CMakeLists.txt");
}

int registerPlatformServices(const std::vector<ServiceRegistration> &registrations,
                             PlatformServices &target, const std::function<void(const QString &)> &out) {
    int failures = 0;
    for (const auto &r : registrations) {
        try {
            r.install(target);
        } catch (...) {
            // An empty install function lands here too, as calling it throws
            // std::bad_function_call.
            ++failures;
            const QString line = registrationFailureLine(r.name, describeCurrentException());
            if (out) {
                out(line);
            } else {
                std::fputs(line.toUtf8().constData(), stdout);
                std::fputc('\n', stdout);
                // Flushed at once so the line is not held in the buffer when standard output goes
                // to a pipe or file.
                std::fflush(stdout);
            }
        }
    }
    return failures;
}

}  // namespace mirelto
