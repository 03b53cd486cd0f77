"""Writes the content database and checks it."""

import json
import sqlite3
from pathlib import Path

USER_VERSION = 3
PAGE_SIZE = 4096

SCHEMA = [
    """CREATE TABLE kanji (
  literal TEXT NOT NULL,
  strokes INTEGER NOT NULL,
  jlpt INTEGER NOT NULL,
  freq INTEGER NULL,
  grade INTEGER NULL,
  on_readings TEXT NOT NULL,
  kun_readings TEXT NOT NULL,
  meanings_en TEXT NOT NULL,
  meanings_it TEXT NULL,
  meanings_it_status TEXT NOT NULL,
  components TEXT NOT NULL,
  PRIMARY KEY (literal)
)""",
    """CREATE TABLE kanji_strokes (
  literal TEXT NOT NULL,
  idx INTEGER NOT NULL,
  svg_path TEXT NOT NULL,
  PRIMARY KEY (literal, idx)
)""",
    """CREATE TABLE kana_strokes (
  literal TEXT NOT NULL,
  idx INTEGER NOT NULL,
  svg_path TEXT NOT NULL,
  PRIMARY KEY (literal, idx)
)""",
    """CREATE TABLE vocab (
  id TEXT NOT NULL,
  written TEXT NOT NULL,
  reading TEXT NOT NULL,
  jlpt INTEGER NOT NULL,
  glosses_en TEXT NOT NULL,
  glosses_it TEXT NULL,
  pos TEXT NOT NULL,
  reading_irregular INTEGER NOT NULL DEFAULT 0 CHECK (reading_irregular IN (0, 1)),
  reading_irregular_source TEXT NULL,
  PRIMARY KEY (id)
)""",
    """CREATE TABLE vocab_reading_distractor (
  vocab_id TEXT NOT NULL,
  reading TEXT NOT NULL,
  kind TEXT NOT NULL,
  PRIMARY KEY (vocab_id, reading)
)""",
    """CREATE TABLE vocab_kanji (
  vocab_id TEXT NOT NULL,
  literal TEXT NOT NULL,
  PRIMARY KEY (vocab_id, literal)
)""",
    """CREATE TABLE sentence (
  id TEXT NOT NULL,
  ja TEXT NOT NULL,
  reading TEXT NULL,
  en TEXT NOT NULL,
  it TEXT NULL,
  PRIMARY KEY (id)
)""",
    """CREATE TABLE vocab_sentence (
  vocab_id TEXT NOT NULL,
  sentence_id TEXT NOT NULL,
  PRIMARY KEY (vocab_id, sentence_id)
)""",
    """CREATE TABLE similar_kanji (
  a TEXT NOT NULL,
  b TEXT NOT NULL,
  score INTEGER NOT NULL,
  PRIMARY KEY (a, b)
)""",
    """CREATE TABLE meta (
  key TEXT NOT NULL,
  value TEXT NOT NULL,
  PRIMARY KEY (key)
)""",
]

# Lookup indexes for the app's queries (the primary keys cover the rest).
INDEXES = [
    "CREATE INDEX kanji_jlpt_idx ON kanji (jlpt, freq, literal)",
    "CREATE INDEX vocab_jlpt_idx ON vocab (jlpt, id)",
    "CREATE INDEX vocab_kanji_literal_idx ON vocab_kanji (literal, vocab_id)",
    "CREATE INDEX similar_kanji_b_idx ON similar_kanji (b)",
]

TABLES = [("kanji", 11), ("kanji_strokes", 3), ("kana_strokes", 3), ("vocab", 9),
          ("vocab_reading_distractor", 3), ("vocab_kanji", 2), ("sentence", 5),
          ("vocab_sentence", 2), ("similar_kanji", 3), ("meta", 2)]

LIST_COLUMNS = [("kanji", "literal", "on_readings"), ("kanji", "literal", "kun_readings"),
                ("kanji", "literal", "meanings_en"), ("kanji", "literal", "meanings_it"),
                ("kanji", "literal", "components"), ("vocab", "id", "glosses_en"),
                ("vocab", "id", "glosses_it"), ("vocab", "id", "pos")]


def write_database(content, path: Path):
    """Writes the rows into a fresh file at `path`, which must not exist yet."""
    path = Path(path)
    path.parent.mkdir(parents=True, exist_ok=True)
    if path.exists():
        path.unlink()
    con = sqlite3.connect(path, isolation_level=None)
    try:
        con.execute(f"PRAGMA page_size = {PAGE_SIZE}")
        con.execute("PRAGMA journal_mode = OFF")
        con.execute("PRAGMA synchronous = OFF")
        con.execute("BEGIN")
        for sql in SCHEMA:
            con.execute(sql)
        rows = {"kanji": content.kanji, "kanji_strokes": content.kanji_strokes,
                "kana_strokes": content.kana_strokes, "vocab": content.vocab,
                "vocab_reading_distractor": content.distractors,
                "vocab_kanji": content.vocab_kanji, "sentence": [], "vocab_sentence": [],
                "similar_kanji": content.similar, "meta": content.meta}
        for table, ncols in TABLES:
            marks = ", ".join("?" * ncols)
            ordered = sorted(rows[table], key=lambda r: tuple((v is None, "" if v is None else v) for v in r))
            con.executemany(f"INSERT INTO {table} VALUES ({marks})", ordered)
        for sql in INDEXES:
            con.execute(sql)
        con.execute(f"PRAGMA user_version = {USER_VERSION}")
        con.execute("COMMIT")
        con.execute("VACUUM")
    finally:
        con.close()


