#!/usr/bin/env bash
# Runs a Windows program under Wine in the session that wine-session.sh prepared.
#   wine-run.sh STATE_DIR PROGRAM.exe [ARGS...]
# When no session is running (a program started by hand), one is started for this run
# and stopped afterwards.
set -u
state=${1:?usage: wine-run.sh STATE_DIR PROGRAM [ARGS...]}
shift
here=$(cd "$(dirname "$0")" && pwd)
own_session=0
if [ ! -f "$state/env" ]; then
    "$here/wine-session.sh" start "$state" || exit 1
    own_session=1
fi
# shellcheck disable=SC1091
. "$state/env"
wine "$@"
rc=$?
[ "$own_session" = 1 ] && "$here/wine-session.sh" stop "$state"
exit $rc
