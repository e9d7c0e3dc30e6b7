#!/usr/bin/env bash
# Renders the PostScript of the window tests' multi-page job with ghostscript and checks
# that each page has ink where the test view drew that page's square (a quarter of the
# printable width further right on each page) and none where the other pages' squares go.
#   print_render_check.sh JOB.ps PAGES
set -eu
job=${1:?usage: print_render_check.sh JOB.ps PAGES}
pages=${2:?}
[ -s "$job" ] || { echo "no print job at $job"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pnggray -r50 -sOutputFile="$work/page-%d.png" "$job"
count=$(ls "$work"/page-*.png | wc -l)
[ "$count" -eq "$pages" ] || { echo "expected $pages pages, rendered $count"; exit 1; }
# Mean brightness (0 black .. 1 white) of a box given in pixels: x y width height.
mean() { convert "$1" -crop "$4x$5+$2+$3" +repage -format '%[fx:mean]' info:; }
failed=0
for page in $(seq 1 "$pages"); do
    png="$work/page-$page.png"
    width=$(identify -format '%w' "$png")
    height=$(identify -format '%h' "$png")
    # The printable area is the sheet less one inch (50 pixels at 50 dpi) on every side.
    inner_w=$((width - 100))
    inner_h=$((height - 100))
    for slot in 0 1 2 3; do
        x=$((50 + slot * inner_w / 4 + inner_w / 16))
        y=$((50 + inner_h / 4 + inner_h / 16))
        value=$(mean "$png" "$x" "$y" $((inner_w / 8)) $((inner_h / 8)))
        if [ "$slot" -eq $((page - 1)) ]; then
            awk -v v="$value" 'BEGIN { exit !(v < 0.1) }' ||
                { echo "page $page: no ink in its square (mean $value)"; failed=1; }
        else
            awk -v v="$value" 'BEGIN { exit !(v > 0.9) }' ||
                { echo "page $page: ink in square $slot (mean $value)"; failed=1; }
        fi
    done
done
[ "$failed" -eq 0 ] && echo "print job: $pages pages with ink where drawn"
exit "$failed"
