/*
 * Runs the learner-progress queries and writes on the connection it is given, converting between
 * table rows and the plain records. Reads build a record through the FromRow helpers; writes build
 * a companion with the columns to set. The central path is recordReview, which stores card, log
 * and session item in one transaction and then counts cards to see whether the answer completes a
 * stamp, so that order matters. Times are stored and compared as text. The functions keep no state
 * between calls, and those that write several rows wrap them in a transaction.
 */
#include "data/progress/progress_repository_sql.h"

#include "data/progress/time_encoding.h"
#include "domain/errors.h"
#include "domain/kana_table.h"
#include "domain/study_days.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>

namespace mirelto::progress_sql {

namespace {

using sql::Value;
using sql::Values;

// A card is consolidated in the review phase (stored 2) from kConsolidatedStability days on; a
// missing stability counts as 0. Both are bound as parameters wherever SQL applies the rule.
constexpr std::int64_t kReviewPhase = 2;

// These texts are bound in the filters below, while rows are written with cardTypeName. The two
// have to agree letter for letter, or the counts for stamps and statuses would miss cards without
// any error.
const QString kKanjiMeaning = QStringLiteral("kanjiMeaning");
const QString kKanjiReading = QStringLiteral("kanjiReading");
const QString kMeaningToKanji = QStringLiteral("meaningToKanji");
const QString kKanaReading = QStringLiteral("kanaReading");
const QString kSoundToKana = QStringLiteral("soundToKana");

std::optional<QString> optionalTimeText(const std::optional<Instant> &t) {
    if (!t) return std::nullopt;
    return isoUtcString(*t);
}

std::optional<Instant> optionalInstant(const std::optional<QString> &text) {
    if (!text) return std::nullopt;
    return parseIsoUtc(*text);
}

template <typename T>
std::optional<int> optionalInt(const std::optional<T> &v) {
    if (!v) return std::nullopt;
    return static_cast<int>(*v);
}

// A stored level, phase or rating as int. A number beyond int stays out of every valid range
// instead of wrapping into it (2^32 + 2 must not read as 2).
int storedCode(Int value) {
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// ---- Settings ----

AppSettings settingsFromRow(const SettingsRow &row) {
    AppSettings s;
    const int level = storedCode(row.targetLevel);
    // The stored level falls back to 2 when it is outside the valid range, so a row holding 7
    // still loads. saveSettings is stricter and refuses such a value.
    s.targetLevel = AppConfig::isValidTargetLevel(level) ? level : 2;
    if (row.examDate) s.examDate = parseDateKey(*row.examDate);
    s.dailyMinutes = static_cast<int>(row.dailyMinutes);
    s.themeMode = appThemeModeFromStorage(row.themeMode);
    s.japaneseFontScale = row.japaneseFontScale;
    s.onboardingCompleted = row.onboardingCompleted;
    s.contentVersion = row.contentVersion;
    s.reduceAnimations = row.reduceAnimations;
    s.kanaScope = kanaScopeFromStorage(row.kanaScope);
    s.lastExportAt = optionalInstant(row.lastExportAt);
    s.createdAt = parseIsoUtc(row.createdAt);
    return s;
}

std::optional<SettingsRow> settingsRow(const ProgressDatabase &pdb, sql::Database &db) {
    // The row is fetched untyped first, because the scale has to be repaired before readRow
    // converts the columns to their types. An empty result means the settings row has not been
    // created yet.
    auto rows = pdb.settingsTable().selectRows(db, QStringLiteral("id = ?"), {std::int64_t{1}}, {}, 1);
    if (rows.empty()) return std::nullopt;
    // A font scale that is no number (a hand-edited file) would draw Japanese at size 0 or
    // refuse the whole settings row: it is read as the normal size instead.
    const int at = rows.front().indexOf(QStringLiteral("japanese_font_scale"));
    if (at >= 0) {
        sql::Value &scale = rows.front().values[static_cast<std::size_t>(at)];
        if (const auto *text = std::get_if<QString>(&scale)) {
            bool ok = false;
            const double parsed = text->trimmed().toDouble(&ok);
            scale = ok ? parsed : 1.0;
        }
        if (const auto *d = std::get_if<double>(&scale); d && !std::isfinite(*d)) scale = 1.0;
        if (std::holds_alternative<QByteArray>(scale)) scale = 1.0;
    }
    return readRow<SettingsRow>(rows.front());
}

// ---- Cards ----

CardRecord cardFromRow(const CardRow &row) {
    CardRecord c;
    c.type = cardTypeFromStorage(row.itemType);
    c.elementKey = row.elementKey;
    c.state.phase = cardPhaseFromValue(storedCode(row.state));
    c.state.step = optionalInt(row.step);
    c.state.stability = row.stability;
    c.state.difficulty = row.difficulty;
    c.state.due = parseIsoUtc(row.due);
    c.state.lastReview = optionalInstant(row.lastReview);
    c.state.reviewCount = static_cast<int>(row.reviewCount);
    c.createdAt = parseIsoUtc(row.createdAt);
    c.updatedAt = parseIsoUtc(row.updatedAt);
    return c;
}

// All eleven columns present.
CardsTableCompanion cardCompanion(const CardRecord &c) {
    // The optional fields are passed even when they are empty, so writing a card back also clears
    // a step or stability it no longer has. The creation time is taken from the record too, so a
    // caller updating a card passes on the one it read.
    return CardsTableCompanion::insert(
        cardTypeName(c.type), c.elementKey, phaseValue(c.state.phase), isoUtcString(c.state.due),
        isoUtcString(c.createdAt), isoUtcString(c.updatedAt), ColumnValue<Int>(c.state.step),
        ColumnValue<double>(c.state.stability), ColumnValue<double>(c.state.difficulty),
        ColumnValue<QString>(optionalTimeText(c.state.lastReview)), Int{c.state.reviewCount});
}

QList<CardRecord> selectCards(const ProgressDatabase &pdb, sql::Database &db, const QString &where,
                              const Values &params, const QString &orderBy = {},
                              std::optional<int> limit = std::nullopt) {
    QList<CardRecord> out;
    for (const CardRow &row : pdb.cardsTable().select(db, where, params, orderBy, limit))
        out.push_back(cardFromRow(row));
    return out;
}

// ---- Stamps ----

StampRecord stampFromRow(const StampRow &row) {
    return {row.literal, parseIsoUtc(row.obtainedAt), optionalInt(row.jlpt)};
}

QList<StampRecord> selectStamps(const ProgressDatabase &pdb, sql::Database &db, const QString &where,
                                const Values &params) {
    QList<StampRecord> out;
    for (const StampRow &row :
         pdb.stampsTable().select(db, where, params, QStringLiteral("obtained_at ASC, literal ASC")))
        out.push_back(stampFromRow(row));
    return out;
}

bool stampExists(sql::Database &db, const QString &key) {
    return db.selectValue(QStringLiteral("SELECT 1 FROM stamps WHERE literal = ? LIMIT 1"), {key})
        .has_value();
}

// A kanji earns its stamp with the answer after which every card it has of the three kanji
// types is consolidated, provided one of them was ever reviewed.
std::optional<StampRecord> awardKanjiStamp(const ProgressDatabase &pdb, sql::Database &db,
                                           const QString &literal, Instant awardTime) {
    // An existing stamp ends the check at once, so the first award time stays and later reviews of
    // the same kanji return none.
    if (stampExists(db, literal)) return std::nullopt;
    sql::Statement counts = db.prepare(QStringLiteral(
        "SELECT COUNT(*) AS card_count, "
        "COALESCE(SUM(CASE WHEN state = ? AND COALESCE(stability, 0) >= ? THEN 1 ELSE 0 END), 0) "
        "AS consolidated_count "
        "FROM cards WHERE element_key = ? AND item_type IN (?, ?, ?)"));
    counts.bindAll(
        {kReviewPhase, kConsolidatedStability, literal, kKanjiMeaning, kKanjiReading, kMeaningToKanji});
    if (!counts.step()) return std::nullopt;
    const std::int64_t cardCount = counts.int64(0);
    // The aggregate gives one row even when no card matches, with 0 in both columns thanks to
    // COALESCE. 0 equals 0, so the test for cardCount <= 0 is what keeps a kanji without cards
    // from going further. With three cards, two of them consolidated, 3 differs from 2 and nothing
    // is awarded.
    if (cardCount <= 0 || cardCount != counts.int64(1)) return std::nullopt;
    const bool reviewed =
        db.selectValue(QStringLiteral("SELECT 1 AS reviewed FROM review_logs WHERE element_key = ? "
                                      "AND item_type IN (?, ?, ?) LIMIT 1"),
                       {literal, kKanjiMeaning, kKanjiReading, kMeaningToKanji})
            .has_value();
    if (!reviewed) return std::nullopt;
    // A lookup that is missing or fails never fails the review: the stamp has no level then.
    const std::optional<int> level =
        lookUpKanjiLevel(pdb.kanjiJlptLookup(), literal, QStringLiteral("Livello JLPT non letto per ") + literal);
    const StampRecord stamp{literal, awardTime, level};
    pdb.stampsTable().insertOrIgnore(db, StampsTableCompanion::insert(stamp.literal, isoUtcString(awardTime),
                                                                      ColumnValue<Int>(stamp.jlpt)));
    return stamp;
}

// A kana row earns its stamp when every kana of the row has a kanaReading or soundToKana card
// and all those cards are consolidated, provided one of them was ever reviewed.
std::optional<StampRecord> awardKanaRowStamp(const ProgressDatabase &pdb, sql::Database &db,
                                             const QString &kanaLiteral, Instant awardTime) {
    const KanaEntry *kana = findKana(kanaLiteral);
    if (!kana) return std::nullopt;
    const QString key = kanaRowStampKey(kana->system, kana->row);
    if (stampExists(db, key)) return std::nullopt;
    // The row is taken within the kana's own system, as the key is, so the same row in another
    // system is counted apart.
    const QList<KanaEntry> members = kanaRowMembers(kana->row, kana->system);
    if (members.isEmpty()) return std::nullopt;

    Values memberValues;
    memberValues.reserve(static_cast<std::size_t>(members.size()));
    for (const KanaEntry &m : members) memberValues.push_back(m.literal);
    // One question mark per member; the same text serves both queries below, so each of them binds
    // exactly these member values after its own leading ones.
    const QString in = sql::placeholders(members.size());

    sql::Statement counts = db.prepare(
        QStringLiteral(
            "SELECT COUNT(*) AS card_count, COUNT(DISTINCT element_key) AS kana_count, "
            "COALESCE(SUM(CASE WHEN state = ? AND COALESCE(stability, 0) >= ? THEN 1 ELSE 0 END), 0) "
            "AS consolidated_count "
            "FROM cards WHERE item_type IN (?, ?) AND element_key IN (") +
        in + QStringLiteral(")"));
    Values params{kReviewPhase, kConsolidatedStability, kKanaReading, kSoundToKana};
    params.insert(params.end(), memberValues.begin(), memberValues.end());
    counts.bindAll(params);
    if (!counts.step()) return std::nullopt;
    const std::int64_t cardCount = counts.int64(0);
    // For a row of five kana with two cards each, the counts are 10 cards, 5 kana and 10
    // consolidated, and the check passes. If one kana has no card yet, the distinct count is 4 and
    // fails; if one card is weaker, the consolidated count is 9 and fails. A kana with only one of
    // the two card types still counts as present.
    if (cardCount <= 0 || counts.int64(1) != members.size() || counts.int64(2) != cardCount)
        return std::nullopt;

    Values logParams{kKanaReading, kSoundToKana};
    logParams.insert(logParams.end(), memberValues.begin(), memberValues.end());
    const bool reviewed =
        db.selectValue(QStringLiteral("SELECT 1 AS reviewed FROM review_logs WHERE item_type IN (?, ?) "
                                      "AND element_key IN (") +
                           in + QStringLiteral(") LIMIT 1"),
                       logParams)
            .has_value();
    if (!reviewed) return std::nullopt;
    pdb.stampsTable().insertOrIgnore(db, StampsTableCompanion::insert(key, isoUtcString(awardTime)));
    return StampRecord{key, awardTime, std::nullopt};
}

// ---- Sessions ----

SessionRecord sessionFromRow(const SessionRow &row) {
    return {row.id, row.day, sessionStatusFromStorage(row.status), parseIsoUtc(row.startedAt),
            optionalInstant(row.completedAt)};
}

std::optional<SessionRecord> newestSession(const ProgressDatabase &pdb, sql::Database &db,
                                           const QString &where, const Values &params) {
    // The largest id counts as the newest, not the latest start time, so a clock set back does not
    // change which session is found.
    const auto row = pdb.sessionsTable().selectFirst(db, where, params, QStringLiteral("id DESC"));
    if (!row) return std::nullopt;
    return sessionFromRow(*row);
}

// ---- Study days ----

StudyDayRow studyDayRow(const ProgressDatabase &pdb, sql::Database &db, const QString &day) {
    if (auto row = pdb.studyDaysTable().selectFirst(db, QStringLiteral("day = ?"), {day})) return *row;
    StudyDayRow fresh;
    fresh.day = day;
    return fresh;
}

// Writes every column of the day's row.
void upsertStudyDay(const ProgressDatabase &pdb, sql::Database &db, const StudyDayRow &row, Instant now) {
    // The whole row is written, so the one passed in has to come from studyDayRow in the same
    // transaction; a partly filled one would reset the day's other totals.
    pdb.studyDaysTable().upsert(
        db, StudyDaysTableCompanion::insert(row.day, isoUtcString(now), row.challengeCompleted, row.reviews,
                                            row.newItems, row.studySeconds));
}

}  // namespace

// ---- Settings ----

AppSettings ensureSettings(const ProgressDatabase &pdb, sql::Database &db, Instant now) {
    if (auto row = settingsRow(pdb, db)) return settingsFromRow(*row);
    // The row is created with its key 1 written out: `id` is the table's integer key, so SQLite
    // would otherwise hand out the next free number instead of the column's default.
    const QString stamp = isoUtcString(now);
    pdb.settingsTable().insertOrIgnore(db, SettingsTableCompanion::firstRow(stamp, stamp));
    auto row = settingsRow(pdb, db);
    if (!row) throw StateError(QStringLiteral("La riga delle impostazioni non è stata creata"));
    return settingsFromRow(*row);
}

void saveSettings(const ProgressDatabase &pdb, sql::Database &db, const AppSettings &s, Instant now) {
    // The check comes before the first read or write, so a refused save leaves the row as it was.
    if (!AppConfig::isValidTargetLevel(s.targetLevel))
        throw ArgumentError(QStringLiteral("targetLevel"),
                            QStringLiteral("Il livello obiettivo deve essere tra 1 (N1) e 5 (N5)"),
                            s.targetLevel);
    const QString nowText = isoUtcString(now);
    // A stored creation time is kept; a settings value that was never read from the row (its
    // creation time left at the epoch) counts as carrying none.
    QString createdText = nowText;
    // The stored text is reused without parsing it, so saving does not reformat it. Without a row,
    // the time carried by the settings comes next, then now.
    if (auto stored = settingsRow(pdb, db))
        createdText = stored->createdAt;
    else if (s.createdAt != Instant{})
        createdText = isoUtcString(s.createdAt);
    std::optional<QString> examDate;
    if (s.examDate) examDate = formatDateKey(toLocalDateTime(*s.examDate));
    pdb.settingsTable().upsert(
        db, SettingsTableCompanion::insert(createdText, nowText, Int{1}, Int{s.targetLevel},
                                           ColumnValue<QString>(examDate), Int{s.dailyMinutes},
                                           kanaScopeName(s.kanaScope), appThemeModeName(s.themeMode),
                                           s.japaneseFontScale, s.reduceAnimations, s.onboardingCompleted,
                                           ColumnValue<QString>(s.contentVersion),
                                           ColumnValue<QString>(optionalTimeText(s.lastExportAt))));
}

AppSettings markExported(const ProgressDatabase &pdb, sql::Database &db, Instant now) {
    AppSettings::Changes changes;
    changes.lastExportAt = now;
    // ensureSettings makes sure there is a row to copy from, so the other fields are saved back
    // with the values just read and only lastExportAt is changed. The result is the object that
    // was saved, not a new read.
    const AppSettings exported = ensureSettings(pdb, db, now).copyWith(changes);
    saveSettings(pdb, db, exported, now);
    return exported;
}

// ---- Cards ----

std::optional<CardRecord> card(const ProgressDatabase &pdb, sql::Database &db, CardType type,
                               const QString &elementKey) {
    const auto row = pdb.cardsTable().selectFirst(db, QStringLiteral("item_type = ? AND element_key = ?"),
                                                  {cardTypeName(type), elementKey});
    if (!row) return std::nullopt;
    return cardFromRow(*row);
}

QList<CardRecord> cardsForKanji(const ProgressDatabase &pdb, sql::Database &db, const QString &literal) {
    return selectCards(pdb, db, QStringLiteral("element_key = ? AND item_type IN (?, ?, ?)"),
                       {literal, kKanjiMeaning, kKanjiReading, kMeaningToKanji});
}

QList<CardRecord> dueCards(const ProgressDatabase &pdb, sql::Database &db, Instant now, int limit,
                           const std::optional<QSet<QString>> &allowedKanaKeys) {
    // SQLite treats a negative LIMIT as no limit, so without this line a limit of -1 could return
    // every due card.
    if (limit < 1) return {};
    // The filter and params grow together, so a condition added here needs its values pushed in
    // the same order. Due times are compared as text, which relies on isoUtcString writing texts
    // that sort like the times they stand for.
    QString where = QStringLiteral("due <= ?");
    Values params{isoUtcString(now)};
    if (allowedKanaKeys) {
        // The allowed keys travel as one JSON array, whatever their number.
        QJsonArray keys;
        // An empty set becomes [], which json_each turns into no rows, so the filter then drops
        // the kanaReading and soundToKana cards and keeps the rest. Without a set the condition is
        // not added at all.
        for (const QString &k : *allowedKanaKeys) keys.append(k);
        where += QStringLiteral(
            " AND (item_type NOT IN (?, ?) OR element_key IN (SELECT value FROM json_each(?)))");
        params.push_back(kKanaReading);
        params.push_back(kSoundToKana);
        params.push_back(QString::fromUtf8(QJsonDocument(keys).toJson(QJsonDocument::Compact)));
    }
    return selectCards(pdb, db, where, params, QStringLiteral("due ASC, item_type ASC, element_key ASC"),
                       limit);
}

void insertCardsIfAbsent(const ProgressDatabase &pdb, sql::Database &db, const QList<CardRecord> &cards) {
    if (cards.isEmpty()) return;
    // One transaction covers the list, so an error on a later card also takes back the earlier
    // ones.
    db.transaction([&] {
        for (const CardRecord &c : cards) pdb.cardsTable().insertOrIgnore(db, cardCompanion(c));
    });
}

QSet<QString> elementKeys(const ProgressDatabase &, sql::Database &db,
                          std::initializer_list<CardType> types) {
    Values params;
    for (CardType t : types) params.push_back(cardTypeName(t));
    sql::Statement st = db.prepare(QStringLiteral("SELECT element_key FROM cards WHERE item_type IN (") +
                                   sql::placeholders(static_cast<qsizetype>(params.size())) + QStringLiteral(")"));
    st.bindAll(params);
    QSet<QString> keys;
    while (st.step()) keys.insert(st.text(0));
    return keys;
}

QHash<QString, KanjiStudyStatus> kanjiStatuses(const ProgressDatabase &, sql::Database &db) {
    // Each card is judged in the statement and the kanji's cards are gathered here: grouping in
    // SQL sorts every card first, which costs more than the whole scan. The kanji cards are
    // nearly all of the table, so it is read in row order rather than through the type index.
    sql::Statement st = db.prepare(QStringLiteral(
        "SELECT element_key, "
        "CASE WHEN state = ? AND COALESCE(stability, 0) >= ? THEN 1 ELSE 0 END, "
        "CASE WHEN review_count > 0 OR last_review IS NOT NULL OR state != ? THEN 1 ELSE 0 END "
        "FROM cards NOT INDEXED WHERE item_type IN (?, ?, ?)"));
    // The 1 is compared with state: a card in another state counts as studied even with no review
    // count and no last review.
    st.bindAll({kReviewPhase, kConsolidatedStability, std::int64_t{1}, kKanjiMeaning, kKanjiReading,
                kMeaningToKanji});
    // Per kanji: every card consolidated so far, and any card studied.
    struct Tally {
        // These start values are the neutral ones for the "and" and the "or" below. An entry is
        // made only when a card is found, so a kanji never counts as consolidated for lack of
        // cards.
        bool allConsolidated = true;
        bool anyStudied = false;
    };
    std::unordered_map<std::string, Tally> byKey;
    while (st.step()) {
        // The text pointer is valid only until the statement moves on, so the key is copied into
        // the map. The text is asked for before its byte length, since the length then refers to
        // the UTF-8 form just produced.
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(st.handle(), 0));
        const std::string_view key(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(st.handle(), 0)));
        auto it = byKey.find(std::string(key));
        if (it == byKey.end()) it = byKey.emplace(std::string(key), Tally{}).first;
        it->second.allConsolidated = it->second.allConsolidated && st.int64(1) != 0;
        it->second.anyStudied = it->second.anyStudied || st.int64(2) != 0;
    }
    QHash<QString, KanjiStudyStatus> out;
    out.reserve(static_cast<qsizetype>(byKey.size()));
    for (const auto &[key, tally] : byKey) {
        // Consolidated is tested first and needs each card of the kanji. One consolidated card
        // next to one untouched card gives learning: not all are consolidated, but the first one
        // counts as studied. newCard needs every card untouched.
        KanjiStudyStatus status = KanjiStudyStatus::learning;
        if (tally.allConsolidated)
            status = KanjiStudyStatus::consolidated;
        else if (!tally.anyStudied)
            status = KanjiStudyStatus::newCard;
        out.insert(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())), status);
    }
    return out;
}

