/*
 * Converts card types, ratings and phases to names and back from stored values, builds the state
 * of a new card and prints states as text. The bare names come from the switches, and the enum
 * toString functions only add a prefix. An unknown name or number read back throws ArgumentError
 * instead of becoming an invalid enum value.
 */
#include "domain/scheduling.h"

#include "domain/errors.h"

#include <QLocale>

#include <type_traits>

namespace mirelto {

QString cardTypeName(CardType t) {
    switch (t) {
    case CardType::kanjiMeaning: return QStringLiteral("kanjiMeaning");
    case CardType::kanjiReading: return QStringLiteral("kanjiReading");
    case CardType::vocabMeaning: return QStringLiteral("vocabMeaning");
    case CardType::vocabReading: return QStringLiteral("vocabReading");
    case CardType::meaningToKanji: return QStringLiteral("meaningToKanji");
    case CardType::kanaReading: return QStringLiteral("kanaReading");
    case CardType::soundToKana: return QStringLiteral("soundToKana");
    case CardType::kanaPresentation: return QStringLiteral("kanaPresentation");
    }
    // No default case above, so a compiler can warn when an enumerator is missing; only a value
    // outside the enum gets here.
    throw StateError(QStringLiteral("CardType fuori intervallo"));
}

// Inverts cardTypeName by trying each entry of kAllCardTypes, so a new type needs both its switch
// case and its place in that array to be read back. The match is exact, and changing a name
// orphans the values already stored.
CardType cardTypeFromStorage(const QString &value) {
    for (CardType t : kAllCardTypes)
        if (cardTypeName(t) == value) return t;
    throw ArgumentError(QStringLiteral("value"), QStringLiteral("Tipo di scheda sconosciuto"), value);
}

QString toString(CardType t) { return QStringLiteral("CardType.") + cardTypeName(t); }

Rating ratingFromValue(int value) {
    if (value >= 1 && value <= 4) return static_cast<Rating>(value);
    throw ArgumentError(QStringLiteral("value"), QStringLiteral("Voto sconosciuto"), value);
}

QString ratingName(Rating r) {
    switch (r) {
    case Rating::again: return QStringLiteral("again");
    case Rating::hard: return QStringLiteral("hard");
    case Rating::good: return QStringLiteral("good");
    case Rating::easy: return QStringLiteral("easy");
    }
    throw StateError(QStringLiteral("Rating fuori intervallo"));
}

QString toString(Rating r) { return QStringLiteral("Rating.") + ratingName(r); }

CardPhase cardPhaseFromValue(int value) {
    // Checked before the cast, which would accept 0 or 4 silently. The bounds follow the enum's
    // first and last values.
    if (value >= 1 && value <= 3) return static_cast<CardPhase>(value);
    throw ArgumentError(QStringLiteral("value"), QStringLiteral("Stato della scheda sconosciuto"),
                        value);
}

QString cardPhaseName(CardPhase p) {
    switch (p) {
    case CardPhase::learning: return QStringLiteral("learning");
    case CardPhase::review: return QStringLiteral("review");
    case CardPhase::relearning: return QStringLiteral("relearning");
    }
    throw StateError(QStringLiteral("CardPhase fuori intervallo"));
}

QString toString(CardPhase p) { return QStringLiteral("CardPhase.") + cardPhaseName(p); }

// Stability, difficulty and lastReview stay empty rather than zero, so toString prints them as
// null.
CardState CardState::newCard(Instant now) {
    CardState s;
    s.phase = CardPhase::learning;
    s.step = 0;
    s.due = now;
    s.reviewCount = 0;
    return s;
}

namespace {
template <typename T>
QString orNull(const std::optional<T> &v) {
    if (!v) return QStringLiteral("null");
    // Chosen at compile time, so each type only has to compile in its own branch.
    if constexpr (std::is_same_v<T, Instant>) return debugString(*v);
    // Doubles in full: a stability cut to six digits hides what the scheduler worked with.
    else if constexpr (std::is_floating_point_v<T>)
        return QString::number(*v, 'g', QLocale::FloatingPointShortest);
    else return QString::number(*v);
}
}  // namespace

QString toString(const CardState &s) {
    return QStringLiteral("CardState(phase: %1, step: %2, stability: %3, difficulty: %4, due: %5, "
                          "lastReview: %6)")
        .arg(toString(s.phase), orNull(s.step), orNull(s.stability), orNull(s.difficulty),
             debugString(s.due), orNull(s.lastReview));
}

}  // namespace mirelto
