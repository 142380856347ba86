#!/usr/bin/env bash
# A launcher started with standard output and error closed (and once with standard input
# closed too) has them on the null device, so its X connections get other numbers; SIGTERM
# then ends it promptly with 0, both idle and after input. The old launcher's X connections
# took descriptors 1 and 2, its log lines went into them, SIGTERM was ignored while idle and
# after input it hung in the X library.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/launcher_lib.sh"
launcher_test_begin closed-descriptors
touch "$E2E_OUT/launcher.err"   # where launcher_wait_window looks for the program's errors
# A launcher that ignores SIGTERM must not hold up the cleanup.
LAUNCHER_PID=""
trap '[ -n "$LAUNCHER_PID" ] && kill -KILL "$LAUNCHER_PID" 2>/dev/null; e2e_cleanup; rm -rf "$WORK"' EXIT

# start_closed STDIN_CLOSED: starts the launcher (debug log, so that every event writes a
# line) with output and error closed, and input on the null device or closed.
start_closed() {
  if [ "$1" = 1 ]; then
    "$GAME/bin/kestrel-launcher" --log_level=debug <&- >&- 2>&- &
  else
    "$GAME/bin/kestrel-launcher" --log_level=debug </dev/null >&- 2>&- &
  fi
  LAUNCHER_PID=$!
  E2E_PIDS+=("$LAUNCHER_PID")
  launcher_wait_window
}

for stdin_closed in 0 1; do
  for input in idle input; do
    name="stdin_closed=$stdin_closed $input"
    start_closed "$stdin_closed"
    for fd in 0 1 2; do
      target=$(readlink "/proc/$LAUNCHER_PID/fd/$fd")
      [ "$target" = /dev/null ] || e2e_fail "$name: descriptor $fd is $target, expected /dev/null"
    done
    if [ "$input" = input ]; then
      # Pointer moves, a click on the page and a key, each of which the log notes.
      e2e_click "$LAUNCHER_WID" 600 300
      e2e_key "$LAUNCHER_WID" Down Up
      xdotool mousemove --window "$LAUNCHER_WID" 500 200
      sleep 0.5
    fi
    kill -TERM "$LAUNCHER_PID"
    launcher_wait_exit 10 || e2e_fail "$name: SIGTERM did not end the launcher within 10 s"
    [ "$LAUNCHER_EXIT" = 0 ] || e2e_fail "$name: exit code $LAUNCHER_EXIT after SIGTERM, expected 0"
  done
done
echo "closed-descriptors: OK"
