/*
 * Turns SVG stroke paths into the frames of a stroke-order drawing. StrokeAnimation parses the
 * strokes and runs a value from 0 to 1, which progress() stretches to the number of strokes;
 * KanjiStrokePainter takes that number and decides how much ink each stroke gets. ContourMeasure
 * supplies the partly drawn paths by measuring along their length. If any path fails to parse, the
 * whole stroke list is dropped and the painter draws the literal as text. The list conversions at
 * the QML border accept or reject a list as a whole.
 */
#include "features/strokes/kanji_strokes.h"

#include "domain/errors.h"
#include "features/strokes/svg_path_parser.h"

#include <QDebug>
#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace mirelto {

namespace {

// Bernstein form of a cubic Bézier curve: t = 0 gives p0, t = 1 gives p1, and t = 0.5 weighs the
// four points 1/8, 3/8, 3/8 and 1/8.
QPointF cubicPoint(const QPointF &p0, const QPointF &c1, const QPointF &c2, const QPointF &p1, double t) {
    const double u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t * p1;
}

double distance(const QPointF &a, const QPointF &b) { return QLineF(a, b).length(); }

}  // namespace

// ---- parsing -----------------------------------------------------------------------------------

QPointF strokeLabelAnchor(const QPainterPath &path) {
    const std::vector<ContourMeasure> contours = ContourMeasure::measure(path);
    // measure() leaves out contours without length, so this is where visible ink begins. A path
    // with no such contour falls back to its bounding box.
    if (!contours.empty()) return contours.front().start();
    return path.boundingRect().topLeft();
}

QList<ParsedStroke> parseKanjiStrokes(const QList<KanjiStrokeData> &strokes) {
    QList<ParsedStroke> parsed;
    parsed.reserve(strokes.size());
    for (const KanjiStrokeData &s : strokes) {
        // An exception from the parser passes through, so one bad path means no list at all;
        // StrokeAnimation::parse() catches it.
        QPainterPath path = parseSvgPath(s.svgPath);
        const QPointF anchor = strokeLabelAnchor(path);
        parsed.append(ParsedStroke{s.index, std::move(path), anchor});
    }
    return parsed;
}

std::chrono::milliseconds strokeAnimationDuration(qsizetype strokeCount) {
    // 260 ms per stroke within fixed limits: 1 stroke gives 260, raised to 400; 10 give 2600; 31
    // give 8060, cut to 8000. An empty list counts as one stroke.
    const qint64 ms = std::max<qint64>(strokeCount, 1) * 260;
    return std::chrono::milliseconds(std::clamp<qint64>(ms, 400, 8000));
}

// ---- contour measure ---------------------------------------------------------------------------

std::vector<ContourMeasure> ContourMeasure::measure(const QPainterPath &path) {
    std::vector<ContourMeasure> out;
    ContourMeasure current;
    bool open = false;
    auto finish = [&] {
        // Contours of zero length are dropped, so callers may rely on length() being positive.
        if (open && current.length_ > 0) out.push_back(std::move(current));
        current = ContourMeasure();
        open = false;
    };
    QPointF last;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            finish();
            current.start_ = last = QPointF(e);
            open = true;
            break;
        case QPainterPath::LineToElement: {
            Segment s;
            s.p0 = last;
            s.p1 = QPointF(e);
            s.length = distance(s.p0, s.p1);
            current.length_ += s.length;
            current.segments_.push_back(std::move(s));
            last = QPointF(e);
            break;
        }
        case QPainterPath::CurveToElement: {
            Segment s;
            s.curve = true;
            s.p0 = last;
            s.c1 = QPointF(e);
            // QPainterPath stores a cubic as three elements: this one holds the first control
            // point, the next two the second control point and the end. Skipping them keeps the
            // loop aligned with the element types.
            s.c2 = QPointF(path.elementAt(i + 1));
            s.p1 = QPointF(path.elementAt(i + 2));
            i += 2;
            // Enough samples that a polyline step stays around a unit of the design box.
            const double hull = distance(s.p0, s.c1) + distance(s.c1, s.c2) + distance(s.c2, s.p1);
            // The control polygon is never shorter than the curve, so a hull of 30.2 gives 31
            // steps of about one unit or less. Small curves still get 8 steps; above 64 units the
            // steps grow longer instead of more numerous.
            const int n = std::clamp(int(std::ceil(hull)), 8, 64);
            s.cumulative.reserve(n + 1);
            // The table starts at 0 and ends at the full length, with n + 1 entries; appendPart()
            // needs at least two.
            s.cumulative.push_back(0);
            QPointF prev = s.p0;
            for (int k = 1; k <= n; ++k) {
                const QPointF p = cubicPoint(s.p0, s.c1, s.c2, s.p1, double(k) / n);
                s.cumulative.push_back(s.cumulative.back() + distance(prev, p));
                prev = p;
            }
            s.length = s.cumulative.back();
            current.length_ += s.length;
            current.segments_.push_back(std::move(s));
            // The segment has been moved into the list, so its end point is read from there.
            last = current.segments_.back().p1;
            break;
        }
        case QPainterPath::CurveToDataElement:
            break;  // consumed with its curve
        }
    }
    // Only a following move closes a contour inside the loop, so the last one is closed here.
    finish();
    return out;
}

