# Helpers of the end-to-end tests that drive a Tavik program under Wine from outside, as a
# person would (sourced, not run). e2e_begin enters the build tree's Wine session and
# makes an empty work folder; the other functions start and stop the program, drive its
# windows by title and control id through windrive.exe ($TAVIK_WINDRIVE, see
# tests/winsupport/WinDrive.cpp) and press keys on the X display. Every helper waits for
# what it needs (a window, the keyboard focus, a file) instead of pausing for a fixed time,
# and a check that fails ends the test naming its step, what was seen and a screenshot.
#   . e2e-lib.sh; e2e_begin WINE_STATE_DIR WORK_DIR

# The program started by e2e_start (empty once it has ended or was never started).
pid=
# The step the test is in, for failure messages.
current_step="start"
# The frame window's title.
frame_title=Tavik

# Sources the Wine session's environment, makes $work an empty folder and makes sure the
# program does not outlive the test.
e2e_begin() {
    # shellcheck disable=SC1091
    . "$1/env"
    work=$2
    rm -rf "$work"
    mkdir -p "$work"
    trap e2e_finish EXIT
    windrive=${TAVIK_WINDRIVE:-}
    [ -n "$windrive" ] && [ -f "$windrive" ] || fail "no windrive.exe (TAVIK_WINDRIVE='$windrive')"
}

# Ends the program if it is still running (killed outright when it does not end).
e2e_finish() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
        kill "$pid" 2>/dev/null
        for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    fi
}

# Names the step that follows, for the log and for failure messages.
step() {
    current_step=$*
    echo "e2e step: $current_step"
}

# Reports a failed check with its step and the program's windows, keeps a screenshot of the
# display and ends the test.
fail() {
    echo "FAILED in step \"$current_step\": $*"
    if [ -n "${windrive:-}" ] && [ -n "$pid" ]; then
        run_windrive state "$frame_title"
        echo "  windows: $said"
    fi
    if [ -s "$work/tavik.log" ]; then
        echo "  the program's output ends:"
        tail -n 5 "$work/tavik.log" | sed 's/^/    /'
    fi
    import -window root "$work/e2e-failure.png" 2>/dev/null
    exit 1
}

# The Wine path (Z:\...) of a Unix path.
winpath() { echo "Z:${1//\//\\}"; }

# Runs windrive with the arguments given and sets `said` to what it printed; returns its
# exit status. Its output goes through a file: Wine's own helper processes, started by
# whichever program comes first, would hold a pipe open for as long as the session lasts.
run_windrive() {
    local status attempt
    # On a loaded machine Wine now and then fails to start a program at all (its launcher
    # says so, and windrive never ran): then it is started again, a few times at most.
    for attempt in 1 2 3; do
        wine "$windrive" "$@" >"$work/windrive.out" 2>&1
        status=$?
        said=$(tr -d '\r' <"$work/windrive.out")
        case $said in
            *"Application could not be started"*) echo "  (Wine did not start windrive: again)" ;;
            *) break ;;
        esac
    done
    return $status
}

# Runs windrive with the arguments given and prints what it printed; when it fails, the
# test ends with what it said.
drive() {
    run_windrive "$@" || fail "windrive $*: $said"
    [ -z "$said" ] || printf '%s\n' "$said"
}

# Waits for the top-level window titled exactly $1 (shown and enabled), or for it to go.
expect_window() { drive wait "$1" "${2:-20000}"; }
expect_gone() { drive gone "$1" "${2:-20000}"; }

# Waits for a dialog or message box titled $1 (not the frame, whose title a message box
# shares) and sets `box` to its texts.
expect_box() {
    run_windrive box "$1" "${2:-20000}" || fail "$said"
    box=$said
}

# Sends the menu command with id $1 to the frame, as the menu does.
menu_command() { drive command "$frame_title" "$1"; }

# Presses button $2 of window $1; types $3 into its edit $2; chooses line $3 of its list $2;
# sets the text of its control $2 (the file name of a file dialog, say).
click_control() { drive click "$1" "$2"; }
type_into() { drive type "$1" "$2" "$3"; }
choose_line() { drive select "$1" "$2" "$3"; }
set_control_text() { drive set-text "$1" "$2" "$3"; }

