#!/usr/bin/env bash
# Runs two builds of tavik-convert over the whole shared corpus with every output type
# (tools/converter-outputs.sh) and compares what they wrote, byte for byte: the check that
# a change meant to keep every output keeps it. Prints the differences (none when equal)
# and exits 1 when there are any.
#
#   tools/compare-converters.sh BEFORE_CONVERTER AFTER_CONVERTER [CORPUS_DIR]
set -u
[ $# -ge 2 ] || { echo "usage: $0 BEFORE_CONVERTER AFTER_CONVERTER [CORPUS_DIR]" >&2; exit 2; }
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$here/converter-outputs.sh" "$1" "$work/before" ${3:+"$3"} >/dev/null
"$here/converter-outputs.sh" "$2" "$work/after" ${3:+"$3"}
if diff -r "$work/before" "$work/after"; then
    echo "every output is the same"
    exit 0
fi
exit 1
