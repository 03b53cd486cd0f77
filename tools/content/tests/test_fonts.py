import sqlite3
import tempfile
import unittest
from pathlib import Path

import tests.support  # noqa: F401
from tests.support import FIXTURE_OVERRIDES, fixture_inputs

try:
    from fontTools.fontBuilder import FontBuilder
    from fontTools.pens.ttGlyphPen import TTGlyphPen
    from fontTools.ttLib import TTFont
except ImportError:  # a Python without Debian's python3-fonttools
    FontBuilder = None


def tiny_font(path: Path, chars: str):
    fb = FontBuilder(1000, isTTF=True)
    names = [".notdef"] + [f"u{ord(c):04X}" for c in chars]
    fb.setupGlyphOrder(names)
    fb.setupCharacterMap({ord(c): f"u{ord(c):04X}" for c in chars})
    pen = TTGlyphPen(None)
    pen.moveTo((0, 0)); pen.lineTo((0, 500)); pen.lineTo((500, 0)); pen.closePath()
    glyph = pen.glyph()
    fb.setupGlyf({n: glyph for n in names})
    fb.setupHorizontalMetrics({n: (600, 0) for n in names})
    fb.setupHorizontalHeader(ascent=880, descent=-120)
    fb.setupNameTable({"copyright": "Copyright 2014 Someone, with Reserved Font Name 'Source'",
                       "familyName": "Original Sans JP", "styleName": "Regular",
                       "licenseDescription": "SIL Open Font License 1.1",
                       "typographicFamily": "Original Sans JP"})
    fb.setupOS2()
    fb.setupPost()
    fb.save(path)


@unittest.skipIf(FontBuilder is None, "fontTools not available")
class Subsets(unittest.TestCase):
    def test_subset_keeps_content_characters_and_renames(self):
        from contentpipe.build_main import build
        from contentpipe.fonts import subset_codepoints, subset_font

        with tempfile.TemporaryDirectory() as tmp:
            tmp = Path(tmp)
            db = tmp / "content.sqlite"
            build(fixture_inputs(), db, FIXTURE_OVERRIDES, "[]")
            cps = subset_codepoints(db)
            for c in "日剥がっこうアメàèéìòù。「」…":
                self.assertIn(ord(c), cps, c)
            src, dst = tmp / "src.ttf", tmp / "out.ttf"
            tiny_font(src, "日剥鬱Aà")
            subset_font(src, dst, cps, "NotoSansJP", "Bold")
            font = TTFont(dst)
            cmap = font.getBestCmap()
            self.assertIn(ord("日"), cmap)
            self.assertIn(ord("à"), cmap)
            self.assertNotIn(ord("鬱"), cmap)
            name = font["name"]
            self.assertEqual(name.getDebugName(1), "NotoSansJP")
            self.assertEqual(name.getDebugName(2), "Bold")
            self.assertEqual(name.getDebugName(6), "NotoSansJP-Bold")
            self.assertIsNone(name.getDebugName(16))
            self.assertIn("Reserved Font Name", name.getDebugName(0))
            self.assertIn("Open Font License", name.getDebugName(13))
            again = tmp / "again.ttf"
            subset_font(src, again, cps, "NotoSansJP", "Bold")
            self.assertEqual(dst.read_bytes(), again.read_bytes())


class IconTable(unittest.TestCase):
    SCSS = '$material-icons-codepoints: map-merge((\n\t"check": e5ca,\n\t"close": e5cd,\n\t"play_arrow": e037,\n'

    def test_table_entries_are_checked_against_the_font_list(self):
        from contentpipe.fonts import IconError, checked_icons, font_codepoints, icon_table

        known = font_codepoints(self.SCSS)
        qml = 'Text {\n    readonly property var glyphs: ({\n        "check": 0xe5ca,\n        "play_arrow": 0xe037\n    })\n}\n'
        self.assertEqual(checked_icons(icon_table(qml), known), [0xe037, 0xe5ca])
        cases = {
            "misspelt name": '"play_arow": 0xe037,',
            "code point of another icon": '"check": 0xe5cd,',
        }
        for what, line in cases.items():
            with self.subTest(what):
                with self.assertRaises(IconError) as e:
                    checked_icons(icon_table("({\n        " + line + "\n})"), known)
                self.assertIn(line.split('"')[1], str(e.exception))
        with self.assertRaises(IconError):
            icon_table("Text { text: \"no table\" }")

    @unittest.skipIf(FontBuilder is None, "fontTools not available")
    def test_shipped_icon_font_holds_every_icon_of_the_table(self):
        from contentpipe.fonts import ICON_FAMILY, ICON_FILE, ICON_TABLE, icon_table

        repo = Path(__file__).resolve().parents[3]
        table = icon_table((repo / ICON_TABLE).read_text(encoding="utf-8"))
        font = TTFont(repo / "assets/fonts" / ICON_FILE)
        cmap = font.getBestCmap()
        missing = sorted(n for n, cp in table.items() if cp not in cmap)
        self.assertEqual(missing, [])
        self.assertEqual(font["name"].getDebugName(1), ICON_FAMILY)


if __name__ == "__main__":
    unittest.main()