# Presses the keys that follow (xdotool key names) once window $1 is active with the
# keyboard focus in a window of class $2 (or in one of its children), so that the keys
# reach it.
press_in() {
    local title=$1 focus_class=$2
    shift 2
    drive focus "$title" "$focus_class" 20000
    xdotool key "$@"
}
# The same for the matrix view's grid in the frame.
press_in_grid() { press_in "$frame_title" VSpreadSheet "$@"; }

# Goes to the row of taxon $1 with Goto Taxon (F4): its cell in the current column, or the
# first, becomes current with the cell editor open and focused, so that keys typed next
# go into it.
goto_taxon() {
    press_in_grid F4
    expect_window "Goto Taxon"
    drive select-text "Goto Taxon" 4 "$1"
    click_control "Goto Taxon" 1
    expect_gone "Goto Taxon"
    drive focus "$frame_title" Edit 20000
}

# Sets `cell` to the taxon and character of the current cell, as "TAXON / CHARACTER", from
# the Attribute Properties dialog (F5), which is closed again.
current_cell() {
    press_in_grid F5
    expect_window "Attribute Properties"
    local taxon character
    run_windrive text "Attribute Properties" 3 || fail "$said"
    taxon=$said
    run_windrive text "Attribute Properties" 4 || fail "$said"
    character=$said
    click_control "Attribute Properties" 2
    expect_gone "Attribute Properties"
    cell="$taxon / $character"
}

# Waits until the file $1 exists and is not empty.
expect_file() {
    for _ in $(seq 200); do
        [ -s "$1" ] && return 0
        sleep 0.1
    done
    fail "no file $1"
}

# Waits until the md5 sum of file $1 is no longer $2.
expect_file_changed() {
    for _ in $(seq 200); do
        [ "$(md5sum <"$1")" != "$2" ] && return 0
        sleep 0.1
    done
    fail "$1 did not change"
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
# $work/tavik.log) and waits for its frame window; given a matrix file, also for that
# matrix's window to be the active one with the keyboard in its grid, since the frame
# hands commands to the active window (on a busy machine the frame shows well before).
e2e_start() {
    wine "$@" >"$work/tavik.log" 2>&1 &
    pid=$!
    expect_window "$frame_title" 30000
    if [ $# -ge 2 ]; then
        drive focus "$frame_title" VSpreadSheet 30000
    fi
}

# Starts PROGRAM a second time with the file FILE: the running copy must take the file
# and the second start end at once, leaving one frame.
e2e_second_start() {
    timeout 30 wine "$1" "$2" >>"$work/tavik.log" 2>&1
    local code=$?
    [ "$code" -eq 0 ] || fail "second start ended with $code"
    [ "$(xdotool search --name "^$frame_title\$" | wc -l)" -eq 1 ] || fail "more than one frame"
}

# Saves the matrix with File > Save as... under the name $1 (a Unix path) and waits for
# the file.
save_as() {
    menu_command 104
    expect_window "Save As"
    set_control_text "Save As" 1148 "$(winpath "$1")"
    click_control "Save As" 1
    expect_gone "Save As"
    expect_file "$1"
}

# Leaves the program with Exit from the keyboard (nothing may be left to save, so no
# question comes): the frame and the process must go and the exit code be 0.
e2e_exit() {
    drive focus "$frame_title" "$frame_title" 20000
    xdotool key ctrl+q
    expect_gone "$frame_title"
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && fail "program still running after Exit"
    wait "$pid"
    local code=$?
    pid=
    [ "$code" -eq 0 ] || fail "program ended with $code"
}

# Deletes the matrix's second character with Data > Delete/Reorder characters: the second
# line, Delete, OK.
delete_second_character() {
    menu_command 24
    expect_window "Manage Characters"
    choose_line "Manage Characters" 20 1
    click_control "Manage Characters" 22
    click_control "Manage Characters" 1
    expect_gone "Manage Characters"
}
