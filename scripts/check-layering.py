#!/usr/bin/env python3
"""Checks how the feature folders under src/features/ include each other.

A feature folder is a folder directly under src/features/ (today, review, settings, ...); under
games/ each game's folder is a feature folder of its own (games/compose, games/common, ...),
and the files directly under games/ belong to the games' shared part with games/common.

A file may include anything of its own feature folder. From another feature folder it may
include that folder's model (its data, rules and providers), but never a private header: a
screen's private headers are the ones that back one screen only, its view models and Qt Quick
items (`*_vm.h`, `*_item.h`) and its controllers (`*_controller.h`). Shared screen plumbing
belongs in src/app/, not in a feature folder.

Exceptions and extra rules:
  - games/common and the files directly under games/ are open in full to every game folder
    (the round engine, the answer recording and the view models the games' screens share);
  - today/, review/ and progress/ never include each other at all: the day's model they share
    is features/challenge/.

Exits 1 and lists every offending include; exits 0 when the layering holds.
"""

import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
FEATURES = ROOT / "src" / "features"
DAILY_ROAD = {"today", "review", "progress"}
PRIVATE = re.compile(r"_(vm|item|controller)\.h$")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def folder_of(rel: Path) -> str:
    """The feature folder of a path relative to src/features/."""
    parts = rel.parts
    if parts[0] == "games":
        if len(parts) > 2:
            return "games/" + parts[1]
        return "games/common"  # files directly under games/ are the games' shared part
    return parts[0]


def resolve(source: Path, target: str, by_name: dict) -> Path | None:
    """The file under src/features/ an include names, or None when it lies elsewhere."""
    if target.startswith("features/"):
        return FEATURES / target[len("features/"):]
    if "/" not in target:
        beside = source.parent / target
        if beside.exists():
            return beside
        # A bare name found through the view models' include folders.
        found = by_name.get(target, [])
        if len(found) == 1:
            return found[0]
    return None


def allowed(src_folder: str, dst_folder: str, dst_name: str) -> str | None:
    """None when the include is fine, else the rule it breaks."""
    if src_folder == dst_folder:
        return None
    if src_folder in DAILY_ROAD and dst_folder in DAILY_ROAD:
        return "today/, review/ and progress/ share the day's model through features/challenge/"
    if src_folder.startswith("games/") and dst_folder == "games/common":
        return None
    if PRIVATE.search(dst_name):
        return "a screen's view model, item or controller is private to its feature folder"
    return None


def main() -> int:
    sources = [p for p in FEATURES.rglob("*") if p.suffix in (".h", ".cpp") and p.is_file()]
    by_name: dict = {}
    for p in sources:
        by_name.setdefault(p.name, []).append(p)
    failures = []
    for source in sorted(sources):
        src_folder = folder_of(source.relative_to(FEATURES))
        for number, line in enumerate(source.read_text(encoding="utf-8").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            target = resolve(source, m.group(1), by_name)
            if target is None:
                continue
            try:
                rel = target.relative_to(FEATURES)
            except ValueError:
                continue
            rule = allowed(src_folder, folder_of(rel), rel.name)
            if rule:
                failures.append(f"{source.relative_to(ROOT)}:{number}: includes {m.group(1)}: {rule}")
    for f in failures:
        print(f, file=sys.stderr)
    if failures:
        print(f"layering: {len(failures)} include(s) cross a feature folder's boundary", file=sys.stderr)
        return 1
    print("layering: every feature folder includes only what it may")
    return 0


if __name__ == "__main__":
    sys.exit(main())
