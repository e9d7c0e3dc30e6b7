#!/usr/bin/env bash
# Peak memory of tavik-convert on small hostile inputs (declared sizes the file does not
# hold, a device as DELTA input, long names) against the converter on an empty matrix, and
# the time to read a character set of every character of a wide matrix.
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
read -r base _ < <(peak "$data/empty.nex")
echo "Peak memory (KB) and exit status; x = over the converter on an empty matrix ($base KB)"
printf '%-44s %8s %10s %6s %6s\n' input bytes "peak KB" x status
for input in nchar.nex characters.nex ntax.nex taxa.ss more-taxa.ss rows.ss long-name.ss; do
    read -r kb status < <(peak "$data/$input")
    printf '%-44s %8s %10s %6.1f %6s\n' "$input" "$(stat -c %s "$data/$input")" "$kb" \
        "$(awk -v a="$kb" -v b="$base" 'BEGIN { print a / b }')" "$status"
done
read -r kb status < <(peak --delta /dev/zero "$delta/items" "$delta/specs")
printf '%-44s %8s %10s %6.1f %6s\n' "/dev/zero as DELTA characters" "-" "$kb" \
    "$(awk -v a="$kb" -v b="$base" 'BEGIN { print a / b }')" "$status"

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
