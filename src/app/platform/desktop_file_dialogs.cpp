/*
 * Shows one non-blocking file dialog for both saving and opening, and hands the choice back
 * through a future. runDialog sets the dialog up, shows it and returns at once; the finished
 * handler later fills the promise with the choice, or with nothing on cancel. This relies on a
 * running event loop, so a caller must not block the main thread on the future: the handler runs
 * there.
 */
#include "app/platform/desktop_file_dialogs.h"

#include "app/rx/rx.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPromise>
#include <QStandardPaths>
#include <QWindow>

namespace mirelto {

namespace {

const QString kBackupFilter = QStringLiteral("Backup di Mirelto (*.json)");
const QString kAnyFilter = QStringLiteral("Tutti i file (*)");

QFuture<std::optional<QString>> runDialog(bool save, const QString &suggestedName) {
    // QFileDialog is a widget, and Qt aborts when a widget is created without a QApplication, so
    // the request is answered as cancelled instead.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        qWarning().noquote() << "FileDialogs: finestra di dialogo non disponibile senza QApplication";
        return rx::readyFuture<std::optional<QString>>(std::nullopt);
    }
    // Shared with the finished handler, which needs it after this function has returned.
    auto promise = std::make_shared<QPromise<std::optional<QString>>>();
    promise->start();
    QFuture<std::optional<QString>> future = promise->future();

    auto *dialog = new QFileDialog(nullptr, save ? QStringLiteral("Esporta i progressi")
                                                 : QStringLiteral("Importa i progressi"),
                                   fileDialogStartFolder());
    // The dialog has no parent to delete it, so it frees itself on closing.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setNameFilters({kBackupFilter, kAnyFilter});
    // A name typed without an extension gains one: "progressi" is saved as "progressi.json".
    if (save) dialog->setDefaultSuffix(QStringLiteral("json"));
    dialog->setLabelText(QFileDialog::LookIn, QStringLiteral("Cerca in:"));
    dialog->setLabelText(QFileDialog::FileName, QStringLiteral("Nome del file:"));
    dialog->setLabelText(QFileDialog::FileType, QStringLiteral("Tipo di file:"));
    dialog->setLabelText(QFileDialog::Accept, save ? QStringLiteral("Salva") : QStringLiteral("Apri"));
    dialog->setLabelText(QFileDialog::Reject, QStringLiteral("Annulla"));
    if (save && !suggestedName.isEmpty()) dialog->selectFile(suggestedName);

    // finished comes on acceptance, on rejection and when the window is closed, so the future
    // completes in each case.
    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, promise](int result) {
        std::optional<QString> chosen;
        if (result == QDialog::Accepted) {
            const QList<QUrl> urls = dialog->selectedUrls();
            if (!urls.isEmpty()) {
                const QUrl &url = urls.constFirst();
                // An address that is not a local file goes on as it is and is refused where it
                // is written or read.
                chosen = url.isLocalFile() ? url.toLocalFile() : url.toString();
                // An empty path counts as no choice, so callers get a non-empty string or nothing.
                if (chosen->isEmpty()) chosen.reset();
            }
        }
        promise->addResult(chosen);
        promise->finish();
    });

    // Centred over the program's window; without a window manager (a bare X server) the
    // dialog takes the keyboard itself.
    dialog->winId();
    // windowHandle() is null until the native window exists, which the winId() call above ensures.
    // The parent is set before show() so that the window manager knows it when placing the dialog.
    if (QWindow *parent = QGuiApplication::focusWindow()) dialog->windowHandle()->setTransientParent(parent);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    return future;
}

class DesktopFileDialogs final : public FileDialogs {
public:
    QFuture<std::optional<QString>> chooseSaveLocation(const QString &suggestedName) override {
        return runDialog(true, suggestedName);
    }
    QFuture<std::optional<QString>> chooseFileToOpen() override { return runDialog(false, {}); }
};

}  // namespace

QString fileDialogStartFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The standard location may name a folder that was never created, hence the check on disk.
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
    return QDir::homePath();
}

std::shared_ptr<FileDialogs> makeDesktopFileDialogs() { return std::make_shared<DesktopFileDialogs>(); }

}  // namespace mirelto
