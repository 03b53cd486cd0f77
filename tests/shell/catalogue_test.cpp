// The Italian catalogue: plural forms, fixed numbers, the supported locale.
#include "l10n/app_localizations.h"

#include "domain/errors.h"

#include <gtest/gtest.h>

using namespace mirelto;

TEST(Catalogue, PluralFormsFollowTheItalianRule) {
    const auto &l = AppLocalizations::of();
    struct Case {
        int n;
        const char *streak, *best, *days;
    };
    const std::vector<Case> cases = {
        {0, "Nessuna di fila", "0 di fila", "0 giorni"},
        {1, "1 di fila", "1 di fila", "1 giorno"},
        {2, "2 di fila", "2 di fila", "2 giorni"},
        {21, "21 di fila", "21 di fila", "21 giorni"},
        {1000, "1000 di fila", "1000 di fila", "1000 giorni"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(l.intrusionStreak(c.n), QString::fromUtf8(c.streak)) << c.n;
        EXPECT_EQ(l.intrusionBestStreakValue(c.n), QString::fromUtf8(c.best)) << c.n;
        EXPECT_EQ(l.streakDaysValue(c.n), QString::fromUtf8(c.days)) << c.n;
    }
    EXPECT_EQ(italianPluralCategory(1), PluralCategory::one);
    EXPECT_EQ(italianPluralCategory(0), PluralCategory::other);
}

TEST(Catalogue, MessagesWithValues) {
    const auto &l = AppLocalizations::of();
    EXPECT_EQ(l.title(), "Mirelto");
    EXPECT_EQ(l.localeName(), "it");
    EXPECT_EQ(l.composeProgress(3), "Kanji 3 di 8");
    EXPECT_EQ(l.streakJolliesValue(1), "1 di 2");
    EXPECT_EQ(l.updateDownloading(7), QString::fromUtf8("Download… 7%"));
    EXPECT_EQ(l.aboutVersion("1.2.0", "7"), "Versione 1.2.0 (build 7)");
    EXPECT_EQ(l.onboardingLevelChip(5), "N5");
    EXPECT_EQ(l.onboardingLevelOption(5), l.onboardingLevelChip(5));
    EXPECT_EQ(l.semKanaRowStampObtained("ka", "hiragana", "1 gennaio 2026"),
              "Timbro della riga ka (hiragana), ottenuto il 1 gennaio 2026");
    EXPECT_EQ(l.stampsItemTooltip("日", "3 marzo"), QString::fromUtf8("Timbro di 日 · 3 marzo"));
    EXPECT_EQ(l.updateResultUpToDate("1.0.0"), QString::fromUtf8("Hai già l'ultima versione (1.0.0)"));
    EXPECT_EQ(l.todayProgressLabel(12345, 20000), "12345 di 20000") << "no digit grouping";
    EXPECT_EQ(l.intrusionScore(-1, 3), "Giuste: -1 di 3");
}

TEST(Catalogue, OnlyItalianIsSupported) {
    EXPECT_TRUE(AppLocalizations::isSupported("it"));
    EXPECT_TRUE(AppLocalizations::isSupported("it_IT"));
    EXPECT_FALSE(AppLocalizations::isSupported("en"));
    EXPECT_FALSE(AppLocalizations::isSupported("de_DE"));
    EXPECT_EQ(AppLocalizations::load("it").localeName(), "it");
    try {
        AppLocalizations::load("en_US");
        FAIL() << "English must be refused";
    } catch (const ArgumentError &e) {
        EXPECT_TRUE(e.message().contains("en_US"));
    }
}
