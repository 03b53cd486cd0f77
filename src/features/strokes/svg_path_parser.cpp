/*
 * Turns SVG path text into a QPainterPath in one pass, with no separate token list. A cursor over
 * the text reads numbers, arc flags and points, and the main loop picks the command in force,
 * reads its arguments and appends one segment per turn. The current point, the start of the
 * subpath and the last control points carry over from segment to segment, because relative, smooth
 * and closing commands depend on them. Arcs are split into cubic curves, and malformed text ends
 * the parse with an exception, so no partial path is returned.
 */
#include "features/strokes/svg_path_parser.h"

#include "domain/errors.h"

#include <QPointF>

#include <charconv>
#include <cmath>
#include <numbers>
#include <string>

namespace mirelto {

namespace {

bool isSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'; }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// How many numbers one repetition of a command takes, or -1 for a letter that is no command.
int argumentCount(char16_t upper) {
    switch (upper) {
    case u'M': case u'L': case u'T': return 2;
    case u'H': case u'V': return 1;
    case u'C': return 6;
    case u'S': case u'Q': return 4;
    case u'A': return 7;
    case u'Z': return 0;
    default: return -1;
    }
}

// Changes ASCII letters only; other characters come back as they are, so a non-Latin letter can't
// turn into a command.
char16_t toUpper(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - (u'a' - u'A')) : c; }

// A cursor over the text, which it views without copying, so the text must outlive the reader.
// peek() and advance() don't check the end; callers test atEnd() first.
class Reader {
public:
    explicit Reader(QStringView text) : text_(text) {}

    void skipSpaces() {
        while (pos_ < text_.size() && isSpace(text_[pos_].unicode())) ++pos_;
    }
    // White space with at most one comma inside it: what may stand between two numbers.
    void skipSeparator() {
        skipSpaces();
        if (pos_ < text_.size() && text_[pos_] == u',') {
            ++pos_;
            skipSpaces();
        }
    }
    bool atEnd() const { return pos_ >= text_.size(); }
    char16_t peek() const { return text_[pos_].unicode(); }
    void advance() { ++pos_; }
    // A sign or a dot counts as a start even when no digit follows; number() then rejects it. A
    // comma doesn't count, which the main loop uses to spot a stray one.
    bool atNumberStart() const {
        if (atEnd()) return false;
        const char16_t c = peek();
        return isDigit(c) || c == u'.' || c == u'-' || c == u'+';
    }

