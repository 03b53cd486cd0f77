#pragma once

#include "app/app_host.h"
#include "app/views/view_logic.h"
#include "l10n/app_localizations.h"

#include <QObject>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace mirelto {

// QML's view of the shell: the router, the snack bar and the first-frame hook of the window.
class AppVm : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(App)
    QML_SINGLETON
    Q_PROPERTY(mirelto::Router *router READ router CONSTANT)
    Q_PROPERTY(mirelto::SnackBarService *snackBar READ snackBar CONSTANT)
public:
    explicit AppVm(AppHost *host, QObject *parent = nullptr) : QObject(parent), host_(host) {}
    static AppVm *create(QQmlEngine *, QJSEngine *);

    Router *router() const { return &host_->router(); }
    SnackBarService *snackBar() const { return &host_->snackBar(); }
    Q_INVOKABLE void windowCreated() { host_->windowCreated(); }
    Q_INVOKABLE void firstFrameShown() { host_->firstFrameShown(); }
    // The address of a screen file of the module.
    Q_INVOKABLE QString screenUrl(const QString &file) const {
        return QStringLiteral("qrc:/qt/qml/Mirelto/") + file;
    }

private:
    AppHost *host_;
};

// Helpers of the shared views (their rules live in view_logic.h).
class ViewsVm : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Views)
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE QString meaningLine(const QStringList &meanings) const { return mirelto::meaningLine(meanings); }
    Q_INVOKABLE QString targetLevelDescription(int level) const { return mirelto::targetLevelDescription(level); }
    Q_INVOKABLE bool twoPanes(double width, double breakpoint) const {
        return paneWidths(width, breakpoint).twoPanes;
    }
    Q_INVOKABLE double primaryPaneWidth(double width, double breakpoint) const {
        return paneWidths(width, breakpoint).primary;
    }
    Q_INVOKABLE double secondaryPaneWidth(double width, double breakpoint) const {
        return paneWidths(width, breakpoint).secondary;
    }
    Q_INVOKABLE double pageBodyWidth(double available, double maxWidth) const {
        return mirelto::pageBodyWidth(available, maxWidth);
    }
    Q_INVOKABLE QString elideLines(const QString &text, const QFont &font, double width, int maxLines) const {
        return mirelto::elideLines(text, font, width, maxLines);
    }
};

// The theme, the display settings and the catalogue of the running window, as QML singletons.
struct ThemeForeign {
    Q_GADGET
    QML_FOREIGN(mirelto::ThemeState)
    QML_NAMED_ELEMENT(MireltoTheme)
    QML_SINGLETON
public:
    static ThemeState *create(QQmlEngine *, QJSEngine *engine);
};

struct DisplaySettingsForeign {
    Q_GADGET
    QML_FOREIGN(mirelto::DisplaySettings)
    QML_NAMED_ELEMENT(MireltoDisplaySettings)
    QML_SINGLETON
public:
    static DisplaySettings *create(QQmlEngine *, QJSEngine *engine);
};

struct LocalizationsForeign {
    Q_GADGET
    QML_FOREIGN(mirelto::AppLocalizations)
    QML_NAMED_ELEMENT(AppLocalizations)
    QML_SINGLETON
public:
    static AppLocalizations *create(QQmlEngine *, QJSEngine *engine);
};

struct RouterForeign {
    Q_GADGET
    QML_FOREIGN(mirelto::Router)
    QML_ANONYMOUS
};

struct SnackBarForeign {
    Q_GADGET
    QML_FOREIGN(mirelto::SnackBarService)
    QML_ANONYMOUS
};

// The bootstrap screen: splash while the settings load, the error view when they fail, and
// one navigation to "/today" or "/onboarding" once they are loaded.
class BootstrapVm : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_NAMED_ELEMENT(BootstrapVM)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
public:
    explicit BootstrapVm(QObject *parent = nullptr) : QObject(parent) {}
    void classBegin() override {}
    void componentComplete() override;

    bool failed() const { return failed_; }
    QString errorText() const { return errorText_; }
    Q_INVOKABLE void retry();

signals:
    void changed();

private:
    void start();
    void update();
    QPointer<AppHost> host_;
    rx::Subscription sub_;
    bool navigated_ = false;
    bool failed_ = false;
    QString errorText_;
};

}  // namespace mirelto
