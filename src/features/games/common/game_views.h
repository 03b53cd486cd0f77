#pragma once

// The rules of the views that the games share (the meters of the two countdowns), apart from
// their QML so that they are checked without a window.

#include "domain/instant.h"

namespace mirelto {

// The whole seconds a countdown shows: the ceiling of what remains (whole milliseconds), 0 when
// nothing remains. 9,001 ms shows 10, 9,000 ms shows 9, 1 ms shows 1.
int countdownSeconds(Micros remaining);
// How full a countdown's bar is: remaining over total, within 0 to 1; 0 when the total is not positive.
double countdownFill(Micros remaining, Micros total);

}  // namespace mirelto
