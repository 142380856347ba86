#!/usr/bin/env bash
# Saving from the real launcher: only the changed keys change, every other byte of each
# settings file stays; a second save finds nothing; a settings file that can't be parsed
# stops the save with its error and stays untouched, and PLAY then doesn't start the game; so
# does a settings file marked read-only, which stays byte for byte with its row still changed,
# and so do two rows on one key of one file changed to different values: the later one's is
# written, the earlier one stays changed.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/launcher_lib.sh"
launcher_test_begin save
work=$WORK game=$GAME
cp -R "$game/settings" "$work/before"
export KESTREL_STANDIN_LOG="$work/runs.txt"

# --- Only the changed keys, in three files.
launcher_start "$game"
launcher_find_nav "$(launcher_shot start)" 0
launcher_click_toggle 3            # Display: Vertical sync, true -> false
launcher_go_to_page 1
launcher_click_toggle 3            # Graphics: Shadows, true -> false
launcher_click_toggle 5            # Graphics: Camera shake (inverted), stored false -> true
launcher_go_to_page 3
launcher_click_toggle 1            # Controls: Invert look, false -> true
launcher_find_bar_buttons "$(launcher_shot edited)"
e2e_click "$LAUNCHER_WID" "$BAR_SAVE_X" "$LAUNCHER_BAR_Y"

sed 's/^vsync = true$/vsync = false/' "$work/before/hardware.toml" >"$work/hardware.want"
sed -e 's/^shadows = true$/shadows = false/' -e 's/^camera_shake_off = false$/camera_shake_off = true/' \
  "$work/before/graphics.toml" >"$work/graphics.want"
sed 's/^invert_y = false$/invert_y = true/' "$work/before/mapping.toml" >"$work/mapping.want"
for f in hardware graphics mapping; do
  for i in $(seq 1 100); do cmp -s "$work/$f.want" "$game/settings/$f.toml" && break; sleep 0.05; done
  cmp "$work/$f.want" "$game/settings/$f.toml" || {
    diff "$work/$f.want" "$game/settings/$f.toml" >&2
    e2e_fail "$f.toml: not exactly the changed keys"
  }
done
[ -z "$(ls "$game/settings" | grep -v '\.toml$')" ] || e2e_fail "a temporary file was left: $(ls "$game/settings")"

