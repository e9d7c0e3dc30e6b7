#!/usr/bin/env bash
# Opens a matrix: for now, reads it with the converter and prints what it holds.
#   ./open-editor.sh [FILE.nex]     (default: examples/beetles.nex)
set -u
cd "$(dirname "$0")"
file=${1:-examples/beetles.nex}
tools/install-deps.sh || exit 1
if [ ! -x build/native/tools/convert/tavik-convert ]; then
    cmake --preset native >/dev/null && cmake --build --preset native --target tavik-convert || exit 1
fi
exec build/native/tools/convert/tavik-convert "$file"
