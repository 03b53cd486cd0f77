/*
 * Runs the update checks and keeps their outcome and the learner's choices in one UpdateState.
 * build() loads the stored choices; both kinds of check then go through runCheck(), which marks
 * the state as checking, fetches the release, records the start time and lets decideCheck() judge
 * the answer. The decision functions read only their arguments, so the rules can be followed
 * without the controller. Each change copies the current state, edits the copy and sets it whole.
 */
#include "features/update/update_controller.h"

#include "app/providers/app_providers.h"
#include "data/update/update_api.h"
#include "features/update/update_preferences.h"
#include "features/update/update_providers.h"

#include <QDebug>

namespace mirelto {

namespace {

void debugLine(const QString &line) { qDebug().noquote() << line; }

// Stores the start of a check; a failure is only logged.
void storeLastCheck(const std::shared_ptr<UpdatePreferencesStore> &store, Instant at) {
    try {
        // A missing store and a refused write both become an exception, so they end in the same
        // log line as a write that throws.
        if (!store || !store->setInt(kUpdateLastCheckKey, msecsSinceEpochFloor(at)))
            throw StateError(QStringLiteral("archivio delle preferenze non disponibile"));
    } catch (...) {
        debugLine(QStringLiteral("UpdateController: salvataggio ultima verifica fallito: ") +
                  describeCurrentException());
    }
}

}  // namespace

bool isIgnoredRelease(const ReleaseInfo &release, const std::optional<QString> &ignoredVersion) {
    if (release.critical || !ignoredVersion || ignoredVersion->isEmpty()) return false;
    // With 1.4.0 ignored, 1.4.0 and 1.3.9 stay hidden, while 1.5.0 is offered.
    return !isNewer(release.version, *ignoredVersion);
}

CheckOutcome decideCheck(const std::optional<ReleaseInfo> &release, const std::optional<QString> &installed,
                         const UpdateState &current, bool manual) {
    CheckOutcome out;
    // No release means up to date with both releases empty, so the caller also clears an earlier
    // offer.
    if (!release) return out;
    if (!installed || !parseVersion(*installed) || !parseVersion(release->version)) {
        out.logLine = QStringLiteral("UpdateController: versione non leggibile (locale: ") +
                      installed.value_or(QStringLiteral("null")) + QStringLiteral(", remota: ") +
                      release->version + QStringLiteral(")");
        return out;
    }
    if (!isNewer(release->version, *installed)) return out;
    // Set before the ignored version is looked at, so an ignored release is still known to the
    // state.
    out.latestRelease = release;
    const bool ignored = isIgnoredRelease(*release, current.ignoredVersion);
    if (manual) {
        // The learner asked: an ignored release is reported, though not offered again.
        out.status = UpdateCheckStatus::updateAvailable;
        out.available = ignored ? current.available : release;
    } else {
        // The status stays `upToDate` on the automatic path even when there is a release to offer;
        // checkOnStartup() does not use it.
        out.available = ignored ? std::nullopt : release;
    }
    return out;
}

bool automaticCheckDue(const UpdateState &state, Instant now) {
    if (state.checking || !state.checkOnStartup) return false;
    // Compared without a subtraction of the stored time, which a far-off value would overflow.
    return !state.lastCheck || *state.lastCheck <= now - std::chrono::hours(24);
}

QCoro::Task<UpdateState> UpdateController::build(rx::Ref ref) {
    UpdateState state;
    try {
        std::shared_ptr<UpdatePreferencesStore> store = ref.read(updatePreferencesStoreProvider);
        const std::optional<std::int64_t> last = store->getInt(kUpdateLastCheckKey);
        const std::optional<QString> ignored = store->getString(kUpdateIgnoredVersionKey);
        const std::optional<bool> onStartup = store->getBool(kUpdateCheckOnStartupKey);
        if (last) {
            // A calendar time spans 100,000,000 days either side of the epoch; a stored number
            // beyond that is no time at all (and would overflow the conversion).
            constexpr std::int64_t kMaxMSecs = 8'640'000'000'000'000;
            if (*last > kMaxMSecs || *last < -kMaxMSecs)
                throw FormatError(QStringLiteral("Preferenza ") + kUpdateLastCheckKey +
                                  QStringLiteral(" fuori dall'intervallo delle date"));
            state.lastCheck = instantFromMSecs(*last);
        }
        state.ignoredVersion = ignored;
        // A switch that was never stored counts as on.
        state.checkOnStartup = onStartup.value_or(true);
    } catch (...) {
        debugLine(QStringLiteral("UpdateController: preferenze non leggibili: ") + describeCurrentException());
        // All or nothing: one unreadable preference puts all three back to their defaults, even
        // those already read. Only the state in memory is reset; the stored values stay as they
        // are.
        state = UpdateState{};
    }
    co_return state;
}

std::shared_ptr<UpdatePreferencesStore> UpdateController::store() {
    return container().read(updatePreferencesStoreProvider);
}

// Static, with the controller passed as a pointer, because the controller can be destroyed while
// the coroutine is suspended. After a co_await, `alive` has to be tested before `self` is used
// again.
QCoro::Task<UpdateCheckResult> UpdateController::runCheck(UpdateController *self,
                                                          std::shared_ptr<const bool> alive, bool manual) {
    const UpdateCheckResult refused{UpdateCheckStatus::error, std::nullopt};
    if (!*alive || !self->state().value) co_return refused;
    const UpdateState before = *self->state().value;
    // The `checking` flag keeps two checks from overlapping. There is no co_await between this
    // test and the setState() that raises the flag, so a second call cannot slip in between.
    if (before.checking) co_return refused;
    rx::Container &container = self->container();
    // One reading of the clock: the time compared by the gate is the time stored.
    const Instant now = container.read(clockProvider)();
    if (!manual && !automaticCheckDue(before, now)) co_return refused;
    // Taken before the first suspension, so that the start time can be stored later without the
    // controller. If it fails, the pointer stays null and the check still goes on.
    std::shared_ptr<UpdatePreferencesStore> store;
    try {
        store = self->store();
    } catch (...) {
        debugLine(QStringLiteral("UpdateController: preferenze non disponibili: ") + describeCurrentException());
    }
    UpdateState checking = before;
    checking.checking = true;
    self->setState(checking);

    std::optional<ReleaseInfo> release;
    std::optional<QString> installed;
    bool failed = false;
    try {
        // The client is built only once the installed version is known (see updateApiProvider).
        std::shared_ptr<UpdateApi> api = co_await container.future(updateApiProvider);
        release = co_await api->fetchLatestRelease();
    } catch (...) {
        failed = true;
        logUpdateError(describeCurrentException());
    }
    // The installed version matters only when there is an answer to compare it with. If it is
    // blank or cannot be read, `installed` stays empty and decideCheck() treats a fetched release
    // as not comparable.
    if (!failed && *alive) {
        try {
            const AppVersionInfo info = co_await container.future(appVersionProvider);
            const QString version = info.version.trimmed();
            if (!version.isEmpty()) installed = version;
        } catch (...) {
            debugLine(QStringLiteral("UpdateController: versione locale non leggibile: ") +
                      describeCurrentException());
        }
    }
    // Recorded even when the controller is gone by now.
    storeLastCheck(store, now);
    if (!*alive) co_return refused;

    // Read again rather than taken from `before`, because the learner may have used ignore() or
    // the switch during the fetch. If 1.5.0 was ignored meanwhile, this copy carries that choice
    // and decideCheck() does not offer it again.
    UpdateState after = self->state().value.value_or(before);
    after.checking = false;
    after.lastCheck = now;
    // The earlier releases stay in the state, but `lastCheck` has moved, so the next automatic
    // attempt waits 24 hours after a failure too.
    if (failed) {
        self->setState(after);
        co_return refused;
    }
    const CheckOutcome outcome = decideCheck(release, installed, after, manual);
    if (outcome.logLine) debugLine(*outcome.logLine);
    after.available = outcome.available;
    after.latestRelease = outcome.latestRelease;
    self->setState(after);
    UpdateCheckResult result{outcome.status, std::nullopt};
    // Taken from `latestRelease`, not `available`, so that a manual check can report an ignored
    // release.
    if (outcome.status == UpdateCheckStatus::updateAvailable) result.release = outcome.latestRelease;
    co_return result;
}

QFuture<void> UpdateController::checkOnStartup() {
    auto alive = aliveToken();
    return rx::startFuture<void>([this, alive]() -> QCoro::Task<void> { co_await runCheck(this, alive, false); });
}

// Skips the 24-hour gate but not the `checking` one: a call during a running check gets the
// `error` result at once.
QFuture<UpdateCheckResult> UpdateController::checkNow() {
    auto alive = aliveToken();
    return rx::startFuture<UpdateCheckResult>([this, alive]() { return runCheck(this, alive, true); });
}

void UpdateController::ignore() {
    if (!state().value) return;
    UpdateState s = *state().value;
    if (!s.available || s.available->critical) return;
    // Copied first, because the reset below destroys the value it comes from.
    const ReleaseInfo release = *s.available;
    s.available.reset();
    s.latestRelease = release;
    s.ignoredVersion = release.version;
    // The state changes before the write, so the card reacts even if saving fails; the choice then
    // holds only in memory.
    setState(s);
    try {
        if (!store()->setString(kUpdateIgnoredVersionKey, release.version))
            throw StateError(QStringLiteral("archivio delle preferenze non disponibile"));
    } catch (...) {
        debugLine(QStringLiteral("UpdateController: salvataggio versione ignorata fallito: ") +
                  describeCurrentException());
    }
}

void UpdateController::setCheckOnStartup(bool enabled) {
    if (!state().value) return;
    UpdateState s = *state().value;
    // Changes only the gate for later automatic checks; a running check goes on and keeps the new
    // value.
    s.checkOnStartup = enabled;
    setState(s);
    try {
        if (!store()->setBool(kUpdateCheckOnStartupKey, enabled))
            throw StateError(QStringLiteral("archivio delle preferenze non disponibile"));
    } catch (...) {
        debugLine(QStringLiteral("UpdateController: salvataggio interruttore fallito: ") +
                  describeCurrentException());
    }
}

}  // namespace mirelto
