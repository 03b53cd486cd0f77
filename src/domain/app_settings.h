#pragma once

#include "domain/instant.h"
#include "domain/kana_scope.h"

#include <QString>

#include <optional>

namespace mirelto {

// Light, dark or follow the platform; stored by name.
enum class AppThemeMode { system, light, dark };
QString appThemeModeName(AppThemeMode m);
AppThemeMode appThemeModeFromStorage(const std::optional<QString> &value);  // else system
QString toString(AppThemeMode m);  // "AppThemeMode.dark"

// Static configuration checks.
struct AppConfig {
    static bool isValidTargetLevel(int level) { return level >= 1 && level <= 5; }
};

// The learner's settings as one immutable value.
struct AppSettings {
    int targetLevel = 2;
    std::optional<Instant> examDate;  // only its local date counts
    int dailyMinutes = 20;
    AppThemeMode themeMode = AppThemeMode::system;
    double japaneseFontScale = 1.0;
    bool onboardingCompleted = false;
    std::optional<QString> contentVersion;
    bool reduceAnimations = false;
    KanaScope kanaScope = KanaScope::none;
    std::optional<Instant> lastExportAt;
    Instant createdAt;

    // Named-argument copy: every given field replaces its value. `clearExamDate` empties the
    // exam date whatever `examDate` says; contentVersion and lastExportAt can't be emptied.
    struct Changes {
        std::optional<int> targetLevel{};
        std::optional<Instant> examDate{};
        bool clearExamDate = false;
        std::optional<int> dailyMinutes{};
        std::optional<AppThemeMode> themeMode{};
        std::optional<double> japaneseFontScale{};
        std::optional<bool> onboardingCompleted{};
        std::optional<QString> contentVersion{};
        std::optional<bool> reduceAnimations{};
        std::optional<KanaScope> kanaScope{};
        std::optional<Instant> lastExportAt{};
    };
    AppSettings copyWith(const Changes &c) const;
};

}  // namespace mirelto
