#!/usr/bin/env bash
# End-to-end test of the editor as a person uses it, in the Wine session of the build tree:
# start tavik.exe with a matrix of the shared corpus on the command line, go to a cell of
# the grid (Goto Taxon, arrows), type "-" and Enter, save with Ctrl+S, then read the saved
# file with the converter: exactly that one cell has changed (to a gap) and a backup of the
# old file is beside it. Then the same file is opened a second time while an edit is not yet saved: the
# open must bring back the window that has it, so that a further edit and Save keep all
# three changed cells. A second start with another file must hand it to the running program
# (and end at once); Exit then leaves both files in the recent-files list. Screenshots are
# kept for people to look at.
#   e2e_editor.sh TAVIK.EXE CONVERT.EXE WINE_STATE_DIR WORK_DIR CORPUS_DIR
# Exits 77 (skipped) when the corpus is not there.
set -u
program=${1:?usage: e2e_editor.sh TAVIK.EXE CONVERT.EXE WINE_STATE_DIR WORK_DIR CORPUS_DIR}
convert=${2:?}
state=${3:?}
work=${4:?}
corpus=${5:?}
first_source="$corpus/nexus/dendropy_angiosperms_standard.nex"
second_source="$corpus/nexus/dendropy_apternodus_standard.nex"
if [ ! -f "$first_source" ] || [ ! -f "$second_source" ]; then
    echo "e2e_editor: the corpus ($corpus) is not there; skipped"
    exit 77
fi
# shellcheck source=../e2e-lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/../e2e-lib.sh"
e2e_begin "$state" "$work"
# The matrix as the converter reads it: one line per taxon, name and cells.
dump() { wine "$convert" "$(winpath "$1")" -t dump 2>&1 | tr -d '\r'; }

first="$work/angiosperms.nex"
second="$work/apternodus.nex"
cp "$first_source" "$first"
cp "$second_source" "$second"
# The first matrix holds no gaps, so the cell typed into changes whichever it is.
dump "$first" >"$work/before.txt"

# A frame large enough for the matrix, at a known place.
e2e_fresh_settings

e2e_start "$program" "$(winpath "$first")"
import -window root "$work/e2e-opened.png"

# Types a gap into the cell of taxon $1 (a name) $2 columns right of the first.
type_gap_in() {
    goto_taxon "$1"
    for _ in $(seq "$2"); do
        press_in_grid Right
    done
    press_in_grid minus Return
}
# The name of taxon $1 (from 0), from the first dump (its first line holds the sizes).
taxon() { sed -n "$(($1 + 2))p" "$work/before.txt" | cut -f1; }

step "type a gap into a cell and save (Ctrl+S)"
type_gap_in "$(taxon 2)" 3
import -window root "$work/e2e-edited.png"
press_in_grid ctrl+s
expect_file "$work/Backup of angiosperms.nex"
cmp -s "$first_source" "$work/Backup of angiosperms.nex" || fail "the backup is not the old file"
dump "$first" >"$work/after.txt"
# The cells that differ between two dumps must be `count` cells that became "-".
changed_cells() {
python3 - "$1" "$2" "$3" <<'EOF'
import sys
before = [line.split("\t") for line in open(sys.argv[1]).read().splitlines() if "\t" in line]
after = [line.split("\t") for line in open(sys.argv[2]).read().splitlines() if "\t" in line]
if len(before) != len(after) or not before:
    sys.exit("taxa: %d before, %d after" % (len(before), len(after)))
changed = []
for (name, cells), (name2, cells2) in zip(before, after):
    if name != name2:
        sys.exit("taxon %s became %s" % (name, name2))
    old, new = cells.split(" "), cells2.split(" ")
    if len(old) != len(new):
        sys.exit("%s: %d cells before, %d after" % (name, len(old), len(new)))
    changed += [(name, k + 1, a, b) for k, (a, b) in enumerate(zip(old, new)) if a != b]
if len(changed) != int(sys.argv[3]) or any(cell[3] != "-" for cell in changed):
    sys.exit("changed cells: %s" % changed)
for cell in changed:
    print("e2e: taxon %s, character %d: %s became %s" % cell)
EOF
}
changed_cells "$work/before.txt" "$work/after.txt" 1 || fail "the saved matrix is not the edited one"

# An edit left unsaved, then the same file opened again (as a second start does with a
# file): its window comes back with the edit, a further edit goes into it, and Save keeps
# all three.
step "an unsaved edit, then the same file opened again by a second start"
type_gap_in "$(taxon 5)" 7
e2e_second_start "$program" "$(winpath "$first")"
import -window root "$work/e2e-same-file-again.png"
step "a further edit in the window that came back, and Save"
saved=$(md5sum <"$first")
type_gap_in "$(taxon 9)" 12
press_in_grid ctrl+s
expect_file_changed "$first" "$saved"
dump "$first" >"$work/after-twice.txt"
changed_cells "$work/before.txt" "$work/after-twice.txt" 3 ||
    fail "opening the same file again lost an edit"

step "a second start hands its file to the running copy and ends at once"
e2e_second_start "$program" "$(winpath "$second")"
expect_window "$frame_title"
drive focus "$frame_title" VSpreadSheet 20000
import -window root "$work/e2e-editor.png"

step "Exit from the keyboard: both matrices are saved or unchanged, so no question comes"
e2e_exit

# The running program opened the second file: it heads the recent-files list.
recent() {
    wine reg query 'HKCU\Software\Kesmar\Tavik\Recent Files' /v "$1" 2>/dev/null | tr -d '\r'
}
recent File1 | grep -qi 'apternodus\.nex' || fail "recent file 1: $(recent File1)"
recent File2 | grep -qi 'angiosperms\.nex' || fail "recent file 2: $(recent File2)"
echo "e2e: saved the edited cell with a backup; opening it again kept every edit; a second" \
    "start opened $(basename "$second")"
exit 0
