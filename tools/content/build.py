#!/usr/bin/env python3
"""Rebuilds assets/db/content.sqlite and assets/fonts/ from the pinned inputs."""

import os
import sys
from pathlib import Path

try:
    import fontTools  # noqa: F401  (Debian's python3-fonttools)
except ImportError:
    # A Python without Debian's packages (e.g. a pyenv shim): rerun under the system one.
    system = "/usr/bin/python3"
    if os.path.exists(system) and os.path.realpath(sys.executable) != os.path.realpath(system):
        os.execv(system, [system, *sys.argv])

sys.path.insert(0, str(Path(__file__).resolve().parent))

from contentpipe.build_main import main  # noqa: E402

if __name__ == "__main__":
    sys.exit(main())
