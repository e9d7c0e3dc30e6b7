#!/usr/bin/env bash
# Installs the Debian packages that building and testing Tavik need, when any is missing.
# Run as root (CI does); as another user it prints the one command that installs them.
set -eu
packages=(
    cmake ninja-build g++ googletest
    g++-mingw-w64-i686 g++-mingw-w64-x86-64
    wine wine64 wine32:i386 libcups2:i386 fonts-wine
    xvfb xauth x11-utils x11-apps xdotool imagemagick
    cups-daemon cups-client ghostscript poppler-utils
    clang libclang-rt-14-dev clang-format
    python3 python3-biopython python3-dendropy
    time
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
    echo "Tavik needs these Debian packages: ${missing[*]}" >&2
    echo "Install them with:" >&2
    echo "  sudo dpkg --add-architecture i386 && sudo apt-get update && sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
dpkg --add-architecture i386
apt-get -o DPkg::Lock::Timeout=900 update -q
apt-get -o DPkg::Lock::Timeout=900 install -y -q --no-install-recommends "${missing[@]}"
