#include "data/content/content_install.h"

#include "data/file_writes.h"
#include "data/native_paths.h"
#include "domain/errors.h"
#include "domain/stable_hash.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <sqlite3.h>


namespace mirelto {

namespace {

[[noreturn]] void failWrite(const QString &path, const QString &reason) {
    throw Error(QStringLiteral("Impossibile scrivere %1: %2").arg(QDir::toNativeSeparators(path), reason));
}

// Writes `bytes` to "<path>.part", flushes it to the device and renames it over `path`, so that
// `path` holds either its old content or the complete new one, never a part of it.
void writeFileReplacing(const QString &path, QByteArrayView bytes,
                        const std::function<void(qint64)> &afterChunk = {}, bool replaceBlocked = false) {
    FileWriteOptions options;
    options.temporarySuffix = QStringLiteral(".part");
    options.afterChunk = afterChunk;
    options.replaceBlockingTarget = replaceBlocked;
    writeFileAtomically(path, bytes, options);
}

}  // namespace

QString contentFingerprint(QByteArrayView bytes) {
    return QString::number(bytes.size(), 16) + QLatin1Char('_') +
           QStringLiteral("%1").arg(stableHashBytes(bytes), 8, 16, QLatin1Char('0'));
}

QByteArray loadContentAssetBytes(const AssetBundle &bundle) {
    return bundle.load(QString::fromLatin1(kContentAssetKey));
}

std::optional<QString> readStoredContentFingerprint(const QString &directory) {
    QFile file(contentFingerprintPath(directory));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    QStringDecoder decoder(QStringConverter::Utf8);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError()) return std::nullopt;
    return text.trimmed();
}

QString prepareContentDatabase(QByteArrayView bytes, const QString &directory,
                               const ContentInstallOptions &options) {
    if (!QDir().mkpath(directory))
        failWrite(directory, QStringLiteral("impossibile creare la cartella"));
    const QString databasePath = contentDatabasePath(directory);
    const QString fingerprint = options.fingerprint ? *options.fingerprint : contentFingerprint(bytes);
    // A copy cut short or emptied (by a full disk, a crash of the file system, a hand) keeps its
    // fingerprint: only a file of the asset's size is trusted.
    const QFileInfo installed(databasePath);
    if (!options.force && installed.isFile() && installed.size() == bytes.size() &&
        readStoredContentFingerprint(directory) == fingerprint)
        return databasePath;
    writeFileReplacing(databasePath, bytes, options.afterChunk);
    // The fingerprint is only ours: a directory or a file that can't be replaced in its place
    // would stop every start, so it is cleared away.
    writeFileReplacing(contentFingerprintPath(directory), fingerprint.toUtf8(), {}, true);
    return databasePath;
}

bool isDamagedDatabaseError(const sql::SqliteError &e) {
    return e.code() == SQLITE_CORRUPT || e.code() == SQLITE_NOTADB;
}

std::unique_ptr<ContentDatabase> openContentDatabase(const AssetBundle &bundle, const QString &directory) {
    const QByteArray bytes = loadContentAssetBytes(bundle);
    ContentInstallOptions options;
    options.fingerprint = bundle.knownFingerprint(QString::fromLatin1(kContentAssetKey));
    auto db = std::make_unique<ContentDatabase>(prepareContentDatabase(bytes, directory, options));
    // A damaged copy behind a matching fingerprint, found at the opening or by any later
    // statement: the asset is copied again (the bytes are the program's own resource, or held
    // here for as long as the database lives).
    options.force = true;
    db->setRepair([bytes, directory, options] { prepareContentDatabase(bytes, directory, options); });
    // The schema, the first thing every query needs, is read now.
    db->select(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    return db;
}

std::unique_ptr<ContentDatabase> openContentDatabase(const AssetBundle &bundle) {
    return openContentDatabase(bundle, applicationSupportDirectory());
}

}  // namespace mirelto
