#!/usr/bin/env bash
# FIFOs where the launcher expects files: it never waits on one.
#   - bin/launcher/common.toml a FIFO: the window opens with the description's error
#     ("... common.toml is missing"), as for a file that can't be read;
#   - settings/hardware.toml a FIFO: the window opens with that file's rows at their
#     defaults; Save reports an error for it and leaves the FIFO in place;
#   - a FIFO planted at graphics.toml's temporary name: Save writes graphics.toml anyway and
#     leaves the FIFO alone.
# The old launcher blocked in open() before its window and ignored SIGTERM there, so this
# test ends every launcher it started with SIGKILL: it fails instead of hanging.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/launcher_lib.sh"
launcher_test_begin special-files
work=$WORK game=$GAME
kill_launchers() {
  local pid
  for pid in "${E2E_PIDS[@]}"; do kill -KILL "$pid" 2>/dev/null; done
}
trap 'kill_launchers; e2e_cleanup; rm -rf "$work"' EXIT

# --- The description file is a FIFO.
rm "$game/bin/launcher/common.toml"
mkfifo "$game/bin/launcher/common.toml"
e2e_spawn "$E2E_OUT/launcher.out" "$E2E_OUT/launcher.err" "$game/bin/kestrel-launcher"
LAUNCHER_PID=$E2E_PID
LAUNCHER_WID=$(e2e_wait_window "Launcher Launcher" 30) || e2e_fail "no window with a FIFO as common.toml"
grep -Eq '\[error\] \[core\] Launcher: .*/bin/launcher/common\.toml is missing' "$E2E_OUT/launcher.err" ||
  e2e_fail "no description error in the log: $(cat "$E2E_OUT/launcher.err")"
[ -p "$game/bin/launcher/common.toml" ] || e2e_fail "common.toml is no longer the FIFO"
kill_launchers
wait "$LAUNCHER_PID" 2>/dev/null

# --- A settings file is a FIFO, and a FIFO sits at another one's temporary name.
launcher_lay_out "$game"
rm "$game/settings/hardware.toml"
mkfifo "$game/settings/hardware.toml" "$game/settings/graphics.toml.tmp"
launcher_start "$game"
launcher_find_nav "$(launcher_shot fifo-start)" 0
launcher_click_toggle 3            # Display: Vertical sync (hardware), default true -> false
launcher_go_to_page 1
launcher_click_toggle 3            # Graphics: Shadows, true -> false
launcher_find_bar_buttons "$(launcher_shot fifo-edited)"
e2e_click "$LAUNCHER_WID" "$BAR_SAVE_X" "$LAUNCHER_BAR_Y"
# graphics comes before hardware in name order: written, then hardware stops the save.
launcher_wait_pixel "$LAUNCHER_DOT_X" "$LAUNCHER_DOT_Y" FFB86B fifo-saved   # the status dot in the warn colour: an error
grep -qx 'shadows = false' "$game/settings/graphics.toml" || e2e_fail "graphics.toml was not written"
[ -p "$game/settings/hardware.toml" ] || e2e_fail "hardware.toml is no longer the FIFO"
[ -p "$game/settings/graphics.toml.tmp" ] || e2e_fail "the FIFO at graphics.toml.tmp is gone"
[ -z "$(ls "$game/settings" | grep -v -e '\.toml$' -e '^graphics\.toml\.tmp$')" ] ||
  e2e_fail "a temporary file was left: $(ls "$game/settings")"
launcher_window_shown || e2e_fail "the window went away"
kill_launchers
echo "special-files: OK"
