/*
 * Runs writeFileAtomically through whole replacement, refused targets, leftovers in its way and a
 * full device. After each outcome the tests look at the bytes at the target and at the names left
 * in its folder, so a forgotten temporary file shows up as an extra entry. FileWriteOptions sets
 * the chunk size, the temporary name and how the target is treated. Failures arrive as
 * FileWriteError, whose reason is compared word for word.
 */
#include "data/file_writes.h"

#include "support/small_tmpfs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace mirelto {
namespace {

using testing::SmallTmpfs;

// The marker for a file that cannot be opened keeps it distinct from an empty one.
QByteArray readAll(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Hidden entries are included so that a temporary file with a leading dot is seen too, and sorting
// by name makes the result comparable with a fixed list.
QStringList entries(const QString &dir) {
    return QDir(dir).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

TEST(FileWrites, ReplacesTheFileWholeAndLeavesNoTemporaryBehind) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("backup.json"));
    writeFileAtomically(path, QByteArray("first"));
    ::chmod(QFile::encodeName(path).constData(), 0640);
    // Seven bytes over three chunks of 1 MiB: the callback gets running totals of 1, 2 and 3 MiB,
    // then 3145735 for the short last chunk.
    const QByteArray big(3 * 1024 * 1024 + 7, 'x');
    FileWriteOptions small;
    small.chunkBytes = 1 << 20;
    QList<qint64> steps;
    small.afterChunk = [&](qint64 n) { steps << n; };
    writeFileAtomically(path, big, small);
    EXPECT_EQ(readAll(path), big);
    EXPECT_EQ(steps, (QList<qint64>{1 << 20, 2 << 20, 3 << 20, big.size()}));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    // The mode was set to 0640 between the two writes, so it must be carried over to the new
    // content. The mask leaves out the file type bits.
    EXPECT_EQ(st.st_mode & 0777, 0640u) << "a replaced file keeps its permissions";
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("backup.json")});
}

TEST(FileWrites, RefusesWhatIsNotAPlainLocalFileBeforeWriting) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    struct Case {
        const char *name;
        QString path;
        QString reason;
    };
    const Case cases[] = {
        {"an address", QStringLiteral("https://example.org/backup.json"),
         QStringLiteral("Il percorso scelto non è un file su questo dispositivo")},
        {"a relative path", QStringLiteral("backup.json"),
         QStringLiteral("Il percorso scelto non è un file su questo dispositivo")},
        {"empty", QString(), QStringLiteral("Il percorso scelto non è un file su questo dispositivo")},
        {"a folder", dir.filePath(QStringLiteral("folder")), QStringLiteral("Il percorso scelto è una cartella")},
        {"a device", QStringLiteral("/dev/null"), QStringLiteral("Il percorso scelto non è un file normale")},
        {"standard output", QStringLiteral("/dev/stdout"), QStringLiteral("Il percorso scelto non è un file normale")},
        {"a missing folder", dir.filePath(QStringLiteral("missing/backup.json")),
         QStringLiteral("La cartella %1 non esiste").arg(dir.filePath(QStringLiteral("missing")))},
    };
    for (const Case &c : cases) {
        FileWriteOptions plain;
        // Turns on the refusal of devices and other special files.
        plain.requirePlainTarget = true;
        try {
            writeFileAtomically(c.path, QByteArray("{}"), plain);
            ADD_FAILURE() << c.name << ": written";
        } catch (const FileWriteError &e) {
            EXPECT_EQ(e.reason(), c.reason) << c.name;
            EXPECT_FALSE(e.diskFull()) << c.name;
        }
    }
    // The folder made by the test is still alone, so no refused write left a file or created the
    // missing folder.
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("folder")});
    EXPECT_TRUE(entries(dir.filePath(QStringLiteral("folder"))).isEmpty());
}

TEST(FileWrites, AFixedTemporaryNameReplacesALeftoverAndABlockedTargetCanBeCleared) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("content.fingerprint"));
    // Puts folders in both places: a non-empty one at the temporary name and one at the target
    // itself.
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral(".part/inner")));
    ASSERT_TRUE(QDir().mkpath(path));
    FileWriteOptions own;
    own.temporarySuffix = QStringLiteral(".part");
    // The target is a folder and clearing it has not been allowed yet, so the write must fail and
    // leave it there.
    EXPECT_THROW(writeFileAtomically(path, QByteArray("abc"), own), FileWriteError);
    EXPECT_TRUE(QFileInfo(path).isDir()) << "only a target marked as the program's own is cleared";
    own.replaceBlockingTarget = true;
    writeFileAtomically(path, QByteArray("abc"), own);
    EXPECT_EQ(readAll(path), QByteArray("abc"));
    // The single entry shows that the leftover .part folder is gone as well.
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("content.fingerprint")});
}

TEST(FileWrites, AFullDeviceKeepsTheOldFileAndSaysTheDiskIsFull) {
    SmallTmpfs fs(64 * 1024);
    // Skips the test where the small file system could not be mounted.
    if (!fs.mounted()) GTEST_SKIP() << fs.why().toStdString();
    const QString path = fs.filePath(QStringLiteral("backup.json"));
    // Has to come before fill(), while there is still room for it.
    writeFileAtomically(path, QByteArray("the older backup"));
    fs.fill();
    for (const QString &suffix : {QString(), QStringLiteral(".part")}) {
        FileWriteOptions options;
        options.temporarySuffix = suffix;
        try {
            // 200 KiB exceeds the whole 64 KiB device, so the write cannot succeed whatever space
            // is left.
            writeFileAtomically(path, QByteArray(200 * 1024, 'n'), options);
            ADD_FAILURE() << "a write larger than the device succeeded";
        } catch (const FileWriteError &e) {
            EXPECT_TRUE(e.diskFull());
            EXPECT_EQ(e.reason(), QStringLiteral("Spazio esaurito sul dispositivo"));
            EXPECT_TRUE(e.message().endsWith(QStringLiteral(": Spazio esaurito sul dispositivo"))) << e.message().toStdString();
        }
        EXPECT_EQ(readAll(path), QByteArray("the older backup"));
        // Checked for both suffix settings: the partial temporary file must be removed after the
        // failure, leaving just the old backup and the filler.
        EXPECT_EQ(entries(fs.path()), (QStringList{QStringLiteral("backup.json"), QStringLiteral("filler")}));
    }
}

}  // namespace
}  // namespace mirelto
