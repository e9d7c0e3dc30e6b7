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
    # wineboot has been seen to stop early on a busy machine and leave a prefix without
    # its system files, where every program then fails to load kernel32.dll: such a boot
    # is tried again from an empty prefix.
    local attempt
    for attempt in 1 2 3; do
        wineboot -i </dev/null >/dev/null 2>&1
        wineserver -w
        [ -f "$WINEPREFIX/drive_c/windows/system32/kernel32.dll" ] && break
        echo "wine-prefix: boot $attempt of $WINEPREFIX left no system files; booting again" >&2
        rm -rf "${WINEPREFIX:?}"/* "$WINEPREFIX"/.update-timestamp
    done
    if [ ! -f "$WINEPREFIX/drive_c/windows/system32/kernel32.dll" ]; then
        echo "wine-prefix: $WINEPREFIX could not be booted" >&2
        return 1
    fi
    "$@"
    mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
    cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
    wineserver -w
    touch "$WINEPREFIX/.tavik-ready"
}

# Gives the prefix $WINEPREFIX Wine's own browser launcher for web addresses: it hands each
# page (and each local file, as a file: address) to the desktop's web browser, so that
# Help topics and the VIEW of a picture open there. A new prefix has no such association
# (its web browser engine is not installed), and the help would answer "Unable to locate
# a Web browser". Setting it again does no harm.
associate_browser() {
    local scheme launcher='"C:\windows\system32\winebrowser.exe" -nohome "%1"'
    for scheme in http https; do
        wine reg add "HKCR\\$scheme\\shell\\open\\command" /ve /d "$launcher" /f >/dev/null 2>&1 ||
            return 1
    done
}
