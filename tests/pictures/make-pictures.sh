#!/bin/bash
# Draws the pictures the picture tests read: two colours side by side or one above the
# other, so that a test can tell the orientation and the scaling from a few pixels.
# Usage: make-pictures.sh CONVERT OUTPUT_FOLDER
set -euo pipefail
convert=$1
out=$2
mkdir -p "$out"
halves_across() { # width height left right file...
    "$convert" -size "$(($1 / 2))x$2" "xc:$3" -size "$(($1 - $1 / 2))x$2" "xc:$4" +append +repage "${@:5}"
}
halves_down() { # width height top bottom file...
    "$convert" -size "$1x$(($2 / 2))" "xc:$3" -size "$1x$(($2 - $2 / 2))" "xc:$4" -append +repage "${@:5}"
}
halves_across 400 200 '#ff0000' '#0000ff' "$out/wide.gif"
halves_down 200 400 '#00ff00' '#ff0000' -quality 95 "$out/tall.jpg"
cp "$out/tall.jpg" "$out/upper.JPEG"
halves_across 50 40 '#ffff00' '#000000' "$out/small.png"
halves_across 120 80 '#00ffff' '#ff00ff' -depth 8 -compress lzw "$out/lzw.tif"
halves_down 60 30 '#ffffff' '#0000ff' -depth 8 -compress none "$out/plain.tiff"
halves_across 30 20 '#808080' '#00ff00' -type truecolor "BMP3:$out/pic.bmp"
"$convert" -size 2000x1 'xc:#ff0000' "$out/line.gif"
printf 'GIF89a is how this text begins, but it is no picture.\n' >"$out/text.gif"
: >"$out/empty.gif"