QHash<QString, KanjiStudyInfo> kanaStudyInfos(const ProgressDatabase &pdb, sql::Database &db) {
    // The states are gathered per kana first, because kanjiStudyInfo takes the states of one
    // element together; despite its name it is used here for kana.
    QHash<QString, QList<CardState>> byKana;
    for (const CardRecord &c :
         selectCards(pdb, db, QStringLiteral("item_type IN (?, ?)"), {kKanaReading, kSoundToKana}))
        byKana[c.elementKey].push_back(c.state);
    QHash<QString, KanjiStudyInfo> out;
    out.reserve(byKana.size());
    for (auto it = byKana.cbegin(); it != byKana.cend(); ++it)
        out.insert(it.key(), kanjiStudyInfo(it.value()));
    return out;
}

int reviewLogCount(const ProgressDatabase &, sql::Database &db) {
    const auto v = db.selectValue(QStringLiteral("SELECT COUNT(id) FROM review_logs"));
    if (!v) return 0;
    const auto *count = std::get_if<std::int64_t>(&*v);
    return count ? static_cast<int>(*count) : 0;
}

// ---- Reviews and stamps ----

std::optional<StampRecord> recordReview(const ProgressDatabase &pdb, sql::Database &db,
                                        const ReviewWrite &r) {
    const QString answeredAt = isoUtcString(r.outcome.reviewedAt);
    // Whole milliseconds, the fraction dropped.
    const Int durationMs = std::chrono::duration_cast<std::chrono::milliseconds>(r.duration).count();
    // Declared outside the transaction so that the stamp is handed to the caller only after the
    // commit; if a step throws, the exception leaves before the return.
    std::optional<StampRecord> awarded;
    db.transaction([&] {
        // The card is written first because the award functions count consolidated cards in the
        // table: the answer that lifts the last card over the limit is seen only if its new state
        // is already stored.
        pdb.cardsTable().upsert(db, cardCompanion(r.card));
        // The log has to precede the award too, as that requires a stored review; on a first
        // answer this row is the one that is found. It records the phase, stability and difficulty
        // from before the answer, while the card row already has the new ones.
        pdb.reviewLogsTable().insert(
            db, ReviewLogsTableCompanion::insert(
                    cardTypeName(r.card.type), r.card.elementKey, ratingValue(r.outcome.rating), answeredAt,
                    phaseValue(r.outcome.previousPhase), isoUtcString(r.outcome.due), r.source, durationMs,
                    ColumnValue<double>(r.outcome.previousStability),
                    ColumnValue<double>(r.outcome.previousDifficulty)));
        // With just one of the two the item can't be identified, so the session is left alone and
        // the review still counts.
        if (r.sessionId && r.position) {
            SessionItemsTableCompanion answer;
            answer.rating = Int{ratingValue(r.outcome.rating)};
            answer.isCorrect = ColumnValue<bool>(r.isCorrect);
            answer.answeredAt = answeredAt;
            answer.durationMs = durationMs;
            pdb.sessionItemsTable().update(db, answer, QStringLiteral("session_id = ? AND position = ?"),
                                           {*r.sessionId, Int{*r.position}});
        }
        // There is no default, so a compiler that warns about unhandled enum values points here
        // when a card type is added. Vocabulary and presentation cards never lead to a stamp.
        switch (r.card.type) {
            case CardType::kanaReading:
            case CardType::soundToKana:
                awarded = awardKanaRowStamp(pdb, db, r.card.elementKey, r.outcome.reviewedAt);
                break;
            case CardType::kanjiMeaning:
            case CardType::kanjiReading:
            case CardType::meaningToKanji:
                awarded = awardKanjiStamp(pdb, db, r.card.elementKey, r.outcome.reviewedAt);
                break;
            case CardType::vocabMeaning:
            case CardType::vocabReading:
            case CardType::kanaPresentation:
                break;
        }
    });
    return awarded;
}

