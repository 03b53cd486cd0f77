#pragma once

// The plain records through which ProgressRepository talks to the rest of the system. Times are
// UTC instants; day keys are texts ("2026-03-05").

#include "domain/instant.h"
#include "domain/scheduling.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace mirelto {

// State of a stored session; stored by member name.
enum class SessionStatus { active, completed, abandoned };
QString sessionStatusName(SessionStatus s);                 // "active"
SessionStatus sessionStatusFromStorage(const QString &value);  // exact name, else abandoned
QString toString(SessionStatus s);                          // "SessionStatus.active"

// Why an item is in a session: met for the first time, or a due card.
enum class SessionOrigin { newItem, review };
QString sessionOriginStorage(SessionOrigin o);              // "new" or "review"
SessionOrigin sessionOriginFromStorage(const QString &value);  // "new", else review
QString toString(SessionOrigin o);                          // "SessionOrigin.newItem"

// One learner card.
struct CardRecord {
    CardType type = CardType::kanjiMeaning;
    QString elementKey;  // kanji literal, word identifier or kana literal
    CardState state;
    Instant createdAt;
    Instant updatedAt;

    bool operator==(const CardRecord &) const = default;
};

// One stored daily session.
struct SessionRecord {
    std::int64_t id = 0;
    QString day;  // day key
    SessionStatus status = SessionStatus::active;
    Instant startedAt;
    std::optional<Instant> completedAt;

    bool operator==(const SessionRecord &) const = default;
};

// One item of a stored session, as read back.
struct SessionItemRecord {
    int position = 0;
    CardType type = CardType::kanjiMeaning;
    QString elementKey;
    SessionOrigin origin = SessionOrigin::review;
    std::optional<Rating> rating;      // none until answered
    std::optional<bool> isCorrect;     // none until answered and for self-rated items
    std::optional<Instant> answeredAt; // none until answered or acknowledged
    std::optional<std::int64_t> durationMs;

    bool operator==(const SessionItemRecord &) const = default;
};

// One item handed to createSession.
struct NewSessionItem {
    int position = 0;
    CardType type = CardType::kanjiMeaning;
    QString elementKey;
    SessionOrigin origin = SessionOrigin::review;

    bool operator==(const NewSessionItem &) const = default;
};

// One study day as the streak needs it.
struct StudyDayRecord {
    QString day;  // day key
    bool challengeCompleted = false;
    int studySeconds = 0;

    bool operator==(const StudyDayRecord &) const = default;
};

// One obtained stamp: a kanji, or a kana row under its key "kana:<system>:<row>".
struct StampRecord {
    QString literal;
    Instant obtainedAt;
    std::optional<int> jlpt;  // none for a kana row and when the level was not known

    bool operator==(const StampRecord &) const = default;
};

// The placement-test result of one JLPT level.
struct PlacementResultRecord {
    int jlpt = 5;
    int sampled = 0;
    int selfKnown = 0;
    int verifiedCount = 0;
    int verifiedCorrect = 0;
    bool levelKnown = false;
    Instant completedAt;

    bool operator==(const PlacementResultRecord &) const = default;
};

// The learner's own meanings of one kanji.
struct SuggestedMeaningRecord {
    QString meanings;  // joined with ";"
    std::optional<QString> note;

    bool operator==(const SuggestedMeaningRecord &) const = default;
};

}  // namespace mirelto
