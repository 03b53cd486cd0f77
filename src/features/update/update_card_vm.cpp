/*
 * Turns the state of the update controller into the model that the card shows. A change of either
 * followed controller, or of the placement, runs update(), which rebuilds the whole model and
 * signals only when it differs. The two actions log their failures instead of passing them on to
 * QML.
 */
#include "features/update/update_card_vm.h"

#include "app/providers/app_providers.h"
#include "features/update/update_providers.h"

#include <QCoro/QCoroFuture>
#include <QDebug>

namespace mirelto {

QString UpdateCardVm::placement() const {
    return placement_ == UpdateCardPlacement::settings ? QStringLiteral("settings") : QStringLiteral("today");
}

void UpdateCardVm::setPlacement(const QString &placement) {
    // Any text other than "settings" counts as the Today placement.
    const UpdateCardPlacement p =
        placement == QLatin1String("settings") ? UpdateCardPlacement::settings : UpdateCardPlacement::today;
    if (p == placement_) return;
    placement_ = p;
    // While not live, the placement is only stored; attach() runs update() and picks it up. The
    // signal below is still needed when the model stays equal, because the placement itself has
    // changed.
    if (live()) update();
    emit changed();
}

void UpdateCardVm::attach() {
    follow(updateControllerProvider, [this] { update(); });
    follow(updateInstallControllerProvider, [this] { update(); });
    update();
}

void UpdateCardVm::update() {
    std::optional<UpdateState> state;
    std::optional<QString> appImage;
    try {
        state = container().state(updateControllerProvider).value;
        appImage = container().read(appImagePathProvider);
    } catch (...) {
        qDebug().noquote() << QStringLiteral("UpdateCard: stato non leggibile: ") + describeCurrentException();
    }
    // After a failed read the model is built from whatever was read before it, possibly nothing.
    const UpdateCardModel m = updateCardModel(state, placement_, appImage);
    if (m == model_) return;
    model_ = m;
    emit changed();
}

void UpdateCardVm::download() {
    if (!live() || !model_.shown) return;
    // Copied because the failure handler can run later, when the model may hold another page.
    const QString page = model_.page;
    try {
        const ExternalUrlOpener open = container().read(externalUrlOpenerProvider);
        QFuture<bool> opened = open(QUrl(page));
        // The answer is not used; only a failure is worth a line.
        opened.onFailed([page](const std::exception &e) {
            qDebug().noquote() << QStringLiteral("UpdateCard: apertura link fallita (") + page +
                                      QStringLiteral("): ") + describeException(e);
            return false;
        });
    } catch (...) {
        qDebug().noquote() << QStringLiteral("UpdateCard: apertura link fallita (") + page + QStringLiteral("): ") +
                                  describeCurrentException();
    }
}

void UpdateCardVm::ignore() {
    if (!live()) return;
    try {
        // The model is not touched here: the new state comes back through the subscription made in
        // attach().
        container().notifier(updateControllerProvider).ignore();
    } catch (...) {
        qDebug().noquote() << QStringLiteral("UpdateCard: ignora non riuscito: ") + describeCurrentException();
    }
}

}  // namespace mirelto
