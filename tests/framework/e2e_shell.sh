#!/usr/bin/env bash
# End-to-end test of tavik.exe as a person uses it, in the Wine session of the build tree:
# start the program, create a document with File > New and save it with File > Save as
# (typing the name into the save dialog), start the program a second time with a file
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
sleep 0.5
frame=$(xdotool search --name '^Tavik$' | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$frame")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
sleep 0.3

# File > New, then File > Save as... with the name typed into the dialog. A busy machine
# may drop a key while a menu opens, so the two commands are tried up to three times.
menu() {
    xdotool key alt+f
    sleep 0.5
    xdotool key "$1"
    sleep 0.7
}
dialog=
for attempt in 1 2 3; do
    menu n
    menu a
    if wait_window 'Save As' 50; then
        dialog=yes
        break
    fi
    xdotool key Escape Escape
    sleep 0.5
done
[ -n "$dialog" ] || fail "no save dialog"
sleep 0.5
xdotool type --delay 20 "$saved"
xdotool key Return
for _ in $(seq 50); do [ -s "$work/saved.txt" ] && break; sleep 0.1; done
[ -s "$work/saved.txt" ] || fail "File > Save as wrote no file"
grep -q '^Tavik' "$work/saved.txt" || fail "saved file holds: $(cat "$work/saved.txt")"

# A second start hands its file to the running copy and ends at once.
e2e_second_start "$program" "$kaefer"
sleep 1
import -window root "$work/e2e-shell.png"

# Exit from the keyboard: nothing is modified, so no question comes.
e2e_exit

recent=$(wine reg query 'HKCU\Software\Kesmar\Tavik\Recent Files' /v File1 2>/dev/null | tr -d '\r')
# The list keeps the file in lower case, with its non-ASCII letter intact.
# (reg prints it in the console character set, one byte for the letter).
echo "$recent" | LC_ALL=C grep -aqE 'z:.*\\k.{1,2}fer\.txt' || fail "recent files: $recent"
maximised=$(wine reg query 'HKCU\Software\Kesmar\Tavik\Startup' /v Maximised 2>/dev/null | tr -d '\r')
echo "$maximised" | grep -q 'No' || fail "placement not saved: $maximised"
echo "e2e: saved a new document, second start opened $kaefer, Exit saved the recent files"
exit 0
