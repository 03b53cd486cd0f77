// Stamps: the seal's shape and painting, the stamp labels, the collection's grouping and the
// landing animation's curve.
#include "domain/stable_hash.h"
#include "features/stamps/stamp_labels.h"
#include "features/stamps/stamp_landing.h"
#include "features/stamps/stamp_seal.h"
#include "features/stamps/stamps_collection.h"

#include <QDateTime>
#include <QTimeZone>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

using namespace mirelto;

namespace {

// Builds a record obtained on 10 March 2026 at 09:minute UTC. Different minutes give stamps in one
// list distinct times; leaving out jlpt makes a stamp without a stored level.
StampRecord stamp(const QString &literal, std::optional<int> jlpt = std::nullopt, int minute = 0) {
    return {literal, instantFromDateTime(QDateTime(QDate(2026, 3, 10), QTime(9, minute), Qt::UTC)),
            jlpt};
}

// ---- Shape -------------------------------------------------------------------------------------

TEST(StampGeometry, TheSealOfHiIsTheWorkedExample) {
    // Pins the hash itself. A different value would change the shape of seals already shown for
    // the same text, so a failure here matters even if the geometry still looks plausible.
    EXPECT_EQ(stableHash(u"日"), 1620744800u);
    StampRandom random(1620744800u);
    EXPECT_EQ(random.next(), 1225192171u);

    const StampGeometry g = StampGeometry::forLiteral(QStringLiteral("日"));
    EXPECT_EQ(g.seed, 1620744800u);
    // The first number drawn sets the chip count: 1225192171 % 5 is 1, and 1 + 7 gives 8. The
    // three chip lists run in parallel, hence equal lengths.
    EXPECT_EQ(g.chipAngles.size(), 8);
    EXPECT_EQ(g.chipInsets.size(), 8);
    EXPECT_EQ(g.chipRadii.size(), 8);
    // The expected figure is rounded to six decimals, so the tolerance is half a unit of the
    // sixth.
    EXPECT_NEAR(g.rotation, -0.000832, 5e-7);
    EXPECT_NEAR(g.amplitude, 0.015491, 5e-7);
}

TEST(StampGeometry, IsTheSameOnEveryCallAndDiffersBetweenTexts) {
    const StampGeometry a = StampGeometry::forLiteral(QStringLiteral("水"));
    const StampGeometry b = StampGeometry::forLiteral(QStringLiteral("水"));
    EXPECT_EQ(a, b);
    // Equal geometries must hash alike, or a QHash keyed by geometry would miss entries it already
    // holds.
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_NE(a, StampGeometry::forLiteral(QStringLiteral("火")));
}

TEST(StampGeometry, AZeroHashSeedsTheGeneratorWithTheGoldenRatioButKeepsZeroAsSeed) {
    const StampGeometry g = StampGeometry::fromHash(0);
    EXPECT_EQ(g.seed, 0u);
    StampRandom random(0x9E3779B9u);
    // Draw order is part of the contract: the first number gives the chip count and the next one
    // the rotation. An extra draw between them would change the later quantities.
    const std::uint32_t k = random.next();
    EXPECT_EQ(g.chipAngles.size(), qsizetype(k % 5 + 7));
    EXPECT_NEAR(g.rotation, (random.nextDouble() - 0.5) * 0.055, 1e-12);
}

TEST(StampGeometry, EveryQuantityStaysInItsRangeAcrossManyTexts) {
    for (int i = 0; i < 2000; ++i) {
        // Walks from U+4E00 to U+55CF. Every third text is a single character and the others have
        // digits appended, so both short and longer inputs are hashed.
        const QString text = QString(QChar(0x4E00 + i)) + (i % 3 ? QString::number(i) : QString());
        SCOPED_TRACE(text.toStdString());
        const StampGeometry g = StampGeometry::forLiteral(text);
        // The count is a remainder by 5 plus 7, hence 7 to 11. An empty list would otherwise let
        // the loop below pass without checking anything.
        ASSERT_GE(g.chipAngles.size(), 7);
        ASSERT_LE(g.chipAngles.size(), 11);
        // A draw from 0 to 1, less 0.5, times 0.055 gives at most 0.0275 radians either way.
        EXPECT_LE(std::abs(g.rotation), 0.0275);
        EXPECT_GE(g.amplitude, 0.012);
        EXPECT_LE(g.amplitude, 0.026);
        for (qsizetype c = 0; c < g.chipAngles.size(); ++c) {
            EXPECT_GE(g.chipInsets[c], 0.0);
            EXPECT_LE(g.chipInsets[c], 0.035);
            EXPECT_GE(g.chipRadii[c], 0.018);
            EXPECT_LE(g.chipRadii[c], 0.044);
        }
    }
}

TEST(StampGeometry, OutlineAndChipsStayNearTheRimAtSide100) {
    const StampGeometry g = StampGeometry::forLiteral(QStringLiteral("日"));
    // 44 is the radius of a seal of side 100, that is 0.44 of the side.
    const QPainterPath path = stampSealPath(g, 44);
    ASSERT_EQ(path.elementCount(), 121);  // 120 points and the closing line
    for (int i = 0; i < 120; ++i) {
        const auto e = path.elementAt(i);
        const double t = i * 2 * M_PI / 120;
        // The point's distance is the wobbled radius times the superellipse's own length.
        const double unit = std::hypot(std::cbrt(std::abs(std::cos(t))), std::cbrt(std::abs(std::sin(t))));
        // Dividing by the unit length undoes the rounded-square shape and leaves the wobble. That
        // length is 1 at t = 0 and about 1.26 at 45 degrees, so the raw distance alone would
        // exceed the limits at the corners.
        const double radius = std::hypot(e.x, e.y) / unit;
        EXPECT_GE(radius, 44 * (1 - g.amplitude) - 1e-9);
        EXPECT_LE(radius, 44 * (1 + g.amplitude) + 1e-9);
    }
    for (double inset : g.chipInsets) {
        const double distance = (1 - inset) * 44;
        // The lower limit is the deepest allowed inset applied to the radius: 44 * (1 - 0.035) =
        // 42.46.
        EXPECT_GE(distance, 42.46 - 1e-9);
        EXPECT_LE(distance, 44.0);
    }
}

TEST(StampGeometry, GlyphSizeCountsCodePoints) {
    struct Case { QString text; double factor; };
    const Case cases[] = {
        {QStringLiteral("日"), 0.52},
        {QString::fromUcs4(U"\U0002000B"), 0.52},  // one kanji outside the basic plane
        {QString(), 0.52},
        {QStringLiteral("キャ"), 0.38},
        {QStringLiteral("abc"), 0.30},
        {QStringLiteral("ミレルト"), 0.30},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // One code point or none gives 0.52 of the side, two give 0.38 and the longer texts 0.30.
        // The character beyond the basic plane takes two UTF-16 units, so counting with
        // QString::size would wrongly give it 0.38.
        EXPECT_DOUBLE_EQ(stampGlyphPixelSize(c.text, 100), c.factor * 100);
    }
}

// ---- Painting ----------------------------------------------------------------------------------

QImage paintOn(QColor background, int w, int h, const StampSealPaint &seal) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so the background must be filled in before the seal is
    // painted and its holes compared with it.
    image.fill(background);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paintStampSeal(p, w, h, seal);
    // Painting is ended explicitly before the image is handed back, so no painter is still active
    // on it.
    p.end();
    return image;
}

