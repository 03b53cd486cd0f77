/*
 * Describes the ten progress tables as constant layouts and turns them into the SQL that creates
 * the schema. Small helpers build the column entries, the layouts combine them with the table and
 * type names, and one ordered list collects the layouts. That list serves both lookup by TableId
 * and statement generation, so its order matters twice. A separate function wraps the caller's
 * kanji level lookup so that its failures end in the log instead of in the database work.
 */
#include "data/progress/progress_schema.h"

#include "data/progress/progress_tables.h"
#include "domain/errors.h"

namespace mirelto {

Q_LOGGING_CATEGORY(progressLog, "mirelto.progress")

std::optional<int> lookUpKanjiLevel(const KanjiJlptLookup &lookup, const QString &literal,
                                    const QString &failureMessage) {
    try {
        // Throwing inside the try sends a missing lookup through the same handler as a failing
        // one, with a readable reason in the log instead of the generic error an empty
        // std::function raises.
        if (!lookup) throw StateError(QStringLiteral("nessuna ricerca del livello disponibile"));
        return lookup(literal);
    } catch (...) {
        // The description has to be taken inside the handler, while the exception is still
        // current. `noquote` stops Qt from putting quotes around the text and escaping it.
        qCWarning(progressLog).noquote() << failureMessage + QStringLiteral(": ") + describeCurrentException();
        // The caller can't tell a failed lookup from an unknown level by the result; only the
        // warning separates them.
        return std::nullopt;
    }
}

namespace {

constexpr auto I = ColumnKind::integer;
constexpr auto R = ColumnKind::real;
constexpr auto T = ColumnKind::text;
constexpr auto B = ColumnKind::boolean;

// NOT NULL, no default, required on insert.
constexpr ColumnSpec required(const char *name, const char *field, ColumnKind kind, const char *constraint = nullptr) {
    // The values are positional: column name, C++ field, kind, nullable, default SQL, constraint,
    // auto-assigned id, required on insert. The helpers exist so that the adjacent flags are not
    // spelled out for each column.
    return {name, field, kind, false, nullptr, constraint, false, true};
}
// Nullable, optional on insert.
constexpr ColumnSpec nullable(const char *name, const char *field, ColumnKind kind, const char *constraint = nullptr) {
    return {name, field, kind, true, nullptr, constraint, false, false};
}
// NOT NULL with a default, optional on insert.
constexpr ColumnSpec withDefault(const char *name, const char *field, ColumnKind kind, const char *defaultSql,
                                 const char *constraint = nullptr) {
    // `defaultSql` is SQL text, so a text default carries its own single quotes, as in "'none'",
    // while a number does not.
    return {name, field, kind, false, defaultSql, constraint, false, false};
}
constexpr ColumnSpec autoIncrementId() {
    // AUTOINCREMENT makes SQLite never reuse the id of a deleted row. The column is neither
    // nullable nor required, since SQLite supplies the value.
    return {"id", "id", I, false, nullptr, "PRIMARY KEY AUTOINCREMENT", true, false};
}

// Columns stand in the field order of SettingsRow and its companion; keep the three in step.
// SettingsRow repeats the numeric and boolean defaults as initializers, so a changed default such
// as 20 daily minutes belongs in both places. The text defaults 'none' and 'system' exist only
// here; a fresh SettingsRow has empty strings.
const TableLayout settingsSpec{
    TableId::settings,
    "settings",
    "SettingsRow",
    "SettingsTableCompanion",
    {withDefault("id", "id", I, "1"), withDefault("target_level", "targetLevel", I, "2"),
     nullable("exam_date", "examDate", T), withDefault("daily_minutes", "dailyMinutes", I, "20"),
     withDefault("kana_scope", "kanaScope", T, "'none'"), withDefault("theme_mode", "themeMode", T, "'system'"),
     withDefault("japanese_font_scale", "japaneseFontScale", R, "1.0"),
     withDefault("reduce_animations", "reduceAnimations", B, "0", "CHECK (\"reduce_animations\" IN (0, 1))"),
     withDefault("onboarding_completed", "onboardingCompleted", B, "0",
                 "CHECK (\"onboarding_completed\" IN (0, 1))"),
     nullable("content_version", "contentVersion", T), nullable("last_export_at", "lastExportAt", T),
     required("created_at", "createdAt", T), required("updated_at", "updatedAt", T)},
    {0},
    false};

// A card is identified by the pair of columns 0 and 1, item type and element key. `state` has no
// SQL default, so an insert must give it even though CardRow starts at 1.
const TableLayout cardsSpec{
    TableId::cards,
    "cards",
    "CardRow",
    "CardsTableCompanion",
    {required("item_type", "itemType", T), required("element_key", "elementKey", T), required("state", "state", I),
     nullable("step", "step", I), nullable("stability", "stability", R), nullable("difficulty", "difficulty", R),
     required("due", "due", T), nullable("last_review", "lastReview", T),
     withDefault("review_count", "reviewCount", I, "0"), required("created_at", "createdAt", T),
     required("updated_at", "updatedAt", T)},
    {0, 1},
    true};

// Log entries name their card by item type and element key, with no REFERENCES constraint as
// session_items has. Several entries may share one card, which is why the table has its own id.
const TableLayout reviewLogsSpec{
    TableId::reviewLogs,
    "review_logs",
    "ReviewLogRow",
    "ReviewLogsTableCompanion",
    {autoIncrementId(), required("item_type", "itemType", T), required("element_key", "elementKey", T),
     required("rating", "rating", I), required("reviewed_at", "reviewedAt", T),
     nullable("duration_ms", "durationMs", I), required("previous_state", "previousState", I),
     nullable("previous_stability", "previousStability", R),
     nullable("previous_difficulty", "previousDifficulty", R), required("scheduled_due", "scheduledDue", T),
     required("source", "source", T)},
    {0},
    false};

const TableLayout studyDaysSpec{
    TableId::studyDays,
    "study_days",
    "StudyDayRow",
    "StudyDaysTableCompanion",
    {required("day", "day", T),
     withDefault("challenge_completed", "challengeCompleted", B, "0", "CHECK (\"challenge_completed\" IN (0, 1))"),
     withDefault("reviews", "reviews", I, "0"), withDefault("new_items", "newItems", I, "0"),
     withDefault("study_seconds", "studySeconds", I, "0"), required("recorded_at", "recordedAt", T)},
    {0},
    true};

const TableLayout streakJolliesSpec{TableId::streakJollies,
                                  "streak_jollies",
                                  "StreakJollyRow",
                                  "StreakJolliesTableCompanion",
                                  {required("day", "day", T), required("used_at", "usedAt", T)},
                                  {0},
                                  true};

const TableLayout suggestedMeaningsSpec{TableId::suggestedMeanings,
                                      "suggested_meanings",
                                      "SuggestedMeaningRow",
                                      "SuggestedMeaningsTableCompanion",
                                      {required("literal", "literal", T), required("meanings", "meanings", T),
                                       nullable("note", "note", T), required("updated_at", "updatedAt", T)},
                                      {0},
                                      true};

// `jlpt` is nullable so that a stamp can be stored even when the lookup gives no level.
const TableLayout stampsSpec{TableId::stamps,
                           "stamps",
                           "StampRow",
                           "StampsTableCompanion",
                           {required("literal", "literal", T), required("obtained_at", "obtainedAt", T),
                            nullable("jlpt", "jlpt", I)},
                           {0},
                           true};

// SessionsTableCompanion::insert leaves `status` absent and relies on the 'active' default here.
const TableLayout sessionsSpec{
    TableId::sessions,
    "sessions",
    "SessionRow",
    "SessionsTableCompanion",
    {autoIncrementId(), required("kind", "kind", T), required("day", "day", T),
     withDefault("status", "status", T, "'active'"), required("started_at", "startedAt", T),
     nullable("completed_at", "completedAt", T), required("created_at", "createdAt", T)},
    {0},
    false};

// Deleting a session removes its items through the cascade, which SQLite performs only on
// connections where foreign key enforcement is on. The CHECK on `is_correct` still admits NULL,
// because SQL rejects a row only when the condition is false.
const TableLayout sessionItemsSpec{
    TableId::sessionItems,
    "session_items",
    "SessionItemRow",
    "SessionItemsTableCompanion",
    {required("session_id", "sessionId", I, "REFERENCES sessions (id) ON DELETE CASCADE"),
     required("position", "position", I), required("item_type", "itemType", T),
     required("element_key", "elementKey", T), required("origin", "origin", T), nullable("rating", "rating", I),
     nullable("is_correct", "isCorrect", B, "CHECK (\"is_correct\" IN (0, 1))"),
     nullable("answered_at", "answeredAt", T), nullable("duration_ms", "durationMs", I)},
    {0, 1},
    true};

// The key column is written out by hand because no helper fits it: it is NOT NULL without a
// default, yet not required on insert.
const TableLayout placementResultsSpec{
    TableId::placementResults,
    "placement_results",
    "PlacementResultRow",
    "PlacementResultsTableCompanion",
    // `jlpt` is the integer key (a row id alias): an insert may leave it out.
    {{"jlpt", "jlpt", I, false, nullptr, nullptr, false, false}, required("sampled", "sampled", I),
     required("self_known", "selfKnown", I), required("verified_count", "verifiedCount", I),
     required("verified_correct", "verifiedCorrect", I),
     required("level_known", "levelKnown", B, "CHECK (\"level_known\" IN (0, 1))"),
     required("completed_at", "completedAt", T)},
    {0},
    false};

}  // namespace

const std::vector<const TableLayout *> &progressTableLayouts() {
    // The position of each entry must equal the numeric value of its TableId, because tableSpec
    // indexes by it: `cards` has to be 1 to reach the second entry. It is also the creation order,
    // with sessions ahead of the session_items that refer to it.
    static const std::vector<const TableLayout *> specs{
        &settingsSpec, &cardsSpec,  &reviewLogsSpec, &studyDaysSpec,    &streakJolliesSpec,
        &suggestedMeaningsSpec, &stampsSpec, &sessionsSpec, &sessionItemsSpec, &placementResultsSpec};
    return specs;
}

// The index is not range-checked, so a new TableId needs its entry in the list before it is used
// here.
const TableLayout &tableSpec(TableId id) { return *progressTableLayouts()[static_cast<std::size_t>(id)]; }

const QStringList &progressIndexStatements() {
    // Column order counts in the two-column indexes: the last one serves a search by status, or by
    // status and day, but not an efficient one by day alone.
    static const QStringList statements{
        QStringLiteral("CREATE INDEX cards_due ON cards (due)"),
        QStringLiteral("CREATE INDEX cards_type ON cards (item_type)"),
        QStringLiteral("CREATE INDEX review_logs_time ON review_logs (reviewed_at)"),
        QStringLiteral("CREATE INDEX review_logs_card ON review_logs (item_type, element_key)"),
        QStringLiteral("CREATE INDEX sessions_status_day ON sessions (status, day)"),
    };
    return statements;
}

QStringList progressSchemaStatements() {
    // The tables come first because an index can only be created on an existing table. TableInfo
    // gets a null database since only its statement text is wanted here. The result has 10 + 5 =
    // 15 statements, to be run in order.
    QStringList out;
    for (const TableLayout *layout : progressTableLayouts()) out << TableInfo(nullptr, *layout).createStatement();
    out << progressIndexStatements();
    return out;
}

}  // namespace mirelto
