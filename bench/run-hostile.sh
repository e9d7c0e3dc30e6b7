#!/usr/bin/env bash
# Peak memory of tavik-convert on small hostile inputs (declared sizes the file does not
# hold, a device as DELTA input, long names), on inputs read as streams (/dev/zero, a
# 100 MB comment from a file and through a pipe) against the converter on an empty
# matrix, and the time to read a character set of every character of a wide matrix.
#   bench/run-hostile.sh [BUILD_DIR]      (default build/native)
set -u
cd "$(dirname "$0")/.."
build=${1:-build/native}
convert="$build/tools/convert/tavik-convert"
[ -x "$convert" ] || { echo "build $build first (cmake --build --preset native)"; exit 1; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (Debian package time)"; exit 1; }
data=build/bench-hostile
mkdir -p "$data"
delta=tests/data/delta_small

printf '#NEXUS\nBEGIN TAXA; DIMENSIONS NTAX=1; TAXLABELS a; END;\n' >"$data/empty.nex"
printf '#NEXUS\nBEGIN DATA; DIMENSIONS NTAX=1 NCHAR=10000000; FORMAT SYMBOLS="01"; MATRIX a 01\n' >"$data/nchar.nex"
printf '#NEXUS\nBEGIN TAXA; DIMENSIONS NTAX=0; TAXLABELS ; END;\nBEGIN CHARACTERS; DIMENSIONS NCHAR=10000000; FORMAT SYMBOLS="01"; MATRIX ; END;\n' >"$data/characters.nex"
printf '#NEXUS\nBEGIN DATA; DIMENSIONS NTAX=50000000 NCHAR=2; FORMAT SYMBOLS="01"; MATRIX a 01\n' >"$data/ntax.nex"
printf 'xread\n0 10000000\n;\n' >"$data/taxa.ss"
printf 'xread\n0 100000000\n;\n' >"$data/more-taxa.ss"
printf 'xread\n1 10000000\na 0\n' >"$data/rows.ss"
python3 - "$data" <<'PY'
import sys
folder = sys.argv[1]
comment = "[" + "c" * 100000000 + "]\n"
open(folder + "/comment.nex", "w").write(
    "#NEXUS\n" + comment + "BEGIN TAXA; DIMENSIONS NTAX=1; TAXLABELS a; END;\n")
open(folder + "/long-name.ss", "w").write("xread\n1 2\n" + "h" * 100000 + " 0\nsecond 1\n;\n")
for n in (50000, 200000):
    open("%s/charset%d.nex" % (folder, n), "w").write(
        '#NEXUS\nBEGIN DATA; DIMENSIONS NTAX=1 NCHAR=%d; FORMAT SYMBOLS="01"; MATRIX a %s; END;\n'
        'BEGIN SETS; CHARSET x = 1-.; END;\n' % (n, "0" * n))
PY

peak() {  # ARGS...: prints "KB STATUS"
    /usr/bin/time -f '%M' -o "$data/time" "$convert" "$@" >/dev/null 2>&1
    local status=$?
    echo "$(tail -1 "$data/time") $status"
}
piped_peak() {  # FILE ARGS...: the same with FILE through a pipe as standard input
    local file=$1
    shift
    cat "$file" | /usr/bin/time -f '%M' -o "$data/time" "$convert" - "$@" >/dev/null 2>&1
    local status=$?
    echo "$(tail -1 "$data/time") $status"
}
row() {  # NAME BYTES KB STATUS
    printf '%-44s %8s %10s %6.1f %6s\n' "$1" "$2" "$3" \
        "$(awk -v a="$3" -v b="$base" 'BEGIN { print a / b }')" "$4"
}
read -r base _ < <(peak "$data/empty.nex")
echo "Peak memory (KB) and exit status; x = over the converter on an empty matrix ($base KB)"
printf '%-44s %8s %10s %6s %6s\n' input bytes "peak KB" x status
for input in nchar.nex characters.nex ntax.nex taxa.ss more-taxa.ss rows.ss long-name.ss; do
    read -r kb status < <(peak "$data/$input")
    printf '%-44s %8s %10s %6.1f %6s\n' "$input" "$(stat -c %s "$data/$input")" "$kb" \
        "$(awk -v a="$kb" -v b="$base" 'BEGIN { print a / b }')" "$status"
done
read -r kb status < <(peak --delta /dev/zero "$delta/items" "$delta/specs")
row "/dev/zero as DELTA characters" "-" "$kb" "$status"
# /dev/zero as the input: a converter that copies its input into memory would fill it,
# so this run is held to 2 GB and 20 seconds.
read -r kb status < <(ulimit -v 2097152; export convert; timeout 20 bash -c "$(declare -f peak); data=$data; peak /dev/zero")
row "/dev/zero (held to 2 GB, 20 s)" "-" "$kb" "$status"
comment_bytes=$(stat -c %s "$data/comment.nex")
read -r kb status < <(peak "$data/comment.nex")
row "100 MB comment, file" "$comment_bytes" "$kb" "$status"
read -r kb status < <(piped_peak "$data/comment.nex")
row "100 MB comment, through a pipe" "$comment_bytes" "$kb" "$status"

echo "CHARSET x = 1-. (seconds, best of 3)"
for n in 50000 200000; do
    best=
    for run in 1 2 3; do
        /usr/bin/time -f '%e' -o "$data/time" "$convert" "$data/charset$n.nex" >/dev/null 2>&1
        t=$(tail -1 "$data/time")
        if [ -z "$best" ] || awk -v a="$t" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$t; fi
    done
    printf '%8d characters %6ss\n' "$n" "$best"
done
