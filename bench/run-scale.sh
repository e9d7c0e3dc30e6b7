#!/usr/bin/env bash
# The scale and speed table: every figure against its reference, both measured in this run.
#   - loading the 1,000 x 10,000 matrix of the core benchmark with TAXA and CHARACTERS blocks
#     (rich variant of bench/gen_matrix.py) and the same cells in a DATA block (plain
#     variant): tavik-convert -t summary against the scan floor (scan-floor: every byte of
#     the file through an ifstream's stream buffer), and its peak memory over that of the
#     converter reading a 30 x 60 matrix, per cell;
#   - the 1,000 x 100,000 matrix in the 32-bit editor: the peak memory of tavik.exe once the
#     matrix is painted, and over the editor holding the 30 x 60 matrix, per cell;
#   - the writers on the rich 1,000 x 10,000 matrix (NEXUS, DELTA, HTML, Hennig86, table)
#     against the scan floor of its file, all timed in one process (bench-formats);
#   - the grid (bench/grid): a full repaint of a maximised 1,000 x 10,000 view against one
#     frame at 60 Hz (and of its cells and strips alone, without the tool bar and the scroll bars),
#     and a page right on 10,000 columns against one on 100 columns;
#   - the edit history of clearing every cell of the rich matrix, per cell (bench-history).
#
#   bench/run-scale.sh [--native] [NATIVE_BUILD_DIR] [WINDOWS_BUILD_DIR]
#   (defaults build/native and build/windows; --native leaves out the rows measured under
#   Wine). Pinned to two cores: taskset -c 0,1 bench/run-scale.sh
set -u
# shellcheck source=bench/bench-lib.sh
. "$(dirname "$0")/bench-lib.sh"
wine_rows=1
[ "${1:-}" = "--native" ] && { wine_rows=0; shift; }
native=$(cd "${1:-$here/build/native}" && pwd) || exit 1
windows=${2:-$here/build/windows}
convert="$native/tools/convert/tavik-convert"
floor="$native/bench/scan-floor"
formats="$native/bench/bench-formats"
history="$native/bench/bench-history"
for tool in "$convert" "$floor" "$formats" "$history"; do
    [ -x "$tool" ] || { echo "no $tool; build the native tree first" >&2; exit 1; }
done
if [ "$wine_rows" = 1 ]; then
    windows=$(cd "$windows" && pwd) || exit 1
    for tool in "$windows/editor/tavik.exe" "$windows/bench/grid/grid_bench.exe"; do
        [ -f "$tool" ] || { echo "no $tool; build the Windows tree first (or use --native)" >&2; exit 1; }
    done
fi
make_matrix
plain="$data/m1000x10000.plain.nex"
small="$data/m30x60.rich.nex"
[ -s "$plain" ] || /usr/bin/python3 "$here/bench/gen_matrix.py" 1000 10000 "$plain" --plain
[ -s "$small" ] || /usr/bin/python3 "$here/bench/gen_matrix.py" 30 60 "$small"
cells=10000000

# best RUNS COMMAND...: "SECONDS PEAK_KB" of bench/best_run.py.
best() { /usr/bin/python3 "$here/bench/best_run.py" "$@"; }

# row WHAT MEASURED REFERENCE RATIO GOAL: one line of the table.
row() { printf '%-40s %-18s %-22s %10s  %s\n' "$@"; }

row "what" "measured" "reference" "ratio" "goal"
read -r _ empty_kb < <(best 3 "$convert" "$small" -t summary)
for variant in rich plain; do
    file="$data/m1000x10000.$variant.nex"
    name="load, TAXA + CHARACTERS"
    [ "$variant" = plain ] && name="load, DATA block"
    read -r ours peak_kb < <(best 10 "$convert" "$file" -t summary)
    read -r scan _ < <(best 10 "$floor" "$file")
    row "$name" "$ours s" "scan $scan s" "$(awk -v o="$ours" -v s="$scan" 'BEGIN{printf "%.1fx", o/s}')" "<= 8x"
    row "  its memory over a 30 x 60 matrix" "$(((peak_kb - empty_kb) / 1024)) MB" "10,000,000 cells" \
        "$(awk -v p="$peak_kb" -v e="$empty_kb" -v c="$cells" 'BEGIN{printf "%.1f B/cell", (p-e)*1024/c}')" "<= 3 B/cell"
