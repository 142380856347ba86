#!/usr/bin/env bash
# Builds window_probe with AddressSanitizer (and UBSan) in BUILD_DIR-asan and runs the window
# test with it; any sanitizer report fails it.
# Usage: tests/e2e/asan_test.sh [BUILD_DIR]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
build=${1:-build}-asan
cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer" >/dev/null ||
  exit 1
cmake --build "$build" --target window_probe x_close_window || exit 1
out="$build/asan-out"
rm -rf "$out"
mkdir -p "$out"
# Mesa's lavapipe is preloaded (right after the sanitizer runtime, which must come first) so
# that it stays mapped for symbolising leak reports after the loader unloads it. Only the
# probe runs with it: a wrapper sets the environment.
lvp=$(find /usr/lib -name libvulkan_lvp.so 2>/dev/null | head -n1)
asan=$(${CXX:-g++} -print-file-name=libasan.so)
probe=$(cd "$build/tests/e2e" && pwd)/window_probe
cat >"$out/probe.sh" <<WRAPPER
#!/bin/sh
export LD_PRELOAD="$asan $lvp"
export ASAN_OPTIONS="detect_leaks=1:exitcode=99"
export LSAN_OPTIONS="suppressions=$here/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1"
exec "$probe" "\$@"
WRAPPER
chmod +x "$out/probe.sh"
bash "$here/window_test.sh" "$out/probe.sh" "$build/tests/e2e/x_close_window" "$out"
rc=$?
if grep -Eh 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$out"/window_probe.err; then
  echo "FAIL: sanitizer reports above (see $out/window_probe.err)"
  exit 1
fi
[ "$rc" -eq 0 ] || { echo "FAIL: window test under AddressSanitizer (exit $rc)"; exit 1; }
echo "PASS: no sanitizer reports"
