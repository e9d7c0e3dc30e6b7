#!/usr/bin/env bash
# End-to-end test of undo on tavik.exe, driven from the keyboard and mouse as a person
# would, in the Wine session of the build tree: save the small test matrix under a new name (the
# bytes the program writes for it), type into three cells, delete a character with
# Delete/Reorder characters, save a copy (the converter reads the four edits from it), undo
# all four with Ctrl+Z and save again: that file equals the first one byte for byte, and
# Exit asks nothing.
#   e2e_undo.sh TAVIK.EXE CONVERT.EXE WINE_STATE_DIR WORK_DIR DATA_DIR
set -u
program=${1:?usage: e2e_undo.sh TAVIK.EXE CONVERT.EXE WINE_STATE_DIR WORK_DIR DATA_DIR}
convert=${2:?}
state=${3:?}
work=${4:?}
data=${5:?}
# shellcheck source=../e2e-lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/../e2e-lib.sh"
e2e_begin "$state" "$work"
# Saved files carry no date, so that two saves of one matrix are the same bytes.
export SOURCE_DATE_EPOCH=0

matrix="$work/primates.nex"
cp "$data/small_matrix.nex" "$matrix"

# File > Save as... under the name $1 (a Unix path); waits for the file.
save_as() {
    xdotool key alt+f
    sleep 0.5
    xdotool key a
    wait_window "Save As" 50 || fail "no Save As dialog for $1"
    sleep 0.3
    xdotool key ctrl+a
    xdotool type --delay 5 -- "$(winpath "$1")"
    xdotool key Return
    gone_window "Save As" 50 || fail "Save As stayed for $1"
    for _ in $(seq 50); do [ -s "$1" ] && break; sleep 0.1; done
    [ -s "$1" ] || fail "Save As wrote no $1"
    sleep 0.3
}
dump() { wine "$convert" "$(winpath "$1")" -t dump 2>&1 | tr -d '\r' | grep "$(printf '\t')"; }

e2e_fresh_settings
e2e_start "$program" "$(winpath "$matrix")"
sleep 2
save_as "$work/original.nex"

# Three cells of the first character, top to bottom: Enter stores a cell and goes down.
# The first cell of the grid is near its top left.
frame=$(xdotool search --name '^Tavik$' | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$frame")"
xdotool mousemove $((X + 162)) $((Y + 151)) click 1
sleep 0.5
for value in 1 0 -; do
    xdotool type --delay 50 -- "$value"
    sleep 0.2
    xdotool key Return
    sleep 0.4
done

# Delete the second character.
delete_second_character
import -window root "$work/e2e-undo-edited.png"

save_as "$work/edited.nex"
edited=$(dump "$work/edited.nex")
expected=$(printf 'Homo sapiens\t1 (12) ?\nPan troglodytes\t0 {01} 2\nGorilla\t- 1 0')
[ "$edited" = "$expected" ] || fail "the edited matrix reads:
$edited"

# Undo the four edits from the keyboard, then save once more.
for _ in 1 2 3 4; do
    xdotool key ctrl+z
    sleep 0.4
done
import -window root "$work/e2e-undo-undone.png"
save_as "$work/undone.nex"
cmp -s "$work/original.nex" "$work/undone.nex" ||
    fail "after undoing every edit the saved file differs: $(diff "$work/original.nex" "$work/undone.nex")"

e2e_exit
echo "e2e: three typed cells and a deleted character undone; the saved file is the original"
exit 0
