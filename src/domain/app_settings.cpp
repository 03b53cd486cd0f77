/*
 * Converts theme modes to and from their stored names, and builds changed copies of the settings
 * while leaving the source untouched. Reading a name compares it with the output of the function
 * that writes it, so the two directions stay in step.
 */
#include "domain/app_settings.h"

namespace mirelto {

QString appThemeModeName(AppThemeMode m) {
    switch (m) {
    case AppThemeMode::system: return QStringLiteral("system");
    case AppThemeMode::light: return QStringLiteral("light");
    case AppThemeMode::dark: return QStringLiteral("dark");
    }
    return QStringLiteral("system");
}

// An absent or unknown name, "Dark" with a capital included, gives system instead of failing.
AppThemeMode appThemeModeFromStorage(const std::optional<QString> &value) {
    if (!value) return AppThemeMode::system;
    for (AppThemeMode m : {AppThemeMode::system, AppThemeMode::light, AppThemeMode::dark})
        if (appThemeModeName(m) == *value) return m;
    return AppThemeMode::system;
}

QString toString(AppThemeMode m) { return QStringLiteral("AppThemeMode.") + appThemeModeName(m); }

AppSettings AppSettings::copyWith(const Changes &c) const {
    AppSettings s = *this;
    if (c.targetLevel) s.targetLevel = *c.targetLevel;
    if (c.examDate) s.examDate = c.examDate;
    // Must follow the assignment above, so that clearing wins when a change carries both a date
    // and the flag.
    if (c.clearExamDate) s.examDate.reset();
    if (c.dailyMinutes) s.dailyMinutes = *c.dailyMinutes;
    if (c.themeMode) s.themeMode = *c.themeMode;
    if (c.japaneseFontScale) s.japaneseFontScale = *c.japaneseFontScale;
    if (c.onboardingCompleted) s.onboardingCompleted = *c.onboardingCompleted;
    if (c.contentVersion) s.contentVersion = c.contentVersion;
    if (c.reduceAnimations) s.reduceAnimations = *c.reduceAnimations;
    if (c.kanaScope) s.kanaScope = *c.kanaScope;
    if (c.lastExportAt) s.lastExportAt = c.lastExportAt;
    return s;
}

}  // namespace mirelto
