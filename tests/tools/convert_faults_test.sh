#!/usr/bin/env bash
# tavik-convert on hostile inputs and write faults: every failure is exit status 1 with a
# message naming the file (never an abort), inputs are read through pipes and FIFOs, and
# what -o names is written the way it is (link, mode, hard links, device, FIFO), never
# half. Usage: convert_faults_test.sh CONVERTER DATA_DIR [sanitized]
# (A sanitized converter reserves more address space than a memory limit allows, so the
# limits below are only set for an ordinary build.)
convert=$1
# Saved files carry the time of saving; a fixed one makes them comparable byte for byte.
export SOURCE_DATE_EPOCH=1797513112
data=$2
sanitized=${3:-}
. "$(dirname "$0")/convert_lib.sh"
small="$data/small_matrix.nex"
delta="$data/delta_small"

# Inputs written here, each with its exit status and a piece of its message. Memory is
# limited to 512 MB, so that a declared size that is allocated before the data shows as
# an abort (status 134) instead of a slow test; peak memory itself is measured by
# bench/run-hostile.sh.
printf '#NEXUS\nBEGIN DATA; DIMENSIONS NTAX=1 NCHAR=10000000; FORMAT SYMBOLS="01"; MATRIX a 01\n' \
    >"$work/nchar.nex"
printf '#NEXUS\nBEGIN TAXA; DIMENSIONS NTAX=0; TAXLABELS ; END;\nBEGIN CHARACTERS; DIMENSIONS NCHAR=10000000; FORMAT SYMBOLS="01"; MATRIX ; END;\n' \
    >"$work/characters.nex"
printf 'xread\n0 10000000\n;\n' >"$work/taxa.ss"
printf 'xread\n0 100000000\n;\n' >"$work/more-taxa.ss"
printf 'xread\n10000000 0\n;\n' >"$work/characters.ss"
printf 'xread\n2 2\na 0Q\nb 01\n;\n' >"$work/letter-q.ss"
mkdir "$work/folder"
while IFS='|' read -r name status message args; do
    # shellcheck disable=SC2086
    ([ "$sanitized" = sanitized ] || ulimit -v 524288; "$convert" $args >"$work/out" 2>"$work/err")
    rc=$?
    [ "$rc" -eq "$status" ] || fail "$name: exit status $rc, expected $status: $(cat "$work/err")"
    grep -qF -- "$message" "$work/err" || fail "$name: no [$message] in: $(cat "$work/err")"
done <<EOF
NCHAR beyond the file|1|nchar.nex:2:|$work/nchar.nex
characters without taxa|1|characters.nex:3:|$work/characters.nex
taxa without characters|1|expected the name of taxon 1|$work/taxa.ss
more taxa than a matrix holds|1|taxa.ss|$work/more-taxa.ss
characters without taxa in Hennig86|1|do not fit|$work/characters.ss
state Q|1|letter-q.ss:3:4: error 5|$work/letter-q.ss
folder as NEXUS input|1|$work/folder is a folder|$work/folder
folder as DELTA characters|1|$work/folder is a folder|--delta $work/folder $delta/items $delta/specs
device as DELTA characters|1|/dev/zero has a line longer than|--delta /dev/zero $delta/items $delta/specs
EOF

# A matrix that really needs more memory than there is: exit 1 naming the file.
if [ "$sanitized" != sanitized ]; then
    python3 -c "import sys; open(sys.argv[1], 'w').write('#NEXUS\nBEGIN DATA; DIMENSIONS NTAX=1 NCHAR=2000000; FORMAT SYMBOLS=\"01\"; MATRIX a ' + '0' * 2000000 + '; END;\n')" "$work/wide.nex"
    (ulimit -v 200000; "$convert" "$work/wide.nex" >"$work/out" 2>"$work/err")
    rc=$?
    [ "$rc" -eq 1 ] && grep -qF "wide.nex: not enough memory" "$work/err" ||
        fail "out of memory: exit status $rc: $(head -c 300 "$work/err")"
fi

# Names of any length are one taxon each.
long=$(head -c 2100 /dev/zero | tr '\0' a)
printf '#NEXUS\nBEGIN TAXA; DIMENSIONS NTAX=2; TAXLABELS %s b; END;\n' "$long" >"$work/long.nex"
expect "long label" 0 -- "$work/long.nex"
expect_line "long label" "$work/out" "ntax 2 nchar 0"
hennig=$(head -c 100000 /dev/zero | tr '\0' h)
printf 'xread\n1 2\n%s 0\nsecond 1\n;\n' "$hennig" >"$work/long.ss"
expect "long Hennig86 name" 0 -- "$work/long.ss" -t dump
expect_line "long Hennig86 name" "$work/out" "second	1"

