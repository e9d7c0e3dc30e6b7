#!/usr/bin/env bash
# Builds every tree (sanitizers, 64- and 32-bit Windows, native) and runs every test; the
# native tree's ctest summary comes last. The Windows tests run under Wine on a virtual
# display that the tests prepare themselves. TAVIK_WERROR=ON (as CI sets it) makes every
# compiler warning an error.
set -u
cd "$(dirname "$0")"
tools/install-deps.sh || exit 1
failed=()
for preset in asan windows64 windows native; do
    echo "=== $preset: configure and build"
    if ! cmake --preset "$preset" -DTAVIK_WERROR="${TAVIK_WERROR:-OFF}" >/dev/null ||
        ! cmake --build --preset "$preset"; then
        failed+=("$preset (build)")
        continue
    fi
    echo "=== $preset: tests"
    ctest --preset "$preset" || failed+=("$preset")
done
if [ ${#failed[@]} -ne 0 ]; then
    echo "Trees with failures: ${failed[*]}"
    exit 1
fi
