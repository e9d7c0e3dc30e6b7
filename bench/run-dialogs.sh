#!/usr/bin/env bash
# Runs the dialog commands' benchmark under Wine on the 1,000 x 10,000 matrix of the core
# benchmark, in a session of its own (display, prefix, printer) stopped afterwards.
#   bench/run-dialogs.sh [BUILD_DIR] [REPETITIONS]     (default build/windows, 3)
# Prints the median time of loading the matrix into a view and of each command (Character
# Properties on the last character, deleting 100 characters, adding 100 taxa, moving the
# last taxon to the top), each also as a ratio to the loading.
set -u
# shellcheck source=bench/bench-lib.sh
. "$(dirname "$0")/bench-lib.sh"
build=${1:-$here/build/windows}
repetitions=${2:-3}
program="$build/bench/dialogs/dialog_bench.exe"
[ -f "$program" ] || { echo "no $program; build the tree first" >&2; exit 1; }
make_matrix
start_wine_session "$build/bench-dialogs" --quiet
wine "$program" "$(winpath "$matrix")" "$repetitions"
