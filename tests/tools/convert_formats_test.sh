#!/usr/bin/env bash
# Checks tavik-convert's interchange formats: Hennig86 and DELTA input, the nexus,
# hennig86, delta, html, rtf and table outputs with their options, import failures and
# that a failed run leaves no output behind.
#   convert_formats_test.sh CONVERTER DATA_DIR
set -u
convert=$1
data=$2
# shellcheck source=convert_lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/convert_lib.sh"
export SOURCE_DATE_EPOCH=0
delta="$data/delta_small"

# NEXUS out: the heading carries the version and SOURCE_DATE_EPOCH's time; what is
# written reads back and writes again to the same bytes.
expect "nexus" 0 -- "$data/small_matrix.nex" -t nexus -o "$work/a.nex"
sed -n 3p "$work/a.nex" | grep -qE '^\[ File saved by Tavik version [0-9.]+, Thu Jan  1 00:00:00 1970 \]$' \
    || fail "nexus: heading $(sed -n 3p "$work/a.nex")"
expect "nexus again" 0 -- "$work/a.nex" -t nexus -o "$work/b.nex"
cmp -s "$work/a.nex" "$work/b.nex" || fail "nexus: a second save differs"
expect_line "nexus sets" "$work/a.nex" "$(printf '\tCHARSET first = 1-2;')"

# Hennig86 out, with and without brackets.
expect "hennig86" 0 -- "$data/small_matrix.nex" -t hennig86
expect_text "hennig86" "$work/out" "$(printf "xread\n'Exported from Tavik'\n4 3\nHomo_sapiens\n01[12]?\nPan_troglodytes\n1-[01]2\nGorilla\n2210\n;\nccode [-.;\nproc/;")"
expect "hennig86 missing" 0 -- "$data/small_matrix.nex" -t hennig86 --missing-polymorphisms
expect_line "hennig86 missing" "$work/out" "01??"

# Hennig86 in: found by its first word (any case).
expect "hennig86 input" 0 -- "$data/hennig86_small.ss" -t dump
expect_text "hennig86 input" "$work/out" "$(printf 'ntax 3 nchar 4\nHomo_sapiens\t0 1 (12) ?\nPan troglodytes\t1 - {01} 2\nGorilla\t2 2 1 0')"
expect "hennig86 failure" 1 -- "$data/hennig86_bad_symbol.ss" -t nexus -o "$work/never.nex"
expect_text "hennig86 failure" "$work/err" "$(printf '%s\n%s' 'Error importing file' \
    "$data/hennig86_bad_symbol.ss:4:4: error 53: taxon \"b\", character 2: x<-- invalid symbol")"
[ -e "$work/never.nex" ] && fail "hennig86 failure: an output file was written"
# A TNT file: its setting commands and the mark of its data block are passed over, and
# rows past the declared count are read; standard error says so.
printf 'nstates 8;\nxread\n2 2\n&[num]\na 01\nb 10\nc 11\n;\nproc/;\n' >"$work/tnt.tnt"
expect "tnt input" 0 -- "$work/tnt.tnt" -t dump
expect_line "tnt input" "$work/out" "$(printf 'c\t1 1')"
expect_text "tnt input" "$work/err" "$(printf '%s\n%s\n%s' \
    'Warning: the TNT commands before xread are passed over (nstates)' \
    'Warning: the TNT data block mark "&" of line 4 is passed over' \
    'Warning: xread declares 2 taxa, but the matrix has 3 rows (the first past the count on line 7): all of them are read')"
printf 'nstates 8;\nmxram 20;\n' >"$work/script.tnt"
expect "tnt script without a matrix" 1 -- "$work/script.tnt"
grep -qF "script.tnt:1:1: not a NEXUS file" "$work/err" || fail "tnt script: $(cat "$work/err")"

# DELTA in, with and without the notes file.
expect "delta input" 0 -- --delta "$delta/chars" "$delta/items" "$delta/specs" -t dump
expect_text "delta input" "$work/out" "$(printf 'ntax 3 nchar 4\nAlpha\t0 2 1 ?\nBeta gamma \t1 (01) 0 1\nDelta\t? - ? (01)')"
expect "delta input with notes" 0 -- --delta "$delta/chars" "$delta/items" "$delta/specs" "$work/no-notes" -t dump
expect "delta failure" 1 -- --delta "$delta/chars" "$delta/items" "$delta/items"
expect_text "delta failure" "$work/err" "$(printf '%s\n%s\n%s' 'Error = -2' 'Read 3 of 3 taxa' \
    "$delta/items: error -2: the specifications file has no *CHARACTER TYPES directive")"
