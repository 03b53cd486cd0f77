/*
 * Creates or replaces one file by filling a temporary beside it and renaming that over the target.
 * writeFileAtomically drives the steps: optional target check, temporary, permissions, chunks,
 * flush, close, rename, folder sync. The TemporaryFile object owns the descriptor and the name, so
 * an exception from any step up to the rename cleans up through its destructor. System errors
 * travel as errno values into FileWriteError::fromErrno, which turns them into the reason text and
 * the disk-full flag.
 */
#include "data/file_writes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mirelto {

namespace {

QString native(const QString &path) { return QDir::toNativeSeparators(path); }

// Holds the same three codes that fileErrorReason maps to the out-of-space text; change both
// together, or diskFull() and reason() will disagree.
bool isDiskFull(int error) { return error == ENOSPC || error == EDQUOT || error == EFBIG; }

// Closes the descriptor and removes the temporary file unless the write was completed.
class TemporaryFile {
public:
    // Takes over an open descriptor and a name already encoded for the file system.
    TemporaryFile(QByteArray name, int fd) : name_(std::move(name)), fd_(fd) {}
    ~TemporaryFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!kept_) ::unlink(name_.constData());
    }
    // A copy would close the descriptor and unlink the name twice; openTemporary can still return
    // by value because its results are built in place.
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    int fd() const { return fd_; }
    const QByteArray &name() const { return name_; }
    // Closes the descriptor; the system's answer (a late write error shows here on some file
    // systems).
    int close() {
        const int r = ::close(fd_);
        // Cleared even when close fails, so the destructor can't close a number the system may
        // have handed to another thread meanwhile.
        fd_ = -1;
        return r == 0 ? 0 : errno;
    }
    void keep() { kept_ = true; }

private:
    QByteArray name_;
    int fd_;
    bool kept_ = false;
};

TemporaryFile openTemporary(const QString &path, const FileWriteOptions &options) {
    if (!options.temporarySuffix.isEmpty()) {
        const QString name = path + options.temporarySuffix;
        // A folder left at the fixed name would make the open below fail with EISDIR.
        if (QFileInfo(name).isDir()) QDir(name).removeRecursively();
        const QByteArray encoded = QFile::encodeName(name);
        // O_TRUNC drops a leftover's bytes: without it, 10 new bytes over an old 30 would keep the
        // last 20 old ones.
        const int fd = ::open(encoded.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0) throw FileWriteError::fromErrno(path, errno);
        return TemporaryFile(encoded, fd);
    }
    // O_EXCL makes the open fail when the name exists, so another writer's temporary is not
    // reused. Only that collision draws a new name, and after 17 taken names (attempts 0 to 16)
    // the error is thrown.
    for (int attempt = 0;; ++attempt) {
        const QString name = QStringLiteral("%1.%2.tmp").arg(path).arg(QRandomGenerator::global()->generate(), 8, 16,
                                                                         QLatin1Char('0'));
        const QByteArray encoded = QFile::encodeName(name);
        const int fd = ::open(encoded.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return TemporaryFile(encoded, fd);
        if (errno != EEXIST || attempt >= 16) throw FileWriteError::fromErrno(path, errno);
    }
}

// Writes every byte; a short count is followed by another write, which names the reason (a full
// device gives ENOSPC there). A write that moves nothing counts as a full device.
void writeAll(int fd, const char *data, qint64 size, const QString &path) {
    // Counts the bytes accepted so far: with size 10 and a first write of 6, the next call offers
    // 4 bytes from data + 6.
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size_t(size - done));
        if (n < 0) {
            // An interrupted call moved no bytes, so the same range is offered again.
            if (errno == EINTR) continue;
            throw FileWriteError::fromErrno(path, errno);
        }
        // Without this check a repeated zero count would keep the loop running forever.
        if (n == 0) throw FileWriteError::fromErrno(path, ENOSPC);
        done += n;
    }
}