bool hasReviewInStudyDay(const ProgressDatabase &, sql::Database &db, const QString &elementKey, Instant now,
                         CardType type) {
    // The day is compared by key rather than by elapsed time. With the boundary at 04:00, a review
    // at 03:30 on 5 March belongs to 2026-03-04, so at 05:00 the same morning it does not count,
    // although only 90 minutes have passed.
    const QString today = studyDayKey(now);
    // Every log of the current study day is less than 48 hours old; the bound only narrows the scan.
    const QString lowerBound = isoUtcString(now - std::chrono::hours(48));
    sql::Statement st = db.prepare(QStringLiteral(
        "SELECT reviewed_at FROM review_logs WHERE item_type = ? AND element_key = ? AND reviewed_at >= ?"));
    st.bindAll({cardTypeName(type), elementKey, lowerBound});
    while (st.step()) {
        if (studyDayKeyFromLocal(toLocalDateTime(parseIsoUtc(st.text(0)))) == today) return true;
    }
    return false;
}

std::optional<StampRecord> stamp(const ProgressDatabase &pdb, sql::Database &db, const QString &literal) {
    const auto row = pdb.stampsTable().selectFirst(db, QStringLiteral("literal = ?"), {literal});
    if (!row) return std::nullopt;
    return stampFromRow(*row);
}