# Unknown inside a set saves as a file that reads back with the same cells.
printf '#NEXUS\nBEGIN DATA; DIMENSIONS NTAX=1 NCHAR=3; FORMAT SYMBOLS="01"; MATRIX a (?){0-}(-); END;\n' \
    >"$work/sets.nex"
expect "unknown in sets" 0 -- "$work/sets.nex" -t nexus -o "$work/sets-saved.nex"
expect "unknown in sets read back" 0 -- "$work/sets-saved.nex" -t dump
expect_line "unknown in sets read back" "$work/out" "a	? 0 -"

# Standard input, /dev/stdin, a pipe and a FIFO.
cat "$small" | "$convert" - -t dump >"$work/piped" 2>"$work/err" || fail "pipe into -: $(cat "$work/err")"
"$convert" "$small" -t dump >"$work/direct"
cmp -s "$work/piped" "$work/direct" || fail "pipe into -: a different matrix"
cat "$small" | "$convert" /dev/stdin -t dump >"$work/piped" 2>"$work/err" || fail "pipe into /dev/stdin: $(cat "$work/err")"
cmp -s "$work/piped" "$work/direct" || fail "pipe into /dev/stdin: a different matrix"
printf 'xread\n2 2\na 01\nb 10\n;\n' | "$convert" - -t dump >"$work/out" 2>"$work/err" || fail "Hennig86 through a pipe: $(cat "$work/err")"
expect_line "Hennig86 through a pipe" "$work/out" "b	1 0"
mkfifo "$work/in.fifo"
cat "$small" >"$work/in.fifo" &
"$convert" "$work/in.fifo" -t dump >"$work/piped" 2>"$work/err" || fail "FIFO input: $(cat "$work/err")"
wait
cmp -s "$work/piped" "$work/direct" || fail "FIFO input: a different matrix"

# Inputs are read as streams: /dev/zero is refused at its head, and text of more than
# the memory allowed passes through a pipe (a long comment before a block, another inside
# one); a byte-order mark and lines ended by carriage returns alone read as usual.
( ([ "$sanitized" = sanitized ] || ulimit -v 524288); timeout 60 "$convert" /dev/zero >"$work/out" 2>"$work/err")
rc=$?
[ "$rc" -eq 1 ] && grep -qF "/dev/zero:1:1: not a NEXUS file" "$work/err" || fail "/dev/zero: exit status $rc: $(cat "$work/err")"
if [ "$sanitized" != sanitized ]; then
    comment() { printf '['; head -c 60000000 /dev/zero | tr '\0' c; printf ']\n'; }
    { printf '#NEXUS\n'; comment; printf 'BEGIN TAXA; '; comment; printf 'DIMENSIONS NTAX=1; TAXLABELS a; END;\n'; } |
        (ulimit -v 100000; "$convert" - >"$work/out" 2>"$work/err")
    rc=$?
    [ "$rc" -eq 0 ] && grep -qxF "ntax 1 nchar 0" "$work/out" || fail "long comments through a pipe: exit status $rc: $(head -c 300 "$work/err")"
fi
printf '\xEF\xBB\xBF#NEXUS\rBEGIN TAXA;\r  DIMENSIONS NTAX=x;\rEND;\r' >"$work/cr.nex"
expect "byte-order mark and CR lines" 1 -- "$work/cr.nex"
grep -qF "cr.nex:3:19: error" "$work/err" || fail "byte-order mark and CR lines: $(cat "$work/err")"

# Standard output that cannot be written.
"$convert" "$small" -t nexus >/dev/full 2>"$work/err"
[ $? -eq 1 ] && grep -q "cannot write to standard output" "$work/err" || fail "/dev/full: $(cat "$work/err")"

