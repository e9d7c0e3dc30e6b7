#!/usr/bin/env bash
# Prints the 1,000 x 10,000 matrix of the core benchmark to a PostScript file under Wine and
# compares the time per printed cell with the time per cell of painting the grid on the
# screen, in a session of its own (display, prefix, printer) that is stopped afterwards.
#   bench/run-print.sh [BUILD_DIR]     (default build/windows)
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build/windows}
program="$build/bench/print/print_bench.exe"
[ -f "$program" ] || { echo "no $program; build the tree first" >&2; exit 1; }
data="$here/build/bench"
mkdir -p "$data"
matrix="$data/m1000x10000.rich.nex"
[ -s "$matrix" ] || /usr/bin/python3 "$here/bench/gen_matrix.py" 1000 10000 "$matrix"
state="$build/bench-print"
"$here/tools/wine-session.sh" start "$state" >/dev/null || exit 1
trap '"$here/tools/wine-session.sh" stop "$state" >/dev/null' EXIT
# shellcheck disable=SC1091
. "$state/env"
winpath() { echo "Z:${1//\//\\}"; }
output="$data/print-bench.ps"
rm -f "$output"
wine "$program" "$(winpath "$matrix")" "$(winpath "$output")"
status=$?
[ -s "$output" ] && echo "PostScript: $(du -m "$output" | cut -f1) MB, $(grep -c '^%%Page:' "$output") pages"
rm -f "$output"
exit $status
