#!/usr/bin/env bash
# Builds SDL3 as a static library from its unpacked source package and installs it into
# PREFIX (headers, libSDL3.a, its CMake package). Only what the launcher uses is built: the
# video and event subsystems (X11, Wayland and Vulkan are loaded at run time); audio,
# rendering, the GPU interface, cameras, power and file dialogs are left out (SDL's event
# code needs its joystick subsystem).
# Usage: scripts/build-sdl3.sh SOURCE PREFIX [extra cmake arguments, e.g. a toolchain]
set -euo pipefail
source=$1 prefix=$2
shift 2
build=$prefix.build
log=$prefix.build.log
rm -rf "$build"
disabled=()
for subsystem in AUDIO GPU RENDER CAMERA POWER DIALOG; do
  disabled+=("-DSDL_$subsystem=OFF")
done
if ! { cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
         -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON \
         -DSDL_TEST_LIBRARY=OFF -DSDL_TESTS=OFF -DSDL_EXAMPLES=OFF -DSDL_INSTALL_DOCS=OFF \
         "${disabled[@]}" "$@" &&
       cmake --build "$build" -j "${JOBS:-4}" &&
       cmake --install "$build"; } >"$log" 2>&1; then
  tail -n 40 "$log"
  echo "SDL3 failed to build; the whole log is $log" >&2
  exit 1
fi
rm -rf "$build" "$log"
