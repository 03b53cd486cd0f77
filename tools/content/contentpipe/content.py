"""Turns the parsed inputs into the rows of the content database."""

import json
import math
from dataclasses import dataclass, field

from .kana import REPEAT_MARK, contains_kanji, is_kana_text, is_kanji
from .readings import can_compose, make_distractors
from .sources import VARIANT_FORMS, read_kanjivg_starts, read_kanjivg_strokes, store_form

# Words per level, hardest level last (kanji words, then kana-only words).
WORD_CAPS = {5: 800, 4: 1000, 3: 2000, 2: 2000, 1: 3000}
KANA_WORD_CAPS = {5: 200, 4: 200, 3: 300, 2: 300, 1: 400}
# Kana-only words without a kanji form to take a level from are dealt out in this order.
KANA_LENGTH_LEVELS = ((3, 5), (4, 4), (5, 3), (6, 2))

SKIPPED_TAGS = {"ok", "ik", "oK", "iK", "io", "arch", "obs", "rare", "sK", "sk",
                "X", "vulg", "derog"}

SIMILAR_MIN_SHARED = 2
SIMILAR_MIN_JACCARD = 0.5
SIMILAR_MAX_STROKE_DIFF = 3
SIMILAR_PER_KANJI = 8
SIMILAR_MAX_SHAPE_DISTANCE = 6.0   # in the 109-unit box of the stroke paths
SIMILAR_SHAPE_PER_KANJI = 4

ITALIAN_DRAFT = "draft"
ITALIAN_NONE = "none"


def jtext(values) -> str:
    return json.dumps(list(values), ensure_ascii=False, separators=(",", ":"))


@dataclass
class Content:
    kanji: list = field(default_factory=list)          # tuples in column order
    kanji_strokes: list = field(default_factory=list)
    kana_strokes: list = field(default_factory=list)
    vocab: list = field(default_factory=list)
    distractors: list = field(default_factory=list)
    vocab_kanji: list = field(default_factory=list)
    similar: list = field(default_factory=list)
    meta: list = field(default_factory=list)
    missing_strokes: list = field(default_factory=list)


def kanjidic_for(literal, kanjidic):
    """The dictionary entry of a stored form, filled in from its jōyō form where needed."""
    entry = kanjidic.get(literal)
    joyo = next((j for j, v in VARIANT_FORMS.items() if v == literal), None)
    other = kanjidic.get(joyo) if joyo else None
    if entry is None:
        return other
    if other is not None:
        if entry.grade is None:
            entry.grade = other.grade
        if entry.freq is None:
            entry.freq = other.freq
    return entry


def build_kanji(levels, kanjidic, components, meanings_it):
    rows = []
    for literal in sorted(levels):
        e = kanjidic_for(literal, kanjidic)
        if e is None:
            raise ValueError(f"kanji {literal} has no KANJIDIC2 entry")
        it = meanings_it.get(literal)
        rows.append((literal, e.strokes, levels[literal], e.freq, e.grade,
                     jtext(e.on_readings), jtext(e.kun_readings), jtext(e.meanings_en),
                     jtext(it) if it else None, ITALIAN_DRAFT if it else ITALIAN_NONE,
                     jtext(components.get(literal, []))))
    return rows


def normalise_written(written):
    return "".join(store_form(c) for c in written)


@dataclass
class Word:
    id: str
    written: str
    reading: str
    jlpt: int
    glosses: list
    pos: list
    tags: set
    rank: tuple


def compound_counts(entries) -> dict:
    """written form -> number of distinct dictionary forms that contain it (itself included);
    a word that many compounds are built on is a word a learner meets often."""
    counts = {}
    for written in {normalise_written(e.written) for e in entries}:
        n = len(written)
        for i in range(n):
            for j in range(i + 1, n + 1):
                sub = written[i:j]
                counts[sub] = counts.get(sub, 0) + 1
    return counts


