#pragma once

// Shuffles and picks of the games, drawn from the game's own random source so that tests can
// script every draw.

#include "domain/random_source.h"

#include <QList>

namespace mirelto {

// Fisher-Yates from the back: one draw below n for every n from the size down to 2.
template <class T>
void shuffleWith(QList<T> &items, RandomSource &random) {
    for (qsizetype n = items.size(); n >= 2; --n)
        items.swapItemsAt(random.nextInt(static_cast<int>(n)), n - 1);
}

}  // namespace mirelto
