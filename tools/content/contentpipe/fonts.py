"""Font subsets: the characters of the content and the UI, families renamed."""

import re
import sqlite3
from pathlib import Path

FAMILIES = {
    # output file: (package, file inside the package, new family, style)
    "NotoSansJP-Regular.ttf": ("@expo-google-fonts/noto-sans-jp",
                               "package/400Regular/NotoSansJP_400Regular.ttf", "NotoSansJP", "Regular"),
    "NotoSansJP-Bold.ttf": ("@expo-google-fonts/noto-sans-jp",
                            "package/700Bold/NotoSansJP_700Bold.ttf", "NotoSansJP", "Bold"),
    "NotoSerifJP-Regular.ttf": ("@expo-google-fonts/noto-serif-jp",
                                "package/400Regular/NotoSerifJP_400Regular.ttf", "NotoSerifJP", "Regular"),
}

# Blocks the interface may show besides the content: ASCII, Latin-1 (Italian accents),
# general punctuation, arrows, a few symbols, CJK punctuation, kana, full-width forms.
UI_RANGES = [(0x20, 0x7E), (0xA0, 0xFF), (0x152, 0x153), (0x2010, 0x2027), (0x2030, 0x203A),
             (0x20AC, 0x20AC), (0x2122, 0x2122), (0x2190, 0x2193), (0x2212, 0x2212),
             (0x2026, 0x2026), (0x25A0, 0x25A1), (0x25B2, 0x25BD), (0x25CB, 0x25CF),
             (0x2605, 0x2606), (0x2713, 0x2717), (0x3000, 0x303F), (0x3041, 0x3096),
             (0x3099, 0x309F), (0x30A0, 0x30FF), (0x31F0, 0x31FF), (0xFF01, 0xFF5E),
             (0xFF61, 0xFF9F)]


# The icon font: Material Icons, subset to the icons the interface draws. Their names and code
# points are listed once, in the icon component's own table.
ICON_PACKAGE = "fonts-material-design-icons-iconfont"
ICON_SOURCE = "usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"
ICON_CODEPOINTS = "usr/share/fonts-material-design-icons-iconfont/scss/_variables.scss"
ICON_TABLE = Path("src/app/views/Icon.qml")
ICON_FILE = "MaterialIcons-Regular.ttf"
ICON_FAMILY = "MireltoIcons"
APACHE_LICENCE = Path("/usr/share/common-licenses/Apache-2.0")

_TABLE_ENTRY = re.compile(r'^\s*"([a-z0-9_]+)"\s*:\s*0x([0-9a-fA-F]{4,5})\s*,?\s*$', re.M)
_SCSS_ENTRY = re.compile(r'^\s*"([a-z0-9_]+)"\s*:\s*([0-9a-fA-F]{4,5})\s*,?\s*$', re.M)


class IconError(Exception):
    pass


def icon_table(qml_text: str) -> dict:
    """name -> code point, from the icon component's table."""
    table = {name: int(cp, 16) for name, cp in _TABLE_ENTRY.findall(qml_text)}
    if not table:
        raise IconError(f"{ICON_TABLE}: no icon table found")
    return table


def font_codepoints(scss_text: str) -> dict:
    """name -> code point, as the icon font's package lists them."""
    return {name: int(cp, 16) for name, cp in _SCSS_ENTRY.findall(scss_text)}


def checked_icons(table: dict, known: dict) -> list:
    """The code points of the table, each checked against the font's own list: a misspelt name
    or a code point of another icon stops the build."""
    wrong = []
    for name, cp in sorted(table.items()):
        if known.get(name) != cp:
            expected = f"{known[name]:04x}" if name in known else "no such icon"
            wrong.append(f"{name} = {cp:04x} ({expected})")
    if wrong:
        raise IconError("icon table does not match the font: " + ", ".join(wrong))
    return sorted(set(table.values()))


def build_icon_font(folder: Path, table_path: Path, out_dir: Path) -> list:
    table = icon_table(table_path.read_text(encoding="utf-8"))
    known = font_codepoints((folder / ICON_CODEPOINTS).read_text(encoding="utf-8"))
    cps = checked_icons(table, known)
    dst = out_dir / ICON_FILE
    subset_font(folder / ICON_SOURCE, dst, cps, ICON_FAMILY, "Regular")
    notice = (folder / "usr/share/doc" / ICON_PACKAGE / "copyright").read_text(encoding="utf-8")
    text = (f"{ICON_FILE} is a subset of Material Icons (Debian package {ICON_PACKAGE}),\n"
            "reduced to the icons this program draws and renamed, as the licence below allows.\n\n"
            "=== Material Icons: copyright ===\n\n" + notice.rstrip() + "\n\n"
            "=== Apache License 2.0 ===\n\n" + APACHE_LICENCE.read_text(encoding="utf-8").rstrip() + "\n")
    licence = out_dir / "LICENSE-MaterialIcons.txt"
    licence.write_text(text, encoding="utf-8")
    return [dst, licence]


