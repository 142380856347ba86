#!/usr/bin/env bash
# Builds the program and its tests with a sanitizer, in a build folder of its own, and runs
# the tests there.
#   scripts/sanitize.sh asan [unit]   AddressSanitizer + UndefinedBehaviorSanitizer (build-asan)
#   scripts/sanitize.sh ubsan [unit]  UndefinedBehaviorSanitizer alone (build-ubsan)
#   scripts/sanitize.sh tsan          ThreadSanitizer (build-tsan): the game start and wait
#                                     paths, in the unit tests and the real program
# "unit" leaves the end-to-end tests (real windows under Xvfb) out. Further arguments go to
# ctest, e.g. -R GameProcess, or -R '^e2e_window' for the runtime's window alone. Any
# finding fails the test it happens in, leaks included (the window tests' programs too).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

usage="usage: scripts/sanitize.sh asan|ubsan|tsan [unit] [ctest arguments]"
mode=${1:?$usage}
shift
scope=all
if [ "${1:-}" = unit ]; then
  scope=unit
  shift
fi

# Unoptimised with line tables only (-g1) for the address and undefined-behaviour checks:
# reports keep their file and line, and the build takes a fifth of the time of -O2 with full
# debug information, far more than the tests lose. ThreadSanitizer keeps -O1, where the
# timing of the threads it watches is closer to the program's.
case "$mode" in
  asan) sanitizers=address,undefined optimise=-O0 ;;
  ubsan) sanitizers=undefined optimise=-O0 ;;
  tsan) sanitizers=thread optimise=-O1 ;;
  *) echo "$usage" >&2; exit 2 ;;
esac
build=${SANITIZE_BUILD_DIR:-build-$mode}
# A finding stops the program through the *SAN_OPTIONS below.
flags="$optimise -g1 -fsanitize=$sanitizers -fno-omit-frame-pointer"

scripts/build-deps.sh >/dev/null
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="$flags" >/dev/null
ctest_args=(--test-dir "$build" --output-on-failure -j "$(nproc)")
if [ "$scope" = unit ]; then
  cmake --build "$build" --target vyr_core_tests vyr_ui_tests launcher_model_tests launcher_draw_tests launcher_app_tests
  ctest_args+=(-E '^e2e_')
else
  cmake --build "$build"
fi

# Suppressed: leaks in the system's D-Bus library (reached through SDL), and whatever
# happens inside Mesa's lavapipe, which isn't built with the sanitizers.
export LSAN_OPTIONS="suppressions=$root/tests/e2e/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export TSAN_OPTIONS="suppressions=$root/scripts/tsan.supp:halt_on_error=1:second_deadlock_stack=1"
if [ "$scope" = all ] && [ "$mode" != ubsan ]; then
  # Lavapipe unloaded at exit would leave its leak stacks without symbols, where no
  # suppression can name them, and ThreadSanitizer stops when a library it ignores goes:
  # keep it loaded for the life of the process. ASan then isn't the first library, which
  # is harmless here.
  lvp=$(ls /usr/lib/*/libvulkan_lvp.so 2>/dev/null | head -n1)
  [ -n "$lvp" ] && export LD_PRELOAD="$lvp" ASAN_OPTIONS="$ASAN_OPTIONS:verify_asan_link_order=0"
fi
# The end-to-end tests keep every program's stderr in e2e-out: a report a test didn't notice
# (a leak found at exit, say) fails the run too.
reports="$build/tests/e2e/e2e-out"
rm -rf "$reports"
status=0
ctest "${ctest_args[@]}" "$@" || status=$?
if [ -d "$reports" ] &&
   grep -rlE 'ERROR: (Address|Leak|Thread)Sanitizer|WARNING: ThreadSanitizer|runtime error:' \
     "$reports" >"$build/sanitizer-reports.txt"; then
  echo "Sanitizer reports in:"
  cat "$build/sanitizer-reports.txt"
  status=1
fi
exit "$status"
