#pragma once

#include <QObject>
#include <QString>

namespace mirelto {

// Italian plural rule: "one" for exactly 1, "other" for every other count.
enum class PluralCategory { one, other };
PluralCategory italianPluralCategory(qint64 n);

// The message catalogue: the program's title and every text that takes a value. Plain texts stand
// at their call sites. Reachable from QML as the singleton `AppLocalizations`.
class AppLocalizations : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString localeName READ localeName CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString kanaRulesIntro READ kanaRulesIntro CONSTANT)
    Q_PROPERTY(QString kanaRulesReadWord READ kanaRulesReadWord CONSTANT)
public:
    using QObject::QObject;
    virtual QString localeName() const = 0;
    virtual QString title() const = 0;
    virtual QString kanaRulesIntro() const = 0;
    virtual QString kanaRulesReadWord() const = 0;

    Q_INVOKABLE virtual QString aboutVersion(const QString &version, const QString &build) const = 0;
    Q_INVOKABLE virtual QString backupPreviewExportedAt(const QString &date) const = 0;
    Q_INVOKABLE virtual QString backupPreviewSchema(int n) const = 0;
    Q_INVOKABLE virtual QString composeProgress(int n) const = 0;
    Q_INVOKABLE virtual QString intrusionBestStreakValue(int n) const = 0;
    Q_INVOKABLE virtual QString intrusionCorrectAnswer(const QString &kanji) const = 0;
    Q_INVOKABLE virtual QString intrusionScore(int correct, int total) const = 0;
    Q_INVOKABLE virtual QString intrusionSeconds(int n) const = 0;
    Q_INVOKABLE virtual QString intrusionStreak(int n) const = 0;
    Q_INVOKABLE virtual QString kanaIntrusionCorrectAnswer(const QString &kana) const = 0;
    Q_INVOKABLE virtual QString kanjiNextReview(const QString &date) const = 0;
    Q_INVOKABLE virtual QString kanjiShowAllVocabularies(int n) const = 0;
    Q_INVOKABLE virtual QString kanjiStampObtainedAt(const QString &date) const = 0;
    Q_INVOKABLE virtual QString kanjiStrokes(int n) const = 0;
    Q_INVOKABLE virtual QString onboardingGridKnown(int n) const = 0;
    Q_INVOKABLE virtual QString onboardingLevelOption(int level) const = 0;
    Q_INVOKABLE virtual QString onboardingLevelChip(int level) const = 0;
    Q_INVOKABLE virtual QString onboardingTestLevelProgress(int i, int n) const = 0;
    Q_INVOKABLE virtual QString onboardingTestLevelTitle(int level) const = 0;
    Q_INVOKABLE virtual QString onboardingVerifyProgress(int i, int n) const = 0;
    Q_INVOKABLE virtual QString readingRaceCorrectAnswer(const QString &answer) const = 0;
    Q_INVOKABLE virtual QString readingRaceKanjiQuestion(const QString &kanji) const = 0;
    Q_INVOKABLE virtual QString readWordCanonical(const QString &romaji) const = 0;
    Q_INVOKABLE virtual QString readWordKanji(const QString &word) const = 0;
    Q_INVOKABLE virtual QString readWordProgress(int i, int n) const = 0;
    Q_INVOKABLE virtual QString semKana(const QString &kana, const QString &romaji) const = 0;
    Q_INVOKABLE virtual QString semKanaRowStamp(const QString &row, const QString &system) const = 0;
    Q_INVOKABLE virtual QString semKanaRowStampObtained(const QString &row, const QString &system,
                                                        const QString &date) const = 0;
    Q_INVOKABLE virtual QString semKanaStatus(const QString &kana, const QString &romaji,
                                              const QString &status) const = 0;
    Q_INVOKABLE virtual QString semKanji(const QString &literal) const = 0;
    Q_INVOKABLE virtual QString semStamp(const QString &literal) const = 0;
    Q_INVOKABLE virtual QString semStampObtained(const QString &literal, const QString &date) const = 0;
    Q_INVOKABLE virtual QString sessionAnswerWas(const QString &answer) const = 0;
    Q_INVOKABLE virtual QString sessionSelfRated(const QString &rating) const = 0;
    Q_INVOKABLE virtual QString settingsLastExport(const QString &date) const = 0;
    Q_INVOKABLE virtual QString stampsItemTooltip(const QString &name, const QString &date) const = 0;
    Q_INVOKABLE virtual QString stampsLevelCount(int got, int total) const = 0;
    Q_INVOKABLE virtual QString stampsProgress(int got, int total) const = 0;
    Q_INVOKABLE virtual QString streakDaysValue(int n) const = 0;
    Q_INVOKABLE virtual QString streakJolliesValue(int n) const = 0;
    Q_INVOKABLE virtual QString todayDueCount(int n) const = 0;
    Q_INVOKABLE virtual QString todayExamCountdown(int n) const = 0;
    Q_INVOKABLE virtual QString todayNewCount(int n) const = 0;
    Q_INVOKABLE virtual QString todayProgressLabel(int answered, int total) const = 0;
    Q_INVOKABLE virtual QString updateAvailableTitle(const QString &version) const = 0;
    Q_INVOKABLE virtual QString updateDownloading(int percent) const = 0;
    Q_INVOKABLE virtual QString updateInstalledVersion(const QString &label) const = 0;
    Q_INVOKABLE virtual QString updateLastCheck(const QString &date) const = 0;
    Q_INVOKABLE virtual QString updateResultAvailable(const QString &version) const = 0;
    Q_INVOKABLE virtual QString updateResultUpToDate(const QString &version) const = 0;
    Q_INVOKABLE virtual QString updateWithSize(int mb) const = 0;

    // The catalogue for the program's one locale (Italian). Every screen asks here.
    static const AppLocalizations &of();
    // Whether a locale (language code, e.g. "it", "it_IT", "en") is supported; only Italian.
    static bool isSupported(const QString &locale);
    // The catalogue of a locale; any language but Italian fails with an ArgumentError.
    static const AppLocalizations &load(const QString &locale);
};

