#!/usr/bin/env bash
# A launcher started by a parent that ignores SIGCHLD (which exec hands on) still reads the
# game's exit code: the stand-in game exits with 3, the window comes back with the notice
# and the log names the code. The old launcher took the unreadable code as 0 and ended.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/launcher_lib.sh"
launcher_test_begin child-signal
game=$GAME
export KESTREL_STANDIN_LOG="$WORK/runs.txt" KESTREL_STANDIN_EXIT=3

# The parent: a shell that ignores SIGCHLD and execs the program (same process id).
ignoring_chld=(bash -c 'trap "" CHLD; exec "$0" "$@"')
sigign=$("${ignoring_chld[@]}" grep '^SigIgn:' /proc/self/status | awk '{ print $2 }')
(( (16#$sigign >> 16) & 1 )) || e2e_fail "the parent does not hand on SIGCHLD ignored ($sigign)"

e2e_spawn "$E2E_OUT/launcher.out" "$E2E_OUT/launcher.err" "${ignoring_chld[@]}" "$game/bin/kestrel-launcher"
LAUNCHER_PID=$E2E_PID
launcher_wait_window

launcher_find_bar_buttons "$(launcher_shot start)"
e2e_click "$LAUNCHER_WID" "$BAR_PLAY_X" "$LAUNCHER_BAR_Y"
standin_wait_runs "$KESTREL_STANDIN_LOG" 1 || e2e_fail "the game did not start"
e2e_wait_line "$E2E_OUT/launcher.err" 'Launcher: the game exited' ||
  e2e_fail "no exit line in the log: $(cat "$E2E_OUT/launcher.err")"
grep -q 'Launcher: the game exited with 3 ' "$E2E_OUT/launcher.err" ||
  e2e_fail "the exit code was not read: $(grep 'the game exited' "$E2E_OUT/launcher.err")"
launcher_wait_window 20
kill -0 "$LAUNCHER_PID" 2>/dev/null || e2e_fail "the launcher ended after exit code 3"
launcher_wait_pixel 248 50 FFB86B back   # the notice box's outline, warn colour
echo "child-signal: OK"
