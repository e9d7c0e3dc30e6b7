#!/usr/bin/env bash
# Prepares or ends the environment in which Windows test programs run under Wine:
# a virtual X display (Xvfb), a Wine prefix of our own, a persistent wine server and a
# private CUPS server with one file printer.
#
#   wine-session.sh start STATE_DIR   start what is missing; write STATE_DIR/env
#   wine-session.sh stop  STATE_DIR   stop what start started
#   wine-session.sh printer STATE_DIR       only the private printer (for a program on
#                                           your own display); write STATE_DIR/printer-env
#   wine-session.sh stop-printer STATE_DIR  stop that printer
#
# The prefix is kept in STATE_DIR/prefix between runs (building it costs 20-30 s);
# everything that runs is stopped again, and only what this script started.
set -u
cmd=${1:?usage: wine-session.sh start|stop STATE_DIR}
state=${2:?usage: wine-session.sh start|stop STATE_DIR}
mkdir -p "$state"
state=$(cd "$state" && pwd)
prefix="$state/prefix"
envfile="$state/env"

export WINEPREFIX="$prefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

# shellcheck source=tools/wine-prefix.sh
. "$(dirname "$0")/wine-prefix.sh"

running() { [ -n "${1:-}" ] && kill -0 "$1" 2>/dev/null; }

start_display() {
    : >"$state/display"
    exec 8>"$state/display"
    Xvfb -displayfd 8 -screen 0 1280x1024x24 -nolisten tcp -noreset </dev/null >"$state/xvfb.log" 2>&1 &
    echo $! >"$state/xvfb.pid"
    exec 8>&-
    for _ in $(seq 200); do [ -s "$state/display" ] && break; sleep 0.05; done
    [ -s "$state/display" ] || { echo "wine-session: Xvfb did not start" >&2; cat "$state/xvfb.log" >&2; exit 1; }
    export DISPLAY=":$(tr -d '\n' <"$state/display")"
}

# The settings the test sessions need on top of a plain prefix.
session_settings() {
    # Wine draws its own window frames: without a window manager every top-level
    # show or destroy would otherwise wait about two seconds.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    # A crash must end the test with a backtrace, not wait on a debugger dialog.
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
}

make_prefix() {
    [ -f "$prefix/.tavik-ready" ] && return 0
    rm -rf "$prefix"
    echo "wine-session: creating Wine prefix $prefix" >&2
    prepare_wine_prefix session_settings
}

