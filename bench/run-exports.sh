#!/usr/bin/env bash
# Measures the export commands inside tavik.exe under Wine on the 1,000 x 10,000 matrix of
# the core benchmark, against the native converter writing the same format from the same
# file. For each export the program's time runs from the key that confirms the last dialog
# to the file (or, for DELTA, the last of its files) in place; each file is then compared
# byte for byte with the converter's. The converter's time is its whole run (reading and
# writing); its reading alone (-t summary) is printed too, so that the writing part can be
# told apart. Prints every run, the medians and the ratios.
#   bench/run-exports.sh [WINDOWS_BUILD_DIR] [NATIVE_BUILD_DIR] [RUNS]
#   (defaults build/windows, build/native, 1 run)
set -u
# shellcheck source=bench/bench-lib.sh
. "$(dirname "$0")/bench-lib.sh"
build=$(cd "${1:-$here/build/windows}" && pwd)
native=$(cd "${2:-$here/build/native}" && pwd)
runs=${3:-1}
program="$build/editor/tavik.exe"
convert="$native/tools/convert/tavik-convert"
[ -x "$program" ] || { echo "no $program; build the Windows tree first" >&2; exit 1; }
[ -x "$convert" ] || { echo "no $convert; build the native tree first" >&2; exit 1; }
make_matrix

reference="$data/exports"
rm -rf "$reference"
mkdir -p "$reference/delta"
# The converter's times, each the best of three runs.
declare -A converter_s
read_s=$(best_seconds 3 "$convert" "$matrix" -t summary)
converter_s[rtf]=$(best_seconds 3 "$convert" "$matrix" -t rtf -o "$reference/report.rtf")
converter_s[html]=$(best_seconds 3 "$convert" "$matrix" -t html -o "$reference/report.html")
converter_s[table]=$(best_seconds 3 "$convert" "$matrix" -t table --no-titles \
    -o "$reference/table.txt")
converter_s[hennig86]=$(best_seconds 3 "$convert" "$matrix" -t hennig86 --missing-polymorphisms \
    -o "$reference/matrix.ss")
converter_s[delta]=$(best_seconds 3 "$convert" "$matrix" -t delta -o "$reference/delta")

state="$build/bench-exports"
start_wine_session "$state"
work="$state/work"
mkdir -p "$work"

# Waits until a top-level window with this name is there.
wait_window() {
    for _ in $(seq 600); do
        xdotool search --name "^$1\$" >/dev/null 2>&1 && return 0
        sleep 0.05
    done
    echo "no window \"$1\"" >&2
    return 1
}
# Types a Windows path into the file name field of the save dialog now showing.
name_file() {
    wait_window "$1" || return 1
    sleep 0.3
    xdotool key ctrl+a
    xdotool type --delay 5 -- "$(winpath "$2")"
    sleep 0.2
}
# Seconds from now until `file` is there (it appears only once it is complete).
time_until_there() {
    local start
    start=$(date +%s.%N)
    for _ in $(seq 30000); do
        if [ -f "$1" ]; then
            echo "$(date +%s.%N) - $start" | bc -l
            return
        fi
        sleep 0.02
    done
    echo "timeout"
}

declare -A program_runs
failures=0
for run in $(seq "$runs"); do
    rm -rf "$work/out"
    mkdir -p "$work/out"
    out="$work/out"
    cp "$matrix" "$work/matrix.nex"
    reset_editor_settings
    wine "$program" "$(winpath "$work/matrix.nex")" >"$work/tavik.log" 2>&1 &
    launcher=$!
    wait_window "Tavik" || exit 1
    # The reading takes its time (the editor benchmark measures it); then a click on a cell
    # gives the matrix view the keyboard.
    sleep 20
    xdotool mousemove $((1200 * 42 / 100)) $((900 * 35 / 100)) click 1
    sleep 0.5

    xdotool key ctrl+r
    name_file "Save Character Report As" "$out/report.rtf" || exit 1
    xdotool key Return
    program_runs[rtf]+="$(time_until_there "$out/report.rtf") "

    xdotool key alt+f e Down Down Return
    name_file "Save document as:" "$out/report.html" || exit 1
    xdotool key Return
    program_runs[html]+="$(time_until_there "$out/report.html") "

    xdotool key alt+f e Down Down Down Return
    name_file "Save document as:" "$out/table.txt" || exit 1
    xdotool key Return
    wait_window "Options for Simple Table" || exit 1
    sleep 0.3
    xdotool key Return
    program_runs[table]+="$(time_until_there "$out/table.txt") "

    xdotool key alt+f e h
    name_file "Save file as:" "$out/matrix.ss" || exit 1
    xdotool key Return
    wait_window "Polymorphic Taxa Found" || exit 1
    sleep 0.3
    xdotool key Return
    program_runs[hennig86]+="$(time_until_there "$out/matrix.ss") "

    xdotool key ctrl+d
    wait_window "Export to DELTA" || exit 1
    sleep 0.3
    for file in chars items specs; do
        xdotool key space
        case $file in
            chars) title="Save characters as:" ;;
            items) title="Save taxa as:" ;;
            specs) title="Save specifications as:" ;;
        esac
        name_file "$title" "$out/$file" || exit 1
        xdotool key Return
        for _ in $(seq 100); do
            xdotool search --name "^$title\$" >/dev/null 2>&1 || break
            sleep 0.05
        done
        sleep 0.3
        [ "$file" != specs ] && xdotool key Tab
    done
    xdotool key Return
    # The specifications file is written first, the items file last.
    program_runs[delta]+="$(time_until_there "$out/items") "
    sleep 1

    for pair in report.rtf:report.rtf report.html:report.html table.txt:table.txt \
        matrix.ss:matrix.ss chars:delta/chars items:delta/items specs:delta/specs; do
        ours="$out/${pair%%:*}"
        theirs="$reference/${pair#*:}"
        if ! cmp -s "$ours" "$theirs"; then
            echo "run $run: $(basename "$ours") differs from the converter's $theirs"
            failures=$((failures + 1))
        fi
    done
    quit_editor "$launcher"
done

echo
echo "matrix: $(basename "$matrix") ($(du -m "$matrix" | cut -f1) MB); converter reading alone: ${read_s} s"
for format in rtf html table hennig86 delta; do
    # shellcheck disable=SC2086
    ours=$(printf '%s\n' ${program_runs[$format]} | median)
    theirs=${converter_s[$format]}
    awk -v f="$format" -v o="$ours" -v t="$theirs" -v r="$read_s" -v n="$runs" \
        'BEGIN{w = t - r; printf "%-9s tavik.exe %.2f s (median of %d); converter %.2f s whole, %.2f s writing; ratio %.1fx whole, %.1fx writing\n", f, o, n, t, w, o/t, (w > 0 ? o/w : 0)}'
done
[ "$failures" -eq 0 ] && echo "every file equals the converter's, byte for byte"
exit $((failures > 0))