QList<StampRecord> stamps(const ProgressDatabase &pdb, sql::Database &db) {
    return selectStamps(pdb, db, {}, {});
}

QList<StampRecord> stampsBetween(const ProgressDatabase &pdb, sql::Database &db, Instant from, Instant to) {
    // Both ends are formatted the same way as the stored times, because the comparison is made on
    // the texts.
    return selectStamps(pdb, db, QStringLiteral("obtained_at >= ? AND obtained_at <= ?"),
                        {isoUtcString(from), isoUtcString(to)});
}

// ---- Sessions ----

SessionRecord createSession(const ProgressDatabase &pdb, sql::Database &db, const QString &day,
                            const QList<NewSessionItem> &items, Instant now) {
    const QString started = isoUtcString(now);
    SessionRecord created;
    db.transaction([&] {
        // The session row goes in first and is read back at once, since its generated id is needed
        // by the items. The status is not passed here, so the record takes it from the stored row.
        created = sessionFromRow(
            pdb.sessionsTable().insertReturning(db, SessionsTableCompanion::insert(day, started, started)));
        // An item that can't be inserted throws out of the lambda, and the session row is rolled
        // back with the items already written.
        for (const NewSessionItem &i : items) {
            pdb.sessionItemsTable().insert(
                db, SessionItemsTableCompanion::insert(created.id, i.position, cardTypeName(i.type),
                                                       i.elementKey, sessionOriginStorage(i.origin)));
        }
    });
    return created;
}

