/*
 * Hands QML the landing duration and landing value computed by the functions in stamp_landing.h.
 */
#include "features/stamps/stamps_vm.h"

#include "features/stamps/stamp_landing.h"

namespace mirelto {

int StampsVm::landingDuration(int position) const { return stampLandingDurationMs(position); }

double StampsVm::landingValue(double t) const { return stampLandingValue(t); }

}  // namespace mirelto
