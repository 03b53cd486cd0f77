#pragma once

#include "app/router/router.h"
#include "app/rx/rx.h"
#include "app/snack_bar.h"
#include "app/theme/theme_state.h"

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

namespace mirelto {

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

    // Called once after the window's first frame: starts following the settings (which opens the
    // databases) and runs the update check.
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
    void checkUpdates();

    std::unique_ptr<rx::Container> container_;
    Router router_;
    SnackBarService snackBar_;
    ThemeState theme_;
    DisplaySettings display_;
    rx::Subscription settingsSub_;
    bool firstFrame_ = false;
    std::optional<AppThemeMode> forcedTheme_;
};

}  // namespace mirelto
