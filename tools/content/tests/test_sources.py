import tempfile
import unittest
from pathlib import Path

from tests.support import FIXTURES
from contentpipe.sources import parse_edict_line, read_meanings_it, read_radkfile


class EdictLines(unittest.TestCase):
    def test_cases(self):
        # line -> (written, reading, glosses, pos, tags that matter, common)
        cases = [
            ("学校 [がっこう] /(n) school/(P)/", ("学校", "がっこう", ["school"], ["n"], set(), True)),
            ("これ /(pn) (1) (uk) this/(n) (2) (col) (ksb:) me/(P)/",
             ("これ", "これ", ["this", "me"], ["pn", "n"], {"uk"}, True)),
            ("田舎 [いなか] /(gikun) (n) (1) rural area/countryside/the sticks/(n) (2) hometown/(P)/",
             ("田舎", "いなか", ["rural area", "countryside", "the sticks"], ["n"], {"gikun"}, True)),
            ("先生 [せんせい] /(n) (1) teacher/master/(n) (2) (hon) sensei/(n) (3) (arch) elder/(P)/",
             ("先生", "せんせい", ["teacher", "master", "sensei"], ["n"], set(), True)),
            ("一寸 [ちょっと] /(ateji) (adv) (uk) a little (See 少し)/",
             ("一寸", "ちょっと", ["a little"], ["adv"], {"ateji", "uk"}, False)),
            ("嘘 [うそ] /(n) lie/(int) (2) no way!/",
             ("嘘", "うそ", ["lie", "no way!"], ["n", "int"], set(), False)),
        ]
        for line, (written, reading, glosses, pos, tags, common) in cases:
            with self.subTest(line):
                e = parse_edict_line(line)
                self.assertEqual((e.written, e.reading, e.glosses, e.pos, e.common),
                                 (written, reading, glosses, pos, common))
                self.assertTrue(tags <= e.tags, e.tags)
                self.assertNotIn("arch", e.tags)
        self.assertIsNone(parse_edict_line("not an entry"))


class Radkfile(unittest.TestCase):
    def test_inverted_in_element_order(self):
        comps = read_radkfile(FIXTURES / "radkfile")
        self.assertEqual(comps["休"], ["一", "｜", "人", "化", "木"])
        self.assertEqual(comps["時"], ["日", "寸", "土"])
        self.assertEqual(comps["剥"], ["刈", "ヨ", "水"])


class ItalianMeanings(unittest.TestCase):
    def test_variant_forms_and_bad_lines(self):
        with tempfile.TemporaryDirectory() as tmp:
            p = Path(tmp) / "it.tsv"
            p.write_text("literal\tmeanings_it\n頰\tguancia\n日\tgiorno;  sole ; \n\n", encoding="utf-8")
            self.assertEqual(read_meanings_it(p), {"頬": ["guancia"], "日": ["giorno", "sole"]})
            p.write_text("literal\tmeanings_it\n日 giorno\n", encoding="utf-8")
            with self.assertRaises(ValueError):
                read_meanings_it(p)
            self.assertEqual(read_meanings_it(Path(tmp) / "missing.tsv"), {})


if __name__ == "__main__":
    unittest.main()
