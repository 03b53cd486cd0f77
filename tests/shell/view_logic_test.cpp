// The two-line cut of a text: the lines a wrapping text item would lay out, the last one kept
// ending with "…" wherever the cut falls.
#include "app/views/view_logic.h"

#include <QFont>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace mirelto {
namespace {

QFont tileFont() {
    QFont f;
    f.setPixelSize(12);
    return f;
}

QTextOption wrapping() {
    QTextOption o;
    o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    o.setUseDesignMetrics(true);
    return o;
}

// The lines of `text` laid out at `width`, and the widest of them.
struct Laid {
    int lines = 0;
    double widest = 0;
};
Laid layOut(const QString &text, double width) {
    QTextLayout layout(text, tileFont());
    layout.setTextOption(wrapping());
    layout.beginLayout();
    Laid out;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        ++out.lines;
        out.widest = std::max(out.widest, line.naturalTextWidth());
    }
    layout.endLayout();
    return out;
}

double oneLine(const QString &text) { return layOut(text, 1e9).widest; }

struct CutCase {
    const char *name;
    QString text;
    double width;  // of the line
    int maxLines;
    bool cut;
};

TEST(ElideLines, EndsWithAnEllipsisExactlyWhenCutAndStaysInItsLines) {
    const QString big = QStringLiteral("grande, grosso, molto, adulto");
    const CutCase cases[] = {
        {"fits on one line", QStringLiteral("sole, giorno"), oneLine(QStringLiteral("sole, giorno")) + 2, 2, false},
        {"fills its two lines exactly", QStringLiteral("grande, grosso"), oneLine(QStringLiteral("grande,")) + 1, 2, false},
        // The second line ends on the break before "molto": the cut must still show.
        {"cut on a word break", big, oneLine(QStringLiteral("grande,")) + 1, 2, true},
        {"cut inside a word", big, oneLine(QStringLiteral("grande, gro")) + 1, 2, true},
        {"one line kept", big, oneLine(QStringLiteral("grande, grosso,")) + 1, 1, true},
        {"a word wider than the line", QStringLiteral("sovrintendenteprincipale"), oneLine(QStringLiteral("sovrint")), 2, true},
    };
    for (const CutCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString shown = elideLines(c.text, tileFont(), c.width, c.maxLines);
        EXPECT_EQ(shown.endsWith(QStringLiteral("…")), c.cut) << shown.toStdString();
        if (!c.cut) {
            EXPECT_EQ(shown, c.text);
            continue;
        }
        const QString kept = shown.chopped(1);
        EXPECT_TRUE(c.text.startsWith(kept)) << shown.toStdString();
        EXPECT_FALSE(kept.endsWith(QLatin1Char(',')) || kept.endsWith(QLatin1Char(' '))) << shown.toStdString();
        const Laid laid = layOut(shown, c.width);
        EXPECT_LE(laid.lines, c.maxLines) << shown.toStdString();
        EXPECT_LE(laid.widest, c.width) << shown.toStdString();
    }
}

TEST(ElideLines, LeavesTextAloneWithoutRoomToMeasure) {
    const QString text = QStringLiteral("grande, grosso");
    EXPECT_EQ(elideLines(text, tileFont(), 0, 2), text) << "a label not laid out yet";
    EXPECT_EQ(elideLines(text, tileFont(), 40, 0), text);
    EXPECT_EQ(elideLines(QString(), tileFont(), 40, 2), QString());
}

}  // namespace
}  // namespace mirelto
