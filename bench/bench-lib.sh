# shellcheck shell=bash
# Set-up shared by the benchmark scripts. A script in bench/ sources it:
#     . "$(dirname "$0")/bench-lib.sh"
# It sets `here` (the top of the tree), `data` (build/bench: the generated inputs and the
# scratch files) and `matrix` (the 1,000 x 10,000 matrix there), and defines the helpers
# below.

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
data="$here/build/bench"
matrix="$data/m1000x10000.rich.nex"

# Makes $data and, unless it is there already, $matrix (the rich variant of
# bench/gen_matrix.py, the largest of the core benchmark's matrices).
make_matrix() {
    mkdir -p "$data"
    [ -s "$matrix" ] || /usr/bin/python3 "$here/bench/gen_matrix.py" 1000 10000 "$matrix"
}

# The middle one of the numbers on standard input, one a line (the lower middle one of an
# even count).
median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

# best_of RUNS COMMAND...: runs the command RUNS times (its output dropped) and prints
# "SECONDS PEAK_KB", the shortest wall time (the machine may be busy) and the largest peak
# memory; "fail 0" as soon as a run fails.
best_of() {
    local runs=$1 best="" peak=0 seconds kb
    shift
    for _ in $(seq "$runs"); do
        /usr/bin/time -f "%e %M" -o "$data/time.txt" "$@" >/dev/null 2>&1 || { echo "fail 0"; return; }
        read -r seconds kb <"$data/time.txt"
        if [ -z "$best" ] || awk "BEGIN{exit !($seconds < $best)}"; then best=$seconds; fi
        [ "$kb" -gt "$peak" ] && peak=$kb
    done
    echo "$best $peak"
}

# best_seconds RUNS COMMAND...: the time of best_of alone ("fail" when a run fails).
best_seconds() {
    local seconds
    read -r seconds _ < <(best_of "$@")
    echo "$seconds"
}

# start_wine_session STATE_DIR [--quiet]: starts the Wine session kept in STATE_DIR (display,
# prefix, printer; see tools/wine-session.sh), stops it again when the script ends and
# takes its environment. --quiet drops what the session script prints on standard output.
start_wine_session() {
    wine_state=$1
    if [ "${2:-}" = --quiet ]; then
        "$here/tools/wine-session.sh" start "$wine_state" >/dev/null || exit 1
        trap '"$here/tools/wine-session.sh" stop "$wine_state" >/dev/null' EXIT
    else
        "$here/tools/wine-session.sh" start "$wine_state" || exit 1
        trap '"$here/tools/wine-session.sh" stop "$wine_state"' EXIT
    fi
    # shellcheck disable=SC1091
    . "$wine_state/env"
}

# A Linux path as Wine sees it (drive Z: is the root).
winpath() { echo "Z:${1//\//\\}"; }

# For the scripts that drive tavik.exe: forgets the editor's settings and places its frame
# at 0,0 with 1200 x 900 pixels, so that every run starts with the same window.
reset_editor_settings() {
    local value
    wine reg delete 'HKCU\Software\Kesmar\Tavik' /f >/dev/null 2>&1
    for value in Left:0 Top:0 Width:1200 Height:900; do
        wine reg add 'HKCU\Software\Kesmar\Tavik\Startup' /v "${value%%:*}" /t REG_DWORD \
            /d "${value#*:}" /f >/dev/null 2>&1
    done
}

# quit_editor LAUNCHER: ends the editor started as the background job LAUNCHER with File >
# Exit (Ctrl+Q), killing it when it is still there after 10 s.
quit_editor() {
    local launcher=$1
    xdotool key ctrl+q
    for _ in $(seq 200); do kill -0 "$launcher" 2>/dev/null || break; sleep 0.05; done
    kill "$launcher" 2>/dev/null
    wait "$launcher" 2>/dev/null
}

# program_pid LAUNCHER: the Linux process of tavik.exe started by the background job
# LAUNCHER (the wine command becomes it, or starts it), empty when none shows up.
program_pid() {
    local parent=$1 pid
    for _ in $(seq 50); do
        for pid in "$parent" $(pgrep -P "$parent") \
            $(for c in $(pgrep -P "$parent"); do pgrep -P "$c"; done); do
            if tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -q 'tavik\.exe'; then
                echo "$pid"
                return
            fi
        done
        sleep 0.05
    done
}

# peak_kb PID: the process's peak resident memory so far, in kB.
peak_kb() { awk '/VmHWM/ { print $2 }' "/proc/$1/status" 2>/dev/null; }

# cells_painted REGION: true when the screen region (WxH+X+Y) holds white cell backgrounds
# and black cell text: the grid has painted its cells (the log, the strips and the pane
# are grey).
cells_painted() {
    local colours
    colours=$(import -window root -crop "$1" txt:- 2>/dev/null)
    echo "$colours" | grep -q '#FFFFFF' && echo "$colours" | grep -q '#000000'
}
