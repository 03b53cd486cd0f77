#pragma once

// The hanko seal of a stamp: a slightly irregular rounded square in the achievement colour, with a
// few chips bitten out of its rim and the stamp's character in the middle. Each text has its own
// shape, always the same one: its random quantities come from a small generator seeded with the
// stable hash of the text, so a seal never changes between runs, screens or devices.
//
// Pure and cheap (one hash, at most 39 draws); the painted item recomputes it for each text.

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QString>

#include <cstdint>

class QPainter;

namespace mirelto {

// xorshift on 32 bits.
class StampRandom {
public:
    explicit StampRandom(std::uint32_t state) : state_(state) {}
    std::uint32_t next();
    double nextDouble();  // next() / 4294967295.0, from 0 to 1

private:
    std::uint32_t state_;
};

struct StampGeometry {
    std::uint32_t seed = 0;      // the stable hash of the text, 0 included
    double rotation = 0;         // radians, within ±0.0275
    double firstPhase = 0;       // phase of the 3-lobe term of the outline
    double secondPhase = 0;      // phase of the 5-lobe term
    double thirdPhase = 0;       // phase of the 7-lobe term
    double amplitude = 0;        // wobble of the outline, 0.012 to 0.026
    QList<double> chipAngles;    // direction of each rim chip from the centre
    QList<double> chipInsets;    // chip centre inside the rim, fraction of the outline radius
    QList<double> chipRadii;     // chip radius, fraction of the seal's side

    static StampGeometry forLiteral(const QString &text);
    // The geometry of a text whose stable hash is `hash`.
    static StampGeometry fromHash(std::uint32_t hash);

    bool operator==(const StampGeometry &) const = default;
};

std::size_t qHash(const StampGeometry &g, std::size_t seed = 0);

// The outline of radius r around the origin: 120 points of a superellipse whose radius wobbles
// with three lobed terms, joined by straight lines and closed.
QPainterPath stampSealPath(const StampGeometry &g, double r);

// The glyph's font size for a seal of side s: 0.52 s for at most one code point, 0.38 s for two,
// 0.30 s for three or more.
double stampGlyphPixelSize(const QString &text, double side);

struct StampSealPaint {
    QString text;
    StampGeometry geometry;
    QColor sealColor;
    QColor glyphColor;
    QString fontFamily = QStringLiteral("NotoSerifJP");

    bool operator==(const StampSealPaint &) const = default;
};

// Paints the seal centred in an area of `width` × `height`; nothing when either side is not above
// zero. The chips are holes: whatever lies under the seal shows through them.
void paintStampSeal(QPainter &painter, double width, double height, const StampSealPaint &seal);

}  // namespace mirelto
