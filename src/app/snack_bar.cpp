/*
 * Holds one message at a time: show() replaces the text and arms a one-shot timer that ends in
 * hide(), and both forms of reportFailure() write a debug line before going through show().
 */
#include "app/snack_bar.h"

#include "app/rx/rx.h"

#include <QDebug>

namespace mirelto {

SnackBarService::SnackBarService(QObject *parent) : QObject(parent) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &SnackBarService::hide);
}

void SnackBarService::show(const QString &text, int ms) {
    text_ = text;
    visible_ = true;
    // Starting a running timer restarts it, so a second message gets its full time.
    timer_.start(ms);
    emit changed();
}

void SnackBarService::hide() {
    if (!visible_) return;
    visible_ = false;
    timer_.stop();
    emit changed();
}

void SnackBarService::reportFailure(const QString &debugContext, std::exception_ptr error,
                                    const QString &message) {
    reportFailure(debugContext, rx::exceptionText(error), message);
}

void SnackBarService::reportFailure(const QString &debugContext, const QString &errorText,
                                    const QString &message) {
    qDebug().noquote() << debugContext + errorText;
    show(message);
}

}  // namespace mirelto
