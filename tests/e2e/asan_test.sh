#!/usr/bin/env bash
# Builds window_probe with AddressSanitizer (and UBSan) in BUILD_DIR-asan and runs the window
# test with it, leak checks included; any sanitizer report fails it. With --all, builds
# everything that way and also runs every window test (the launcher's too) without leak
# checks: the test tools around them are not built for leak checking.
# Usage: tests/e2e/asan_test.sh [--all] [BUILD_DIR]
set -uo pipefail
all=0
if [ "${1:-}" = --all ]; then
  all=1
  shift
fi
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
build=${1:-build}-asan
cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer" >/dev/null ||
  exit 1
if [ "$all" -eq 1 ]; then
  cmake --build "$build" || exit 1
else
  cmake --build "$build" --target window_probe x_close_window || exit 1
fi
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
if [ "$all" -eq 1 ]; then
  e2e_out="$build/tests/e2e/e2e-out"
  rm -rf "$e2e_out"
  LD_PRELOAD="$asan $lvp" ASAN_OPTIONS="detect_leaks=0" UBSAN_OPTIONS="print_stacktrace=1" \
    ctest --test-dir "$build" -R '^e2e' -j4 --output-on-failure ||
    { echo "FAIL: window tests under AddressSanitizer"; exit 1; }
  if grep -rE 'ERROR: AddressSanitizer|runtime error:' "$e2e_out"; then
    echo "FAIL: sanitizer reports above"
    exit 1
  fi
fi
echo "PASS: no sanitizer reports"
