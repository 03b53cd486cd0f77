// SVG path data into QPainterPath: real stroke paths of the content, the tricky corners of the
// grammar (implicit commands, relative arcs, packed numbers and flags) and malformed data.
#include "data/content/content_install.h"
#include "data/content/content_repository.h"
#include "domain/errors.h"
#include "features/strokes/kanji_strokes.h"
#include "features/strokes/svg_path_parser.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace mirelto;

namespace {

// Two paths are the same drawing when their elements match one by one.
void expectSamePath(const QPainterPath &actual, const QPainterPath &expected, const char *data) {
    // Fatal, because the loop below indexes both paths by the same number. It leaves only this
    // helper, so a caller's loop goes on with its next case.
    ASSERT_EQ(actual.elementCount(), expected.elementCount()) << data;
    for (int i = 0; i < actual.elementCount(); ++i) {
        const QPainterPath::Element a = actual.elementAt(i);
        const QPainterPath::Element e = expected.elementAt(i);
        // QPainterPath stores a cubic as three elements, a curve element and two data elements, so
        // the types tell a curve from lines through the same points.
        EXPECT_EQ(a.type, e.type) << data << " element " << i;
        // Relative commands add decimal fractions, so coordinates may differ from the literals in
        // the last bits.
        EXPECT_NEAR(a.x, e.x, 1e-9) << data << " element " << i;
        EXPECT_NEAR(a.y, e.y, 1e-9) << data << " element " << i;
    }
}

void expectNear(QPointF actual, QPointF expected, double tolerance, const char *what) {
    EXPECT_NEAR(actual.x(), expected.x(), tolerance) << what;
    EXPECT_NEAR(actual.y(), expected.y(), tolerance) << what;
}

}  // namespace

TEST(SvgPathParser, ReadsStrokesAsTheContentStoresThem) {
    // The first stroke of 日: one move and three relative cubics.
    const QPainterPath first = parseSvgPath(
        u"M31.5,24.5c1.12,1.12,1.74,2.75,1.74,4.75c0,1.6-0.16,38.11-0.09,53.5c0.02,3.82,0.05,6.35,0.09,6.75");
    // One move plus three elements for each of the three cubics: 1 + 3 x 3 = 10.
    ASSERT_EQ(first.elementCount(), 10);
    expectNear(first.elementAt(0), {31.5, 24.5}, 1e-9, "start");
    expectNear(first.elementAt(1), {32.62, 25.62}, 1e-9, "first control, relative to the start");
    // Element 4 opens the second curve. It is relative to the end of the first, (31.5 + 1.74, 24.5
    // + 4.75) = (33.24, 29.25), with (0, 1.6) added.
    expectNear(first.elementAt(4), {33.24, 29.25 + 1.6}, 1e-9, "first control of the second curve");
    expectNear(first.currentPosition(), {33.24, 89.5}, 1e-9, "end");

    // Absolute C, then relative c continuing from it (a stroke of 七).
    const QPainterPath mixed = parseSvgPath(
        u"M43,20c1.38,1.38,2.15,3.25,2.15,5.26C45.15,29.5,45,71.84,45,76c0,10.5,2.25,12.25,20.25,12.25");
    expectNear(mixed.elementAt(4), {45.15, 29.5}, 1e-9, "absolute control");
    // The relative curve starts from the absolute end (45,76), and adding (20.25, 12.25) gives
    // this point.
    expectNear(mixed.currentPosition(), {65.25, 88.25}, 1e-9, "end");

    // A smooth curve reflects the previous control point.
    const QPainterPath smooth = parseSvgPath(u"M10,10c0,10,10,20,20,20s20,-10,20,-20");
    // The first curve ends at (30,30) with its second control at (20,30); mirrored through the
    // end, that control becomes (40,30).
    expectNear(smooth.elementAt(4), {40, 30}, 1e-9, "reflected control");
    expectNear(smooth.currentPosition(), {50, 10}, 1e-9, "end");
}