TEST(StampSealPainting, ChipsAreHolesThatShowWhatLiesUnderTheSeal) {
    // The text is empty so that no glyph covers the centre, where the plain seal colour is
    // checked.
    StampSealPaint seal{QString(), StampGeometry::forLiteral(QStringLiteral("日")), QColor(0xB8432F),
                        Qt::white};
    const int side = 400;
    const QImage image = paintOn(QColor(0, 0, 255), side, side, seal);
    const StampGeometry &g = seal.geometry;
    // The same 0.44 of the side as in the path test: 176 pixels here, large enough for a chip's
    // centre to be read from a single pixel.
    const double r = 0.44 * side;
    const double cx = side / 2.0, cy = side / 2.0;
    auto at = [&](double angle, double distance) {
        // Chip angles are given for the unturned seal, so its rotation has to be added to find
        // them in the image.
        const double a = angle + g.rotation;
        return image.pixelColor(int(std::lround(cx + std::cos(a) * distance)),
                                int(std::lround(cy + std::sin(a) * distance)));
    };
    EXPECT_EQ(image.pixelColor(side / 2, side / 2), QColor(0xB8432F));
    for (qsizetype i = 0; i < g.chipAngles.size(); ++i) {
        SCOPED_TRACE(i);
        // An exact match with the blue background means the chip is cut right through; a chip
        // painted in white or half transparent would fail.
        EXPECT_EQ(at(g.chipAngles[i], (1 - g.chipInsets[i]) * r), QColor(0, 0, 255));
    }
}

