#!/usr/bin/env bash
# Builds the Debian package in build-package/ and prints its path. Installs what is missing
# first. Install the package with: sudo apt-get install ./build-package/<name>.deb
set -euo pipefail
cd "$(dirname "$0")/.."
# dpkg-shlibdeps and dpkg-buildflags come with dpkg-dev; CPack asks `file` which files are programs.
bash scripts/deps.sh dpkg-dev file
# The compiler and linker flags Debian builds its own packages with, with every hardening.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
# Configured for /usr, where the package installs, so that the program's private print module
# goes into the multiarch library folder (/usr/lib/<triplet>/).
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSETTINGS_TESTS=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
  -DCMAKE_MODULE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build build-package -j"$(nproc)"
rm -f build-package/*.deb
(cd build-package && cpack -G DEB >/dev/null)
ls "$PWD"/build-package/*.deb
