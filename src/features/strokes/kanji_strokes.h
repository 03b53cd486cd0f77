#pragma once

// Stroke order of a kanji or a kana: the stroke paths parsed once into drawable paths, measured
// along their length so that each stroke can grow from its start, and painted as light guides
// under the ink of the strokes drawn so far, with optional stroke numbers. When nothing can be
// drawn the character itself is painted as text.
//
// Paths and anchors are in the content's design box of 109 x 109 units; the painter scales that
// box to fill the shorter side of the area it paints and centres it.

#include "data/content/content_models.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPainterPath>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QVariantAnimation>
#include <QVariantList>

#include <chrono>
#include <optional>
#include <vector>

class QPainter;

namespace mirelto {

inline constexpr double kStrokeDesignBox = 109.0;

// One stroke ready to draw: the index as the content stores it, the path in design units, and
// the point where its number is drawn.
struct ParsedStroke {
    int index = 0;
    QPainterPath path;
    QPointF labelAnchor;
    bool operator==(const ParsedStroke &) const = default;
};

// Same order and length as the input. Throws FormatError when any stroke's path data can't be
// parsed.
QList<ParsedStroke> parseKanjiStrokes(const QList<KanjiStrokeData> &strokes);

// The start of the first contour that has a length, or else the top-left corner of the path's
// bounds (a path that only moves, or whose contours have no length).
QPointF strokeLabelAnchor(const QPainterPath &path);

// How long the drawing of `strokeCount` parsed strokes takes: 260 ms a stroke (at least one),
// never under 400 ms nor over 8000 ms.
std::chrono::milliseconds strokeAnimationDuration(qsizetype strokeCount);

// One contour (subpath) of a path, measured along its length. Curves are measured on a fine
// polyline, but the parts cut from them stay exact curves.
class ContourMeasure {
public:
    // The contours of the path in order, those without length left out. A closing segment that
    // the path holds is part of its contour; nothing is closed that the path left open.
    static std::vector<ContourMeasure> measure(const QPainterPath &path);

    double length() const { return length_; }
    QPointF start() const { return start_; }
    // The contour from its start up to `distance` along it (clamped to the contour), beginning
    // with a move to the start.
    QPainterPath extract(double distance) const;

private:
    struct Segment {
        QPointF p0, c1, c2, p1;  // a line keeps only p0 and p1
        bool curve = false;
        std::vector<double> cumulative;  // a curve's length at evenly spaced parameters
        double length = 0;
    };
    static void appendPart(QPainterPath &out, const Segment &s, double distance);

    QPointF start_;
    std::vector<Segment> segments_;
    double length_ = 0;
};

// The four colours of a stroke drawing, as the theme gives them.
struct StrokeColors {
    QColor ink;
    QColor guide;
    QColor number;
    QColor numberBackground;
    bool operator==(const StrokeColors &) const = default;
};

// Paints one frame of a stroke drawing. `progress` counts strokes: 2.5 means two strokes complete
// and the third half drawn.
class KanjiStrokePainter {
public:
    KanjiStrokePainter(QString literal, QList<ParsedStroke> strokes, double progress, bool showNumbers,
                       StrokeColors colors);

    void paint(QPainter &painter, const QSizeF &size) const;
    // Whether a frame painted by this painter would differ from one painted by `old`. The stroke
    // lists are compared by identity: a list parsed anew counts as another list.
    bool shouldRepaint(const KanjiStrokePainter &old) const;

    const QString &literal() const { return literal_; }
    double progress() const { return progress_; }
    const QList<ParsedStroke> &strokes() const { return strokes_; }

    // Text styles, exposed so that views and checks agree with what is painted.
    static QString fallbackFamily() { return QStringLiteral("NotoSerifJP"); }
    static constexpr double kGuideWidth = 3.2;
    static constexpr double kInkWidth = 3.4;
    static constexpr double kGuideAlpha = 0.55;
    static constexpr double kNumberBackgroundAlpha = 0.85;
    static constexpr int kNumberSize = 7;

private:
    void paintFallbackGlyph(QPainter &painter, const QSizeF &size) const;
    void paintNumber(QPainter &painter, const ParsedStroke &stroke) const;

    QString literal_;
    QList<ParsedStroke> strokes_;
    double progress_ = 0;
    bool showNumbers_ = false;
    StrokeColors colors_;
};

// The stroke data as a view model hands them to QML and back: a list of maps {index, path}.
QVariantList strokeDataToVariantList(const QList<KanjiStrokeData> &strokes);
// Throws FormatError when an entry is not such a map or has no path text.
QList<KanjiStrokeData> strokeDataFromVariantList(const QVariantList &list);

// The time line of one stroke canvas: it parses the strokes (a failure writes the debug line
// "Tratti non disegnabili per <literal>: <error>" and leaves no strokes, so the character is
// drawn as text), fixes the duration once, at creation, and runs a linear animation from 0 to 1
// when animating. The drawing stays complete when the animation ends; it never repeats.
class StrokeAnimation : public QObject {
    Q_OBJECT
public:
    StrokeAnimation(const QString &literal, const QList<KanjiStrokeData> &strokes, bool animate,
                    QObject *parent = nullptr);

    // Another list (other contents) is parsed anew and drawn again from the first stroke; the
    // duration stays as it was.
    void setStrokes(const QString &literal, const QList<KanjiStrokeData> &strokes);
    // Turned on: drawn again from the first stroke. Turned off: complete at once.
    void setAnimate(bool animate);
    // Records a parse failure found before the strokes reached this object (for instance a
    // malformed list from QML): the debug line, and no strokes.
    void setUndrawable(const QString &literal, const QString &error);

    const QList<ParsedStroke> &strokes() const { return parsed_; }
    bool animate() const { return animate_; }
    std::chrono::milliseconds duration() const { return duration_; }
    bool isRunning() const { return animation_.state() == QAbstractAnimation::Running; }
    // The animation's value, from 0 to 1.
    double value() const { return value_; }
    // The painter's progress in strokes.
    double progress() const;

signals:
    void progressChanged();

private:
    void parse(const QString &literal, const QList<KanjiStrokeData> &strokes);
    void report(const QString &literal, const QString &error);
    void restart();
    void setValue(double v);

    std::optional<QList<KanjiStrokeData>> source_;  // none after a list that never reached us
    QList<ParsedStroke> parsed_;
    bool animate_ = false;
    std::chrono::milliseconds duration_{0};
    double value_ = 0;
    QVariantAnimation animation_;
};

}  // namespace mirelto