def content_characters(db_path: Path) -> set:
    """Every character stored in the text columns a screen may show."""
    chars = set()
    con = sqlite3.connect(f"file:{db_path}?mode=ro", uri=True)
    try:
        for sql in ("SELECT literal || on_readings || kun_readings || components || "
                    "coalesce(meanings_it, '') FROM kanji",
                    "SELECT written || reading FROM vocab",
                    "SELECT reading FROM vocab_reading_distractor",
                    "SELECT literal FROM kana_strokes",
                    "SELECT ja || coalesce(reading, '') FROM sentence"):
            for (text,) in con.execute(sql):
                chars.update(text)
    finally:
        con.close()
    return {ord(c) for c in chars if ord(c) >= 0x20}


def subset_codepoints(db_path: Path) -> list:
    cps = content_characters(db_path)
    for lo, hi in UI_RANGES:
        cps.update(range(lo, hi + 1))
    return sorted(cps)


def rename_family(font, family: str, style: str):
    """Gives the font its own family name; copyright, licence and trademark records stay."""
    name = font["name"]
    full = family if style == "Regular" else f"{family} {style}"
    ps = f"{family}-{style}"
    values = {1: family, 2: style, 3: f"{ps};mirelto-subset", 4: full, 6: ps,
              16: family, 17: style}
    for rec in list(name.names):
        if rec.nameID in (16, 17, 18, 21, 22, 25):
            name.removeNames(nameID=rec.nameID)
    for name_id, value in values.items():
        if name_id in (16, 17):
            continue  # the two-style family needs no typographic names
        name.setName(value, name_id, 3, 1, 0x409)
    # The renamed IDs keep only their Windows English record.
    for rec in list(name.names):
        if rec.nameID in values and not (rec.platformID == 3 and rec.langID == 0x409):
            name.names.remove(rec)
    if "CFF " in font:
        font["CFF "].cff.fontNames = [ps]


def subset_font(src: Path, dst: Path, codepoints, family: str, style: str):
    from fontTools import subset
    from fontTools.ttLib import TTFont

    options = subset.Options()
    options.layout_features = options.layout_features + ["palt", "halt", "vert", "vrt2", "vpal"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.hinting = False
    options.desubroutinize = True
    font = TTFont(src, recalcTimestamp=False)
    sub = subset.Subsetter(options)
    sub.populate(unicodes=codepoints)
    sub.subset(font)
    rename_family(font, family, style)
    # The source's own timestamp keeps the bytes reproducible.
    font["head"].modified = font["head"].created
    dst.parent.mkdir(parents=True, exist_ok=True)
    font.save(dst)


def build_fonts(folders: dict, db_path: Path, out_dir: Path, tool_dir: Path) -> list:
    cps = subset_codepoints(db_path)
    written = []
    for filename, (package, inner, family, style) in FAMILIES.items():
        dst = out_dir / filename
        subset_font(folders[package] / inner, dst, cps, family, style)
        written.append(dst)
    licence = folders["@expo-google-fonts/noto-sans-jp"] / "package/LICENSE_FONT"
    serif_licence = folders["@expo-google-fonts/noto-serif-jp"] / "package/LICENSE_FONT"
    text = ("NotoSansJP-Regular.ttf and NotoSansJP-Bold.ttf are subsets of Noto Sans JP;\n"
            "NotoSerifJP-Regular.ttf is a subset of Noto Serif JP. They were reduced to the\n"
            "characters this program uses and renamed, as the licence below allows.\n\n"
            "=== Noto Sans JP ===\n\n" + licence.read_text(encoding="utf-8").rstrip() + "\n\n"
            "=== Noto Serif JP ===\n\n" + serif_licence.read_text(encoding="utf-8").rstrip() + "\n")
    (out_dir / "OFL.txt").write_text(text, encoding="utf-8")
    written.append(out_dir / "OFL.txt")
    written += build_icon_font(folders[ICON_PACKAGE], tool_dir.parent.parent / ICON_TABLE, out_dir)
    return written
