#!/usr/bin/env bash
# Makes the pictures of the user's guide (guide/*.html) from the real program under Wine:
# starts tavik.exe on the example matrix, opens each window the guide shows, takes its
# picture from the X display and keeps it small (a reduced palette, and the program's
# window scaled down).
#   guide-pictures.sh TAVIK.EXE WINDRIVE.EXE EXAMPLE.nex OUTPUT_DIR STATE_DIR
# A Wine session running in STATE_DIR (tools/wine-session.sh; a test session, say) is
# used as it is; otherwise one is started there and stopped afterwards (its prefix is kept
# for the next run). Every step waits for the window it needs; a step that fails ends the
# script with what it saw.
#
# The pictures, as the guide names them:
#   shoot main-window          the program's window with the example open
#   shoot character-properties Data > Character properties...
#   shoot taxa                 Data > Taxon properties...
#   shoot character-sets       Sets > Characters...
#   shoot export-delta         File > Export > DELTA...
#   shoot print-preview        File > Print preview, at actual size
set -u
program=${1:?usage: guide-pictures.sh TAVIK.EXE WINDRIVE.EXE EXAMPLE OUTPUT_DIR STATE_DIR}
windrive=${2:?}
example=${3:?}
output=${4:?}
state=${5:?}
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$output"
output=$(cd "$output" && pwd)
own_session=0
if [ ! -f "$state/env" ]; then
    "$here/wine-session.sh" start "$state" >/dev/null || exit 1
    own_session=1
fi
# shellcheck disable=SC1091
. "$state/env"
work=$(mktemp -d)
pid=
finish() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    fi
    rm -rf "$work"
    [ "$own_session" = 1 ] && "$here/wine-session.sh" stop "$state" >/dev/null
}
trap finish EXIT

fail() {
    echo "guide-pictures: $*" >&2
    exit 1
}
drive() {
    wine "$windrive" "$@" >"$work/windrive.out" 2>&1 || fail "windrive $*: $(tr -d '\r' <"$work/windrive.out")"
}
# The frame's title: "Tavik", or "Tavik - [name]" while a window inside it is maximised.
frame() { xdotool search --name '^Tavik( - \[.*\])?$' getwindowname 2>/dev/null | head -n 1; }
# Takes the picture of the top-level window titled $2 as OUTPUT_DIR/$1.png, scaled to $3
# per cent, in at most 64 colours. A window that has just opened may still be painting its
# parts: the picture is taken again until two in a row are the same.
shoot() {
    local id previous="" current
    id=$(xdotool search --name "^$(printf '%s' "$2" | sed 's/[][\\.*^$]/\\&/g')\$" | head -n 1)
    [ -n "$id" ] || fail "no window '$2' for $1"
    for _ in $(seq 50); do
        import -window "$id" "$work/$1.png" || fail "no picture of '$2'"
        current=$(convert "$work/$1.png" rgb:- | md5sum)
        [ "$current" = "$previous" ] && break
        previous=$current
    done
    convert "$work/$1.png" -resize "${3:-100}%" -colors 64 "png8:$output/$1.png" || fail "$1.png not written"
    echo "guide-pictures: $output/$1.png ($(du -k "$output/$1.png" | cut -f1) KB)"
}
# Waits until the frame's title shows a maximised window (the print preview) and prints it.
maximised_frame() {
    for _ in $(seq 200); do
        xdotool search --name '^Tavik - \[' getwindowname 2>/dev/null | head -n 1 | grep . && return 0
        sleep 0.1
    done
    fail "the print preview did not open"
}
# Opens the dialog of menu command $1 titled $2, takes its picture as $3 and closes it
# with button $4.
dialog() {
    drive command "$(frame)" "$1"
    drive wait "$2"
    shoot "$3" "$2" 100
    drive click "$2" "$4"
    drive gone "$2"
}

# A fresh start: no settings, the frame at the top left, 900 x 640 pixels.
wine reg delete 'HKCU\Software\Kesmar\Tavik' /f >/dev/null 2>&1
for value in Left:0 Top:0 Width:900 Height:640; do
    wine reg add 'HKCU\Software\Kesmar\Tavik\Startup' /v "${value%%:*}" /t REG_DWORD \
        /d "${value#*:}" /f >/dev/null 2>&1
done
cp "$example" "$work/beetles.nex"
wine "$program" "Z:${work//\//\\}\\beetles.nex" >"$work/tavik.log" 2>&1 &
pid=$!
drive wait Tavik 30000
drive focus Tavik VSpreadSheet 20000
# A current cell, so that the info pane shows a character: the third taxon's row.
xdotool key F4
drive wait "Goto Taxon"
drive select-text "Goto Taxon" 4 "Nebria brevicollis"
drive click "Goto Taxon" 1
drive gone "Goto Taxon"
drive focus Tavik Edit 20000
shoot main-window Tavik 80

dialog 10 "Character Properties" character-properties 1
dialog 14 "Taxa" taxa 1
dialog 50 "Character Sets" character-sets 1
dialog 12 "Export to DELTA" export-delta 2

drive command Tavik 110
preview=$(maximised_frame)
drive wait-text "$preview" 179 "Page 1 of 1" 20000
drive command "$preview" 174
drive wait-text "$preview" 174 "Whole page" 20000
shoot print-preview "$preview" 80
drive command "$preview" 107
drive wait Tavik 20000

drive command Tavik 150
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the program did not end"
wait "$pid"
pid=
