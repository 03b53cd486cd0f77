// Stroke drawing: durations, label anchors, contour cutting, painted frames (read back from pixels)
// and the animation's time line.
#include "domain/errors.h"
#include "features/strokes/kanji_strokes.h"
#include "features/strokes/svg_path_parser.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

using namespace mirelto;
using namespace std::chrono_literals;

namespace {

// Ink, guide and the two label colours are far enough apart that a single pixel tells which layer
// was painted there.
const StrokeColors kColors{Qt::black, Qt::red, Qt::blue, Qt::green};

QImage paintFrame(const KanjiStrokePainter &painter, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, so the white fill is what makes "nothing was drawn
    // here" testable.
    image.fill(Qt::white);
    QPainter p(&image);
    painter.paint(p, QSizeF(size));
    // The painter must let go of the image before it is returned; a QImage must not go away while
    // a painter is still active on it.
    p.end();
    return image;
}

// At the default 109 x 109 size one path unit is one pixel, so the tests can sample pixels at the
// path's own coordinates. Progress counts strokes: 2.5 means two finished strokes and half of the
// third.
QImage paintStrokes(const QList<ParsedStroke> &strokes, double progress, QSize size = {109, 109},
                    bool numbers = false) {
    return paintFrame(KanjiStrokePainter(QStringLiteral("日"), strokes, progress, numbers, kColors), size);
}

// Indices run from 0 in the order the paths are given.
QList<KanjiStrokeData> strokeData(std::initializer_list<const char *> paths) {
    QList<KanjiStrokeData> out;
    int i = 0;
    for (const char *p : paths) out.append(KanjiStrokeData{i++, QString::fromUtf8(p)});
    return out;
}

// Four horizontal strokes, left to right, at y = 20, 40, 60 and 80.
QList<KanjiStrokeData> fourBars() {
    return strokeData({"M20,20 L89,20", "M20,40 L89,40", "M20,60 L89,60", "M20,80 L89,80"});
}

// The bounds leave slack for antialiasing and rounding. For a guide, green and blue come out near
// 255 x 0.45 = 115, inside the 90 to 140 window, while red stays at 255.
bool isInk(QColor c) { return c.red() < 40 && c.green() < 40 && c.blue() < 40; }
// Red at 55 % over white.
bool isGuide(QColor c) { return c.red() > 230 && c.green() > 90 && c.green() < 140 && c.blue() > 90 && c.blue() < 140; }
bool isWhite(QColor c) { return c.red() > 245 && c.green() > 245 && c.blue() > 245; }

// Global because qInstallMessageHandler takes a plain function pointer, which cannot carry
// captured state. A test that uses it has to clear it first.
QStringList gDebugLines;
void collectDebug(QtMsgType type, const QMessageLogContext &, const QString &message) {
    // Messages of other types are dropped, not passed on, for as long as this handler is
    // installed.
    if (type == QtDebugMsg) gDebugLines.append(message);
}

}  // namespace

TEST(StrokeAnimationDuration, TwoHundredSixtyMsAStrokeBetweenTheBounds) {
    // The product is held between 400 and 8000 ms: 1 stroke gives 260, raised to 400; 2 give 520;
    // 30 give 7800; 31 give 8060, cut to 8000. Zero strokes still get the lower bound.
    const std::pair<qsizetype, std::chrono::milliseconds> cases[] = {
        {0, 400ms}, {1, 400ms}, {2, 520ms}, {12, 3120ms}, {30, 7800ms}, {31, 8000ms}, {40, 8000ms}};
    for (const auto &[count, expected] : cases) EXPECT_EQ(strokeAnimationDuration(count), expected) << count;
}

