/*
 * Writes a SQLite file that tests can open as content. writeFixtureDatabase runs the schema
 * statements, then insertFixtureRows, in one transaction, and stores the version number last. The
 * rows come from UTF-16 tables, with list columns written as ready JSON text, and refer to each
 * other by literal or by a word id built from spelling and reading. StatementCounter stands apart:
 * it hooks a raw connection so that a test can see how many statements a call costs.
 */
#pragma once

// A small content database built from the schema's own creation statements, with rows chosen
// to show the rules: frequencies with NULLs, marked readings, Italian meanings, words of every
// level, sentences, distractors, look-alike pairs and strokes. Levels N2 (80 kanji) and N1
// (450 kanji) are generated, for paging and the kanji of the day.

#include "data/content/content_database.h"
#include "data/content/content_schema.h"
#include "data/sql/sqlite.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace mirelto::testing {

// One hand-written kanji row. The reading, meaning and component fields hold the JSON text exactly
// as the column gets it; nothing here parses it.
struct KanjiFixture {
    const char16_t *literal;
    int strokes;
    int jlpt;
    std::optional<int> freq;
    const char16_t *on;
    const char16_t *kun;
    const char16_t *en;
    const char16_t *it;  // nullptr: NULL
    const char16_t *status;
    const char16_t *components;
};

struct VocabFixture {
    const char16_t *written;
    const char16_t *reading;
    int jlpt;
    const char16_t *glossesIt;  // nullptr: NULL
    bool irregular;
    // May name fewer kanji than the word is written with: 今日 links only 日, since 今 has no row in
    // the kanji table.
    const char16_t *kanji;  // literals joined into vocab_kanji, one per code unit
};

