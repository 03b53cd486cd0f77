"""Readers of the input formats: KANJIDIC2 XML, the JLPT lists, RADKFILE, EDICT,
KanjiVG SVGs and the Italian meanings TSV."""

import gzip
import json
import re
import xml.etree.ElementTree as ET
from dataclasses import dataclass, field
from pathlib import Path

# Forms the words and RADKFILE use, stored in place of the jōyō forms.
VARIANT_FORMS = {"剝": "剥", "塡": "填", "頰": "頬"}


def store_form(literal: str) -> str:
    return VARIANT_FORMS.get(literal, literal)


@dataclass
class KanjidicEntry:
    literal: str
    strokes: int
    freq: int | None
    grade: int | None
    on_readings: list
    kun_readings: list
    meanings_en: list


def _open_maybe_gzip(path: Path):
    with open(path, "rb") as f:
        magic = f.read(2)
    return gzip.open(path, "rb") if magic == b"\x1f\x8b" else open(path, "rb")


def read_kanjidic(path: Path) -> dict:
    """literal -> KanjidicEntry; first stroke_count, first freq, English meanings only."""
    out = {}
    with _open_maybe_gzip(path) as f:
        for _, el in ET.iterparse(f, events=("end",)):
            if el.tag != "character":
                continue
            literal = el.findtext("literal")
            misc = el.find("misc")
            strokes = freq = grade = None
            if misc is not None:
                sc = misc.find("stroke_count")
                strokes = int(sc.text) if sc is not None else None
                fq = misc.find("freq")
                freq = int(fq.text) if fq is not None else None
                gr = misc.find("grade")
                grade = int(gr.text) if gr is not None else None
            on, kun, meanings = [], [], []
            for group in el.iter("rmgroup"):
                for r in group.findall("reading"):
                    kind = r.get("r_type")
                    if kind == "ja_on" and r.text not in on:
                        on.append(r.text)
                    elif kind == "ja_kun" and r.text not in kun:
                        kun.append(r.text)
                for m in group.findall("meaning"):
                    if m.get("m_lang") is None and m.text not in meanings:
                        meanings.append(m.text)
            if literal and strokes is not None:
                out[literal] = KanjidicEntry(literal, strokes, freq, grade, on, kun, meanings)
            el.clear()
    return out


def read_jlpt_lists(folder: Path) -> dict:
    """literal (stored form) -> level 1..5 from jlpt.n1.json .. jlpt.n5.json.

    A kanji listed at two levels keeps the easier one."""
    levels = {}
    for level in (1, 2, 3, 4, 5):
        with open(folder / f"jlpt.n{level}.json", encoding="utf-8") as f:
            for literal in json.load(f):
                levels[store_form(literal)] = level
    return levels


def read_radkfile(path: Path) -> dict:
    """kanji -> its elements, in RADKFILE's element order (EUC-JP input)."""
    text = path.read_bytes().decode("euc_jp", errors="strict")
    components = {}
    element = None
    for line in text.splitlines():
        if not line or line.startswith("#"):
            continue
        if line.startswith("$"):
            element = line.split()[1]
            continue
        if element is None:
            continue
        for kanji in line.strip():
            lst = components.setdefault(kanji, [])
            if element not in lst:
                lst.append(element)
    return components


_POS_RE = re.compile(
    r"^(n|n-adv|n-t|n-suf|n-pref|n-pr|adj-[a-z]+|adv|adv-to|aux|aux-v|aux-adj|conj|cop|cop-da|"
    r"ctr|exp|int|pn|pref|prt|suf|num|unc|iv|v[0-9a-z-]*)$")
_TAG_GROUP_RE = re.compile(r"^\(([A-Za-z0-9,:-]+)\)\s*")
_XREF_RE = re.compile(r"\s*\((?:See|ant:)[^)]*\)")


@dataclass
class EdictEntry:
    written: str
    reading: str
    glosses: list
    pos: list
    tags: set = field(default_factory=set)
    common: bool = False
    line_no: int = 0


GLOSS_ENOUGH = 3   # later senses are left out once this many glosses are held
GLOSS_MAX = 6


