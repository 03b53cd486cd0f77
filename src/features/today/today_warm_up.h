#pragma once

namespace mirelto {

// Registers what the day's screen reads first (the challenge, the kanji of the day and its
// strokes) as the warm-up of "/today", so that a start that leads there reads it while the
// screens are still being made.
void installTodayWarmUp();

}  // namespace mirelto
