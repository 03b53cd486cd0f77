#pragma once

// The release manifest client: fetches the manifest and its detached signature over HTTPS,
// verifies the signature over the exact bytes received with the built-in Ed25519 public keys,
// and only then decodes and validates the manifest.
//
// Limits: each request is bounded as a whole (headers and body) by the time limit, the manifest
// body by 1 MiB and the signature body by 4 KiB; a bigger body fails as a network error instead
// of filling memory. Every failure reaches the caller as an exception; a 404 on either request
// means that no release is published.

#include "data/update/release_info.h"
#include "domain/errors.h"

#include <QCoro/QCoroTask>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

class QNetworkAccessManager;

namespace mirelto {

// An HTTP status that is neither 200 nor 404.
class UpdateApiException : public Error {
public:
    using Error::Error;
    QString toString() const override { return QStringLiteral("UpdateApiException: ") + message(); }
};

// A failure of the exchange itself: connection, TLS, time limit, oversized body.
class UpdateNetworkError : public Error {
public:
    using Error::Error;
    QString toString() const override { return QStringLiteral("UpdateNetworkError: ") + message(); }
};

class UpdateApi {
public:
    virtual ~UpdateApi() = default;
    // The latest published release, or nothing when none is published.
    virtual QCoro::Task<std::optional<ReleaseInfo>> fetchLatestRelease() = 0;
};

struct UpdateClientConfig {
    static constexpr qint64 kManifestCap = 1024 * 1024;
    static constexpr qint64 kSignatureCap = 4 * 1024;

    // Scheme and host of the download server; the paths are fixed.
    QUrl server = QUrl(QStringLiteral("https://apps.mirelto.it"));
    std::chrono::milliseconds timeout{15000};
    // Base64 texts of 32-byte Ed25519 public keys, tried in this order.
    QStringList publicKeys = builtInPublicKeys();
    qint64 manifestCap = kManifestCap;
    qint64 signatureCap = kSignatureCap;

    static QStringList builtInPublicKeys();
};

inline constexpr const char *kManifestPath = "/download/mirelto/latest.json";
inline constexpr const char *kSignaturePath = "/download/mirelto/latest.json.sig";

class SablewickUpdateApi final : public UpdateApi {
public:
    // Fails with a FormatError when a public key does not decode to 32 bytes.
    SablewickUpdateApi(QString installedVersion, std::shared_ptr<QNetworkAccessManager> http,
                       UpdateClientConfig config = {});

    QCoro::Task<std::optional<ReleaseInfo>> fetchLatestRelease() override;

    // "Mirelto/1.4.2", or "Mirelto/unknown" without an installed version.
    QString userAgent() const { return userAgent_; }
    QUrl manifestUrl() const;
    QUrl signatureUrl() const;

    // The checks after the download, on the bytes as received (shared with the release tool's
    // tests): signature text to its 64 bytes, then the verification with the accepted keys.
    static QByteArray decodeSignature(const QByteArray &body);
    static void verify(const QByteArray &manifest, const QByteArray &signature,
                       const std::vector<QByteArray> &keys);
    static ReleaseInfo decodeManifest(const QByteArray &body, const QString &installedVersion);

private:
    struct Response {
        int status = 0;
        QByteArray body;
    };
    QCoro::Task<Response> get(QUrl url, qint64 cap);

    std::shared_ptr<QNetworkAccessManager> http_;
    UpdateClientConfig config_;
    QString installedVersion_;
    QString userAgent_;
    std::vector<QByteArray> keys_;
};

// Strict UTF-8: malformed bytes fail with a FormatError, never replaced.
QString decodeUtf8Strict(const QByteArray &bytes);

// The debug line of a failed check.
void logUpdateError(const QString &error);

}  // namespace mirelto
