// The Italian catalogue: plural forms, fixed numbers, the supported locale.
#include "l10n/app_localizations.h"

#include "domain/errors.h"

#include <gtest/gtest.h>

using namespace mirelto;

// Each number goes through three messages built on the same count, because they part ways at the
// edges: at 0 the current streak has its own wording, "Nessuna di fila", while the best streak
// keeps the digit, "0 di fila".
TEST(Catalogue, PluralFormsFollowTheItalianRule) {
    const auto &l = AppLocalizations::of();
    struct Case {
        int n;
        const char *streak, *best, *days;
    };
    // 21 is in the table because some languages decline it like 1, and Italian must not: it gives
    // "21 giorni". 1000 shows that the count is written without a thousands separator.
    const std::vector<Case> cases = {
        {0, "Nessuna di fila", "0 di fila", "0 giorni"},
        {1, "1 di fila", "1 di fila", "1 giorno"},
        {2, "2 di fila", "2 di fila", "2 giorni"},
        {21, "21 di fila", "21 di fila", "21 giorni"},
        {1000, "1000 di fila", "1000 di fila", "1000 giorni"},
    };
    // The expectations run once per row from the same lines, so the streamed count is what tells
    // which row failed.
    for (const auto &c : cases) {
        EXPECT_EQ(l.intrusionStreak(c.n), QString::fromUtf8(c.streak)) << c.n;
        EXPECT_EQ(l.intrusionBestStreakValue(c.n), QString::fromUtf8(c.best)) << c.n;
        EXPECT_EQ(l.streakDaysValue(c.n), QString::fromUtf8(c.days)) << c.n;
    }
    // Zero falls in the category "other", the same as 2 or 21. The special streak wording for 0
    // therefore cannot come from the category alone and has to be chosen on the number itself.
    EXPECT_EQ(italianPluralCategory(1), PluralCategory::one);
    EXPECT_EQ(italianPluralCategory(0), PluralCategory::other);
}

TEST(Catalogue, MessagesWithValues) {
    const auto &l = AppLocalizations::of();
    EXPECT_EQ(l.title(), "Mirelto");
    EXPECT_EQ(l.localeName(), "it");
    // Only the 3 is passed in. The total of 8 belongs to the message, so it has to change together
    // with the length of a compose round.
    EXPECT_EQ(l.composeProgress(3), "Kanji 3 di 8");
    // Here too the total is fixed in the text: the argument is the first number, and "di 2" comes
    // from the message.
    EXPECT_EQ(l.streakJolliesValue(1), "1 di 2");
    EXPECT_EQ(l.updateDownloading(7), QString::fromUtf8("Download… 7%"));
    EXPECT_EQ(l.aboutVersion("1.2.0", "7"), "Versione 1.2.0 (build 7)");
    EXPECT_EQ(l.onboardingLevelChip(5), "N5");
    // With the line above, this ties both messages to "N5"; changing the format of one without the
    // other fails here.
    EXPECT_EQ(l.onboardingLevelOption(5), l.onboardingLevelChip(5));
    EXPECT_EQ(l.semKanaRowStampObtained("ka", "hiragana", "1 gennaio 2026"),
              "Timbro della riga ka (hiragana), ottenuto il 1 gennaio 2026");
    EXPECT_EQ(l.stampsItemTooltip("日", "3 marzo"), QString::fromUtf8("Timbro di 日 · 3 marzo"));
    EXPECT_EQ(l.updateResultUpToDate("1.0.0"), QString::fromUtf8("Hai già l'ultima versione (1.0.0)"));
    // Italian number formatting would write 12.345, so a switch to locale-aware formatting shows
    // up here.
    EXPECT_EQ(l.todayProgressLabel(12345, 20000), "12345 di 20000") << "no digit grouping";
    // A negative value passes through as it is; the message does no clamping.
    EXPECT_EQ(l.intrusionScore(-1, 3), "Giuste: -1 di 3");
}

