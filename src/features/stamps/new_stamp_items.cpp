/*
 * Turns stamp records into the plain maps a QML view can read, one per stamp in the order given,
 * with the glyph and announced label taken from the stamp label helpers.
 */
#include "features/stamps/new_stamp_items.h"

#include "features/stamps/stamp_labels.h"

#include <QVariantMap>

namespace mirelto {

QVariantList newStampItems(const QList<StampRecord> &stamps) {
    const AppLocalizations &l10n = AppLocalizations::of();
    QVariantList out;
    for (const StampRecord &s : stamps)
        out.append(QVariantMap{{QStringLiteral("literal"), s.literal},
                               {QStringLiteral("glyph"), stampGlyph(s)},
                               {QStringLiteral("label"), stampSemanticLabel(l10n, s)}});
    return out;
}

}  // namespace mirelto
