#!/usr/bin/env bash
# End-to-end test of Find, Fill and Sort taxa on tavik.exe, driven from the keyboard and
# the menus (the dialogs by control id), in the Wine session of the build tree: Ctrl+F
# finds the first taxon whose name holds "e", F3 the next; Fill gives that taxon's cell
# a gap; Sort taxa Z to A turns the rows round; the converter reads the saved copy.
#   e2e_tools.sh TAVIK.EXE CONVERT.EXE WINE_STATE_DIR WORK_DIR DATA_DIR
set -u
program=${1:?usage: e2e_tools.sh TAVIK.EXE CONVERT.EXE WINE_STATE_DIR WORK_DIR DATA_DIR}
convert=${2:?}
state=${3:?}
work=${4:?}
data=${5:?}
# shellcheck source=../e2e-lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/../e2e-lib.sh"
e2e_begin "$state" "$work"
export SOURCE_DATE_EPOCH=0

# Alpha 00(01)10, Beta 0111-, Gamma 01{01}01, Delta 0111-, Epsilon ?????, Zeta 00001
matrix="$work/check.nex"
cp "$data/check_matrix.nex" "$matrix"

dump() { wine "$convert" "$(winpath "$1")" -t dump 2>&1 | tr -d '\r' | grep "$(printf '\t')"; }

e2e_fresh_settings
e2e_start "$program" "$(winpath "$matrix")"
goto_taxon "Alpha"

step "Ctrl+F finds Beta, F3 then Delta"
press_in_grid ctrl+f
expect_window "Find"
set_control_text "Find" 4 "e"
click_control "Find" 1
expect_gone "Find"
current_cell
[ "${cell%% /*}" = "Beta" ] || fail "Find went to $cell"
press_in_grid F3
current_cell
[ "${cell%% /*}" = "Delta" ] || fail "Find next went to $cell"

step "Fill gives Delta's cell a gap"
menu_command 36
expect_window "Fill"
set_control_text "Fill" 4 "-"
click_control "Fill" 1
expect_gone "Fill"

step "Sort taxa Z to A, then save a copy"
menu_command 38
save_as "$work/tools.nex"
sorted=$(dump "$work/tools.nex")
expected=$(printf 'Zeta\t0 0 0 0 1\nGamma\t0 1 {01} 0 1\nEpsilon\t? ? ? ? ?\nDelta\t- 1 1 1 -\nBeta\t0 1 1 1 -\nAlpha\t0 0 (01) 1 0')
[ "$sorted" = "$expected" ] || fail "the saved matrix reads:
$sorted"
import -window root "$work/e2e-tools.png"

step "Exit asks nothing (the copy holds every edit)"
e2e_exit
echo "e2e: Find, Find next, Fill and Sort taxa on the program"
exit 0
