/*
 * Resolves the learner's mode and the platform's brightness into one target scheme and blends the
 * colours towards it. setMode() and setPlatformDark() both end in retarget(), which starts the
 * animation; its ticks rewrite current_ and emit changed(). DisplaySettings only stores its values
 * and notifies, with no animation of its own.
 */
#include "app/theme/theme_state.h"

#include <QEasingCurve>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

namespace mirelto {

ThemeState::ThemeState(QObject *parent) : QObject(parent) {
    platformDark_ = platformPrefersDark();
    // mode_ is still system here, so the platform alone picks the first scheme, and it shows
    // without a transition.
    target_ = schemeFor(platformDark_);
    current_ = target_;
    from_ = target_;
    anim_.setDuration(kThemeAnimationMs);
    anim_.setEasingCurve(QEasingCurve::Linear);
    anim_.setStartValue(0.0);
    anim_.setEndValue(1.0);
    connect(&anim_, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        current_ = mixSchemes(from_, target_, v.toDouble());
        emit changed();
    });
    if (qApp) qApp->installEventFilter(this);
}

bool ThemeState::eventFilter(QObject *watched, QEvent *event) {
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange)
        setPlatformDark(platformPrefersDark());
    return QObject::eventFilter(watched, event);
}

bool ThemeState::platformPrefersDark() {
    const QColor window = QGuiApplication::palette().color(QPalette::Window);
    return window.lightness() < 128;
}

void ThemeState::setMode(AppThemeMode mode) {
    if (mode == mode_) return;
    mode_ = mode;
    retarget();
}

void ThemeState::setPlatformDark(bool dark) {
    if (dark == platformDark_) return;
    platformDark_ = dark;
    retarget();
}

void ThemeState::retarget() {
    const bool dark = mode_ == AppThemeMode::dark || (mode_ == AppThemeMode::system && platformDark_);
    if (dark == target_.dark && !animating()) return;
    anim_.stop();
    // Starting from the colours on show, possibly half mixed, keeps an interrupted change from
    // jumping.
    from_ = current_;
    target_ = schemeFor(dark);
    anim_.start();
    // dark() has already flipped with target_, so its bindings need this before the colours
    // arrive.
    emit changed();
}

void DisplaySettings::apply(double japaneseFontScale, bool reduceAnimations) {
    if (japaneseFontScale == scale_ && reduceAnimations == reduce_) return;
    scale_ = japaneseFontScale;
    reduce_ = reduceAnimations;
    emit changed();
}

void DisplaySettings::setPlatformDisablesAnimations(bool on) {
    if (on == platformFlag_) return;
    platformFlag_ = on;
    emit changed();
}

}  // namespace mirelto
