#!/usr/bin/env bash
# Measures the writers and the DELTA import:
#   * on the three standard matrices (100x1000, 300x3000, 1000x10000, rich variant of
#     bench/gen_matrix.py): the time to write NEXUS, Hennig86, HTML, RTF, the plain table
#     and the DELTA set, each against the raw scan floor (every byte of the matrix's NEXUS
#     file through an ifstream's stream buffer, the loop of scan-floor, timed in the same
#     process);
#   * the DELTA import of generated sets of 250, 500, 1000 and 2000 items by 300 characters
#     (bench/gen_delta.py): the time should grow with the size of the files, not faster.
# Times are the best of several runs.
#   bench/run-formats.sh [BUILD_DIR]      (default build/native)
set -u
cd "$(dirname "$0")/.."
build=${1:-build/native}
bench="$build/bench/bench-formats"
[ -x "$bench" ] || { echo "build $build first (cmake --build --preset native)"; exit 1; }
data=build/bench-formats
mkdir -p "$data/out"

echo "Writers (seconds; x floor = the writer's time over the time to scan the input file)"
printf '%-11s %9s' matrix "floor s"
for w in nexus hennig86 html rtf table delta; do printf ' %19s' "$w"; done
printf '\n'
for size in 100x1000 300x3000 1000x10000; do
    ntax=${size%x*}
    nchar=${size#*x}
    file="$data/m$size.nex"
    [ -s "$file" ] || /usr/bin/python3 bench/gen_matrix.py "$ntax" "$nchar" "$file"
    runs=5
    [ "$size" = 1000x10000 ] && runs=3
    read -r _ floor _ < <("$bench" scan "$file" 7)
    printf '%-11s %9.5f' "$size" "$floor"
    while read -r name seconds bytes; do
        awk -v s="$seconds" -v f="$floor" -v b="$bytes" \
            'BEGIN{printf " %7.4f %5.1fx %4.0fMB", s, s / f, b / 1048576}'
    done < <("$bench" write "$file" "$data/out" "$runs")
    printf '\n'
done

echo
echo "DELTA import of generated sets, 300 characters (every fifth a text character)"
printf '%-7s %10s %10s %10s %12s\n' items "files MB" "seconds" "s per MB" "vs 250 items"
first=""
for items in 250 500 1000 2000; do
    set="$data/delta$items"
    [ -s "$set/items" ] || /usr/bin/python3 bench/gen_delta.py "$items" 300 "$set"
    bytes=$(cat "$set/chars" "$set/items" "$set/specs" | wc -c)
    read -r _ seconds _ _ < <("$bench" delta "$set/chars" "$set/items" "$set/specs" 5)
    [ -z "$first" ] && first=$seconds
    awk -v i="$items" -v b="$bytes" -v s="$seconds" -v f="$first" \
        'BEGIN{printf "%-7d %10.2f %10.4f %10.4f %11.2fx\n", i, b / 1048576, s, s / (b / 1048576), s / f}'
done
