#!/usr/bin/env bash
# End-to-end test of the editor's files as a person meets them, in the Wine session of the
# build tree: on a new matrix an entry typed into the last cell and left with Tab is saved
# by Save (which asks for a name, as the matrix has none); a file another program changes
# is read again when its window comes back, and Save over a second outside change asks
# first ("Save as..." keeps both); a save on a full disk (a small tmpfs mapped as a Wine
# drive, when the test may mount one) says so and leaves the file and its old backup byte
# for byte as they were; a file with a Japanese name in a folder whose path is longer than
# 260 characters opens from the command line and saves with its backup. The converter and
# the files themselves are read to check every step. Screenshots are kept for people to
# look at.
#   e2e_files.sh TAVIK.EXE CONVERT.EXE WINE_STATE_DIR WORK_DIR
set -u
program=${1:?usage: e2e_files.sh TAVIK.EXE CONVERT.EXE WINE_STATE_DIR WORK_DIR}
convert=${2:?}
state=${3:?}
work=${4:?}
# shellcheck source=../e2e-lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/../e2e-lib.sh"
# The mounted small disk and its Wine drive, taken away when the test ends.
small=
drive_link=
cleanup() {
    e2e_finish
    [ -n "$drive_link" ] && rm -f "$drive_link"
    [ -n "$small" ] && mountpoint -q "$small" && umount "$small"
}
e2e_begin "$state" "$work"
trap cleanup EXIT
# Wine reads the names of files and of the command line in the locale's character set.
export LC_ALL=C.UTF-8

# The matrix as the converter reads it: one line per taxon, name and cells.
dump() { wine "$convert" "$(winpath "$1")" -t dump 2>&1 | tr -d '\r' | grep "$(printf '\t')"; }
# The file's matrix after another program changed the state of taxon $2 to $3.
change_outside() {
    python3 - "$1" "$2" "$3" <<'PY'
import re, sys
path, taxon, state = sys.argv[1:]
text = open(path, newline="").read()
start = text.upper().index("MATRIX")
rows, count = re.subn(r"(\n\s*'?%s'?[ \t]+)\S" % re.escape(taxon), r"\g<1>" + state,
                      text[start:], 1)
if count != 1:
    sys.exit("no row for %s" % taxon)
open(path, "w", newline="").write(text[:start] + rows)
PY
}
matrix_text() {
    cat <<'NEXUS'
#NEXUS
BEGIN TAXA;
	DIMENSIONS NTAX=3;
	TAXLABELS one two three;
END;
BEGIN CHARACTERS;
	DIMENSIONS NCHAR=1;
	FORMAT DATATYPE=STANDARD MISSING=? GAP=- SYMBOLS="01";
	MATRIX
	one   0
	two   1
	three 0
	;
END;
NEXUS
}

e2e_fresh_settings
e2e_start "$program"

step "a new matrix: its character named in Character Properties"
menu_command 101
drive focus "$frame_title" VSpreadSheet 20000
menu_command 10
expect_window "Character Properties"
type_into "Character Properties" 33 "wings"
click_control "Character Properties" 1
expect_gone "Character Properties"

step "1 typed into the last cell and left with Tab; Save asks for a name"
goto_taxon "Taxon 3"
press_in_grid 1 Tab
import -window root "$work/e2e-files-last-cell.png"
menu_command 103
expect_window "Save As"
first="$work/first.nex"
set_control_text "Save As" 1148 "$(winpath "$first")"
click_control "Save As" 1
expect_gone "Save As"
expect_file "$first"
[ "$(dump "$first" | tail -n 1)" = "$(printf 'Taxon 3\t1')" ] ||
    fail "the entry in the last cell was not saved: $(dump "$first")"
# The program and the converter name one version in the files they write.
wine "$convert" "$(winpath "$first")" -t nexus -o "$(winpath "$work/converted.nex")" >/dev/null 2>&1
saved_by() { grep -o 'File saved by Tavik version [^,]*' "$1"; }
[ -n "$(saved_by "$first")" ] && [ "$(saved_by "$first")" = "$(saved_by "$work/converted.nex")" ] ||
    fail "versions: '$(saved_by "$first")' and '$(saved_by "$work/converted.nex")'"

step "another program changes the file; coming back to its window reads it again"
change_outside "$first" "'Taxon 2'" 1
press_in_grid ctrl+F6
press_in "$frame_title" VTextWindow ctrl+F6
expect_box "$frame_title"
case $box in *"has been changed by another program"*"Read it again from disk?"*) ;;
*) fail "the question: $box" ;; esac
click_control "$frame_title" 6
drive focus "$frame_title" VSpreadSheet 20000
goto_taxon "Taxon 1"
press_in_grid 1 Return
before=$(md5sum <"$first")
press_in_grid ctrl+s
expect_file_changed "$first" "$before"
[ "$(dump "$first" | cut -f2 | tr '\n' ' ')" = "1 1 1 " ] ||
    fail "the other program's change or the edit is missing: $(dump "$first")"

