#!/usr/bin/env bash
# Opens a matrix in the editor, tavik.exe, under Wine:
#   ./open-editor.sh [FILE.nex]     (default: a copy of examples/beetles.nex)
# Installs what is missing (or prints the one command that does), builds the 32-bit Windows
# program when it is not built or out of date, and starts it on your display. Without a
# display (no DISPLAY set) it runs on a virtual one, saves a screenshot of the opened
# editor and says where it is. TAVIK_BUILD_DIR names another build tree (default
# build/windows); WINEPREFIX another Wine prefix (default build/open-editor/prefix, so that
# your own ~/.wine is left alone).
#
# The editor needs a printer to start. When your system has none, Wine gets a private one
# that writes each printed job to build/open-editor/printer/cups/out/spool.ps (PostScript).
# Without a display, the prefix, the printer and the printed pages are those of the
# virtual session in build/open-editor/session (its prefix, cups/out/spool.ps). The
# prefix hands web pages to your desktop's browser, so that Help > Help topics opens the
# user's guide built beside tavik.exe. The script's exit status is that of the editor, or
# 1 when the editor did not come up.
set -u
cd "$(dirname "$0")"
here=$(pwd)
tools/install-deps.sh || exit 1

build=${TAVIK_BUILD_DIR:-build/windows}
case "$build" in /*) ;; *) build="$here/$build" ;; esac
work="$here/build/open-editor"
mkdir -p "$work"

# The program: configured once, then brought up to date (quick when nothing changed).
if [ ! -f "$build/CMakeCache.txt" ]; then
    echo "open-editor: configuring $build" >&2
    cmake --preset windows -B "$build" >/dev/null || exit 1
fi
echo "open-editor: building tavik.exe and its guide in $build" >&2
cmake --build "$build" --target tavik guide >/dev/null || { cmake --build "$build" --target tavik guide; exit 1; }
program="$build/editor/tavik.exe"
[ -x "$program" ] || { echo "open-editor: $program was not built" >&2; exit 1; }

# The matrix: the given file, or our example copied where saving it leaves the repository's
# file as it is (a copy you have saved since is kept).
if [ $# -ge 1 ]; then
    file=$1
    [ -f "$file" ] || { echo "open-editor: no file $file" >&2; exit 1; }
    file=$(cd "$(dirname "$file")" && pwd)/$(basename "$file")
else
    file="$work/beetles.nex"
    cp -u examples/beetles.nex "$file"
fi
winpath() { echo "Z:${1//\//\\}"; }

# A frame of a comfortable size at the first start (the program keeps its own place after).
first_placement() {
    wine reg query 'HKCU\Software\Kesmar\Tavik\Startup' >/dev/null 2>&1 && return 0
    for value in Left:40 Top:30 Width:1160 Height:860; do
        wine reg add 'HKCU\Software\Kesmar\Tavik\Startup' /v "${value%%:*}" /t REG_DWORD \
            /d "${value#*:}" /f >/dev/null 2>&1
    done
}

if [ -n "${DISPLAY:-}" ]; then
    export WINEPREFIX=${WINEPREFIX:-$work/prefix} WINEDEBUG=${WINEDEBUG:--all}
    export WINEDLLOVERRIDES="mscoree,mshtml="
    if [ ! -f "$WINEPREFIX/.tavik-ready" ]; then
        echo "open-editor: preparing the Wine prefix $WINEPREFIX (once, 20-30 s)" >&2
        # shellcheck source=tools/wine-prefix.sh
        . tools/wine-prefix.sh
        prepare_wine_prefix
    fi
    # shellcheck source=tools/wine-prefix.sh
    . tools/wine-prefix.sh
    associate_browser
    first_placement
    if ! lpstat -e 2>/dev/null | grep -q .; then
        printer="$work/printer"
        tools/wine-session.sh printer "$printer" ||
            { echo "open-editor: no printer here, and the private one did not start" >&2; exit 1; }
        trap 'tools/wine-session.sh stop-printer "$printer"' EXIT
        # shellcheck disable=SC1091
        . "$printer/printer-env"
        echo "open-editor: no printer here: printed pages go to $printer/cups/out/spool.ps" \
             "(PostScript; each job replaces the last)" >&2
    fi
    echo "open-editor: opening $file" >&2
    wine "$program" "$(winpath "$file")" &
    pid=$!
    shown=
    for _ in $(seq 300); do
        xdotool search --name '^Tavik' >/dev/null 2>&1 && { shown=yes; break; }
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ -z "$shown" ]; then
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        echo "open-editor: the editor did not come up" >&2
        exit 1
    fi
    wait "$pid"
    exit $?
fi

# No display: a virtual one with a prefix of its own, a screenshot, and everything stopped.
state="$work/session"
tools/wine-session.sh start "$state" || exit 1
trap 'tools/wine-session.sh stop "$state"' EXIT
# shellcheck disable=SC1091
. "$state/env"
# shellcheck source=tools/wine-prefix.sh
. tools/wine-prefix.sh
associate_browser
first_placement
wine "$program" "$(winpath "$file")" >"$work/tavik.log" 2>&1 &
pid=$!
shown=
for _ in $(seq 300); do
    xdotool search --name '^Tavik$' >/dev/null 2>&1 && { shown=yes; break; }
    sleep 0.1
done
sleep 3
shot="$work/editor.png"
import -window root "$shot"
if [ -n "$shown" ]; then
    xdotool key ctrl+q
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
fi
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
if [ -z "$shown" ]; then
    echo "open-editor: the editor did not come up; see $work/tavik.log and $shot" >&2
    exit 1
fi
echo "open-editor: no display here, so the editor ran on a virtual one."
echo "open-editor: screenshot of the opened editor with $(basename "$file"): $shot"
echo "open-editor: pages printed there went to $state/cups/out/spool.ps"