TEST(SvgPathParser, HandWrittenCornersOfTheGrammar) {
    struct Case {
        const char *data;
        QPainterPath expected;
    };
    // Builds an expected path inside an expression, so that each row of the table can hold its
    // input and its result together.
    auto path = [](auto build) {
        QPainterPath p;
        build(p);
        return p;
    };
    // Extra pairs after M or m are lines, relative ones after m. Numbers need no separator when a
    // sign or a second dot can only begin a new one: "1.5-2e-1" is 1.5 and -0.2, and ".5.5" is 0.5
    // and 0.5.
    const Case cases[] = {
        {"M10 20 30 40", path([](QPainterPath &p) { p.moveTo(10, 20); p.lineTo(30, 40); })},
        {"m10 20 5 5 5 5", path([](QPainterPath &p) { p.moveTo(10, 20); p.lineTo(15, 25); p.lineTo(20, 30); })},
        {"M1.5-2e-1L.5.5", path([](QPainterPath &p) { p.moveTo(1.5, -0.2); p.lineTo(0.5, 0.5); })},
        {"M0 0 1e1 1E+1 -.5e1-5", path([](QPainterPath &p) { p.moveTo(0, 0); p.lineTo(10, 10); p.lineTo(-5, -5); })},
        {"M1. 2.L.5.5", path([](QPainterPath &p) { p.moveTo(1, 2); p.lineTo(0.5, 0.5); })},
        {"  M 1 , 2 \n\t L 3 4  ", path([](QPainterPath &p) { p.moveTo(1, 2); p.lineTo(3, 4); })},
        {"M0,0H10V10h-5v-5z", path([](QPainterPath &p) {
             p.moveTo(0, 0); p.lineTo(10, 0); p.lineTo(10, 10); p.lineTo(5, 10); p.lineTo(5, 5); p.closeSubpath();
         })},
        {"M0 0L10 0L10 10Zm5 5l1 1", path([](QPainterPath &p) {
             // Closing moves the current point back to the contour's start (0,0), so the relative
             // move lands on (5,5); counted from the last corner (10,10) it would be (15,15).
             p.moveTo(0, 0); p.lineTo(10, 0); p.lineTo(10, 10); p.closeSubpath(); p.moveTo(5, 5); p.lineTo(6, 6);
         })},
        {"M2 2L10 2ZL5 5", path([](QPainterPath &p) {
             // A drawing command straight after Z opens a new contour at the start of the closed
             // one, here (2,2).
             p.moveTo(2, 2); p.lineTo(10, 2); p.closeSubpath(); p.moveTo(2, 2); p.lineTo(5, 5);
         })},
        {"M0 0C1 2 3 4 5 6S9 10 11 12", path([](QPainterPath &p) {
             // S mirrors the control (3,4) through the end (5,6) to get (7,8). In the next row the
             // command before S is a line, so there is nothing to mirror and the current point
             // (4,4) serves as the control.
             p.moveTo(0, 0); p.cubicTo(1, 2, 3, 4, 5, 6); p.cubicTo(7, 8, 9, 10, 11, 12);
         })},
        {"M0 0L4 4S3 4 5 6", path([](QPainterPath &p) { p.moveTo(0, 0); p.lineTo(4, 4); p.cubicTo(4, 4, 3, 4, 5, 6); })},
        {"M0 0Q5 10 10 0T20 0", path([](QPainterPath &p) {
             // T mirrors the control (5,10) through (10,0), which gives (15,-10). The row after it
             // must reach the same path with relative commands.
             p.moveTo(0, 0); p.quadTo(5, 10, 10, 0); p.quadTo(15, -10, 20, 0);
         })},
        {"M0 0q5 10 10 0t10 0", path([](QPainterPath &p) {
             p.moveTo(0, 0); p.quadTo(5, 10, 10, 0); p.quadTo(15, -10, 20, 0);
         })},
        {"M0 0 A0 5 0 0 1 10 0", path([](QPainterPath &p) { p.moveTo(0, 0); p.lineTo(10, 0); })},
        {"M3 3 A5 5 0 0 1 3 3", path([](QPainterPath &p) { p.moveTo(3, 3); })},
    };
    // The last two rows are degenerate arcs: a zero radius gives a straight line, and an arc that
    // ends where it starts adds nothing.
    for (const Case &c : cases) expectSamePath(parseSvgPath(QString::fromUtf8(c.data)), c.expected, c.data);
}

TEST(SvgPathParser, ArcsFollowTheirFlags) {
    // A relative half circle of radius 40 from (10,50) to (90,50), sweeping through the top.
    const QPainterPath upper = parseSvgPath(u"M10 50 a40 40 0 0 1 80 0");
    expectNear(upper.currentPosition(), {90, 50}, 1e-9, "end");
    // QPainterPath has no arc element, so the arc is approximated by curves and gets a wider
    // tolerance here than the end point, which must be exact.
    expectNear(upper.pointAtPercent(0.5), {50, 10}, 0.3, "top of the arc");
    EXPECT_NEAR(upper.length(), 40 * M_PI, 0.2);
    // The same with the flags packed against the next number.
    expectSamePath(parseSvgPath(u"M10 50a40 40 0 0180 0"), upper, "packed flags");
    // The other sweep passes through the bottom.
    expectNear(parseSvgPath(u"M10 50 a40 40 0 0 0 80 0").pointAtPercent(0.5), {50, 90}, 0.3, "bottom");
    // A radius too small for the endpoints is scaled up: a half circle of radius 5.
    const QRectF scaled = parseSvgPath(u"M0 0 A1 1 0 0 1 10 0").boundingRect();
    // The ends are 10 apart, so the smallest circle that reaches both has radius 5, which is also
    // the height of the half circle.
    EXPECT_NEAR(scaled.height(), 5, 0.05);
    // With room for two arcs, the large-arc flag picks the longer one.
    const double small = parseSvgPath(u"M0 0 A50 50 0 0 1 60 0").length();
    const double large = parseSvgPath(u"M0 0 A50 50 0 1 1 60 0").length();
    // Both arcs join the same two points on a circle of radius 50. For a chord of 60 the short one
    // is about 64 long and the long one about 250, and together they make the full circumference.
    EXPECT_GT(large, 2 * small);
    EXPECT_NEAR(small + large, 2 * M_PI * 50, 0.5);
    // A rotated ellipse: rx 20 along 90 degrees means the long axis is vertical.
    const QRectF rotated = parseSvgPath(u"M50 10 A20 10 90 1 1 50 50 A20 10 90 1 1 50 10").boundingRect();
    // The two arcs go from (50,10) to (50,50) and back, which completes the ellipse, so its bounds
    // show both axes: 2 x 20 high and 2 x 10 wide.
    EXPECT_NEAR(rotated.height(), 40, 0.1);
    EXPECT_NEAR(rotated.width(), 20, 0.1);
}