    // Collects one number as plain ASCII and converts it at the end. Reading stops at the first
    // character that can't continue the number, so numbers need no separator: "10-5.5.5" gives 10,
    // then -5.5, then 0.5.
    double number() {
        skipSeparator();
        const qsizetype begin = pos_;
        std::string ascii;
        if (!atEnd() && (peek() == u'+' || peek() == u'-')) {
            // A leading plus is dropped because std::from_chars doesn't accept one.
            if (peek() == u'-') ascii.push_back('-');
            ++pos_;
        }
        const qsizetype intDigits = takeDigits(ascii);
        qsizetype fracDigits = 0;
        if (!atEnd() && peek() == u'.') {
            ascii.push_back('.');
            ++pos_;
            fracDigits = takeDigits(ascii);
        }
        // Digits on either side of the dot are enough, so "5." and ".5" both pass, while a lone
        // sign or dot fails. Going back to the beginning makes the message point at the number's
        // first character.
        if (intDigits == 0 && fracDigits == 0) {
            pos_ = begin;
            fail(QStringLiteral("numero atteso"));
        }
        // An exponent only when digits follow it: "2e-1" is one number.
        if (!atEnd() && (peek() == u'e' || peek() == u'E')) {
            // Looks ahead without moving the cursor: an "e" with no digits after it stays unread,
            // and the number ends before it.
            qsizetype look = pos_ + 1;
            if (look < text_.size() && (text_[look] == u'+' || text_[look] == u'-')) ++look;
            if (look < text_.size() && isDigit(text_[look].unicode())) {
                ascii.push_back('e');
                if (text_[pos_ + 1] == u'-') ascii.push_back('-');
                pos_ = look;
                takeDigits(ascii);
            }
        }
        double value = 0;
        // std::from_chars ignores the locale, so the dot is the decimal separator even where the
        // system uses a comma. The end check makes sure that the whole collected text was used.
        const auto [end, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
        if (ec != std::errc() || end != ascii.data() + ascii.size() || !std::isfinite(value)) {
            pos_ = begin;
            fail(QStringLiteral("numero fuori intervallo"));
        }
        return value;
    }

    // An arc flag is a single "0" or "1", which may stand right against the next number.
    bool flag() {
        skipSeparator();
        // Takes exactly one character, unlike number(): in "0110" the two flags are 0 and 1, and
        // the x that follows is 10.
        if (!atEnd() && (peek() == u'0' || peek() == u'1')) {
            const bool on = peek() == u'1';
            ++pos_;
            return on;
        }
        fail(QStringLiteral("indicatore dell'arco atteso (0 o 1)"));
    }

    QPointF point() {
        const double x = number();
        const double y = number();
        return {x, y};
    }

    // Reports the cursor's place, counted from 0, so callers that have read ahead move it back
    // before calling.
    [[noreturn]] void fail(const QString &reason) const {
        throw FormatError(QStringLiteral("Percorso SVG non valido alla posizione %1: %2").arg(pos_).arg(reason));
    }
    qsizetype position() const { return pos_; }
    void rewindTo(qsizetype p) { pos_ = p; }

private:
    qsizetype takeDigits(std::string &out) {
        qsizetype n = 0;
        while (pos_ < text_.size() && isDigit(text_[pos_].unicode())) {
            out.push_back(char(text_[pos_].unicode()));
            ++pos_;
            ++n;
        }
        return n;
    }

    QStringView text_;
    qsizetype pos_ = 0;
};

// Signed angle in radians from u to v, between -pi and pi. The vectors needn't have unit length,
// since atan2 depends only on the ratio of cross to dot product: (1,0) to (0,1) gives pi/2.
double vectorAngle(double ux, double uy, double vx, double vy) {
    return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
}

// The elliptical arc from `from` to `to` as cubic curves of at most a quarter turn each, following
// the endpoint-to-centre conversion of the path grammar (radii too small are scaled up).
void appendArc(QPainterPath &path, QPointF from, double rx, double ry, double rotationDeg, bool largeArc,
               bool sweep, QPointF to) {
    if (from == to) return;
    rx = std::abs(rx);
    ry = std::abs(ry);
    // An ellipse with a zero radius is a straight line, and the divisions below need both radii to
    // be nonzero.
    if (rx == 0 || ry == 0) {
        path.lineTo(to);
        return;
    }
    const double phi = rotationDeg * std::numbers::pi / 180.0;
    const double cosPhi = std::cos(phi);
    const double sinPhi = std::sin(phi);
    const double dx2 = (from.x() - to.x()) / 2;
    const double dy2 = (from.y() - to.y()) / 2;
    // Half the chord, turned into the ellipse's own axes, so that the rest can treat the ellipse
    // as unrotated.
    const double x1 = cosPhi * dx2 + sinPhi * dy2;
    const double y1 = -sinPhi * dx2 + cosPhi * dy2;
    // Above 1 the ellipse is too small to reach both ends. Radii of 5 between (0,0) and (20,0)
    // give 100/25 = 4, so both grow by 2 to 10, and the centre falls on the midpoint.
    const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    if (lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    const double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    const double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    // Rounding can push num slightly below zero when the radii only just reach, and the square
    // root would then be NaN; the max keeps it at zero.
    double coef = den > 0 ? std::sqrt(std::max(0.0, num / den)) : 0.0;
    // Two centres fit the same ends and radii, on opposite sides of the chord; the two flags
    // together choose one.
    if (largeArc == sweep) coef = -coef;
    const double cxp = coef * rx * y1 / ry;
    const double cyp = -coef * ry * x1 / rx;
    const double cx = cosPhi * cxp - sinPhi * cyp + (from.x() + to.x()) / 2;
    const double cy = sinPhi * cxp + cosPhi * cyp + (from.y() + to.y()) / 2;

    const double ux = (x1 - cxp) / rx, uy = (y1 - cyp) / ry;
    const double vx = (-x1 - cxp) / rx, vy = (-y1 - cyp) / ry;
    const double theta1 = vectorAngle(1, 0, ux, uy);
    double delta = vectorAngle(ux, uy, vx, vy);
    // vectorAngle() gives the shorter way round, so a full turn is added or taken off when its
    // sign disagrees with the sweep direction. With sweep set, -pi/2 becomes 3*pi/2.
    if (!sweep && delta > 0) delta -= 2 * std::numbers::pi;
    else if (sweep && delta < 0) delta += 2 * std::numbers::pi;

    // Three quarters of a turn gives 3 pieces. The small tolerance keeps a rounding error on an
    // exact multiple of a quarter turn from adding a piece.
    const int segments = std::max(1, int(std::ceil(std::abs(delta) / (std::numbers::pi / 2) - 1e-7)));
    const double step = delta / segments;
    // Length of the control arms on a unit circle, about 0.5523 for a quarter turn. It takes the
    // sign of the step, so the arms follow the direction of travel both ways.
    const double k = 4.0 / 3.0 * std::tan(step / 4);
    // Takes a point of the unit circle to the real ellipse: scaled by the radii, rotated, then
    // moved to the centre.
    auto map = [&](double ex, double ey) {
        return QPointF(cx + rx * cosPhi * ex - ry * sinPhi * ey, cy + rx * sinPhi * ex + ry * cosPhi * ey);
    };
    for (int i = 0; i < segments; ++i) {
        const double a1 = theta1 + i * step;
        const double a2 = a1 + step;
        const double c1 = std::cos(a1), s1 = std::sin(a1);
        const double c2 = std::cos(a2), s2 = std::sin(a2);
        // The last piece ends on the given point itself, not on a computed one, so the next
        // segment joins without a rounding gap.
        const QPointF end = (i == segments - 1) ? to : map(c2, s2);
        path.cubicTo(map(c1 - k * s1, s1 + k * c1), map(c2 + k * s2, s2 - k * c2), end);
    }
}

}  // namespace

// Each turn of the loop appends one segment. Blank text ends the loop at once and leaves the path
// empty.
QPainterPath parseSvgPath(QStringView data) {
    QPainterPath path;
    Reader r(data);
    QPointF current;
    QPointF subpathStart;
    QPointF lastCubicControl;  // second control point of the previous C or S
    QPointF lastQuadControl;   // control point of the previous Q or T
    char16_t command = 0;      // the command in force, as written
    char16_t previous = 0;     // the upper-case command of the previous segment
    bool closed = false;       // a Z was the last segment: the next one starts at the subpath start

    while (true) {
        r.skipSpaces();
        if (r.atEnd()) break;
        const char16_t c = r.peek();
        // A letter replaces the command in force; a number leaves it in place and so repeats it.
        // The branches below refuse a number where nothing can repeat, that is before the first
        // command and after Z.
        if (argumentCount(toUpper(c)) >= 0) {
            if (command == 0 && toUpper(c) != u'M')
                r.fail(QStringLiteral("il percorso deve iniziare con un comando M"));
            command = c;
            r.advance();
        } else if (!r.atNumberStart()) {
            r.fail(QStringLiteral("comando sconosciuto «%1»").arg(QChar(c)));
        } else if (command == 0) {
            r.fail(QStringLiteral("il percorso deve iniziare con un comando M"));
        } else if (toUpper(command) == u'Z') {
            r.fail(QStringLiteral("numero inatteso dopo Z"));
        } else if (command == u'M') {
            command = u'L';  // further coordinate pairs after a move are lines
        } else if (command == u'm') {
            command = u'l';
        }

        const char16_t upper = toUpper(command);
        const bool relative = command != upper;
        // Fixed before any argument is read, so all points of a relative curve are offsets from
        // where the segment began, not from one another.
        const QPointF origin = relative ? current : QPointF();
        // Qt leaves its own position at the origin after closeSubpath(), so the move is made here.
        // In "M10,10 h5 v5 z l3,0" the last line starts at (10,10).
        if (closed && upper != u'M' && upper != u'Z') path.moveTo(current);
        closed = false;

        switch (upper) {
        case u'M':
            current = r.point() + origin;
            subpathStart = current;
            path.moveTo(current);
            break;
        case u'L':
            current = r.point() + origin;
            path.lineTo(current);
            break;
        case u'H':
            current.setX(r.number() + origin.x());
            path.lineTo(current);
            break;
        case u'V':
            current.setY(r.number() + origin.y());
            path.lineTo(current);
            break;
        case u'C':
        case u'S': {
            // A smooth curve's first control mirrors the previous curve's second one.
            const QPointF c1 = upper == u'C' ? r.point() + origin
                               : (previous == u'C' || previous == u'S') ? 2 * current - lastCubicControl
                               : current;
            const QPointF c2 = r.point() + origin;
            current = r.point() + origin;
            path.cubicTo(c1, c2, current);
            lastCubicControl = c2;
            break;
        }
        case u'Q':
        case u'T': {
            const QPointF ctl = upper == u'Q' ? r.point() + origin
                                : (previous == u'Q' || previous == u'T') ? 2 * current - lastQuadControl
                                : current;
            current = r.point() + origin;
            path.quadTo(ctl, current);
            lastQuadControl = ctl;
            break;
        }
        case u'A': {
            const double rx = r.number();
            const double ry = r.number();
            const double rotation = r.number();
            const bool largeArc = r.flag();
            const bool sweep = r.flag();
            const QPointF to = r.point() + origin;
            appendArc(path, current, rx, ry, rotation, largeArc, sweep, to);
            current = to;
            break;
        }
        case u'Z':
            path.closeSubpath();
            current = subpathStart;
            closed = true;
            break;
        }
        previous = upper;
        // Numbers of the next repetition may follow after a comma.
        r.skipSpaces();
        // Accepts the comma only when a number follows, so one before a letter or at the end of
        // the text is an error, reported at the comma itself.
        if (!r.atEnd() && r.peek() == u',') {
            const qsizetype comma = r.position();
            r.advance();
            r.skipSpaces();
            if (!r.atNumberStart()) {
                r.rewindTo(comma);
                r.fail(QStringLiteral("virgola inattesa"));
            }
        }
    }
    return path;
}

}  // namespace mirelto
