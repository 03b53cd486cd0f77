#pragma once

// The stamping animation of a newly earned seal: one run of a value from 0 to 1 over 380 ms plus
// 90 ms a position, along the ease-out cubic curve; the seal fades in, shrinks from 1.45 to its
// size and turns from -0.14 rad to upright as the value grows.

namespace mirelto {

// Duration in ms of the landing of the stamp at `position` (from 0), before reduced animations.
int stampLandingDurationMs(int position);

// The curved value at the linear progress `t` (clamped to 0..1): the cubic Bézier with control
// points (0.215, 0.61) and (0.355, 1.0).
double stampLandingValue(double t);

struct StampLandingPose {
    double opacity = 1;
    double rotationRadians = 0;
    double scale = 1;
};
StampLandingPose stampLandingPose(double value);

}  // namespace mirelto
