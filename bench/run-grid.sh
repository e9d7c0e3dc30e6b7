#!/usr/bin/env bash
# Runs the grid benchmark under Wine on the 1280 x 1024 virtual screen, in a session of its
# own (display, prefix, printer) that is stopped afterwards.
#   bench/run-grid.sh [BUILD_DIR] [REPETITIONS]     (default build/windows, 30)
# Prints, for a 10 x 10 host, a host of two screens each way and a 1,000 x 10,000 host:
# the cells shown, the callbacks of one full repaint (also per shown cell) and the median
# times of a full repaint, a page down and a page right.
set -u
# shellcheck source=bench/bench-lib.sh
. "$(dirname "$0")/bench-lib.sh"
build=${1:-$here/build/windows}
repetitions=${2:-30}
program="$build/bench/grid/grid_bench.exe"
[ -f "$program" ] || { echo "no $program; build the tree first" >&2; exit 1; }
start_wine_session "$build/bench-grid" --quiet
wine "$program" "$repetitions"
