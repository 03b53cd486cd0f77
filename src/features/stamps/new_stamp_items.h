#pragma once

#include "data/progress/progress_records.h"

#include <QList>
#include <QVariantList>

namespace mirelto {

// The stamps as the new-stamps section draws them: literal, the glyph of the seal and its
// announced name.
QVariantList newStampItems(const QList<StampRecord> &stamps);

}  // namespace mirelto
