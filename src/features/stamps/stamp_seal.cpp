/*
 * Derives the irregular shape of a seal from its text and paints it. The stable hash of the text
 * seeds a generator, whose draws become a `StampGeometry`; `paintStampSeal` then builds the
 * outline from it, cuts the chips in an off-screen layer and draws the glyph on top. The order of
 * the draws is part of the result: moving, adding or dropping one changes the look of existing
 * seals.
 */
#include "features/stamps/stamp_seal.h"

#include "domain/stable_hash.h"

#include <QFont>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>

#include <cmath>
#include <numbers>

namespace mirelto {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// Stands in for a zero hash, because xorshift never leaves state 0 and each draw would then be 0.
constexpr std::uint32_t kZeroHashState = 0x9E3779B9u;
constexpr int kOutlinePoints = 120;

// Maps a circle coordinate onto the superellipse: with x = cbrt(cos t), x^6 equals cos² t, so the
// sixth powers of x and y add up to 1.
double signedCubeRoot(double v) {
    if (v == 0) return 0;
    return v > 0 ? std::cbrt(v) : -std::cbrt(-v);
}

}  // namespace

// Works on unsigned 32-bit values, so bits shifted out at the top are simply lost. The shifts and
// their order fix the sequence, and a nonzero state never turns into 0.
std::uint32_t StampRandom::next() {
    std::uint32_t x = state_;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    state_ = x;
    return x;
}

double StampRandom::nextDouble() { return next() / 4294967295.0; }

StampGeometry StampGeometry::forLiteral(const QString &text) { return fromHash(stableHash(text)); }

StampGeometry StampGeometry::fromHash(std::uint32_t hash) {
    StampRandom random(hash == 0 ? kZeroHashState : hash);
    // The chip count takes the first draw and the five shape values the next five, ahead of the
    // chips.
    const std::uint32_t k = random.next();
    double d[5];
    for (double &v : d) v = random.nextDouble();
    // Gives 7 to 11 chips: a draw of 13 leaves 3, hence 10 chips and 1 + 5 + 3 × 10 = 36 draws in
    // all.
    const int chips = static_cast<int>(k % 5) + 7;

    StampGeometry g;
    // Keeps the original hash, even where the generator started from the substitute for 0.
    g.seed = hash;
    // Every angle is drawn before any inset, and every inset before any radius.
    for (int i = 0; i < chips; ++i) g.chipAngles << random.nextDouble() * kTwoPi;
    for (int i = 0; i < chips; ++i) g.chipInsets << random.nextDouble() * 0.035;
    for (int i = 0; i < chips; ++i) g.chipRadii << random.nextDouble() * 0.026 + 0.018;
    g.rotation = (d[0] - 0.5) * 0.055;
    g.firstPhase = d[1] * kTwoPi;
    g.secondPhase = d[2] * kTwoPi;
    g.thirdPhase = d[3] * kTwoPi;
    g.amplitude = d[4] * 0.014 + 0.012;
    return g;
}

// Covers the same fields as the defaulted `==`, so equal geometries hash alike; a new field
// belongs here too.
std::size_t qHash(const StampGeometry &g, std::size_t seed) {
    return qHashMulti(seed, g.seed, g.rotation, g.firstPhase, g.secondPhase, g.thirdPhase,
                      g.amplitude, g.chipAngles, g.chipInsets, g.chipRadii);
}

QPainterPath stampSealPath(const StampGeometry &g, double r) {
    QPainterPath path;
    for (int i = 0; i < kOutlinePoints; ++i) {
        const double t = i * kTwoPi / kOutlinePoints;
        // The unit superellipse |x|^6 + |y|^6 = 1: a square with rounded corners.
        const double x = signedCubeRoot(std::cos(t));
        const double y = signedCubeRoot(std::sin(t));
        // The weights 0.5, 0.3 and 0.2 add up to 1, so the radius strays from r by at most the
        // amplitude: with 0.02 it stays between 0.98 r and 1.02 r. Whole lobe numbers make the
        // outline meet itself after a full turn.
        const double radius =
            r * (1 + g.amplitude * (0.5 * std::sin(3 * t + g.firstPhase) +
                                    0.3 * std::sin(5 * t + g.secondPhase) +
                                    0.2 * std::sin(7 * t + g.thirdPhase)));
        const QPointF p(x * radius, y * radius);
        if (i == 0) path.moveTo(p);
        else path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

double stampGlyphPixelSize(const QString &text, double side) {
    qsizetype codePoints = 0;
    for (auto it = text.cbegin(); it != text.cend(); ++it) {
        // A surrogate pair counts as one code point, so a rare kanji outside the basic plane keeps
        // the large size; a lone surrogate also counts as one.
        if (it->isHighSurrogate() && it + 1 != text.cend() && (it + 1)->isLowSurrogate()) ++it;
        ++codePoints;
    }
    if (codePoints <= 1) return 0.52 * side;
    if (codePoints == 2) return 0.38 * side;
    return 0.30 * side;
}

void paintStampSeal(QPainter &painter, double width, double height, const StampSealPaint &seal) {
    const double s = std::min(width, height);
    if (!(s > 0)) return;
    const StampGeometry &g = seal.geometry;

    painter.save();
    painter.translate(width / 2, height / 2);
    // The geometry holds radians while QPainter turns by degrees.
    painter.rotate(g.rotation * 180 / std::numbers::pi);

    // The body goes into a layer of its own so that the chips can be cut out of it as real holes;
    // cleared straight on the item they would take the background with them.
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // The layer is twice the seal's side, leaving room for corners that reach beyond the outline
    // radius, and is sized in device pixels to stay sharp: s = 40 at a ratio of 1.5 gives 120.
    const int px = std::max(1, static_cast<int>(std::ceil(2 * s * dpr)));
    QImage layer(px, px, QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(dpr);
    layer.fill(Qt::transparent);
    {
        // This painter must end before the layer is drawn, hence the block around it.
        QPainter lp(&layer);
        lp.setRenderHint(QPainter::Antialiasing);
        lp.translate(s, s);
        const double r = 0.44 * s;
        lp.fillPath(stampSealPath(g, r), seal.sealColor);
        // Clear mode erases whatever the brush covers, so the black below never shows.
        lp.setCompositionMode(QPainter::CompositionMode_Clear);
        lp.setPen(Qt::NoPen);
        lp.setBrush(Qt::black);
        for (qsizetype i = 0; i < g.chipAngles.size(); ++i) {
            const double distance = (1 - g.chipInsets[i]) * r;
            const QPointF centre(std::cos(g.chipAngles[i]) * distance,
                                 std::sin(g.chipAngles[i]) * distance);
            const double radius = g.chipRadii[i] * s;
            lp.drawEllipse(centre, radius, radius);
        }
    }
    // The layer's middle lands on the rotated origin, so outline and chips turn together; the
    // glyph comes afterwards and is not cut by the chips.
    painter.drawImage(QRectF(-s, -s, 2 * s, 2 * s), layer);

    QFont font(seal.fontFamily);
    // QFont accepts only pixel sizes above 0, so a tiny seal is held at 1.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(stampGlyphPixelSize(seal.text, s)))));
    painter.setFont(font);
    painter.setPen(seal.glyphColor);
    painter.drawText(QRectF(-s / 2, -s / 2, s, s), Qt::AlignCenter | Qt::TextSingleLine, seal.text);
    painter.restore();
}

}  // namespace mirelto
