#!/usr/bin/env bash
# Prints the 1,000 x 10,000 matrix of the core benchmark to a PostScript file under Wine and
# compares the time per printed cell with the time per cell of painting the grid on the
# screen, in a session of its own (display, prefix, printer) that is stopped afterwards.
#   bench/run-print.sh [BUILD_DIR]     (default build/windows)
set -u
# shellcheck source=bench/bench-lib.sh
. "$(dirname "$0")/bench-lib.sh"
build=${1:-$here/build/windows}
program="$build/bench/print/print_bench.exe"
[ -f "$program" ] || { echo "no $program; build the tree first" >&2; exit 1; }
make_matrix
start_wine_session "$build/bench-print" --quiet
output="$data/print-bench.ps"
rm -f "$output"
wine "$program" "$(winpath "$matrix")" "$(winpath "$output")"
status=$?
[ -s "$output" ] && echo "PostScript: $(du -m "$output" | cut -f1) MB, $(grep -c '^%%Page:' "$output") pages"
rm -f "$output"
exit $status
