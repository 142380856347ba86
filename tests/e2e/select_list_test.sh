#!/usr/bin/env bash
# A select box near the window's bottom: a copy of the demo game with a sixth page, "Long",
# of ten toggles and then a select of 25 options, whose box stands 548 to 580 down the
# 1100 x 700 window. Its list opens above it, inside the window, and is longer than the room
# there: the wheel scrolls it to its end and a click picks the last option; opened again
# from the keyboard it starts at the option shown, and Up and Return pick one three above,
# scrolled into view.
# Save writes each pick.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/launcher_lib.sh"
launcher_test_begin select-list
game=$GAME

launcher_add_long_page "$game" 10
{
  printf '\n[[row]]\npage = "Long"\nkey = "long_pick"\nfile = "long"\nkind = "select"\nlabel = "Pick"\ndefault = 1\nchoices = ['
  for i in $(seq 1 25); do printf '[%d, "Option %02d"], ' "$i" "$i"; done
  printf ']\n'
} >>"$game/bin/launcher/launcher.toml"

launcher_start "$game"
launcher_find_nav "$(launcher_shot start)" 0
launcher_go_to_page 5

# Row 11's select box: 7 below the row's top, 220 wide, 32 high.
box_top=$(($(launcher_row_top 10) + 7))
box_x=$((LAYOUT[control_x] + 110))
box_y=$((box_top + 16))

# Waits until long.toml holds exactly LINE.
wait_saved() {
  local i
  launcher_find_bar_buttons "$(launcher_shot "$2")"
  e2e_click "$LAUNCHER_WID" "$BAR_SAVE_X" "$LAUNCHER_BAR_Y"
  for i in $(seq 1 100); do grep -qxF "$1" "$game/settings/long.toml" 2>/dev/null && return 0; sleep 0.05; done
  e2e_fail "long.toml does not hold '$1': $(cat "$game/settings/long.toml" 2>/dev/null)"
}

# --- The mouse: the list opens above the box, reaching the window's top; the wheel scrolls
# it to its end, where the last option (30 high) ends 4 above the box, less the list's border.
launcher_input e2e_click "$LAUNCHER_WID" "$box_x" "$box_y"
shot=$(launcher_still_shot list-open)
[ "$(e2e_pixel "$shot" "$box_x" $((box_top + 40)))" != "$(e2e_pixel "$shot" "$box_x" $((box_top - 20)))" ] ||
  e2e_fail "no list above the select box"
launcher_input xdotool mousemove --window "$LAUNCHER_WID" "$box_x" 300 click --repeat 20 --delay 40 5
launcher_still_shot list-scrolled >/dev/null
launcher_input e2e_click "$LAUNCHER_WID" "$box_x" $((box_top - 4 - 1 - 15))
wait_saved "long_pick = 25" mouse-picked

# --- The keyboard: a click gives the box the focus and opens the list, Escape closes it;
# Up and Down come back to the box showing the focus, Space opens the list again at
# "Option 25", three Ups and Return pick "Option 22".
launcher_input e2e_click "$LAUNCHER_WID" "$box_x" "$box_y"
xdotool mousemove --window "$LAUNCHER_WID" 700 680
launcher_input e2e_key "$LAUNCHER_WID" --delay 120 Escape Up Down
launcher_input e2e_key "$LAUNCHER_WID" space
launcher_input e2e_key "$LAUNCHER_WID" --delay 120 Up Up Up
launcher_still_shot keyboard-list >/dev/null
launcher_input e2e_key "$LAUNCHER_WID" Return
wait_saved "long_pick = 22" keyboard-picked
echo "select-list: OK"
