#pragma once

#include "features/stamps/new_stamp_items.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace mirelto {

// Helpers of the stamp views for QML (the rules live in stamp_landing.h).
class StampsVm : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Stamps)
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE int landingDuration(int position) const;
    Q_INVOKABLE double landingValue(double t) const;
};

}  // namespace mirelto