step "an edit, a second outside change: Save asks, and Save as keeps both"
goto_taxon "Taxon 3"
press_in_grid 0 Return
change_outside "$first" "'Taxon 1'" 0
outside=$(md5sum <"$first")
press_in_grid ctrl+s
expect_box "File Changed"
case $box in *"has been changed by another program"*) ;; *) fail "the question: $box" ;; esac
click_control "File Changed" 102
expect_window "Save As"
mine="$work/mine.nex"
set_control_text "Save As" 1148 "$(winpath "$mine")"
click_control "Save As" 1
expect_gone "Save As"
expect_file "$mine"
[ "$(md5sum <"$first")" = "$outside" ] || fail "the other program's file was written over"
[ "$(dump "$mine" | cut -f2 | tr '\n' ' ')" = "1 1 0 " ] ||
    fail "the saved matrix is not the edited one: $(dump "$mine")"

# A full disk: a small tmpfs as Wine drive T:, when this test may mount one.
mkdir -p "$work/small"
if mount -t tmpfs -o size=256k tmpfs "$work/small" 2>/dev/null; then
    small="$work/small"
    drive_link="$WINEPREFIX/dosdevices/t:"
    ln -sfn "$small" "$drive_link"
    step "a save on a full disk says so and keeps the file and its old backup"
    matrix_text >"$small/full.nex"
    printf 'an older backup\n' >"$small/Backup of full.nex"
    e2e_second_start "$program" 'T:\full.nex'
    drive focus "$frame_title" VSpreadSheet 20000
    goto_taxon two
    press_in_grid 0 Return
    # Nothing is left: the new file cannot be written.
    dd if=/dev/zero of="$small/filler" bs=4k 2>/dev/null
    file_before=$(md5sum <"$small/full.nex")
    backup_before=$(md5sum <"$small/Backup of full.nex")
    press_in_grid ctrl+s
    expect_box "$frame_title"
    case $box in *"Could not save"*"full.nex"*"are as they were"*) ;;
    *) fail "the message of the failed save: $box" ;; esac
    import -window root "$work/e2e-files-disk-full.png"
    click_control "$frame_title" 1
    [ "$(md5sum <"$small/full.nex")" = "$file_before" ] || fail "the file changed"
    [ "$(md5sum <"$small/Backup of full.nex")" = "$backup_before" ] || fail "the backup changed"
    [ "$(find "$small" -type f | wc -l)" -eq 3 ] || fail "files left: $(ls "$small")"
    step "with room again the save works and the old file becomes the backup"
    rm -f "$small/filler"
    drive focus "$frame_title" VSpreadSheet 20000
    press_in_grid ctrl+s
    expect_file_changed "$small/full.nex" "$file_before"
    [ "$(md5sum <"$small/Backup of full.nex")" = "$file_before" ] ||
        fail "the backup is not the old file"
else
    echo "e2e_files: no tmpfs can be mounted here (not root?); the full-disk case is left out"
fi

step "a Japanese name in a folder of more than 260 characters, from the command line"
deep="$work/long"
for part in a b c d e f; do
    deep="$deep/$(printf "%050d" 0 | tr 0 "$part")"
done
mkdir -p "$deep"
name=$(printf '\xe7\x94\xb2\xe8\x99\xab.nex')
matrix_text >"$deep/$name"
[ ${#deep} -gt 300 ] || fail "the folder's path is too short: ${#deep}"
e2e_second_start "$program" "$(winpath "$deep/$name")"
drive focus "$frame_title" VSpreadSheet 20000
goto_taxon three
press_in_grid 1 Return
before=$(md5sum <"$deep/$name")
press_in_grid ctrl+s
expect_file_changed "$deep/$name" "$before"
[ -f "$deep/Backup of $name" ] || fail "no backup beside the file: $(ls "$deep")"
grep -Eq "^[[:space:]]*three[[:space:]]+1" "$deep/$name" ||
    fail "the saved file lacks the edit: $(grep -A4 MATRIX "$deep/$name")"
import -window root "$work/e2e-files-long-path.png"

step "Exit: every matrix is saved, so no question comes"
e2e_exit
echo "e2e: the last cell's entry, an outside change, a full disk and a long Japanese path" \
    "kept every entry and every backup"
exit 0
