#pragma once

// SVG path data ("M31.5,24.5c1.12,1.12 ...") read into a drawable QPainterPath.
//
// Every command of the path grammar is understood in both its absolute and relative form
// (M L H V C S Q T A Z), with implicit repetition (extra coordinate groups repeat the command;
// after a move they are lines), numbers such as "1.5-2e-1" or ".5.5", and commas or white space
// between numbers. Arcs become cubic curves. Quadratic curves are kept as Qt keeps them (as cubics).

#include <QPainterPath>
#include <QStringView>

namespace mirelto {

// Throws FormatError with an Italian message naming the position of the fault when the data are
// malformed (an unknown command, a missing number, a path not starting with a move, a number out
// of range). Empty or blank data give an empty path.
QPainterPath parseSvgPath(QStringView data);

}  // namespace mirelto
