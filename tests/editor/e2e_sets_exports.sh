#!/usr/bin/env bash
# End-to-end test of the sets, PAUP block and export commands on tavik.exe, driven from the
# keyboard as a person would: make a character set (ADD, Rename, Edit Set with one member),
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
wine reg delete 'HKCU\Software\Kesmar\Tavik' /f >/dev/null 2>&1
for value in Left:0 Top:0 Width:1000 Height:760; do
    wine reg add 'HKCU\Software\Kesmar\Tavik\Startup' /v "${value%%:*}" /t REG_DWORD \
        /d "${value#*:}" /f >/dev/null 2>&1
done
e2e_start "$program" "$(winpath "$matrix")"
sleep 2
# A cell of the small matrix, near the grid's top left.
xdotool mousemove 162 151 click 1
sleep 0.5

# Sets > Characters: ADD, Rename it "e2eset", Edit Set: the first character in, OK; Close.
# "&Style" comes before "&Sets": Alt+S opens Style, two steps right is Sets.
xdotool key alt+s
sleep 0.5
xdotool key Right Right
sleep 0.5
xdotool key Return
wait_window "Character Sets" 50 || fail "no Character Sets dialog"
sleep 0.3
xdotool key Tab space
sleep 0.3
xdotool key alt+r
wait_window "Rename Set" 50 || fail "no Rename Set dialog"
sleep 0.3
xdotool type -- "e2eset"
xdotool key Return
gone_window "Rename Set" 50 || fail "Rename Set stayed"
sleep 0.3
xdotool key alt+e
wait_window "Edit Set" 50 || fail "no Edit Set dialog"
sleep 0.3
# The set is empty: from the "In set" list the next enabled button is LEFT_ARROW, and the
# first line on the right is selected. Then a click on OK (bottom right of the dialog).
xdotool key Tab space
sleep 0.3
eval "$(xdotool getwindowgeometry --shell "$(xdotool search --name '^Edit Set$' | head -n 1)")"
xdotool mousemove $((X + WIDTH - 125)) $((Y + HEIGHT - 24)) click 1
gone_window "Edit Set" 50 || fail "Edit Set stayed"
sleep 0.3
xdotool key Return
gone_window "Character Sets" 50 || fail "Character Sets stayed"

# Block > PAUP: two more lines after the stored ones.
xdotool key alt+b
sleep 0.5
xdotool key Return
wait_window "PAUP Block" 50 || fail "no PAUP Block dialog"
sleep 0.3
xdotool key ctrl+End
xdotool type --delay 5 -- "set maxtrees=100;"
xdotool key Return
xdotool type --delay 5 -- "hsearch addseq=random nreps=10;"
xdotool key Tab space
gone_window "PAUP Block" 50 || fail "PAUP Block stayed"

# File > Export > Hennig86 (the matrix has polymorphisms: the Hennig86 form).
xdotool key alt+f
sleep 0.5
xdotool key e h
wait_window "Save file as:" 50 || fail "no Hennig86 save dialog"
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 5 -- "$(winpath "$work/primates.ss")"
xdotool key Return
wait_window "Polymorphic Taxa Found" 50 || fail "no polymorphism dialog"
sleep 0.3
xdotool key Return
for _ in $(seq 50); do [ -f "$work/primates.ss" ] && break; sleep 0.1; done
[ -f "$work/primates.ss" ] || fail "no Hennig86 file"

# Ctrl+D: the characters, items and specs files.
mkdir -p "$work/delta"
xdotool key ctrl+d
wait_window "Export to DELTA" 50 || fail "no DELTA dialog"
sleep 0.3
for file in chars items specs; do
    case $file in
        chars) title="Save characters as:" ;;
        items) title="Save taxa as:" ;;
        specs) title="Save specifications as:" ;;
    esac
    xdotool key space
    wait_window "$title" 50 || fail "no dialog \"$title\""
    sleep 0.3
    xdotool key ctrl+a
    xdotool type --delay 5 -- "$(winpath "$work/delta/$file")"
    xdotool key Return
    gone_window "$title" 50 || fail "\"$title\" stayed"
    sleep 0.3
    [ "$file" != specs ] && xdotool key Tab
done
xdotool key Return
for _ in $(seq 50); do [ -f "$work/delta/items" ] && break; sleep 0.1; done
[ -f "$work/delta/items" ] || fail "no DELTA items file"
import -window root "$work/e2e-exported.png"

# Save, then Exit without a question.
xdotool key ctrl+s
for _ in $(seq 50); do [ -f "$work/Backup of primates.nex" ] && break; sleep 0.1; done
[ -f "$work/Backup of primates.nex" ] || fail "File > Save made no backup"
sleep 0.5
e2e_exit

saved=$(convert_out "$(winpath "$matrix")" -t nexus)
echo "$saved" | grep -q "CHARSET e2eset = 1;" || fail "the new set is not in the saved file: $saved"
echo "$saved" | grep -q "CHARSET first = 1 2;" || fail "the old set is lost: $saved"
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
