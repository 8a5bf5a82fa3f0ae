#!/usr/bin/env bash
# Set up, build and run every test: once as a normal build, once with AddressSanitizer and
# UndefinedBehaviorSanitizer, both failing on any compiler warning, with the Debian package made
# and checked by lintian between them; then the fuzz targets, built
# with clang, each for a fixed number of runs over its seed corpus. An include against the layer
# order fails before any of them, a host's call into the platform past the host interface right
# after the first build.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
tobr_install_packages
"$TOBR_ROOT/scripts/check_includes.sh"
# The compositor the Wayland tests run (made once, then reused).
"$TOBR_ROOT/scripts/wayland_root.sh"
jobs="$(nproc)"
tobr_build "$TOBR_ROOT/build" -DCMAKE_BUILD_TYPE=Release -DTOBR_WERROR=ON -DBUILD_TESTING=ON
"$TOBR_ROOT/scripts/check_includes.sh" --links "$TOBR_ROOT/build"
ctest --test-dir "$TOBR_ROOT/build" --output-on-failure -j "$jobs"
# The Debian package, its maintainer the committer of the tree at hand.
TOBR_PACKAGE_MAINTAINER="${TOBR_PACKAGE_MAINTAINER:-$(git -C "$TOBR_ROOT" log -1 --format='%cn <%ce>' 2>/dev/null || true)}" \
    "$TOBR_ROOT/scripts/package.sh"
# Unoptimised, which builds faster; the sanitizers check the same code.
tobr_build "$TOBR_ROOT/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DTOBR_SANITIZE=ON -DTOBR_BENCH=OFF -DTOBR_WERROR=ON \
    -DBUILD_TESTING=ON
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "$TOBR_ROOT/build-sanitize" --output-on-failure -j "$jobs"
# Only the fuzz targets and what they need, optimised a little: libFuzzer wants speed.
CC=clang CXX=clang++ TOBR_TARGET=tobr_fuzz tobr_build "$TOBR_ROOT/build-fuzz" -DCMAKE_BUILD_TYPE=Debug \
    "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g" -DTOBR_FUZZ=ON -DTOBR_WERROR=ON
ctest --test-dir "$TOBR_ROOT/build-fuzz" --output-on-failure -j "$jobs"
