#!/usr/bin/env bash
# The release package as a Windows user gets it: makes the guide's pictures (under the
# tree's Wine session) and the ZIP package, unpacks it into a new, clean Wine prefix in a
# temporary folder outside the build tree, and checks that it holds everything the program
# loads (every DLL a packaged program or library imports is packaged or a system DLL), the
# guide with its pictures, the example and the readme; then starts the program from there
# on the example, opens the user's guide with Help topics (through Wine's own browser
# launcher, as open-editor.sh sets it up, handing it to a stand-in desktop browser that
# records the address) and leaves with Exit.
#   package_test.sh BUILD_DIR SOURCE_DIR WINE_STATE_DIR
set -u
build=${1:?usage: package_test.sh BUILD_DIR SOURCE_DIR WINE_STATE_DIR}
source_dir=${2:?}
state=${3:?}
windrive=${TAVIK_WINDRIVE:?}
# shellcheck disable=SC1091
. "$state/env"
# shellcheck source=../../tools/wine-prefix.sh
. "$source_dir/tools/wine-prefix.sh"

step="start"
pid=
work=$(mktemp -d "${TMPDIR:-/tmp}/tavik-package.XXXXXX")
clean_prefix="$work/prefix"
finish() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    fi
    if [ -d "$clean_prefix" ]; then
        WINEPREFIX=$clean_prefix wineserver -k 2>/dev/null
        WINEPREFIX=$clean_prefix wineserver -w 2>/dev/null
    fi
    rm -rf "$work"
}
trap finish EXIT
fail() {
    echo "FAILED in step \"$step\": $*"
    [ -s "$work/tavik.log" ] && tail -n 5 "$work/tavik.log" | sed 's/^/    /'
    exit 1
}

step="the guide's pictures and the package"
pictures="$build/editor/guide/pictures"
bash "$source_dir/tools/guide-pictures.sh" "$build/editor/tavik.exe" "$windrive" \
    "$source_dir/examples/beetles.nex" "$pictures" "$state" || fail "the pictures were not made"
rm -rf "$build/package"
(cd "$build" && cpack -G ZIP --config CPackConfig.cmake >"$work/cpack.log" 2>&1) ||
    fail "cpack: $(tail -n 3 "$work/cpack.log")"
zip=$(ls "$build"/package/Tavik-*.zip 2>/dev/null | head -n 1)
[ -s "$zip" ] || fail "no package in $build/package"
echo "package: $zip ($(du -k "$zip" | cut -f1) KB)"

step="a clean Wine prefix outside the build tree"
# As in the test sessions: Wine draws its own window frames (no two-second waits for a
# window manager) and a crash ends with a backtrace, not a debugger dialog.
clean_settings() {
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
        >/dev/null 2>&1
}
export WINEPREFIX=$clean_prefix
prepare_wine_prefix clean_settings
associate_browser || fail "no browser association"
# The stand-in for the desktop's browser, which Wine's launcher starts with the page.
cat >"$work/desktop-browser" <<BROWSER
#!/bin/sh
printf '%s\n' "\$@" >"$work/browser.out"
BROWSER
chmod +x "$work/desktop-browser"
wine reg add 'HKCU\Software\Wine\WineBrowser' /v Browsers /d "$work/desktop-browser" /f >/dev/null 2>&1

step="unpacking into the prefix"
# CMake unpacks the ZIP itself, so that no unzip program is needed.
(cd "$WINEPREFIX/drive_c" && cmake -E tar xf "$zip") || fail "unpacking $zip"
name=$(basename "$zip" .zip)
folder="$WINEPREFIX/drive_c/$name"
for file in tavik.exe sheenctl.dll IMGDLL.dll README.txt examples/beetles.nex guide/index.html \
    guide/style.css; do
    [ -s "$folder/$file" ] || fail "the package lacks $file"
done
# Every page of the guide, and every picture and page it refers to.
for page in "$source_dir"/guide/*.html; do
    [ -s "$folder/guide/$(basename "$page")" ] || fail "the package lacks guide/$(basename "$page")"
done
for picture in $(grep -ho 'src="[^"]*"' "$folder"/guide/*.html | sed 's/src="//; s/"$//' | sort -u); do
    [ -s "$folder/guide/$picture" ] || fail "the package lacks guide/$picture"
done
grep -q $'\r$' "$folder/README.txt" || fail "README.txt has no Windows line ends"
# What the program loads: each import is a packaged file or a system DLL of the prefix.
for binary in tavik.exe sheenctl.dll IMGDLL.dll; do
    for dll in $(objdump -p "$folder/$binary" | sed -n 's/^\s*DLL Name: //p'); do
        lower=$(echo "$dll" | tr 'A-Z' 'a-z')
        found=no
        for dir in "$folder" "$WINEPREFIX/drive_c/windows/system32" "$WINEPREFIX/drive_c/windows/syswow64"; do
            ls "$dir" 2>/dev/null | tr 'A-Z' 'a-z' | grep -qx "$lower" && found=yes
        done
        [ "$found" = yes ] || fail "$binary imports $dll, which is neither packaged nor a system DLL"
    done
done

step="starting the program from the package on the example"
wine reg add 'HKCU\Software\Kesmar\Tavik\Startup' /v Left /t REG_DWORD /d 0 /f >/dev/null 2>&1
(cd "$folder" && wine tavik.exe "C:\\$name\\examples\\beetles.nex" >"$work/tavik.log" 2>&1) &
pid=$!
run() { wine "$windrive" "$@" >"$work/windrive.out" 2>&1 || fail "windrive $*: $(tr -d '\r' <"$work/windrive.out")"; }
run wait Tavik 60000
# The matrix window's grid has the keyboard: the example opened.
run focus Tavik VSpreadSheet 20000

step="Help topics opens the packaged guide"
run command Tavik 99
for _ in $(seq 200); do [ -s "$work/browser.out" ] && break; sleep 0.1; done
[ -s "$work/browser.out" ] || fail "the browser was not started"
address=$(head -n 1 "$work/browser.out")
# The launcher names the file through the prefix's drive link (dosdevices/c:).
page=${address#file://}
[ "$page" != "$address" ] || fail "the browser got '$address', not a file: address"
[ "$(readlink -f "$page")" = "$(readlink -f "$folder/guide/index.html")" ] ||
    fail "the browser got '$address', not the packaged guide $folder/guide/index.html"

step="Exit"
run command Tavik 150
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the program did not end"
wait "$pid" || fail "the program ended with $?"
pid=
echo "package: $name unpacked into a clean prefix starts on the example and opens $address"
