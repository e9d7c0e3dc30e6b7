#!/usr/bin/env bash
# Runs tavik-convert on every file of the shared corpus with every output type and keeps
# what it wrote (standard output, standard error with --log, exit status) in one folder, so
# that two builds of the converter can be compared with `diff -r`.
#
#   tools/converter-outputs.sh CONVERTER OUTPUT_DIR [CORPUS_DIR]
set -u
converter=$1
out=$2
corpus=${3:-$(dirname "$0")/../../shared/corpus}
if [ ! -d "$corpus" ]; then
    echo "no corpus at $corpus: nothing compared"
    exit 0
fi
corpus=$(realpath "$corpus")
mkdir -p "$out"

run() {  # NAME ARGS...: one run of the converter, its output kept under NAME
    local name=$1
    shift
    timeout 60 "$converter" --log "$@" >"$out/$name.out" 2>"$out/$name.err"
    echo $? >"$out/$name.rc"
}

text_types="summary dump nexus hennig86 html rtf table"
for file in "$corpus"/nexus/* "$corpus"/hennig86/*; do
    [ -f "$file" ] || continue
    base=$(basename "$(dirname "$file")")_$(basename "$file")
    for type in $text_types; do
        run "$base.$type" "$file" -t "$type"
    done
    run "$base.hennig86-missing" "$file" -t hennig86 --missing-polymorphisms
    run "$base.rtf-paragraph" "$file" -t rtf --layout paragraph --no-notes
    run "$base.table-blank" "$file" -t table --separator blank --no-titles
    mkdir -p "$out/$base.delta"
    run "$base.delta" "$file" -t delta -o "$out/$base.delta"
    if "$converter" --help | grep -q -- "--repair"; then
        run "$base.repair-summary" --repair "$file"
        run "$base.repair-nexus" --repair "$file" -t nexus
    fi
done
for set in "$corpus"/delta/*/; do
    name=delta_$(basename "$set")
    notes=()
    [ -f "$set/cnotes" ] && notes=("$set/cnotes")
    for type in $text_types; do
        run "$name.$type" --delta "$set/chars" "$set/items" "$set/specs" "${notes[@]}" -t "$type"
    done
    mkdir -p "$out/$name.delta"
    run "$name.delta" --delta "$set/chars" "$set/items" "$set/specs" -t delta -o "$out/$name.delta"
done
# The time of writing in the NEXUS heading differs from run to run.
grep -rlZ "File saved by Tavik" "$out" | xargs -0 -r sed -i \
    's/^\(\[ File saved by Tavik version [^,]*\), .* \]$/\1, (time) ]/'
echo "$(ls "$out" | wc -l) results in $out"
