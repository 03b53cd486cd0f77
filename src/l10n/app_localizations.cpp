#include "l10n/app_localizations.h"

#include "domain/errors.h"

#include <QLocale>

namespace mirelto {

namespace {
// Plain decimal digits, no grouping.
QString num(qint64 n) { return QString::number(n); }
}  // namespace

PluralCategory italianPluralCategory(qint64 n) {
    return n == 1 ? PluralCategory::one : PluralCategory::other;
}

const AppLocalizations &AppLocalizations::of() {
    static const AppLocalizationsIt it;
    return it;
}

bool AppLocalizations::isSupported(const QString &locale) {
    // QLocale maps deprecated codes ("iw" → Hebrew, …) to their current language.
    return QLocale(locale).language() == QLocale::Italian;
}

const AppLocalizations &AppLocalizations::load(const QString &locale) {
    if (!isSupported(locale))
        throw ArgumentError(QStringLiteral("locale"),
                            QStringLiteral("Lingua non supportata: ") + locale, locale);
    return of();
}

QString AppLocalizationsIt::kanaRulesIntro() const {
    return QStringLiteral("Cinque regole per leggere le parole scritte in kana. Gli esempi sono "
                          "parole N5 del database.");
}
QString AppLocalizationsIt::kanaRulesReadWord() const { return QStringLiteral("Gioca con le parole"); }

QString AppLocalizationsIt::aboutVersion(const QString &v, const QString &b) const {
    return QStringLiteral("Versione ") + v + QStringLiteral(" (build ") + b + QStringLiteral(")");
}
QString AppLocalizationsIt::backupPreviewExportedAt(const QString &d) const {
    return QStringLiteral("Esportato il ") + d;
}
QString AppLocalizationsIt::backupPreviewSchema(int n) const {
    return QStringLiteral("Versione del formato: ") + num(n);
}
QString AppLocalizationsIt::composeProgress(int n) const {
    return QStringLiteral("Kanji ") + num(n) + QStringLiteral(" di 8");
}
QString AppLocalizationsIt::intrusionBestStreakValue(int n) const {
    if (italianPluralCategory(n) == PluralCategory::one) return QStringLiteral("1 di fila");
    return num(n) + QStringLiteral(" di fila");
}
QString AppLocalizationsIt::intrusionCorrectAnswer(const QString &k) const {
    return QStringLiteral("Il kanji giusto era ") + k + QStringLiteral(".");
}
QString AppLocalizationsIt::intrusionScore(int c, int t) const {
    return QStringLiteral("Giuste: ") + num(c) + QStringLiteral(" di ") + num(t);
}
QString AppLocalizationsIt::intrusionSeconds(int n) const { return num(n) + QStringLiteral(" s"); }
QString AppLocalizationsIt::intrusionStreak(int n) const {
    if (n == 0) return QStringLiteral("Nessuna di fila");
    return intrusionBestStreakValue(n);
}
QString AppLocalizationsIt::kanaIntrusionCorrectAnswer(const QString &k) const {
    return QStringLiteral("Il kana giusto era ") + k + QStringLiteral(".");
}
QString AppLocalizationsIt::kanjiNextReview(const QString &d) const {
    return QStringLiteral("Prossimo ripasso: ") + d;
}
QString AppLocalizationsIt::kanjiShowAllVocabularies(int n) const {
    return QStringLiteral("Mostra tutti (") + num(n) + QStringLiteral(")");
}
QString AppLocalizationsIt::kanjiStampObtainedAt(const QString &d) const {
    return QStringLiteral("Ottenuto il ") + d;
}
QString AppLocalizationsIt::kanjiStrokes(int n) const { return num(n) + QStringLiteral(" tratti"); }
QString AppLocalizationsIt::onboardingGridKnown(int n) const {
    return num(n) + QStringLiteral(" kanji segnati");
}
QString AppLocalizationsIt::onboardingLevelOption(int level) const {
    return QStringLiteral("N") + num(level);
}
QString AppLocalizationsIt::onboardingLevelChip(int level) const { return onboardingLevelOption(level); }
QString AppLocalizationsIt::onboardingTestLevelProgress(int i, int n) const {
    return QStringLiteral("Livello ") + num(i) + QStringLiteral(" di ") + num(n);
}
QString AppLocalizationsIt::onboardingTestLevelTitle(int level) const {
    return QStringLiteral("Kanji di livello N") + num(level);
}
QString AppLocalizationsIt::onboardingVerifyProgress(int i, int n) const {
    return num(i) + QStringLiteral(" di ") + num(n);
}
QString AppLocalizationsIt::readingRaceCorrectAnswer(const QString &a) const {
    return QStringLiteral("La risposta giusta era ") + a + QStringLiteral(".");
}
QString AppLocalizationsIt::readingRaceKanjiQuestion(const QString &k) const {
    return QStringLiteral("Quale di queste è una lettura di ") + k + QStringLiteral("?");
}
QString AppLocalizationsIt::readWordCanonical(const QString &r) const {
    return QStringLiteral("Trascrizione: ") + r;
}
QString AppLocalizationsIt::readWordKanji(const QString &w) const {
    return QStringLiteral("Parola in kanji: ") + w;
}
QString AppLocalizationsIt::readWordProgress(int i, int n) const {
    return QStringLiteral("Parola ") + num(i) + QStringLiteral(" di ") + num(n);
}
QString AppLocalizationsIt::semKana(const QString &kana, const QString &romaji) const {
    return QStringLiteral("Kana ") + kana + QStringLiteral(", ") + romaji;
}
QString AppLocalizationsIt::semKanaRowStamp(const QString &row, const QString &system) const {
    return QStringLiteral("Timbro della riga ") + row + QStringLiteral(" (") + system + QStringLiteral(")");
}
QString AppLocalizationsIt::semKanaRowStampObtained(const QString &row, const QString &system,
                                                    const QString &date) const {
    return semKanaRowStamp(row, system) + QStringLiteral(", ottenuto il ") + date;
}
QString AppLocalizationsIt::semKanaStatus(const QString &kana, const QString &romaji,
                                          const QString &status) const {
    return semKana(kana, romaji) + QStringLiteral(", ") + status;
}
QString AppLocalizationsIt::semKanji(const QString &l) const { return QStringLiteral("Kanji ") + l; }
QString AppLocalizationsIt::semStamp(const QString &l) const {
    return QStringLiteral("Timbro del kanji ") + l;
}
QString AppLocalizationsIt::semStampObtained(const QString &l, const QString &d) const {
    return semStamp(l) + QStringLiteral(", ottenuto il ") + d;
}
QString AppLocalizationsIt::sessionAnswerWas(const QString &a) const {
    return QStringLiteral("Risposta: ") + a;
}
QString AppLocalizationsIt::sessionSelfRated(const QString &r) const {
    return QStringLiteral("Hai scelto: ") + r;
}
QString AppLocalizationsIt::settingsLastExport(const QString &d) const {
    return QStringLiteral("Ultima esportazione: ") + d;
}
QString AppLocalizationsIt::stampsItemTooltip(const QString &name, const QString &d) const {
    return QStringLiteral("Timbro di ") + name + QStringLiteral(" · ") + d;
}
QString AppLocalizationsIt::stampsLevelCount(int got, int total) const {
    return QStringLiteral("Ottenuti ") + num(got) + QStringLiteral(" / ") + num(total);
}
QString AppLocalizationsIt::stampsProgress(int got, int total) const {
    return QStringLiteral("Timbri ottenuti: ") + num(got) + QStringLiteral(" su ") + num(total);
}
QString AppLocalizationsIt::streakDaysValue(int n) const {
    if (italianPluralCategory(n) == PluralCategory::one) return QStringLiteral("1 giorno");
    return num(n) + QStringLiteral(" giorni");
}
QString AppLocalizationsIt::streakJolliesValue(int n) const { return num(n) + QStringLiteral(" di 2"); }
QString AppLocalizationsIt::todayDueCount(int n) const { return num(n) + QStringLiteral(" in scadenza"); }
QString AppLocalizationsIt::todayExamCountdown(int n) const {
    return num(n) + QStringLiteral(" giorni all'esame");
}
QString AppLocalizationsIt::todayNewCount(int n) const { return num(n) + QStringLiteral(" nuovi oggi"); }
QString AppLocalizationsIt::todayProgressLabel(int a, int t) const {
    return num(a) + QStringLiteral(" di ") + num(t);
}
QString AppLocalizationsIt::updateAvailableTitle(const QString &v) const {
    return QStringLiteral("È disponibile la versione ") + v;
}
QString AppLocalizationsIt::updateDownloading(int p) const {
    return QStringLiteral("Download… ") + num(p) + QStringLiteral("%");
}
QString AppLocalizationsIt::updateInstalledVersion(const QString &l) const {
    return QStringLiteral("Versione installata: ") + l;
}
QString AppLocalizationsIt::updateLastCheck(const QString &d) const {
    return QStringLiteral("Ultima verifica: ") + d;
}
QString AppLocalizationsIt::updateResultAvailable(const QString &v) const {
    return QStringLiteral("Disponibile la versione ") + v;
}
QString AppLocalizationsIt::updateResultUpToDate(const QString &v) const {
    return QStringLiteral("Hai già l'ultima versione (") + v + QStringLiteral(")");
}
QString AppLocalizationsIt::updateWithSize(int mb) const {
    return QStringLiteral("Aggiorna (") + num(mb) + QStringLiteral(" MB)");
}

}  // namespace mirelto
