#pragma once

#include "app/screen_status_vm.h"
#include "app/rx/rx.h"
#include "app/screen_binding_vm.h"
#include "features/settings/backup/backup_files.h"
#include "features/settings/settings_rules.h"

#include <QDate>
#include <QList>
#include <QPromise>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace mirelto {

// Invalidates everything that reads the progress, after an import replaced it or a reset erased
// it: the settings (and with them every question source that watches them), the day's challenge,
// the kanji of the day, the summary, the streak, the kanji browser's service, the stamps, every
// kanji page and the backup reminder.
void invalidateAfterRestore(rx::Container &container);

// One line of the import preview or of the reset dialog.
struct CountRowModel {
    Q_GADGET
    QML_VALUE_TYPE(countRowModel)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(qint64 count MEMBER count)
public:
    QString label;
    qint64 count = 0;
    bool operator==(const CountRowModel &) const = default;
};

// The settings screen: every control writes at once and shows only what `settingsProvider` holds;
// the data card's export, import and reset flows, with their dialogs asked through signals.
class SettingsVm : public mirelto::ScreenBinding {
    Q_OBJECT
    QML_NAMED_ELEMENT(SettingsVM)
    Q_PROPERTY(mirelto::screen_status::Status status READ status NOTIFY changed)
    Q_PROPERTY(QString themeMode READ themeMode NOTIFY changed)
    Q_PROPERTY(int targetLevel READ targetLevel NOTIFY changed)
    Q_PROPERTY(QString kanaScope READ kanaScope NOTIFY changed)
    Q_PROPERTY(int dailyMinutes READ dailyMinutes NOTIFY changed)
    Q_PROPERTY(double fontScale READ fontScale NOTIFY changed)
    Q_PROPERTY(bool hasExamDate READ hasExamDate NOTIFY changed)
    Q_PROPERTY(QString examDateText READ examDateText NOTIFY changed)
    Q_PROPERTY(bool reduceAnimations READ reduceAnimations NOTIFY changed)
    Q_PROPERTY(QString lastExportText READ lastExportText NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    // The exam-date picker's range, as ISO day texts.
    Q_PROPERTY(QString pickerInitial READ pickerInitial NOTIFY pickerChanged)
    Q_PROPERTY(QString pickerFirst READ pickerFirst NOTIFY pickerChanged)
    Q_PROPERTY(QString pickerLast READ pickerLast NOTIFY pickerChanged)
    // The import preview's texts.
    Q_PROPERTY(QString previewExportedAt READ previewExportedAt NOTIFY dialogChanged)
    Q_PROPERTY(QString previewSchema READ previewSchema NOTIFY dialogChanged)
    Q_PROPERTY(QList<mirelto::CountRowModel> previewRows READ previewRows NOTIFY dialogChanged)
    // The reset dialog's rows and advice.
    Q_PROPERTY(QList<mirelto::CountRowModel> resetRows READ resetRows NOTIFY dialogChanged)
    Q_PROPERTY(bool resetNeedsExport READ resetNeedsExport NOTIFY dialogChanged)
public:
    explicit SettingsVm(QObject *parent = nullptr);
    ~SettingsVm() override;

    ScreenStatus status() const { return status_; }
    QString themeMode() const;
    int targetLevel() const { return settings_ ? settings_->targetLevel : 0; }
    QString kanaScope() const;
    int dailyMinutes() const { return settings_ ? nearestDailyMinutes(settings_->dailyMinutes) : 0; }
    double fontScale() const { return settings_ ? nearestFontScale(settings_->japaneseFontScale) : 1.0; }
    bool hasExamDate() const { return settings_ && settings_->examDate.has_value(); }
    QString examDateText() const;
    bool reduceAnimations() const { return settings_ && settings_->reduceAnimations; }
    QString lastExportText() const;
    bool busy() const { return busy_; }
    QString pickerInitial() const { return picker_.initial.toString(Qt::ISODate); }
    QString pickerFirst() const { return picker_.first.toString(Qt::ISODate); }
    QString pickerLast() const { return picker_.last.toString(Qt::ISODate); }
    QString previewExportedAt() const { return previewExportedAt_; }
    QString previewSchema() const { return previewSchema_; }
    QList<CountRowModel> previewRows() const { return previewRows_; }
    QList<CountRowModel> resetRows() const { return resetRows_; }
    bool resetNeedsExport() const { return resetNeedsExport_; }

    Q_INVOKABLE void chooseTheme(const QString &mode);
    Q_INVOKABLE void chooseTargetLevel(int level);
    Q_INVOKABLE void chooseKanaScope(const QString &scope);
    Q_INVOKABLE void chooseDailyMinutes(int minutes);
    Q_INVOKABLE void chooseFontScale(double scale);
    Q_INVOKABLE void chooseReduceAnimations(bool on);
    // Computes the picker's range and asks the screen to open it.
    Q_INVOKABLE void openExamDatePicker();
    Q_INVOKABLE void chooseExamDate(const QString &isoDay);
    Q_INVOKABLE void clearExamDate();

    Q_INVOKABLE void exportData();
    Q_INVOKABLE void importData();
    Q_INVOKABLE void resetData();
    // The import preview's answer: true replaces the data.
    Q_INVOKABLE void answerImport(bool replace);
    // The reset dialog's answer: "cancel", "exportFirst" or "reset"; "" for a dismissal.
    Q_INVOKABLE void answerReset(const QString &choice);
    Q_INVOKABLE bool resetConfirmationAccepted(const QString &text) const;

    Q_INVOKABLE void openCredits();
    Q_INVOKABLE void openAbout();
    Q_INVOKABLE void openPrivacy();
    Q_INVOKABLE void back();
    Q_INVOKABLE void retry();

    enum class ResetChoice { none, cancel, exportFirst, reset };

signals:
    void pickerChanged();
    void dialogChanged();
    void examDatePickerRequested();
    void importPreviewRequested();
    void resetDialogRequested();
    void importPreviewClosed();
    void resetDialogClosed();

protected:
    void attach() override;

private:
    void update();
    void save(std::function<AppSettings(const AppSettings &)> change, bool reloadChallenge = false);
    void setBusy(bool on);
    void showMessage(const QString &text);

    static QCoro::Task<void> runSave(QPointer<SettingsVm> self, QPointer<AppHost> host,
                                     std::function<AppSettings(const AppSettings &)> change, bool reloadChallenge);
    static QCoro::Task<bool> runExport(QPointer<SettingsVm> self, QPointer<AppHost> host);
    static QCoro::Task<void> runImport(QPointer<SettingsVm> self, QPointer<AppHost> host);
    static QCoro::Task<void> runReset(QPointer<SettingsVm> self, QPointer<AppHost> host);

    QFuture<bool> askImport(const BackupPreview &preview);
    QFuture<ResetChoice> askReset(const TableCounts &counts, std::optional<Instant> lastExportAt, Instant now);

    ScreenStatus status_ = ScreenStatus::Loading;
    std::optional<AppSettings> settings_;
    bool busy_ = false;
    ExamDatePickerRange picker_;
    QString previewExportedAt_;
    QString previewSchema_;
    QList<CountRowModel> previewRows_;
    QList<CountRowModel> resetRows_;
    bool resetNeedsExport_ = false;
    // An import or a reset waiting for its file, its counts or its dialog: a second press starts
    // nothing, since only one dialog answer can be pending. A dialog answered with "no" ends the
    // flow at once; each flow clears only its own mark when it ends.
    bool flowOpen_ = false;
    int flowToken_ = 0;
    struct FlowGuard {
        QPointer<SettingsVm> vm;
        int token = vm ? vm->flowToken_ : 0;
        ~FlowGuard() {
            if (vm && vm->flowToken_ == token) vm->flowOpen_ = false;
        }
    };
    std::unique_ptr<QPromise<bool>> importAnswer_;
    std::unique_ptr<QPromise<ResetChoice>> resetAnswer_;
};

// Opens a web page in the system browser; when that fails and the page is still shown, the snack
// bar says so (with a debug line when the opener threw).
QCoro::Task<void> openExternalLink(QPointer<QObject> page, QPointer<AppHost> host, QString address);

// The addresses the settings and about pages open.
QString privacyPageAddress();
QString projectSiteAddress();

}  // namespace mirelto