// The whole file, or nothing when it cannot be read.
inline QByteArray readAll(const QString &path) {
    // An empty file and one that cannot be opened both give an empty array, so callers cannot tell
    // them apart by size.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// Null gives a null QString here; a column that must hold SQL NULL goes through qv instead.
inline QString q(const char16_t *s) { return s ? QString::fromUtf16(s) : QString(); }
inline sql::Value qv(const char16_t *s) { return s ? sql::Value(QString::fromUtf16(s)) : sql::null(); }

// The literal of the i-th generated kanji of a level (CJK extension A, never used elsewhere).
inline QString generatedKanji(int level, int i) {
    // Levels are 1000 code points apart, so indexes below 1000 never collide: level 1 starts at
    // U+37E8 and level 2 at U+3BD0.
    return QString(QChar(char16_t(0x3400 + level * 1000 + i)));
}

inline constexpr int kGeneratedN2 = 80;
inline constexpr int kGeneratedN1 = 450;

// Needs the schema's tables to exist already. The order is kanji, words with their links, then the
// rows that name those words.
inline void insertFixtureRows(sql::Database &db) {
    const KanjiFixture kanji[] = {
        {u"日", 4, 5, 1, uR"(["ニチ","ジツ"])", uR"(["ひ","-び","-か"])", uR"(["day","sun","Japan"])",
         uR"(["giorno","sole"])", u"draft", uR"(["日"])"},
        {u"一", 1, 5, 2, uR"(["イチ","イツ"])", uR"(["ひと-","ひと.つ"])", uR"(["one"])", nullptr, u"none",
         uR"(["一"])"},
        {u"人", 2, 5, 5, uR"(["ジン","ニン"])", uR"(["ひと","-り","-と"])", uR"(["person"])", uR"(["persona"])",
         u"draft", uR"(["人"])"},
        {u"休", 6, 5, 50, uR"(["キュウ"])", uR"(["やす.む","やす.まる"])", uR"(["rest","Day Off"])",
         uR"(["riposo"])", u"draft", uR"(["化","木"])"},
        {u"木", 4, 5, std::nullopt, uR"(["ボク","モク"])", uR"(["き","こ-"])", uR"(["tree","wood"])",
         uR"(["albero","legno"])", u"draft", uR"(["木"])"},
        {u"本", 5, 5, std::nullopt, uR"(["ホン"])", uR"(["もと"])", uR"(["book","origin"])", uR"(["libro"])",
         u"draft", uR"(["一","木"])"},
        {u"会", 6, 4, 10, uR"(["カイ","エ"])", uR"(["あ.う"])", uR"(["meeting","meet"])", uR"(["incontro"])",
         u"draft", uR"(["人","云"])"},
        {u"体", 7, 4, 30, uR"(["タイ","テイ"])", uR"(["からだ"])", uR"(["body"])", nullptr, u"none",
         uR"(["化","本"])"},
        {u"当", 6, 3, 40, uR"(["ト・ウ"])", uR"(["あ.たる","あ.てる"])", uR"(["hit","right"])", nullptr, u"none",
         uR"(["⺌","ヨ"])"},
    };
    // Ten placeholders for eleven columns: grade is NULL in the statement itself, so the bound
    // values skip it.
    sql::Statement insertKanji = db.prepare(QStringLiteral(
        "INSERT INTO kanji (literal, strokes, jlpt, freq, grade, on_readings, kun_readings, meanings_en, "
        "meanings_it, meanings_it_status, components) VALUES (?, ?, ?, ?, NULL, ?, ?, ?, ?, ?, ?)"));
    for (const KanjiFixture &k : kanji) {
        insertKanji.bindAll({q(k.literal), std::int64_t(k.strokes), std::int64_t(k.jlpt), sql::optionalValue(k.freq),
                             q(k.on), q(k.kun), q(k.en), qv(k.it), q(k.status), q(k.components)});
        insertKanji.run();
        // SQLite refuses new bindings on a statement that has run and not been reset, so each
        // round ends with a reset.
        insertKanji.reset();
    }
    // Reuses the kanji statement. Stroke counts cycle through 1 to 20 (index 19 gives 20, index 20
    // gives 1 again), and frequencies start at 1000, beyond the hand-written ones, which end at
    // 50. Both generated levels repeat the same frequencies from 1000 up.
    auto generate = [&](int level, int count) {
        for (int i = 0; i < count; ++i) {
            insertKanji.bindAll({generatedKanji(level, i), std::int64_t(1 + i % 20), std::int64_t(level),
                                 std::int64_t(1000 + i), QStringLiteral("[]"), QStringLiteral("[]"),
                                 QStringLiteral("[\"generated\"]"), sql::null(), QStringLiteral("none"),
                                 QStringLiteral("[]")});
            insertKanji.run();
            insertKanji.reset();
        }
    };
    generate(2, kGeneratedN2);
    generate(1, kGeneratedN1);

    // Words with an empty last field, such as すし, get no link rows. 日曜日 names 日 once although it
    // is written twice, which keeps its link single.
    const VocabFixture vocab[] = {
        {u"日本", u"にほん", 5, uR"(["Giappone"])", false, u"日本"},
        {u"一日", u"いちにち", 5, nullptr, false, u"一日"},
        {u"今日", u"きょう", 5, nullptr, true, u"日"},
        {u"大人", u"おとな", 5, nullptr, true, u"人"},
        {u"人", u"ひと", 5, nullptr, false, u"人"},
        {u"木", u"き", 5, nullptr, false, u"木"},
        {u"一ページ", u"いちページ", 5, nullptr, false, u"一"},
        {u"すし", u"すし", 5, nullptr, false, u""},
        {u"テレビ", u"テレビ", 5, nullptr, false, u""},
        {u"日曜日", u"にちようび", 4, nullptr, false, u"日"},
        {u"明日", u"あした", 4, nullptr, true, u"日"},
        {u"ラーメン", u"ラーメン", 4, nullptr, false, u""},
        {u"毎日", u"まいにち", 3, nullptr, false, u"日"},
        {u"休日", u"きゅうじつ", 2, nullptr, false, u"休日"},
    };
    sql::Statement insertVocab = db.prepare(QStringLiteral(
        "INSERT INTO vocab (id, written, reading, jlpt, glosses_en, glosses_it, pos, reading_irregular) "
        "VALUES (?, ?, ?, ?, ?, ?, '[\"n\"]', ?)"));
    sql::Statement insertLink = db.prepare(QStringLiteral("INSERT INTO vocab_kanji (vocab_id, literal) VALUES (?, ?)"));
    for (const VocabFixture &v : vocab) {
        // Gives ids such as 日本|にほん. The SQL further down spells these ids out by hand, so a
        // changed spelling or reading here must be changed there too.
        const QString id = q(v.written) + QLatin1Char('|') + q(v.reading);
        // The English gloss is just the reading in a JSON list, for example ["にほん"].
        insertVocab.bindAll({id, q(v.written), q(v.reading), std::int64_t(v.jlpt),
                             QStringLiteral("[\"%1\"]").arg(q(v.reading)), qv(v.glossesIt),
                             std::int64_t(v.irregular ? 1 : 0)});
        insertVocab.run();
        insertVocab.reset();
        for (QChar c : q(v.kanji)) {
            insertLink.bindAll({id, QString(c)});
            insertLink.run();
            insertLink.reset();
        }
    }

    // Several rows are awkward on purpose of the data itself: stroke indexes arrive out of order,
    // s10 sorts before s2 as text, Italian sentences are blank, padded or NULL, and one distractor
    // kind differs from the others only by its capital letter. The pair 本 and 体 is stored in both
    // directions with score 30, while 木 and 本 appear in one direction only; 未 has no kanji row.
    db.exec(QStringLiteral(
        "INSERT INTO sentence (id, ja, reading, en, it) VALUES "
        "('s2', '日本は島国です。', NULL, 'Japan is an island country.', '   '), "
        "('s10', '日本に行きます。', 'にほんにいきます。', 'I go to Japan.', ' Vado in Giappone. '), "
        "('s3', '日本語。', NULL, 'Japanese.', NULL), "
        "('s4', '毎日勉強します。', NULL, 'I study every day.', '   ');"
        "INSERT INTO vocab_sentence (vocab_id, sentence_id) VALUES "
        "('日本|にほん', 's2'), ('日本|にほん', 's10'), ('日本|にほん', 's3'), ('毎日|まいにち', 's4');"
        "INSERT INTO vocab_reading_distractor (vocab_id, reading, kind) VALUES "
        "('日本|にほん', 'ひもと', 'other'), ('日本|にほん', 'にぼん', 'composed'), "
        "('日本|にほん', 'にっぽ', 'random'), ('日本|にほん', 'じほん', 'composed'), "
        "('日本|にほん', 'composed', 'Composed');"
        "INSERT INTO similar_kanji (a, b, score) VALUES "
        "('木', '本', 90), ('休', '体', 80), ('本', '体', 30), ('本', '未', 95), ('体', '本', 30);"
        "INSERT INTO kanji_strokes (literal, idx, svg_path) VALUES "
        "('人', 2, 'M20,30c0,0'), ('人', 1, 'M54,10c0,0'), ('一', 1, 'M11,54c0,0');"
        "INSERT INTO kana_strokes (literal, idx, svg_path) VALUES "
        "('あ', 3, 'M3'), ('あ', 1, 'M1'), ('あ', 2, 'M2');"
        "INSERT INTO meta (key, value) VALUES ('content_version', '2026.12.1'), ('builder', 'tools');"));
}

// Writes a fixture database file at `path`; `userVersion` is stored as given.
inline void writeFixtureDatabase(const QString &path, bool withMeta = true, int userVersion = 3) {
    // A single transaction spares SQLite a commit for each of the several hundred inserts. Without
    // meta, the table stays but is emptied, so a reader finds no content version rather than no
    // table.
    auto db = sql::Database::open(path);
    db->transaction([&] {
        for (const QString &statement : contentSchemaStatements()) db->exec(statement);
        insertFixtureRows(*db);
        if (!withMeta) db->exec(QStringLiteral("DELETE FROM meta"));
    });
    db->setUserVersion(userVersion);
}

// Counts the statements that run on a connection.
class StatementCounter {
public:
    // A connection holds one trace callback, so a second counter on it would replace the first.
    // SQLite keeps the address of this object, which must therefore stay in place while counting.
    explicit StatementCounter(sqlite3 *db) : db_(db) {
        sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, &StatementCounter::onTrace, this);
    }
    // Clears the callback so that SQLite is not left with a pointer to a destroyed counter; the
    // connection must still be open at this point.
    ~StatementCounter() { sqlite3_trace_v2(db_, 0, nullptr, nullptr); }
    // The total since construction. It is never set back, so the cost of one call is the
    // difference between two readings.
    int count() const { return count_; }

private:
    // Static because SQLite takes a plain function pointer; the counter comes back through the
    // context argument. A prepared statement run nine times counts nine, not one.
    static int onTrace(unsigned, void *self, void *, void *) {
        ++static_cast<StatementCounter *>(self)->count_;
        return 0;
    }
    sqlite3 *db_;
    int count_ = 0;
};

}  // namespace mirelto::testing
