"""Builds the content database from the small fixture inputs."""

import sys
from pathlib import Path

TOOL_DIR = Path(__file__).resolve().parent.parent
if str(TOOL_DIR) not in sys.path:
    sys.path.insert(0, str(TOOL_DIR))

from contentpipe.sources import (read_edict, read_jlpt_lists, read_kanjidic,  # noqa: E402
                                 read_meanings_it, read_radkfile)

FIXTURES = Path(__file__).resolve().parent / "fixtures"


def fixture_inputs(meanings=FIXTURES / "meanings_it.tsv"):
    return {
        "kanjidic": read_kanjidic(FIXTURES / "kanjidic2.xml"),
        "levels": read_jlpt_lists(FIXTURES / "jlpt"),
        "components": read_radkfile(FIXTURES / "radkfile"),
        "edict": read_edict(FIXTURES / "edict"),
        "kanjivg_dir": FIXTURES / "kanjivg",
        "meanings_it": read_meanings_it(meanings),
    }


# 日 gets the extra piece に so that 日本 にほん reads regularly, as in the real override list.
FIXTURE_OVERRIDES = (set(), {"日": ["に"]})