def parse_edict_line(line: str, line_no: int = 0):
    """One EDICT line: `written [reading] /gloss/gloss/.../` (reading absent for kana words).

    Leading tags become parts of speech or, in the first sense, the word's tags (uk, gikun,
    ateji, arch ...); the glosses keep the first sense and
    the following ones until GLOSS_ENOUGH glosses are held, at most GLOSS_MAX."""
    m = re.match(r"^(\S+)(?: \[([^\]]+)\])? /(.*)/$", line)
    if not m:
        return None
    written, reading, body = m.group(1), m.group(2) or m.group(1), m.group(3)
    senses, pos, tags = [], [], set()
    common = False
    for seg in body.split("/"):
        seg = seg.strip()
        if seg == "(P)":
            common = True
            continue
        if seg.startswith("EntL"):
            continue
        new_sense = not senses
        while True:
            g = _TAG_GROUP_RE.match(seg)
            if not g:
                break
            items = g.group(1).split(",")
            if all(_POS_RE.match(i) for i in items):
                for i in items:
                    if i not in pos:
                        pos.append(i)
            elif all(i.isdigit() for i in items):
                new_sense = True
            elif len(senses) + new_sense <= 1:
                # Tags of later senses (an archaic second meaning) say nothing of the word.
                tags.update(i.rstrip(":") for i in items)
            seg = seg[g.end():]
        seg = _XREF_RE.sub("", seg).strip()
        if not seg:
            continue
        if new_sense:
            senses.append([])
        senses[-1].append(seg)
    glosses = []
    for sense in senses:
        if len(glosses) >= GLOSS_ENOUGH:
            break
        glosses.extend(g for g in sense if g not in glosses)
    return EdictEntry(written, reading, glosses[:GLOSS_MAX], pos, tags, common, line_no)


def read_edict(path: Path) -> list:
    text = path.read_bytes().decode("euc_jp", errors="replace")
    out = []
    for n, line in enumerate(text.splitlines()):
        if n == 0 and "EDICT" in line and "????" in line.replace("？", "?"):
            continue
        e = parse_edict_line(line, n)
        if e is not None and e.glosses:
            out.append(e)
    return out


_PATH_RE = re.compile(r'<path\b[^>]*\bid="kvg:[0-9a-f]+-s(\d+)"[^>]*\bd="([^"]+)"')


def read_kanjivg_strokes(folder: Path, char: str):
    """Stroke paths of one character in stroke order, or None when there is no file."""
    path = folder / f"{ord(char):05x}.svg"
    if not path.exists():
        return None
    text = path.read_text(encoding="utf-8")
    strokes = []
    for el in ET.fromstring(text).iter():
        if el.tag.rsplit("}", 1)[-1] != "path":
            continue
        m = re.match(r"^kvg:[0-9a-f]+-s(\d+)$", el.get("id", ""))
        d = el.get("d")
        if m and d:
            strokes.append((int(m.group(1)), d))
    strokes.sort()
    return [d for _, d in strokes]


def read_kanjivg_starts(folder: Path, char: str):
    """Start points of the strokes of one character (the JSON beside its SVG), or None."""
    path = folder / f"{ord(char):05x}.json"
    if not path.exists():
        return None
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    return [(float(s["start"]["x"]), float(s["start"]["y"])) for s in data]


def read_meanings_it(path: Path) -> dict:
    """literal (stored form) -> list of Italian meanings; missing file -> empty map."""
    if not path.exists():
        return {}
    out = {}
    lines = path.read_text(encoding="utf-8").splitlines()
    for n, line in enumerate(lines):
        if n == 0 and line.startswith("literal\t"):
            continue
        if not line.strip():
            continue
        parts = line.split("\t")
        if len(parts) != 2:
            raise ValueError(f"{path.name}: line {n + 1} is malformed: {line!r}")
        literal = store_form(parts[0].strip())
        meanings = [m.strip() for m in parts[1].split(";") if m.strip()]
        if meanings:
            out[literal] = meanings
    return out
