/*
 * Computes the landing animation of a seal: its duration, the eased value at a moment, and the
 * pose for that value.
 */
#include "features/stamps/stamp_landing.h"

#include <QEasingCurve>
#include <QPointF>

#include <algorithm>

namespace mirelto {

// Position 2 gives 380 + 180 = 560 ms; a negative position counts as 0.
int stampLandingDurationMs(int position) { return 380 + 90 * std::max(0, position); }

double stampLandingValue(double t) {
    // Qt's OutCubic is 1-(1-t)^3, a different curve: the Bézier is built explicitly.
    static const QEasingCurve curve = [] {
        QEasingCurve c(QEasingCurve::BezierSpline);
        c.addCubicBezierSegment(QPointF(0.215, 0.61), QPointF(0.355, 1.0), QPointF(1, 1));
        return c;
    }();
    return std::clamp(curve.valueForProgress(std::clamp(t, 0.0, 1.0)), 0.0, 1.0);
}

// Halfway, at 0.5, the seal has opacity 0.5, rotation -0.07 rad and scale 1.225.
StampLandingPose stampLandingPose(double value) {
    const double v = std::clamp(value, 0.0, 1.0);
    return {v, (1 - v) * -0.14, 1.45 - 0.45 * v};
}

}  // namespace mirelto
