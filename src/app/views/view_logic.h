#pragma once

#include <QString>
#include <QStringList>

namespace mirelto {

// The meanings of a MeaningText line: joined by ", ", or "—" when there are none.
QString meaningLine(const QStringList &meanings);

// The description of a target level for TargetLevelOption; any other level gets level 2's.
QString targetLevelDescription(int level);

// AdaptiveTwoPane: from `breakpoint` on, a row with the primary pane taking 3 parts and the
// secondary 2 of the width left after the 32-pixel gap; below it, one column.
struct PaneWidths {
    bool twoPanes = false;
    double primary = 0;
    double secondary = 0;
};
PaneWidths paneWidths(double width, double breakpoint = 900);

// PageBody: the width of the centred content, no wider than `maxWidth` (1100 by default).
double pageBodyWidth(double available, double maxWidth = 1100);

}  // namespace mirelto