def select_words(entries, levels, kanjidic):
    """Common words whose kanji are all in the kanji table, with their levels.

    A word with kanji takes the level of its hardest kanji. A kana-only word takes the
    level of the common kanji word it is the usual kana spelling of (same reading, same
    first gloss, marked as usually written in kana), otherwise a level by its length.
    Within a level common (P) words are ranked by the number of dictionary forms built on
    them (compound_counts), then the frequency of their rarest kanji, then length; kana-only
    words with a kanji spelling come first. Each level is cut at its cap."""
    freq = {k: (kanjidic_for(k, kanjidic).freq or 9999) for k in levels}
    compounds = compound_counts(entries)
    kanji_words, kana_words = {}, {}
    uk_levels = {}
    for e in entries:
        if not e.common or e.tags & SKIPPED_TAGS:
            continue
        written = normalise_written(e.written)
        reading = e.reading
        if not is_kana_text(reading):
            continue
        wid = f"{written}|{reading}"
        if contains_kanji(written):
            ks = [c for c in written if is_kanji(c)]
            if any(k not in levels for k in ks):
                continue
            if any(not (is_kanji(c) or c == REPEAT_MARK or is_kana_text(c)) for c in written):
                continue
            if written[0] == REPEAT_MARK or "ヶ" in written or "ヵ" in written:
                continue
            level = min(levels[k] for k in ks)
            rank = (-compounds.get(written, 0), max(freq[k] for k in ks), len(written),
                    written, reading)
            if wid not in kanji_words:
                kanji_words[wid] = Word(wid, written, reading, level, e.glosses, e.pos, e.tags, rank)
            if "uk" in e.tags and e.glosses:
                key = (reading, e.glosses[0])
                uk_levels[key] = max(uk_levels.get(key, 0), level)
        elif is_kana_text(written) and written == reading:
            if wid not in kana_words:
                kana_words[wid] = Word(wid, written, reading, 0, e.glosses, e.pos, e.tags,
                                       (-compounds.get(written, 0), len(written), written))

    by_level = {lv: [] for lv in range(1, 6)}
    for w in kanji_words.values():
        by_level[w.jlpt].append(w)
    chosen = []
    for lv, words in by_level.items():
        words.sort(key=lambda w: w.rank)
        chosen.extend(words[:WORD_CAPS[lv]])

    kana_by_level = {lv: [] for lv in range(1, 6)}
    for w in kana_words.values():
        level = uk_levels.get((w.reading, w.glosses[0]))
        w.rank = (level is None,) + w.rank
        if level is None:
            n = len(w.written)
            level = next((lv for limit, lv in KANA_LENGTH_LEVELS if n <= limit), 1)
        w.jlpt = level
        kana_by_level[level].append(w)
    for lv, words in kana_by_level.items():
        words.sort(key=lambda w: w.rank)
        chosen.extend(words[:KANA_WORD_CAPS[lv]])
    chosen.sort(key=lambda w: w.id)
    return chosen


def irregular_source(word, readings, regular_overrides):
    """Why a word's reading is irregular, or None when it is regular.

    `readings` may already hold the extra reading pieces of the override list."""
    if (word.written, word.reading) in regular_overrides or not contains_kanji(word.written):
        return None
    if "gikun" in word.tags:
        return "gikun"
    if "ateji" in word.tags:
        return "ateji"
    if not can_compose(readings, word.reading, word.written, voice_repeat_mark=False,
                       continuative=True):
        return "composition"
    return None


def kanji_readings_map(kanjidic):
    out = {}
    for lit, e in kanjidic.items():
        out[lit] = (e.on_readings, e.kun_readings)
    for joyo, stored in VARIANT_FORMS.items():
        if stored not in out and joyo in out:
            out[stored] = out[joyo]
    return out


def _shape_distance(a, b):
    """Mean distance from each stroke start to the nearest start of the other kanji, both ways."""
    da = sum(min(math.dist(p, q) for q in b) for p in a) / len(a)
    db = sum(min(math.dist(p, q) for q in a) for p in b) / len(b)
    return (da + db) / 2


