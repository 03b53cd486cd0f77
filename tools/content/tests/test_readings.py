import unittest

import tests.support  # noqa: F401  (puts the tool on the path)
from contentpipe.kana import is_pronounceable
from contentpipe.readings import (can_compose, composed_readings, continuative_pieces,
                                  make_distractors, stable_hash)

READINGS = {
    "学": (["ガク"], ["まな.ぶ"]),
    "校": (["コウ"], []),
    "人": (["ジン", "ニン"], ["ひと"]),
    "時": (["ジ"], ["とき"]),
    "色": (["ショク", "シキ"], ["いろ"]),
    "刻": (["コク"], ["きざ.む"]),
    "一": (["イチ", "イツ"], ["ひと.つ"]),
    "杯": (["ハイ"], ["さかずき"]),
    "手": (["シュ"], ["て"]),
    "紙": (["シ"], ["かみ"]),
    "引": (["イン"], ["ひ.く"]),
    "出": (["シュツ"], ["で.る", "だ.す"]),
    "受": (["ジュ"], ["う.ける"]),
    "付": (["フ"], ["つ.ける"]),
    "組": (["ソ"], ["く.む"]),
    "合": (["ゴウ"], ["あ.う", "あ.わせる"]),
    "今": (["コン", "キン"], ["いま"]),
    "日": (["ニチ", "ジツ"], ["ひ"]),
}


class Composition(unittest.TestCase):
    def test_cases(self):
        # (written, reading, voiced repetition, continuative, expected)
        cases = [
            ("学校", "がっこう", True, False, True),     # gemination before the next kanji
            ("学校", "がくこう", True, False, True),
            ("学校", "ガッコウ", True, False, False),    # katakana reading does not compose
            ("学校", "がっ", True, False, False),
            ("一杯", "いっぱい", True, False, True),     # handakuten after っ
            ("手紙", "てがみ", True, False, True),       # rendaku
            ("人々", "ひとびと", True, False, True),
            ("人々", "ひとびと", False, False, False),   # strict repetition: no voicing
            ("時々", "ときどき", False, False, False),
            ("色々", "いろいろ", False, False, True),
            ("刻々", "こっこく", False, False, True),     # the first kanji geminates, 々 repeats こく
            ("々人", "ひと", True, False, False),        # nothing to repeat
            ("今日", "きょう", True, False, False),
            ("今日", "こんにち", True, False, True),
            ("無人", "むじん", True, False, False),      # a kanji without readings
            ("引出し", "ひきだし", False, False, False),
            ("引出し", "ひきだし", False, True, True),   # continuative ひき
            ("受付", "うけつけ", False, True, True),
            ("組合せ", "くみあわせ", False, True, True),  # 合 covering part of its okurigana
            ("学ぶ", "まなぶ", True, False, True),
            ("学ぶ", "まなむ", True, False, False),      # kana must appear unchanged
            ("学校", "がっっこう", True, False, False),
        ]
        for written, reading, voiced, cont, expected in cases:
            with self.subTest(written=written, reading=reading, voiced=voiced, cont=cont):
                self.assertEqual(can_compose(READINGS, reading, written, voiced, cont), expected)

    def test_continuative_forms(self):
        self.assertEqual(continuative_pieces(["ひ.く"]), ["ひき"])
        self.assertIn("うけ", continuative_pieces(["う.ける"]))
        self.assertTrue({"あわ", "あわせ"} <= set(continuative_pieces(["あ.わせる"])))
        self.assertEqual(continuative_pieces(["ひと", "-り"]), [])


class Pronounceable(unittest.TestCase):
    def test_cases(self):
        cases = {
            "がっこう": True, "きょう": True, "ちょっと": True, "ラーメン": True,
            "がっ": False, "がっあ": False, "っか": False, "んか": False, "ゃく": False,
            "かゃ": False, "きゃ": True, "ーか": False, "かんー": False, "": False,
            "ab": False, "ふぁん": True, "ぁあ": False,
        }
        for reading, expected in cases.items():
            with self.subTest(reading):
                self.assertEqual(is_pronounceable(reading), expected)


class Distractors(unittest.TestCase):
    def test_never_valid_never_unpronounceable(self):
        valid = ["にほん", "にっぽん", "ニッポン"]
        readings = {"日": (["ニチ", "ジツ"], ["ひ", "-か"]), "本": (["ホン"], ["もと"])}
        out = make_distractors("日本|にほん", "にほん", "日本", readings, valid)
        self.assertTrue(out)
        got = [r for r, _ in out]
        self.assertEqual(len(got), len(set(got)))
        for r, kind in out:
            self.assertNotIn(r, ("にほん", "にっぽん"))
            self.assertTrue(is_pronounceable(r), r)
            self.assertIn(kind, ("composed", "altered"))
        self.assertEqual([k for _, k in out], sorted((k for _, k in out), key=lambda k: k != "composed"))
        self.assertIn("にちほん", got + [r for r in composed_readings(readings, "日本")])

    def test_deterministic(self):
        readings = {"今": (["コン", "キン"], ["いま"]), "日": (["ニチ", "ジツ"], ["ひ"])}
        a = make_distractors("今日|きょう", "きょう", "今日", readings, ["きょう", "こんにち"])
        b = make_distractors("今日|きょう", "きょう", "今日", readings, ["きょう", "こんにち"])
        self.assertEqual(a, b)
        self.assertNotIn("こんにち", [r for r, _ in a])

    def test_katakana_in_the_written_form_stays(self):
        readings = {"人": (["ジン", "ニン"], ["ひと"])}
        got = [r for r, _ in make_distractors("アメリカ人|アメリカじん", "アメリカじん", "アメリカ人",
                                             readings, ["アメリカじん"])]
        self.assertTrue(got)
        self.assertTrue(all(r.startswith("アメリカ") for r in got), got)

    def test_stable_hash_matches_the_app(self):
        # 31-bit FNV-1a over UTF-16 code units
        self.assertEqual(stable_hash(""), 2166136261)
        self.assertEqual(stable_hash("a"), 0x640C292C)


if __name__ == "__main__":
    unittest.main()
