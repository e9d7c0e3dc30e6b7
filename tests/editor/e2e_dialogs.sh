#!/usr/bin/env bash
# End-to-end test of the matrix dialogs as a person uses them, in the Wine session of the
# build tree: open a small matrix in tavik.exe, rename a character and make it ordered,
# add a named state, rename a taxon, give a cell a note, add two taxa, delete a character,
# move a taxon up and save. The converter then reads exactly those changes from the saved
# file, and DendroPy reads the same cells from it. Screenshots are kept for people to look
# at.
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
sleep 2

# A page of the character dialog starts (291, 34) pixels into it.
click_page() { click_at "$1" "$2" $((164 * unit_x / 1000 + 4)) $((4 * unit_y / 1000 + 28)); }

# Character Properties on the first character: rename it, make it ordered, add a state.
data_menu
dialog_units "Character Properties" 408 223
click_page 115 30
retype "wing shape"
click_page 60 111
click_at 219 10
import -window root "$work/e2e-dialogs-character.png"
click_page 194 23
dialog_units "Character State Properties" 264 176
click_at 100 22
xdotool type --delay 40 -- "stump"
sleep 0.3
import -window root "$work/e2e-dialogs-state.png"
xdotool key Return
gone_window "Character State Properties" 50 || fail "the state dialog did not close"
sleep 0.5
xdotool key Return
gone_window "Character Properties" 50 || fail "Character Properties did not close"

# Taxon properties on the first taxon: rename it.
data_menu Down
dialog_units "Taxa" 340 196
click_at 244 20
retype "Alfa"
xdotool key Return
gone_window "Taxa" 50 || fail "Taxa did not close"

# Goto the taxon (F4, the first name) and give its first cell a note (F5).
xdotool key F4
wait_window "Goto Taxon" 50 || fail "no Goto Taxon"
xdotool key Return
gone_window "Goto Taxon" 50 || fail "Goto Taxon did not close"
sleep 0.5
xdotool key F5
dialog_units "Attribute Properties" 264 186
click_at 118 80
xdotool type --delay 40 -- "checked"
click_at 233 13
gone_window "Attribute Properties" 50 || fail "Attribute Properties did not close"

# Two new taxa (Ctrl+T).
xdotool key ctrl+t
wait_window "New Taxa" 50 || fail "no New Taxa"
sleep 0.5
xdotool type -- "2"
xdotool key Return
gone_window "New Taxa" 50 || fail "New Taxa did not close"

# Delete the second character.
delete_second_character

# Move the second taxon up: Delete/Reorder taxa.
data_menu Up Up Up Up Up Up
dialog_units "Manage Taxa" 206 172
xdotool key Down
sleep 0.3
click_at 175 97
import -window root "$work/e2e-dialogs-manage.png"
click_at 175 21
gone_window "Manage Taxa" 50 || fail "Manage Taxa did not close"
import -window root "$work/e2e-dialogs-matrix.png"

# Save.
xdotool key ctrl+s
for _ in $(seq 50); do
    [ -f "$work/Backup of beetles.nex" ] && break
    sleep 0.1
done
[ -f "$work/Backup of beetles.nex" ] || fail "Save made no backup"
sleep 0.5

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
