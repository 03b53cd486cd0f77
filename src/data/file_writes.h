#pragma once

// Writing a whole file safely: every file the program writes goes through here.
//
// The bytes go to a temporary file beside the target; every write's count is checked (a short
// write is followed up until the system gives a reason), the file is flushed to the device and
// closed with their results checked, and only then is it renamed over the target. A failure at
// any step removes the temporary file and leaves the target as it was. The failure's reason is
// Italian text for the learner: a full device reads "Spazio esaurito sul dispositivo".

#include "domain/errors.h"

#include <QByteArrayView>
#include <QString>

#include <functional>

namespace mirelto {

// A file that could not be written. `reason()` is the short Italian cause ("Spazio esaurito sul
// dispositivo", "Permesso negato", "Il percorso scelto è una cartella", …); the message adds the
// path.
class FileWriteError : public Error {
public:
    FileWriteError(QString path, QString reason);
    const QString &path() const noexcept { return path_; }
    const QString &reason() const noexcept { return reason_; }
    // True when the device had no room left for the file.
    bool diskFull() const noexcept { return diskFull_; }
    QString toString() const override { return QStringLiteral("FileWriteError: ") + message(); }

    static FileWriteError fromErrno(const QString &path, int error);

private:
    QString path_;
    QString reason_;
    bool diskFull_ = false;
};

// The Italian reason for a system error number.
QString fileErrorReason(int error);

struct FileWriteOptions {
    // The temporary file's fixed name beside the target (e.g. ".part"): a leftover of an earlier
    // try is replaced. Empty: a fresh unique name is used.
    QString temporarySuffix;
    // Bytes handed to the system per step; `afterChunk` runs after each step with the count so
    // far (it may throw, which abandons the write like any failure).
    qint64 chunkBytes = qint64(4) << 20;
    std::function<void(qint64 written)> afterChunk;
    // When the rename is refused by what stands at the target (a folder, say), remove it and try
    // once more. Only for files that are the program's own.
    bool replaceBlockingTarget = false;
    // Refuse a target that is not a plain local file in an existing folder (a folder, a device,
    // a pipe, a relative path or an address), before anything is written.
    bool requirePlainTarget = false;
};

// Refuses, with FileWriteError, a path that cannot be a plain local file: not absolute (an
// address such as "https://…" included), an existing folder, device, pipe or socket, or a folder
// that does not exist.
void checkPlainFileTarget(const QString &path);

// Creates or replaces `path` with `bytes` as described above; throws FileWriteError (or what
// `afterChunk` throws).
void writeFileAtomically(const QString &path, QByteArrayView bytes, const FileWriteOptions &options = {});

}  // namespace mirelto
