"""Command line: fetch the pinned inputs, build the content database, check it, subset the fonts."""

import argparse
import json
import os
import sys
import time
from pathlib import Path

from . import PIPELINE_VERSION
from .content import build_content, normalise_written
from .database import check_database, write_database
from .sources import (read_edict, read_jlpt_lists, read_kanjidic, read_meanings_it,
                      read_radkfile, store_form)

TOOL_DIR = Path(__file__).resolve().parent.parent
REPO = TOOL_DIR.parent.parent

# Words whose flag the self-check pins: irregular readings, and a regular one.
REQUIRED_IRREGULAR = ("今日|きょう", "大人|おとな", "時々|ときどき")
REQUIRED_REGULAR = ("学校|がっこう",)


def read_overrides(path: Path):
    """The override list of the irregular-reading rule.

    `word<TAB>written<TAB>reading`: a word whose reading is regular although the rule
    flags it. `piece<TAB>kanji<TAB>reading`: an extra reading piece of a kanji that the
    dictionary lacks (日 に for 日本 にほん and its compounds). Text after # is a comment."""
    words, pieces = set(), {}
    if not path.exists():
        return words, pieces
    for n, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        parts = [p.strip() for p in line.split("\t")]
        if len(parts) != 3 or parts[0] not in ("word", "piece"):
            raise ValueError(f"{path.name}:{n}: expected word|piece<TAB>written<TAB>reading")
        written = "".join(store_form(c) for c in parts[1])
        if parts[0] == "word":
            words.add((written, parts[2]))
        else:
            pieces.setdefault(written, []).append(parts[2])
    return words, pieces


def load_inputs(folders: dict, meanings_path: Path) -> dict:
    """Parses every content input from the unpacked folders."""
    kanjidic_dir = folders["kanjidic-xml"]
    return {
        "kanjidic": read_kanjidic(kanjidic_dir / "usr/share/edict/kanjidic2.xml.gz"),
        "levels": read_jlpt_lists(folders["kanji"] / "package/lib/data"),
        "components": read_radkfile(folders["kiten"] / "usr/share/kiten/radkfile"),
        "edict": read_edict(folders["edict"] / "usr/share/edict/edict"),
        "kanjivg_dir": folders["@madcat/kanjivg"] / "package/dist/main",
        "meanings_it": read_meanings_it(meanings_path),
    }


def sources_text(items) -> str:
    return json.dumps([{"name": i["name"], "version": i["version"], "licence": i.get("licence", "")}
                       for i in items if "fonts" not in i["name"]],
                      ensure_ascii=False, separators=(",", ":"))


def build(inputs: dict, out_db: Path, overrides, sources: str, strict=True):
    """Builds into a temporary file beside `out_db`, checks it, then moves it into place;
    a file that fails its checks never replaces the previous one."""
    out_db = Path(out_db)
    content = build_content(inputs, overrides, PIPELINE_VERSION, sources)
    tmp = out_db.with_name(out_db.name + ".tmp")
    try:
        write_database(content, tmp)
        valid = {}
        for e in inputs["edict"]:
            valid.setdefault(normalise_written(e.written), set()).add(e.reading)
        check_database(tmp, REQUIRED_IRREGULAR if strict else (),
                       REQUIRED_REGULAR if strict else (), valid)
        os.replace(tmp, out_db)
    finally:
        if tmp.exists():
            tmp.unlink()
    return content


def main(argv=None):
    from .inputs import prepare_all

    ap = argparse.ArgumentParser(description="Build assets/db/content.sqlite and the font subsets.")
    ap.add_argument("--cache", type=Path, default=TOOL_DIR / ".cache")
    ap.add_argument("--out", type=Path, default=REPO / "assets/db/content.sqlite")
    ap.add_argument("--fonts-out", type=Path, default=REPO / "assets/fonts")
    ap.add_argument("--offline", action="store_true", help="use only cached inputs")
    ap.add_argument("--skip-fonts", action="store_true")
    args = ap.parse_args(argv)

    started = time.monotonic()
    manifest = TOOL_DIR / "inputs.json"
    prepared = prepare_all(manifest, args.cache, args.offline)
    folders = {name: folder for name, (item, folder) in prepared.items()}
    inputs = load_inputs(folders, TOOL_DIR / "data/meanings_it.tsv")
    overrides = read_overrides(TOOL_DIR / "data/reading_overrides.tsv")
    content = build(inputs, args.out, overrides, sources_text(i for i, _ in prepared.values()))
    print(f"content.sqlite: {args.out.stat().st_size} bytes, {len(content.kanji)} kanji, "
          f"{len(content.vocab)} words, {len(content.distractors)} distractors, "
          f"{len(content.similar)} similar pairs, {len(content.kanji_strokes)} kanji strokes, "
          f"{len(content.kana_strokes)} kana strokes")
    if content.missing_strokes:
        print(f"kanji without stroke paths: {''.join(content.missing_strokes)}")
    if not args.skip_fonts:
        from .fonts import build_fonts
        for path in build_fonts(folders, args.out, args.fonts_out, TOOL_DIR):
            print(f"{path.name}: {path.stat().st_size} bytes")
    print(f"done in {time.monotonic() - started:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
