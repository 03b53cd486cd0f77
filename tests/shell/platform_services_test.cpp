// Guarded registration of the platform services and the external-link opener.
#include "app/providers/app_providers.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace mirelto;

TEST(PlatformServices, AFailingRegistrationPrintsOneLineAndTheOthersStillRun) {
    std::vector<QString> lines;
    PlatformServices target;
    auto regs = desktopServiceRegistrations();
    ASSERT_EQ(regs.size(), 5u);
    // Inserted at index 1, so one registration runs before the failing one and four after it. All
    // five members checked at the end must still be filled, which shows that the loop goes on past
    // a throw.
    regs.insert(regs.begin() + 1, ServiceRegistration{"BrokenPlugin", [](PlatformServices &) {
                                                         throw Error("niente da fare");
                                                     }});
    const int failures = registerPlatformServices(regs, target, [&](const QString &l) { lines.push_back(l); });
    EXPECT_EQ(failures, 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "`BrokenPlugin` threw an error: niente da fare. The app may not function as "
                        "expected until you remove this plugin from CMakeLists.txt");
    EXPECT_TRUE(target.fileDialogs && target.packageInfo && target.directories && target.preferences &&
                target.urlOpener);
}

namespace {
// Stands for a platform where opening a link throws; the launch must turn that into a false
// result.
class ThrowingOpener final : public UrlOpener {
public:
    bool open(const QUrl &) override { throw Error("nessun browser"); }
};
class RecordingOpener final : public UrlOpener {
public:
    QUrl last;
    bool open(const QUrl &u) override {
        last = u;
        return true;
    }
};
}  // namespace

TEST(PlatformServices, LaunchExternalUrlNeverFails) {
    auto &services = PlatformServices::instance();
    // The instance is shared by the whole process, so the test swaps one member and puts the old
    // opener back on its last line.
    auto saved = services.urlOpener;
    services.urlOpener = std::make_shared<ThrowingOpener>();
    QFuture<bool> f = launchExternalUrl(QUrl("https://example.org"));
    // Checked before result(), because QFuture::result() blocks while the future is unfinished.
    ASSERT_TRUE(f.isFinished());
    EXPECT_FALSE(f.result());
    auto rec = std::make_shared<RecordingOpener>();
    services.urlOpener = rec;
    EXPECT_TRUE(launchExternalUrl(QUrl("https://example.org/a")).result());
    // The URL must reach the opener unchanged, path included.
    EXPECT_EQ(rec->last, QUrl("https://example.org/a"));
    services.urlOpener = saved;
}
