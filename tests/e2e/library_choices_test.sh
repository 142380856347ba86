#!/usr/bin/env bash
# Choices tagged "file:" follow the program folder at the events that may change it, not
# every frame: on the demo's Graphics page, Upscaler holds "tensorfx" while
# bin/tensorfx.dll is missing, so its select box shows "Custom". The library copied into
# the folder is not looked for while frames go on; choosing the page again looks, and the
# box shows the choice's label.
# With the variables of launcher_lib.sh.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/launcher_lib.sh"
launcher_test_begin library-choices

settings="$GAME/settings/graphics.toml"
grep -q '^gpu_plugin = "none"' "$settings" || e2e_fail "the demo's gpu_plugin line has changed; update this test"
sed -i 's/^gpu_plugin = "none"/gpu_plugin = "tensorfx"/' "$settings"

launcher_start "$GAME"
launcher_find_nav "$(launcher_shot first)" 0
launcher_go_to_page 1  # Graphics: Graphics API, then Upscaler

# Upscaler's select box (row 1), as a checksum of its pixels.
box_top=$(($(launcher_row_top 1) + 7))
upscaler() {
  /usr/bin/convert "$1" -crop "220x32+$((LAYOUT[control_x]))+$box_top" +repage rgb:- |
    md5sum | cut -d' ' -f1
}
# A repaint: frames are drawn only around activity.
nudge() {
  launcher_input xdotool mousemove --window "$LAUNCHER_WID" 600 "$1"
}

nudge 660
custom=$(upscaler "$(launcher_still_shot custom)")
touch "$GAME/bin/tensorfx.dll"
nudge 661
[ "$(upscaler "$(launcher_still_shot frames-later)")" = "$custom" ] ||
  e2e_fail "the folder was looked at again without an event"
launcher_go_to_page 1
nudge 660
[ "$(upscaler "$(launcher_still_shot page-chosen)")" != "$custom" ] ||
  e2e_fail "choosing the page did not bring the library's choice"
echo "library-choices: OK"