TEST(StrokeLabelAnchor, StartOfTheFirstMeasurableContourElseTopLeftOfBounds) {
    // In the second case the bounds' corner would be (20,30), because the last line rises to y =
    // 30. Expecting (20,40) therefore separates the contour's start from the corner.
    const std::pair<const char *, QPointF> cases[] = {
        {"M40,50 c5,0 10,5 10,10", {40, 50}},
        // The first contour has no length: the next one's start.
        {"M50 60 L50 60 M20 40 L25 30", {20, 40}},
        // Nothing has length: the corner of the bounds, not any start point.
        {"M30 70 L30 70 M10 20", {10, 20}},
        {"M40 50", {40, 50}},
    };
    for (const auto &[data, expected] : cases) {
        // The index is 3 although the list has one entry, so the check below shows that it is
        // carried over from the data and not counted from the position.
        const QList<ParsedStroke> parsed = parseKanjiStrokes({KanjiStrokeData{3, QString::fromUtf8(data)}});
        ASSERT_EQ(parsed.size(), 1);
        EXPECT_EQ(parsed[0].index, 3);
        EXPECT_EQ(parsed[0].labelAnchor, expected) << data;
    }
}

TEST(ContourMeasure, CutsEveryContourByLengthAlongItsOwnDirection) {
    // A long curved stroke of あ, then a second contour drawn right to left.
    const QPainterPath path = parseSvgPath(
        u"M65.63,44.12c0.75,1.12,1.16,4.39,0.5,6.12c-4.62,12.26-11.24,23.76-25.37,35.76c-6.86,5.83-15.88,3.75-16.25-8.38"
        u"c-0.34-10.87,13.38-23.12,32.38-26.74c12.42-2.37,27,1.38,30.5,12.75c4.05,13.18-3.76,26.37-20.88,30.49"
        u"M90,10 L10,10");
    const std::vector<ContourMeasure> contours = ContourMeasure::measure(path);
    ASSERT_EQ(contours.size(), 2u);
    EXPECT_NEAR(contours[0].length(), 198.047, 0.05) << "the curve's length, from a fine polyline";
    EXPECT_EQ(contours[1].start(), QPointF(90, 10));
    EXPECT_DOUBLE_EQ(contours[1].length(), 80);

    // The first contour alone, without the second one, so that Qt's own length functions on the
    // whole path can serve as the reference for the cut.
    const QPainterPath curve = parseSvgPath(
        u"M65.63,44.12c0.75,1.12,1.16,4.39,0.5,6.12c-4.62,12.26-11.24,23.76-25.37,35.76c-6.86,5.83-15.88,3.75-16.25-8.38"
        u"c-0.34-10.87,13.38-23.12,32.38-26.74c12.42-2.37,27,1.38,30.5,12.75c4.05,13.18-3.76,26.37-20.88,30.49");
    // Each cut is checked twice: its length must match the requested distance within 1 %, and its
    // end must lie where Qt puts the same distance on the uncut curve. The length alone would not
    // notice a cut that runs along the wrong part.
    for (double f : {0.1, 0.37, 0.5, 0.9}) {
        const double d = f * contours[0].length();
        const QPainterPath part = contours[0].extract(d);
        EXPECT_EQ(part.elementAt(0), QPointF(65.63, 44.12)) << "begins with a move to the start";
        EXPECT_NEAR(part.length(), d, 0.01 * d) << f;
        const QPointF expectedEnd = curve.pointAtPercent(curve.percentAtLength(d));
        EXPECT_NEAR(part.currentPosition().x(), expectedEnd.x(), 0.3) << f;
        EXPECT_NEAR(part.currentPosition().y(), expectedEnd.y(), 0.3) << f;
    }
    // This contour runs from x = 90 towards x = 10, so 20 units along it end at x = 70. Measuring
    // from the left edge would give 30.
    EXPECT_EQ(contours[1].extract(20).currentPosition(), QPointF(70, 10));
    EXPECT_EQ(contours[1].extract(500).currentPosition(), QPointF(10, 10)) << "clamped to the contour";
    // A cut at the full length must not leave an extra sliver or split a segment, hence the same
    // number of elements as the whole curve.
    EXPECT_EQ(contours[0].extract(contours[0].length()).elementCount(), curve.elementCount());
}

