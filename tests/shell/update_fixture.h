/*
 * Lets a test serve a signed manifest, start the updater and read the outcome in a few calls.
 * publish() fills the server, launch() builds the container, and startup() or checkNow() runs a
 * check through the controller and waits for it. launch() must come before anything that uses the
 * container. Clock, server, keys and folder belong to the fixture and carry over between launches.
 */
#pragma once

// A running updater against a local HTTP server: a provider container whose clock, preference
// file, installed version and manifest client configuration belong to the test.

#include "app/providers/app_providers.h"
#include "data/update/local_http_server.h"
#include "data/update/release_keys.h"
#include "features/update/update_preferences.h"
#include "features/update/update_providers.h"
#include "support/await.h"
#include "support/update_support.h"

#include <QSettings>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

namespace mirelto::testing {

class UpdateFixture {
public:
    explicit UpdateFixture(QString installed = QStringLiteral("1.2.0")) : installed_(std::move(installed)) {}

    QString iniPath() const { return dir_.filePath(QStringLiteral("prefs.ini")); }
    // Replaces the whole file; QSettings keeps keys without a group under [General].
    void writeIni(const QByteArray &text) {
        QFile f(iniPath());
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write("[General]\n" + text);
    }

    // A fresh container (a new launch of the program, over the same preference file).
    rx::Container &launch(std::shared_ptr<QPromise<AppVersionInfo>> version = nullptr) {
        container_.reset();
        // A new store starts with failWrites off. The container shares this very object, so
        // setting prefs->failWrites after launch() affects the running program.
        prefs = std::make_shared<IniPreferenceStore>(iniPath());
        auto prefsCopy = prefs;
        // The pointer is shared, so assigning to *now moves the clock of a running container.
        auto nowCopy = now;
        UpdateClientConfig config;
        config.server = server.baseUrl();
        config.timeout = std::chrono::milliseconds(1000);
        config.publicKeys = {first.publicBase64(), second.publicBase64()};
        const QString installed = installed_;
        std::vector<rx::Override> o{
            clockProvider.overrideWithValue([nowCopy] { return *nowCopy; }),
            updateClientConfigProvider.overrideWithValue(config),
            updatePreferencesStoreProvider.overrideWithValue(std::make_shared<SharedPreferencesUpdateStore>(
                [prefsCopy]() -> std::shared_ptr<PreferenceStore> { return prefsCopy; })),
        };
        // With a promise, the version stays unknown until the test finishes it.
        if (version) {
            o.push_back(appVersionProvider.overrideWith([version](rx::Ref) -> QCoro::Task<AppVersionInfo> {
                co_return co_await version->future();
            }));
        } else {
            o.push_back(appVersionProvider.overrideWithValue(AppVersionInfo{installed, QStringLiteral("7")}));
        }
        container_ = std::make_unique<rx::Container>(std::move(o), rx::RetryPolicy::none());
        return *container_;
    }
    rx::Container &container() { return *container_; }
    UpdateController &controller() { return container_->notifier(updateControllerProvider); }
    // Waits until the controller has loaded; startup() and checkNow() call this so that their
    // check begins on a finished state.
    UpdateState state() {
        await(container_->future(updateControllerProvider));
        return *container_->state(updateControllerProvider).value;
    }
    void startup() {
        state();
        await(controller().checkOnStartup());
    }
    UpdateCheckResult checkNow() {
        state();
        return await(controller().checkNow());
    }
    // The signature covers these exact bytes, so a changed manifest needs a new one.
    void publish(const QByteArray &manifest) {
        server.set(kManifestPath, LocalHttpServer::ok(manifest));
        server.set(kSignaturePath, LocalHttpServer::ok(first.signatureFile(manifest)));
    }
    void publish(const QString &version, bool critical = false) { publish(manifestFor(version, critical)); }
    int manifestRequests() const { return int(server.paths().count(kManifestPath)); }

    std::shared_ptr<Instant> now = std::make_shared<Instant>(utcInstant(2026, 12, 31, 9, 0));
    std::shared_ptr<IniPreferenceStore> prefs;
    LocalHttpServer server;
    TestKeyPair first, second;

private:
    QTemporaryDir dir_;
    QString installed_;
    // Declared last and so destroyed first, while the server and folder still exist.
    std::unique_ptr<rx::Container> container_;
};

}  // namespace mirelto::testing
