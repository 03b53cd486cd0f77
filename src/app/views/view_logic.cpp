#include "app/views/view_logic.h"

#include <algorithm>

namespace mirelto {

QString meaningLine(const QStringList &meanings) {
    if (meanings.isEmpty()) return QStringLiteral("—");
    return meanings.join(QStringLiteral(", "));
}

QString targetLevelDescription(int level) {
    switch (level) {
    case 1: return QStringLiteral("Il livello più ampio: letture e vocaboli avanzati.");
    case 3: return QStringLiteral("Il ponte tra i livelli di base e quelli avanzati.");
    case 4: return QStringLiteral("Elementi quotidiani, per consolidare le basi.");
    case 5: return QStringLiteral("Le basi: kanji semplici e molto frequenti.");
    default: return QStringLiteral("Kanji e vocaboli per la vita quotidiana e il lavoro.");
    }
}

PaneWidths paneWidths(double width, double breakpoint) {
    const double w = std::max(0.0, width);
    if (w < breakpoint) return {false, w, w};
    const double rest = std::max(0.0, w - 32);
    return {true, rest * 3 / 5, rest * 2 / 5};
}

double pageBodyWidth(double available, double maxWidth) {
    return std::max(0.0, std::min(available, maxWidth));
}

}  // namespace mirelto