TEST(KanjiStrokePainter, InkFollowsProgressStrokeByStrokeOverTheGuides) {
    const QList<ParsedStroke> strokes = parseKanjiStrokes(fourBars());
    // Exactly 2.0 is the boundary between strokes: the second is complete and the third has no ink
    // yet.
    const QImage half = paintStrokes(strokes, 2.0);
    EXPECT_TRUE(isInk(half.pixelColor(55, 20)));
    EXPECT_TRUE(isInk(half.pixelColor(55, 40)));
    EXPECT_TRUE(isGuide(half.pixelColor(55, 60))) << half.pixelColor(55, 60).name().toStdString();
    EXPECT_TRUE(isGuide(half.pixelColor(55, 80)));
    // Halfway between two bars; this also fails if strokes are painted so wide that neighbours
    // touch.
    EXPECT_TRUE(isWhite(half.pixelColor(55, 30)));

    // The third stroke half drawn, from its start.
    const QImage more = paintStrokes(strokes, 2.5);
    // The bar runs from x = 20 to x = 89, so half of it ends at x = 54.5: 30 is already inked and
    // 80 still shows the guide.
    EXPECT_TRUE(isInk(more.pixelColor(30, 60)));
    EXPECT_TRUE(isGuide(more.pixelColor(80, 60)));
    EXPECT_TRUE(isGuide(more.pixelColor(55, 80)));

    // Both ends of the range: at 0 every stroke is a bare guide, at the stroke count every guide
    // is covered by ink.
    const QImage none = paintStrokes(strokes, 0);
    for (int y : {20, 40, 60, 80}) EXPECT_TRUE(isGuide(none.pixelColor(55, y))) << y;
    const QImage all = paintStrokes(strokes, 4);
    for (int y : {20, 40, 60, 80}) EXPECT_TRUE(isInk(all.pixelColor(55, y))) << y;

    // A later stroke's guide lies over an earlier stroke's ink where they cross.
    const QList<ParsedStroke> cross = parseKanjiStrokes(strokeData({"M54.5,10 L54.5,99", "M10,54.5 L99,54.5"}));
    // Only the first stroke is inked at 1.0. A 55 % red guide over black gives red near 255 x 0.55
    // = 140 and green near 0; if the ink were painted last, red would be near 0 as well.
    const QColor over = paintStrokes(cross, 1.0).pixelColor(54, 54);
    EXPECT_GT(over.red(), 110);
    EXPECT_LT(over.green(), 30);
}

TEST(KanjiStrokePainter, DesignBoxFillsTheShorterSideCentred) {
    // Vertical strokes on the left and right edges of the box, on a 300 x 200 area: the box is
    // 200 px wide, from x = 50 to x = 250.
    const QList<ParsedStroke> edges = parseKanjiStrokes(strokeData({"M0,20 L0,89", "M109,20 L109,89"}));
    // The scale is 200 / 109 = 1.83 and the spare width is split evenly, (300 - 200) / 2 = 50 px
    // on each side. The samples at 45 and 255 lie 5 px outside the box, beyond half the width of
    // an edge stroke.
    const QImage image = paintStrokes(edges, 2, {300, 200});
    EXPECT_TRUE(isInk(image.pixelColor(50, 100)));
    EXPECT_TRUE(isInk(image.pixelColor(250, 100)));
    EXPECT_TRUE(isWhite(image.pixelColor(45, 100)));
    EXPECT_TRUE(isWhite(image.pixelColor(255, 100)));
    EXPECT_TRUE(isWhite(image.pixelColor(150, 100)));
    // Vertically the box spans the whole height: y = 20 units is 36.7 px.
    EXPECT_TRUE(isWhite(image.pixelColor(50, 31)));
    // Together with the white pixel at y = 31, this brackets the stroke's start at 36.7 px and so
    // checks the vertical scale and offset.
    EXPECT_TRUE(isInk(image.pixelColor(50, 40)));
}

