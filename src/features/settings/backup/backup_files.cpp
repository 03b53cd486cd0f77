#include "features/settings/backup/backup_files.h"

#include <QCoro/QCoroFuture>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace mirelto {

void writeBackupFile(const QString &path, const QByteArray &contents) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw BackupFileError(QStringLiteral("Impossibile scrivere %1: %2").arg(path, file.errorString()));
    if (file.write(contents) != contents.size()) {
        const QString why = file.errorString();
        file.cancelWriting();
        throw BackupFileError(QStringLiteral("Impossibile scrivere %1: %2").arg(path, why));
    }
    if (!file.commit())
        throw BackupFileError(QStringLiteral("Impossibile completare %1: %2").arg(path, file.errorString()));
}

QByteArray readBackupFileAt(const QString &path, qint64 maxBytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw BackupFileError(QStringLiteral("Impossibile leggere %1: %2").arg(path, file.errorString()));
    if (file.size() > maxBytes) throw BackupFileError(QStringLiteral("File troppo grande: %1").arg(path));
    // Read one byte past the cap, for files whose size the system does not know in advance.
    QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        throw BackupFileError(QStringLiteral("Impossibile leggere %1: %2").arg(path, file.errorString()));
    if (bytes.size() > maxBytes) throw BackupFileError(QStringLiteral("File troppo grande: %1").arg(path));
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(bytes);
    if (decoder.hasError()) throw BackupFileError(QStringLiteral("Il file non è testo UTF-8: %1").arg(path));
    return bytes;
}

DialogBackupFilePicker::~DialogBackupFilePicker() { cancel(); }

QFuture<std::optional<QString>> DialogBackupFilePicker::start() {
    cancel();
    pending_ = std::make_unique<QPromise<std::optional<QString>>>();
    pending_->start();
    return pending_->future();
}

QFuture<std::optional<QString>> DialogBackupFilePicker::pickSavePath(const QString &suggestedName) {
    auto f = start();
    emit saveRequested(suggestedName);
    return f;
}

QFuture<std::optional<QString>> DialogBackupFilePicker::pickOpenPath() {
    auto f = start();
    emit openRequested();
    return f;
}

void DialogBackupFilePicker::choose(const QUrl &file) {
    if (!pending_) return;
    auto p = std::move(pending_);
    const QString path = file.isLocalFile() ? file.toLocalFile() : file.toString();
    p->addResult(path.isEmpty() ? std::nullopt : std::optional<QString>(path));
    p->finish();
}

void DialogBackupFilePicker::cancel() {
    if (!pending_) return;
    auto p = std::move(pending_);
    p->addResult(std::optional<QString>());
    p->finish();
}

const rx::Provider<std::shared_ptr<BackupFilePicker>> backupFilePickerProvider(
    QStringLiteral("backupFilePickerProvider"),
    [](rx::Ref) -> std::shared_ptr<BackupFilePicker> { return std::make_shared<DialogBackupFilePicker>(); });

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