class AppLocalizationsIt : public AppLocalizations {
    Q_OBJECT
public:
    using AppLocalizations::AppLocalizations;
    QString localeName() const override { return QStringLiteral("it"); }
    QString title() const override { return QStringLiteral("Mirelto"); }
    QString kanaRulesIntro() const override;
    QString kanaRulesReadWord() const override;

    QString aboutVersion(const QString &version, const QString &build) const override;
    QString backupPreviewExportedAt(const QString &date) const override;
    QString backupPreviewSchema(int n) const override;
    QString composeProgress(int n) const override;
    QString intrusionBestStreakValue(int n) const override;
    QString intrusionCorrectAnswer(const QString &kanji) const override;
    QString intrusionScore(int correct, int total) const override;
    QString intrusionSeconds(int n) const override;
    QString intrusionStreak(int n) const override;
    QString kanaIntrusionCorrectAnswer(const QString &kana) const override;
    QString kanjiNextReview(const QString &date) const override;
    QString kanjiShowAllVocabularies(int n) const override;
    QString kanjiStampObtainedAt(const QString &date) const override;
    QString kanjiStrokes(int n) const override;
    QString onboardingGridKnown(int n) const override;
    QString onboardingLevelOption(int level) const override;
    QString onboardingLevelChip(int level) const override;
    QString onboardingTestLevelProgress(int i, int n) const override;
    QString onboardingTestLevelTitle(int level) const override;
    QString onboardingVerifyProgress(int i, int n) const override;
    QString readingRaceCorrectAnswer(const QString &answer) const override;
    QString readingRaceKanjiQuestion(const QString &kanji) const override;
    QString readWordCanonical(const QString &romaji) const override;
    QString readWordKanji(const QString &word) const override;
    QString readWordProgress(int i, int n) const override;
    QString semKana(const QString &kana, const QString &romaji) const override;
    QString semKanaRowStamp(const QString &row, const QString &system) const override;
    QString semKanaRowStampObtained(const QString &row, const QString &system,
                                    const QString &date) const override;
    QString semKanaStatus(const QString &kana, const QString &romaji,
                          const QString &status) const override;
    QString semKanji(const QString &literal) const override;
    QString semStamp(const QString &literal) const override;
    QString semStampObtained(const QString &literal, const QString &date) const override;
    QString sessionAnswerWas(const QString &answer) const override;
    QString sessionSelfRated(const QString &rating) const override;
    QString settingsLastExport(const QString &date) const override;
    QString stampsItemTooltip(const QString &name, const QString &date) const override;
    QString stampsLevelCount(int got, int total) const override;
    QString stampsProgress(int got, int total) const override;
    QString streakDaysValue(int n) const override;
    QString streakJolliesValue(int n) const override;
    QString todayDueCount(int n) const override;
    QString todayExamCountdown(int n) const override;
    QString todayNewCount(int n) const override;
    QString todayProgressLabel(int answered, int total) const override;
    QString updateAvailableTitle(const QString &version) const override;
    QString updateDownloading(int percent) const override;
    QString updateInstalledVersion(const QString &label) const override;
    QString updateLastCheck(const QString &date) const override;
    QString updateResultAvailable(const QString &version) const override;
    QString updateResultUpToDate(const QString &version) const override;
    QString updateWithSize(int mb) const override;
};

}  // namespace mirelto