void markSessionCompleted(const ProgressDatabase &pdb, sql::Database &db, std::int64_t sessionId,
                          Instant now) {
    SessionsTableCompanion completed;
    completed.status = sessionStatusName(SessionStatus::completed);
    completed.completedAt = isoUtcString(now);
    pdb.sessionsTable().update(db, completed, QStringLiteral("id = ?"), {sessionId});
}

std::optional<SessionRecord> activeSession(const ProgressDatabase &pdb, sql::Database &db) {
    return newestSession(pdb, db, QStringLiteral("status = ?"), {sessionStatusName(SessionStatus::active)});
}

std::optional<SessionRecord> latestCompletedSession(const ProgressDatabase &pdb, sql::Database &db) {
    return newestSession(pdb, db, QStringLiteral("status = ?"),
                         {sessionStatusName(SessionStatus::completed)});
}

std::optional<SessionRecord> completedSessionForDay(const ProgressDatabase &pdb, sql::Database &db,
                                                    const QString &day) {
    return newestSession(pdb, db, QStringLiteral("day = ? AND status = ?"),
                         {day, sessionStatusName(SessionStatus::completed)});
}

QList<SessionItemRecord> sessionItems(const ProgressDatabase &pdb, sql::Database &db,
                                      std::int64_t sessionId) {
    QList<SessionItemRecord> out;
    for (const SessionItemRow &row : pdb.sessionItemsTable().select(
             db, QStringLiteral("session_id = ?"), {sessionId}, QStringLiteral("position ASC"))) {
        SessionItemRecord i;
        i.position = static_cast<int>(row.position);
        i.type = cardTypeFromStorage(row.itemType);
        i.elementKey = row.elementKey;
        i.origin = sessionOriginFromStorage(row.origin);
        // A rating is converted only when there is one; a number that is too large reaches
        // ratingFromValue as the smallest int, not as a valid rating.
        if (row.rating) i.rating = ratingFromValue(storedCode(*row.rating));
        i.isCorrect = row.isCorrect;
        i.answeredAt = optionalInstant(row.answeredAt);
        i.durationMs = row.durationMs;
        out.push_back(std::move(i));
    }
    return out;
}

