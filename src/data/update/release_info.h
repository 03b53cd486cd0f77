#pragma once

// What the updater knows about a published release, and the rules every part of it shares: how
// a version text is read and compared, which package of a release applies, and which line of
// the release notes stands as its summary.

#include <nlohmann/json.hpp>

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace mirelto {

// The one package of a release that the phone installer may download.
struct ApkAsset {
    QString url;
    std::int64_t size = 0;
    QString sha256;
    bool operator==(const ApkAsset &) const = default;
};

// One release, as a verified manifest describes it. `url`, `size` and `sha256` are all present
// (a package was found) or all absent.
struct ReleaseInfo {
    QString version;  // trimmed, always major.minor.patch
    QString page;     // absolute https address of the release page
    QString notes;    // lightweight markup; empty when the manifest has none
    std::optional<QString> url;
    std::optional<std::int64_t> size;
    std::optional<QString> sha256;
    bool critical = false;

    std::optional<ApkAsset> apk() const;
    std::optional<QString> firstNoteLine() const;
    bool operator==(const ReleaseInfo &) const = default;
};

using VersionNumbers = std::array<std::int64_t, 3>;

// "V1.4.2", "1.4.2+17" and "1.4.2-beta" all give 1, 4, 2; "1.4" and "1.4.2.1" give nothing.
std::optional<VersionNumbers> parseVersion(const QString &text);
// True only when both parse and the candidate is strictly higher.
bool isNewer(const QString &candidate, const QString &current);
// The first line of the notes that says something, without its markup; nothing when none does.
std::optional<QString> firstUsefulLine(const QString &notes);

// Validates a decoded manifest object; fails with a FormatError naming the first bad field.
ReleaseInfo parseManifest(const nlohmann::json &manifest, const QString &installedVersion);

}  // namespace mirelto
