#pragma once

// What the update card and the settings section show, built from the controller's state: pure
// functions, so that every text and every rule of the two views is checked without a window.

#include "app/providers/app_version.h"
#include "features/update/update_controller.h"

#include <QString>

#include <optional>

namespace mirelto {

// Where a card stands: the Today screen offers "Ignora" and shows only an offered release; the
// settings section never offers "Ignora" and keeps an ignored release in sight.
enum class UpdateCardPlacement { today, settings };

struct UpdateCardModel {
    bool shown = false;
    QString title;
    std::optional<QString> noteLine;
    bool showIgnore = false;
    bool showAppImageHint = false;
    QString page;
    bool operator==(const UpdateCardModel &) const = default;
};

std::optional<ReleaseInfo> shownRelease(const UpdateState &state, bool includeIgnored);
UpdateCardModel updateCardModel(const std::optional<UpdateState> &state, UpdateCardPlacement placement,
                                const std::optional<QString> &appImagePath);

// "Versione installata: 1.2.0 (build 7)", or "—" after the colon while the version is unknown.
QString installedVersionLine(const std::optional<AppVersionInfo> &info);
// "Ultima verifica: mai", or the local medium date and the time: "gio 31 dic, 10:00".
QString lastCheckLine(const std::optional<Instant> &lastCheck);
// The installed version named in the up-to-date message: trimmed, "—" when unknown.
QString installedVersionName(const std::optional<AppVersionInfo> &info);

struct CheckResultTexts {
    QString line;
    QString snackBar;
};
CheckResultTexts checkResultTexts(const UpdateCheckResult &result, const std::optional<AppVersionInfo> &info);

// The link under the installer's actions: "Apri la pagina di Mirelto su mirelto.app".
QString releasePageLinkText();

}  // namespace mirelto
