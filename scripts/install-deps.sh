#!/usr/bin/env bash
# Installs the Debian 12 packages the launcher builds, tests and runs with.
# Idempotent and quiet when everything is already there.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libvulkan-dev mesa-vulkan-drivers libfreetype-dev
  # What SDL3 is built with (scripts/build-deps.sh): the X11 and Wayland headers; it loads
  # their libraries at run time.
  libx11-dev libxext-dev libxcursor-dev libxi-dev libxfixes-dev libxrandr-dev libxss-dev
  libwayland-dev libxkbcommon-dev libegl-dev
  libtomlplusplus-dev libfmt-dev libspdlog-dev
  fonts-dejavu-core
  # A CJK font of 28 000 characters and fontconfig's fc-query, which lists them: the window
  # test of a font atlas filled to its largest size.
  fonts-droid-fallback fontconfig
  xvfb xdotool imagemagick x11-utils
  # Other keyboard layouts in the window tests: setxkbmap, and the locale sources from which
  # the tests under Wine make a Latin-1 locale of their own.
  x11-xkb-utils locales
  clang libclang-rt-14-dev
  # The Windows form: the MinGW-w64 cross compiler (posix threads), Wine to run it, and
  # dpkg-dev to unpack Debian's SDL3 and Dear ImGui source packages.
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine64 wine libwine dpkg-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
