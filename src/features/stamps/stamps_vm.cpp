#include "features/stamps/stamps_vm.h"

#include "features/stamps/stamp_labels.h"
#include "features/stamps/stamp_landing.h"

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

int StampsVm::landingDuration(int position) const { return stampLandingDurationMs(position); }

double StampsVm::landingValue(double t) const { return stampLandingValue(t); }

}  // namespace mirelto
