#!/usr/bin/env bash
# End-to-end test of the sets, PAUP block and export commands on tavik.exe, driven by menu
# command and control id (keys where a person uses them): make a character set (ADD, Rename, Edit Set with one member),
# add lines to the PAUP block, export Hennig86 and DELTA, save. The converter then reads
# the saved file: it holds the new set and the whole PAUP text; the exported files equal
# what the converter writes from the file they were made from.
#   e2e_sets_exports.sh TAVIK.EXE CONVERT.EXE WINE_STATE_DIR WORK_DIR DATA_DIR
set -u
program=${1:?usage: e2e_sets_exports.sh TAVIK.EXE CONVERT.EXE WINE_STATE_DIR WORK_DIR DATA_DIR}
convert=${2:?}
state=${3:?}
work=${4:?}
data=${5:?}
# shellcheck source=../e2e-lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/../e2e-lib.sh"
e2e_begin "$state" "$work"
convert_out() { wine "$convert" "$@" 2>&1 | tr -d '\r'; }

matrix="$work/primates.nex"
cp "$data/small_matrix.nex" "$matrix"
e2e_fresh_settings
e2e_start "$program" "$(winpath "$matrix")"

step "Sets > Characters: ADD, Rename it \"e2eset\", Edit Set with the first character in"
menu_command 50
expect_window "Character Sets"
click_control "Character Sets" 5
click_control "Character Sets" 7
expect_window "Rename Set"
type_into "Rename Set" 4 "e2eset"
click_control "Rename Set" 1
expect_gone "Rename Set"
click_control "Character Sets" 8
expect_window "Edit Set"
# The set is empty: every character is on the right ("Not in set"); the first goes left.
choose_line "Edit Set" 7 0
click_control "Edit Set" 9
click_control "Edit Set" 1
expect_gone "Edit Set"
press_in "Character Sets" ListBox Return
expect_gone "Character Sets"

step "Block > PAUP: two more lines after the stored ones"
menu_command 60
expect_window "PAUP Block"
run_windrive text "PAUP Block" 4 || fail "$said"
type_into "PAUP Block" 4 "$said
set maxtrees=100;
hsearch addseq=random nreps=10;"
click_control "PAUP Block" 1
expect_gone "PAUP Block"

step "File > Export > Hennig86, in the form with polymorphisms as missing"
menu_command 30
expect_window "Save file as:"
set_control_text "Save file as:" 1148 "$(winpath "$work/primates.ss")"
click_control "Save file as:" 1
expect_window "Polymorphic Taxa Found"
click_control "Polymorphic Taxa Found" 1
expect_gone "Polymorphic Taxa Found"
expect_file "$work/primates.ss"

step "Export to DELTA (Ctrl+D): the characters, items and specs files"
mkdir -p "$work/delta"
press_in_grid ctrl+d
expect_window "Export to DELTA"
for file in chars items specs; do
    case $file in
        chars) title="Save characters as:" button=4 ;;
        items) title="Save taxa as:" button=6 ;;
        specs) title="Save specifications as:" button=8 ;;
    esac
    click_control "Export to DELTA" "$button"
    expect_window "$title"
    set_control_text "$title" 1148 "$(winpath "$work/delta/$file")"
    click_control "$title" 1
    expect_gone "$title"
done
click_control "Export to DELTA" 1
expect_gone "Export to DELTA"
expect_file "$work/delta/items"
import -window root "$work/e2e-exported.png"

step "save, then Exit without a question"
press_in_grid ctrl+s
expect_file "$work/Backup of primates.nex"
e2e_exit

step "the saved file and the exports"
saved=$(convert_out "$(winpath "$matrix")" -t nexus)
echo "$saved" | grep -q "CHARSET e2eset = 1;" || fail "the new set is not in the saved file: $saved"
echo "$saved" | grep -q "CHARSET first = 1-2;" || fail "the old set is lost: $saved"
paup=$(echo "$saved" | sed -n '/BEGIN PAUP;/,/END;/p')
for line in "set maxtrees=100;" "hsearch addseq=random nreps=10;"; do
    echo "$paup" | grep -qF "$line" || fail "PAUP block without \"$line\": $paup"
done
# The exports were made from the matrix as it was read (the old file, now the backup); the
# set and the PAUP text do not reach them.
original="$work/Backup of primates.nex"
convert_out "$(winpath "$original")" -t hennig86 --missing-polymorphisms -o "$(winpath "$work/converted.ss")" >/dev/null
cmp -s "$work/primates.ss" "$work/converted.ss" || fail "the Hennig86 file is not the converter's"
mkdir -p "$work/converted-delta"
convert_out "$(winpath "$original")" -t delta -o "$(winpath "$work/converted-delta")" >/dev/null
for file in chars items specs; do
    cmp -s "$work/delta/$file" "$work/converted-delta/$file" ||
        fail "the DELTA $file file is not the converter's"
done
echo "e2e: made set e2eset, extended the PAUP block, exported Hennig86 and DELTA, saved"
exit 0
