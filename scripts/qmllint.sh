#!/usr/bin/env bash
# Runs qmllint over every QML file under src/ and fails on any warning, so a misspelt enum
# member, property or id stops the build. Needs a built tree: the QML module's type
# descriptions are read from $MIRELTO_BUILD_DIR/src (default build/src).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${MIRELTO_BUILD_DIR:-build}"
qmllint="${QMLLINT:-/usr/lib/qt6/bin/qmllint}"

mapfile -t qml_files < <(find src -name '*.qml' | sort)
if [[ ${#qml_files[@]} -eq 0 ]]; then
    echo "qmllint: no QML file found under src/" >&2
    exit 1
fi
if [[ ! -f "$build_dir/src/Mirelto/qmldir" ]]; then
    echo "qmllint: no built QML module in $build_dir/src/Mirelto; build first" >&2
    exit 1
fi
# qmllint's own exit code only counts some categories; any printed warning fails here.
out="$("$qmllint" -I "$build_dir/src" "${qml_files[@]}" 2>&1)" || true
if grep -q '^Warning' <<<"$out"; then
    printf '%s\n' "$out" >&2
    echo "qmllint: $(grep -c '^Warning' <<<"$out") warning(s)" >&2
    exit 1
fi
echo "qmllint: ${#qml_files[@]} files clean"
