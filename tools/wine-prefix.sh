# Sourced by tools/wine-session.sh and open-editor.sh (bash).
#
#   prepare_wine_prefix [COMMAND...]
#
# Makes the Wine prefix $WINEPREFIX once: boots it, runs COMMAND (further set-up of the
# caller, such as registry values) and copies Wine's own fonts into its Fonts folder, so
# that programs find Courier New and the other faces of the tests. The file .tavik-ready in
# the prefix marks it as done; a prefix with the mark is left as it is.
prepare_wine_prefix() {
    [ -f "$WINEPREFIX/.tavik-ready" ] && return 0
    wineboot -i </dev/null >/dev/null 2>&1
    wineserver -w
    "$@"
    mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
    cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
    wineserver -w
    touch "$WINEPREFIX/.tavik-ready"
}
