#!/usr/bin/env bash
# Builds the Windows form with the MinGW-w64 cross compiler into build-windows/ (BUILD_DIR):
# kestrel-launcher.exe (src/ui/), the stand-in game kestrel.exe (demo/) and the unit tests,
# all linked statically. The first run builds SDL3, Dear ImGui and GoogleTest from Debian's
# source packages (scripts/build-windows-deps.sh); later runs reuse them. The tests under Wine
# run on the lavapipe that scripts/fetch-wine-lavapipe.sh fetches (also once).
# Extra arguments go to the build step, e.g. a target name.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
deps=$(scripts/build-windows-deps.sh | tail -n 1)
lavapipe=$(scripts/fetch-wine-lavapipe.sh | tail -n 1)
build=${BUILD_DIR:-build-windows}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE=cmake/windows/mingw-w64-x86_64.cmake -DWINDOWS_DEPS_DIR="$deps" \
  -DWINE_LAVAPIPE_DIR="$lavapipe" >/dev/null
cmake --build "$build" -j "${JOBS:-4}" "$@"
