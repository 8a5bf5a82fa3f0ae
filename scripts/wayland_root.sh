#!/usr/bin/env bash
# Makes the Debian 13 tree the Wayland tests run their compositors in (sway 1.10, headless: Debian
# 12's compositors have no session lock; and cage, which has none), when it is missing. It is kept outside the clone, at
# $TOBR_WAYLAND_ROOT or /var/cache/tobrinel/trixie, so later runs on the machine reuse it (about a
# minute and 530 MB the first time). sway will not run as root: the tree gets a user of its own.
# Without root, debootstrap or the network it says so and exits 0; the Wayland tests then skip.
set -euo pipefail

root="${TOBR_WAYLAND_ROOT:-/var/cache/tobrinel/trixie}"
mirror="${TOBR_DEBIAN_MIRROR:-http://deb.debian.org/debian}"
tester_uid=4242

packages=(sway swaybg swaylock grim wtype wlrctl cage)  # each brings the program of its name

missing() {
    local package
    for package in "${packages[@]}"; do
        [ -x "$1/usr/bin/$package" ] || echo "$package"
    done
}
usable() { [ -z "$(missing "$1")" ] && [ -d "$1/home/tester" ] && [ -d "$1/run/tobr" ]; }
skip() {
    echo "wayland_root: $*; the Wayland tests will be skipped" >&2
    exit 0
}

usable "$root" && exit 0
[ "$(id -u)" -eq 0 ] || skip "making $root needs root"
# A tree an earlier version of this script made lacks a program the tests took up since.
if [ -d "$root/home/tester" ] && [ -d "$root/run/tobr" ] && [ -x "$root/usr/bin/apt-get" ]; then
    read -r -a absent <<<"$(missing "$root" | tr '\n' ' ')"
    # shellcheck disable=SC2016 # expanded by the shell in the namespace
    if unshare --mount --propagation private sh -c 'mount -t proc proc "$0/proc" && mount --bind /dev "$0/dev" &&
        exec chroot "$0" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive \
        sh -c "apt-get update -qq && apt-get install -y -qq --no-install-recommends $*"' "$root" "${absent[@]}" \
        >/dev/null 2>&1 && usable "$root"; then
        echo "wayland_root: added ${absent[*]} to $root"
        exit 0
    fi
    skip "cannot add ${absent[*]} to $root"
fi
if ! command -v debootstrap >/dev/null; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap >/dev/null ||
        skip "debootstrap cannot be installed"
fi

# Made beside its place and moved there whole, so an interrupted run leaves nothing that looks usable.
partial="$root.partial"
rm -rf "$partial"
mkdir -p "$(dirname "$root")"
echo "wayland_root: making $root (debootstrap trixie with sway)"
include=$(IFS=,; echo "${packages[*]}")
if ! debootstrap --variant=minbase --include="$include" trixie "$partial" "$mirror" \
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
