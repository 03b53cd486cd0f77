#pragma once

#include "domain/instant.h"
#include "domain/scheduling.h"

namespace mirelto {

// Automatic ratings, wherever the learner does not rate by hand.

// Review session answers (typed readings, typed romaji, multiple choice): wrong -> again,
// under 3 s -> easy, over 8 s -> hard, otherwise good.
Rating autoRatingForMultipleChoice(bool correct, Micros elapsed);
// Timed games: timed out or wrong -> again, under 2.5 s -> easy, over 6 s -> hard, else good.
Rating autoRatingForIntrusion(bool correct, Micros elapsed, bool timedOut);
// Compose game: surrendered or more than 2 errors -> again, 1 or 2 errors -> hard,
// no errors -> good over 20 s, else easy.
Rating autoRatingForCompose(Micros elapsed, int errors, bool surrendered);

}  // namespace mirelto
