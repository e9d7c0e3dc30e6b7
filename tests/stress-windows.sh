#!/usr/bin/env bash
# Runs the Windows trees' whole test suites under the timing a busy desktop gives: ROUNDS
# rounds (default 3), each from new Wine prefixes, with the 32- and 64-bit suites running at
# the same time (two Wine sessions, each with its own virtual display and prefix) while
# stress-ng keeps every core busy. Prints, per round and tree, how many tests passed, which
# failed and the longest test, and a summary; exits 1 when any run failed.
#   tests/stress-windows.sh [ROUNDS]
# Both trees are configured and built first. The logs stay in build/stress/.
# To run a fresh clone pinned to two cores: taskset -c 0,1 tests/stress-windows.sh 1
set -u
cd "$(dirname "$0")/.."
rounds=${1:-3}
trees=(windows windows64)
logs=build/stress
if ! command -v stress-ng >/dev/null 2>&1; then
    echo "stress-windows: needs stress-ng (apt-get install stress-ng)" >&2
    exit 1
fi
mkdir -p "$logs"
for tree in "${trees[@]}"; do
    { cmake --preset "$tree" >/dev/null && cmake --build --preset "$tree" >/dev/null; } ||
        { echo "stress-windows: the $tree tree does not build" >&2; exit 1; }
done

# The cores this script may use (all of them, or those taskset allows).
cores=$(nproc)
failures=0
for round in $(seq "$rounds"); do
    # New prefixes: the sessions' first test builds them again.
    for tree in "${trees[@]}"; do
        rm -rf "build/$tree/wine-session/prefix"
    done
    stress-ng --cpu "$cores" --timeout 0 >/dev/null 2>&1 &
    load=$!
    pids=()
    for tree in "${trees[@]}"; do
        ctest --preset "$tree" >"$logs/round$round-$tree.log" 2>&1 &
        pids+=($!)
    done
    for k in "${!trees[@]}"; do
        wait "${pids[$k]}"
        status=$?
        tree=${trees[$k]}
        log="$logs/round$round-$tree.log"
        passed=$(grep -c ' Passed ' "$log")
        failed=$(grep -E '\*\*\*(Failed|Timeout|Exception)' "$log" |
            sed -E 's/.*#[0-9]+: ([^ ]+).*/\1/' | tr '\n' ' ')
        longest=$(grep -E 'Test +#[0-9]+: ' "$log" |
            sed -E 's/.*#[0-9]+: ([^ ]+) .* ([0-9.]+) sec$/\2 \1/' | sort -n | tail -n 1)
        line="round $round, $tree: $passed passed${failed:+, failed: $failed}, longest:"
        line="$line ${longest#* } ${longest%% *} s"
        [ "$status" -eq 0 ] || failures=$((failures + 1))
        echo "$line"
    done
    kill "$load" 2>/dev/null
    wait "$load" 2>/dev/null
done
echo "stress-windows: $rounds rounds of ${#trees[@]} trees on $cores loaded cores, $failures failed runs"
[ "$failures" -eq 0 ]
