#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the Linux form (unit,
# window and sanitizer tests, a short fuzz run), then the Windows form cross-built with
# MinGW-w64 and tested under Wine. Each part's time is printed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."

timings=()
part_start=$SECONDS
part_done() {
  timings+=("$(printf '%-34s %4d s' "$1" $((SECONDS - part_start)))")
  part_start=$SECONDS
}
print_timings() {
  echo "Time per part:"
  printf '  %s\n' "${timings[@]}"
}
trap print_timings EXIT

scripts/install-deps.sh
part_done "installing packages"
# SDL3 and Dear ImGui from Debian's source packages, built once into their cache.
JOBS="$(nproc)" scripts/build-deps.sh >/dev/null
part_done "Linux dependencies (cached)"

build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build"
part_done "Linux build"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
part_done "Linux unit and window tests"

# The runtime's core and the launcher's model on their own, with the window side switched
# off: they build and pass their tests without Dear ImGui, SDL or Vulkan.
core_build=${CORE_BUILD_DIR:-build-core}
cmake -S . -B "$core_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLAUNCHER_WINDOW=OFF >/dev/null
cmake --build "$core_build" --target vyr_core_tests launcher_model_tests
ctest --test-dir "$core_build" --output-on-failure -j "$(nproc)"
part_done "core and model without the window"

# The unit tests again with AddressSanitizer and UndefinedBehaviorSanitizer (the end-to-end
# tests under them: scripts/sanitize.sh asan).
scripts/sanitize.sh asan unit
part_done "Linux unit tests with sanitizers"

# A short run of every fuzz target (its own clang build folder); the log is shown on a find.
fuzz_build=${FUZZ_BUILD_DIR:-build-fuzz}
mkdir -p "$fuzz_build"
for source in fuzz/*_fuzz.cpp; do
  target=$(basename "$source" .cpp)
  log="$fuzz_build/$target.log"
  echo "Fuzzing $target for 10 s"
  if ! FUZZ_BUILD_DIR="$fuzz_build" scripts/fuzz.sh "$target" 10 >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "$target failed; the whole log is $log"
    exit 1
  fi
done
part_done "fuzzing"

# The Windows form: dependencies and the lavapipe for Wine (both fetched or built once into
# their caches), the programs and tests, then its unit and end-to-end tests under Wine.
windows_build=${WINDOWS_BUILD_DIR:-build-windows}
JOBS="$(nproc)" scripts/build-windows-deps.sh >/dev/null
scripts/fetch-wine-lavapipe.sh >/dev/null
part_done "Windows dependencies (cached)"
BUILD_DIR="$windows_build" JOBS="$(nproc)" scripts/build-windows.sh
part_done "Windows build"
ctest --test-dir "$windows_build" --output-on-failure -j "$(nproc)"
part_done "Windows tests under Wine"
