#pragma once

// An action started from QML whose failure the screen does not show (the learner can simply try
// again): it ends as one debug line with the screen's prefix, so no exception leaves the event loop.

#include "domain/errors.h"

#include <QCoro/QCoroTask>
#include <QDebug>
#include <QString>

namespace mirelto {

inline QCoro::Task<> runLogged(QString prefix, QCoro::Task<> action) {
    try {
        co_await std::move(action);
    } catch (...) {
        qDebug().noquote() << prefix + describeCurrentException();
    }
}

}  // namespace mirelto