expect "delta missing file" 1 -- --delta "$work/none" "$delta/items" "$delta/specs"
grep -q "the characters file cannot be opened" "$work/err" || fail "delta missing file: $(cat "$work/err")"

# DELTA out: the three files, and the notes file only when a character has a note.
expect "delta output" 0 -- "$data/small_matrix.nex" -t delta -o "$work/set"
for f in specs chars items; do [ -s "$work/set/$f" ] || fail "delta output: no $f"; done
[ -e "$work/set/cnotes" ] && fail "delta output: cnotes without character notes"
ls "$work/set" | grep -q tavik-tmp && fail "delta output: temporary files left"
# DELTA has no uncertainty of its own: {01} comes back as the polymorphism (01).
expect "delta round trip" 0 -- --delta "$work/set/chars" "$work/set/items" "$work/set/specs" -t dump
expect_text "delta round trip" "$work/out" "$(printf 'ntax 3 nchar 4\nHomo sapiens\t0 1 (12) ?\nPan troglodytes\t1 - (01) 2\nGorilla\t2 2 1 0')"
expect "delta notes" 0 -- --delta "$delta/chars" "$delta/items" "$delta/specs" -t delta -o "$work/set"
expect_line "delta notes" "$work/set/cnotes" "#1. of adults"
expect "delta needs a folder" 2 -- "$data/small_matrix.nex" -t delta

# The reports and their options.
expect "html" 0 -- "$data/small_matrix.nex" -t html
expect_line "html" "$work/out" "<TD>Homo sapiens</TD>"
expect_line "html" "$work/out" "<TD>0</TD><TD>1</TD><TD>1+2</TD><TD>?</TD>"
expect "rtf" 0 -- "$delta/../small_matrix.nex" -t rtf
expect_line "rtf" "$work/out" '\b 1.\plain\f0\fs24 \tab \par '
expect "rtf paragraph" 0 -- --delta "$delta/chars" "$delta/items" "$delta/specs" -t rtf --layout paragraph
grep -q '\\i Wings \\plain\\f0\\fs24 :' "$work/out" || fail "rtf paragraph: $(cat "$work/out")"
grep -q 'of adults' "$work/out" || fail "rtf paragraph: the note is missing"
expect "rtf no notes" 0 -- --delta "$delta/chars" "$delta/items" "$delta/specs" -t rtf --no-notes
grep -q 'of adults' "$work/out" && fail "rtf no notes: a note was written"
expect "table" 0 -- "$data/small_matrix.nex" -t table --separator blank --no-titles
expect_text "table" "$work/out" "$(printf 'Homo sapiens 0 1 ? ? \nPan troglodytes 1 - ? 2 \nGorilla 2 2 1 0 ')"
expect "table tabs" 0 -- "$data/small_matrix.nex" -t table
head -1 "$work/out" | grep -qx "$(printf '\t1\t2\t3\t4')" || fail "table tabs: $(head -1 "$work/out")"
expect "bad layout" 2 -- "$data/small_matrix.nex" -t rtf --layout wide
expect "bad separator" 2 -- "$data/small_matrix.nex" -t table --separator comma
expect "delta and input" 2 -- "$data/small_matrix.nex" --delta "$delta/chars" "$delta/items" "$delta/specs"
expect "delta too few" 2 -- --delta "$delta/chars" "$delta/items"

# A failed run leaves an existing output file as it was, and no temporary file.
echo "keep me" >"$work/kept.txt"
expect "failure keeps output" 1 -- "$data/hennig86_bad_symbol.ss" -t table -o "$work/kept.txt"
expect_text "failure keeps output" "$work/kept.txt" "keep me"
expect "replace output" 0 -- "$data/small_matrix.nex" -t table -o "$work/kept.txt"
head -1 "$work/kept.txt" | grep -qx "$(printf '\t1\t2\t3\t4')" || fail "replace output: $(head -1 "$work/kept.txt")"
ls "$work" | grep -q tavik-tmp && fail "temporary files left in $work"

convert_checks_done "all converter format checks passed"
