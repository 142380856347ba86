#!/usr/bin/env bash
# Keyboard focus fills the information panel as pointing does, for a choice row too: on the
# demo's Display page, the arrow keys walk from Monitor (a select row) onto the first
# segment of Window mode (a choice row), and the panel then shows what pointing at Window
# mode shows.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/launcher_lib.sh"
launcher_test_begin focus-panel

launcher_start "$GAME"
# The information panel, as WxH+X+Y of the window.
panel=250x300+850+0
row_y() { launcher_toggle_y "$1"; }

# Each step waits until the panel holds still in the state it expects, or fails. The
# pointer starts off the rows: the window may open under it.
xdotool mousemove --window "$LAUNCHER_WID" 600 680
nothing=$(launcher_wait_region "$panel" != "" start) || exit 1
xdotool mousemove --window "$LAUNCHER_WID" 300 "$(row_y 1)"   # Window mode's label
pointed=$(launcher_wait_region "$panel" != "$nothing" pointed) || exit 1
xdotool mousemove --window "$LAUNCHER_WID" 300 "$(row_y 3)"   # Vertical sync's label
launcher_wait_region "$panel" != "$pointed" pointed-other >/dev/null || exit 1

# A click on Monitor's label gives the page the keyboard focus; the pointer then leaves.
e2e_click "$LAUNCHER_WID" 300 "$(row_y 0)"
xdotool mousemove --window "$LAUNCHER_WID" 600 680
e2e_key "$LAUNCHER_WID" --delay 150 Down Down
(launcher_wait_region "$panel" = "$pointed" focused >/dev/null) ||
  e2e_fail "focus on Window mode's first segment does not show Window mode in the panel"
echo "focus-panel: OK"
