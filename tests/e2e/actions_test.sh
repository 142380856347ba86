#!/usr/bin/env bash
# Button actions in the real launcher: "open_settings" and "open_logs" start the folder
# opener (a stand-in xdg-open on PATH) with the right folder as its one argument, and
# without a folder open nothing and say so in the status line;
# "reset_page" and "reset_all" change only the current values until Save writes them.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/launcher_lib.sh"
launcher_test_begin actions
work=$WORK game=$GAME
# Values away from their defaults: shadows (default true), subtitles (default true).
sed -i 's/^shadows = true$/shadows = false/' "$game/settings/graphics.toml"
sed -i 's/^subtitles = true$/subtitles = false/' "$game/settings/hardware.toml"
cp -R "$game/settings" "$work/before"

mkdir -p "$work/path"
opened="$work/opened.txt"
cat >"$work/path/xdg-open" <<SCRIPT
#!/bin/sh
{ echo "\$#"; printf '%s\n' "\$@"; } >>"$opened"
SCRIPT
chmod +x "$work/path/xdg-open"
export PATH="$work/path:$PATH"

launcher_start "$game"
launcher_find_nav "$(launcher_shot start)" 0

# Opened folders: NAME is the expected folder; waits for the opener's record.
expect_opened() {
  local want=$1 n=$2 i
  for i in $(seq 1 100); do
    [ "$(grep -c '' "$opened" 2>/dev/null || true)" -ge $((2 * n)) ] && break
    sleep 0.05
  done
  [ "$(tail -n 2 "$opened" 2>/dev/null | tr '\n' '|')" = "1|$want|" ] ||
    e2e_fail "opened: $(tr '\n' '|' <"$opened" 2>/dev/null), expected $want"
}

# Advanced: 0 Developer console, 1 Log detail, 2 open_settings, 3 open_logs, 4 reset_all.
launcher_go_to_page 4
# No settings folder: nothing is opened (a missing folder's name may be taken for a
# program's) and the status line says so.
launcher_read_theme_colors "$game"
mv "$game/settings" "$work/settings-away"
launcher_click_row_button 2
launcher_wait_status_text "${C[dim]}" no-settings-folder
[ ! -e "$opened" ] || e2e_fail "open_settings opened a missing folder: $(tr '\n' '|' <"$opened")"
mv "$work/settings-away" "$game/settings"
launcher_click_row_button 2
expect_opened "$game/settings" 1

frames=$(launcher_presents)
launcher_click_row_button 3        # no logs folder anywhere yet
launcher_wait_presents "$frames"
[ "$(grep -c '' "$opened")" -eq 2 ] || e2e_fail "open_logs opened something without a logs folder"
mkdir "$game/logs"
launcher_click_row_button 3
expect_opened "$game/logs" 2
mkdir "$game/bin/logs"
launcher_click_row_button 3
expect_opened "$game/bin/logs" 3
# Three folders opened, none more: the click without a logs folder opened nothing late.
[ "$(grep -c '' "$opened")" -eq 6 ] || e2e_fail "opened: $(tr '\n' '|' <"$opened")"

# reset_page on Graphics (row 7): shadows back to true, nothing written yet.
launcher_go_to_page 1
frames=$(launcher_presents)
launcher_click_row_button 7
launcher_wait_presents "$frames"
diff -r "$work/before" "$game/settings" >/dev/null || e2e_fail "reset_page wrote the settings"
launcher_find_bar_buttons "$(launcher_shot reset-page)"
e2e_click "$LAUNCHER_WID" "$BAR_SAVE_X" "$LAUNCHER_BAR_Y"
for i in $(seq 1 100); do grep -qx 'shadows = true' "$game/settings/graphics.toml" && break; sleep 0.05; done
sed 's/^shadows = false$/shadows = true/' "$work/before/graphics.toml" | cmp -s - "$game/settings/graphics.toml" ||
  e2e_fail "Save after reset_page: graphics.toml is not the original with shadows = true"
cmp -s "$work/before/hardware.toml" "$game/settings/hardware.toml" || e2e_fail "reset_page changed another page"

# reset_all on Advanced (row 4): subtitles and resolution back to their defaults.
launcher_go_to_page 4
frames=$(launcher_presents)
launcher_click_row_button 4
launcher_wait_presents "$frames"
cmp -s "$work/before/hardware.toml" "$game/settings/hardware.toml" || e2e_fail "reset_all wrote the settings"
launcher_find_bar_buttons "$(launcher_shot reset-all)"
e2e_click "$LAUNCHER_WID" "$BAR_SAVE_X" "$LAUNCHER_BAR_Y"
for i in $(seq 1 100); do grep -qx 'subtitles = true' "$game/settings/hardware.toml" && break; sleep 0.05; done
sed -e 's/^subtitles = false$/subtitles = true/' -e 's/^resolution = "1280x720"$/resolution = ""/' \
  "$work/before/hardware.toml" | cmp -s - "$game/settings/hardware.toml" || {
  diff "$work/before/hardware.toml" "$game/settings/hardware.toml" >&2
  e2e_fail "Save after reset_all: hardware.toml is not the original with the defaults"
}
echo "actions: OK"