TEST(StampSealPainting, AnAreaWithoutWidthOrHeightPaintsNothing) {
    StampSealPaint seal{QStringLiteral("日"), StampGeometry::forLiteral(QStringLiteral("日")),
                        Qt::red, Qt::white};
    // Zero is tried on either side separately, since a test of one dimension alone would let the
    // other through.
    for (QSize size : {QSize(0, 50), QSize(50, 0)}) {
        QImage image(50, 50, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::blue);
        QPainter p(&image);
        paintStampSeal(p, size.width(), size.height(), seal);
        p.end();
        // Samples a grid of 10 by 10 pixels, every fifth in both directions, and stops at the
        // first changed one.
        for (int y = 0; y < 50; y += 5)
            for (int x = 0; x < 50; x += 5) ASSERT_EQ(image.pixelColor(x, y), QColor(Qt::blue));
    }
}

// ---- Labels ------------------------------------------------------------------------------------

TEST(StampLabels, KanjiAndKanaRowStampsAreNamedApart) {
    const AppLocalizations &l10n = AppLocalizations::of();
    const StampRecord kanji = stamp(QStringLiteral("日"), 5);
    const StampRecord kya = stamp(QStringLiteral("kana:katakana:kya"));
    const StampRecord ka = stamp(QStringLiteral("kana:hiragana:ka"));
    // Has the form of a kana stamp but names an unknown row. The glyph then falls back to the
    // whole literal, and the label treats it as a kanji.
    const StampRecord broken = stamp(QStringLiteral("kana:hiragana:zz"));

    EXPECT_EQ(stampGlyph(kanji), QStringLiteral("日"));
    EXPECT_EQ(stampGlyph(kya), QStringLiteral("キャ"));
    EXPECT_EQ(stampGlyph(broken), QStringLiteral("kana:hiragana:zz"));

    // The glyph shows the first sound of the row, while the name lists the full row and its
    // script, which keeps hiragana and katakana rows apart.
    EXPECT_EQ(stampName(l10n, kya), QStringLiteral("キャ キュ キョ (Katakana)"));
    EXPECT_EQ(stampSemanticLabel(l10n, kanji), QStringLiteral("Timbro del kanji 日"));
    EXPECT_EQ(stampSemanticLabel(l10n, ka), QStringLiteral("Timbro della riga か き く け こ (Hiragana)"));
    EXPECT_EQ(stampSemanticLabel(l10n, broken), QStringLiteral("Timbro del kanji kana:hiragana:zz"));
    // The date arrives already formatted and is put into the sentence as it stands.
    EXPECT_EQ(stampObtainedSemanticLabel(l10n, kanji, QStringLiteral("10/3/2026")),
              QStringLiteral("Timbro del kanji 日, ottenuto il 10/3/2026"));
    EXPECT_EQ(stampObtainedSemanticLabel(l10n, kya, QStringLiteral("10/3/2026")),
              QStringLiteral("Timbro della riga キャ キュ キョ (Katakana), ottenuto il 10/3/2026"));
}

// ---- Collection --------------------------------------------------------------------------------

const QMap<int, int> kCounts{{5, 103}, {4, 186}, {3, 516}, {2, 277}, {1, 1054}};

TEST(StampsCollection, NoStampsShowsTheEmptyStateOnlyWithoutKana) {
    const StampsCollection none = buildStampsCollection({}, kCounts, {}, KanaScope::none);
    EXPECT_EQ(none.obtained(), 0);
    EXPECT_FALSE(none.showKana());

    for (KanaScope scope : {KanaScope::katakana, KanaScope::all}) {
        const StampsCollection c = buildStampsCollection({}, kCounts, {}, scope);
        EXPECT_TRUE(c.showKana());
        // Both scripts get a group even when the scope is katakana alone, with hiragana first.
        ASSERT_EQ(c.kanaGroups.size(), 2);
        EXPECT_EQ(c.kanaGroups[0].system, KanaSystem::hiragana);
        // The kanji counts add up to 2136, and the kana cards bring 54 more, giving 2190.
        EXPECT_EQ(c.total(), 103 + 186 + 516 + 277 + 1054 + 54);
        EXPECT_EQ(c.obtained(), 0);
        ASSERT_EQ(c.levelGroups.size(), 5);
        EXPECT_EQ(c.levelGroups.front().level, 5);
        EXPECT_EQ(c.levelGroups.back().level, 1);
    }
}

