/*
 * Drives the settings screen: it mirrors the settings provider into view state, writes single
 * changes back through it, and runs export, import and reset. Each of these operations is a
 * coroutine started by a short entry method and given guarded pointers to the view model and the
 * host, because the screen can close during any wait; self is tested again before it is used after
 * one. Dialogs are bridged by a promise: an ask method publishes the dialog's data and returns a
 * future, and the matching answer method resolves it. busy_ marks running work, flowOpen_ an
 * import or reset in progress.
 */
#include "features/settings/settings_vm.h"

#include "app/providers/app_providers.h"
#include "features/browse/kanji_browse.h"
#include "features/challenge/challenge_providers.h"
#include "features/challenge/kanji_of_the_day.h"
#include "features/challenge/streak_summary.h"
#include "features/challenge/summary_data.h"
#include "features/games/game_sources.h"
#include "features/kanji_detail/kanji_detail_data.h"
#include "features/settings/backup/backup_files.h"
#include "features/settings/backup/backup_providers.h"
#include "features/stamps/stamps_collection.h"
#include "features/today/backup_reminder.h"
#include "l10n/app_localizations.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QLoggingCategory>

namespace mirelto {

Q_LOGGING_CATEGORY(settingsLog, "mirelto.settings")

void invalidateAfterRestore(rx::Container &c) {
    // Import and reset both replace the stored rows beneath these providers, so whatever they hold
    // is stale afterwards. A provider that keeps data derived from the progress tables belongs in
    // this list, or its screen goes on showing the old rows.
    c.invalidate(settingsProvider);
    c.invalidate(todayChallengeProvider);
    c.invalidate(kanjiOfTheDayProvider);
    c.invalidate(summaryProvider);
    c.invalidate(streakSummaryProvider);
    c.invalidate(browseServiceProvider);
    c.invalidate(stampsCollectionProvider);
    c.invalidateFamily(kanjiDetailPageProvider);
    c.invalidate(backupReminderProvider);
    invalidateGameSources(c);
}

QString privacyPageAddress() { return QStringLiteral("https://mirelto.it/privacy.html"); }
QString projectSiteAddress() { return QStringLiteral("https://apps.mirelto.it/mirelto"); }

namespace {

const AppLocalizationsIt &it() {
    static const AppLocalizationsIt catalogue;
    return catalogue;
}

// Only label and count reach the dialog; the table name stays behind.
QList<CountRowModel> rowModels(const std::vector<CountRow> &rows) {
    QList<CountRowModel> out;
    for (const CountRow &r : rows) out.push_back({r.label, r.count});
    return out;
}

}  // namespace

SettingsVm::SettingsVm(QObject *parent) : ScreenBinding(parent) {}

SettingsVm::~SettingsVm() {
    // An open dialog of a screen that goes away gives no answer.
    if (importAnswer_) {
        // Finishing the promise lets the coroutine waiting on it resume and end. The value false
        // is enough to stop runImport before it replaces anything, just as none stops runReset.
        importAnswer_->addResult(false);
        importAnswer_->finish();
    }
    if (resetAnswer_) {
        resetAnswer_->addResult(ResetChoice::none);
        resetAnswer_->finish();
    }
}

void SettingsVm::attach() {
    // The direct call after subscribing fills the first state, so the screen does not depend on a
    // later change to show something.
    follow(settingsProvider, [this] { update(); });
    update();
}

// A finished error wins, then any held value, then loading. A reload that still holds a value
// therefore stays on Data, while a retry with no value shows Loading. settings_ is replaced only
// by a new value, so the text getters keep the last one during errors and loading.
void SettingsVm::update() {
    const auto s = container().state(settingsProvider);
    // A failed reading shows the error view even while an older value is held: a control used
    // on that value would write it back over the stored row.
    if (s.hasError() && !s.isLoading) {
        status_ = ScreenStatus::Error;
    } else if (s.value) {
        status_ = ScreenStatus::Data;
        settings_ = s.value;
    } else {
        status_ = ScreenStatus::Loading;
    }
    emit changed();
}

// Empty until the first settings arrive, so no option is shown as chosen before then.
QString SettingsVm::themeMode() const { return settings_ ? appThemeModeName(settings_->themeMode) : QString(); }
QString SettingsVm::kanaScope() const { return settings_ ? kanaScopeName(settings_->kanaScope) : QString(); }

// Settings not yet read and settings without an exam date give the same text.
QString SettingsVm::examDateText() const {
    if (!settings_ || !settings_->examDate) return QStringLiteral("Nessuna");
    return italianMediumDate(*settings_->examDate);
}

QString SettingsVm::lastExportText() const {
    if (!settings_ || !settings_->lastExportAt) return QStringLiteral("Non hai ancora esportato i progressi.");
    return it().settingsLastExport(formatDateTime(*settings_->lastExportAt));
}

std::shared_ptr<BackupFilePicker> SettingsVm::picker() const {
    if (!host_) return nullptr;
    return host_->container().read(backupFilePickerProvider);
}

// Null when there is no host or when the provider supplies another kind of picker, so callers must
// test it. The raw pointer carries no share of ownership.
DialogBackupFilePicker *SettingsVm::filePicker() const {
    return dynamic_cast<DialogBackupFilePicker *>(picker().get());
}

// Signals only on a real change, so repeated calls cause no extra refresh of the view.
void SettingsVm::setBusy(bool on) {
    if (busy_ == on) return;
    busy_ = on;
    emit changed();
}

void SettingsVm::showMessage(const QString &text) {
    if (host_) host_->snackBar().show(text);
}

// ---- one setting ------------------------------------------------------------------------------

void SettingsVm::save(std::function<AppSettings(const AppSettings &)> change, bool reloadChallenge) {
    if (!live()) return;
    // The task is not awaited: a QCoro task starts at once and runs on after its handle is
    // dropped. For that reason runSave has to deal with its own exceptions.
    runSave(this, host_, std::move(change), reloadChallenge);
}

// Applies the change through the notifier and reports a failure only if the screen is still there.
// The change function is moved into the coroutine's own frame, so it outlives the call that
// created it.
QCoro::Task<void> SettingsVm::runSave(QPointer<SettingsVm> self, QPointer<AppHost> host,
                                      std::function<AppSettings(const AppSettings &)> change, bool reloadChallenge) {
    try {
        // Each change lands on the latest stored value, so quick changes never undo each other.
        co_await host->container().notifier(settingsProvider).update(std::move(change));
    } catch (...) {
        const QString error = describeCurrentException();
        if (self) {
            qDebug().noquote() << QStringLiteral("Salvataggio impostazioni fallito: ") + error;
            self->showMessage(QStringLiteral("Qualcosa è andato storto."));
        }
    }
    // Comes after the write, so that a rebuilt challenge reads the new setting. It does not depend
    // on the screen, only on a host whose container is still alive.
    if (reloadChallenge && host && !host->container().disposed()) host->container().invalidate(todayChallengeProvider);
}

void SettingsVm::chooseTheme(const QString &mode) {
    // Converted before the lambda is built, so the change captures the enum value and not the
    // view's string.
    const AppThemeMode m = appThemeModeFromStorage(mode);
    save([m](const AppSettings &s) { return s.copyWith({.themeMode = m}); });
}

void SettingsVm::chooseTargetLevel(int level) {
    save([level](const AppSettings &s) { return s.copyWith({.targetLevel = level}); });
}

void SettingsVm::chooseKanaScope(const QString &scope) {
    const KanaScope k = kanaScopeFromStorage(scope);
    // The second argument drops today's challenge once the scope is saved; the other choices leave
    // it as it is.
    save([k](const AppSettings &s) { return s.copyWith({.kanaScope = k}); }, true);
}

void SettingsVm::chooseDailyMinutes(int minutes) {
    save([minutes](const AppSettings &s) { return s.copyWith({.dailyMinutes = minutes}); });
}

void SettingsVm::chooseFontScale(double scale) {
    save([scale](const AppSettings &s) { return s.copyWith({.japaneseFontScale = scale}); });
}

void SettingsVm::chooseReduceAnimations(bool on) {
    save([on](const AppSettings &s) { return s.copyWith({.reduceAnimations = on}); });
}

// Does nothing before the settings have been read, as the opening day depends on the stored date.
// The range is published before the picker is requested, so the view opens with current limits.
void SettingsVm::openExamDatePicker() {
    if (!live() || !settings_) return;
    picker_ = examDatePickerRange(settings_->examDate, container().read(clockProvider)());
    emit pickerChanged();
    emit examDatePickerRequested();
}

// Text that is no real day, such as "2026-02-30", is ignored and the stored date stays. The day is
// stored as a local instant, which the date texts and the picker convert back with local time.
void SettingsVm::chooseExamDate(const QString &isoDay) {
    const QDate d = QDate::fromString(isoDay, Qt::ISODate);
    if (!d.isValid()) return;
    const Instant exam = localInstant(d.year(), d.month(), d.day());
    save([exam](const AppSettings &s) { return s.copyWith({.examDate = exam}); });
}

void SettingsVm::clearExamDate() {
    // Clearing needs its own flag, because a copyWith that leaves out examDate keeps the stored
    // one, as the other choices rely on.
    save([](const AppSettings &s) { return s.copyWith({.clearExamDate = true}); });
}

// ---- export ------------------------------------------------------------------------------------

void SettingsVm::exportData() {
    // Guards only the export button; runReset calls runExport directly while its own flow is open.
    if (!live() || busy_) return;
    runExport(this, host_);
}

// True only when a file was written and the export time recorded. self and host must be set on
// entry, which both callers ensure, since the coroutine runs in the caller up to its first wait.
QCoro::Task<bool> SettingsVm::runExport(QPointer<SettingsVm> self, QPointer<AppHost> host) {
    self->setBusy(true);
    bool recorded = false;
    try {
        rx::Container &c = host->container();
        std::shared_ptr<BackupService> service = co_await c.future(backupServiceProvider);
        // One instant serves the document and the file name, so the two cannot disagree around
        // midnight.
        const Instant now = c.read(clockProvider)();
        const QByteArray text = co_await service->exportJson(now);
        const std::optional<QString> path =
            co_await saveBackupFile(c.read(backupFilePickerProvider), text, backupFileName(now));
        // Without a path nothing is recorded and no message appears. The export time must not be
        // set earlier, because needsExportBeforeReset relies on it to tell whether a recent export
        // exists.
        if (self && path) {
            co_await c.notifier(settingsProvider).markExported();
            if (self) self->showMessage(QStringLiteral("Progressi esportati."));
            recorded = true;
        }
    } catch (...) {
        const QString error = describeCurrentException();
        if (self) {
            qCWarning(settingsLog).noquote() << QStringLiteral("Esportazione dei progressi fallita: ") + error;
            self->showMessage(QStringLiteral("Non è stato possibile esportare i progressi."));
        }
    }
    // Reached after success, no path and failure alike, since the handler above does not leave the
    // coroutine.
    if (self) self->setBusy(false);
    co_return recorded;
}

// ---- import ------------------------------------------------------------------------------------

void SettingsVm::importData() {
    // busy_ is still false while the file picker or the preview is open, so flowOpen_ is what
    // keeps a second import or a reset from starting in that time.
    if (!live() || busy_ || flowOpen_) return;
    flowOpen_ = true;
    ++flowToken_;
    runImport(this, host_);
}

// The texts and rows are filled in before the signals, so the dialog opens complete. The future is
// taken before them too: a handler that answers at once moves the promise away, and the future
// still receives the answer.
QFuture<bool> SettingsVm::askImport(const BackupPreview &preview) {
    previewExportedAt_ = it().backupPreviewExportedAt(formatDateTime(preview.document.exportedAt));
    previewSchema_ = it().backupPreviewSchema(preview.document.schemaVersion);
    previewRows_ = rowModels(backupCountRows(preview.counts()));
    importAnswer_ = std::make_unique<QPromise<bool>>();
    importAnswer_->start();
    QFuture<bool> f = importAnswer_->future();
    emit dialogChanged();
    emit importPreviewRequested();
    return f;
}

void SettingsVm::answerImport(bool replace) {
    if (!importAnswer_) return;
    // Taking the promise out first leaves the member null, so a second answer, for example one
    // sent by the view while it closes the dialog, returns at the check above.
    auto p = std::move(importAnswer_);
    emit importPreviewClosed();
    // Cleared only on refusal; after a yes the flow stays open while the rows are replaced.
    if (!replace) flowOpen_ = false;
    p->addResult(replace);
    p->finish();
}

// Reads the file, analyses it, asks, and only then touches the database. Each failure before the
// question ends the flow with the stored data as they were.
QCoro::Task<void> SettingsVm::runImport(QPointer<SettingsVm> self, QPointer<AppHost> host) {
    // Declared first, so it is destroyed last, whichever exit the flow takes.
    const FlowGuard guard{self};
    rx::Container &c = host->container();
    std::optional<QByteArray> text;
    try {
        text = co_await readBackupFile(c.read(backupFilePickerProvider));
    } catch (...) {
        const QString error = describeCurrentException();
        if (self) {
            qDebug().noquote() << QStringLiteral("Lettura del backup fallita: ") + error;
            self->showMessage(QStringLiteral("Non è stato possibile importare i progressi."));
        }
        co_return;
    }
    // No text means there is nothing to import, and the flow ends without a message.
    if (!text || !self) co_return;
    std::shared_ptr<BackupService> service;
    std::optional<BackupPreview> preview;
    try {
        service = co_await c.future(backupServiceProvider);
        // The whole document is analysed before the question, so the dialog can show its counts
        // and a refused file is reported with the reason given by backupErrorText.
        preview = BackupService::analyze(*text);
    } catch (const BackupException &e) {
        if (self) self->showMessage(backupErrorText(e.error()));
        co_return;
    } catch (...) {
        const QString error = describeCurrentException();
        if (self) {
            qDebug().noquote() << QStringLiteral("Importazione dei progressi fallita: ") + error;
            self->showMessage(QStringLiteral("Non è stato possibile importare i progressi."));
        }
        co_return;
    }
    text.reset();  // the document holds the rows now
    if (!self) co_return;
    const bool replace = co_await self->askImport(*preview);
    if (!replace || !self) co_return;
    // Busy starts only now, because until the answer the flow was waiting for the user.
    self->setBusy(true);
    try {
        // Hands the rows over; preview must not be read after this.
        co_await service->importPreview(std::move(*preview));
        // Runs only after a successful import and also when the screen has gone, as other screens
        // read the same providers.
        invalidateAfterRestore(c);
        if (self) self->showMessage(QStringLiteral("Progressi importati."));
    } catch (...) {
        const QString error = describeCurrentException();
        if (self) {
            qDebug().noquote() << QStringLiteral("Importazione dei progressi fallita: ") + error;
            self->showMessage(QStringLiteral("Non è stato possibile importare i progressi."));
        }
    }
    if (self) self->setBusy(false);
}

// ---- reset -------------------------------------------------------------------------------------

void SettingsVm::resetData() {
    if (!live() || busy_ || flowOpen_) return;
    flowOpen_ = true;
    ++flowToken_;
    runReset(this, host_);
}

bool SettingsVm::resetConfirmationAccepted(const QString &text) const {
    // The namespace is required: the member hides the free function of the same name, and an
    // unqualified call would find the member itself.
    return mirelto::resetConfirmationAccepted(text);
}

QFuture<SettingsVm::ResetChoice> SettingsVm::askReset(const TableCounts &counts, std::optional<Instant> lastExportAt,
                                                      Instant now) {
    // The true adds the settings row, because a reset also clears the settings.
    resetRows_ = rowModels(backupCountRows(counts, true));
    resetNeedsExport_ = needsExportBeforeReset(lastExportAt, now);
    resetAnswer_ = std::make_unique<QPromise<ResetChoice>>();
    resetAnswer_->start();
    QFuture<ResetChoice> f = resetAnswer_->future();
    emit dialogChanged();
    emit resetDialogRequested();
    return f;
}

void SettingsVm::answerReset(const QString &choice) {
    if (!resetAnswer_) return;
    auto p = std::move(resetAnswer_);
    emit resetDialogClosed();
    // An unknown choice stays none and ends the flow exactly like a cancel, so only the exact word
    // "reset" leads to deletion.
    ResetChoice c = ResetChoice::none;
    if (choice == QLatin1String("cancel")) c = ResetChoice::cancel;
    else if (choice == QLatin1String("exportFirst")) c = ResetChoice::exportFirst;
    else if (choice == QLatin1String("reset")) c = ResetChoice::reset;
    // exportFirst and reset keep the flow open, since runReset goes on working after either.
    if (c == ResetChoice::none || c == ResetChoice::cancel) flowOpen_ = false;
    p->addResult(c);
    p->finish();
}

QCoro::Task<void> SettingsVm::runReset(QPointer<SettingsVm> self, QPointer<AppHost> host) {
    const FlowGuard guard{self};
    rx::Container &c = host->container();
    std::shared_ptr<BackupService> service;
    try {
        service = co_await c.future(backupServiceProvider);
    } catch (...) {
        qCWarning(settingsLog).noquote() << QStringLiteral("Azzeramento dei dati non avviato: ") +
                                                describeCurrentException();
        if (self) self->showMessage(QStringLiteral("Non è stato possibile azzerare i dati."));
        co_return;
    }
    // Each round counts the rows and reads the last export time again, so after an export the
    // dialog comes back with current figures. Only the choice reset leaves the loop downwards;
    // every other way out returns.
    for (;;) {
        TableCounts counts;
        try {
            counts = co_await service->tableCounts();
        } catch (...) {
            const QString error = describeCurrentException();
            if (self) {
                qCWarning(settingsLog).noquote()
                    << QStringLiteral("Azzeramento dei dati non avviato: conteggio fallito: ") + error;
                self->showMessage(QStringLiteral("Non è stato possibile azzerare i dati."));
            }
            co_return;
        }
        if (!self) co_return;
        const auto state = c.state(settingsProvider);
        // The provider's value comes first because an export in the previous round has just
        // changed it; the copy held by the screen is used only when the provider has none.
        const std::optional<AppSettings> current = state.value ? state.value : self->settings_;
        const ResetChoice choice = co_await self->askReset(
            counts, current ? current->lastExportAt : std::nullopt, c.read(clockProvider)());
        if (!self || choice == ResetChoice::none || choice == ResetChoice::cancel) co_return;
        if (choice == ResetChoice::exportFirst) {
            // The result is not needed: a failed or abandoned export leads back to the dialog,
            // which then still sees the old export time.
            co_await runExport(self, host);
            if (!self) co_return;
            continue;
        }
        break;
    }
    self->setBusy(true);
    try {
        // A failure returns before the invalidation and the move to the onboarding, so the learner
        // stays on the settings screen.
        co_await service->resetAll();
    } catch (...) {
        const QString error = describeCurrentException();
        if (self) {
            qCWarning(settingsLog).noquote() << QStringLiteral("Azzeramento dei dati fallito: ") + error;
            self->showMessage(QStringLiteral("Non è stato possibile azzerare i dati."));
            self->setBusy(false);
        }
        co_return;
    }
    // The data are gone whether or not the screen is still shown: every reader starts afresh and
    // the learner always lands on the onboarding.
    invalidateAfterRestore(c);
    if (self) {
        self->setBusy(false);
        self->showMessage(QStringLiteral("Dati azzerati."));
    }
    // Tied to the host and not to the screen, so the move happens even if settings was closed
    // during the reset.
    if (host) host->router().go(QStringLiteral("/onboarding"));
}

// ---- links and navigation ---------------------------------------------------------------------

QCoro::Task<void> openExternalLink(QPointer<QObject> page, QPointer<AppHost> host, QString address) {
    bool opened = false;
    try {
        // Strict mode rejects a malformed address instead of letting QUrl repair it into a
        // different one.
        const QUrl url(address, QUrl::StrictMode);
        if (!url.isValid()) throw FormatError(QStringLiteral("Indirizzo non valido"));
        opened = co_await host->container().read(externalUrlOpenerProvider)(url);
    } catch (...) {
        qDebug().noquote() << QStringLiteral("Apertura link esterno fallita (") + address + QStringLiteral("): ") +
                                  describeCurrentException();
    }
    if (!opened && page && host) host->snackBar().show(QStringLiteral("Non è stato possibile aprire il link."));
}

void SettingsVm::openPrivacy() {
    if (live()) openExternalLink(this, host_, privacyPageAddress());
}

void SettingsVm::openCredits() {
    if (live()) router().push(QStringLiteral("/settings/credits"));
}

void SettingsVm::openAbout() {
    if (live()) router().push(QStringLiteral("/settings/about"));
}

void SettingsVm::back() {
    if (live()) router().back(QStringLiteral("/today"));
}

void SettingsVm::retry() {
    // Makes the provider read the settings again; the subscription made in attach brings the
    // result to update.
    if (live()) container().invalidate(settingsProvider);
}

}  // namespace mirelto
