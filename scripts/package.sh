#!/usr/bin/env bash
# Makes the Debian package, build-package/tobrinel_VERSION_ARCH.deb: the shared build with Debian's
# hardening flags and without the tests, configured as on a machine that has neither GoogleTest nor
# Google Benchmark. An install into a temporary prefix must run, and lintian must find no error.
# The package's maintainer is TOBR_PACKAGE_MAINTAINER ("Name <address>"), else DEBFULLNAME and
# DEBEMAIL.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
dir="$TOBR_ROOT/build-package"
buildflags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
tobr_build "$dir" -DCMAKE_BUILD_TYPE=Release -DTOBR_WERROR=ON -DBUILD_TESTING=OFF -DTOBR_STATIC_LIBRARIES=OFF \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
    "-DCMAKE_CXX_FLAGS=$(buildflags CPPFLAGS) $(buildflags CXXFLAGS)" "-DCMAKE_EXE_LINKER_FLAGS=$(buildflags LDFLAGS)" \
    ${TOBR_PACKAGE_MAINTAINER:+"-DTOBR_PACKAGE_MAINTAINER=$TOBR_PACKAGE_MAINTAINER"}

prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$dir" --prefix "$prefix" --component tobrinel >/dev/null
"$prefix/bin/tobrinel" --version

rm -f "$dir"/tobrinel_*.deb
(cd "$dir" && cpack >/dev/null)
# Every tag it finds is shown; an error fails the run.
lintian --display-info --pedantic --fail-on error "$dir"/tobrinel_*.deb
echo "The package: $(ls "$dir"/tobrinel_*.deb)"
