# Helpers of the end-to-end tests that drive a Tavik program under Wine from outside, as a
# person would (sourced, not run). e2e_begin enters the build tree's Wine session and
# makes an empty work folder; the other functions wait for windows, start and stop the
# program, and end the test with a screenshot when a check fails.
#   . e2e-lib.sh; e2e_begin WINE_STATE_DIR WORK_DIR

# The program started by e2e_start (empty once it has ended or was never started).
pid=

# Sources the Wine session's environment, makes $work an empty folder and makes sure the
# program does not outlive the test.
e2e_begin() {
    # shellcheck disable=SC1091
    . "$1/env"
    work=$2
    rm -rf "$work"
    mkdir -p "$work"
    trap e2e_finish EXIT
}

# Ends the program if it is still running.
e2e_finish() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    fi
}

# Reports a failed check, keeps a screenshot of the display and ends the test.
fail() {
    echo "FAILED: $*"
    import -window root "$work/e2e-failure.png" 2>/dev/null
    exit 1
}

# The Wine path (Z:\...) of a Unix path.
winpath() { echo "Z:${1//\//\\}"; }

# Waits up to $2 tenths of a second for a top-level window titled exactly $1.
wait_window() {
    for _ in $(seq "$2"); do
        xdotool search --name "^$1\$" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

# Waits up to $2 tenths of a second until no top-level window is titled exactly $1.
gone_window() {
    for _ in $(seq "$2"); do
        xdotool search --name "^$1\$" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    return 1
}

# Clears the program's settings and places its frame at the screen's top-left corner,
# 1200 x 900 pixels, for its next start.
e2e_fresh_settings() {
    wine reg delete 'HKCU\Software\Kesmar\Tavik' /f >/dev/null 2>&1
    for value in Left:0 Top:0 Width:1200 Height:900; do
        wine reg add 'HKCU\Software\Kesmar\Tavik\Startup' /v "${value%%:*}" /t REG_DWORD \
            /d "${value#*:}" /f >/dev/null 2>&1
    done
}

# Starts PROGRAM with the arguments that follow in the background (its output in
# $work/tavik.log) and waits for its frame window "Tavik".
e2e_start() {
    wine "$@" >"$work/tavik.log" 2>&1 &
    pid=$!
    wait_window Tavik 200 || fail "no frame window"
}

# Starts PROGRAM a second time with the file FILE: the running copy must take the file
# and the second start end at once, leaving one frame.
e2e_second_start() {
    timeout 30 wine "$1" "$2" >>"$work/tavik.log" 2>&1
    local code=$?
    [ "$code" -eq 0 ] || fail "second start ended with $code"
    [ "$(xdotool search --name '^Tavik$' | wc -l)" -eq 1 ] || fail "more than one frame"
}

# Leaves the program with Exit from the keyboard (nothing may be left to save, so no
# question comes): the frame and the process must go and the exit code be 0.
e2e_exit() {
    xdotool key ctrl+q
    gone_window Tavik 100 || fail "frame still there after Exit"
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && fail "program still running after Exit"
    wait "$pid"
    local code=$?
    pid=
    [ "$code" -eq 0 ] || fail "program ended with $code"
}

# The geometry of dialog $1 (Wine draws the frame: 3 pixels round, a 19-pixel caption)
# and its dialog units: $2 x $3 is the template's size.
dialog_units() {
    wait_window "$1" 50 || fail "no dialog \"$1\""
    local w
    w=$(xdotool search --name "^$1\$" | head -n 1)
    eval "$(xdotool getwindowgeometry --shell "$w")"
    left=$((X + 3))
    top=$((Y + 22))
    unit_x=$(( (WIDTH - 6) * 1000 / $2 ))
    unit_y=$(( (HEIGHT - 25) * 1000 / $3 ))
}
# Clicks the point (x, y) in dialog units of the last dialog measured, moved by ($3, $4)
# pixels when they are given.
click_at() {
    xdotool mousemove $((left + ${3:-0} + $1 * unit_x / 1000)) \
        $((top + ${4:-0} + $2 * unit_y / 1000)) click 1
    sleep 0.4
}
# Replaces the text of the edit that has the focus by typing.
retype() {
    xdotool key End shift+Home
    xdotool type --delay 40 -- "$1"
    sleep 0.3
}
# Opens the Data menu and chooses the entry the keys $@ lead to.
data_menu() {
    xdotool key alt+d
    sleep 0.5
    xdotool key "$@" Return
    sleep 1
}

# Deletes the matrix's second character with Data > Delete/Reorder characters (the fourth
# entry up from the end of the menu): the second line, DELETE, OK.
delete_second_character() {
    data_menu Up Up Up Up
    dialog_units "Manage Characters" 206 172
    xdotool key Down
    sleep 0.3
    click_at 175 69
    click_at 175 21
    gone_window "Manage Characters" 50 || fail "Manage Characters did not close"
}
