#pragma once

#include "app/rx/rx.h"

namespace mirelto {

// Marks the day's data stale after the session changed them: the challenge, the kanji of the
// day, the streak and the summary are read again by the next screen that shows them.
void invalidateTodayData(rx::Container &container);

}  // namespace mirelto
