#!/usr/bin/env bash
# End-to-end test of the matrix dialogs as a person uses them, in the Wine session of the
# build tree: open a small matrix in tavik.exe, rename a character and make it ordered,
# add a named state, rename a taxon, go to a taxon (once with the keys typed ahead of the
# dialog), give a cell a note, add two taxa, delete a character, move a taxon up and save;
# after every dialog the keys typed next must reach the matrix. The converter then reads
# exactly those changes from the saved file, and DendroPy reads the same cells from it.
# Dialogs are driven by control id, keys go to the X display once the window that must
# take them has the focus. Screenshots are kept for people to look at.
#   e2e_dialogs.sh TAVIK.EXE CONVERT.EXE WINE_STATE_DIR WORK_DIR
# Exits 77 (skipped) when DendroPy is not installed.
set -u
program=${1:?usage: e2e_dialogs.sh TAVIK.EXE CONVERT.EXE WINE_STATE_DIR WORK_DIR}
convert=${2:?}
state=${3:?}
work=${4:?}
peer=/usr/bin/python3
if ! "$peer" -c 'import dendropy' 2>/dev/null; then
    echo "e2e_dialogs: DendroPy (python3-dendropy) is not installed; skipped"
    exit 77
fi
# shellcheck source=../e2e-lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/../e2e-lib.sh"
e2e_begin "$state" "$work"

matrix="$work/beetles.nex"
cat >"$matrix" <<'NEXUS'
#NEXUS
BEGIN TAXA;
	DIMENSIONS NTAX=3;
	TAXLABELS Alpha Beta Gamma;
END;
BEGIN CHARACTERS;
	DIMENSIONS NCHAR=3;
	FORMAT DATATYPE=STANDARD MISSING=? GAP=- SYMBOLS="01";
	CHARLABELS wings legs colour;
	STATELABELS 1 absent present, 2 short long, 3 red green;
	MATRIX
	Alpha 010
	Beta  101
	Gamma 110
	;
END;
NEXUS

# A frame large enough for the dialogs, at a known place.
e2e_fresh_settings
e2e_start "$program" "$(winpath "$matrix")"

step "Character Properties: rename the first character and make it ordered"
goto_taxon Alpha
menu_command 10
expect_window "Character Properties"
type_into "Character Properties" 33 "wing shape"
click_control "Character Properties" 36
import -window root "$work/e2e-dialogs-character.png"

step "a new state in the state dialog over it, both closed with Return"
click_control "Character Properties" 52
expect_window "Character State Properties"
type_into "Character State Properties" 4 "stump"
import -window root "$work/e2e-dialogs-state.png"
press_in "Character State Properties" Edit Return
expect_gone "Character State Properties"
press_in "Character Properties" ListBox Return
expect_gone "Character Properties"

step "Taxa: rename the first taxon"
menu_command 14
expect_window "Taxa"
type_into "Taxa" 4 "Alfa"
click_control "Taxa" 1
expect_gone "Taxa"

step "Goto Taxon (F4, Return): the matrix has the keyboard again"
press_in_grid F4
expect_window "Goto Taxon"
press_in "Goto Taxon" ComboBox Return
expect_gone "Goto Taxon"

step "Goto Taxon typed ahead (F4 and Return at once): the matrix has the keyboard again"
press_in_grid F4 Return
expect_gone "Goto Taxon"
drive focus "$frame_title" VSpreadSheet 20000

step "a note on the first cell (F5)"
press_in_grid F5
expect_window "Attribute Properties"
type_into "Attribute Properties" 7 "checked"
click_control "Attribute Properties" 1
expect_gone "Attribute Properties"

step "two new taxa (Ctrl+T)"
press_in_grid ctrl+t
expect_window "New Taxa"
type_into "New Taxa" 4 "2"
click_control "New Taxa" 1
expect_gone "New Taxa"

step "delete the second character"
delete_second_character

step "move the second taxon up with Delete/Reorder taxa"
menu_command 21
expect_window "Manage Taxa"
choose_line "Manage Taxa" 20 1
click_control "Manage Taxa" 23
import -window root "$work/e2e-dialogs-manage.png"
click_control "Manage Taxa" 1
expect_gone "Manage Taxa"
import -window root "$work/e2e-dialogs-matrix.png"

step "save (Ctrl+S)"
press_in_grid ctrl+s
expect_file "$work/Backup of beetles.nex"

step "the saved file holds the edits"
dump=$(wine "$convert" "$(winpath "$matrix")" -t dump 2>&1 | tr -d '\r' | grep "$(printf '\t')")
expected=$(printf 'Beta\t1 1\nAlfa\t0 0\nGamma\t1 0\nTaxon 4\t? ?\nTaxon 5\t? ?')
[ "$dump" = "$expected" ] || fail "the saved matrix reads:
$dump"
"$peer" - "$matrix" <<'PY' || fail "the saved file does not hold the edits"
import re, sys
text = open(sys.argv[1]).read()
checks = {
    "the renamed character": r"wing shape",
    "the deleted character gone": r"^(?!.*\blegs\b)",
    "the new state": r"stump",
    "the ordered character": r"TYPESET[^;]*ORD:\s*1\b|DEFTYPE=ORD",
    "the cell note": r"TEXT\s+TAXON=2\s+CHARACTER=1\s+TEXT='?checked",
}
for what, pattern in checks.items():
    if not re.search(pattern, text, re.S | re.M):
        sys.exit("missing %s" % what)
PY
"$peer" - "$matrix" "$dump" <<'PY' || fail "DendroPy reads other cells"
import sys
import dendropy
matrix = dendropy.StandardCharacterMatrix.get(path=sys.argv[1], schema="nexus")
rows = {}
for taxon in matrix.taxon_namespace:
    rows[taxon.label] = " ".join(str(state) for state in matrix[taxon])
for line in sys.argv[2].splitlines():
    name, cells = line.split("\t")
    if rows.get(name) != cells:
        sys.exit("%s: DendroPy %r, converter %r" % (name, rows.get(name), cells))
print("e2e: DendroPy reads the same %d rows" % len(rows))
PY
e2e_exit
echo "e2e: the dialogs' changes were saved and read back"
exit 0
