#!/usr/bin/env bash
# Set up, build and run the saver. Without arguments it runs headless for 10 seconds of virtual time and
# writes what the screen showed to saver.png; arguments go to tobrinel (`./run.sh /s` on an X desktop).
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
tobr_install_packages
TOBR_TARGET=tobrinel tobr_build "$TOBR_ROOT/build" -DCMAKE_BUILD_TYPE=Release
picture=""
if [ $# -eq 0 ]; then
    picture="$TOBR_ROOT/saver.png"
    set -- --snapshot="$picture" /s
fi
status=0
"$TOBR_ROOT/build/tobrinel" "$@" || status=$?
if [ -n "$picture" ] && [ -f "$picture" ]; then
    echo "The screen at the end of the run: $picture"
fi
exit $status
