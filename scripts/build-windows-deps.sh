#!/usr/bin/env bash
# Builds what the Windows form links, with the MinGW-w64 cross compiler, into a cache folder
# keyed by the versions of SDL3, Dear ImGui (cmake/dependency-versions.sh) and GoogleTest:
#
#   $WINDOWS_DEPS_DIR/sdl3-<v>-imgui-<v>-gtest<v>-<recipe>/  (recipe: a hash of build-sdl3.sh)
#     sdl3/                           SDL3, static (scripts/build-sdl3.sh)
#     imgui/                          Dear ImGui's unpacked source; the project compiles it
#     include/{toml++,fmt,spdlog}     Debian's headers, used header-only
#     include/{vulkan,vk_video}       Debian's headers (platform-neutral)
#     include/gtest, include/gmock    GoogleTest built from /usr/src/googletest
#     lib/                            libgtest*.a, libgmock*.a
#
# A complete cache folder is reused without going to the network; a missing one is built
# from nothing (the sources are fetched into a private apt state, never the system's).
# Prints the folder's path on its last line.
# Usage: scripts/build-windows-deps.sh     (WINDOWS_DEPS_DIR defaults to build-windows-deps)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cache_root=${WINDOWS_DEPS_DIR:-$root/build-windows-deps}
jobs=${JOBS:-4}
source "$root/cmake/dependency-versions.sh"
# A change to how SDL3 is built makes a new cache folder too.
recipe=$(sha256sum "$root/scripts/build-sdl3.sh" | cut -c 1-8)
gtest_version=$(dpkg-query -W -f='${Version}' googletest | sed 's/-.*//')
toolchain=$root/cmake/windows/mingw-w64-x86_64.cmake

log() { echo "windows-deps: $*" >&2; }

key() { echo "$cache_root/sdl3-$1-imgui-$2-gtest$gtest_version-$recipe"; }

# Debian's headers, copied every time (cheap): the packages may have been updated.
copy_headers() {
  mkdir -p "$1/include"
  for dir in toml++ fmt spdlog vulkan vk_video; do
    rm -rf "${1:?}/include/$dir"
    cp -a "/usr/include/$dir" "$1/include/$dir"
  done
}

finish() {
  copy_headers "$1"
  echo "$1"
  exit 0
}

source "$root/scripts/debian-sources.sh"
fetch_sdl3_and_imgui

log "building into $prefix"
rm -rf "$prefix"
mkdir -p "$prefix"

log "SDL3 $sdl3 (static)"
JOBS=$jobs "$root/scripts/build-sdl3.sh" "$work/libsdl3" "$prefix/sdl3" \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain"
mv "$work/imgui" "$prefix/imgui"

log "GoogleTest $gtest_version"
cmake -S /usr/src/googletest -B "$work/build-gtest" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_GMOCK=ON >/dev/null
cmake --build "$work/build-gtest" -j "$jobs" >"$work/gtest-build.log" 2>&1 || { tail -n 40 "$work/gtest-build.log"; exit 1; }
cmake --install "$work/build-gtest" >/dev/null

touch "$prefix/complete"
log "done"
finish "$prefix"
