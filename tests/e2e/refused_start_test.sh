#!/usr/bin/env bash
# Safe-mode arguments that can't reach the game whole: one holding U+0000 (argv would end it
# there and drop the arguments after it) and one longer than the system passes. "Safe mode"
# starts nothing, the status line shows the error in the warn colour and the window stays.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/launcher_lib.sh"
launcher_test_begin refused-start
work=$WORK game=$GAME
runs="$work/runs.txt"
export KESTREL_STANDIN_LOG="$runs" KESTREL_STANDIN_EXIT=3
description="$game/bin/launcher/launcher.toml"
cp "$description" "$work/launcher.toml"

# Writes the description with safe_mode = [ARGS] (shell built-ins only: ARGS may be longer
# than one program argument may be).
set_safe_mode() {
  local line
  while IFS= read -r line; do
    case $line in
      "safe_mode = "*) printf 'safe_mode = [%s]\n' "$1" ;;
      *) printf '%s\n' "$line" ;;
    esac
  done <"$work/launcher.toml" >"$description"
}

long=$(printf '%200000s' '' | tr ' ' x)   # over the 128 KiB the system takes for one argument
for args in '"--safe-mode", "a\u0000b", "--no-mods"' "\"--safe-mode\", \"$long\""; do
  set_safe_mode "$args"
  launcher_start "$game"
  launcher_find_bar_buttons "$(launcher_shot start)"
  e2e_click "$LAUNCHER_WID" "$BAR_SAFE_X" "$LAUNCHER_BAR_Y"
  launcher_wait_refused_start "$runs"
  ! standin_wait_runs "$runs" 1 2 || e2e_fail "the game started with safe_mode = [${args:0:40}...]"
  launcher_window_shown || e2e_fail "the window went after a refused start"
  kill "$LAUNCHER_PID"
  launcher_wait_exit 20 || e2e_fail "the launcher did not end"
done
echo "refused-start: OK"
