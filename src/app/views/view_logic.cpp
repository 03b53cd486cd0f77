#include "app/views/view_logic.h"

#include <QTextLayout>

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

namespace {

// Text items lay out with the font's design metrics; measuring the same way keeps the cut line
// within the width the item gives it.
QTextOption textOption(QTextOption::WrapMode wrap) {
    QTextOption option;
    option.setWrapMode(wrap);
    option.setUseDesignMetrics(true);
    return option;
}

double oneLineWidth(const QString &text, const QFont &font) {
    QTextLayout layout(text, font);
    layout.setTextOption(textOption(QTextOption::NoWrap));
    layout.beginLayout();
    QTextLine line = layout.createLine();
    double width = 0;
    if (line.isValid()) {
        line.setLineWidth(1e9);
        width = line.naturalTextWidth();
    }
    layout.endLayout();
    return width;
}

}  // namespace

QString elideLines(const QString &text, const QFont &font, double width, int maxLines) {
    if (text.isEmpty() || width <= 0 || maxLines < 1) return text;
    QTextLayout layout(text, font);
    layout.setTextOption(textOption(QTextOption::WrapAtWordBoundaryOrAnywhere));
    layout.beginLayout();
    int lines = 0;
    int lastStart = 0;
    bool more = false;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        if (lines == maxLines) {
            more = true;
            break;
        }
        line.setLineWidth(width);
        lastStart = line.textStart();
        ++lines;
    }
    layout.endLayout();
    if (!more) return text;

    // The last kept line takes as much of the rest as fits before the ellipsis; a cut on a break
    // drops the spaces and the separating comma before it.
    const QString kept = text.left(lastStart);
    const QString rest = text.mid(lastStart);
    const QString ellipsis = QStringLiteral("…");
    const auto tail = [&](qsizetype n) {
        QString t = rest.left(n);
        while (!t.isEmpty() && (t.back().isSpace() || t.back() == QLatin1Char(',') || t.back() == QLatin1Char(';')))
            t.chop(1);
        return t + ellipsis;
    };
    qsizetype low = 0, high = rest.size();  // the longest prefix that fits lies in [low, high]
    while (low < high) {
        qsizetype mid = (low + high + 1) / 2;
        if (mid < rest.size() && rest.at(mid).isLowSurrogate()) --mid;  // never split a pair
        if (mid <= low) {
            high = low;
            break;
        }
        if (oneLineWidth(tail(mid), font) <= width) low = mid;
        else high = mid - 1;
    }
    return kept + tail(low);
}

}  // namespace mirelto
