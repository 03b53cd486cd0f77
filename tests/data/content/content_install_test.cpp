/*
 * Checks how the content asset reaches the support directory: prepareContentDatabase writes it
 * there beside a fingerprint file, and copies it again when the database is gone or the stored
 * fingerprint no longer matches. Most tests install a few short bytes; a mark set in the installed
 * copy tells a later run that left the file alone from one that rewrote it. The tests built on
 * openContentDatabase use a real SQLite file, because that call also opens the copy and replaces a
 * damaged one.
 */
#include "content_fixture.h"

#include "data/content/content_install.h"
#include "data/content/content_repository.h"
#include "data/native_paths.h"
#include "domain/errors.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <stdexcept>

using namespace mirelto;
using mirelto::testing::readAll;

namespace {


// ASSERT_TRUE returns from this helper only: a failed open is recorded as a failure, but the
// calling test runs on.
void writeAll(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The members are public because the case lambdas reach them through a ContentInstallTest
// reference; test bodies belong to derived classes, which can't use protected members that way.
class ContentInstallTest : public ::testing::Test {
public:
    QTemporaryDir tmp_;
    QString dir() const { return tmp_.filePath(QStringLiteral("support")); }
    QString db() const { return contentDatabasePath(dir()); }
    QString fp() const { return contentFingerprintPath(dir()); }
    // The explicit length keeps the bytes behind the embedded zero; without it the array would end
    // after 15 bytes.
    const QByteArray asset_ = QByteArray("SQLite format 3\0 pretend content!", 33);

    // Installs the asset and marks the copy, so a later run shows whether it was written again.
    void installMarked() {
        prepareContentDatabase(asset_, dir());
        QByteArray marked = asset_;
        marked[0] = 'X';  // same size, changed in place
        writeAll(db(), marked);
    }
    bool wasCopiedAgain() const { return readAll(db()) == asset_; }
};

}  // namespace

// The part before the underscore is the byte count in lower-case hex, so 300 bytes give 12c. The
// hash of empty input has its top bit set (first digit 8), while those of "abc" and "a" fit into
// 31 bits.
TEST(ContentFingerprint, ByteCountAndThirtyOneBitHash) {
    EXPECT_EQ(contentFingerprint(QByteArray("abc")), QStringLiteral("3_1a47e90b"));
    EXPECT_EQ(contentFingerprint(QByteArray("a")), QStringLiteral("1_640c292c"));
    EXPECT_EQ(contentFingerprint(QByteArray()), QStringLiteral("0_811c9dc5"));
    EXPECT_TRUE(contentFingerprint(QByteArray(300, 'z')).startsWith(QStringLiteral("12c_")));
}

TEST_F(ContentInstallTest, FirstStartCreatesTheDirectoryAndWritesBothFiles) {
    const QString nested = tmp_.filePath(QStringLiteral("a/b/c"));
    EXPECT_EQ(prepareContentDatabase(asset_, nested), contentDatabasePath(nested));
    EXPECT_EQ(readAll(contentDatabasePath(nested)), asset_);
    EXPECT_EQ(readAll(contentFingerprintPath(nested)), contentFingerprint(asset_).toUtf8());  // no line end
    EXPECT_FALSE(QFileInfo::exists(contentDatabasePath(nested) + QStringLiteral(".part")));
}

TEST_F(ContentInstallTest, CopiesAgainOnlyWhenTheStoredFingerprintDiffers) {
    const QByteArray right = contentFingerprint(asset_).toUtf8();
    // Guards the upper-case row below: a fingerprint made of digits alone would read the same in
    // either letter case and the row would prove nothing.
    ASSERT_NE(right, right.toUpper());
    struct Case {
        const char *name;
        std::function<void(ContentInstallTest &)> change;
        bool copied;
    };
    const Case cases[] = {
        {"unchanged", [](ContentInstallTest &) {}, false},
        {"line end and blanks", [&](ContentInstallTest &t) { writeAll(t.fp(), "  " + right + "\n"); }, false},
        {"upper case", [&](ContentInstallTest &t) { writeAll(t.fp(), right.toUpper()); }, true},
        {"other asset", [](ContentInstallTest &t) { writeAll(t.fp(), "3_1a47e90b"); }, true},
        {"fingerprint deleted", [](ContentInstallTest &t) { QFile::remove(t.fp()); }, true},
        {"not UTF-8", [](ContentInstallTest &t) { writeAll(t.fp(), QByteArray("\xff\xfe\x80", 3)); }, true},
        {"empty", [](ContentInstallTest &t) { writeAll(t.fp(), {}); }, true},
    };
    for (const Case &c : cases) {
        // Each round starts from the same state, whatever the one before left: a matching
        // fingerprint beside a marked copy. installMarked first restores the fingerprint, then
        // overwrites the database.
        installMarked();
        c.change(*this);
        prepareContentDatabase(asset_, dir());
        EXPECT_EQ(wasCopiedAgain(), c.copied) << c.name;
        EXPECT_EQ(readStoredContentFingerprint(dir()), QString::fromUtf8(right)) << c.name;
    }
}

TEST_F(ContentInstallTest, DeletedDatabaseIsCopiedAgain) {
    prepareContentDatabase(asset_, dir());
    QFile::remove(db());
    prepareContentDatabase(asset_, dir());
    EXPECT_EQ(readAll(db()), asset_);
}

TEST_F(ContentInstallTest, UnchangedAssetWritesNothing) {
    prepareContentDatabase(asset_, dir());
    const QDateTime dbTime = QFileInfo(db()).lastModified();
    const QDateTime fpTime = QFileInfo(fp()).lastModified();
    // Moving both times back by a minute makes a rewrite visible even when the whole test runs
    // within one tick of the file clock.
    for (const QString &path : {db(), fp()}) {
        QFile f(path);
        // ReadWrite rather than WriteOnly, which would truncate the file in Qt; setFileTime needs
        // an open file.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QFileInfo(path).lastModified().addSecs(-60), QFileDevice::FileModificationTime));
    }
    prepareContentDatabase(asset_, dir());
    EXPECT_EQ(QFileInfo(db()).lastModified(), dbTime.addSecs(-60));
    EXPECT_EQ(QFileInfo(fp()).lastModified(), fpTime.addSecs(-60));
}

TEST_F(ContentInstallTest, InterruptedCopyKeepsTheOldDatabaseAndCopiesAtTheNextStart) {
    prepareContentDatabase(asset_, dir());
    const QByteArray newer = QByteArray("SQLite format 3\0 the next release of the content", 49);
    ContentInstallOptions crash;
    // Throws after the first chunk, so the copy stops before the new file can take the old one's
    // place.
    crash.afterChunk = [](qint64) { throw std::runtime_error("interrupted"); };
    EXPECT_THROW(prepareContentDatabase(newer, dir(), crash), std::runtime_error);
    // The installed copy is still whole and still matches its own fingerprint.
    EXPECT_EQ(readAll(db()), asset_);
    // The fingerprint must change after the database, not before: a new fingerprint beside the old
    // content would make the next start skip the copy.
    EXPECT_EQ(readStoredContentFingerprint(dir()), contentFingerprint(asset_));
    EXPECT_FALSE(QFileInfo::exists(db() + QStringLiteral(".part")));

    // A partial file left by a crash harms nothing either.
    writeAll(db() + QStringLiteral(".part"), "half");
    prepareContentDatabase(newer, dir());
    EXPECT_EQ(readAll(db()), newer);
    EXPECT_EQ(readStoredContentFingerprint(dir()), contentFingerprint(newer));
}

TEST_F(ContentInstallTest, UnwritableTargetFailsAndKeepsTheFingerprintOld) {
    prepareContentDatabase(asset_, dir());
    QFile::remove(db());
    ASSERT_TRUE(QDir().mkpath(db()));  // a directory where the database belongs: the rename fails
    EXPECT_THROW(prepareContentDatabase(QByteArray("other"), dir()), Error);
    EXPECT_EQ(readStoredContentFingerprint(dir()), contentFingerprint(asset_));
}

TEST_F(ContentInstallTest, OpensTheInstalledAssetFromABundle) {
    QTemporaryDir assets;
    QDir().mkpath(assets.filePath(QStringLiteral("assets/db")));
    mirelto::testing::writeFixtureDatabase(assets.filePath(QString::fromLatin1(kContentAssetKey)));
    const DirectoryAssetBundle bundle(assets.path());
    auto database = openContentDatabase(bundle, dir());
    EXPECT_EQ(database->path(), db());
    EXPECT_EQ(readAll(db()), readAll(assets.filePath(QString::fromLatin1(kContentAssetKey))));
    ContentRepository repo(*database);
    EXPECT_EQ(repo.contentVersion(), QStringLiteral("2026.12.1"));

    // A missing asset fails before anything is written.
    const QString elsewhere = tmp_.filePath(QStringLiteral("elsewhere"));
    EXPECT_THROW(openContentDatabase(DirectoryAssetBundle(tmp_.filePath(QStringLiteral("none"))), elsewhere), Error);
    EXPECT_FALSE(QFileInfo::exists(elsewhere));
}

// A copy damaged behind its matching fingerprint is replaced by the asset and opens.
TEST_F(ContentInstallTest, DamagedCopyWithAMatchingFingerprintIsCopiedAgain) {
    QTemporaryDir assets;
    QDir().mkpath(assets.filePath(QStringLiteral("assets/db")));
    const QString assetPath = assets.filePath(QString::fromLatin1(kContentAssetKey));
    mirelto::testing::writeFixtureDatabase(assetPath);
    const QByteArray asset = readAll(assetPath);
    const DirectoryAssetBundle bundle(assets.path());
    struct Case {
        const char *name;
        std::function<QByteArray(QByteArray)> damage;
    };
    const Case cases[] = {
        {"truncated", [](QByteArray b) { return b.left(b.size() / 2); }},
        {"emptied", [](QByteArray) { return QByteArray(); }},
        {"random bytes", [](QByteArray b) {
             // The fixed formula gives the same bytes in each run, starting 7, 138, 18, so the
             // file header is lost too.
             for (qsizetype i = 0; i < b.size(); ++i) b[i] = char((i * 131 + 7) % 251);
             return b;
         }},
        {"pages zeroed after the header", [](QByteArray b) {
             // The first 100 bytes, SQLite's file header, stay as they are, so the damage starts
             // only behind a header that still looks right.
             for (qsizetype i = 100; i < b.size(); ++i) b[i] = '\x5a';
             return b;
         }},
    };
    for (const Case &c : cases) {
        // Undoes the damage of the round before. The returned database is destroyed at the end of
        // the statement, so its connection is gone when the file is overwritten.
        openContentDatabase(bundle, dir());
        writeAll(db(), c.damage(asset));
        // If the fingerprint didn't match, the copy would be replaced for that reason alone and
        // the case would say nothing about damage.
        ASSERT_EQ(readStoredContentFingerprint(dir()), contentFingerprint(asset)) << c.name;
        std::unique_ptr<ContentDatabase> database;
        ASSERT_NO_THROW(database = openContentDatabase(bundle, dir())) << c.name;
        EXPECT_EQ(readAll(db()), asset) << c.name;
        EXPECT_EQ(ContentRepository(*database).contentVersion(), QStringLiteral("2026.12.1")) << c.name;
    }
}

TEST_F(ContentInstallTest, FingerprintPathThatIsADirectoryIsReplaced) {
    // Puts a directory with content at the fingerprint path, so removing an empty directory
    // wouldn't be enough to clear the way.
    ASSERT_TRUE(QDir().mkpath(fp() + QStringLiteral("/inside")));
    writeAll(fp() + QStringLiteral("/inside/file"), "x");
    ASSERT_NO_THROW(prepareContentDatabase(asset_, dir()));
    EXPECT_EQ(readStoredContentFingerprint(dir()), contentFingerprint(asset_));
    EXPECT_EQ(readAll(db()), asset_);
    // And the next start trusts it.
    installMarked();
    prepareContentDatabase(asset_, dir());
    EXPECT_FALSE(wasCopiedAgain());
}

TEST(ResourceAssetBundle, MissingResourceFailsWithItsKey) {
    try {
        ResourceAssetBundle().load(QStringLiteral("assets/db/absent.sqlite"));
        ADD_FAILURE();
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("assets/db/absent.sqlite")));
    }
}
