#pragma once

#include <QColor>

namespace mirelto {

// The colour roles of one brightness of the paper-like theme.
struct ColorScheme {
    bool dark = false;
    QColor primary, onPrimary, primaryContainer, onPrimaryContainer;
    QColor secondary, onSecondary, secondaryContainer, onSecondaryContainer;
    QColor tertiary, onTertiary;
    QColor error, onError;
    QColor surface, onSurface, surfaceContainerHighest, onSurfaceVariant;
    QColor outline, outlineVariant, shadow, scrim;
    QColor inverseSurface, onInverseSurface, inversePrimary;
    QColor background;  // page background (equal to surface)
    QColor card;        // the paper of every card
    QColor correct;     // correct answers
    QColor success;     // achievements
};

const ColorScheme &lightScheme();
const ColorScheme &darkScheme();
const ColorScheme &schemeFor(bool dark);

// Every role mixed between two schemes (t = 0 gives `from`, t = 1 gives `to`); the theme change
// animates through this.
ColorScheme mixSchemes(const ColorScheme &from, const ColorScheme &to, double t);

// Pixel size of a Japanese glyph asked for at `size` under the learner's font scale.
inline double kanjiPixelSize(double size, double japaneseFontScale) { return size * japaneseFontScale; }

// The one gate of animation durations: zero when the learner or the platform reduces animations.
inline int animationDuration(int ms, bool reduceAnimations, bool platformDisablesAnimations) {
    return (reduceAnimations || platformDisablesAnimations) ? 0 : ms;
}

// The root's theme change: always 200 ms, linear, whatever the animation settings say.
inline constexpr int kThemeAnimationMs = 200;

}  // namespace mirelto
