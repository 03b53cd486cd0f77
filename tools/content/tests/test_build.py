import hashlib
import json
import sqlite3
import tempfile
import unittest
from pathlib import Path

from tests.support import FIXTURE_OVERRIDES, FIXTURES, fixture_inputs
from contentpipe.build_main import build
from contentpipe.database import CheckFailed, check_database

EXPECTED_COLUMNS = {
    "kanji": [("literal", "TEXT", 1), ("strokes", "INTEGER", 1), ("jlpt", "INTEGER", 1),
              ("freq", "INTEGER", 0), ("grade", "INTEGER", 0), ("on_readings", "TEXT", 1),
              ("kun_readings", "TEXT", 1), ("meanings_en", "TEXT", 1), ("meanings_it", "TEXT", 0),
              ("meanings_it_status", "TEXT", 1), ("components", "TEXT", 1)],
    "kanji_strokes": [("literal", "TEXT", 1), ("idx", "INTEGER", 1), ("svg_path", "TEXT", 1)],
    "kana_strokes": [("literal", "TEXT", 1), ("idx", "INTEGER", 1), ("svg_path", "TEXT", 1)],
    "vocab": [("id", "TEXT", 1), ("written", "TEXT", 1), ("reading", "TEXT", 1),
              ("jlpt", "INTEGER", 1), ("glosses_en", "TEXT", 1), ("glosses_it", "TEXT", 0),
              ("pos", "TEXT", 1), ("reading_irregular", "INTEGER", 1),
              ("reading_irregular_source", "TEXT", 0)],
    "vocab_reading_distractor": [("vocab_id", "TEXT", 1), ("reading", "TEXT", 1), ("kind", "TEXT", 1)],
    "vocab_kanji": [("vocab_id", "TEXT", 1), ("literal", "TEXT", 1)],
    "sentence": [("id", "TEXT", 1), ("ja", "TEXT", 1), ("reading", "TEXT", 0), ("en", "TEXT", 1),
                 ("it", "TEXT", 0)],
    "vocab_sentence": [("vocab_id", "TEXT", 1), ("sentence_id", "TEXT", 1)],
    "similar_kanji": [("a", "TEXT", 1), ("b", "TEXT", 1), ("score", "INTEGER", 1)],
    "meta": [("key", "TEXT", 1), ("value", "TEXT", 1)],
}
PRIMARY_KEYS = {"kanji": ["literal"], "kanji_strokes": ["literal", "idx"],
                "kana_strokes": ["literal", "idx"], "vocab": ["id"],
                "vocab_reading_distractor": ["vocab_id", "reading"],
                "vocab_kanji": ["vocab_id", "literal"], "sentence": ["id"],
                "vocab_sentence": ["vocab_id", "sentence_id"], "similar_kanji": ["a", "b"],
                "meta": ["key"]}


