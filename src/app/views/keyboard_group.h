#pragma once

#include <QRectF>

#include <vector>

namespace mirelto {

// An arrow-key move inside a keyboard group (a grid or a row or column of choices).
enum class GroupMove { previous, next, up, down, first, last };

// Where the focus goes inside a group whose items are laid out at `rects` (in reading order)
// from the item at `current`. Left/Right step through the reading order; Up/Down go to the row
// above or below, to the item whose centre is nearest horizontally; Home/End go to the ends.
// When every item sits in one row, Up and Down step like Left and Right, as in a row of choices.
// -1 when there is nowhere to go (an edge, an empty group, a current index out of range).
int groupMoveTarget(const std::vector<QRectF> &rects, int current, GroupMove move);

}  // namespace mirelto
