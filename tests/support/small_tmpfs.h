#pragma once

// A real, small file system of the test's own: a tmpfs of a few pages mounted on a temporary
// folder (needs the right to mount, which tests have when they run as root). `mounted()` is false,
// with `why()` saying why, where mounting is impossible; the test then skips itself.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

#include <sys/mount.h>

namespace mirelto::testing {

class SmallTmpfs {
public:
    explicit SmallTmpfs(qint64 bytes) {
        if (!dir_.isValid()) {
            why_ = QStringLiteral("no temporary folder");
            return;
        }
        const QByteArray options = "size=" + QByteArray::number(bytes);
        if (::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                    options.constData()) != 0) {
            why_ = QStringLiteral("cannot mount a tmpfs here (%1); run the tests as root to include it")
                       .arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        mounted_ = true;
    }
    ~SmallTmpfs() {
        if (mounted_) ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
    }
    SmallTmpfs(const SmallTmpfs &) = delete;
    SmallTmpfs &operator=(const SmallTmpfs &) = delete;

    bool mounted() const { return mounted_; }
    const QString &why() const { return why_; }
    QString path() const { return dir_.path(); }
    QString filePath(const QString &name) const { return dir_.filePath(name); }

    // Takes up every free byte with one file, so that the next write finds the device full.
    void fill() const {
        QFile filler(filePath(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return;
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size()) {
        }
        // The last bytes of a partly free page.
        while (filler.write("f", 1) == 1) {
        }
    }

private:
    QTemporaryDir dir_;
    QString why_;
    bool mounted_ = false;
};

}  // namespace mirelto::testing
