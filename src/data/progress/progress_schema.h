#pragma once

// Schema of the progress database (version 4): the creation statements of the ten tables and
// the five indexes in schema order, and the steps that create a new file or upgrade an older one.

#include "data/sql/sqlite.h"

#include <QLoggingCategory>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace mirelto {

// Log category "mirelto.progress" of the progress store (the repository logs here too).
Q_DECLARE_LOGGING_CATEGORY(progressLog)

// Answers the JLPT level (1 = N1 .. 5 = N5) of a kanji literal, or nothing when unknown. It is
// called on the database worker (by the stamp backfill and by the repository's stamp award
// inside the review transaction), so it must be synchronous and thread-safe: the app answers it
// from an in-memory map built from the content store. An empty function means "no lookup".
using KanjiJlptLookup = std::function<std::optional<int>(const QString &literal)>;

// The lookup's answer for the literal. A lookup that is missing or throws never fails the
// caller: it gives nothing and writes one warning, `failureMessage` followed by ": " and the
// error, to the "mirelto.progress" log.
std::optional<int> lookUpKanjiLevel(const KanjiJlptLookup &lookup, const QString &literal,
                                    const QString &failureMessage);

inline constexpr int progressSchemaVersion = 4;

// "CREATE INDEX cards_due ON cards (due)" and the four others, in schema order.
const QStringList &progressIndexStatements();
// The ten table statements followed by the five index statements.
QStringList progressSchemaStatements();

// The whole opening step, run on the worker right after the file is opened: reads
// `user_version`; 0 creates the schema, 1..3 upgrades it; then writes 4. The step and the
// version write run in one transaction, so a run cut short leaves the file as it was. A file
// above version 4 (written by a newer program) is left untouched, its version included.
void migrateProgressDatabase(sql::Database &db, const KanjiJlptLookup &kanjiJlptLookup);

// The parts, for tests and tools (each runs inside the caller's transaction, if any).
void createProgressSchema(sql::Database &db);
void upgradeProgressSchema(sql::Database &db, int from, const KanjiJlptLookup &kanjiJlptLookup);
// Awards the kanji stamps earned before stamps existed; every stamp gets `obtainedAt`.
void backfillStamps(sql::Database &db, const KanjiJlptLookup &kanjiJlptLookup, const QString &obtainedAt);

}  // namespace mirelto
