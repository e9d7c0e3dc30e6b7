# Helpers of the converter's shell tests (sourced, not run). The test sets $convert (the
# converter) first; sourcing makes the work folder $work, removed when the test ends. A
# failed check is counted and the test goes on; convert_checks_done reports the count.

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# expect NAME STATUS -- ARGS...: runs the converter, keeps stdout and stderr in $work.
expect() {
    local name=$1 status=$2
    shift 3
    "$convert" "$@" >"$work/out" 2>"$work/err"
    local rc=$?
    [ "$rc" -eq "$status" ] || fail "$name: exit status $rc, expected $status; stderr: $(cat "$work/err")"
}

expect_text() {  # NAME FILE EXPECTED
    local actual
    actual=$(cat "$2")
    [ "$actual" = "$3" ] || fail "$1: got [$actual], expected [$3]"
}

expect_line() {  # NAME FILE LINE: the file holds the line exactly
    grep -qxF -- "$3" "$2" || fail "$1: no line [$3] in $(cat "$2")"
}

# Ends the test: exit status 1 with the number of failures, else MESSAGE and status 0.
convert_checks_done() {
    if [ "$failures" -ne 0 ]; then
        echo "$failures failures"
        exit 1
    fi
    echo "$1"
}
