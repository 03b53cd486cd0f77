"""Reading rules: spelling a word's reading from its kanji, and making wrong readings."""

from itertools import product

from .kana import (GEMINATING_ENDS, HALF_VOICED, REPEAT_MARK, SOKUON_FOLLOWERS, VOICED,
                   has_valid_sokuon, is_kanji, is_pronounceable, to_hiragana)


def composition_pieces(on_readings, kun_readings):
    """On readings in hiragana, then kun stems (text before the okurigana dot), no repeats."""
    pieces = []
    for r in on_readings:
        p = to_hiragana(r.replace("-", ""))
        if p and p not in pieces:
            pieces.append(p)
    for r in kun_readings:
        p = r.split(".", 1)[0].replace("-", "")
        if p and p not in pieces:
            pieces.append(p)
    return pieces


_I_ROW = dict(zip("うくぐすつぬぶむる", "いきぎしちにびみり"))


def continuative_pieces(kun_readings):
    """Kun readings in their continuative form, as compounds write them without okurigana:
    ひ.く gives ひき (引出し ひきだし), う.ける gives うけ (受付 うけつけ), と.る gives とり;
    and the stem with part of its okurigana (あ.わせる gives あわ, あわせ)."""
    out = []
    for r in kun_readings:
        r = r.replace("-", "")
        if "." not in r:
            continue
        stem, okuri = r.split(".", 1)
        okuri = okuri.replace(".", "")
        if not stem or not okuri:
            continue
        if okuri[-1] not in _I_ROW:
            forms = [stem + okuri[:k] for k in range(1, len(okuri) + 1)]
            out.extend(f for f in forms if f not in out)
            continue
        # The kanji may also cover part of its okurigana (組合せ くみあわせ: 合 as あわ).
        forms = [stem + okuri[:k] for k in range(1, len(okuri))]
        forms.append(stem + okuri[:-1] + _I_ROW[okuri[-1]])
        if okuri[-1] == "る":
            forms.append(stem + okuri[:-1])
        for f in forms:
            if f not in out:
                out.append(f)
    return out


def placed_pieces(on_readings, kun_readings, first, last):
    """composition_pieces without the suffix forms (-どき) at the start of a word and the
    prefix forms (おお-) at its end, for readings that should sound plausible."""
    on = [r for r in on_readings if not (first and r.startswith("-")) and not (last and r.endswith("-"))]
    kun = [r for r in kun_readings if not (first and r.startswith("-")) and not (last and r.endswith("-"))]
    return composition_pieces(on, kun)


def piece_variants(piece, not_last, not_first, after_nasal, voice=True):
    """The piece plus its forms after rendaku, handakuten after ん/っ, and gemination."""
    if not piece:
        return []
    out = [piece]

    def add(v):
        if v not in out:
            out.append(v)

    head, tail = piece[0], piece[1:]
    if not_first and voice:
        if head in VOICED:
            add(VOICED[head] + tail)
        if head == "ち":
            add("じ" + tail)
        if head == "つ":
            add("ず" + tail)
        if head in HALF_VOICED:
            add(HALF_VOICED[head] + tail)
    if after_nasal and head in HALF_VOICED:
        add(HALF_VOICED[head] + tail)
    if not_last and piece[-1] in GEMINATING_ENDS:
        add(piece[:-1] + "っ")
    return out


def can_compose(readings, reading, written, voice_repeat_mark=True, continuative=False):
    """Whether `reading` can be spelled from the readings of the kanji of `written`.

    `readings` maps a kanji to (on_readings, kun_readings). Kana in the written form must
    appear unchanged. 々 takes any reading of the previous kanji, voiced after the first
    kanji like any other; with voice_repeat_mark false it must repeat exactly the reading
    piece the previous kanji took in this word (色々 いろいろ, 刻々 こっこく), so a voiced
    repetition (時々 ときどき, 人々 ひとびと) does not compose. With continuative true a
    kun reading may also stand in its continuative form (see continuative_pieces)."""
    if not has_valid_sokuon(reading):
        return False
    R = len(reading)
    states = {(0, None)}          # (position in the reading, piece of the previous kanji)
    previous = None
    kanji_seen = 0
    for i, c in enumerate(written):
        nxt = set()
        if is_kanji(c) or c == REPEAT_MARK:
            source = previous if c == REPEAT_MARK else c
            if source is None or source not in readings:
                return False
            pieces = composition_pieces(*readings[source])
            if continuative:
                pieces = pieces + [p for p in continuative_pieces(readings[source][1])
                                   if p not in pieces]
            not_last = i + 1 < len(written)
            not_first = kanji_seen > 0
            strict_repeat = c == REPEAT_MARK and not voice_repeat_mark
            for p, prev_piece in states:
                after_nasal = p >= 1 and reading[p - 1] in "んっ"
                for piece in ([prev_piece] if strict_repeat else pieces):
                    if piece is None:
                        continue
                    for v in piece_variants(piece, not_last, not_first and not strict_repeat,
                                            after_nasal and not strict_repeat):
                        if reading.startswith(v, p):
                            nxt.add((p + len(v), piece))
            if c != REPEAT_MARK:
                previous = c
            kanji_seen += 1
        else:
            for p, _ in states:
                if p < R and reading[p] == c:
                    nxt.add((p + 1, None))
        if not nxt:
            return False
        states = nxt
    return any(p == R for p, _ in states)


