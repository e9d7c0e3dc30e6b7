#!/usr/bin/env bash
# Measures Find over every cell of a 1,000 x 10,000 matrix (by rows and by columns), the
# taxon-name search and the matrix check, each against one plain pass reading every cell
# (best of several rounds, in the same run).
#   bench/run-find.sh [BUILD_DIR [RUNS]]      (default build/native, 5)
set -u
cd "$(dirname "$0")/.."
build=${1:-build/native}
bench="$build/bench/bench-find"
[ -x "$bench" ] || { echo "build $build first (cmake --build --preset native)"; exit 1; }
"$bench" 1000 10000 "${2:-5}"
