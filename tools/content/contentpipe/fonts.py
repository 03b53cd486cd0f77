"""Font subsets: the characters of the content and the UI, families renamed."""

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
    return written
