# Helpers for the key-bindings page of the launcher window LAUNCHER_WID, at the size it opens
# at (1100 x 700). Source after launcher_lib.sh, with the theme's colours in C
# (launcher_read_theme_colors); the launcher started with VYR_TRACE_PRESENTS=1 (frames are
# counted: launcher_test_begin sets it).

shot() { launcher_shot "$1"; }
click() {
  e2e_click "$LAUNCHER_WID" "$1" "$2"
  sleep 0.25
}
# Number of pixels of the W x H rectangle at X,Y within FUZZ (20%) of RRGGBB; anti-aliased
# edges blend with what lies below.
count_colour() {
  /usr/bin/convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -fuzz "${7:-20%}" -fill black +opaque "#$6" \
    -fill white -opaque "#$6" -format '%[fx:int(mean*w*h+0.5)]' info:
}

# The panel's first row starts at y 452, rows 36 apart.
ROW_Y=452
shot_when() { launcher_shot_when "$@"; }
# A capturing add button has an accent outline; its top edge is the only accent along the
# row's top (the key text, in a colour near the accent, sits lower).
row_accent() { count_colour "$1" 396 $((ROW_Y - 1)) 600 4 "${C[accent]}" 10%; }
capturing() { [ "$(row_accent "$1")" -gt 40 ]; }
not_capturing() { [ "$(row_accent "$1")" -lt 5 ]; }
# The add button of the first panel row: the last box along the row's top edge (chips and
# the add button are boxes 6 apart; the key text sits lower).
add_button_x() {
  /usr/bin/convert "$1" -crop "600x1+396+$ROW_Y" +repage txt:- | awk -v ref="$(e2e_pixel "$1" 255 "$ROW_Y")" '
    function hx(s,  i, v) { v = 0; for (i = 1; i <= length(s); i++) v = v * 16 + index("0123456789ABCDEF", substr(s, i, 1)) - 1; return v }
    NR > 1 {
      x = $1 + 0; c = toupper(substr($0, index($0, "#") + 1, 6)); d = 0
      for (i = 0; i < 3; i++) { e = hx(substr(c, 2 * i + 1, 2)) - hx(substr(ref, 2 * i + 1, 2)); if (e < 0) e = -e; if (e > d) d = e }
      if (d > 12) { if (start < 0 || x > last + 3) start = x; last = x } 
    }
    BEGIN { start = -1 }
    END { print 396 + int((start + last) / 2) }'
}
# The keyboard focus frame (accent) around "+ Add" runs above the row's top; only its sides
# cross the row's top edge.
focus_on_add() { [ "$(count_colour "$1" 396 $((ROW_Y - 4)) 600 2 "${C[accent]}" 10%)" -gt 40 ]; }
focused_not_capturing() { [ "$(row_accent "$1")" -lt 20 ]; }
# Starts a capture on the first panel row and holds KEY for 1.2 s, the time of about 13 of
# the X server's repeats at its default rate (a press every 40 ms after 660 ms): KEY is
# bound, and arrow keys' repeats, were they taken as presses, would bring the keyboard focus.
capture_held() {
  local name=$1 key=$2
  click "$(add_button_x "$SHOT")" $((ROW_Y + 14))
  shot_when "$name-capturing" capturing
  xdotool mousemove --window "$LAUNCHER_WID" --sync 700 600
  xdotool windowfocus --sync "$LAUNCHER_WID" keydown "$key"
  sleep 1.2
  xdotool keyup "$key"
  shot_when "$name" focused_not_capturing
  ! focus_on_add "$SHOT" || e2e_fail "$name: the repeats of $key moved the keyboard focus"
}
# Sends KEYS and waits until four frames drawn after them are on screen (Dear ImGui moves
# its keyboard focus a frame or two after the key); leaves their screenshot NAME in SHOT.
key_and_frames() {
  local name=$1 frames
  shift
  frames=$(launcher_presents)
  e2e_key "$LAUNCHER_WID" "$@"
  launcher_wait_presents "$frames" 4
  SHOT=$(shot "$name")
}
# Enter held on "+ Add" of the first panel row, given the keyboard focus, starts a capture;
# its repeats don't bind Enter and its release ends nothing: K, pressed next, is bound. A
# click on "+ Add" leaves the keyboard focus there (Esc is the capture's). Shift+Tab shows
# it on the control before "+ Add" (or on "+ Add" itself, the page's last control, when the
# click left none), and Tab brings it back from there.
capture_after_enter_held() {
  local name=$1
  click "$(add_button_x "$SHOT")" $((ROW_Y + 14))
  shot_when "$name-capturing" capturing
  xdotool mousemove --window "$LAUNCHER_WID" --sync 700 600
  e2e_key "$LAUNCHER_WID" Escape
  shot_when "$name-escape" not_capturing
  key_and_frames "$name-shift-tab" shift+Tab
  focus_on_add "$SHOT" || key_and_frames "$name-tab" Tab
  shot_when "$name-focused" focus_on_add
  xdotool keydown Return
  sleep 1.2
  xdotool keyup Return
  shot_when "$name-enter" capturing
  e2e_key "$LAUNCHER_WID" k
  shot_when "$name" focused_not_capturing
}
# On the Controls page: a click where the knob of the "Mouse sensitivity" slider stands (1.0,
# 39 of its 214 pixels) gives it the keyboard focus, then the pointer moves along its row.
# An arrow key held down anywhere would move the slider meanwhile.
move_over_focused_slider() {
  local slider_y x
  launcher_read_layout
  slider_y=$(($(launcher_row_top 0) + 23))
  click $((LAYOUT[control_x] + 8 + 39)) "$slider_y"
  move_along "$slider_y"
  shot after-slider >/dev/null
}
# Moves the pointer along line Y in steps, each time until frames drawn after the move are
# on screen. (Wine takes moves that come back to where they started as none.)
move_along() {
  local x
  for x in 300 500 700 900; do
    launcher_input xdotool mousemove --window "$LAUNCHER_WID" --sync "$x" "$1"
  done
}

# The PC actions are selected: their button is outlined in the accent colour.
pc_selected() { [ "$(count_colour "$1" 600 18 476 38 "${C[accent]}")" -gt 200 ]; }
# The sidebar marks the selected page with an accent bar at x 12..15 from 9 below the
# item's top to 9 above its bottom; items are 38 high, 46 apart.
marker_top() {
  /usr/bin/convert "$1" -crop 1x600+13+0 +repage -fuzz 20% -fill black +opaque "#${C[accent]}" txt:- |
    awk 'NR > 1 && !/#000000/ { split($1, p, "[,:]"); print p[2]; exit }'
}
page_marked() { [ -n "$(marker_top "$1")" ]; }
controls_marked() { [ "$(marker_top "$1")" = "$controls_marker" ]; }
# From the first page just opened: the Controls page (controls_marker: its marker's top),
# then its "Move forward" binding, which opens the key-bindings page on the PC actions.
bindings_open() {
  shot_when start page_marked
  launcher_find_nav "$SHOT" 0 # Display, the first page, is shown at start
  controls_marker=$(($(marker_top "$SHOT") + 3 * 46))
  launcher_go_to_page 3
  shot_when controls controls_marked
  click 470 180
  shot_when pc pc_selected
}
