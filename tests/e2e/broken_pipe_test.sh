#!/usr/bin/env bash
# A launcher whose standard error is a pipe that its reader has left (a log collector that
# ended, `| head`) goes on: every log line after that fails instead of ending it. PLAY starts
# the game, which starts with SIGPIPE at its default action; it exits with 3 and the window
# comes back with the notice; closing the window ends the launcher with 0. The old launcher
# died of SIGPIPE (status 141) at its first log line after the reader had gone.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/launcher_lib.sh"
launcher_test_begin broken-pipe
close_window=$E2E_CLOSE_WINDOW
runs="$WORK/runs.txt"
export KESTREL_STANDIN_LOG="$runs" KESTREL_STANDIN_EXIT=3
touch "$E2E_OUT/launcher.err"   # where launcher_wait_window looks for the program's errors

# The reader takes the first lines and goes; at --log_level=debug every event writes a line.
pipe="$WORK/log-pipe"
mkfifo "$pipe"
head -c 1 "$pipe" >/dev/null &
reader=$!
"$GAME/bin/kestrel-launcher" --log_level=debug >"$E2E_OUT/launcher.out" 2>"$pipe" &
LAUNCHER_PID=$!
E2E_PIDS+=("$LAUNCHER_PID")
for i in $(seq 1 400); do
  kill -0 "$reader" 2>/dev/null || break
  sleep 0.05
done
kill -0 "$reader" 2>/dev/null && e2e_fail "the launcher wrote no log line within 20 s"
wait "$reader"
rm "$pipe"   # no reader can open it again

# still_running WHEN: fails with the launcher's status once it has ended.
still_running() {
  kill -0 "$LAUNCHER_PID" 2>/dev/null && return 0
  wait "$LAUNCHER_PID"
  e2e_fail "the launcher ended with status $? $1, its log pipe closed"
}

for i in $(seq 1 600); do
  still_running "before its window opened"
  launcher_window_shown && break
  sleep 0.05
done
launcher_wait_window

launcher_find_bar_buttons "$(launcher_shot start)"
first_window=$LAUNCHER_WID
e2e_click "$LAUNCHER_WID" "$BAR_PLAY_X" "$LAUNCHER_BAR_Y"
standin_wait_runs "$runs" 1 || { still_running "after PLAY"; e2e_fail "the game did not start"; }
sigign=$(sed -n 's/^sigblk=.* sigign=//p' "$runs" | tail -n 1)
[ -n "$sigign" ] || e2e_fail "the game recorded no ignored signals: $(cat "$runs")"
(( (16#$sigign >> 12) & 1 )) && e2e_fail "the game started with SIGPIPE ignored ($sigign)"

launcher_wait_new_window "$first_window" 30 || {
  still_running "while the game ran"
  e2e_fail "the window did not come back after the game"
}
launcher_wait_drawn
launcher_wait_pixel 248 50 FFB86B back   # the notice box's outline, warn colour
still_running "after the window came back"

"$close_window" "$LAUNCHER_WID"
launcher_wait_exit || e2e_fail "the launcher did not end with its window"
[ "$LAUNCHER_EXIT" = 0 ] || e2e_fail "exit code $LAUNCHER_EXIT after closing the window, expected 0"
echo "broken-pipe: OK"