def similar_pairs(kanji_rows, stroke_starts=None):
    """Look-alike pairs from the components, stroke counts and stroke positions.

    (1) the kanji share at least two components, their component sets are at least half
    alike (Jaccard) and their stroke counts at most 3 apart: score = round(100 × Jaccard)
    + 5 × shared components − 10 × stroke difference; (2) one kanji's components are the
    other's plus one more element and the stroke counts are at most 2 apart (大 太): score =
    60 − 10 × stroke difference; (3) only for a kanji that has no pair by (1) or (2): its
    strokes start where another kanji's do (mean nearest distance of the stroke starts at
    most 6 units of the 109-unit box, stroke counts at most 1 apart; 遷 選): score =
    40 − round(5 × distance), its 4 nearest. Each kanji keeps its best SIMILAR_PER_KANJI
    partners; a pair is kept when either side keeps it."""
    # Rows come sorted by literal, so every key (a, b) has a < b.
    info = [(r[0], r[1], frozenset(json.loads(r[10]))) for r in sorted(kanji_rows)]
    scored = {}
    for i, (a, sa, ca) in enumerate(info):
        if not ca:
            continue
        for b, sb, cb in info[i + 1:]:
            d = abs(sa - sb)
            if d > SIMILAR_MAX_STROKE_DIFF or not cb:
                continue
            shared = len(ca & cb)
            score = None
            if shared >= SIMILAR_MIN_SHARED:
                jac = shared / len(ca | cb)
                if jac >= SIMILAR_MIN_JACCARD:
                    score = round(100 * jac) + 5 * shared - 10 * d
            if score is None and d <= 2 and abs(len(ca) - len(cb)) == 1 and (ca < cb or cb < ca):
                score = 60 - 10 * d
            if score is not None and score > 0:
                scored[(a, b)] = score
    if stroke_starts:
        paired = {k for pair in scored for k in pair}
        for a, _, _ in info:
            pa = stroke_starts.get(a)
            if a in paired or not pa:
                continue
            near = []
            for b, _, _ in info:
                pb = stroke_starts.get(b)
                if b == a or not pb or abs(len(pa) - len(pb)) > 1:
                    continue
                dist = _shape_distance(pa, pb)
                if dist <= SIMILAR_MAX_SHAPE_DISTANCE:
                    near.append((dist, b))
            near.sort()
            for dist, b in near[:SIMILAR_SHAPE_PER_KANJI]:
                key = (min(a, b), max(a, b))
                score = 40 - round(5 * dist)
                if score > 0 and key not in scored:
                    scored[key] = score
    partners = {}
    for (a, b), s in scored.items():
        partners.setdefault(a, []).append((s, b))
        partners.setdefault(b, []).append((s, a))
    keep = set()
    for k, lst in partners.items():
        lst.sort(key=lambda t: (-t[0], t[1]))
        for _, other in lst[:SIMILAR_PER_KANJI]:
            keep.add((min(k, other), max(k, other)))
    return sorted((a, b, scored[(a, b)]) for a, b in keep)


KANA_STROKE_CHARS = ([chr(c) for c in range(0x3041, 0x3097)]
                     + [chr(c) for c in range(0x30A1, 0x30FB)] + ["ー"])


def build_content(inputs, overrides, version, sources_meta):
    """inputs: dict with kanjidic, levels, components, edict, kanjivg_dir, meanings_it;
    overrides: (regular words as (written, reading) pairs, extra pieces as kanji -> list)."""
    regular_overrides, extra_pieces = overrides

    c = Content()
    kanjidic = inputs["kanjidic"]
    levels = inputs["levels"]
    c.kanji = build_kanji(levels, kanjidic, inputs["components"], inputs["meanings_it"])

    starts = {}
    for literal in sorted(levels):
        joyo = next((j for j, v in VARIANT_FORMS.items() if v == literal), None)
        form = literal
        strokes = read_kanjivg_strokes(inputs["kanjivg_dir"], literal)
        if strokes is None and joyo:
            form = joyo
            strokes = read_kanjivg_strokes(inputs["kanjivg_dir"], joyo)
        if not strokes:
            c.missing_strokes.append(literal)
            continue
        c.kanji_strokes.extend((literal, i, d) for i, d in enumerate(strokes, 1))
        points = read_kanjivg_starts(inputs["kanjivg_dir"], form)
        if points:
            starts[literal] = points
    for kana in KANA_STROKE_CHARS:
        strokes = read_kanjivg_strokes(inputs["kanjivg_dir"], kana)
        if strokes:
            c.kana_strokes.extend((kana, i, d) for i, d in enumerate(strokes, 1))

    readings = kanji_readings_map(kanjidic)
    flag_readings = dict(readings)
    for k, extra in extra_pieces.items():
        on, kun = flag_readings.get(k, ([], []))
        flag_readings[k] = (on, list(kun) + [p for p in extra if p not in kun])
    valid = {}
    for e in inputs["edict"]:
        valid.setdefault(normalise_written(e.written), set()).add(e.reading)
    words = select_words(inputs["edict"], levels, kanjidic)
    for w in words:
        source = irregular_source(w, flag_readings, regular_overrides)
        c.vocab.append((w.id, w.written, w.reading, w.jlpt, jtext(w.glosses), None,
                        jtext(w.pos), 1 if source else 0, source))
        kanji_in = sorted({ch for ch in w.written if is_kanji(ch)})
        c.vocab_kanji.extend((w.id, k) for k in kanji_in)
        if kanji_in:
            for reading, kind in make_distractors(w.id, w.reading, w.written, readings,
                                                  valid.get(w.written, ())):
                c.distractors.append((w.id, reading, kind))
    c.distractors.sort()
    c.similar = similar_pairs(c.kanji, starts)
    c.meta = sorted([("content_version", version), ("sources", sources_meta)])
    return c
