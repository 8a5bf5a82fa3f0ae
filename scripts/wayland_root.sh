#!/usr/bin/env bash
# Makes the Debian 13 tree the Wayland tests run their compositor in (sway 1.10, headless: Debian
# 12's compositors have no session lock), when it is missing. It is kept outside the clone, at
# $TOBR_WAYLAND_ROOT or /var/cache/tobrinel/trixie, so later runs on the machine reuse it (about a
# minute and 530 MB the first time). sway will not run as root: the tree gets a user of its own.
# Without root, debootstrap or the network it says so and exits 0; the Wayland tests then skip.
set -euo pipefail

root="${TOBR_WAYLAND_ROOT:-/var/cache/tobrinel/trixie}"
mirror="${TOBR_DEBIAN_MIRROR:-http://deb.debian.org/debian}"
tester_uid=4242

usable() { [ -x "$1/usr/bin/sway" ] && [ -x "$1/usr/bin/grim" ] && [ -d "$1/home/tester" ] && [ -d "$1/run/tobr" ]; }
skip() {
    echo "wayland_root: $*; the Wayland tests will be skipped" >&2
    exit 0
}

usable "$root" && exit 0
[ "$(id -u)" -eq 0 ] || skip "making $root needs root"
if ! command -v debootstrap >/dev/null; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap >/dev/null ||
        skip "debootstrap cannot be installed"
fi

# Made beside its place and moved there whole, so an interrupted run leaves nothing that looks usable.
partial="$root.partial"
rm -rf "$partial"
mkdir -p "$(dirname "$root")"
echo "wayland_root: making $root (debootstrap trixie with sway)"
if ! debootstrap --variant=minbase --include=sway,swaybg,swaylock,grim,wtype,wlrctl trixie "$partial" "$mirror" \
    >"$partial.log" 2>&1; then
    rm -rf "$partial"
    skip "debootstrap failed (see $partial.log)"
fi
chroot "$partial" useradd -m -u "$tester_uid" tester
# Each test binds its own runtime folder here.
mkdir -p "$partial/run/tobr"
rm -rf "$root"
mv "$partial" "$root"
rm -f "$partial.log"
echo "wayland_root: $root is ready"