TEST(StampsCollection, GroupsStampsByStoredOrContentLevelAndKanaSystem) {
    const QList<StampRecord> stamps = {
        stamp(QStringLiteral("日"), 5, 1),
        stamp(QStringLiteral("kana:hiragana:ka"), {}, 2),
        stamp(QStringLiteral("語"), {}, 3),   // level from the content
        stamp(QStringLiteral("龘"), {}, 4),   // neither stored nor in the content: left out
        stamp(QStringLiteral("kana:katakana:zz"), {}, 5),  // malformed: shows the cards, no group
        stamp(QStringLiteral("月"), 5, 6),
    };
    // Lists the kanji whose level must be looked up in the content, in stamp order. Kana stamps
    // have no level by nature and are left out, even the malformed one.
    EXPECT_EQ(kanjiStampsWithoutLevel(stamps), (QStringList{QStringLiteral("語"), QStringLiteral("龘")}));
    const StampsCollection c =
        buildStampsCollection(stamps, kCounts, {{QStringLiteral("語"), 4}}, KanaScope::none);
    // The scope is none, yet a kana stamp is in the list, and that is enough to show the kana
    // cards.
    EXPECT_TRUE(c.showKana());
    // Four of the six count: two from stored levels, one from the content's level 4 and one
    // hiragana row. The kanji without a level and the malformed kana stamp are not counted.
    EXPECT_EQ(c.obtained(), 4);
    ASSERT_EQ(c.levelGroups.size(), 5);
    ASSERT_EQ(c.levelGroups[0].stamps.size(), 2);
    EXPECT_EQ(c.levelGroups[0].stamps[0].literal, QStringLiteral("日"));  // repository order kept
    EXPECT_EQ(c.levelGroups[0].stamps[1].literal, QStringLiteral("月"));
    ASSERT_EQ(c.levelGroups[1].stamps.size(), 1);
    EXPECT_EQ(c.levelGroups[1].stamps[0].literal, QStringLiteral("語"));
    ASSERT_EQ(c.kanaGroups.size(), 2);
    EXPECT_EQ(c.kanaGroups[0].stamps.size(), 1);
    EXPECT_TRUE(c.kanaGroups[1].stamps.isEmpty());
}

TEST(StampsCollection, ALevelTheContentLacksHasNoCardAndItsStampsAreNotShown) {
    QMap<int, int> counts = kCounts;
    counts.remove(1);
    // A count of zero must act like a missing level: levels 1 and 2 both lose their card, leaving
    // 5, 4 and 3.
    counts[2] = 0;
    const StampsCollection c = buildStampsCollection(
        {stamp(QStringLiteral("鬱"), 1), stamp(QStringLiteral("岳"), 2), stamp(QStringLiteral("日"), 5)},
        counts, {}, KanaScope::none);
    ASSERT_EQ(c.levelGroups.size(), 3);
    EXPECT_EQ(c.levelGroups.back().level, 3);
    // The stamps of levels 1 and 2 have no card to sit in, so they are left out of the obtained
    // number as well; otherwise it could not be compared with the total of 805.
    EXPECT_EQ(c.obtained(), 1);
    EXPECT_EQ(c.total(), 103 + 186 + 516);
}

// ---- Landing -----------------------------------------------------------------------------------

TEST(StampLanding, LaterSealsTakeLongerAndFollowTheEaseOutCubicBezier) {
    const int expected[] = {380, 470, 560, 650, 740};
    // A base of 380 ms plus 90 ms for each earlier seal: the third, index 2, takes 380 + 180 =
    // 560.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(stampLandingDurationMs(i), expected[i]);

    EXPECT_DOUBLE_EQ(stampLandingValue(0), 0);
    EXPECT_DOUBLE_EQ(stampLandingValue(1), 1);
    // Progress outside 0 to 1 is held at the ends, so a late or early animation tick cannot push
    // the pose past its limits.
    EXPECT_DOUBLE_EQ(stampLandingValue(-1), 0);
    EXPECT_DOUBLE_EQ(stampLandingValue(2), 1);
    // Values of the Bézier (0.215, 0.61, 0.355, 1): not Qt's OutCubic (0.578 and 0.984 there).
    EXPECT_NEAR(stampLandingValue(0.25), 0.6003, 2e-3);
    // The input is the curve's x, not its parameter. For x = 0.25 the parameter is about 0.388,
    // where y is 0.600; using 0.25 as the parameter would give about 0.41.
    EXPECT_NEAR(stampLandingValue(0.75), 0.9760, 2e-3);

    // The seal starts invisible, turned by about 8 degrees and 45 percent too large, and must end
    // exactly upright at full opacity and normal size, so that the last frame matches a seal drawn
    // without animation.
    const StampLandingPose start = stampLandingPose(0);
    EXPECT_DOUBLE_EQ(start.opacity, 0);
    EXPECT_DOUBLE_EQ(start.rotationRadians, -0.14);
    EXPECT_DOUBLE_EQ(start.scale, 1.45);
    const StampLandingPose settled = stampLandingPose(1);
    EXPECT_DOUBLE_EQ(settled.opacity, 1);
    EXPECT_DOUBLE_EQ(settled.rotationRadians, 0);
    EXPECT_DOUBLE_EQ(settled.scale, 1);
}

}  // namespace
