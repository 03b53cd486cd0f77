#pragma once

// When the program asks the download server for a new release, what it makes of the answer, and
// the learner's choices (the automatic-check switch and a release to ignore). The automatic
// check runs at most once every 24 hours counted from the start of the previous check, whether
// that one succeeded or not; a manual check is never limited. Failures never reach the state:
// they are written to the debug log, and a manual check reports them as its `error` result.

#include "app/rx/rx.h"
#include "data/update/release_info.h"
#include "domain/instant.h"

#include <QFuture>
#include <QString>

#include <memory>
#include <optional>

namespace mirelto {

class UpdatePreferencesStore;

struct UpdateState {
    // The release to offer now: newer than the installed version and not ignored (or critical).
    std::optional<ReleaseInfo> available{};
    // What the last completed check found newer, ignored or not; a failed check keeps it.
    std::optional<ReleaseInfo> latestRelease{};
    // When the last check, successful or not, started.
    std::optional<Instant> lastCheck{};
    std::optional<QString> ignoredVersion{};
    bool checkOnStartup = true;
    bool checking = false;
    bool operator==(const UpdateState &) const = default;
};

enum class UpdateCheckStatus { updateAvailable, upToDate, error };

struct UpdateCheckResult {
    UpdateCheckStatus status = UpdateCheckStatus::error;
    std::optional<ReleaseInfo> release;  // only with updateAvailable
    bool operator==(const UpdateCheckResult &) const = default;
};

// Whether the learner's ignored version hides the release: never a critical one, and an ignored
// version that cannot be read hides every other release.
bool isIgnoredRelease(const ReleaseInfo &release, const std::optional<QString> &ignoredVersion);

// What a completed fetch means for the state: the outcome of a manual check and the two
// releases afterwards. `logLine` is set when a version cannot be read.
struct CheckOutcome {
    UpdateCheckStatus status = UpdateCheckStatus::upToDate;
    std::optional<ReleaseInfo> available;
    std::optional<ReleaseInfo> latestRelease;
    std::optional<QString> logLine;
};
CheckOutcome decideCheck(const std::optional<ReleaseInfo> &release, const std::optional<QString> &installed,
                         const UpdateState &current, bool manual);

// Whether the automatic check may start at `now`.
bool automaticCheckDue(const UpdateState &state, Instant now);

class UpdateController final : public rx::AsyncNotifier<UpdateState> {
public:
    QCoro::Task<UpdateState> build(rx::Ref ref) override;

    // The automatic check; ends at once while its gate is closed. Never fails.
    QFuture<void> checkOnStartup();
    // The manual check. Never fails: a failure is the `error` result.
    QFuture<UpdateCheckResult> checkNow();
    // Ignores the release offered now (not a critical one).
    void ignore();
    void setCheckOnStartup(bool enabled);

private:
    static QCoro::Task<UpdateCheckResult> runCheck(UpdateController *self, std::shared_ptr<const bool> alive,
                                                   bool manual);
    std::shared_ptr<UpdatePreferencesStore> store();
};

}  // namespace mirelto
