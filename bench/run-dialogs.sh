#!/usr/bin/env bash
# Runs the dialog commands' benchmark under Wine on the 1,000 x 10,000 matrix of the core
# benchmark, in a session of its own (display, prefix, printer) stopped afterwards.
#   bench/run-dialogs.sh [BUILD_DIR] [REPETITIONS]     (default build/windows, 3)
# Prints the median time of loading the matrix into a view and of each command (Character
# Properties on the last character, deleting 100 characters, adding 100 taxa, moving the
# last taxon to the top), each also as a ratio to the loading.
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build/windows}
repetitions=${2:-3}
program="$build/bench/dialogs/dialog_bench.exe"
[ -f "$program" ] || { echo "no $program; build the tree first" >&2; exit 1; }
data="$here/build/bench"
mkdir -p "$data"
matrix="$data/m1000x10000.rich.nex"
[ -s "$matrix" ] || /usr/bin/python3 "$here/bench/gen_matrix.py" 1000 10000 "$matrix"
state="$build/bench-dialogs"
"$here/tools/wine-session.sh" start "$state" >/dev/null || exit 1
trap '"$here/tools/wine-session.sh" stop "$state" >/dev/null' EXIT
# shellcheck disable=SC1091
. "$state/env"
wine "$program" "Z:${matrix//\//\\}" "$repetitions"
