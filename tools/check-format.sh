#!/usr/bin/env bash
# Checks that every C++ source of the repository matches .clang-format; lists the files that
# do not and exits 1. With --fix, formats them instead.
#   tools/check-format.sh [--fix]
set -u
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
    clang-format -i "${files[@]}"
    exit 0
fi
if ! clang-format --dry-run -Werror "${files[@]}" 2>/dev/null; then
    echo "These files do not match .clang-format:" >&2
    for file in "${files[@]}"; do
        clang-format --dry-run -Werror "$file" >/dev/null 2>&1 || echo "  $file" >&2
    done
    echo "Format them with: tools/check-format.sh --fix" >&2
    exit 1
fi
