/*
 * Turns questions about kanji, words, sentences and strokes into SQL on the content database and
 * decodes the rows into plain values. Queries for whole kanji meet in kanjiFromQuery, which
 * streams rows straight from the statement and shares one text cache between calls; whole words
 * are mapped from collected rows. Lookups by key can go through lookUpInOrder, which splits long
 * lists and puts the answers back in the order asked. Level checks throw before any SQL runs.
 * Larger searches are built from smaller ones: candidates are first chosen by literal, then loaded
 * through kanjiByLiterals.
 */
#include "data/content/content_repository.h"

#include "data/content/content_row_decoding.h"
#include "domain/app_settings.h"
#include "domain/code_points.h"
#include "domain/errors.h"
#include "domain/instant.h"
#include "domain/kana_text.h"
#include "domain/study_days.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace mirelto {

using content_rows::columnUtf8;
using content_rows::forEachUtf8CodePoint;
using content_rows::hasKanjiColumnsInOrder;
using content_rows::kanjiFromRow;
using content_rows::kanjiFromStatement;
using content_rows::listFromColumn;
using content_rows::requireReadingColumns;
using content_rows::requireWordColumns;
using content_rows::utf8Text;
using content_rows::vocabFromRow;

namespace {

const QString kLevelMessage = QStringLiteral("Il livello deve essere tra 1 (N1) e 5 (N5)");
const QString kTargetLevelMessage = QStringLiteral("Il livello obiettivo deve essere tra 1 (N1) e 5 (N5)");

// Levels count down as difficulty grows, so 5 (N5) is the easiest and 1 (N1) the hardest; the
// comparisons with a target level below depend on that. The argument's name and value travel in
// the error, which tells which parameter was refused.
void checkLevel(int level, const char *name, const QString &message) {
    if (!AppConfig::isValidTargetLevel(level)) throw ArgumentError(QString::fromLatin1(name), message, level);
}
void checkTargetLevel(int level) { checkLevel(level, "targetLevel", kTargetLevelMessage); }

// Rows without a freq come last, and literal breaks the ties. With distinct literals the order is
// total, so pages cut with LIMIT and OFFSET neither overlap nor skip a row.
const QString kStandardOrder = QStringLiteral("freq ASC NULLS LAST, literal ASC");

// Adds one bound value per text, in iteration order. The statement needs the same number of ?
// marks at the matching position, since values are bound by position.
template <typename Texts>
void appendTexts(sql::Values &params, const Texts &texts) {
    for (const QString &t : texts) params.emplace_back(t);
}

// The array is bound as a single parameter and unpacked in SQL by json_each: the texts a and b
// become ["a","b"], with quotes escaped by QJsonDocument. The elements of a QSet come in no fixed
// order, which an IN test doesn't notice.
template <typename Texts>
QString jsonTextArray(const Texts &texts) {
    QJsonArray array;
    for (const QString &t : texts) array.append(t);
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

// Runs `fn` on consecutive slices of at most 800 entries, so no statement binds more.
template <typename Fn>
void forEachChunk(const QStringList &items, Fn fn) {
    // mid() stops at the end of the list, so the last slice may be shorter: 1700 entries give 800,
    // 800 and 100. An empty list never reaches `fn`.
    for (qsizetype i = 0; i < items.size(); i += ContentRepository::kInListChunk)
        fn(items.mid(i, ContentRepository::kInListChunk));
}

// The first occurrence keeps its place: b, a, b becomes b, a.
QStringList distinctInOrder(const QStringList &items) {
    QStringList out;
    QSet<QString> seen;
    for (const QString &s : items)
        if (!seen.contains(s)) {
            seen.insert(s);
            out << s;
        }
    return out;
}

// Looks the keys up in chunks (`select` runs one "<column> IN (...)" condition) and returns the
// found values in the order of the keys, a key given twice twice; no keys, no query.
template <typename T, typename Select, typename KeyOf>
QList<T> lookUpInOrder(const QStringList &keys, const QString &column, Select select, KeyOf keyOf) {
    QList<T> out;
    if (keys.isEmpty()) return out;
    QHash<QString, T> byKey;
    // An IN condition returns rows in whatever order SQLite finds them, so the values are gathered
    // by key here and ordered in a second pass.
    forEachChunk(keys, [&](const QStringList &chunk) {
        sql::Values params;
        appendTexts(params, chunk);
        for (T &value : select(QStringLiteral("%1 IN (%2)").arg(column, sql::placeholders(chunk.size())), params))
            byKey.insert(keyOf(value), std::move(value));
    });
    out.reserve(keys.size());
    // A key without a row is skipped, so the result can be shorter than `keys`: match its elements
    // by key, not by position.
    for (const QString &key : keys) {
        auto it = byKey.constFind(key);
        if (it != byKey.constEnd()) out << *it;
    }
    return out;
}

// replace() nine times over the column, innermost first, one reading mark each.
QString strippedReadings(const QString &column) {
    // The marks are pasted into the SQL between single quotes, which works because none of them is
    // a quote itself. ASCII and full-width forms are separate entries, as replace() matches exact
    // characters.
    static const char16_t *const marks[] = {u".", u"．", u"-", u"－", u"—", u"–", u"〜", u"~", u"・"};
    QString expr = column;
    for (const char16_t *mark : marks)
        expr = QStringLiteral("replace(%1, '%2', '')").arg(expr, QString::fromUtf16(mark));
    return expr;
}

// instr() knows no wildcards, so a % or _ in the search text matches only itself, unlike with
// LIKE. Each use adds one ? to the statement.
QString containsText(const QString &expression) { return QStringLiteral("instr(%1, ?) > 0").arg(expression); }

// The search condition of a browse page: the query in the literal, in the lower-cased English
// or Italian meanings, or (as hiragana or katakana) in the readings without their marks. Its text
// depends only on how many reading forms are searched (none, one or two), so it is built once
// for each; the values go into `params`.
QString browseSearchPredicate(const QString &query, sql::Values &params) {
    // The values must follow the ? marks of the finished predicate: the query for the literal, its
    // lower-case form for the English and again for the Italian meanings, then two values for each
    // reading form.
    params.emplace_back(query);
    const QString lower = query.toLower();
    params.emplace_back(lower);
    params.emplace_back(lower);
    const KanaSearchForms forms = kanaSearchForms(query);
    // Stripping is what costs, so it runs only on the rows whose raw readings hold the form's
    // first character: stripping only removes characters (and no form holds a mark), so no row
    // that could match is skipped.
    int readingForms = 0;
    auto readingTerms = [&](const QString &form) {
        ++readingForms;
        params.emplace_back(codePointStrings(form).first());
        params.emplace_back(form);
    };
    // Two empty forms add no reading term, and two equal ones add a single term, so the same text
    // isn't searched twice. The count ends at 0, 1 or 2 and picks the predicate below.
    if (!forms.hiragana.isEmpty()) readingTerms(forms.hiragana);
    if (forms.katakana != forms.hiragana) readingTerms(forms.katakana);

    static const std::array<QString, 3> predicates = [] {
        // The on and the kun readings are searched as one text joined by a space: a search form
        // never holds white space (normalizeKana removes it), so it is found in the joined text
        // exactly when it is found in one of the two, and the marks are stripped once, not twice.
        const QString joined = QStringLiteral("on_readings || ' ' || kun_readings");
        const QString readingTerm = QStringLiteral("(%1 AND %2)").arg(containsText(joined),
                                                                     containsText(strippedReadings(joined)));
        std::array<QString, 3> out;
        // Entry n holds the three fixed terms and n reading terms of two marks each, so it expects
        // 3 + 2n values: 3, 5 or 7.
        for (int n = 0; n < 3; ++n) {
            QStringList terms{containsText(QStringLiteral("literal")), containsText(QStringLiteral("lower(meanings_en)")),
                              containsText(QStringLiteral("lower(meanings_it)"))};
            for (int i = 0; i < n; ++i) terms << readingTerm;
            // The outer parentheses keep the OR chain whole when browseKanjiStatement joins it to
            // other conditions with AND; without them a match in the readings would get past the
            // level and set filters.
            out[static_cast<std::size_t>(n)] = QLatin1Char('(') + terms.join(QStringLiteral(" OR ")) + QLatin1Char(')');
        }
        return out;
    }();
    return predicates[static_cast<std::size_t>(readingForms)];
}

// The text is the same at every call, which matters beyond the cost of building it:
// ContentDatabase finds its prepared statements by their SQL text.
const QString &kanjiColumns() {
    static const QString s = KanjiRow::table().selectList();
    return s;
}
const QString &vocabColumns() {
    static const QString s = VocabRow::table().selectList();
    return s;
}
// vocab columns qualified for joins, each named "vocab.<column>".
const QString &joinedVocabColumns() {
    static const QString s = VocabRow::table().selectList(u"vocab");
    return s;
}

// Accepts the hiragana letters U+3041 to U+3096 and the long vowel mark U+30FC, which Unicode
// places in the katakana block. One katakana letter, kanji or other character makes the whole
// reading fail, and so does an empty text.
bool isHiraganaReading(QStringView reading) {
    if (reading.isEmpty()) return false;
    for (char32_t cp : codePoints(reading))
        if (!((cp >= 0x3041 && cp <= 0x3096) || cp == 0x30FC)) return false;
    return true;
}

// A value that isn't text, NULL included, becomes an empty string, where std::get would throw.
QString textOf(const sql::Value &v) {
    if (auto *s = std::get_if<QString>(&v)) return *s;
    return {};
}

}  // namespace

// ---- kanji ----------------------------------------------------------------------------------

QList<KanjiData> ContentRepository::selectKanji(const QString &where, const sql::Values &params,
                                                const QString &tail) const {
    // `where` and `tail` become part of the SQL text, so outside text belongs in `params`. The
    // values follow the marks: first those of `where`, then those of `tail`.
    QString sql = QStringLiteral("SELECT %1 FROM kanji").arg(kanjiColumns());
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where;
    if (!tail.isEmpty()) sql += QLatin1Char(' ') + tail;
    return kanjiFromQuery(sql, params);
}

// Made at the first use and kept, so one cache serves successive queries. It is created from const
// methods without a lock, which relies on the content database being used on the main thread only.
ContentRepository::TextCache &ContentRepository::texts() const {
    if (!texts_) texts_ = std::make_shared<TextCache>();
    return *texts_;
}

QList<KanjiData> ContentRepository::kanjiFromQuery(const QString &sql, const sql::Values &params) const {
    QList<KanjiData> out;
    out.reserve(kBrowsePageSize);  // a page, or a level's share of it: grown in place past it
    // The rows of one statement share their column layout, so it is checked at the first row and
    // the answer reused; an empty result checks nothing.
    std::optional<bool> inOrder;
    // If a damaged file is repaired halfway, forEachRow goes on from the first row not yet handed
    // over, so appending here doesn't repeat kanji already in `out`.
    db_->forEachRow(sql, params, [&](const sql::Statement &st) {
        if (!inOrder) inOrder = hasKanjiColumnsInOrder(st);
        out << kanjiFromStatement(st, *inOrder, &texts());
    });
    return out;
}

// An unknown literal is an ordinary answer, an empty optional, not an error.
std::optional<KanjiData> ContentRepository::kanji(const QString &literal) const {
    const QList<KanjiData> found = selectKanji(QStringLiteral("literal = ?"), {literal});
    if (found.isEmpty()) return std::nullopt;
    return found.first();
}

// Unknown literals are left out. A repeated literal is kept, unlike in vocabByIds, which drops
// repeats.
QList<KanjiData> ContentRepository::kanjiByLiterals(const QStringList &literals) const {
    return lookUpInOrder<KanjiData>(
        literals, QStringLiteral("literal"),
        [&](const QString &where, const sql::Values &params) { return selectKanji(where, params); },
        [](const KanjiData &k) { return k.literal; });
}

// Without a limit the whole level comes back and `offset` is ignored.
QList<KanjiData> ContentRepository::kanjiForLevel(int level, std::optional<int> limit, int offset) const {
    if (!limit) return selectKanji(QStringLiteral("jlpt = ?"), {std::int64_t(level)}, QStringLiteral("ORDER BY ") + kStandardOrder);
    return selectKanji(QStringLiteral("jlpt = ?"),
                       {std::int64_t(level), std::int64_t(*limit), std::int64_t(offset)},
                       QStringLiteral("ORDER BY %1 LIMIT ? OFFSET ?").arg(kStandardOrder));
}

QList<KanjiData> ContentRepository::browseKanji(const std::optional<QSet<QString>> &exclude,
                                                const std::optional<QSet<QString>> &only,
                                                std::optional<int> jlpt, int offset,
                                                const QString &search) const {
    const std::optional<Statement> statement = browseKanjiStatement(exclude, only, jlpt, offset, search);
    // No statement means that nothing can match, so the page is empty without a query.
    if (!statement) return {};
    return kanjiFromQuery(statement->sql, statement->params);
}

std::optional<ContentRepository::Statement> ContentRepository::browseKanjiStatement(
    const std::optional<QSet<QString>> &exclude, const std::optional<QSet<QString>> &only,
    std::optional<int> jlpt, int offset, const QString &search) {
    // The arguments are checked before the early return below, so a wrong level or a negative
    // offset throws even when `only` is empty.
    if (jlpt) checkLevel(*jlpt, "jlpt", kLevelMessage);
    if (offset < 0)
        throw ArgumentError(QStringLiteral("offset"), QStringLiteral("L'offset non può essere negativo"), offset);
    // An absent `only` sets no restriction, while an empty one leaves nothing to show; the two
    // must not be confused.
    if (only && only->isEmpty()) return std::nullopt;

    QStringList conditions;
    sql::Values params;
    // From here on conditions and values grow in step: level, `only`, `exclude`, search, then page
    // size and offset. A new condition must push its values at the same point where it adds its
    // text, or the later values move to the wrong marks.
    if (jlpt) {
        conditions << QStringLiteral("jlpt = ?");
        params.emplace_back(std::int64_t(*jlpt));
    }
    // Each set travels as one JSON array, whatever its size: the statement's text never
    // depends on the learner's data and no limit on bound parameters can be reached.
    if (only) {
        conditions << QStringLiteral("literal IN (SELECT value FROM json_each(?))");
        params.emplace_back(jsonTextArray(*only));
    }
    // An empty set excludes nothing and adds no condition. NOT IN is never true against a list
    // holding NULL; this array is built from strings alone, so that case can't arise.
    if (exclude && !exclude->isEmpty()) {
        conditions << QStringLiteral("literal NOT IN (SELECT value FROM json_each(?))");
        params.emplace_back(jsonTextArray(*exclude));
    }
    // A search left empty by the trimming adds no condition, so the page is browsed unfiltered.
    const QString query = trimWhiteSpace(search);
    if (!query.isEmpty()) conditions << browseSearchPredicate(query, params);
    params.emplace_back(std::int64_t(kBrowsePageSize));
    params.emplace_back(std::int64_t(offset));
    QString sql = QStringLiteral("SELECT %1 FROM kanji").arg(kanjiColumns());
    if (!conditions.isEmpty()) sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    // jlpt DESC puts N5 first and N1 last. When a level is given the first key is the same for all
    // rows, and the standard order decides.
    sql += QStringLiteral(" ORDER BY jlpt DESC, %1 LIMIT ? OFFSET ?").arg(kStandardOrder);
    return Statement{std::move(sql), std::move(params)};
}

QList<KanjiData> ContentRepository::newKanjiCandidatesForTarget(const QSet<QString> &excluded, int count,
                                                                int targetLevel) const {
    checkTargetLevel(targetLevel);
    QList<KanjiData> out;
    if (count < 1) return out;
    // Goes from N5 towards the target and asks each level for what is still missing: with a count
    // of 10 and 7 found at N5, N4 is asked for 3. Levels harder than the target are never read.
    for (int level = 5; level >= targetLevel && out.size() < count; --level)
        out += newKanjiCandidates(excluded, level, count - static_cast<int>(out.size()));
    return out;
}

QList<KanjiData> ContentRepository::newKanjiCandidates(const QSet<QString> &excluded, int level,
                                                       int count) const {
    if (count < 1) return {};
    // The literals alone are scanned in the standard order; only the chosen ones are decoded.
    QStringList chosen;
    // Exclusions are applied here and not in SQL, so pages are read until enough literals remain
    // or a short page shows that the level is used up. A level that exactly fills its pages costs
    // one more query, which returns no rows.
    for (int offset = 0; chosen.size() < count; offset += kCandidatePageSize) {
        const auto rows = db_->select(
            QStringLiteral("SELECT literal FROM kanji WHERE jlpt = ? ORDER BY %1 LIMIT ? OFFSET ?").arg(kStandardOrder),
            {std::int64_t(level), std::int64_t(kCandidatePageSize), std::int64_t(offset)});
        for (const sql::ResultRow &r : rows) {
            const QString literal = ContentColumnReader(r, KanjiRow::table(), {}).text(u"literal");
            if (excluded.contains(literal)) continue;
            chosen << literal;
            if (chosen.size() >= count) break;
        }
        if (static_cast<int>(rows.size()) < kCandidatePageSize) break;
    }
    // kanjiByLiterals answers in the order of `chosen`, so the standard order survives the second
    // query, which has no ORDER BY of its own.
    return kanjiByLiterals(chosen);
}

// Runs the same search as for new kanji, so the choice isn't random: equal arguments on the same
// content give the same kanji in the standard order.
QList<KanjiData> ContentRepository::otherKanjiAtLevel(int level, const QSet<QString> &excluded,
                                                      int count) const {
    return newKanjiCandidates(excluded, level, count);
}

// The kanji can stand on either side of a stored pair, so both columns are searched. The best
// scores come first, with a and b as tie-breakers to make the cut at `limit` repeatable. The limit
// counts pairs before the partners are loaded, so a partner without a kanji row shortens the
// result.
QList<KanjiData> ContentRepository::similarKanji(const QString &literal, int limit) const {
    if (limit < 1) return {};
    const auto rows = db_->select(
        QStringLiteral("SELECT a, b FROM similar_kanji WHERE a = ? OR b = ? "
                       "ORDER BY score DESC, a ASC, b ASC LIMIT ?"),
        {literal, literal, std::int64_t(limit)});
    QStringList partners;
    for (const sql::ResultRow &r : rows) {
        const QString a = textOf(r.values[0]);
        // Takes the other side of the pair: for X, the pair (A, X) gives A and the pair (X, B)
        // gives B.
        partners << (a == literal ? textOf(r.values[1]) : a);
    }
    return kanjiByLiterals(partners);
}

// Orders the level by distance from `strokes`: for 8, kanji of 7 and of 9 strokes are both at
// distance 1, and the standard order decides between them.
QList<KanjiData> ContentRepository::kanjiNearStrokes(const QSet<QString> &excluded, int level,
                                                     int strokes) const {
    QString where = QStringLiteral("jlpt = ?");
    sql::Values params{std::int64_t(level)};
    if (!excluded.isEmpty()) {
        where += QStringLiteral(" AND literal NOT IN (%1)").arg(sql::placeholders(excluded.size()));
        appendTexts(params, excluded);
    }
    // These two values are pushed last because their marks stand in ORDER BY and LIMIT, after the
    // level and the excluded literals.
    params.emplace_back(std::int64_t(strokes));
    params.emplace_back(std::int64_t(kNearStrokesLimit));
    return selectKanji(where, params,
                       QStringLiteral("ORDER BY abs(strokes - ?) ASC, %1 LIMIT ?").arg(kStandardOrder));
}

// GROUP BY makes a row only for a level that occurs, so a level without kanji has no entry instead
// of a zero. The map runs in ascending keys, hardest level first.
QMap<int, int> ContentRepository::kanjiCountsByLevel() const {
    QMap<int, int> out;
    for (const sql::ResultRow &r :
         db_->select(QStringLiteral("SELECT jlpt, COUNT(*) AS kanji_count FROM kanji GROUP BY jlpt"))) {
        const ContentColumnReader reader(r, KanjiRow::table(), {});
        // kanji_count is an alias and no column of the kanji table, so it is read from the row
        // directly. COUNT yields an integer, which std::get relies on.
        out.insert(static_cast<int>(reader.integer(u"jlpt")),
                   static_cast<int>(std::get<std::int64_t>(r.at(QStringLiteral("kanji_count")))));
    }
    return out;
}

// Scans the whole table at every call and keeps no result between calls.
QHash<QString, int> ContentRepository::kanjiLevels() const {
    QHash<QString, int> out;
    for (const sql::ResultRow &r : db_->select(QStringLiteral("SELECT literal, jlpt FROM kanji"))) {
        const ContentColumnReader reader(r, KanjiRow::table(), {});
        out.insert(reader.text(u"literal"), static_cast<int>(reader.integer(u"jlpt")));
    }
    return out;
}

int ContentRepository::countKanji(int level) const {
    const auto rows = db_->select(QStringLiteral("SELECT COUNT(literal) FROM kanji WHERE jlpt = ?"),
                                  {std::int64_t(level)});
    // COUNT returns a row even when no kanji matches, so an empty level normally gets its 0 from
    // the value itself; the two fallbacks cover a result of another shape.
    if (rows.empty()) return 0;
    const auto *n = std::get_if<std::int64_t>(&rows.front().values[0]);
    return n ? static_cast<int>(*n) : 0;
}

std::optional<KanjiData> ContentRepository::kanjiOfTheDay(const QString &dayKey, int level) const {
    const int n = countKanji(level);
    // Besides answering for an empty level, this keeps the modulo below from dividing by zero.
    if (n == 0) return std::nullopt;
    constexpr std::int64_t kDayMicros = 86'400'000'000;
    const Micros sinceStart = parseDateKey(dayKey) - localInstant(2026, 1, 1);
    const std::int64_t dayIndex = sinceStart.count() / kDayMicros;  // truncates toward zero
    // The days walk through the level in the standard order and start again at its end: with 80
    // kanji, day index 85 gives offset 5. Nothing is stored, so a change in the number or order of
    // the kanji changes the choice.
    std::int64_t offset = dayIndex % n;
    // In C++ the remainder takes the sign of the dividend, so a day before the start gives a
    // negative one: with 80 kanji, index -3 leaves -3 and becomes 77.
    if (offset < 0) offset += n;
    const QList<KanjiData> page = kanjiForLevel(level, 1, static_cast<int>(offset));
    if (page.isEmpty()) return std::nullopt;
    return page.first();
}

// Gives one list per kanji of the level, without its literal and in no promised order. A NULL
// column is read as an empty JSON array, so that kanji still counts with an entry of its own.
QList<QStringList> ContentRepository::componentsForLevel(int level) const {
    QList<QStringList> out;
    for (const sql::ResultRow &r :
         db_->select(QStringLiteral("SELECT components FROM kanji WHERE jlpt = ?"), {std::int64_t(level)})) {
        const ContentColumnReader reader(r, KanjiRow::table(), {});
        out << decodeContentStringList(reader.optionalText(u"components").value_or(QStringLiteral("[]")));
    }
    return out;
}

// The version is a row of the meta table, not SQLite's user_version; without that row the answer
// is empty.
std::optional<QString> ContentRepository::contentVersion() const {
    const auto rows = db_->select(QStringLiteral("SELECT key, value FROM meta WHERE key = ?"),
                                  {QStringLiteral("content_version")});
    if (rows.empty()) return std::nullopt;
    return ContentMetaRow::map(rows.front()).value;
}

// ---- words ----------------------------------------------------------------------------------

QList<VocabData> ContentRepository::selectVocab(const QString &where, const sql::Values &params,
                                                const QString &tail) const {
    // The same contract as selectKanji for `where`, `tail` and the order of the values, but the
    // rows are all collected before the first one is mapped.
    QString sql = QStringLiteral("SELECT %1 FROM vocab").arg(vocabColumns());
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where;
    if (!tail.isEmpty()) sql += QLatin1Char(' ') + tail;
    QList<VocabData> out;
    for (const sql::ResultRow &r : db_->select(sql, params)) out << vocabFromRow(r);
    return out;
}

QList<VocabData> ContentRepository::vocabForKanji(const QString &literal, int level) const {
    QList<VocabData> out;
    // Led by the kanji's few rows of vocab_kanji (its index is ordered by word id, which is the
    // order asked): left to itself SQLite starts from the level index and scans every word of the
    // level. CROSS JOIN fixes that order.
    const auto rows = db_->select(
        QStringLiteral("SELECT %1 FROM vocab_kanji CROSS JOIN vocab ON vocab.id = vocab_kanji.vocab_id "
                       "WHERE vocab_kanji.literal = ? AND vocab.jlpt = ? ORDER BY vocab_kanji.vocab_id ASC LIMIT ?")
            .arg(joinedVocabColumns()),
        {literal, std::int64_t(level), std::int64_t(kVocabPerKanjiLevel)});
    // The prefix has to match the "vocab.<column>" names that joinedVocabColumns gives the result
    // columns.
    for (const sql::ResultRow &r : rows) out << vocabFromRow(r, u"vocab");
    return out;
}

QList<VocabData> ContentRepository::newVocabForKanji(const QSet<QString> &excludedIds, const QString &literal,
                                                     int targetLevel) const {
    checkTargetLevel(targetLevel);
    constexpr qsizetype kWanted = 2;
    QList<VocabData> out;
    // Starts from the easiest level and stops as soon as two words are found: one from N5 and one
    // from N4 is a possible answer. The inner break leaves only the current level; the size test
    // in the loop's condition ends the search.
    for (int level = 5; level >= targetLevel && out.size() < kWanted; --level) {
        // Excluded words are dropped after vocabForKanji has applied its cap per level, so a level
        // can contribute nothing, and the search then moves on to the next one.
        for (const VocabData &v : vocabForKanji(literal, level)) {
            if (excludedIds.contains(v.id)) continue;
            out << v;
            if (out.size() >= kWanted) break;
        }
    }
    return out;
}

// Repeated ids are removed before the lookup, so a, b, a gives the words a, b; ids without a word
// are left out.
QList<VocabData> ContentRepository::vocabByIds(const QStringList &ids) const {
    return lookUpInOrder<VocabData>(
        distinctInOrder(ids), QStringLiteral("id"),
        [&](const QString &where, const sql::Values &params) { return selectVocab(where, params); },
        [](const VocabData &v) { return v.id; });
}

QMap<QString, SentenceData> ContentRepository::firstSentencesForVocabs(const QStringList &ids) const {
    QMap<QString, SentenceData> out;
    if (ids.isEmpty()) return out;
    sql::Values params;
    appendTexts(params, ids);
    // The alias gives the linked word's id the "vocab_sentence.vocab_id" name under which the
    // prefixed reader looks it up below.
    const auto rows = db_->select(
        QStringLiteral("SELECT %1, vocab_sentence.vocab_id AS \"vocab_sentence.vocab_id\" FROM sentence "
                       "JOIN vocab_sentence ON vocab_sentence.sentence_id = sentence.id "
                       "WHERE vocab_sentence.vocab_id IN (%2) "
                       "ORDER BY vocab_sentence.vocab_id ASC, sentence.id ASC")
            .arg(SentenceRow::table().selectList(u"sentence"), sql::placeholders(ids.size())),
        params);
    for (const sql::ResultRow &r : rows) {
        const QString vocabId = ContentColumnReader(r, VocabSentenceRow::table(), u"vocab_sentence").text(u"vocab_id");
        // Rows come sorted by word and then by sentence id, so the first row of a word carries its
        // lowest sentence id; later ones are passed over before they are decoded. The map would
        // otherwise end up with the last sentence, since insert() replaces. Words without a
        // sentence get no entry.
        if (out.contains(vocabId)) continue;
        const SentenceRow s = SentenceRow::map(r, u"sentence");
        out.insert(vocabId, SentenceData{s.ja, s.reading, s.en, s.it});
    }
    return out;
}

QList<VocabExample> ContentRepository::vocabWithExampleForKanji(const QString &literal, int targetLevel) const {
    checkTargetLevel(targetLevel);
    QList<VocabData> words;
    const auto rows = db_->select(
        QStringLiteral("SELECT %1 FROM vocab JOIN vocab_kanji ON vocab_kanji.vocab_id = vocab.id "
                       "WHERE vocab_kanji.literal = ?")
            .arg(joinedVocabColumns()),
        {literal});
    for (const sql::ResultRow &r : rows) {
        VocabData v = vocabFromRow(r, u"vocab");
        // A lower number is a harder level, so this keeps the target level and the easier ones.
        if (v.jlpt >= targetLevel) words << std::move(v);
    }
    // The target level comes first and the easiest last: for target 3 the words run N3, N4, N5,
    // the reverse of the order in irregularReadingVocab. The id settles ties, so the result
    // doesn't depend on the order of the rows.
    std::sort(words.begin(), words.end(), [](const VocabData &x, const VocabData &y) {
        if (x.jlpt != y.jlpt) return x.jlpt < y.jlpt;  // same as (jlpt - target) ascending
        return x.id < y.id;
    });
    QStringList ids;
    for (const VocabData &v : words) ids << v.id;
    // One query fetches the sentences of all the words, instead of one query per word.
    const QMap<QString, SentenceData> sentences = firstSentencesForVocabs(ids);
    QList<VocabExample> out;
    out.reserve(words.size());
    for (const VocabData &v : words) {
        auto it = sentences.constFind(v.id);
        // A word without a sentence stays in the list with an empty `sentence`.
        out << VocabExample{v, it == sentences.constEnd() ? std::nullopt : std::optional<SentenceData>(*it)};
    }
    return out;
}

QMap<QString, QStringList> ContentRepository::vocabKanjiLiterals(const QStringList &ids) const {
    QMap<QString, QStringList> out;
    // Repeats must go before the list is cut: an id present in two chunks would have its literals
    // appended twice.
    const QStringList distinct = distinctInOrder(ids);
    forEachChunk(distinct, [&](const QStringList &chunk) {
        sql::Values params;
        appendTexts(params, chunk);
        const auto rows = db_->select(
            QStringLiteral("SELECT vocab_id, literal FROM vocab_kanji WHERE vocab_id IN (%1)")
                .arg(sql::placeholders(chunk.size())),
            params);
        for (const sql::ResultRow &r : rows) {
            const VocabKanjiRow row = VocabKanjiRow::map(r);
            out[row.vocabId] << row.literal;
        }
    });
    // The query sets no order, so each word's literals are sorted here. That is the order of their
    // UTF-16 code units, not their order in the written word. Ids without any link have no entry.
    for (QStringList &literals : out) std::sort(literals.begin(), literals.end());
    return out;
}

QList<VocabData> ContentRepository::vocabN5ByForms(const QSet<QString> &forms) const {
    if (forms.isEmpty()) return {};
    const QString list = sql::placeholders(forms.size());
    sql::Values params;
    // The same list of marks appears twice in the condition, once for written and once for
    // reading, so the forms are bound twice: three forms make six values. A word that matches in
    // both columns still comes back once.
    appendTexts(params, forms);
    appendTexts(params, forms);
    return selectVocab(QStringLiteral("jlpt = 5 AND (written IN (%1) OR reading IN (%1))").arg(list), params);
}

QList<VocabData> ContentRepository::kanjiReadingVocab() const {
    QList<VocabData> out;
    // Keeps the words spelled differently from their reading, and among them only those read
    // wholly in hiragana; the character test is done here, after the rows are loaded.
    for (VocabData &v : selectVocab(QStringLiteral("jlpt = 5"), {}, QStringLiteral("ORDER BY id ASC")))
        if (v.written != v.reading && isHiraganaReading(v.reading)) out << std::move(v);
    return out;
}

QList<VocabData> ContentRepository::kanaOnlyVocab(int level) const {
    QList<VocabData> out;
    // Equal columns alone aren't enough: the second test leaves out a word whose two texts agree
    // but aren't kana.
    for (VocabData &v : selectVocab(QStringLiteral("jlpt = ?"), {std::int64_t(level)}, QStringLiteral("ORDER BY id ASC")))
        if (v.written == v.reading && isKanaText(v.written)) out << std::move(v);
    return out;
}

// The argument is the hardest level let in, not the highest number: 3 admits N5, N4 and N3, listed
// in that order.
QList<VocabData> ContentRepository::irregularReadingVocab(int maxJlptLevel) const {
    checkLevel(maxJlptLevel, "maxJlptLevel", kLevelMessage);
    return selectVocab(QStringLiteral("reading_irregular = 1 AND jlpt >= ?"), {std::int64_t(maxJlptLevel)},
                       QStringLiteral("ORDER BY jlpt DESC, id ASC"));
}

QList<ReadingDistractorData> ContentRepository::readingDistractors(const QString &vocabId) const {
    QList<ReadingDistractorData> out;
    for (const sql::ResultRow &r :
         db_->select(QStringLiteral("SELECT vocab_id, reading, kind FROM vocab_reading_distractor WHERE vocab_id = ?"),
                     {vocabId})) {
        const VocabReadingDistractorRow row = VocabReadingDistractorRow::map(r);
        out << ReadingDistractorData{row.reading, row.kind};
    }
    // Any kind other than "composed" ranks 1, including one added to the content later, so
    // composed readings stay in front. Within a rank the order follows the reading's text.
    const auto priority = [](const ReadingDistractorData &d) { return d.kind == u"composed" ? 0 : 1; };
    std::sort(out.begin(), out.end(), [&](const ReadingDistractorData &x, const ReadingDistractorData &y) {
        if (priority(x) != priority(y)) return priority(x) < priority(y);
        return x.reading < y.reading;
    });
    return out;
}

// Works in three steps that depend on each other: the words of the wanted kanji, the readings of
// every kanji those words contain, then the judgement, which needs both. Each distinct literal
// gets an entry, even one without words, and repeats are merged.
QMap<QString, QList<UsefulKanjiReading>> ContentRepository::usefulReadingsForKanji(const QStringList &literals,
                                                                                  int targetLevel) const {
    checkTargetLevel(targetLevel);
    QStringList sorted = distinctInOrder(literals);
    std::sort(sorted.begin(), sorted.end());
    QMap<QString, QList<UsefulKanjiReading>> out;
    if (sorted.isEmpty()) return out;

    // One statement for every kanji, the set bound as one JSON array, reading only the three
    // columns the rule looks at. Whether a reading is used does not depend on the order of the
    // words, so the rows are taken as they come (grouped by kanji, as the join walks the array).
    QHash<QString, QList<ReadingVocab>> wordsByLiteral;
    // Starts from the wanted kanji themselves, so their readings are loaded even when no word was
    // found for them.
    QSet<QString> lookup(sorted.cbegin(), sorted.cend());
    std::unordered_set<char32_t> lookupCodePoints;
    {
        QList<ReadingVocab> *current = nullptr;
        // An owned copy: the text SQLite hands out for a column ends with its row, and this value
        // is compared with the next one.
        std::string currentLiteral;
        db_->forEachRow(
            QStringLiteral("SELECT vocab_kanji.literal, vocab.written, vocab.reading, vocab.jlpt "
                           "FROM json_each(?) AS wanted "
                           "JOIN vocab_kanji ON vocab_kanji.literal = wanted.value "
                           "JOIN vocab ON vocab.id = vocab_kanji.vocab_id WHERE vocab.jlpt >= ?"),
            {jsonTextArray(sorted), std::int64_t(targetLevel)}, [&](const sql::Statement &st) {
                requireWordColumns(st);
                const std::string_view literal = columnUtf8(st, 0);
                // The hash is searched only when the literal changes. `current` points into it and
                // an insertion could move its contents, but this branch is the one place that
                // inserts, and it renews the pointer. Rows that came ungrouped would still find
                // their earlier list through operator[].
                if (!current || literal != currentLiteral) {
                    currentLiteral.assign(literal);
                    current = &wordsByLiteral[utf8Text(literal)];
                }
                const std::string_view written = columnUtf8(st, 1);
                // The readings of every kanji the word is written with are needed too.
                forEachUtf8CodePoint(written, [&](char32_t c) {
                    if (isKanjiCodePoint(c)) lookupCodePoints.insert(c);
                });
                // Columns are read by number, in the order of the SELECT: literal 0, written 1,
                // reading 2, jlpt 3. Changing that list means changing these numbers too.
                current->push_back(ReadingVocab{utf8Text(written), utf8Text(columnUtf8(st, 2)),
                                                static_cast<int>(sqlite3_column_int64(st.handle(), 3))});
            });
    }

    // Code points were gathered in the row loop, so a kanji shared by many words becomes a string
    // once, here. Those already wanted merge into the set.
    for (const char32_t c : lookupCodePoints) lookup.insert(fromCodePoint(c));
    QHash<QString, KanjiReadings> readings;
    readings.reserve(lookup.size());
    db_->forEachRow(QStringLiteral("SELECT literal, on_readings, kun_readings FROM kanji "
                                   "WHERE literal IN (SELECT value FROM json_each(?))"),
                    {jsonTextArray(lookup)}, [&](const sql::Statement &st) {
                        requireReadingColumns(st);
                        readings.insert(utf8Text(columnUtf8(st, 0)), KanjiReadings{listFromColumn(st, 1, &texts()),
                                                                                   listFromColumn(st, 2, &texts())});
                    });

    // A named constant lets both branches of the conditional below be const lvalues of one type,
    // so the word list isn't copied for each kanji.
    static const QList<ReadingVocab> kNoWords;
    // Created only now because it judges by `readings`, which has to be complete. A kanji that
    // occurs in a word but has no row in the table has no entry there.
    UsefulReadingJudge judge(readings);
    for (const QString &literal : std::as_const(sorted)) {
        const auto words = wordsByLiteral.constFind(literal);
        out.insert(literal, judge.usefulReadings(literal, targetLevel,
                                                 words == wordsByLiteral.constEnd() ? kNoWords : *words));
    }
    return out;
}

// ---- strokes --------------------------------------------------------------------------------

QList<KanjiStrokeData> ContentRepository::strokesFrom(const ContentTableInfo &table, const QString &literal) const {
    // Both stroke tables have the columns literal, idx and svg_path, so one body serves them.
    // Table and column names come from the table description and only the literal is bound. An
    // unknown character gives an empty list.
    QList<KanjiStrokeData> out;
    for (const sql::ResultRow &r :
         db_->select(QStringLiteral("SELECT %1 FROM %2 WHERE literal = ? ORDER BY idx ASC").arg(table.selectList(), table.name),
                     {literal})) {
        const ContentColumnReader reader(r, table, {});
        out << KanjiStrokeData{static_cast<int>(reader.integer(u"idx")), reader.text(u"svg_path")};
    }
    return out;
}

QList<KanjiStrokeData> ContentRepository::strokes(const QString &literal) const {
    return strokesFrom(KanjiStrokeRow::table(), literal);
}

// The kana table also keeps its character in the literal column, so the kana is passed as the
// literal.
QList<KanjiStrokeData> ContentRepository::kanaStrokes(const QString &kana) const {
    return strokesFrom(KanaStrokeRow::table(), kana);
}

}  // namespace mirelto
