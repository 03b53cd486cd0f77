#pragma once

#include <QFont>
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

// A text wrapped into lines of `width` as a wrapping Text lays it out (at word breaks, anywhere
// inside a word wider than the line) and kept to `maxLines`: the text itself when it fits, else
// its first lines with the last one cut so that it ends with "…" and still fits, wherever the
// cut falls (inside a word or on a break between two).
QString elideLines(const QString &text, const QFont &font, double width, int maxLines);

}  // namespace mirelto
