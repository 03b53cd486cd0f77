#include "data/content/content_install.h"

#include "data/native_paths.h"
#include "domain/errors.h"
#include "domain/stable_hash.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace mirelto {

namespace {

constexpr qint64 kCopyChunk = qint64(4) << 20;

[[noreturn]] void failWrite(const QString &path, const QString &reason) {
    throw Error(QStringLiteral("Impossibile scrivere %1: %2").arg(QDir::toNativeSeparators(path), reason));
}

void syncToDisk(QFile &file) {
#ifdef Q_OS_UNIX
    if (::fsync(file.handle()) != 0) failWrite(file.fileName(), QString::fromLocal8Bit(strerror(errno)));
#else
    Q_UNUSED(file);
#endif
}

void syncDirectory(const QString &directory) {
#ifdef Q_OS_UNIX
    // Makes the rename itself durable; a failure here loses nothing, so it isn't reported.
    const int fd = ::open(QFile::encodeName(directory).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(directory);
#endif
}

// Writes `bytes` to "<path>.part", flushes it to the device and renames it over `path`, so that
// `path` holds either its old content or the complete new one, never a part of it.
void writeFileReplacing(const QString &path, QByteArrayView bytes,
                        const std::function<void(qint64)> &afterChunk = {}, bool replaceBlocked = false) {
    const QString partial = path + QStringLiteral(".part");
    if (QFileInfo(partial).isDir()) QDir(partial).removeRecursively();
    QFile file(partial);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) failWrite(partial, file.errorString());
    try {
        qint64 written = 0;
        while (written < bytes.size()) {
            const qint64 n = std::min(kCopyChunk, bytes.size() - written);
            if (file.write(bytes.data() + written, n) != n) failWrite(partial, file.errorString());
            written += n;
            if (afterChunk) afterChunk(written);
        }
        if (!file.flush()) failWrite(partial, file.errorString());
        syncToDisk(file);
        file.close();
        std::error_code ec;
        std::filesystem::rename(QFile::encodeName(partial).toStdString(),
                                QFile::encodeName(path).toStdString(), ec);
        if (ec && replaceBlocked) {
            // Whatever stands in the way (a directory, a file that can't be replaced) goes,
            // and the rename is tried once more.
            std::error_code removed;
            std::filesystem::remove_all(QFile::encodeName(path).toStdString(), removed);
            ec.clear();
            std::filesystem::rename(QFile::encodeName(partial).toStdString(),
                                    QFile::encodeName(path).toStdString(), ec);
        }
        if (ec) failWrite(path, QString::fromLocal8Bit(ec.message().c_str()));
    } catch (...) {
        file.close();
        QFile::remove(partial);
        throw;
    }
    syncDirectory(QFileInfo(path).absolutePath());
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
