#pragma once

// The backup file on disk and the dialogs that choose it.
//
// A backup is written through QSaveFile (a temporary file renamed over the target only once it
// is complete), so a failed write never destroys an older backup of the same name. A file is read
// whole, refused above 256 MiB, and must be valid UTF-8.
//
// The dialogs sit behind BackupFilePicker: the application's picker asks the settings screen's
// Qt Quick file dialogs; tests pass a picker that answers with paths of their own.

#include "app/rx/rx.h"
#include "domain/errors.h"

#include <QByteArray>
#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace mirelto {

inline constexpr qint64 kBackupMaxFileBytes = qint64(256) * 1024 * 1024;

// A backup file that can't be written or read (or is too big, or not UTF-8).
class BackupFileError : public Error {
public:
    using Error::Error;
    QString toString() const override { return QStringLiteral("BackupFileError: ") + message(); }
};

// Creates or replaces the file with the contents; throws BackupFileError.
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

// The application's picker: each request is a signal that the settings screen's file dialogs
// answer with `choose` or `cancel`. A new request cancels one still open.
class DialogBackupFilePicker : public QObject, public BackupFilePicker {
    Q_OBJECT
public:
    using QObject::QObject;
    ~DialogBackupFilePicker() override;
    QFuture<std::optional<QString>> pickSavePath(const QString &suggestedName) override;
    QFuture<std::optional<QString>> pickOpenPath() override;

    Q_INVOKABLE void choose(const QUrl &file);
    Q_INVOKABLE void cancel();

signals:
    void saveRequested(const QString &suggestedName);
    void openRequested();

private:
    QFuture<std::optional<QString>> start();
    std::unique_ptr<QPromise<std::optional<QString>>> pending_;
};

extern const rx::Provider<std::shared_ptr<BackupFilePicker>> backupFilePickerProvider;

// Asks for a place, then writes the contents there; none when the learner cancelled. A write
// failure propagates.
QCoro::Task<std::optional<QString>> saveBackupFile(std::shared_ptr<BackupFilePicker> picker, QByteArray contents,
                                                   QString suggestedName);
// Asks for a file and reads it whole; none when the learner cancelled. A read failure propagates.
QCoro::Task<std::optional<QByteArray>> readBackupFile(std::shared_ptr<BackupFilePicker> picker);

}  // namespace mirelto
