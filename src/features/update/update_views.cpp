#include "features/update/update_views.h"

#include "features/update/update_providers.h"
#include "l10n/app_localizations.h"

#include <QLocale>

namespace mirelto {

namespace {
const QString kDash = QStringLiteral("—");
}

std::optional<ReleaseInfo> shownRelease(const UpdateState &state, bool includeIgnored) {
    if (state.available) return state.available;
    if (includeIgnored) return state.latestRelease;
    return std::nullopt;
}

UpdateCardModel updateCardModel(const std::optional<UpdateState> &state, UpdateCardPlacement placement,
                                const std::optional<QString> &appImagePath) {
    UpdateCardModel m;
    if (!state) return m;
    const bool allowIgnore = placement == UpdateCardPlacement::today;
    const bool includeIgnored = placement == UpdateCardPlacement::settings;
    const std::optional<ReleaseInfo> release = shownRelease(*state, includeIgnored);
    if (!release) return m;
    m.shown = true;
    m.title = AppLocalizations::of().updateAvailableTitle(release->version);
    m.noteLine = release->firstNoteLine();
    m.showIgnore = allowIgnore && !release->critical;
    m.showAppImageHint = appImagePath && !appImagePath->isEmpty();
    m.page = release->page;
    return m;
}

QString installedVersionLine(const std::optional<AppVersionInfo> &info) {
    return AppLocalizations::of().updateInstalledVersion(info && info->isComplete() ? info->label() : kDash);
}

QString lastCheckLine(const std::optional<Instant> &lastCheck) {
    if (!lastCheck) return QStringLiteral("Ultima verifica: mai");
    const QLocale it(QLocale::Italian, QLocale::Italy);
    const QDateTime local = toLocalDateTime(*lastCheck);
    return AppLocalizations::of().updateLastCheck(it.toString(local.date(), QStringLiteral("ddd d MMM")) +
                                                  QStringLiteral(", ") +
                                                  it.toString(local.time(), QStringLiteral("HH:mm")));
}

QString installedVersionName(const std::optional<AppVersionInfo> &info) {
    const QString v = info ? info->version.trimmed() : QString();
    return v.isEmpty() ? kDash : v;
}

CheckResultTexts checkResultTexts(const UpdateCheckResult &result, const std::optional<AppVersionInfo> &info) {
    const AppLocalizations &l = AppLocalizations::of();
    if (result.status == UpdateCheckStatus::updateAvailable && result.release)
        return {l.updateResultAvailable(result.release->version), l.updateAvailableTitle(result.release->version)};
    if (result.status == UpdateCheckStatus::upToDate) {
        const QString text = l.updateResultUpToDate(installedVersionName(info));
        return {text, text};
    }
    const QString failed = QStringLiteral("Controllo non riuscito: verifica la connessione e riprova.");
    return {failed, failed};
}

QString releasePageLinkText() { return QStringLiteral("Apri la pagina di Mirelto su ") + kProjectSiteDomain; }

}  // namespace mirelto