// Appends the first `distance` units of the segment; `out` must already stand at the segment's
// start point. A segment covered in full keeps its exact control points.
void ContourMeasure::appendPart(QPainterPath &out, const Segment &s, double distance) {
    if (distance >= s.length) {
        if (s.curve) out.cubicTo(s.c1, s.c2, s.p1);
        else out.lineTo(s.p1);
        return;
    }
    if (!s.curve) {
        const double t = s.length > 0 ? distance / s.length : 0;
        out.lineTo(s.p0 + (s.p1 - s.p0) * t);
        return;
    }
    // The parameter at that length, from the sampled lengths; then the curve cut there.
    const auto &cum = s.cumulative;
    // Finds the last sample not beyond the distance, then interpolates. With 8 steps and lengths
    // starting 0, 1, 3, a distance of 2 gives k = 1, local = 0.5 and t = 1.5 / 8 = 0.1875. The
    // clamp keeps k + 1 inside the table.
    const auto it = std::upper_bound(cum.begin(), cum.end(), distance);
    const qsizetype k = std::clamp<qsizetype>((it - cum.begin()) - 1, 0, qsizetype(cum.size()) - 2);
    const double span = cum[k + 1] - cum[k];
    const double local = span > 0 ? (distance - cum[k]) / span : 0;
    const double t = (double(k) + local) / double(cum.size() - 1);
    // de Casteljau: the first part of the curve up to t.
    const QPointF a = s.p0 + (s.c1 - s.p0) * t;
    const QPointF b = s.c1 + (s.c2 - s.c1) * t;
    const QPointF c = s.c2 + (s.p1 - s.c2) * t;
    const QPointF ab = a + (b - a) * t;
    const QPointF bc = b + (c - b) * t;
    out.cubicTo(a, ab, ab + (bc - ab) * t);
}

QPainterPath ContourMeasure::extract(double distance) const {
    QPainterPath out;
    out.moveTo(start_);
    // The remaining length is spent segment by segment: with segments of 10 and 20, a distance of
    // 15 takes the first whole and 5 units of the second, then `left` turns negative and the loop
    // ends.
    double left = std::clamp(distance, 0.0, length_);
    for (const Segment &s : segments_) {
        if (left <= 0) break;
        appendPart(out, s, left);
        left -= s.length;
    }
    return out;
}

// ---- painting ----------------------------------------------------------------------------------

KanjiStrokePainter::KanjiStrokePainter(QString literal, QList<ParsedStroke> strokes, double progress,
                                       bool showNumbers, StrokeColors colors)
    : literal_(std::move(literal)),
      strokes_(std::move(strokes)),
      progress_(progress),
      showNumbers_(showNumbers),
      colors_(std::move(colors)) {}

