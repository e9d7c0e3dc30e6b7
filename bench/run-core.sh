#!/usr/bin/env bash
# Measures loading the standard matrices: tavik-convert's summary against the floor (every
# byte through an ifstream's stream buffer) and, on the plain variant, against Biopython's
# and DendroPy's NEXUS readers. Prints wall times (best of several runs), peak memory and
# the ratios.
#   bench/run-core.sh [--no-peers] [BUILD_DIR]      (default build/native)
set -u
# shellcheck source=bench/bench-lib.sh
. "$(dirname "$0")/bench-lib.sh"
cd "$here" || exit 1
peers=1
[ "${1:-}" = "--no-peers" ] && { peers=0; shift; }
build=${1:-build/native}
convert="$build/tools/convert/tavik-convert"
floor="$build/bench/scan-floor"
[ -x "$convert" ] && [ -x "$floor" ] || { echo "build $build first (cmake --build --preset native)"; exit 1; }
mkdir -p "$data"

# More precise timing for fast commands: the best of hyperfine's runs (the machine may be busy).
fast_time() {
    hyperfine -N -w 2 -r 10 --export-json "$data/hf.json" "$*" >/dev/null 2>&1 &&
        python3 -c "import json;print('%.4f' % json.load(open('$data/hf.json'))['results'][0]['min'])"
}

printf '%-22s %10s %10s %8s %10s %9s %10s %10s\n' matrix "ours s" "floor s" "x floor" "peak MB" "B/cell" \
    "dendropy" "biopython"
for size in 100x1000 300x3000 1000x10000; do
    ntax=${size%x*}
    nchar=${size#*x}
    cells=$((ntax * nchar))
    for variant in rich plain; do
        file="$data/m$size.$variant.nex"
        flag=""
        [ "$variant" = plain ] && flag=--plain
        [ -s "$file" ] || /usr/bin/python3 bench/gen_matrix.py "$ntax" "$nchar" "$file" $flag
        ours=$(fast_time "$convert" "$file" -t summary)
        read -r _ peak < <(best_of 3 "$convert" "$file" -t summary)
        base=$(fast_time "$floor" "$file")
        dendropy="-"
        biopython="-"
        if [ "$variant" = plain ] && [ "$peers" = 1 ]; then
            read -r d_s d_kb < <(best_of 1 /usr/bin/python3 bench/peer_load.py dendropy "$file")
            read -r b_s b_kb < <(best_of 1 /usr/bin/python3 bench/peer_load.py biopython "$file")
            dendropy=$(awk "BEGIN{printf \"%.1fx %dMB\", $d_s/$ours, $d_kb/1024}")
            biopython=$(awk "BEGIN{printf \"%.1fx %dMB\", $b_s/$ours, $b_kb/1024}")
        fi
        awk -v m="$size $variant" -v o="$ours" -v f="$base" -v p="$peak" -v c="$cells" -v d="$dendropy" -v b="$biopython" \
            'BEGIN{printf "%-22s %10.4f %10.4f %8.1f %10.1f %9.1f %10s %10s\n", m, o, f, o/f, p/1024, p*1024/c, d, b}'
    done
done
echo "(dendropy and biopython columns: how many times longer the reader took than tavik-convert, and its peak memory)"
