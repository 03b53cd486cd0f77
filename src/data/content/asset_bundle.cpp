/*
 * Reads whole assets by key, either from Qt resources compiled into the program or from files
 * under a directory. Both loaders report failure through failMissing(), which throws, so a
 * returned array is always a completed read, though it may be empty.
 */
#include "data/content/asset_bundle.h"

#include "domain/errors.h"

#include <QDir>
#include <QFile>
#include <QResource>

namespace mirelto {

namespace {
[[noreturn]] void failMissing(const QString &key, const QString &detail = {}) {
    QString message = QStringLiteral("Risorsa del programma non disponibile: %1").arg(key);
    if (!detail.isEmpty()) message += QStringLiteral(" (") + detail + QLatin1Char(')');
    throw Error(message);
}
}  // namespace

QByteArray ResourceAssetBundle::load(const QString &key) const {
    const QResource resource(QStringLiteral(":/") + key);
    // A resource directory is valid but has no data, hence the second test.
    if (!resource.isValid() || resource.data() == nullptr) failMissing(key);
    if (resource.compressionAlgorithm() == QResource::NoCompression) {
        // Resource data live as long as the program: a raw view is safe and costs nothing.
        return QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()),
                                       static_cast<qsizetype>(resource.size()));
    }
    QByteArray bytes = resource.uncompressedData();
    // A null array is an error only if content was expected; an empty asset may give one
    // legitimately.
    if (bytes.isNull() && resource.uncompressedSize() > 0) failMissing(key);
    return bytes;
}

std::optional<QString> ResourceAssetBundle::knownFingerprint(const QString &key) const {
    const QResource resource(QStringLiteral(":/") + key + QStringLiteral(".fingerprint"));
    if (!resource.isValid() || resource.data() == nullptr) return std::nullopt;
    const QByteArray text = resource.compressionAlgorithm() == QResource::NoCompression
                                ? QByteArray(reinterpret_cast<const char *>(resource.data()),
                                             static_cast<qsizetype>(resource.size()))
                                : resource.uncompressedData();
    // Trimming removes a line end written after the value. A blank text counts as unknown, so
    // callers never get an empty fingerprint.
    const QString fingerprint = QString::fromUtf8(text).trimmed();
    if (fingerprint.isEmpty()) return std::nullopt;
    return fingerprint;
}

QByteArray DirectoryAssetBundle::load(const QString &key) const {
    QFile file(QDir(root_).filePath(key));
    if (!file.open(QIODevice::ReadOnly)) failMissing(key, file.errorString());
    QByteArray bytes = file.readAll();
    // readAll() returns whatever it got before a failure, so only the error state tells a cut read
    // from a complete one.
    if (file.error() != QFileDevice::NoError) failMissing(key, file.errorString());
    return bytes;
}

}  // namespace mirelto
