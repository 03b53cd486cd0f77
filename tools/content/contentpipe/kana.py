"""Kana helpers shared by the reading rules."""

HIRAGANA_FIRST, HIRAGANA_LAST = 0x3041, 0x3096
KATAKANA_FIRST, KATAKANA_LAST = 0x30A1, 0x30F6
LONG_MARK = "ー"
REPEAT_MARK = "々"

# Kana that may follow a small っ.
SOKUON_FOLLOWERS = set("かきくけこさしすせそたちつてとぱぴぷぺぽ")
# Kana that a small ゃ ゅ ょ may follow.
YOON_BASES = set("きぎしじちぢにひびぴみりゔ")
SMALL_YOON = set("ゃゅょ")
SMALL_VOWELS = set("ぁぃぅぇぉゎ")

VOICED = dict(zip("かきくけこさしすせそたちつてとはひふへほ",
                  "がぎぐげござじずぜぞだぢづでどばびぶべぼ"))
HALF_VOICED = dict(zip("はひふへほ", "ぱぴぷぺぽ"))
GEMINATING_ENDS = set("つちくき")


def to_hiragana(text: str) -> str:
    return "".join(chr(ord(c) - 0x60) if KATAKANA_FIRST <= ord(c) <= KATAKANA_LAST else c
                   for c in text)


def is_kanji(c: str) -> bool:
    o = ord(c)
    return (0x3400 <= o <= 0x4DBF or 0x4E00 <= o <= 0x9FFF or 0xF900 <= o <= 0xFAFF
            or 0x20000 <= o <= 0x2FA1F)


def contains_kanji(text: str) -> bool:
    return any(is_kanji(c) for c in text)


def is_kana_char(c: str) -> bool:
    o = ord(c)
    return HIRAGANA_FIRST <= o <= HIRAGANA_LAST or KATAKANA_FIRST <= o <= KATAKANA_LAST or c == LONG_MARK


def is_kana_text(text: str) -> bool:
    return bool(text) and all(is_kana_char(c) for c in text)


def has_valid_sokuon(reading: str) -> bool:
    h = to_hiragana(reading)
    for i, c in enumerate(h):
        if c == "っ" and (i + 1 >= len(h) or h[i + 1] not in SOKUON_FOLLOWERS):
            return False
    return True


def is_pronounceable(reading: str) -> bool:
    """False for kana sequences that cannot occur in a Japanese word.

    Checks the small tsu, the small ya/yu/yo, the moraic n and the long mark at the start,
    and doubled small kana."""
    h = to_hiragana(reading)
    if not h or not is_kana_text(h):
        return False
    if not has_valid_sokuon(h):
        return False
    if h[0] in "んっー" or h[0] in SMALL_YOON or h[0] in SMALL_VOWELS:
        return False
    for i, c in enumerate(h):
        if c in SMALL_YOON and h[i - 1] not in YOON_BASES:
            return False
        if c in SMALL_VOWELS and (h[i - 1] in SMALL_VOWELS or h[i - 1] in SMALL_YOON or h[i - 1] in "んっ"):
            return False
        if c == "ー" and h[i - 1] in "んっー":
            return False
    return True
