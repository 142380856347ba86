#!/usr/bin/env bash
# Starting the game from the real launcher: PLAY saves pending edits and starts the game
# with no arguments in the program folder, the window is gone while it runs; a non-zero
# exit brings the window back with the notice; Safe mode passes the safe-mode arguments and
# its unsaved edits are gone afterwards; a game that can't start leaves the launcher usable;
# exit code 0 ends the launcher with 0.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/launcher_lib.sh"
launcher_test_begin game-run
work=$WORK game=$GAME
cp -R "$game/settings" "$work/before"
runs="$work/runs.txt"
control="$work/control.txt"
export KESTREL_STANDIN_LOG="$runs" KESTREL_STANDIN_CONTROL="$control"
printf 'exit=3\nsleep_ms=1500\n' >"$control"

launcher_start "$game"
shot=$(launcher_shot start)
launcher_find_nav "$shot" 0
page_pixel=$(e2e_pixel "$shot" 600 40)

# --- PLAY with a pending edit.
launcher_click_toggle 3            # Vertical sync: true -> false, not saved
launcher_find_bar_buttons "$(launcher_shot edited)"
e2e_click "$LAUNCHER_WID" "$BAR_PLAY_X" "$LAUNCHER_BAR_Y"
standin_wait_runs "$runs" 1 || e2e_fail "the game did not start"
grep -qx 'vsync = false' "$game/settings/hardware.toml" || e2e_fail "PLAY did not save first"
[ -z "$(standin_last_args "$runs")" ] || e2e_fail "a normal start passed arguments: $(standin_last_args "$runs")"
grep -qx "cwd=$game/bin" "$runs" || e2e_fail "the game's working directory is not the program folder"
launcher_wait_window_gone 5 || e2e_fail "the window stayed while the game runs"

# --- Exit code 3: the window comes back with the notice.
launcher_wait_window 20
kill -0 "$LAUNCHER_PID" 2>/dev/null || e2e_fail "the launcher ended after exit code 3"
launcher_wait_pixel 248 50 FFB86B back   # the notice box's outline, warn colour
[ "$(e2e_pixel "$E2E_OUT/back.png" 600 40)" != "$page_pixel" ] || e2e_fail "no notice box fill"

# --- Safe mode with a pending edit: no save, the safe-mode arguments, the edit is dropped.
cp "$game/settings/hardware.toml" "$work/hardware.saved"
launcher_click_toggle 3 1          # Vertical sync again (rows below the notice)
launcher_find_bar_buttons "$(launcher_shot safe-edited)"
e2e_click "$LAUNCHER_WID" "$BAR_SAFE_X" "$LAUNCHER_BAR_Y"
standin_wait_runs "$runs" 2 || e2e_fail "safe mode did not start the game"
[ "$(standin_last_args "$runs" | tr '\n' ' ')" = "--safe-mode --renderer=vulkan --no-mods " ] ||
  e2e_fail "safe mode arguments: $(standin_last_args "$runs" | tr '\n' ' ')"
cmp -s "$work/hardware.saved" "$game/settings/hardware.toml" || e2e_fail "safe mode saved"
launcher_wait_window_gone 5 || e2e_fail "the window stayed while the safe-mode game runs"
launcher_wait_window 20
launcher_find_bar_buttons "$(launcher_shot safe-back)"
e2e_click "$LAUNCHER_WID" "$BAR_SAVE_X" "$LAUNCHER_BAR_Y"   # nothing to save if the edit is gone
sleep 0.5
cmp -s "$work/hardware.saved" "$game/settings/hardware.toml" || e2e_fail "the edit made before safe mode survived"

# --- A game that can't be started: error status, the launcher stays usable.
chmod -x "$game/bin/kestrel.exe"
e2e_click "$LAUNCHER_WID" "$BAR_PLAY_X" "$LAUNCHER_BAR_Y"
launcher_wait_pixel "$LAUNCHER_DOT_X" "$LAUNCHER_DOT_Y" FFB86B cant-start   # error status
launcher_window_shown || e2e_fail "the window went away after a failed start"
[ "$(standin_runs "$runs")" -eq 2 ] || e2e_fail "a run was recorded for a game that can't start"
chmod +x "$game/bin/kestrel.exe"

# --- Exit code 0 ends the launcher with 0.
printf 'exit=0\n' >"$control"
e2e_click "$LAUNCHER_WID" "$BAR_PLAY_X" "$LAUNCHER_BAR_Y"
standin_wait_runs "$runs" 3 || e2e_fail "the game did not start again after the failed start"
launcher_wait_exit 20 || e2e_fail "the launcher did not end after exit code 0"
[ "$LAUNCHER_EXIT" = 0 ] || e2e_fail "the launcher ended with $LAUNCHER_EXIT after the game's 0"
echo "game-run: OK"