// Every message the screens of the program join from values, with the exact Italian text.
TEST(Catalogue, EveryMessageJoinsItsPiecesExactly) {
    const auto &l = AppLocalizations::of();
    // Shared sample values. A message with two arguments gets two different ones, such as 3 and
    // 80, so swapped placeholders change the text.
    const QString k = QString::fromUtf8("日");
    const QString d = QStringLiteral("3 marzo 2026");
    // The actual text is a finished QString, so every message has already been built when the
    // table is complete, before the first comparison runs.
    struct Case {
        QString actual;
        const char *expected;
    };
    const std::vector<Case> cases = {
        {l.backupPreviewExportedAt(d), "Esportato il 3 marzo 2026"},
        {l.backupPreviewSchema(4), "Versione del formato: 4"},
        {l.composeProgress(8), "Kanji 8 di 8"},
        {l.intrusionCorrectAnswer(k), "Il kanji giusto era 日."},
        {l.intrusionScore(3, 5), "Giuste: 3 di 5"},
        {l.intrusionSeconds(10), "10 s"},
        {l.kanaIntrusionCorrectAnswer(QString::fromUtf8("か")), "Il kana giusto era か."},
        {l.kanjiNextReview(d), "Prossimo ripasso: 3 marzo 2026"},
        {l.kanjiShowAllVocabularies(12), "Mostra tutti (12)"},
        {l.kanjiStampObtainedAt(d), "Ottenuto il 3 marzo 2026"},
        {l.kanjiStrokes(4), "4 tratti"},
        {l.onboardingGridKnown(0), "0 kanji segnati"},
        {l.onboardingTestLevelProgress(2, 5), "Livello 2 di 5"},
        {l.onboardingTestLevelTitle(3), "Kanji di livello N3"},
        {l.onboardingVerifyProgress(1, 10), "1 di 10"},
        {l.readingRaceCorrectAnswer(QString::fromUtf8("にち")), "La risposta giusta era にち."},
        {l.readingRaceKanjiQuestion(k), "Quale di queste è una lettura di 日?"},
        {l.readWordCanonical(QStringLiteral("sakura")), "Trascrizione: sakura"},
        {l.readWordKanji(QString::fromUtf8("桜")), "Parola in kanji: 桜"},
        {l.readWordProgress(1, 10), "Parola 1 di 10"},
        {l.semKana(QString::fromUtf8("か"), QStringLiteral("ka")), "Kana か, ka"},
        {l.semKanaRowStamp(QString::fromUtf8("か"), QStringLiteral("hiragana")),
         "Timbro della riga か (hiragana)"},
        {l.semKanaStatus(QString::fromUtf8("か"), QStringLiteral("ka"), QStringLiteral("nuovo")),
         "Kana か, ka, nuovo"},
        {l.semKanji(k), "Kanji 日"},
        {l.semStamp(k), "Timbro del kanji 日"},
        {l.semStampObtained(k, d), "Timbro del kanji 日, ottenuto il 3 marzo 2026"},
        {l.sessionAnswerWas(QString::fromUtf8("にち")), "Risposta: にち"},
        {l.sessionSelfRated(QStringLiteral("Bene")), "Hai scelto: Bene"},
        {l.settingsLastExport(d), "Ultima esportazione: 3 marzo 2026"},
        {l.stampsLevelCount(3, 80), "Ottenuti 3 / 80"},
        {l.stampsProgress(3, 80), "Timbri ottenuti: 3 su 80"},
        {l.streakJolliesValue(0), "0 di 2"},
        {l.todayDueCount(7), "7 in scadenza"},
        {l.todayExamCountdown(1), "1 giorni all'esame"},
        {l.todayNewCount(5), "5 nuovi oggi"},
        {l.updateAvailableTitle(QStringLiteral("1.3.0")), "È disponibile la versione 1.3.0"},
        {l.updateInstalledVersion(QStringLiteral("1.2.0 (build 7)")), "Versione installata: 1.2.0 (build 7)"},
        {l.updateLastCheck(d), "Ultima verifica: 3 marzo 2026"},
        {l.updateResultAvailable(QStringLiteral("1.3.0")), "Disponibile la versione 1.3.0"},
        {l.updateWithSize(42), "Aggiorna (42 MB)"},
        {l.kanaRulesIntro(),
         "Cinque regole per leggere le parole scritte in kana. Gli esempi sono parole N5 del database."},
        {l.kanaRulesReadWord(), "Gioca con le parole"},
    };
    // The expected texts hold kana, kanji and accented letters as UTF-8 bytes, hence the explicit
    // conversion. EXPECT_EQ lets the loop go on after a mismatch, so one run reports every wrong
    // message.
    for (const auto &c : cases) EXPECT_EQ(c.actual, QString::fromUtf8(c.expected));
}

TEST(Catalogue, OnlyItalianIsSupported) {
    EXPECT_TRUE(AppLocalizations::isSupported("it"));
    // A region after the language does not matter for Italian: "it" and "it_IT" are both accepted.
    EXPECT_TRUE(AppLocalizations::isSupported("it_IT"));
    EXPECT_FALSE(AppLocalizations::isSupported("en"));
    EXPECT_FALSE(AppLocalizations::isSupported("de_DE"));
    EXPECT_EQ(AppLocalizations::load("it").localeName(), "it");
    // The try block is used instead of EXPECT_THROW because the text of the error is checked as
    // well. FAIL() covers the case where load() returns normally, which would otherwise pass
    // unnoticed.
    try {
        AppLocalizations::load("en_US");
        FAIL() << "English must be refused";
    } catch (const ArgumentError &e) {
        // The error has to name the whole refused tag, region included, not just "en".
        EXPECT_TRUE(e.message().contains("en_US"));
    }
}
