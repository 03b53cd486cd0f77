/*
 * Gives QML two observable objects: the colours on show and the display settings. ThemeState keeps
 * the start, the end and the present blend of a change; the colour getters read the blend while
 * dark reads the end, so the two can disagree until the animation is over. Each class has one
 * changed() signal for its notifying properties, so a single emission makes the bindings on them
 * re-evaluate.
 */
#pragma once

#include "app/theme/theme_tokens.h"
#include "domain/app_settings.h"

#include <QObject>
#include <QVariantAnimation>

namespace mirelto {

// The theme in use: the learner's mode (light, dark or follow the platform) resolved against the
// platform's brightness, with every colour animated over 200 ms, linear, on a change.
class ThemeState : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool dark READ dark NOTIFY changed)
    Q_PROPERTY(QColor primary READ primary NOTIFY changed)
    Q_PROPERTY(QColor onPrimary READ onPrimary NOTIFY changed)
    Q_PROPERTY(QColor primaryContainer READ primaryContainer NOTIFY changed)
    Q_PROPERTY(QColor onPrimaryContainer READ onPrimaryContainer NOTIFY changed)
    Q_PROPERTY(QColor secondary READ secondary NOTIFY changed)
    Q_PROPERTY(QColor secondaryContainer READ secondaryContainer NOTIFY changed)
    Q_PROPERTY(QColor onSecondaryContainer READ onSecondaryContainer NOTIFY changed)
    Q_PROPERTY(QColor error READ error NOTIFY changed)
    Q_PROPERTY(QColor surface READ surface NOTIFY changed)
    Q_PROPERTY(QColor onSurface READ onSurface NOTIFY changed)
    Q_PROPERTY(QColor surfaceContainerHighest READ surfaceContainerHighest NOTIFY changed)
    Q_PROPERTY(QColor onSurfaceVariant READ onSurfaceVariant NOTIFY changed)
    Q_PROPERTY(QColor outline READ outline NOTIFY changed)
    Q_PROPERTY(QColor outlineVariant READ outlineVariant NOTIFY changed)
    Q_PROPERTY(QColor inverseSurface READ inverseSurface NOTIFY changed)
    Q_PROPERTY(QColor onInverseSurface READ onInverseSurface NOTIFY changed)
    Q_PROPERTY(QColor background READ background NOTIFY changed)
    Q_PROPERTY(QColor card READ card NOTIFY changed)
    Q_PROPERTY(QColor correct READ correct NOTIFY changed)
    Q_PROPERTY(QColor success READ success NOTIFY changed)
    Q_PROPERTY(QColor scrim READ scrim NOTIFY changed)
    Q_PROPERTY(QString uiFamily READ uiFamily CONSTANT)
    Q_PROPERTY(QString kanjiFamily READ kanjiFamily CONSTANT)
public:
    // The palette filter is installed only if the application object already exists; without it,
    // later palette changes would go unnoticed.
    explicit ThemeState(QObject *parent = nullptr);

    void setMode(AppThemeMode mode);
    // Recorded even while the mode is light or dark, so a return to system uses the latest
    // platform brightness.
    void setPlatformDark(bool dark);
    AppThemeMode mode() const { return mode_; }
    // The brightness the theme is heading to (the animation's end).
    bool dark() const { return target_.dark; }
    // A reference into this object: its contents change as the animation runs, so copy it to keep
    // the colours of one moment.
    const ColorScheme &current() const { return current_; }
    bool animating() const { return anim_.state() == QAbstractAnimation::Running; }

    // The colour getters read current_, so during a change they can return blends found in neither
    // scheme.
    QColor primary() const { return current_.primary; }
    QColor onPrimary() const { return current_.onPrimary; }
    QColor primaryContainer() const { return current_.primaryContainer; }
    QColor onPrimaryContainer() const { return current_.onPrimaryContainer; }
    QColor secondary() const { return current_.secondary; }
    QColor secondaryContainer() const { return current_.secondaryContainer; }
    QColor onSecondaryContainer() const { return current_.onSecondaryContainer; }
    QColor error() const { return current_.error; }
    QColor surface() const { return current_.surface; }
    QColor onSurface() const { return current_.onSurface; }
    QColor surfaceContainerHighest() const { return current_.surfaceContainerHighest; }
    QColor onSurfaceVariant() const { return current_.onSurfaceVariant; }
    QColor outline() const { return current_.outline; }
    QColor outlineVariant() const { return current_.outlineVariant; }
    QColor inverseSurface() const { return current_.inverseSurface; }
    QColor onInverseSurface() const { return current_.onInverseSurface; }
    QColor background() const { return current_.background; }
    QColor card() const { return current_.card; }
    QColor correct() const { return current_.correct; }
    QColor success() const { return current_.success; }
    QColor scrim() const { return current_.scrim; }
    // Fonts must be available under exactly these family names, or Qt substitutes another.
    QString uiFamily() const { return QStringLiteral("NotoSansJP"); }
    QString kanjiFamily() const { return QStringLiteral("NotoSerifJP"); }

    // Whether the platform prefers a dark appearance (read from the application palette).
    static bool platformPrefersDark();

protected:
    // Follows the platform's appearance while the program runs (a new application palette).
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    // Emitted on animation ticks as well as at the start of a change, so slots connected to it run
    // many times per switch.
    void changed();

private:
    // Does nothing when the resolved brightness is already the target and no animation runs: going
    // from system to dark on a dark platform changes mode_ but no colour.
    void retarget();
    AppThemeMode mode_ = AppThemeMode::system;
    bool platformDark_ = false;
    // A copy of current_ taken when a change starts, so not necessarily a pure light or dark
    // scheme.
    ColorScheme from_;
    ColorScheme target_;
    ColorScheme current_;
    // Animates the mixing weight from 0 to 1 rather than a colour, so one animation drives all the
    // roles in step.
    QVariantAnimation anim_;
};

// The learner's display settings as every view sees them.
class DisplaySettings : public QObject {
    Q_OBJECT
    Q_PROPERTY(double japaneseFontScale READ japaneseFontScale NOTIFY changed)
    Q_PROPERTY(bool reduceAnimations READ reduceAnimations NOTIFY changed)
    Q_PROPERTY(bool platformDisablesAnimations READ platformDisablesAnimations WRITE
                   setPlatformDisablesAnimations NOTIFY changed)
public:
    using QObject::QObject;
    // Notifies only when a value changed.
    void apply(double japaneseFontScale, bool reduceAnimations);
    double japaneseFontScale() const { return scale_; }
    // The learner's setting or the platform's disable-animations flag.
    bool reduceAnimations() const { return reduce_ || platformFlag_; }
    // The platform's flag alone, whereas reduceAnimations also counts the learner's choice.
    bool platformDisablesAnimations() const { return platformFlag_; }
    void setPlatformDisablesAnimations(bool on);

    // With either flag set, 300 becomes 0; otherwise ms comes back unchanged.
    Q_INVOKABLE int animationDuration(int ms) const {
        return mirelto::animationDuration(ms, reduce_, platformFlag_);
    }
    // Pixel size of a Japanese glyph asked for at `size`.
    Q_INVOKABLE double kanjiSize(double size) const { return kanjiPixelSize(size, scale_); }

signals:
    void changed();

private:
    // A factor, not a size: at 1.5, a glyph asked for at 20 gets 30 pixels.
    double scale_ = 1.0;
    // Kept apart from the platform's flag, so clearing one leaves the other in force.
    bool reduce_ = false;
    bool platformFlag_ = false;
};

}  // namespace mirelto