class FixtureBuild(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.db = Path(cls.tmp.name) / "content.sqlite"
        cls.inputs = fixture_inputs()
        build(cls.inputs, cls.db, FIXTURE_OVERRIDES, "[]")
        cls.con = sqlite3.connect(cls.db)

    @classmethod
    def tearDownClass(cls):
        cls.con.close()
        cls.tmp.cleanup()

    def q(self, sql, *args):
        return self.con.execute(sql, args).fetchall()

    def test_schema_matches_the_app(self):
        tables = [r[0] for r in self.q("SELECT name FROM sqlite_master WHERE type='table' ORDER BY rowid")]
        self.assertEqual(tables, list(EXPECTED_COLUMNS))
        for table, columns in EXPECTED_COLUMNS.items():
            info = self.q(f"PRAGMA table_info({table})")
            self.assertEqual([(c[1], c[2], c[3]) for c in info], columns, table)
            pk = [c[1] for c in sorted(info, key=lambda c: c[5]) if c[5]]
            self.assertEqual(pk, PRIMARY_KEYS[table], table)
        self.assertEqual(self.q("PRAGMA user_version"), [(3,)])
        self.assertEqual(self.q("PRAGMA page_size"), [(4096,)])
        with self.assertRaises(sqlite3.IntegrityError):
            self.con.execute("INSERT INTO vocab VALUES ('x','x','x',5,'[]',NULL,'[]',2,NULL)")

    def test_kanji_rows(self):
        row = self.q("SELECT * FROM kanji WHERE literal = '日'")[0]
        self.assertEqual(row[1:5], (4, 5, 1, 1))
        self.assertEqual(json.loads(row[5]), ["ニチ", "ジツ"])
        self.assertEqual(json.loads(row[6]), ["ひ", "-び", "-か"])
        self.assertEqual(json.loads(row[7]), ["day", "sun", "Japan"])  # no French meaning
        self.assertEqual((json.loads(row[8]), row[9]), (["giorno", "sole", "Giappone"], "draft"))
        self.assertEqual(json.loads(row[10]), ["日"])
        # the first stroke count wins; a kanji without Italian has NULL and "none"
        self.assertEqual(self.q("SELECT strokes, meanings_it, meanings_it_status FROM kanji "
                                "WHERE literal='人'"), [(2, None, "none")])
        # raw UTF-8 in the stored JSON, so that searches match inside it
        self.assertIn("ニチ", self.q("SELECT on_readings FROM kanji WHERE literal='日'")[0][0])

    def test_variant_forms_are_stored(self):
        self.assertEqual(self.q("SELECT literal FROM kanji WHERE literal IN ('剝','剥')"), [("剥",)])
        lit, grade, freq, jlpt, it, status, comps = self.q(
            "SELECT literal, grade, freq, jlpt, meanings_it, meanings_it_status, components "
            "FROM kanji WHERE literal='剥'")[0]
        self.assertEqual((grade, freq, jlpt, status), (8, 2383, 1, "draft"))
        self.assertEqual(json.loads(it), ["staccarsi", "sbucciare"])
        self.assertEqual(json.loads(comps), ["刈", "ヨ", "水"])
        # strokes come from the jōyō form's file when the stored form has none
        self.assertEqual(len(self.q("SELECT * FROM kanji_strokes WHERE literal='剥'")), 2)
        self.assertEqual(self.q("SELECT written, jlpt FROM vocab WHERE id='剥がす|はがす'"), [("剥がす", 1)])

    def test_strokes_in_stroke_order(self):
        rows = self.q("SELECT idx, svg_path FROM kanji_strokes WHERE literal='日' ORDER BY idx")
        # idx is the stroke number shown beside each stroke, so it counts from 1
        self.assertEqual([r[0] for r in rows], [1, 2, 3, 4])
        self.assertTrue(rows[0][1].startswith("M31,24"))
        self.assertTrue(rows[1][1].startswith("M33,26"))

    def test_word_levels_and_links(self):
        levels = dict(self.q("SELECT id, jlpt FROM vocab"))
        self.assertEqual(levels["学校|がっこう"], 5)
        self.assertEqual(levels["剥がす|はがす"], 1)   # its hardest kanji
        self.assertIn("これ|これ", levels)              # kana-only words get a level too
        self.assertIn("テスト|テスト", levels)
        self.assertNotIn("大人|だいにん", levels)       # not a common word
        self.assertNotIn("ほん|ほん", levels)
        self.assertNotIn("木人|きじん", levels)          # archaic first sense
        self.assertEqual(self.q("SELECT literal FROM vocab_kanji WHERE vocab_id='日本人|にほんじん' "
                                "ORDER BY literal"), [("人",), ("日",), ("本",)])
        self.assertEqual(self.q("SELECT literal FROM vocab_kanji WHERE vocab_id='時々|ときどき'"), [("時",)])
        self.assertEqual(self.q("SELECT COUNT(*) FROM vocab_kanji WHERE vocab_id='これ|これ'"), [(0,)])
        glosses, pos = self.q("SELECT glosses_en, pos FROM vocab WHERE id='これ|これ'")[0]
        self.assertEqual(json.loads(glosses), ["this", "me"])
        self.assertEqual(json.loads(pos), ["pn", "n"])

    def test_irregular_flags(self):
        flags = dict(((r[0]), (r[1], r[2])) for r in
                     self.q("SELECT id, reading_irregular, reading_irregular_source FROM vocab"))
        cases = {
            "今日|きょう": (1, "composition"),
            "大人|おとな": (1, "composition"),
            "時々|ときどき": (1, "composition"),   # the repetition is voiced
            "人々|ひとびと": (1, "composition"),
            "大人気ない|おとなげない": (1, "ateji"),
            "学校|がっこう": (0, None),            # gemination
            "今日|こんにち": (0, None),
            "日時計|ひどけい": (1, "composition"),  # 時計 is read as a whole
            "人木|ひとぎ": (0, None),              # rendaku (a made-up word)
            "人気|にんき": (0, None),
            "今時|いまどき": (0, None),
            "休み|やすみ": (0, None),
            "日本|にほん": (0, None),              # extra piece from the override list
            "これ|これ": (0, None),
        }
        for wid, expected in cases.items():
            with self.subTest(wid):
                self.assertEqual(flags[wid], expected)

    def test_distractors_are_never_valid_and_composed_ones_exist(self):
        rows = self.q("SELECT vocab_id, reading, kind FROM vocab_reading_distractor")
        self.assertTrue(rows)
        valid = {}
        for e in self.inputs["edict"]:
            valid.setdefault(e.written, set()).add(e.reading)
        for vid, reading, kind in rows:
            written = vid.split("|")[0]
            self.assertNotIn(reading, valid.get(written, ()), vid)
            self.assertIn(kind, ("composed", "altered"))
        nihon = {r[1] for r in rows if r[0] == "日本|にほん"}
        self.assertNotIn("にっぽん", nihon)
        self.assertTrue(nihon)
        kyou = {r[1] for r in rows if r[0] == "今日|きょう"}
        self.assertNotIn("こんにち", kyou)
        self.assertIn("composed", {r[2] for r in rows if r[0] == "今日|きょう"})

    def test_similar_pairs_point_at_kanji_once(self):
        pairs = self.q("SELECT a, b, score FROM similar_kanji")
        seen = set()
        for a, b, score in pairs:
            self.assertNotIn((b, a), seen)
            seen.add((a, b))
            self.assertGreater(score, 0)
        self.assertIn(("本", "木"), {(a, b) for a, b, _ in pairs} | {(b, a) for a, b, _ in pairs})

    def test_meta_and_empty_sentence_tables(self):
        meta = dict(self.q("SELECT key, value FROM meta"))
        self.assertRegex(meta["content_version"], r"^\d+\.\d+\.\d+$")
        self.assertEqual(self.q("SELECT COUNT(*) FROM sentence"), [(0,)])
        self.assertEqual(self.q("SELECT COUNT(*) FROM vocab_sentence"), [(0,)])

    def test_same_inputs_same_bytes(self):
        other = Path(self.tmp.name) / "again.sqlite"
        build(fixture_inputs(), other, FIXTURE_OVERRIDES, "[]")
        self.assertEqual(hashlib.sha256(self.db.read_bytes()).hexdigest(),
                         hashlib.sha256(other.read_bytes()).hexdigest())

    def test_without_italian_file(self):
        other = Path(self.tmp.name) / "no-it.sqlite"
        build(fixture_inputs(meanings=Path(self.tmp.name) / "missing.tsv"), other, FIXTURE_OVERRIDES, "[]")
        con = sqlite3.connect(other)
        try:
            self.assertEqual(con.execute("SELECT DISTINCT meanings_it, meanings_it_status FROM kanji").fetchall(),
                             [(None, "none")])
        finally:
            con.close()


class SelfChecks(unittest.TestCase):
    """The checks must reject a broken file, not only pass a good one."""

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.count = 0

    def tearDown(self):
        self.tmp.cleanup()

    def fresh(self):
        self.count += 1
        db = Path(self.tmp.name) / f"content{self.count}.sqlite"
        build(fixture_inputs(), db, FIXTURE_OVERRIDES, "[]")
        return db

    def broken(self, sql):
        db = self.fresh()
        con = sqlite3.connect(db)
        con.execute(sql)
        con.commit()
        con.close()
        with self.assertRaises(CheckFailed) as ctx:
            check_database(db, valid_readings={"日本": {"にほん", "にっぽん"}})
        return str(ctx.exception)

    def test_each_fault_is_reported(self):
        cases = [
            ("UPDATE kanji SET components = '[\"a\",' WHERE literal = '日'", "not JSON"),
            ("UPDATE vocab SET pos = '{\"a\":1}' WHERE id = '学校|がっこう'", "not a list"),
            ("UPDATE kanji SET jlpt = 6 WHERE literal = '日'", "level outside"),
            ("INSERT INTO vocab_kanji VALUES ('学校|がっこう', '無')", "point at no kanji"),
            ("INSERT INTO similar_kanji VALUES ('日', '無', 10)", "point at no kanji"),
            ("INSERT INTO vocab_reading_distractor VALUES ('nope', 'あ', 'composed')", "point at no vocab"),
            ("INSERT INTO vocab_reading_distractor VALUES ('日本|にほん', 'にっぽん', 'composed')",
             "is a valid reading"),
            ("INSERT INTO vocab_reading_distractor VALUES ('日本|にほん', 'にほっ', 'composed')",
             "not pronounceable"),
            ("DELETE FROM meta", "content_version"),
            ("UPDATE kanji SET meanings_it_status = 'none' WHERE literal = '日'", "out of step"),
            ("INSERT INTO kanji SELECT '剝', strokes, jlpt, freq, grade, on_readings, kun_readings, "
             "meanings_en, meanings_it, meanings_it_status, components FROM kanji WHERE literal = '剥'",
             "instead of its variant"),
        ]
        for sql, message in cases:
            with self.subTest(sql):
                self.assertIn(message, self.broken(sql))

    def test_failed_check_keeps_the_previous_file(self):
        db = self.fresh()
        before = db.read_bytes()
        inputs = fixture_inputs()
        inputs["edict"] = [e for e in inputs["edict"] if e.written != "学校"]
        with self.assertRaises(CheckFailed):
            build(inputs, db, FIXTURE_OVERRIDES, "[]")   # 学校 is a required word
        self.assertEqual(db.read_bytes(), before)
        self.assertEqual(sorted(p.name for p in db.parent.iterdir()), [db.name])

    def test_required_flags(self):
        with self.assertRaises(CheckFailed) as ctx:
            check_database(self.fresh(), required_irregular=("学校|がっこう",), required_regular=("今日|きょう",))
        self.assertIn("学校|がっこう should be flagged irregular", str(ctx.exception))
        self.assertIn("今日|きょう should be regular", str(ctx.exception))


if __name__ == "__main__":
    unittest.main()
