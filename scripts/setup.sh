#!/usr/bin/env bash
# Installs what the build needs (Debian packages) and builds. Sourced by run.sh and test.sh.
set -euo pipefail

TOBR_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
TOBR_PACKAGES=(build-essential cmake ninja-build pkg-config libpng-dev libgif-dev libfreetype-dev
               libfontconfig-dev fontconfig fonts-dejavu-core fonts-urw-base35 libgtest-dev libgmock-dev libbenchmark-dev
               libx11-dev libxext-dev libxtst-dev libxss-dev libxrandr-dev xvfb dpkg-dev file openbox x11-xkb-utils
               libxfixes-dev clang libclang-rt-dev libwayland-dev libwayland-bin wayland-protocols libxkbcommon-dev
               # the real xscreensaver, which the hack's tests run it under; Debian's check of the package
               xscreensaver lintian
               # linked from their static archives too, as what the libraries above need
               zlib1g-dev libbrotli-dev libexpat1-dev libxcb1-dev libxau-dev libxdmcp-dev libxrender-dev libxi-dev)

tobr_install_packages() {
    local missing=()
    for pkg in "${TOBR_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# tobr_build DIR [cmake options...]: configures and builds everything.
# TOBR_TARGET, when set, builds only that target.
tobr_build() {
    local dir="$1"
    shift
    cmake -S "$TOBR_ROOT" -B "$dir" -G Ninja "$@" >/dev/null
    cmake --build "$dir" ${TOBR_TARGET:+--target "$TOBR_TARGET"}
}