class CheckFailed(Exception):
    pass


def check_database(path: Path, required_irregular=(), required_regular=(), valid_readings=None):
    """Self-checks of a built file; raises CheckFailed listing every problem."""
    problems = []
    con = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
    try:
        result = [r[0] for r in con.execute("PRAGMA integrity_check")]
        if result != ["ok"]:
            problems.append(f"integrity_check: {result[:5]}")
        for table, key, column in LIST_COLUMNS:
            for k, value in con.execute(f"SELECT {key}, {column} FROM {table}"):
                if value is None:
                    if column not in ("meanings_it", "glosses_it"):
                        problems.append(f"{table}.{column} of {k} is NULL")
                    continue
                try:
                    parsed = json.loads(value)
                except ValueError:
                    problems.append(f"{table}.{column} of {k} is not JSON")
                    continue
                if not isinstance(parsed, list) or not all(isinstance(v, str) for v in parsed):
                    problems.append(f"{table}.{column} of {k} is not a list of strings")
        for table in ("kanji", "vocab"):
            bad = con.execute(f"SELECT COUNT(*) FROM {table} WHERE jlpt NOT BETWEEN 1 AND 5").fetchone()[0]
            if bad:
                problems.append(f"{bad} rows of {table} have a level outside 1..5")
        relations = [
            ("kanji_strokes", "literal", "kanji", "literal"),
            ("vocab_reading_distractor", "vocab_id", "vocab", "id"),
            ("vocab_kanji", "vocab_id", "vocab", "id"),
            ("vocab_kanji", "literal", "kanji", "literal"),
            ("vocab_sentence", "vocab_id", "vocab", "id"),
            ("vocab_sentence", "sentence_id", "sentence", "id"),
            ("similar_kanji", "a", "kanji", "literal"),
            ("similar_kanji", "b", "kanji", "literal"),
        ]
        for table, column, target, tcol in relations:
            n = con.execute(f"SELECT COUNT(*) FROM {table} WHERE {column} NOT IN "
                            f"(SELECT {tcol} FROM {target})").fetchone()[0]
            if n:
                problems.append(f"{n} rows of {table}.{column} point at no {target} row")
        n = con.execute("SELECT COUNT(*) FROM meta WHERE key = 'content_version'").fetchone()[0]
        if n != 1:
            problems.append("meta has no content_version")
        for status in con.execute("SELECT DISTINCT meanings_it_status FROM kanji"):
            if status[0] not in ("none", "draft"):
                problems.append(f"unexpected meanings_it_status {status[0]!r}")
        n = con.execute("SELECT COUNT(*) FROM kanji WHERE (meanings_it IS NULL) != "
                        "(meanings_it_status = 'none')").fetchone()[0]
        if n:
            problems.append(f"{n} kanji with Italian meanings and status out of step")
        if valid_readings is not None:
            from .kana import is_pronounceable, to_hiragana
            for vid, written, reading in con.execute(
                    "SELECT d.vocab_id, v.written, d.reading FROM vocab_reading_distractor d "
                    "JOIN vocab v ON v.id = d.vocab_id"):
                ok = {to_hiragana(r) for r in valid_readings.get(written, ())}
                if to_hiragana(reading) in ok:
                    problems.append(f"distractor {reading} of {vid} is a valid reading")
                if not is_pronounceable(reading):
                    problems.append(f"distractor {reading} of {vid} is not pronounceable")
        for wid in required_irregular:
            row = con.execute("SELECT reading_irregular FROM vocab WHERE id = ?", (wid,)).fetchone()
            if row is None or row[0] != 1:
                problems.append(f"{wid} should be flagged irregular")
        for wid in required_regular:
            row = con.execute("SELECT reading_irregular FROM vocab WHERE id = ?", (wid,)).fetchone()
            if row is None or row[0] != 0:
                problems.append(f"{wid} should be regular")
        for lit in ("剝", "塡", "頰"):
            if con.execute("SELECT 1 FROM kanji WHERE literal = ?", (lit,)).fetchone():
                problems.append(f"{lit} stored instead of its variant form")
    finally:
        con.close()
    if problems:
        raise CheckFailed("content self-check failed:\n  " + "\n  ".join(problems[:50]))
