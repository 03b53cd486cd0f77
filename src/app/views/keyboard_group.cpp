/*
 * Works out which item of a laid-out group a key move leads to, from the rectangles alone. Rows
 * aren't given: sameRow() infers them from vertical overlap. Steps along the reading order are
 * index arithmetic, while Up and Down take two passes, one for the distance of the nearest row and
 * one to choose an item within it.
 */
#include "app/views/keyboard_group.h"

#include <cmath>
#include <limits>

namespace mirelto {
namespace {

// Two items share a row when their vertical extents overlap by more than half the smaller one.
bool sameRow(const QRectF &a, const QRectF &b) {
    // Rectangles that don't touch give a negative overlap. With heights of 40 at y 0 and y 30 the
    // overlap is 10, short of the 20 needed, so they are two rows.
    const double overlap = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
    return overlap > 0.5 * std::min(a.height(), b.height());
}

}  // namespace

int groupMoveTarget(const std::vector<QRectF> &rects, int current, GroupMove move) {
    const int n = static_cast<int>(rects.size());
    if (current < 0 || current >= n) return -1;
    bool oneRow = true;
    for (const QRectF &r : rects) oneRow = oneRow && sameRow(r, rects[current]);
    if (oneRow && move == GroupMove::up) move = GroupMove::previous;
    if (oneRow && move == GroupMove::down) move = GroupMove::next;
    switch (move) {
    case GroupMove::previous: return current > 0 ? current - 1 : -1;
    case GroupMove::next: return current + 1 < n ? current + 1 : -1;
    case GroupMove::first: return current != 0 ? 0 : -1;
    case GroupMove::last: return current != n - 1 ? n - 1 : -1;
    case GroupMove::up:
    case GroupMove::down: break;
    }
    const QRectF &from = rects[current];
    const bool down = move == GroupMove::down;
    // The nearest row in that direction, then the item of that row nearest to the current one.
    double rowDistance = std::numeric_limits<double>::infinity();
    for (const QRectF &r : rects) {
        if (sameRow(r, from)) continue;
        const double d = down ? r.center().y() - from.center().y() : from.center().y() - r.center().y();
        if (d > 0 && d < rowDistance) rowDistance = d;
    }
    if (!std::isfinite(rowDistance)) return -1;
    int best = -1;
    double bestDx = std::numeric_limits<double>::infinity();
    for (int i = 0; i < n; ++i) {
        const QRectF &r = rects[i];
        const double d = down ? r.center().y() - from.center().y() : from.center().y() - r.center().y();
        // Items of one row may differ in height, so their centres needn't line up. With heights of
        // 40 and the row 50 away, centres up to 70 away still count.
        if (d <= 0 || std::abs(d - rowDistance) > 0.5 * std::min(r.height(), from.height())) continue;
        const double dx = std::abs(r.center().x() - from.center().x());
        // The strict comparison leaves a tie with the earlier item in reading order.
        if (dx < bestDx) {
            bestDx = dx;
            best = i;
        }
    }
    return best;
}

}  // namespace mirelto