void acknowledgeSessionItem(const ProgressDatabase &pdb, sql::Database &db, std::int64_t sessionId,
                            int position, Instant now) {
    SessionItemsTableCompanion seen;
    // The rating and result are left as they are, so an acknowledged item is told apart from an
    // answered one by a time without a rating.
    seen.answeredAt = isoUtcString(now);
    pdb.sessionItemsTable().update(db, seen, QStringLiteral("session_id = ? AND position = ?"),
                                   {sessionId, Int{position}});
}

// ---- Study days and passes ----

void addStudyTime(const ProgressDatabase &pdb, sql::Database &db, const QString &day, Instant now,
                  int seconds) {
    if (seconds <= 0) return;
    db.transaction([&] {
        // The row is read and written in one transaction, so the sum starts from the current
        // total: 600 stored seconds plus 45 gives 645. The day's reviews and challenge flag pass
        // through unchanged.
        StudyDayRow row = studyDayRow(pdb, db, day);
        row.studySeconds += seconds;
        upsertStudyDay(pdb, db, row, now);
    });
}

void recordChallengeCompleted(const ProgressDatabase &pdb, sql::Database &db, const QString &day,
                              int newItems, Instant now, int reviews) {
    db.transaction([&] {
        StudyDayRow row = studyDayRow(pdb, db, day);
        // The flag is set, but the counts are added: a second call for the same day with 8 reviews
        // after one with 12 gives 20. Calling twice for the same challenge would count it twice.
        row.challengeCompleted = true;
        row.reviews += reviews;
        row.newItems += newItems;
        upsertStudyDay(pdb, db, row, now);
    });
}

