/*
 * Reads and writes backup files at paths chosen through the platform's dialogs. The two coroutines
 * at the end join these halves: they wait for the picker, then do the file work on the chosen
 * path. An empty optional means that no path came back and no file was touched.
 */
#include "features/settings/backup/backup_files.h"

#include "app/platform/platform_services.h"
#include "data/file_writes.h"

#include <QCoro/QCoroFuture>
#include <QFile>
#include <QStringDecoder>

namespace mirelto {

// Rewraps the write error with its message and reason, so callers handle the same error type as
// for reading.
void writeBackupFile(const QString &path, const QByteArray &contents) {
    FileWriteOptions options;
    options.requirePlainTarget = true;
    try {
        writeFileAtomically(path, contents, options);
    } catch (const FileWriteError &e) {
        throw BackupFileError(e.message(), e.reason());
    }
}

QByteArray readBackupFileAt(const QString &path, qint64 maxBytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw BackupFileError(QStringLiteral("Impossibile leggere %1: %2").arg(path, file.errorString()));
    // Refuses by the reported size before loading anything; a file of exactly maxBytes passes.
    if (file.size() > maxBytes) throw BackupFileError(QStringLiteral("File troppo grande: %1").arg(path));
    // Read one byte past the cap, for files whose size the system does not know in advance.
    QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        throw BackupFileError(QStringLiteral("Impossibile leggere %1: %2").arg(path, file.errorString()));
    // With a cap of 10 the read asks for 11 bytes: getting 11 means too large, 10 or fewer is
    // accepted.
    if (bytes.size() > maxBytes) throw BackupFileError(QStringLiteral("File troppo grande: %1").arg(path));
    // Stateless makes a character cut off at the end of the data an error, instead of being held
    // back for a next chunk.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder converts only when its result is turned into a QString, so this must come before
    // hasError().
    const QString decoded = decoder.decode(bytes);
    if (decoder.hasError()) throw BackupFileError(QStringLiteral("Il file non è testo UTF-8: %1").arg(path));
    // The decoded text served only as a check; the caller gets the bytes as read.
    return bytes;
}

QFuture<std::optional<QString>> PlatformBackupFilePicker::pickSavePath(const QString &suggestedName) {
    const auto dialogs = PlatformServices::instance().fileDialogs;
    // Without a dialog service the future is already finished and empty, which saveBackupFile
    // takes as nothing to write.
    if (!dialogs) return rx::readyFuture<std::optional<QString>>(std::nullopt);
    return dialogs->chooseSaveLocation(suggestedName);
}

QFuture<std::optional<QString>> PlatformBackupFilePicker::pickOpenPath() {
    const auto dialogs = PlatformServices::instance().fileDialogs;
    if (!dialogs) return rx::readyFuture<std::optional<QString>>(std::nullopt);
    return dialogs->chooseFileToOpen();
}

const rx::Provider<std::shared_ptr<BackupFilePicker>> backupFilePickerProvider(
    QStringLiteral("backupFilePickerProvider"),
    [](rx::Ref) -> std::shared_ptr<BackupFilePicker> { return std::make_shared<PlatformBackupFilePicker>(); });

// The parameters are taken by value so that the coroutine owns them while it is suspended on the
// dialog.
QCoro::Task<std::optional<QString>> saveBackupFile(std::shared_ptr<BackupFilePicker> picker, QByteArray contents,
                                                   QString suggestedName) {
    const std::optional<QString> path = co_await picker->pickSavePath(suggestedName);
    if (!path) co_return std::nullopt;
    writeBackupFile(*path, contents);
    co_return path;
}

QCoro::Task<std::optional<QByteArray>> readBackupFile(std::shared_ptr<BackupFilePicker> picker) {
    const std::optional<QString> path = co_await picker->pickOpenPath();
    if (!path) co_return std::nullopt;
    co_return readBackupFileAt(*path);
}

}  // namespace mirelto
