#!/usr/bin/env bash
# Builds what the Windows form links, with the MinGW-w64 cross compiler, into a cache folder
# keyed by the versions of SDL2, Dear ImGui and GoogleTest:
#
#   $WINDOWS_DEPS_DIR/sdl<v>-imgui<v>-gtest<v>/
#     include/SDL2, include/imgui     SDL2 2.26.5 and Dear ImGui 1.86 from Debian's source packages
#     include/{toml++,fmt,spdlog}     Debian's headers, used header-only
#     include/{vulkan,vk_video,stb}   Debian's headers (platform-neutral)
#     include/gtest, include/gmock    GoogleTest built from /usr/src/googletest
#     lib/                            libSDL2.a, libSDL2main.a, libimgui.a, libstb.a, libgtest*.a, libgmock*.a
#
# A complete cache folder is reused; a missing one is built from nothing (the sources are
# fetched with apt-get source into a private apt state folder, never the system's).
# Prints the folder's path on its last line.
# Usage: scripts/build-windows-deps.sh     (WINDOWS_DEPS_DIR defaults to build-windows-deps)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cache_root=${WINDOWS_DEPS_DIR:-$root/build-windows-deps}
jobs=${JOBS:-4}

sdl_version=2.26.5
imgui_version=1.86
gtest_version=$(dpkg-query -W -f='${Version}' googletest | sed 's/-.*//')
prefix=$cache_root/sdl$sdl_version-imgui$imgui_version-gtest$gtest_version
toolchain=$root/cmake/windows/mingw-w64-x86_64.cmake

log() { echo "windows-deps: $*" >&2; }

# Debian's headers, copied every time (cheap): the packages may have been updated.
copy_headers() {
  mkdir -p "$prefix/include"
  for dir in toml++ fmt spdlog vulkan vk_video stb; do
    rm -rf "${prefix:?}/include/$dir"
    cp -a "/usr/include/$dir" "$prefix/include/$dir"
  done
}

if [ -f "$prefix/complete" ]; then
  copy_headers
  echo "$prefix"
  exit 0
fi

log "building into $prefix"
rm -rf "$prefix"
work=$(mktemp -d "$cache_root.work.XXXXXX" 2>/dev/null || { mkdir -p "$cache_root"; mktemp -d "$cache_root/work.XXXXXX"; })
trap 'rm -rf "$work"' EXIT
mkdir -p "$prefix"
copy_headers

# Debian's source packages, through an apt state of our own: a deb-src entry made from the
# machine's deb entries.
apt_dir=$work/apt
mkdir -p "$apt_dir/lists/partial"
sources=/etc/apt/sources.list.d/debian.sources
if [ -f "$sources" ]; then
  sed 's/^Types:.*/Types: deb-src/' "$sources" >"$apt_dir/debian-src.sources"
elif [ -f /etc/apt/sources.list ]; then  # the one-line format of older installations
  sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$apt_dir/debian-src.list"
else
  log "no apt sources to take the deb-src entry from"
  exit 1
fi
apt_options=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt_dir"
             -o "Dir::State::Lists=$apt_dir/lists" -o Dir::Etc::Parts=/dev/null)
# As root, apt would hand the download to its own user, who may not reach this folder.
[ "$(id -u)" -ne 0 ] || apt_options+=(-o APT::Sandbox::User=root)
apt-get "${apt_options[@]}" -qq update
(cd "$work" && apt-get "${apt_options[@]}" -qq source --download-only libsdl2 imgui) >/dev/null 2>&1 ||
  { log "apt-get source libsdl2 imgui failed"; exit 1; }
for dsc in "$work"/libsdl2_*.dsc "$work"/imgui_*.dsc; do
  name=$(basename "$dsc" .dsc)
  dpkg-source --no-check -x "$dsc" "$work/${name%%_*}" >/dev/null
done
grep -q "^Version: $sdl_version" "$work"/libsdl2_*.dsc || { log "Debian's libsdl2 is not $sdl_version"; exit 1; }
grep -q "^Version: $imgui_version" "$work"/imgui_*.dsc || { log "Debian's imgui is not $imgui_version"; exit 1; }

log "SDL2 $sdl_version (static)"
cmake -S "$work/libsdl2" -B "$work/build-sdl" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF >"$work/sdl-configure.log" 2>&1 ||
  { tail -n 40 "$work/sdl-configure.log"; exit 1; }
cmake --build "$work/build-sdl" -j "$jobs" >"$work/sdl-build.log" 2>&1 || { tail -n 40 "$work/sdl-build.log"; exit 1; }
cmake --install "$work/build-sdl" >/dev/null

log "Dear ImGui $imgui_version"
cmake -S "$root/cmake/windows/imgui" -B "$work/build-imgui" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DIMGUI_SOURCE_DIR="$work/imgui" \
  -DSDL2_INCLUDE_DIR="$prefix/include/SDL2" -DDEPS_INCLUDE_DIR="$prefix/include" >/dev/null
cmake --build "$work/build-imgui" -j "$jobs" >"$work/imgui-build.log" 2>&1 || { tail -n 40 "$work/imgui-build.log"; exit 1; }
cmake --install "$work/build-imgui" >/dev/null

log "GoogleTest $gtest_version"
cmake -S /usr/src/googletest -B "$work/build-gtest" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_GMOCK=ON >/dev/null
cmake --build "$work/build-gtest" -j "$jobs" >"$work/gtest-build.log" 2>&1 || { tail -n 40 "$work/gtest-build.log"; exit 1; }
cmake --install "$work/build-gtest" >/dev/null

touch "$prefix/complete"
log "done"
echo "$prefix"
