#!/usr/bin/env bash
# Runs a Windows test program under Wine on a display of its own: run_test_program.sh EXE [ARGS...]
# Needs WINE_BUILD_DIR. The program's output is shown after it ends (Wine's helper
# processes must not hold the test's output open).
source "$(dirname "$0")/../lib.sh"
e2e_start_xvfb
source "$(dirname "$0")/wine_lib.sh"
wine_prepare
out=$(mktemp)
trap 'e2e_cleanup; rm -f "$out"' EXIT
wine "$@" >"$out" 2>&1
rc=$?
tr -d '\r' <"$out"
exit "$rc"
