#!/usr/bin/env bash
# Installs the Debian packages the project needs, skipping what is already there.
set -euo pipefail
# fonts-wine brings Tahoma, fonts-liberation an Arial-width sans: stand-ins for the families the
# forms name (platform/FontSubstitutes.cpp).
packages=(build-essential cmake qt6-base-dev libgl-dev libfontconfig-dev libxcb1-dev fonts-dejavu-core fonts-wine fonts-liberation "$@")
packages+=(help2man) # writes the manual page from the program's --help at build time
# lupdate and lrelease for the translations; Qt's own translations for the standard dialogs.
packages+=(qt6-l10n-tools qt6-translations-l10n)
# The desktop tests (tests/desktop): an X server with a window manager, a D-Bus session with
# the accessibility bus, screenshots, and Debian's Python with the modules that drive them.
packages+=(xvfb openbox imagemagick dbus-daemon dbus-bin dbus-session-bus-common at-spi2-core
           python3-pyatspi python3-xlib python3-pil python3-numpy)
packages+=(poppler-utils) # pdfinfo, pdftotext, pdftoppm: the setup-sheet tests read the PDF back
packages+=(x11-xserver-utils) # xrandr: the desktop test that splits one X screen into two monitors
packages+=(xfwm4) # a second window manager for the desktop tests (tests/desktop/wm_test.py)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