TEST(KanjiStrokePainter, NumbersSitJustAboveTheirAnchor) {
    // The stroke runs downwards from its anchor at y = 60, so the area above it holds nothing but
    // the label.
    const QList<ParsedStroke> stroke = parseKanjiStrokes({KanjiStrokeData{7, QStringLiteral("M54.5,60 L54.5,100")}});
    const QImage numbered = paintStrokes(stroke, 1, {109, 109}, true);
    const QColor label = numbered.pixelColor(54, 55);
    EXPECT_FALSE(isWhite(label));
    EXPECT_FALSE(isInk(label));
    // Pure blue and pure green both have no red, so whichever of the two lands on this pixel
    // passes, while white and the red guide fail.
    EXPECT_LT(label.red(), 80) << "green background or blue text";
    EXPECT_TRUE(isWhite(numbered.pixelColor(54, 45))) << "no taller than the text";
    EXPECT_TRUE(isWhite(numbered.pixelColor(46, 55))) << "centred on the anchor";
    EXPECT_TRUE(isWhite(paintStrokes(stroke, 1).pixelColor(54, 55))) << "numbers off";
}

TEST(KanjiStrokePainter, NoStrokesDrawTheCharacterCentred) {
    const QImage glyph = paintStrokes({}, 1, {120, 100});
    // The minima start beyond the image and the maxima below it, so the first dark pixel sets all
    // four. If no pixel is dark the count stays 0 and the assertion stops the test before the
    // averages are used.
    int minX = 1000, minY = 1000, maxX = -1, maxY = -1, dark = 0;
    for (int y = 0; y < glyph.height(); ++y)
        for (int x = 0; x < glyph.width(); ++x)
            if (glyph.pixelColor(x, y).lightness() < 128) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
                ++dark;
            }
    ASSERT_GT(dark, 100) << "a glyph of 70 px is drawn";
    // The tolerances allow for a glyph whose ink is not exactly centred in its text box, which
    // depends on the font in use.
    EXPECT_NEAR((minX + maxX) / 2.0, 60, 6);
    EXPECT_NEAR((minY + maxY) / 2.0, 50, 8);
    EXPECT_LE(maxY - minY, 72);
    EXPECT_GE(maxY - minY, 40);
}

TEST(KanjiStrokePainter, RepaintsForAnotherListNotForACopy) {
    const QList<ParsedStroke> strokes = parseKanjiStrokes(fourBars());
    const KanjiStrokePainter base(QStringLiteral("日"), strokes, 1.0, false, kColors);
    // A copied QList shares the original's storage, while parsing the same data again gives equal
    // strokes in new storage. The first must not repaint and the second must, so equal drawings
    // alone are not enough to skip a repaint.
    EXPECT_FALSE(KanjiStrokePainter(QStringLiteral("日"), QList<ParsedStroke>(strokes), 1.0, false, kColors)
                     .shouldRepaint(base));
    EXPECT_TRUE(KanjiStrokePainter(QStringLiteral("日"), parseKanjiStrokes(fourBars()), 1.0, false, kColors)
                    .shouldRepaint(base));
    EXPECT_TRUE(KanjiStrokePainter(QStringLiteral("日"), strokes, 1.5, false, kColors).shouldRepaint(base));
    EXPECT_TRUE(KanjiStrokePainter(QStringLiteral("月"), strokes, 1.0, false, kColors).shouldRepaint(base));
    // Only the guide colour differs here, so a comparison that looks at the ink alone would fail.
    EXPECT_TRUE(KanjiStrokePainter(QStringLiteral("日"), strokes, 1.0, false, {Qt::black, Qt::gray, Qt::blue, Qt::green})
                    .shouldRepaint(base));
}

TEST(StrokeAnimation, MalformedStrokeDiscardsTheCharacterWithOneDebugLine) {
    gDebugLines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectDebug);
    QList<KanjiStrokeData> data = fourBars();
    // The y of the line is missing, so the error position is 10, the end of the text. The other
    // three strokes are valid and still must not survive.
    data[2].svgPath = QStringLiteral("M20,60 L89");
    StrokeAnimation state(QStringLiteral("日"), data, false);
    state.setStrokes(QStringLiteral("日"), data);  // the same list again: not parsed again
    // The handler is process-wide. It is put back before the first ASSERT, because a failing
    // ASSERT leaves the test at once and would keep the collector installed.
    qInstallMessageHandler(previous);

    ASSERT_EQ(gDebugLines.size(), 1);
    EXPECT_EQ(gDebugLines[0], QStringLiteral("Tratti non disegnabili per 日: FormatError: Percorso SVG non valido "
                                             "alla posizione 10: numero atteso"));
    EXPECT_TRUE(state.strokes().isEmpty());
    // The duration follows the strokes that were kept, none, and so is the 400 ms minimum and not
    // the 1040 ms of four strokes.
    EXPECT_EQ(state.duration(), 400ms);
    const KanjiStrokePainter frame(QStringLiteral("日"), state.strokes(), state.progress(), true, kColors);
    // Numbers are on in this frame and off in the reference, so equal images also show that the
    // fallback draws no labels.
    EXPECT_EQ(paintFrame(frame, {120, 100}), paintStrokes({}, 1, {120, 100})) << "the fallback glyph";
}

