#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"

# The unit tests again with AddressSanitizer and UndefinedBehaviorSanitizer (the end-to-end
# tests under them: scripts/sanitize.sh asan).
scripts/sanitize.sh asan unit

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
