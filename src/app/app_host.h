#pragma once

#include "app/router/router.h"
#include "app/rx/rx.h"
#include "app/screen_warm_up.h"
#include "app/snack_bar.h"
#include "app/theme/theme_state.h"

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

namespace mirelto {

struct AppSettings;

// Where the bootstrap leads once the settings are loaded: the day's overview, or the onboarding
// while it has not been completed.
QString bootstrapDestination(const AppSettings &settings);

// Everything the running window shares: the root provider container, the router, the snack
// bar, the theme and the display settings. The root view follows `settingsProvider`: theme mode,
// Japanese font scale and reduced animations come from the loaded settings (the last loaded value
// while they reload), or system / 1.0 / off while there is none.
class AppHost : public QObject {
    Q_OBJECT
public:
    // The start-up update check (set by the update feature); none means no check runs.
    using UpdateCheck = std::function<QCoro::Task<void>(rx::Container &)>;

    explicit AppHost(std::vector<rx::Override> overrides = {}, rx::RetryPolicy retry = {},
                     QObject *parent = nullptr);
    ~AppHost() override;

    rx::Container &container() { return *container_; }
    Router &router() { return router_; }
    SnackBarService &snackBar() { return snackBar_; }
    ThemeState &theme() { return theme_; }
    DisplaySettings &display() { return display_; }

    // The host of the window being built (the latest one alive); the QML singletons use it.
    static AppHost *current();

    // Called when the window has been made, before its first frame: starts following the
    // settings, which opens the databases on their workers. Nothing waits for them; the first
    // frame is drawn meanwhile. Later calls do nothing.
    void windowCreated();
    // Called once after the window's first frame: follows the settings if nothing did yet, and
    // runs the update check.
    void firstFrameShown();
    bool hasShownFirstFrame() const { return firstFrame_; }
    // The application came back to the foreground.
    void applicationResumed();

    static void setUpdateCheck(UpdateCheck check);
    // Shows this theme whatever the settings say (visual checks only).
    void forceThemeMode(std::optional<AppThemeMode> mode);

    // Disposes the providers (closing both databases).
    void shutdown();

signals:
    void firstFrame();

private:
    void applySettings();
    void warmUpDestination(const AppSettings &settings);
    void checkUpdates();

    std::unique_ptr<rx::Container> container_;
    Router router_;
    SnackBarService snackBar_;
    ThemeState theme_;
    DisplaySettings display_;
    rx::Subscription settingsSub_;
    bool firstFrame_ = false;
    bool settingsFollowed_ = false;
    // What the bootstrap's destination reads first, held from the moment the settings are known
    // until a while after the bootstrap has gone there (the screen holds its own by then).
    WarmUpHolder warmUp_;
    bool warmUpStarted_ = false;
    QMetaObject::Connection warmUpRelease_;
    std::optional<AppThemeMode> forcedTheme_;
};

}  // namespace mirelto