TEST(StrokeAnimation, CompleteAtOnceWhenNotAnimating) {
    StrokeAnimation state(QStringLiteral("日"), fourBars(), false);
    EXPECT_FALSE(state.isRunning());
    // Complete means progress equals the number of strokes, not 1. The duration is still worked
    // out as 4 x 260 = 1040 ms although nothing runs.
    EXPECT_DOUBLE_EQ(state.progress(), 4.0);
    EXPECT_EQ(state.duration(), 1040ms);
}

TEST(StrokeAnimation, RunsOnceAndRestartsWhenTurnedOnOrGivenOtherStrokes) {
    StrokeAnimation state(QStringLiteral("一"), strokeData({"M10,54 L99,54"}), true);
    EXPECT_EQ(state.duration(), 400ms);
    EXPECT_TRUE(state.isRunning());
    EXPECT_LT(state.progress(), 0.5);
    // qWaitFor keeps the event loop turning while it waits; the 3000 ms limit is far above the 400
    // ms run, to tolerate a slow machine.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state.isRunning(); }, 3000));
    EXPECT_DOUBLE_EQ(state.progress(), 1.0);
    // Gives a repeat the chance to start before the state is read again.
    QTest::qWait(20);
    EXPECT_FALSE(state.isRunning()) << "it does not repeat";

    state.setAnimate(false);
    EXPECT_DOUBLE_EQ(state.progress(), 1.0);
    state.setAnimate(true);
    EXPECT_TRUE(state.isRunning()) << "switching animate on restarts from the first stroke";
    EXPECT_LT(state.progress(), 0.5);
    state.setAnimate(false);
    EXPECT_FALSE(state.isRunning());
    EXPECT_DOUBLE_EQ(state.progress(), 1.0) << "switched off: complete at once";

    state.setAnimate(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state.isRunning(); }, 3000));
    // A separately built list with equal contents, given while animate is still on: the comparison
    // is by value, and the finished run stays finished.
    state.setStrokes(QStringLiteral("一"), strokeData({"M10,54 L99,54"}));
    EXPECT_FALSE(state.isRunning()) << "an equal list changes nothing";

    state.setStrokes(QStringLiteral("日"), fourBars());
    EXPECT_TRUE(state.isRunning());
    EXPECT_EQ(state.strokes().size(), 4);
    // Four strokes would give 1040 ms if the duration were worked out again; it stays at the value
    // of the single stroke the object was created with.
    EXPECT_EQ(state.duration(), 400ms) << "the duration is fixed at creation";
    EXPECT_LT(state.progress(), 2.0);
}

TEST(StrokeData, TravelToQmlAsMapsAndBack) {
    const QList<KanjiStrokeData> data = fourBars();
    // The maps carry the keys "index" and "path"; comparing whole lists checks both fields and the
    // order of the strokes.
    EXPECT_EQ(strokeDataFromVariantList(strokeDataToVariantList(data)), data);
    // A list written in QML by hand: an entry without its path is refused, not drawn empty.
    const QVariantList missing{QVariantMap{{QStringLiteral("index"), 1}, {QStringLiteral("path"), QStringLiteral("M1 1 L2 2")}},
                               QVariantMap{{QStringLiteral("index"), 2}}};
    EXPECT_THROW(strokeDataFromVariantList(missing), FormatError);
    // The entry is a bare string instead of a map, which is refused with the same error type as a
    // missing key.
    EXPECT_THROW(strokeDataFromVariantList({QStringLiteral("M1 1")}), FormatError);
}
