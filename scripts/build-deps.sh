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
[ -f "$(key "$sdl3_version" "$imgui_version")/complete" ] && finish "$(key "$sdl3_version" "$imgui_version")"

mkdir -p "$cache_root"
work=$(mktemp -d "$cache_root/work.XXXXXX")
trap 'rm -rf "$work"' EXIT
source "$root/scripts/debian-sources.sh"
debian_sources_init
sdl3=$(debian_source_get libsdl3 "$sdl3_version" "$sdl3_series" "$work/libsdl3")
imgui=$(debian_source_get imgui "$imgui_version" "$imgui_series" "$work/imgui")
prefix=$(key "$sdl3" "$imgui")
[ -f "$prefix/complete" ] && finish "$prefix"

log "building SDL3 $sdl3 into $prefix"
rm -rf "$prefix"
mkdir -p "$prefix"
"$root/scripts/build-sdl3.sh" "$work/libsdl3" "$prefix/sdl3"
mv "$work/imgui" "$prefix/imgui"
touch "$prefix/complete"
log "done"
finish "$prefix"
