#!/usr/bin/env bash
# Builds what the Linux form takes from Debian's source packages into a cache folder keyed
# by their versions (cmake/dependency-versions.sh), and points build-deps/current at it:
#
#   $DEPS_DIR/sdl3-<version>-imgui-<version>-<recipe>/   (recipe: a hash of build-sdl3.sh)
#     sdl3/     SDL3, static (scripts/build-sdl3.sh)
#     imgui/    Dear ImGui's unpacked source; the project compiles it (cmake/imgui.cmake)
#
# A complete cache folder is reused without going to the network; a missing one is made
# from nothing. Prints the folder's path on its last line.
# Usage: scripts/build-deps.sh     (DEPS_DIR defaults to build-deps)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cache_root=${DEPS_DIR:-$root/build-deps}
source "$root/cmake/dependency-versions.sh"
# A change to how SDL3 is built makes a new cache folder too.
recipe=$(sha256sum "$root/scripts/build-sdl3.sh" | cut -c 1-8)

log() { echo "deps: $*" >&2; }
finish() {
  ln -sfn "$(basename "$1")" "$cache_root/current"
  echo "$1"
  exit 0
}

key() { echo "$cache_root/sdl3-$1-imgui-$2-$recipe"; }
source "$root/scripts/debian-sources.sh"
fetch_sdl3_and_imgui

log "building SDL3 $sdl3 into $prefix"
rm -rf "$prefix"
mkdir -p "$prefix"
"$root/scripts/build-sdl3.sh" "$work/libsdl3" "$prefix/sdl3"
mv "$work/imgui" "$prefix/imgui"
touch "$prefix/complete"
log "done"
finish "$prefix"
