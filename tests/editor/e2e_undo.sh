#!/usr/bin/env bash
# End-to-end test of undo on tavik.exe, driven from the keyboard as a person would (the
# dialogs by control id), in the Wine session of the build tree: save the small test
# matrix under a new name (the bytes the program writes for it), type into three cells,
# delete a character with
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

dump() { wine "$convert" "$(winpath "$1")" -t dump 2>&1 | tr -d '\r' | grep "$(printf '\t')"; }

e2e_fresh_settings
e2e_start "$program" "$(winpath "$matrix")"
step "save under a new name: the bytes the program writes for the matrix"
save_as "$work/original.nex"

step "type into the first character's three cells (Enter stores a cell and goes down)"
goto_taxon "Homo sapiens"
for key in 1 0 minus; do
    press_in_grid "$key" Return
done

step "delete the second character"
delete_second_character
import -window root "$work/e2e-undo-edited.png"

step "the saved copy holds the four edits"
save_as "$work/edited.nex"
edited=$(dump "$work/edited.nex")
expected=$(printf 'Homo sapiens\t1 (12) ?\nPan troglodytes\t0 {01} 2\nGorilla\t- 1 0')
[ "$edited" = "$expected" ] || fail "the edited matrix reads:
$edited"

step "undo the four edits from the keyboard and save once more"
for _ in 1 2 3 4; do
    press_in_grid ctrl+z
done
import -window root "$work/e2e-undo-undone.png"
save_as "$work/undone.nex"
cmp -s "$work/original.nex" "$work/undone.nex" ||
    fail "after undoing every edit the saved file differs: $(diff "$work/original.nex" "$work/undone.nex")"

step "Exit asks nothing"
e2e_exit
echo "e2e: three typed cells and a deleted character undone; the saved file is the original"
exit 0
