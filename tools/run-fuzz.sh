#!/usr/bin/env bash
# Runs every libFuzzer target of the asan tree for SECONDS each (default 120), seeded from
# the shared corpus when it is there. Fails when a target finds a crash.
set -u
cd "$(dirname "$0")/.."
seconds=${1:-120}
tree=build/asan/fuzz
targets=()
for t in "$tree"/fuzz-*; do [ -x "$t" ] && targets+=("$t"); done
[ ${#targets[@]} -eq 0 ] && { echo "run-fuzz: no fuzz targets in $tree (build the asan preset)"; exit 1; }
share=$seconds
status=0
for target in "${targets[@]}"; do
    name=$(basename "$target")
    kind=${name#fuzz-}
    work="build/asan/fuzz-work/$kind"
    mkdir -p "$work/corpus" "$work/artifacts"
    seeds=("fuzz/seeds/$kind")               # the kept regression inputs
    if [ -d "$tree/$kind-seeds" ]; then
        seeds+=("$tree/$kind-seeds")       # inputs the build assembled from the corpus
    elif [ -d "../shared/corpus/$kind" ]; then
        seeds+=("../shared/corpus/$kind")
    fi
    echo "=== $name for ${share}s"
    if ! "$target" -max_total_time="$share" -max_len=16384 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
            -artifact_prefix="$work/artifacts/" "$work/corpus" "${seeds[@]}" >"$work/log" 2>&1; then
        echo "$name found a fault:"; tail -40 "$work/log"; status=1
    else
        grep -E "DONE|stat::number_of_executed_units|stat::peak_rss_mb" "$work/log"
    fi
done
exit $status