QList<StudyDayRecord> studyDays(const ProgressDatabase &pdb, sql::Database &db) {
    QList<StudyDayRecord> out;
    for (const StudyDayRow &row : pdb.studyDaysTable().select(db, {}, {}, QStringLiteral("day ASC")))
        out.push_back({row.day, row.challengeCompleted, static_cast<int>(row.studySeconds)});
    return out;
}

void syncJollyDays(const ProgressDatabase &pdb, sql::Database &db, const QStringList &days, Instant now) {
    // Each day is written once, in the order of its first appearance: a repeated day names the
    // same covered day, not a second pass.
    QStringList wanted;
    // The set answers whether a day was seen and is compared with the table below; the list keeps
    // the order. From 2026-03-05, 2026-03-04, 2026-03-05 the list keeps the first two.
    QSet<QString> wantedSet;
    for (const QString &d : days) {
        if (wantedSet.contains(d)) continue;
        wantedSet.insert(d);
        wanted.push_back(d);
    }
    db.transaction([&] {
        QSet<QString> stored;
        for (const StreakJollyRow &row : pdb.streakJolliesTable().select(db)) stored.insert(row.day);
        // Equal sets end the lambda without a write, so the stored used times survive a sync that
        // changes nothing. Otherwise the table is emptied and refilled, and days that were already
        // stored get the new time as well.
        if (stored == wantedSet) return;
        pdb.streakJolliesTable().deleteWhere(db);
        const QString usedAt = isoUtcString(now);
        for (const QString &d : wanted)
            pdb.streakJolliesTable().insert(db, StreakJolliesTableCompanion::insert(d, usedAt));
    });
}

