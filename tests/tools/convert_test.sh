#!/usr/bin/env bash
# Checks tavik-convert's command line: outputs, exit status and error messages.
#   convert_test.sh CONVERTER DATA_DIR
set -u
convert=$1
data=$2
# shellcheck source=convert_lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/convert_lib.sh"

expect "dump" 0 -- "$data/small_matrix.nex" -t dump
expect_text "dump" "$work/out" "$(printf 'ntax 3 nchar 4\nHomo sapiens\t0 1 (12) ?\nPan troglodytes\t1 - {01} 2\nGorilla\t2 2 1 0')"

expect "summary" 0 -- "$data/small_matrix.nex"
head -1 "$work/out" | grep -qx "ntax 3 nchar 4" || fail "summary: first line $(head -1 "$work/out")"
grep -qx "character sets: 1 (first)" "$work/out" || fail "summary: no character set line"

expect "output file" 0 -- "$data/small_matrix.nex" -t dump -o "$work/dump.txt"
[ -s "$work/out" ] && fail "output file: standard output not empty"
head -1 "$work/dump.txt" | grep -qx "ntax 3 nchar 4" || fail "output file: content"

expect "parse error" 1 -- "$data/parse_error_line3.nex"
# (A label that starts with a digit is read with repairs, which the last line says.)
expect_text "parse error" "$work/err" "$(printf '%s\n%s\n%s' \
    'Error: Expecting a taxon name, offending token = "b"' \
    "$data/parse_error_line3.nex:3:34: error 44 at \"b\": Expecting a taxon name" \
    'The file opens with repairs (tavik-convert --repair); the first: line 3, column 34: words that start with digits')"

# A file another program wrote: refused, with the hint that --repair reads it; read with
# repairs, the summary lists them and the block kept as it stood.
expect "repairable" 1 -- "$data/repairable.nex"
sed -n 3p "$work/err" | grep -qx "The file opens with repairs (tavik-convert --repair); the first: line 4, column 2: TITLE command kept (a save writes it later in the block)" ||
    fail "repairable: no hint: $(cat "$work/err")"
expect "repair" 0 -- --repair "$data/repairable.nex"
grep -qx "kept blocks: 1 (TREES)" "$work/out" || fail "repair: no kept block line"
grep -qx "repairs: 4" "$work/out" || fail "repair: no repairs line"
grep -qx "  line 14, column 6: digits not among the symbols read as states" "$work/out" ||
    fail "repair: $(cat "$work/out")"
expect "repair dump" 0 -- --repair "$data/repairable.nex" -t dump
expect_text "repair dump" "$work/out" "$(printf 'ntax 2 nchar 3\na\t0 1 2\nb\t3 ? -')"

# A block the strict reading cannot follow to its end is left out: a warning says so, and
# the summary lists it.
printf '#NEXUS\nBEGIN TAXA; DIMENSIONS NTAX=1; TAXLABELS a; END;\nBEGIN TREES; TREE t = (a);; END;\n' \
    >"$work/semicolons.nex"
expect "left out" 0 -- "$work/semicolons.nex"
grep -qx "left out: 1" "$work/out" || fail "left out: no summary line: $(cat "$work/out")"
grep -q "^$work/semicolons.nex: warning: The TREES block of line 3 could not be read to its end" \
    "$work/err" || fail "left out: no warning: $(cat "$work/err")"

expect "parse error output" 1 -- "$data/parse_error_line3.nex" -o "$work/none.txt"
[ -e "$work/none.txt" ] && fail "parse error output: a file was written"

expect "log" 1 -- --log "$data/parse_error_line3.nex"
head -1 "$work/err" | grep -qx "Open \"$data/parse_error_line3.nex\"" || fail "log: first line $(head -1 "$work/err")"
grep -qx "Entering TAXA block..." "$work/err" || fail "log: no block line"
[ "$(grep -c '^Error: ' "$work/err")" -eq 1 ] || fail "log: the error line must appear once"

expect "invalid file" 1 -- "$data/not_nexus.txt"
head -1 "$work/err" | grep -qx "Invalid file" || fail "invalid file: $(head -1 "$work/err")"

expect "missing file" 1 -- "$work/no-such-file.nex"
grep -q "cannot open" "$work/err" || fail "missing file: $(cat "$work/err")"

expect "no input" 2 --
grep -q "^usage: tavik-convert" "$work/err" || fail "no input: no usage text"
expect "unknown option" 2 -- --frobnicate "$data/small_matrix.nex"
expect "unknown type" 2 -- "$data/small_matrix.nex" -t pdf
expect "missing value" 2 -- "$data/small_matrix.nex" -t
expect "two inputs" 2 -- "$data/small_matrix.nex" "$data/small_matrix.nex"
# The matrix check: the report of the fixture, status 3 when it lists anything, 0 when not.
expect "check" 3 -- --check "$data/check_matrix.nex"
cmp -s "$work/out" "$data/check_matrix.txt" || fail "check: $(diff "$data/check_matrix.txt" "$work/out" | head -5)"
expect "check file" 3 -- --check "$data/check_matrix.nex" -o "$work/check.txt"
cmp -s "$work/check.txt" "$data/check_matrix.txt" || fail "check file: differs"
printf '#NEXUS\nBEGIN DATA; DIMENSIONS NTAX=4 NCHAR=2; FORMAT SYMBOLS="01";\nMATRIX a 00 b 01 c 10 d 11;\nEND;\n' >"$work/clean.nex"
expect "check clean" 0 -- --check "$work/clean.nex"
grep -qx "Duplicate rows: none" "$work/out" || fail "check clean: $(cat "$work/out")"
expect "check with type" 2 -- --check "$data/small_matrix.nex" -t dump
expect "check unreadable" 1 -- --check "$data/parse_error_line3.nex"

expect "help" 0 -- --help
grep -q "^usage: tavik-convert" "$work/out" || fail "help: no usage text on standard output"
# The README's converter section shows the --help text as it is, so that both say the same.
readme="$(dirname "${BASH_SOURCE[0]}")/../../README.md"
awk '/^## The converter$/ { section = 1 }
     section && /^```$/ { if (inside) exit; inside = 1; next }
     inside' "$readme" >"$work/readme-usage"
cmp -s "$work/out" "$work/readme-usage" ||
    fail "help: the README's converter block differs from --help: $(diff "$work/readme-usage" "$work/out" | head -5)"

convert_checks_done "all converter checks passed"
