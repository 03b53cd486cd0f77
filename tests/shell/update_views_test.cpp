// What the update card and the settings section show for a given controller state.
#include "features/update/update_views.h"

#include <gtest/gtest.h>

using namespace mirelto;

namespace {

// `page` follows from the version. Without `notes` the text is empty, which the card test expects
// to give no note line.
ReleaseInfo release(const QString &version, bool critical = false, const QString &notes = {}) {
    ReleaseInfo r;
    r.version = version;
    r.page = QStringLiteral("https://mirelto.app/release/") + version;
    r.notes = notes;
    r.critical = critical;
    return r;
}

// The placements differ in which field of the state counts: `available` is enough for a card on
// Today, while the settings also show a release found only in `latestRelease`, which is how an
// ignored one looks here. The ignore button is expected on Today alone, and not for a critical
// release.
TEST(UpdateCardModel, WhichReleaseAndWhichButtonsPerPlacement) {
    const ReleaseInfo offered = release(QStringLiteral("1.3.0"), false, QStringLiteral("---\n# **Giochi**"));
    const ReleaseInfo ignored = release(QStringLiteral("1.3.0"));
    const ReleaseInfo critical = release(QStringLiteral("2.0.0"), true);
    struct Case {
        const char *name;
        UpdateState state;
        UpdateCardPlacement placement;
        // Unset and set but empty are separate cases, and neither gives the hint; a non-empty path
        // does.
        std::optional<QString> appImage;
        bool shown;
        QString title;
        // std::nullopt asks for no note line at all; an engaged empty string would not compare
        // equal.
        std::optional<QString> note;
        bool ignore;
        bool hint;
    };
    // The offered notes are a rule line followed by "# **Giochi**", and the card must show
    // "Giochi": the rule is skipped, the heading and bold marks are dropped. Where a row has `{}`,
    // an optional is unset and a QString is null, which equals an empty one.
    const Case cases[] = {
        {"nothing known", {}, UpdateCardPlacement::today, {}, false, {}, {}, false, false},
        {"offered on Today", {.available = offered, .latestRelease = offered}, UpdateCardPlacement::today, {}, true,
         QStringLiteral("È disponibile la versione 1.3.0"), QStringLiteral("Giochi"), true, false},
        {"offered in the settings", {.available = offered, .latestRelease = offered}, UpdateCardPlacement::settings,
         {}, true, QStringLiteral("È disponibile la versione 1.3.0"), QStringLiteral("Giochi"), false, false},
        {"ignored, on Today", {.latestRelease = ignored}, UpdateCardPlacement::today, {}, false, {}, {}, false, false},
        {"ignored, in the settings", {.latestRelease = ignored}, UpdateCardPlacement::settings, {}, true,
         QStringLiteral("È disponibile la versione 1.3.0"), std::nullopt, false, false},
        {"critical on Today", {.available = critical}, UpdateCardPlacement::today, {}, true,
         QStringLiteral("È disponibile la versione 2.0.0"), std::nullopt, false, false},
        {"AppImage path set", {.available = offered}, UpdateCardPlacement::today, QStringLiteral("/a/M.AppImage"),
         true, QStringLiteral("È disponibile la versione 1.3.0"), QStringLiteral("Giochi"), true, true},
        {"AppImage path empty", {.available = offered}, UpdateCardPlacement::today, QString(), true,
         QStringLiteral("È disponibile la versione 1.3.0"), QStringLiteral("Giochi"), true, false},
    };
    // EXPECT rather than ASSERT lets one run report every differing field, with the row's name
    // from the trace.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const UpdateCardModel m = updateCardModel(c.state, c.placement, c.appImage);
        EXPECT_EQ(m.shown, c.shown);
        EXPECT_EQ(m.title, c.title);
        EXPECT_EQ(m.noteLine, c.note);
        EXPECT_EQ(m.showIgnore, c.ignore);
        EXPECT_EQ(m.showAppImageHint, c.hint);
    }
    EXPECT_FALSE(updateCardModel(std::nullopt, UpdateCardPlacement::settings, {}).shown);  // still loading
}

TEST(UpdateSectionTexts, VersionLastCheckAndOutcomes) {
    // The blanks tell two texts apart: the installed line keeps them, while the up-to-date text
    // below shows (1.2.0) without them.
    const AppVersionInfo full{QStringLiteral(" 1.2.0 "), QStringLiteral("7")};
    // Without a build the line falls back to the dash, even though the version is known.
    const AppVersionInfo noBuild{QStringLiteral("1.2.0"), QString()};
    EXPECT_EQ(installedVersionLine(full), QStringLiteral("Versione installata:  1.2.0  (build 7)"));
    EXPECT_EQ(installedVersionLine(noBuild), QStringLiteral("Versione installata: —"));
    EXPECT_EQ(installedVersionLine(std::nullopt), QStringLiteral("Versione installata: —"));

    EXPECT_EQ(lastCheckLine(std::nullopt), QStringLiteral("Ultima verifica: mai"));
    // Local time of Italy: 23:30 UTC on 31 March is 01:30 on 1 April (summer time).
    EXPECT_EQ(lastCheckLine(utcInstant(2026, 3, 31, 23, 30)), QStringLiteral("Ultima verifica: mer 1 apr, 01:30"));

    const QString failed = QStringLiteral("Controllo non riuscito: verifica la connessione e riprova.");
    struct Case {
        UpdateCheckResult result;
        std::optional<AppVersionInfo> info;
        QString line, snack;
    };
    // An `updateAvailable` result that carries no release has nothing to name and must read as a
    // failure. An up-to-date result without version info still succeeds, with a dash in place of
    // the number.
    const Case cases[] = {
        {{UpdateCheckStatus::updateAvailable, release(QStringLiteral("1.3.0"))}, full,
         QStringLiteral("Disponibile la versione 1.3.0"), QStringLiteral("È disponibile la versione 1.3.0")},
        {{UpdateCheckStatus::upToDate, {}}, full, QStringLiteral("Hai già l'ultima versione (1.2.0)"),
         QStringLiteral("Hai già l'ultima versione (1.2.0)")},
        {{UpdateCheckStatus::upToDate, {}}, std::nullopt, QStringLiteral("Hai già l'ultima versione (—)"),
         QStringLiteral("Hai già l'ultima versione (—)")},
        {{UpdateCheckStatus::error, {}}, full, failed, failed},
        {{UpdateCheckStatus::updateAvailable, {}}, full, failed, failed},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        const CheckResultTexts t = checkResultTexts(c.result, c.info);
        EXPECT_EQ(t.line, c.line);
        EXPECT_EQ(t.snackBar, c.snack);
    }
    EXPECT_EQ(releasePageLinkText(), QStringLiteral("Apri la pagina di Mirelto su apps.mirelto.it"));
}

}  // namespace
