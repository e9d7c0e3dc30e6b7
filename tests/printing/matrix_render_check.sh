#!/usr/bin/env bash
# Renders the matrix print jobs of the print tests with ghostscript and checks each page
# against its plan: the page count, the header line's title, date and page number, the
# grey header row on the first band only, a name in the label column on every line of
# every page with a clear gap between the column's left rule and the names, ink in every
# line's cells, and nothing below the last line.
#   matrix_render_check.sh FOLDER NAME...   (FOLDER/NAME.ps and FOLDER/NAME.plan)
set -eu
folder=${1:?usage: matrix_render_check.sh FOLDER NAME...}
shift
dpi=100
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Mean brightness (0 black .. 1 white) of a box: x y width height, in rendered pixels.
mean() { convert "$1" -crop "$4x$5+$2+$3" +repage -format '%[fx:mean]' info:; }
below() { awk -v v="$1" -v l="$2" 'BEGIN { exit !(v < l) }'; }
above() { awk -v v="$1" -v l="$2" 'BEGIN { exit !(v > l) }'; }
failed=0
for name in "$@"; do
    job="$folder/$name.ps"
    plan="$folder/$name.plan"
    [ -s "$job" ] && [ -s "$plan" ] || { echo "$name: no job or plan"; failed=1; continue; }
    read -r resolution pages offsetX offsetY padding <"$plan"
    rm -f "$work"/*.png
    gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pnggray "-r$dpi" -sOutputFile="$work/p-%d.png" "$job"
    count=$(ls "$work"/p-*.png | wc -l)
    [ "$count" -eq "$pages" ] || { echo "$name: plan has $pages pages, rendered $count"; failed=1; continue; }
    # Printer pixels to rendered pixels (device x and y start at the printer's offset).
    px() { echo $(($1 * dpi / resolution)); }
    pxX() { px $(($1 + offsetX)); }
    pxY() { px $(($1 + offsetY)); }
    # Half the wide rule (2 points) and one rendered pixel more.
    rule=$((2 * dpi / 72 / 2 + 2))
    tail -n +2 "$plan" | while read -r number header left top columnsLeft columnsRight line taxa cell width; do
        png="$work/p-$number.png"
        L=$(pxX "$left"); T=$(pxY "$top"); CL=$(pxX "$columnsLeft"); CR=$(pxX "$columnsRight")
        H=$(px "$line"); W=$(px "$cell"); P=$(px "$padding"); R=$(pxX $((left + width)))
        complain() { echo "$name page $number: $*"; echo fail >"$work/failed"; }
        # The header line above the table: the title at the left, the date in the middle,
        # the page number at the right.
        for part in "title $L" "date $(((L + R) / 2 - W))" "number $((R - 2 * W))"; do
            value=$(mean "$png" "${part#* }" $((T - H)) $((2 * W)) "$H")
            below "$value" 0.995 || complain "no ${part% *} in the header line ($value)"
        done
        # The first line's left part of its first cell: grey in the header row, white in a
        # row of cells (their texts are centred).
        first=$(mean "$png" $((CL + W / 10)) $((T + H / 3)) $((W / 6 + 1)) $((H / 3 + 1)))
        if [ "$header" -eq 1 ]; then
            below "$first" 0.87 && above "$first" 0.5 || complain "no grey header row ($first)"
        else
            above "$first" 0.95 || complain "a header row on a later band ($first)"
        fi
        lines=$((taxa + header))
        for ((k = header; k < lines; k++)); do
            y=$(($(pxY $((top + k * line))) + H / 4))
            value=$(mean "$png" $((L + P)) "$y" $(((CL - L - P) / 2)) $((H / 2)))
            below "$value" 0.99 || complain "no name on line $k ($value)"
            value=$(mean "$png" $((L + rule)) "$y" $((P - rule)) $((H / 2)))
            above "$value" 0.999 || complain "the name touches the left rule on line $k ($value)"
            value=$(mean "$png" $((CL + 2)) "$y" $((CR - CL - 4)) $((H / 2)))
            below "$value" 0.99 || complain "no cells on line $k ($value)"
        done
        bottom=$(pxY $((top + lines * line)))
        value=$(mean "$png" "$L" $((bottom + H / 2)) $((CR - L)) "$H")
        above "$value" 0.99 || complain "ink below the last line ($value)"
    done
    [ -f "$work/failed" ] && { failed=1; rm -f "$work/failed"; }
    [ "$failed" -eq 0 ] && echo "$name: $pages pages with their header line, header row, names and cells where planned"
    if [ -n "${TAVIK_KEEP_PAGES:-}" ]; then
        mkdir -p "$TAVIK_KEEP_PAGES"
        for png in "$work"/p-*.png; do cp "$png" "$TAVIK_KEEP_PAGES/$name-$(basename "$png")"; done
    fi
done
exit "$failed"