void KanjiStrokePainter::paint(QPainter &painter, const QSizeF &size) const {
    if (strokes_.isEmpty()) {
        paintFallbackGlyph(painter, size);
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double s = std::min(size.width(), size.height()) / kStrokeDesignBox;
    // Centres the design box in the item: at 300 by 200 the drawing is 200 wide with 50 free on
    // either side. The offset is in item pixels, so it has to come before the scale.
    painter.translate((size.width() - kStrokeDesignBox * s) / 2, (size.height() - kStrokeDesignBox * s) / 2);
    painter.scale(s, s);

    QColor guide = colors_.guide;
    guide.setAlphaF(kGuideAlpha);
    const QPen guidePen(guide, kGuideWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const QPen inkPen(colors_.ink, kInkWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setBrush(Qt::NoBrush);

    for (qsizetype i = 0; i < strokes_.size(); ++i) {
        const ParsedStroke &stroke = strokes_[i];
        painter.setPen(guidePen);
        painter.drawPath(stroke.path);
        // The whole part of the progress is the number of finished strokes, the rest the share of
        // the current one: at 2.4, strokes 0 and 1 are full, stroke 2 is at 0.4 and stroke 3 shows
        // its guide only.
        const double f = std::clamp(progress_ - double(i), 0.0, 1.0);
        if (f <= 0) continue;
        // Every contour of the stroke grows at once, each by the same share of its length.
        painter.setPen(inkPen);
        for (const ContourMeasure &contour : ContourMeasure::measure(stroke.path))
            painter.drawPath(contour.extract(f * contour.length()));
    }
    // Numbers come in a pass of their own so that no later stroke covers them. They appear for all
    // strokes at once, whatever the progress.
    if (showNumbers_)
        for (const ParsedStroke &stroke : strokes_) paintNumber(painter, stroke);
    painter.restore();
}

// Works in design box units, since the painter is still scaled; the font size and the one-unit gap
// therefore grow with the item.
void KanjiStrokePainter::paintNumber(QPainter &painter, const ParsedStroke &stroke) const {
    QFont font(QStringLiteral("NotoSansJP"));
    font.setPixelSize(kNumberSize);
    font.setWeight(QFont::Bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF metrics(font);
    const QString text = QString::number(stroke.index);
    const double width = metrics.horizontalAdvance(text);
    // With an anchor at (20, 30), a width of 4 and a height of 10, the box runs from (18, 19) to
    // (22, 29).
    const double height = metrics.ascent() + metrics.descent();
    // Centred on the anchor horizontally, its bottom edge one unit above it.
    const QRectF box(stroke.labelAnchor.x() - width / 2, stroke.labelAnchor.y() - 1 - height, width, height);
    QColor background = colors_.numberBackground;
    background.setAlphaF(kNumberBackgroundAlpha);
    painter.fillRect(box, background);
    painter.setFont(font);
    painter.setPen(colors_.number);
    painter.drawText(QPointF(box.left(), box.top() + metrics.ascent()), text);
}

void KanjiStrokePainter::paintFallbackGlyph(QPainter &painter, const QSizeF &size) const {
    const double side = std::min(size.width(), size.height());
    if (side <= 0 || literal_.isEmpty()) return;
    QFont font(fallbackFamily());
    // In item pixels, as no scale is set on this path: a side of 260 gives 182. The lower bound is
    // there because QFont needs a pixel size above zero.
    const int pixelSize = std::max(1, int(std::lround(0.7 * side)));
    font.setPixelSize(pixelSize);
    const QFontMetricsF metrics(font);
    // One line exactly as tall as the font size, its ascent and descent kept in proportion.
    const double ascent = metrics.ascent();
    const double descent = metrics.descent();
    // With an ascent three times the descent, a size of 182 puts the baseline 136.5 below the top
    // of the line. Without usable metrics it sits at the bottom.
    const double baseline = ascent + descent > 0 ? pixelSize * ascent / (ascent + descent) : pixelSize;
    const double width = metrics.horizontalAdvance(literal_);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setLayoutDirection(Qt::LeftToRight);
    painter.setFont(font);
    painter.setPen(colors_.ink);
    painter.drawText(QPointF((size.width() - width) / 2, (size.height() - pixelSize) / 2 + baseline), literal_);
    painter.restore();
}

bool KanjiStrokePainter::shouldRepaint(const KanjiStrokePainter &old) const {
    // Compares buffers, not contents: copies of a QList share their data until one is changed.
    // Equal strokes in separate buffers cost one extra repaint, and the old frame holds on to its
    // buffer, so a new list cannot turn up at the same address.
    const bool sameList = strokes_.constData() == old.strokes_.constData() && strokes_.size() == old.strokes_.size();
    return progress_ != old.progress_ || showNumbers_ != old.showNumbers_ || !sameList ||
           colors_ != old.colors_ || literal_ != old.literal_;
}

// ---- data from and to QML ----------------------------------------------------------------------

QVariantList strokeDataToVariantList(const QList<KanjiStrokeData> &strokes) {
    QVariantList out;
    out.reserve(strokes.size());
    for (const KanjiStrokeData &s : strokes)
        out.append(QVariantMap{{QStringLiteral("index"), s.index}, {QStringLiteral("path"), s.svgPath}});
    return out;
}

QList<KanjiStrokeData> strokeDataFromVariantList(const QVariantList &list) {
    QList<KanjiStrokeData> out;
    out.reserve(list.size());
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QVariantMap m = list[i].toMap();
        const QVariant path = m.value(QStringLiteral("path"));
        const QVariant index = m.value(QStringLiteral("index"));
        bool indexOk = false;
        const int indexValue = index.toInt(&indexOk);
        // The path must be a real string, while the index may be anything QVariant converts to
        // int. A missing key, or an entry that is not a map, yields an invalid value and ends up
        // here too. The position in the message counts from 0.
        if (path.typeId() != QMetaType::QString || !indexOk)
            throw FormatError(QStringLiteral("Il tratto in posizione %1 non ha indice e percorso").arg(i));
        out.append(KanjiStrokeData{indexValue, path.toString()});
    }
    return out;
}

// ---- animation ---------------------------------------------------------------------------------

StrokeAnimation::StrokeAnimation(const QString &literal, const QList<KanjiStrokeData> &strokes, bool animate,
                                 QObject *parent)
    : QObject(parent), animate_(animate) {
    source_ = strokes;
    parse(literal, strokes);
    // Has to follow parse(), as it counts the parsed strokes; a failed parse gives the 400 ms
    // minimum. setStrokes() does not set the duration again.
    duration_ = strokeAnimationDuration(parsed_.size());
    animation_.setStartValue(0.0);
    animation_.setEndValue(1.0);
    // Linear easing gives every stroke an equal share of the running time, whatever its length.
    animation_.setEasingCurve(QEasingCurve::Linear);
    animation_.setDuration(int(duration_.count()));
    connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { setValue(v.toDouble()); });
    if (animate_) restart();
    else value_ = 1;
}

void StrokeAnimation::parse(const QString &literal, const QList<KanjiStrokeData> &strokes) {
    // After a failure here source_ still holds the list, so handing in the same one again is
    // ignored by setStrokes() rather than parsed and logged anew.
    try {
        parsed_ = parseKanjiStrokes(strokes);
    } catch (const std::exception &e) {
        report(literal, describeException(e));
    }
}

void StrokeAnimation::setUndrawable(const QString &literal, const QString &error) {
    // Without a source, the next list given to setStrokes() is taken even if it equals the one
    // before the error.
    source_.reset();
    report(literal, error);
}

void StrokeAnimation::report(const QString &literal, const QString &error) {
    qDebug().noquote() << QStringLiteral("Tratti non disegnabili per ") + literal + QStringLiteral(": ") + error;
    parsed_.clear();
    // The value may not have moved, yet the strokes are gone; this signal is what makes the canvas
    // repaint with the fallback text.
    emit progressChanged();
}

void StrokeAnimation::setStrokes(const QString &literal, const QList<KanjiStrokeData> &strokes) {
    // An equal list leaves a running animation undisturbed.
    if (source_ && strokes == *source_) return;
    source_ = strokes;
    parsed_.clear();
    parse(literal, strokes);
    animation_.stop();
    if (animate_) restart();
    else setValue(1);
    // Needed even if setValue() stayed silent: replacing 5 still strokes by 8 leaves the value at
    // 1 while progress() goes from 5 to 8.
    emit progressChanged();
}

void StrokeAnimation::setAnimate(bool animate) {
    if (animate == animate_) return;
    animate_ = animate;
    animation_.stop();
    if (animate_) restart();
    else setValue(1);
    emit progressChanged();
}

void StrokeAnimation::restart() {
    // QVariantAnimation ignores start() while it is running, so it is stopped first to begin again
    // from zero.
    animation_.stop();
    setValue(0);
    animation_.start();
}

void StrokeAnimation::setValue(double v) {
    if (v == value_) return;
    value_ = v;
    emit progressChanged();
}

double StrokeAnimation::progress() const {
    const double total = double(std::max<qsizetype>(parsed_.size(), 1));
    // Scales the value to strokes: 0.3 of 8 strokes is 2.4. Without animation the result is the
    // full count whatever the value, and an empty list counts as one.
    return animate_ ? value_ * total : total;
}

}  // namespace mirelto