start_printer() {
    command -v cupsd >/dev/null 2>&1 || return 0
    [ -x /usr/sbin/cupsd ] || return 0
    local cups="$state/cups"
    mkdir -p "$cups"/{spool,cache,state,log,out,ppd}
    chmod 0755 "$state" "$cups"
    chmod 0777 "$cups/out"
    chgrp -R lp "$cups" 2>/dev/null || true
    chmod -R g+w "$cups"/{spool,cache,state,log} 2>/dev/null || true
    cat >"$cups/cupsd.conf" <<CONF
Listen $cups/cups.sock
WebInterface No
Browsing No
DefaultAuthType None
LogLevel warn
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
CONF
    cat >"$cups/cups-files.conf" <<CONF
User lp
Group lp
FileDevice Yes
ServerRoot $cups
RequestRoot $cups/spool
CacheDir $cups/cache
StateDir $cups/state
TempDir $cups/spool
ErrorLog $cups/log/error_log
AccessLog $cups/log/access_log
PageLog $cups/log/page_log
DataDir /usr/share/cups
ServerBin $cups/serverbin
CONF
    # The server's programs, with one backend of ours, "spoolfile", which writes each job
    # as it comes to the file its address names (jobs wait for the previous one). The
    # queue is raw: no CUPS filters are installed, so a queue with a printer description
    # would refuse the PostScript that Wine sends. cupsd refuses programs that others may
    # write to. The backend is for its owner alone, so that cupsd runs it as the user who
    # started the server rather than as lp: lp may not reach the output folder (a clone in a
    # private folder).
    rm -rf "$cups/serverbin"
    mkdir -p "$cups/serverbin/backend"
    for part in daemon notifier filter; do
        [ -e "/usr/lib/cups/$part" ] && ln -sfn "/usr/lib/cups/$part" "$cups/serverbin/$part"
    done
    cat >"$cups/serverbin/backend/spoolfile" <<'BACKEND'
#!/bin/sh
# spoolfile:PATH - writes the job (the file named as the sixth argument, or standard
# input) to PATH. Without arguments it names itself for the server's device list.
[ $# -eq 0 ] && { echo 'file spoolfile "Unknown" "Private file printer"'; exit 0; }
umask 022
target=${DEVICE_URI#spoolfile:}
cat "${6:--}" >"$target.part" && mv -f "$target.part" "$target"
BACKEND
    chmod 0755 "$cups/serverbin" "$cups/serverbin/backend"
    chmod 0700 "$cups/serverbin/backend/spoolfile"
    /usr/sbin/cupsd -f -c "$cups/cupsd.conf" -s "$cups/cups-files.conf" </dev/null >"$cups/log/cupsd.out" 2>&1 &
    echo $! >"$state/cupsd.pid"
    export CUPS_SERVER="$cups/cups.sock"
    for _ in $(seq 100); do [ -S "$cups/cups.sock" ] && break; sleep 0.05; done
    if [ -S "$cups/cups.sock" ]; then
        # A raw queue: no CUPS filters are installed, so a queue with a printer
        # description would refuse the PostScript that Wine sends ("document format not
        # supported"); a raw one writes each job to the file as it comes. Wine then drives
        # it with its own generic PostScript description.
        lpadmin -p TestPrinter -E -v "spoolfile:$cups/out/spool.ps" -m raw >/dev/null 2>&1 &&
            lpadmin -d TestPrinter >/dev/null 2>&1 || echo "wine-session: no test printer" >&2
    else
        echo "wine-session: cupsd did not start; printing tests will find no printer" >&2
        unset CUPS_SERVER
    fi
}

stop_all() {
    [ -f "$envfile" ] || return 0
    # shellcheck disable=SC1090
    . "$envfile"
    wineserver -k 2>/dev/null
    wineserver -w 2>/dev/null
    for name in xvfb cupsd; do
        if [ -f "$state/$name.pid" ]; then
            pid=$(cat "$state/$name.pid")
            running "$pid" && kill "$pid" 2>/dev/null
            for _ in $(seq 40); do running "$pid" || break; sleep 0.05; done
            rm -f "$state/$name.pid"
        fi
    done
    # The wine server's socket folder is named after the prefix's device and inode (hex).
    if [ -d "$prefix" ]; then
        dev_hex=$(stat -c '%D' "$prefix")
        inode_hex=$(printf '%x' "$(stat -c '%i' "$prefix")")
        rm -rf "/tmp/.wine-$(id -u)/server-$dev_hex-$inode_hex" 2>/dev/null
    fi
    rm -f "$envfile"
}

case "$cmd" in
start)
    if [ -f "$envfile" ]; then
        . "$envfile"
        if running "$(cat "$state/xvfb.pid" 2>/dev/null)"; then exit 0; fi
        stop_all
    fi
    start_display
    make_prefix
    start_printer
    wineserver -p </dev/null >/dev/null 2>&1
    wine cmd /c exit </dev/null >/dev/null 2>&1
    # No test may reach Wine's own browser launcher, which hands addresses to the host's
    # desktop: the prefix has no browser for "http" until a test registers its stand-in.
    wine reg delete 'HKCR\http\shell\open\command' /f </dev/null >/dev/null 2>&1
    wine reg delete 'HKCR\http\shell\open\ddeexec' /f </dev/null >/dev/null 2>&1
    {
        echo "export WINEPREFIX='$WINEPREFIX' WINEARCH=win64 WINEDEBUG=-all"
        echo "export WINEDLLOVERRIDES='mscoree,mshtml='"
        echo "export DISPLAY='$DISPLAY'"
        [ -n "${CUPS_SERVER:-}" ] && echo "export CUPS_SERVER='$CUPS_SERVER'"
        echo "export TAVIK_WINE_STATE='$state'"
    } >"$envfile"
    ;;
stop)
    stop_all
    ;;
printer)
    start_printer
    [ -n "${CUPS_SERVER:-}" ] || exit 1
    echo "export CUPS_SERVER='$CUPS_SERVER'" >"$state/printer-env"
    ;;
stop-printer)
    if [ -f "$state/cupsd.pid" ]; then
        pid=$(cat "$state/cupsd.pid")
        running "$pid" && kill "$pid" 2>/dev/null
        rm -f "$state/cupsd.pid" "$state/printer-env"
    fi
    ;;
*)
    echo "usage: wine-session.sh start|stop|printer|stop-printer STATE_DIR" >&2
    exit 2
    ;;
esac
exit 0
