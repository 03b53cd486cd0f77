import json
import unittest
from unittest import mock

import tests.support  # noqa: F401
from contentpipe import content
from contentpipe.content import select_words, similar_pairs
from contentpipe.sources import KanjidicEntry, parse_edict_line


def kanji_row(literal, strokes, components):
    return (literal, strokes, 5, None, None, "[]", "[]", "[]", None, "none", json.dumps(components))


class SimilarKanji(unittest.TestCase):
    def test_rules_and_scores(self):
        rows = [
            kanji_row("未", 5, ["｜", "二", "亠", "ハ", "木"]),
            kanji_row("末", 5, ["一", "｜", "亠", "ハ", "木"]),
            kanji_row("大", 3, ["大"]),
            kanji_row("太", 4, ["大", "丶"]),
            kanji_row("奈", 8, ["大", "示"]),            # one element more, but 5 strokes apart
            kanji_row("林", 8, ["｜", "ハ", "木"]),
            kanji_row("日", 4, ["日"]),
            kanji_row("目", 5, ["目"]),
        ]
        got = {(a, b): s for a, b, s in similar_pairs(rows)}
        # 未 末: 4 shared of 6 → round(66.7) + 20 − 0
        self.assertEqual(got[("未", "末")], 87)
        self.assertEqual(got[("大", "太")], 50)              # 60 − 10 × 1
        self.assertNotIn(("大", "奈"), got)
        self.assertNotIn(("太", "奈"), got)
        self.assertNotIn(("日", "目"), got)                   # single elements: no pair
        for a, b in got:
            self.assertLess(a, b)
        # 林 and 末: 3 shared, Jaccard 3/5, 3 strokes apart: 60 + 15 − 30
        self.assertEqual(got[("末", "林")], 45)


    def test_stroke_positions_only_for_kanji_without_pairs(self):
        rows = [
            kanji_row("遷", 15, ["西", "大", "込"]),
            kanji_row("選", 15, ["已", "込", "ハ"]),
            kanji_row("遭", 14, ["込", "日", "曲"]),
            kanji_row("鬱", 29, ["木", "缶"]),
            kanji_row("未", 5, ["｜", "二", "亠", "ハ", "木"]),
            kanji_row("末", 5, ["一", "｜", "亠", "ハ", "木"]),
        ]
        base = [(10.0, 10.0), (50.0, 20.0), (20.0, 90.0)]
        starts = {
            "遷": base,
            "選": [(x + 2, y) for x, y in base],                  # 2 units away
            "遭": [(x, y) for x, y in base[:2]] + [(90.0, 10.0)],  # one stroke far off
            "鬱": base * 10,                                       # far more strokes
            "未": base,                                            # paired already
            "末": [(90.0, 90.0)] * 3,
        }
        got = {(a, b): s for a, b, s in similar_pairs(rows, starts)}
        self.assertEqual(got[("遷", "選")], 30)                   # 40 − 5 × 2
        self.assertNotIn(("遷", "鬱"), got)
        self.assertNotIn(("遭", "遷"), got)                       # distance over 6
        self.assertNotIn(("遭", "選"), got)
        # a kanji without pairs may find one that has pairs ...
        self.assertEqual(got[("未", "遷")], 40)
        # ... but a paired kanji looks for no more by position
        self.assertEqual(got[("未", "末")], 87)
        self.assertNotIn(("末", "遷"), got)


class WordLevels(unittest.TestCase):
    def entries(self, *lines):
        return [parse_edict_line(l) for l in lines]

    def setUp(self):
        self.kanjidic = {k: KanjidicEntry(k, 4, f, None, [], [], []) for k, f in
                         (("学", 63), ("校", 294), ("生", 29), ("難", 500))}
        self.levels = {"学": 5, "校": 5, "生": 5, "難": 2}

    def test_hardest_kanji_sets_the_level_and_compounds_rank(self):
        words = select_words(self.entries(
            "学生 [がくせい] /(n) student/(P)/",
            "学校 [がっこう] /(n) school/(P)/",
            "小学校 [しょうがっこう] /(n) primary school/(P)/",   # 小 not in the table
            "中学校 [ちゅうがっこう] /(n) middle school/(P)/",
            "難学 [なんがく] /(n) made-up hard word/(P)/",
            "学 [がく] /(n) learning/",                         # not common
        ), self.levels, self.kanjidic)
        levels = {w.id: w.jlpt for w in words}
        self.assertEqual(levels, {"学生|がくせい": 5, "学校|がっこう": 5, "難学|なんがく": 2})
        with mock.patch.dict(content.WORD_CAPS, {5: 1}):
            words = select_words(self.entries(
                "学生 [がくせい] /(n) student/(P)/",
                "学校 [がっこう] /(n) school/(P)/",
                "中学校 [ちゅうがっこう] /(n) middle school/",
                "小学校 [しょうがっこう] /(n) primary school/",
            ), self.levels, self.kanjidic)
        # 学校 is inside two more dictionary forms than 学生, so it survives the cap
        self.assertEqual([w.id for w in words], ["学校|がっこう"])

    def test_kana_words_take_the_level_of_their_kanji_spelling(self):
        words = select_words(self.entries(
            "難い [にくい] /(adj-i) (uk) hard to do/(P)/",
            "にくい /(adj-i) hard to do/(P)/",
            "ガッコウ /(n) made-up/(P)/",
            "あいうえおかき /(n) made-up long/(P)/",
        ), self.levels, self.kanjidic)
        levels = {w.id: w.jlpt for w in words}
        self.assertEqual(levels["にくい|にくい"], 2)
        self.assertEqual(levels["ガッコウ|ガッコウ"], 4)         # four kana
        self.assertEqual(levels["あいうえおかき|あいうえおかき"], 1)


if __name__ == "__main__":
    unittest.main()
