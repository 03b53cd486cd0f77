#pragma once

// The backup file on disk and the dialogs that choose it.
//
// A backup is written through writeFileAtomically (a temporary file, every write and the flush
// checked, renamed over the target only once it is complete), so a failed write never destroys an
// older backup of the same name; a target that is not a plain local file is refused before
// anything is written. A file is read whole, refused above 256 MiB, and must be valid UTF-8.
//
// The dialogs sit behind BackupFilePicker: the application's picker asks the platform's file
// dialogs (PlatformServices::fileDialogs); tests pass a picker that answers with paths of their
// own.

#include "app/rx/rx.h"
#include "domain/errors.h"

#include <QByteArray>
#include <QFuture>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace mirelto {

inline constexpr qint64 kBackupMaxFileBytes = qint64(256) * 1024 * 1024;

// A backup file that can't be written or read (or is too big, or not UTF-8). `reason()` is the
// short Italian cause shown to the learner ("Spazio esaurito sul dispositivo"), empty when the
// message says it all.
class BackupFileError : public Error {
public:
    explicit BackupFileError(QString message, QString reason = {})
        : Error(std::move(message)), reason_(std::move(reason)) {}
    const QString &reason() const noexcept { return reason_; }
    QString toString() const override { return QStringLiteral("BackupFileError: ") + message(); }

private:
    QString reason_;
};

// Creates or replaces the file with the contents; throws BackupFileError (the old file stays as it
// was). Refuses a path that is not a plain local file: an address, a folder, a device, a missing
// folder.
void writeBackupFile(const QString &path, const QByteArray &contents);
// The whole file; throws BackupFileError when it can't be read, is over the cap or is not UTF-8.
QByteArray readBackupFileAt(const QString &path, qint64 maxBytes = kBackupMaxFileBytes);

// Where the learner wants a backup written, or which file to read; none when cancelled.
class BackupFilePicker {
public:
    virtual ~BackupFilePicker() = default;
    virtual QFuture<std::optional<QString>> pickSavePath(const QString &suggestedName) = 0;
    virtual QFuture<std::optional<QString>> pickOpenPath() = 0;
};

// The application's picker: asks the platform's file dialogs.
class PlatformBackupFilePicker final : public BackupFilePicker {
public:
    QFuture<std::optional<QString>> pickSavePath(const QString &suggestedName) override;
    QFuture<std::optional<QString>> pickOpenPath() override;
};

extern const rx::Provider<std::shared_ptr<BackupFilePicker>> backupFilePickerProvider;

// Asks for a place, then writes the contents there; none when the learner cancelled. A write
// failure propagates.
QCoro::Task<std::optional<QString>> saveBackupFile(std::shared_ptr<BackupFilePicker> picker, QByteArray contents,
                                                   QString suggestedName);
// Asks for a file and reads it whole; none when the learner cancelled. A read failure propagates.
QCoro::Task<std::optional<QByteArray>> readBackupFile(std::shared_ptr<BackupFilePicker> picker);

}  // namespace mirelto
