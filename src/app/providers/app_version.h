#pragma once

#include <QString>

namespace mirelto {

// The installed program's version, as the platform's package information reports it.
struct AppVersionInfo {
    QString version;
    QString buildNumber;

    // "1.2.0 (build 7)".
    QString label() const { return version + QStringLiteral(" (build ") + buildNumber + QStringLiteral(")"); }
    bool isComplete() const { return !version.isEmpty() && !buildNumber.isEmpty(); }
    bool operator==(const AppVersionInfo &) const = default;
};

}  // namespace mirelto