TEST(SvgPathParser, EmptyDataGiveAnEmptyPath) {
    // Empty or blank data is valid and draws nothing; the rule that a path must start with M
    // applies only once there is something to read.
    EXPECT_TRUE(parseSvgPath(u"").isEmpty());
    EXPECT_TRUE(parseSvgPath(u" \n\t").isEmpty());
}

TEST(SvgPathParser, MalformedDataFailWithTheirPosition) {
    struct Case {
        const char *data;
        const char *reason;
    };
    // Positions count characters from 0 and point at what could not be read, or at the end of the
    // text when something is missing. A number out of range is reported where it starts (3 for "M0
    // 1e999"), and in "10e" an e without digits is not an exponent but an unknown command.
    const Case cases[] = {
        {"L10 10", "alla posizione 0: il percorso deve iniziare con un comando M"},
        {"10 10", "alla posizione 0: il percorso deve iniziare con un comando M"},
        {"M10", "alla posizione 3: numero atteso"},
        {"M10 10 L", "alla posizione 8: numero atteso"},
        {"M10 10 X5", "alla posizione 7: comando sconosciuto «X»"},
        {"M10 10e", "alla posizione 6: comando sconosciuto «e»"},
        {"M1 2 z 3 4", "alla posizione 7: numero inatteso dopo Z"},
        {"M1,,2", "alla posizione 3: numero atteso"},
        {"M1 2,", "alla posizione 4: virgola inattesa"},
        {"M1 2-", "alla posizione 4: numero atteso"},
        {"M0 1e999", "alla posizione 3: numero fuori intervallo"},
        {"M0 0 A10 10 0 2 1 5 5", "alla posizione 14: indicatore dell'arco atteso (0 o 1)"},
        {"M0 0 c1 2 3 4 5", "alla posizione 15: numero atteso"},
    };
    for (const Case &c : cases) {
        try {
            parseSvgPath(QString::fromUtf8(c.data));
            // Reached only when the parser did not throw. An exception of another type is not
            // caught below and fails the whole test.
            ADD_FAILURE() << "accepted: " << c.data;
        } catch (const FormatError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Percorso SVG non valido ") + QString::fromUtf8(c.reason)) << c.data;
        }
    }
}

// Every stroke of the shipped content parses into a drawable path inside the design box.
TEST(SvgPathParser, EveryShippedStrokeIsDrawable) {
    const DirectoryAssetBundle bundle(QStringLiteral(MIRELTO_SOURCE_DIR));
    if (!QFileInfo::exists(bundle.root() + QLatin1Char('/') + QString::fromLatin1(kContentAssetKey)))
        GTEST_SKIP() << "assets/db/content.sqlite is not in the tree";
    // Declared before the database, so the directory is removed only after the database has been
    // destroyed.
    QTemporaryDir dir;
    auto db = openContentDatabase(bundle, dir.path());
    int checked = 0;
    for (const char *table : {"kanji_strokes", "kana_strokes"}) {
        // A table name cannot be a bound parameter in SQL, so it is put into the text; it comes
        // only from the fixed list above.
        const auto rows = db->select(QStringLiteral("SELECT literal, idx, svg_path FROM %1").arg(QLatin1String(table)));
        // Without this an empty table would pass, since the loop below would check nothing.
        ASSERT_FALSE(rows.empty()) << table;
        for (const auto &row : rows) {
            const QString data = std::get<QString>(row.at(QStringLiteral("svg_path")));
            const QString where = std::get<QString>(row.at(QStringLiteral("literal"))) + QLatin1Char('#') +
                                  QString::number(std::get<std::int64_t>(row.at(QStringLiteral("idx"))));
            QPainterPath path;
            ASSERT_NO_THROW(path = parseSvgPath(data)) << qPrintable(where);
            ASSERT_GT(path.length(), 1.0) << qPrintable(where);
            const QRectF box = path.boundingRect();
            // The 109-unit design box with a margin of 5 on each side, so coordinates may run from
            // -5 to 114.
            ASSERT_TRUE(QRectF(-5, -5, 119, 119).contains(box)) << qPrintable(where);
            const QPointF anchor = strokeLabelAnchor(path);
            // Holds only if the first contour has a measurable length; otherwise the anchor would
            // come from a later contour or from the bounds.
            ASSERT_EQ(anchor, path.elementAt(0)) << qPrintable(where) << " starts where it is drawn from";
            ++checked;
        }
    }
    // Guards against a truncated content file, which could pass each single check with only a few
    // rows.
    EXPECT_GT(checked, 10000);
}