done

read -r _ scan _ < <("$formats" scan "$matrix" 7)
declare -A written
while read -r name seconds _; do
    written[$name]=$seconds
done < <("$formats" write "$matrix" "$data" 3)
for writer in nexus delta html hennig86 table; do
    goal="<= 8x"
    [ "$writer" = nexus ] && goal="<= 4x"
    row "write $writer" "${written[$writer]} s" "scan $scan s" \
        "$(awk -v w="${written[$writer]}" -v s="$scan" 'BEGIN{printf "%.1fx", w/s}')" "$goal"
done

cleared=$("$history" "$matrix" 1 | awk '/clearing every cell/ { print $(NF-3) }')
row "history of clearing every cell" "$cleared B/cell" "10,000,000 cells" "$cleared B/cell" "<= 4 B/cell"

[ "$wine_rows" = 1 ] || exit 0
big="$data/m1000x100000.rich.nex"
[ -s "$big" ] || /usr/bin/python3 "$here/bench/gen_matrix.py" 1000 100000 "$big"
start_wine_session "$windows/bench-scale" --quiet
work="$windows/bench-scale/work"
mkdir -p "$work"

# editor_peak_kb FILE: the peak memory of tavik.exe opening FILE, once its cells show
# (empty when they do not within 10 minutes).
editor_peak_kb() {
    local launcher pid kb=""
    reset_editor_settings
    wine "$windows/editor/tavik.exe" "$(winpath "$1")" >"$work/tavik.log" 2>&1 &
    launcher=$!
    pid=$(program_pid "$launcher")
    for _ in $(seq 6000); do
        if cells_painted "60x30+$((1200 * 42 / 100 - 30))+$((900 * 35 / 100 - 15))"; then
            kb=$(peak_kb "$pid")
            break
        fi
        sleep 0.1
    done
    quit_editor "$launcher"
    echo "$kb"
}
cp "$small" "$work/small.nex"
cp "$big" "$work/big.nex"
small_kb=$(editor_peak_kb "$work/small.nex")
big_kb=$(editor_peak_kb "$work/big.nex")
rm -f "$work/big.nex"
if [ -n "$small_kb" ] && [ -n "$big_kb" ]; then
    row "1,000 x 100,000 in the 32-bit editor" "$((big_kb / 1024)) MB peak" "30 x 60: $((small_kb / 1024)) MB" \
        "$(awk -v b="$big_kb" -v s="$small_kb" 'BEGIN{printf "%.1f B/cell", (b-s)*1024/1e8}')" "<= 400 MB"
else
    row "1,000 x 100,000 in the 32-bit editor" "no painted matrix" "" "" "<= 400 MB"
fi

grid=$(wine "$windows/bench/grid/grid_bench.exe" 15 | tr -d '\r')
repaint=$(echo "$grid" | sed -n 's/^repaint of the 1,000 x 10,000 host (\([0-9]*\) cells): \([0-9.]*\) ms.*/\2 ms (\1 cells)/p')
frames=$(echo "$grid" | sed -n 's/^repaint of the .*, \([0-9.]*x\) a frame.*/\1/p')
row "repaint of a maximised grid" "$repaint" "a frame: 16.67 ms" "$frames" "<= 1x"
cells=$(echo "$grid" | sed -n 's/^repaint of its cells and strips alone: \([0-9.]*\) ms, \([0-9.]*x\) a frame.*/\1 ms|\2/p')
row "  its cells and strips alone" "${cells%%|*}" "a frame: 16.67 ms" "${cells##*|}" "<= 1x"
paging=$(echo "$grid" | sed -n 's/^page right from the first column: 100 columns \([0-9.]*\) ms.*10,000 columns \([0-9.]*\) ms.*against 100: \([0-9.]*x\)$/\2 ms|100 columns: \1 ms|\3/p')
row "page right on 10,000 columns" "${paging%%|*}" "$(echo "$paging" | cut -d'|' -f2)" "${paging##*|}" "1x"
