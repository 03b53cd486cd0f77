// Prepares the data folders of a fresh home as a learner who finished the onboarding leaves them,
// through the program's own progress database code: the program started afterwards with the same
// XDG folders opens on "Oggi".
//   mirelto_x11_seed   (reads XDG_DATA_HOME / HOME like the program)
#include "app/providers/app_providers.h"
#include "app/providers/settings_controller.h"
#include "data/native_paths.h"
#include "support/await.h"
#include "support/folder_directories.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[]) {
    using namespace mirelto;
    QCoreApplication app(argc, argv);
    // The program's names, so the folders are the program's.
    QCoreApplication::setOrganizationName(QStringLiteral("Mirelto"));
    QCoreApplication::setApplicationName(QStringLiteral("Mirelto"));
    try {
        const QString folder = applicationSupportDirectory();
        rx::Container c({appDirectoriesProvider.overrideWithValue(
                            std::make_shared<testing::FolderDirectories>(folder))},
                        rx::RetryPolicy::none());
        AppSettings s = testing::await(c.future(settingsProvider));
        s.onboardingCompleted = true;
        testing::await(c.notifier(settingsProvider).save(s));
        c.dispose();
        std::printf("%s\n", qPrintable(progressDatabasePath(folder)));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "seed failed: %s\n", e.what());
        return 1;
    }
    return 0;
}
