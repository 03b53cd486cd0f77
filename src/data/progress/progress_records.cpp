/*
 * Converts the session enums to the texts kept in the database and back. The name written by
 * sessionStatusName is also what sessionStatusFromStorage compares against, so the two directions
 * can't drift apart; unknown texts fall back instead of failing.
 */
#include "data/progress/progress_records.h"

namespace mirelto {

QString sessionStatusName(SessionStatus s) {
    switch (s) {
    case SessionStatus::active: return QStringLiteral("active");
    case SessionStatus::completed: return QStringLiteral("completed");
    case SessionStatus::abandoned: return QStringLiteral("abandoned");
    }
    // Reached only for a value outside the enum, for instance one made by a cast; it gives the
    // same fallback as reading.
    return QStringLiteral("abandoned");
}

SessionStatus sessionStatusFromStorage(const QString &value) {
    for (SessionStatus s : {SessionStatus::active, SessionStatus::completed, SessionStatus::abandoned})
        if (sessionStatusName(s) == value) return s;
    return SessionStatus::abandoned;
}

QString toString(SessionStatus s) { return QStringLiteral("SessionStatus.") + sessionStatusName(s); }

QString sessionOriginStorage(SessionOrigin o) {
    return o == SessionOrigin::newItem ? QStringLiteral("new") : QStringLiteral("review");
}

SessionOrigin sessionOriginFromStorage(const QString &value) {
    return value == QLatin1String("new") ? SessionOrigin::newItem : SessionOrigin::review;
}

QString toString(SessionOrigin o) {
    return o == SessionOrigin::newItem ? QStringLiteral("SessionOrigin.newItem")
                                       : QStringLiteral("SessionOrigin.review");
}

}  // namespace mirelto