void syncDirectory(const QString &directory) {
    // Makes the rename itself durable; a failure here loses nothing, so it isn't reported.
    const int fd = ::open(QFile::encodeName(directory).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

FileWriteError::FileWriteError(QString path, QString reason)
    : Error(QStringLiteral("Impossibile scrivere %1: %2").arg(native(path), reason)),
      path_(std::move(path)),
      reason_(std::move(reason)) {}

// The place where diskFull_ is set; an error built directly from a reason text leaves it false.
FileWriteError FileWriteError::fromErrno(const QString &path, int error) {
    FileWriteError e(path, fileErrorReason(error));
    e.diskFull_ = isDiskFull(error);
    return e;
}

QString fileErrorReason(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return QStringLiteral("Spazio esaurito sul dispositivo");
    case EACCES:
    case EPERM: return QStringLiteral("Permesso negato");
    case EROFS: return QStringLiteral("Il dispositivo è di sola lettura");
    case ENOENT: return QStringLiteral("La cartella non esiste");
    case ENOTDIR: return QStringLiteral("Una parte del percorso non è una cartella");
    case EISDIR: return QStringLiteral("Il percorso scelto è una cartella");
    case ENAMETOOLONG: return QStringLiteral("Il nome del file è troppo lungo");
    case EIO: return QStringLiteral("Errore di lettura o scrittura del dispositivo");
    default:
        return QStringLiteral("Errore del sistema %1 (%2)").arg(error).arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

void checkPlainFileTarget(const QString &path) {
    if (path.isEmpty() || !QDir::isAbsolutePath(path) || path.contains(QLatin1String("://")))
        throw FileWriteError(path, QStringLiteral("Il percorso scelto non è un file su questo dispositivo"));
    const QByteArray encoded = QFile::encodeName(path);
    struct stat st {};
    // stat follows links, so a link to a regular file counts as a regular file here.
    if (::stat(encoded.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) throw FileWriteError(path, QStringLiteral("Il percorso scelto è una cartella"));
        if (!S_ISREG(st.st_mode))
            throw FileWriteError(path, QStringLiteral("Il percorso scelto non è un file normale"));
        return;
    }
    // ENOENT alone means the name may be free, and then the folder decides. Other failures, such
    // as EACCES on the way to the file, keep their own reason.
    if (errno != ENOENT) throw FileWriteError::fromErrno(path, errno);
    const QString parent = QFileInfo(path).absolutePath();
    if (::stat(QFile::encodeName(parent).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        throw FileWriteError(path, QStringLiteral("La cartella %1 non esiste").arg(native(parent)));
}

// `bytes` is a view, so the caller's buffer must stay unchanged until this returns; `afterChunk`
// runs on the calling thread between two writes.
void writeFileAtomically(const QString &path, QByteArrayView bytes, const FileWriteOptions &options) {
    // Comes before the temporary is opened, so a refused target leaves nothing on disk.
    if (options.requirePlainTarget) checkPlainFileTarget(path);
    TemporaryFile temporary = openTemporary(path, options);

    // A file replaced keeps its permissions.
    struct stat st {};
    const QByteArray target = QFile::encodeName(path);
    // The mask drops the file type bits: a mode of 0100640 becomes 0640. With no regular file at
    // the target, the temporary keeps the mode it was created with.
    if (::stat(target.constData(), &st) == 0 && S_ISREG(st.st_mode)) ::fchmod(temporary.fd(), st.st_mode & 07777);

    // A chunk size of 0 would never advance the loop, so anything below 1 becomes 1.
    const qint64 chunk = std::max<qint64>(1, options.chunkBytes);
    qint64 written = 0;
    while (written < bytes.size()) {
        // With the default 4 MiB step, 10 MiB go out as 4, 4 and 2 MiB, and `afterChunk` sees
        // 4194304, 8388608 and 10485760. Empty input skips the loop, and an empty file still
        // replaces the target.
        const qint64 n = std::min(chunk, bytes.size() - written);
        writeAll(temporary.fd(), bytes.data() + written, n, path);
        written += n;
        if (options.afterChunk) options.afterChunk(written);
    }
    // The data must reach the device before the rename, or a power loss could leave the new name
    // on incomplete contents. EINVAL means the descriptor doesn't support syncing and is let
    // through.
    if (::fsync(temporary.fd()) != 0 && errno != EINVAL) throw FileWriteError::fromErrno(path, errno);
    if (const int error = temporary.close()) throw FileWriteError::fromErrno(path, error);

    std::error_code ec;
    std::filesystem::rename(temporary.name().toStdString(), target.toStdString(), ec);
    if (ec && options.replaceBlockingTarget) {
        std::error_code removed;
        // Deletes a folder with all its contents. Its own error is dropped because the second
        // rename then fails and reports the cause.
        std::filesystem::remove_all(target.toStdString(), removed);
        ec.clear();
        std::filesystem::rename(temporary.name().toStdString(), target.toStdString(), ec);
    }
    if (ec) throw FileWriteError::fromErrno(path, ec.value());
    // The temporary name no longer exists after the rename, so the destructor must not unlink it.
    temporary.keep();
    syncDirectory(QFileInfo(path).absolutePath());
}

}  // namespace mirelto