// ---- Placement and suggestions ----

void savePlacementResults(const ProgressDatabase &pdb, sql::Database &db,
                          const QList<PlacementResultRecord> &results) {
    if (results.isEmpty()) return;
    db.transaction([&] {
        for (const PlacementResultRecord &p : results) {
            pdb.placementResultsTable().upsert(
                db, PlacementResultsTableCompanion::insert(p.sampled, p.selfKnown, p.verifiedCount,
                                                           p.verifiedCorrect, p.levelKnown,
                                                           isoUtcString(p.completedAt), Int{p.jlpt}));
        }
    });
}

std::optional<SuggestedMeaningRecord> suggestedMeaning(const ProgressDatabase &pdb, sql::Database &db,
                                                       const QString &literal) {
    const auto row = pdb.suggestedMeaningsTable().selectFirst(db, QStringLiteral("literal = ?"), {literal});
    if (!row) return std::nullopt;
    return SuggestedMeaningRecord{row->meanings, row->note};
}

void saveSuggestedMeaning(const ProgressDatabase &pdb, sql::Database &db, const QString &literal,
                          const QString &meanings, const std::optional<QString> &note, Instant now) {
    // The new text and note replace the earlier ones; saving without a note removes the one stored
    // before.
    pdb.suggestedMeaningsTable().upsert(
        db, SuggestedMeaningsTableCompanion::insert(literal, meanings, isoUtcString(now),
                                                    ColumnValue<QString>(note)));
}

}  // namespace mirelto::progress_sql