# What -o names: written through a link, mode and hard links kept, devices and FIFOs
# written directly, an unrelated *.tavik-tmp file left alone.
"$convert" "$small" -t nexus -o "$work/expected.nex"
echo old >"$work/real.nex"
ln -s real.nex "$work/link.nex"
expect "through a link" 0 -- "$small" -t nexus -o "$work/link.nex"
[ -L "$work/link.nex" ] || fail "through a link: the link was replaced"
cmp -s "$work/real.nex" "$work/expected.nex" || fail "through a link: the target was not written"
echo old >"$work/private.nex"
chmod 600 "$work/private.nex"
expect "mode" 0 -- "$small" -t nexus -o "$work/private.nex"
[ "$(stat -c %a "$work/private.nex")" = 600 ] || fail "mode: $(stat -c %a "$work/private.nex"), expected 600"
echo old >"$work/first.nex"
ln "$work/first.nex" "$work/second.nex"
expect "hard link" 0 -- "$small" -t nexus -o "$work/first.nex"
cmp -s "$work/second.nex" "$work/expected.nex" || fail "hard link: the other name still shows the old file"
expect "device" 0 -- "$small" -t nexus -o /dev/null
[ -c /dev/null ] || fail "device: /dev/null is no longer a device"
mkfifo "$work/out.fifo"
cat "$work/out.fifo" >"$work/from-fifo" &
expect "FIFO output" 0 -- "$small" -t nexus -o "$work/out.fifo"
wait
cmp -s "$work/from-fifo" "$work/expected.nex" || fail "FIFO output: not the whole text"
echo mine >"$work/out.nex.tavik-tmp"
expect "temporary name" 0 -- "$small" -t nexus -o "$work/out.nex"
expect_text "temporary name" "$work/out.nex.tavik-tmp" "mine"
leftovers=$(find "$work" -name '*.tavik-*' ! -name out.nex.tavik-tmp)
[ -z "$leftovers" ] || fail "temporary files left: $leftovers"

# A DELTA set without notes over one with notes: the old cnotes goes.
mkdir "$work/set"
echo "old notes" >"$work/set/cnotes"
expect "stale cnotes" 0 -- "$small" -t delta -o "$work/set"
[ -e "$work/set/cnotes" ] && fail "stale cnotes: still there"

# A writable file in a folder where the user may not make files is written in place.
if [ "$(id -u)" -eq 0 ] && id nobody >/dev/null 2>&1; then
    mkdir "$work/locked"
    echo old >"$work/locked/file.nex"
    chown nobody "$work/locked/file.nex"
    chmod 755 "$work/locked" "$work"
    # The input and the converter are copied into the work folder, since nobody may be
    # unable to reach the source and build trees (a clone in a private folder).
    cp "$small" "$work/input.nex"
    cp "$convert" "$work/tavik-convert"
    chmod 644 "$work/input.nex"
    chmod 755 "$work/tavik-convert"
    if setpriv --reuid=nobody --regid=nogroup --clear-groups "$work/tavik-convert" \
        "$work/input.nex" -t nexus -o "$work/locked/file.nex" 2>"$work/err"; then
        cmp -s "$work/locked/file.nex" "$work/expected.nex" || fail "read-only folder: not written"
    else
        fail "read-only folder: $(cat "$work/err")"
    fi
else
    echo "skipped: a writable file in a read-only folder (needs root to act as nobody)"
fi

# A filesystem that fills: the old file, and the old DELTA set, stay as they were.
if [ "$(id -u)" -eq 0 ] && mkdir "$work/tiny" && mount -t tmpfs -o size=64k tmpfs "$work/tiny" 2>/dev/null; then
    trap 'umount "$work/tiny" 2>/dev/null; rm -rf "$work"' EXIT
    big="$work/big.nex"
    python3 - "$big" <<'PY'
import sys
rows = "".join("t%d %s\n" % (t, "01" * 250) for t in range(300))
open(sys.argv[1], "w").write("#NEXUS\nBEGIN DATA; DIMENSIONS NTAX=300 NCHAR=500; FORMAT SYMBOLS=\"01\"; MATRIX\n%s;\nEND;\n" % rows)
PY
    echo old >"$work/tiny/out.nex"
    expect "full filesystem" 1 -- "$big" -t nexus -o "$work/tiny/out.nex"
    [ "$(head -c 10 "$work/tiny/out.nex")" = old ] || fail "full filesystem: the old file was changed"
    grep -q "out.nex" "$work/err" || fail "full filesystem: no file named in $(head -c 300 "$work/err")"
    mkdir "$work/tiny/set"
    for f in specs chars items cnotes; do echo "old $f" >"$work/tiny/set/$f"; done
    expect "full filesystem, DELTA set" 1 -- "$big" -t delta -o "$work/tiny/set"
    for f in specs chars items cnotes; do
        [ "$(head -c 20 "$work/tiny/set/$f")" = "old $f" ] || fail "full filesystem: DELTA $f was changed"
    done
    [ -z "$(ls -A "$work/tiny" | grep -v '^out.nex$' | grep -v '^set$')" ] || fail "full filesystem: left $(ls -A "$work/tiny")"
    umount "$work/tiny"
else
    echo "skipped: a full filesystem (needs root to mount a small tmpfs)"
fi

convert_checks_done "hostile inputs and write faults: all checks passed"
