/*
 * Defines the light and dark palettes and the blend between them. Each palette is built once, on
 * first use, and handed out by reference through schemeFor(). mixSchemes() walks a table of the
 * colour roles and mixes each one with mix(), which is how a theme change gets its intermediate
 * colours. A role therefore has to appear in three places: both builders and that table.
 */
#include "app/theme/theme_tokens.h"

namespace mirelto {

namespace {
// Values are 0xAARRGGBB. fromRgba keeps the alpha byte, which the QColor constructor taking a QRgb
// would ignore.
QColor argb(quint32 v) { return QColor::fromRgba(v); }

ColorScheme makeLight() {
    ColorScheme s;
    s.dark = false;
    s.primary = argb(0xFF35507C);
    s.onPrimary = argb(0xFFFBF7EC);
    s.primaryContainer = argb(0xFFDCE4F2);
    s.onPrimaryContainer = argb(0xFF1B2C4A);
    s.secondary = argb(0xFF5C739C);
    s.onSecondary = argb(0xFFFBF7EC);
    s.secondaryContainer = argb(0xFFE7E0CF);
    s.onSecondaryContainer = argb(0xFF2A2622);
    s.tertiary = argb(0xFF5C739C);
    s.onTertiary = argb(0xFFFBF7EC);
    s.error = argb(0xFF7C3A28);
    s.onError = argb(0xFFFBF7EC);
    s.surface = argb(0xFFF4EEDF);
    s.onSurface = argb(0xFF2A2622);
    s.surfaceContainerHighest = argb(0xFFE9E1D0);
    s.onSurfaceVariant = argb(0xFF5A554D);
    s.outline = argb(0xFF8B8272);
    s.outlineVariant = argb(0xFFCFC5B1);
    // The shadow and the scrim are the translucent roles: alpha 0x33 is 51 of 255, or 20%, and
    // 0x66 is 40%.
    s.shadow = argb(0x332A2622);
    s.scrim = argb(0x662A2622);
    s.inverseSurface = argb(0xFF2A2622);
    s.onInverseSurface = argb(0xFFFBF7EC);
    // The same value as the dark scheme's primary; the dark scheme mirrors this with the light
    // primary.
    s.inversePrimary = argb(0xFF9DB4D8);
    s.background = argb(0xFFF4EEDF);
    s.card = argb(0xFFFBF7EC);
    s.correct = argb(0xFF477244);
    // A red, not a green: it marks achievements, while the green above marks correct answers.
    s.success = argb(0xFFB8432F);
    return s;
}

ColorScheme makeDark() {
    ColorScheme s;
    s.dark = true;
    s.primary = argb(0xFF9DB4D8);
    s.onPrimary = argb(0xFF16243C);
    s.primaryContainer = argb(0xFF2C3E5D);
    s.onPrimaryContainer = argb(0xFFDCE4F2);
    s.secondary = argb(0xFFB8C5DC);
    s.onSecondary = argb(0xFF1B1916);
    s.secondaryContainer = argb(0xFF34302A);
    s.onSecondaryContainer = argb(0xFFEDE5D6);
    s.tertiary = argb(0xFF9DB4D8);
    s.onTertiary = argb(0xFF16243C);
    s.error = argb(0xFFE8A08F);
    s.onError = argb(0xFF2B110C);
    s.surface = argb(0xFF1B1916);
    s.onSurface = argb(0xFFEDE5D6);
    s.surfaceContainerHighest = argb(0xFF25221D);
    s.onSurfaceVariant = argb(0xFFBDB4A3);
    s.outline = argb(0xFF8C8271);
    s.outlineVariant = argb(0xFF3C372F);
    s.shadow = argb(0xAA000000);
    s.scrim = argb(0xCC000000);
    s.inverseSurface = argb(0xFFEDE5D6);
    s.onInverseSurface = argb(0xFF1B1916);
    s.inversePrimary = argb(0xFF35507C);
    s.background = argb(0xFF1B1916);
    s.card = argb(0xFF25221D);
    s.correct = argb(0xFF86B57E);
    s.success = argb(0xFFE0705E);
    return s;
}

// Mixes each channel in a straight line, alpha included: halfway between the scrims, alpha goes
// from 0.4 and 0.8 to 0.6.
QColor mix(const QColor &a, const QColor &b, double t) {
    auto lerp = [t](float x, float y) { return x + (y - x) * float(t); };
    return QColor::fromRgbF(lerp(a.redF(), b.redF()), lerp(a.greenF(), b.greenF()),
                            lerp(a.blueF(), b.blueF()), lerp(a.alphaF(), b.alphaF()));
}
}  // namespace

// The local static lives until the program ends, so callers may keep the reference.
const ColorScheme &lightScheme() {
    static const ColorScheme s = makeLight();
    return s;
}
const ColorScheme &darkScheme() {
    static const ColorScheme s = makeDark();
    return s;
}
const ColorScheme &schemeFor(bool dark) { return dark ? darkScheme() : lightScheme(); }

ColorScheme mixSchemes(const ColorScheme &from, const ColorScheme &to, double t) {
    // The ends return exact copies, free of rounding, and also absorb a t outside 0 to 1.
    if (t <= 0) return from;
    if (t >= 1) return to;
    ColorScheme s;
    // A flag has no middle value, so it switches at the halfway point.
    s.dark = t >= 0.5 ? to.dark : from.dark;
    // A role left out of this table would be an invalid colour in every intermediate scheme, yet
    // look right once the change ends.
    QColor ColorScheme::*roles[] = {
        &ColorScheme::primary, &ColorScheme::onPrimary, &ColorScheme::primaryContainer,
        &ColorScheme::onPrimaryContainer, &ColorScheme::secondary, &ColorScheme::onSecondary,
        &ColorScheme::secondaryContainer, &ColorScheme::onSecondaryContainer,
        &ColorScheme::tertiary, &ColorScheme::onTertiary, &ColorScheme::error, &ColorScheme::onError,
        &ColorScheme::surface, &ColorScheme::onSurface, &ColorScheme::surfaceContainerHighest,
        &ColorScheme::onSurfaceVariant, &ColorScheme::outline, &ColorScheme::outlineVariant,
        &ColorScheme::shadow, &ColorScheme::scrim, &ColorScheme::inverseSurface,
        &ColorScheme::onInverseSurface, &ColorScheme::inversePrimary, &ColorScheme::background,
        &ColorScheme::card, &ColorScheme::correct, &ColorScheme::success};
    for (auto role : roles) s.*role = mix(from.*role, to.*role, t);
    return s;
}

}  // namespace mirelto
