#!/usr/bin/env bash
# Times the thumbnail of a 4,000 x 3,000 JPEG (read, scaled, made a bitmap, as the picture
# frames do) against the imaging component decoding it alone, under Wine in a session of
# its own.
#   bench/run-thumbnail.sh [BUILD_DIR] [REPETITIONS]     (default build/windows, 7)
set -u
# shellcheck source=bench/bench-lib.sh
. "$(dirname "$0")/bench-lib.sh"
build=${1:-$here/build/windows}
repetitions=${2:-7}
program="$build/bench/pictures/thumbnail_bench.exe"
[ -f "$program" ] || { echo "no $program; build the tree first" >&2; exit 1; }
mkdir -p "$data"
picture="$data/photo-4000x3000.jpg"
[ -s "$picture" ] ||
    convert -size 4000x3000 gradient:'#204060-#e0c080' -attenuate 0.4 +noise Gaussian \
        -quality 90 "$picture" || exit 1
start_wine_session "$build/bench-thumbnail" --quiet
wine "$program" "$(winpath "$picture")" "$repetitions"
