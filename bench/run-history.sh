#!/usr/bin/env bash
# Measures the edit history on the 1,000 x 10,000 matrix (rich variant of
# bench/gen_matrix.py): deleting characters 1-100 as the editor does it (told of every row,
# able to stop), and stopped halfway, against the plain edit, with the most heap the
# watched deletion takes; undo and redo of deleting 100 characters and of pasting and
# clearing a 100 x 100 block, each against the edit itself (best of several rounds), and
# the heap the history holds after 1,000 typed cells, after deleting 100 characters and
# after clearing a 100 x 100 block, per changed cell.
#   bench/run-history.sh [BUILD_DIR]      (default build/native)
set -u
cd "$(dirname "$0")/.."
build=${1:-build/native}
bench="$build/bench/bench-history"
[ -x "$bench" ] || { echo "build $build first (cmake --build --preset native)"; exit 1; }
data=build/bench-history
mkdir -p "$data"
file="$data/m1000x10000.nex"
[ -s "$file" ] || /usr/bin/python3 bench/gen_matrix.py 1000 10000 "$file"
"$bench" "$file" 5
