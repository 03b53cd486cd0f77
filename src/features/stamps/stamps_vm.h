#pragma once

#include "data/progress/progress_records.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace mirelto {

// The stamps as the new-stamps section draws them: literal, the glyph of the seal and its
// announced name.
QVariantList newStampItems(const QList<StampRecord> &stamps);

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