def _join(parts):
    """Concatenates reading pieces, geminating a final つ/ち/く/き before a voiceless k/s/t/p kana."""
    text = ""
    for i, part in enumerate(parts):
        if (i + 1 < len(parts) and part and part[-1] in GEMINATING_ENDS and len(part) > 1
                and parts[i + 1] and parts[i + 1][0] in SOKUON_FOLLOWERS):
            part = part[:-1] + "っ"
        text += part
    return text


def composed_readings(readings, written, max_pieces=6, max_results=400):
    """Readings put together from any reading of each kanji (a wrong one, usually).

    Kana in the written form are kept; 々 repeats the previous kanji's pieces."""
    slots = []
    previous = None
    for c in written:
        if is_kanji(c) or c == REPEAT_MARK:
            source = previous if c == REPEAT_MARK else c
            if source is None or source not in readings:
                return []
            slots.append(source)
            if c != REPEAT_MARK:
                previous = c
        else:
            slots.append([c])
    n = len(slots)
    for i, slot in enumerate(slots):
        if isinstance(slot, str):
            pieces = placed_pieces(*readings[slot], first=i == 0, last=i == n - 1)[:max_pieces]
            if not pieces:
                return []
            slots[i] = pieces
    out = []
    seen = set()
    for combo in product(*slots):
        for text in (_join(combo), "".join(combo)):
            if text not in seen:
                seen.add(text)
                out.append(text)
        if len(out) >= max_results:
            break
    return out


_LONG_VOWEL_AFTER = set("おこそとのほもよろごぞどぼぽょうくすつぬふむゆるぐずづぶぷゅ")
# A vowel or a small kana after the mora: lengthening it would not sound like a near miss.
_NO_LENGTHENING_BEFORE = set("あいうえおゃゅょぁぃぅぇぉっー")


def altered_readings(reading):
    """Near misses of a reading: a long vowel shortened or lengthened, gemination added or
    removed, a voiced kana unvoiced or voiced."""
    h = to_hiragana(reading)
    out = []

    def add(v):
        if v != h and v not in out:
            out.append(v)

    unvoiced = {v: k for k, v in VOICED.items()}
    for i, c in enumerate(h):
        if c == "う" and i > 0 and h[i - 1] in _LONG_VOWEL_AFTER:
            add(h[:i] + h[i + 1:])
        elif (c in _LONG_VOWEL_AFTER and c not in "うお" and i + 1 < len(h)
              and h[i + 1] not in _NO_LENGTHENING_BEFORE):
            add(h[:i + 1] + "う" + h[i + 1:])
        if c == "っ":
            add(h[:i] + h[i + 1:])
        if i > 0 and c in unvoiced:
            add(h[:i] + unvoiced[c] + h[i + 1:])
        elif i > 0 and c in VOICED and VOICED[c] not in "ぢづ":
            add(h[:i] + VOICED[c] + h[i + 1:])
    return out


def stable_hash(text: str) -> int:
    """31-bit FNV-1a over UTF-16 code units (the app's stable hash)."""
    h = 2166136261
    data = text.encode("utf-16-le")
    for i in range(0, len(data), 2):
        h = ((h ^ (data[i] | data[i + 1] << 8)) * 16777619) & 0x7FFFFFFF
    return h


def make_distractors(word_id, reading, written, readings, valid_readings,
                     composed_count=4, altered_count=2):
    """Wrong readings for a word, as (reading, kind) pairs.

    Never a valid reading of the written form (any reading the dictionary lists for it,
    compared in hiragana), never an unpronounceable kana sequence."""
    valid = {to_hiragana(r) for r in valid_readings} | {to_hiragana(reading)}
    target = len(reading)
    chosen = []
    taken = set()

    def pick(candidates, kind, count):
        good = [c for c in candidates
                if to_hiragana(c) not in valid and c not in taken and is_pronounceable(c)]
        good.sort(key=lambda c: (abs(len(c) - target), stable_hash(word_id + "|" + c), c))
        for c in good[:count]:
            taken.add(c)
            chosen.append((c, kind))

    pick(composed_readings(readings, written), "composed", composed_count)
    if reading == to_hiragana(reading):
        pick(altered_readings(reading), "altered", altered_count)
    return chosen
