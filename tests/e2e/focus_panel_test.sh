#!/usr/bin/env bash
# Keyboard focus fills the information panel as pointing does, for a choice row too: on the
# demo's Display page, the arrow keys walk from Monitor (a select row) onto the first
# segment of Window mode (a choice row), and the panel then shows what pointing at Window
# mode shows.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/launcher_lib.sh"
launcher_test_begin focus-panel

launcher_start "$GAME"
# The information panel of a screenshot, as a checksum of its pixels.
panel() { /usr/bin/convert "$1" -crop 250x300+850+0 +repage rgb:- | md5sum | cut -d' ' -f1; }
row_y() { launcher_toggle_y "$1"; }

xdotool mousemove --window "$LAUNCHER_WID" 300 "$(row_y 1)"   # Window mode's label
sleep 0.4
pointed=$(panel "$(launcher_shot pointed)")
xdotool mousemove --window "$LAUNCHER_WID" 300 "$(row_y 3)"   # Vertical sync's label
sleep 0.4
[ "$(panel "$(launcher_shot pointed-other)")" != "$pointed" ] || e2e_fail "the panel did not follow the pointer"

# A click on Monitor's label gives the page the keyboard focus; the pointer then leaves.
e2e_click "$LAUNCHER_WID" 300 "$(row_y 0)"
sleep 0.2
xdotool mousemove --window "$LAUNCHER_WID" 600 680
e2e_key "$LAUNCHER_WID" --delay 150 Down Down
sleep 0.4
[ "$(panel "$(launcher_shot focused)")" = "$pointed" ] ||
  e2e_fail "focus on Window mode's first segment does not show Window mode in the panel"
echo "focus-panel: OK"
