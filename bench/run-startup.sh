#!/usr/bin/env bash
# Measures how long the framework's shell (tavikshell.exe) takes from its start to a
# painted frame under Wine, in a prepared prefix (made once before the first timed run,
# with a warm wine server). The editor's start with a matrix: bench/run-editor.sh.
#   bench/run-startup.sh [BUILD_DIR] [RUNS]      (default build/windows, 5 runs)
# For each run: start the program, poll until the frame "Tavik" is mapped and the middle
# of its client area shows the MDI client's grey (the frame has painted), then end it.
# Prints every run and the median, in seconds.
set -u
# shellcheck source=bench/bench-lib.sh
. "$(dirname "$0")/bench-lib.sh"
build=${1:-$here/build/windows}
runs=${2:-5}
program="$build/framework/tavikshell.exe"
[ -x "$program" ] || { echo "no $program; build the tree first" >&2; exit 1; }
start_wine_session "$build/bench-startup"
wine reg delete 'HKCU\Software\Kesmar\Tavik' /f >/dev/null 2>&1

painted() {
    local id=$1
    eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null)" || return 1
    local colour
    colour=$(import -window root -crop "1x1+$((X + WIDTH / 2))+$((Y + HEIGHT / 2))" txt:- 2>/dev/null |
        tail -n 1 | grep -o '#[0-9A-F]\{6\}')
    [ "$colour" = "#808080" ]
}

times=()
for run in $(seq "$runs"); do
    start=$(date +%s.%N)
    wine "$program" >/dev/null 2>&1 &
    pid=$!
    shown=
    for _ in $(seq 400); do
        id=$(xdotool search --name '^Tavik$' 2>/dev/null | head -n 1)
        if [ -n "$id" ] && painted "$id"; then
            shown=$(date +%s.%N)
            break
        fi
        sleep 0.02
    done
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    for _ in $(seq 100); do xdotool search --name '^Tavik$' >/dev/null 2>&1 || break; sleep 0.05; done
    [ -n "$shown" ] || { echo "run $run: no painted frame within 8 s"; exit 1; }
    elapsed=$(echo "$shown - $start" | bc -l)
    printf 'run %d: %.2f s\n' "$run" "$elapsed"
    times+=("$elapsed")
done
median_s=$(printf '%s\n' "${times[@]}" | median)
printf 'start to painted frame: median %.2f s over %d runs\n' "$median_s" "$runs"