# A second save has nothing to write: the files stay as they are.
stamp=$(stat -c '%Y.%Z %i' "$game"/settings/*.toml)
e2e_click "$LAUNCHER_WID" "$BAR_SAVE_X" "$LAUNCHER_BAR_Y"
sleep 0.5
[ "$stamp" = "$(stat -c '%Y.%Z %i' "$game"/settings/*.toml)" ] || e2e_fail "the second save wrote again"
kill "$LAUNCHER_PID"; wait "$LAUNCHER_PID" 2>/dev/null

# --- A settings file that can't be parsed.
launcher_lay_out "$game"
printf 'mouse_sensitivity = 1.0\ninvert_y = [oops\n' >"$game/settings/mapping.toml"
cp "$game/settings/mapping.toml" "$work/mapping.broken"
launcher_start "$game"
launcher_find_nav "$(launcher_shot broken-start)" 0
launcher_click_toggle 3            # hardware: vsync
launcher_go_to_page 3
launcher_click_toggle 1            # mapping: invert_y
launcher_find_bar_buttons "$(launcher_shot broken-edited)"
e2e_click "$LAUNCHER_WID" "$BAR_SAVE_X" "$LAUNCHER_BAR_Y"
launcher_wait_pixel "$LAUNCHER_DOT_X" "$LAUNCHER_DOT_Y" FFB86B broken-saved   # the status dot in the warn colour: an error
cmp -s "$work/mapping.broken" "$game/settings/mapping.toml" || e2e_fail "the broken mapping.toml was written"
cmp -s "$work/hardware.want" "$game/settings/hardware.toml" || e2e_fail "hardware.toml (before mapping in name order) was not written"

# PLAY saves first; the save fails again, so the game doesn't start.
e2e_click "$LAUNCHER_WID" "$BAR_PLAY_X" "$LAUNCHER_BAR_Y"
sleep 1
[ "$(standin_runs "$KESTREL_STANDIN_LOG")" -eq 0 ] || e2e_fail "the game started although saving failed"
launcher_window_shown || e2e_fail "the window went away"
cmp -s "$work/mapping.broken" "$game/settings/mapping.toml" || e2e_fail "the broken mapping.toml was written by PLAY"
kill "$LAUNCHER_PID"; wait "$LAUNCHER_PID" 2>/dev/null

# --- A settings file marked read-only: kept byte for byte, by root too.
launcher_lay_out "$game"
chmod 0444 "$game/settings/graphics.toml"
cp -p "$game/settings/graphics.toml" "$work/graphics.kept"
launcher_start "$game"
launcher_find_nav "$(launcher_shot readonly-start)" 0
launcher_go_to_page 1
launcher_click_toggle 3            # Graphics: Shadows, true -> false
launcher_find_bar_buttons "$(launcher_shot readonly-edited)"
e2e_click "$LAUNCHER_WID" "$BAR_SAVE_X" "$LAUNCHER_BAR_Y"
launcher_wait_pixel "$LAUNCHER_DOT_X" "$LAUNCHER_DOT_Y" FFB86B readonly-saved   # an error status
cmp -s "$work/graphics.kept" "$game/settings/graphics.toml" || e2e_fail "the read-only graphics.toml was replaced"
[ "$(stat -c %a "$game/settings/graphics.toml")" = 444 ] || e2e_fail "graphics.toml lost its mode"
[ -z "$(ls "$game/settings" | grep -v '\.toml$')" ] || e2e_fail "a temporary file was left: $(ls "$game/settings")"
# The row keeps its changed dot (row 3's, at the row's left end, in the accent colour).
[ "$(e2e_pixel "$E2E_OUT/readonly-saved.png" $((LAYOUT[sidebar_width] + 14 + 8)) \
     $(($(launcher_row_top 3) + 23)))" = "$LAUNCHER_ACCENT" ] || e2e_fail "the unsaved row lost its changed dot"
e2e_click "$LAUNCHER_WID" "$BAR_PLAY_X" "$LAUNCHER_BAR_Y"
sleep 1
[ "$(standin_runs "$KESTREL_STANDIN_LOG")" -eq 0 ] || e2e_fail "the game started although saving failed"
cmp -s "$work/graphics.kept" "$game/settings/graphics.toml" || e2e_fail "the read-only graphics.toml was replaced by PLAY"
kill "$LAUNCHER_PID"; wait "$LAUNCHER_PID" 2>/dev/null

# --- Two rows on one key: Graphics' "Textures" choice (row 2) and a slider on the same key
# added after it (row 8, before launcher.toml's "Field of view").
launcher_lay_out "$game"
printf '\n[[row]]\npage = "Graphics"\nkey = "texture_quality"\nfile = "graphics"\nkind = "slider"\nlabel = "Texture detail"\nmin = 3\nmax = 4\nstep = 1\ninteger = true\n' \
  >>"$game/bin/launcher/common.toml"
sed 's/^texture_quality = 2 /texture_quality = 3 /' "$game/settings/graphics.toml" >"$work/graphics.want"
launcher_start "$game"
launcher_find_nav "$(launcher_shot two-rows-start)" 0
launcher_go_to_page 1
e2e_click "$LAUNCHER_WID" $((LAYOUT[control_x] + 12)) $(($(launcher_row_top 2) + 23))   # Textures: Low (0)
sleep 0.2
e2e_click "$LAUNCHER_WID" $((LAYOUT[control_x] + 3)) $(($(launcher_row_top 8) + 23))    # the slider's left end: 3
sleep 0.2
launcher_find_bar_buttons "$(launcher_shot two-rows-edited)"
# PLAY saves first: the save fails, so the game doesn't start.
e2e_click "$LAUNCHER_WID" "$BAR_PLAY_X" "$LAUNCHER_BAR_Y"
sleep 1
[ "$(standin_runs "$KESTREL_STANDIN_LOG")" -eq 0 ] || e2e_fail "the game started without the overwritten edit"
launcher_wait_pixel "$LAUNCHER_DOT_X" "$LAUNCHER_DOT_Y" FFB86B two-rows-saved   # an error status
cmp -s "$work/graphics.want" "$game/settings/graphics.toml" || {
  diff "$work/graphics.want" "$game/settings/graphics.toml" >&2
  e2e_fail "graphics.toml doesn't hold the later row's value alone"
}
dot_x=$((LAYOUT[sidebar_width] + 14 + 8))
[ "$(e2e_pixel "$E2E_OUT/two-rows-saved.png" $dot_x $(($(launcher_row_top 2) + 23)))" = "$LAUNCHER_ACCENT" ] ||
  e2e_fail "the row whose edit was overwritten lost its changed dot"
[ "$(e2e_pixel "$E2E_OUT/two-rows-saved.png" $dot_x $(($(launcher_row_top 8) + 23)))" != "$LAUNCHER_ACCENT" ] ||
  e2e_fail "the written row still shows its changed dot"
# Saved again, the remaining edit is written: the status is information, no row is changed.
sed 's/^texture_quality = 2 /texture_quality = 0 /' "$work/before/graphics.toml" >"$work/graphics.want"
e2e_click "$LAUNCHER_WID" "$BAR_SAVE_X" "$LAUNCHER_BAR_Y"
launcher_wait_pixel "$LAUNCHER_DOT_X" "$LAUNCHER_DOT_Y" 7FE0A0 two-rows-saved-again
cmp -s "$work/graphics.want" "$game/settings/graphics.toml" || e2e_fail "the second save didn't write the remaining edit"
for row in 2 8; do
  [ "$(e2e_pixel "$E2E_OUT/two-rows-saved-again.png" $dot_x $(($(launcher_row_top $row) + 23)))" != "$LAUNCHER_ACCENT" ] ||
    e2e_fail "row $row is still changed after the second save"
done
echo "save: OK"
