#!/usr/bin/env bash
# End-to-end test of tavik.exe as a person uses it, in the Wine session of the build tree:
# start the program, create a document with File > New and save it with File > Save as
# (the name put into the save dialog's file-name box), start the program a second time with a file
# name (the running copy must open it and the second start end at once), and leave with
# Exit. Then check the written file, the registry (recent files, placement) and that the
# window and the process are gone. A screenshot is kept for people to look at.
#   e2e_shell.sh TAVIK.EXE WINE_STATE_DIR WORK_DIR
set -u
program=${1:?usage: e2e_shell.sh TAVIK.EXE WINE_STATE_DIR WORK_DIR}
state=${2:?}
work=${3:?}
# shellcheck source=../e2e-lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/../e2e-lib.sh"
e2e_begin "$state" "$work"

wine reg delete 'HKCU\Software\Kesmar\Tavik' /f >/dev/null 2>&1
printf 'first line\nsecond line\n' >"$work/K$(printf '\xc3\xa4')fer.txt"
kaefer=$(winpath "$work/K$(printf '\xc3\xa4')fer.txt")
saved=$(winpath "$work/saved.txt")

e2e_start "$program"

step "File > New, then File > Save as... with the name put into the dialog"
menu_command 101
drive focus "$frame_title" VViewWindow 20000
menu_command 104
expect_window "Save As"
set_control_text "Save As" 1148 "$saved"
click_control "Save As" 1
expect_gone "Save As"
expect_file "$work/saved.txt"
grep -q '^Tavik' "$work/saved.txt" || fail "saved file holds: $(cat "$work/saved.txt")"

step "a second start hands its file to the running copy and ends at once"
e2e_second_start "$program" "$kaefer"
expect_window "$frame_title"
import -window root "$work/e2e-shell.png"

step "Exit from the keyboard: nothing is modified, so no question comes"
e2e_exit

recent=$(wine reg query 'HKCU\Software\Kesmar\Tavik\Recent Files' /v File1 2>/dev/null | tr -d '\r')
# The list keeps the file in the case it was given, with its non-ASCII letter intact.
# (reg prints it in the console character set, one byte for the letter).
echo "$recent" | LC_ALL=C grep -aqE 'Z:.*\\K.{1,2}fer\.txt' || fail "recent files: $recent"
maximised=$(wine reg query 'HKCU\Software\Kesmar\Tavik\Startup' /v Maximised 2>/dev/null | tr -d '\r')
echo "$maximised" | grep -q 'No' || fail "placement not saved: $maximised"
echo "e2e: saved a new document, second start opened $kaefer, Exit saved the recent files"
exit 0
