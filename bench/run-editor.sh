#!/usr/bin/env bash
# Measures the editor under Wine on the 1,000 x 10,000 matrix of the core benchmark, against
# the converter reading the same file natively:
#   - start of tavik.exe with the file on its command line to the first painted screen of
#     the matrix (cells with their text in the grid), and the program's peak memory then;
#   - saving it (File > Save after one cell is typed into), from the key to the file
#     replaced, and the peak memory after the save.
# The converter's figures: reading with -t summary (time and peak memory) and reading and
# writing the NEXUS file with -t nexus -o. Prints every run, the medians and the ratios.
#   bench/run-editor.sh [WINDOWS_BUILD_DIR] [NATIVE_BUILD_DIR] [RUNS]
#   (defaults build/windows, build/native, 3 runs)
set -u
# shellcheck source=bench/bench-lib.sh
. "$(dirname "$0")/bench-lib.sh"
build=${1:-$here/build/windows}
native=${2:-$here/build/native}
runs=${3:-3}
program="$build/editor/tavik.exe"
convert="$native/tools/convert/tavik-convert"
[ -x "$program" ] || { echo "no $program; build the Windows tree first" >&2; exit 1; }
[ -x "$convert" ] || { echo "no $convert; build the native tree first" >&2; exit 1; }
make_matrix

# The converter: best wall time and peak memory of three runs.
read -r convert_s convert_kb < <(best_of 3 "$convert" "$matrix" -t summary)
read -r rewrite_s rewrite_kb < <(best_of 3 "$convert" "$matrix" -t nexus -o "$data/converted.nex")

state="$build/bench-editor"
start_wine_session "$state"
work="$state/work"
mkdir -p "$work"

open_times=()
open_peaks=()
save_times=()
save_peaks=()
for run in $(seq "$runs"); do
    copy="$work/matrix.nex"
    rm -f "$work"/*.nex "$work/Backup of"*
    cp "$matrix" "$copy"
    reset_editor_settings
    region="60x30+$((1200 * 42 / 100 - 30))+$((900 * 35 / 100 - 15))"
    start=$(date +%s.%N)
    wine "$program" "$(winpath "$copy")" >"$work/tavik.log" 2>&1 &
    launcher=$!
    pid=$(program_pid "$launcher")
    painted=
    for _ in $(seq 1200); do
        if cells_painted "$region"; then
            painted=$(date +%s.%N)
            break
        fi
        sleep 0.02
    done
    [ -n "$painted" ] || { echo "run $run: no painted matrix within the time allowed"; kill "$launcher"; exit 1; }
    open_s=$(echo "$painted - $start" | bc -l)
    open_kb=$(peak_kb "$pid")
    sleep 1
    before=$(stat -c %y "$copy")
    # One typed cell makes the document modified; then File > Save by its accelerator.
    xdotool mousemove $((1200 * 42 / 100)) $((900 * 35 / 100)) click 1
    sleep 0.5
    xdotool type -- "-"
    xdotool key Return
    sleep 0.5
    saving=$(date +%s.%N)
    xdotool key ctrl+s
    saved=
    for _ in $(seq 3000); do
        if [ "$(stat -c %y "$copy")" != "$before" ] && [ -f "$work/Backup of matrix.nex" ]; then
            saved=$(date +%s.%N)
            break
        fi
        sleep 0.02
    done
    [ -n "$saved" ] || { echo "run $run: the save did not finish"; kill "$launcher"; exit 1; }
    save_s=$(echo "$saved - $saving" | bc -l)
    save_kb=$(peak_kb "$pid")
    quit_editor "$launcher"
    printf 'run %d: open %.2f s, %d MB; save %.2f s, %d MB\n' "$run" "$open_s" $((open_kb / 1024)) \
        "$save_s" $((save_kb / 1024))
    open_times+=("$open_s")
    open_peaks+=("$open_kb")
    save_times+=("$save_s")
    save_peaks+=("$save_kb")
done

open_m=$(printf '%s\n' "${open_times[@]}" | median)
open_kb=$(printf '%s\n' "${open_peaks[@]}" | median)
save_m=$(printf '%s\n' "${save_times[@]}" | median)
save_kb=$(printf '%s\n' "${save_peaks[@]}" | median)
echo
echo "matrix: $(basename "$matrix") ($(du -m "$matrix" | cut -f1) MB), medians of $runs runs"
awk -v o="$open_m" -v ok="$open_kb" -v c="$convert_s" -v ck="$convert_kb" \
    'BEGIN{printf "start to painted matrix: %.2f s, peak %d MB; converter reading: %.2f s, peak %d MB; ratios %.1fx time, %.1fx memory\n", o, ok/1024, c, ck/1024, o/c, ok/ck}'
awk -v s="$save_m" -v sk="$save_kb" -v r="$rewrite_s" -v rk="$rewrite_kb" \
    'BEGIN{printf "save: %.2f s, peak %d MB after it; converter reading and writing NEXUS: %.2f s, peak %d MB; ratio %.1fx time\n", s, sk/1024, r, rk/1024, s/r}'
