#!/usr/bin/env bash
# The key-bindings page of the real launcher on the demo game: a key-binding row opens it
# on the PC actions; a callout click selects its button; + Add then Ctrl+F5 binds the
# chord; the same chord on two buttons marks both chips; Escape keeps a binding, Delete
# clears it; losing the focus ends a capture without binding; Alt alone, a mouse button and
# the wheel bind themselves; "Back to Controls" returns; Save writes exactly those keys to
# mapping.toml.
# With the variables of launcher_lib.sh.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/launcher_lib.sh"
launcher_test_begin bindings
work=$WORK game=$GAME
cp "$game/settings/mapping.toml" "$work/mapping.before"
launcher_read_theme_colors "$game"

launcher_start "$game"
wid=$LAUNCHER_WID
shot() { launcher_shot "$1"; }
click() {
  e2e_click "$wid" "$1" "$2"
  sleep 0.25
}
# Number of pixels of the W x H rectangle at X,Y within FUZZ (20%) of RRGGBB; anti-aliased
# edges blend with what lies below.
count_colour() {
  /usr/bin/convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -fuzz "${7:-20%}" -fill black +opaque "#$6" \
    -fill white -opaque "#$6" -format '%[fx:int(mean*w*h+0.5)]' info:
}

# Window 1100 x 700: the page is 876 x 632 at (224, 0), so the figure scale is 326 / 352
# and the panel's first row starts at y 452, rows 36 apart.
K=$(awk 'BEGIN { print 326 / 352 }')
OX=$(awk -v k="$K" 'BEGIN { print 224 + 24 + (828 - 760 * k) / 2 }')
ROW_Y=452
# Centre of the callout of a button: SIDE 0 (left) or 1 (right), LABEL_Y its table value.
callout() {
  awk -v k="$K" -v ox="$OX" -v side="$1" -v ly="$2" \
    'BEGIN { x = ox + (side ? 558 : 12) * k; printf "%d %d\n", x + 95 * k, 70 + ly * k + 19 }'
}
# Top-left corner and size of a callout box, for pixel counts: "X Y W H".
callout_box() {
  awk -v k="$K" -v ox="$OX" -v side="$1" -v ly="$2" \
    'BEGIN { x = ox + (side ? 558 : 12) * k; printf "%d %d %d %d\n", x - 1, 70 + ly * k - 1, 190 * k + 3, 41 }'
}
shot_when() { launcher_shot_when "$@"; }
selected_box=""
callout_outlined() { [ "$(count_colour "$1" $selected_box "${C[accent]}")" -gt 100 ]; }
# Clicks a button's callout and waits until it is drawn selected (SHOT).
select_button() {
  click $(callout "$1" "$2")
  selected_box=$(callout_box "$1" "$2")
  shot_when "$3" callout_outlined
}
# A capturing add button has an accent outline; its top edge is the only accent along the
# row's top (the key text, in a colour near the accent, sits lower).
row_accent() { count_colour "$1" 396 $((ROW_Y - 1)) 600 4 "${C[accent]}" 10%; }
capturing() { [ "$(row_accent "$1")" -gt 40 ]; }
not_capturing() { [ "$(row_accent "$1")" -lt 5 ]; }
# Starts a capture on the first panel row of screenshot SHOT, sends KEYS, waits for the
# capture to end and moves the pointer off the row (SHOT: the last screenshot). KEYS may
# also be xdotool mouse commands ("click 5", "mousedown 3 mouseup 3").
capture_keys() {
  local name=$1
  shift
  click "$(add_button_x "$SHOT")" $((ROW_Y + 14))
  shot_when "$name-capturing" capturing
  xdotool mousemove --window "$wid" --sync 700 600
  case $1 in
    mousedown | click) xdotool "$@" ;;
    *) e2e_key "$wid" "$@" ;;
  esac
  shot_when "$name" not_capturing
}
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
# Warn pixels among the chips of panel row N (0); the key text at the row's end is left out.
chip_count_warn() {
  count_colour "$1" 396 $((ROW_Y + 36 * ${2:-0})) 400 28 "${C[warn]}" 10%
}

# --- Controls page, then its "Move forward" binding: the page opens on the PC actions.
pc_selected() { [ "$(count_colour "$1" 600 18 476 38 "${C[accent]}")" -gt 200 ]; }
# The sidebar marks the selected page with an accent bar at x 12..15 from 9 below the
# item's top to 9 above its bottom; items are 38 high, 46 apart.
marker_top() {
  /usr/bin/convert "$1" -crop 1x600+13+0 +repage -fuzz 20% -fill black +opaque "#${C[accent]}" txt:- |
    awk 'NR > 1 && !/#000000/ { split($1, p, "[,:]"); print p[2]; exit }'
}
page_marked() { [ -n "$(marker_top "$1")" ]; }
controls_marked() { [ "$(marker_top "$1")" = "$controls_marker" ]; }
shot_when start page_marked
launcher_find_nav "$SHOT" 0                # Display, the first page, is shown at start
controls_marker=$(($(marker_top "$SHOT") + 3 * 46))
launcher_go_to_page 3
shot_when controls controls_marked
click 470 180
shot_when pc pc_selected
page_marked "$SHOT" && e2e_fail "a page is still marked selected"
# W is bound to "Move forward" and to the left stick's up: its chip is marked.
[ "$(chip_count_warn "$SHOT")" -gt 10 ] || e2e_fail "W bound twice is not marked"
[ "$(chip_count_warn "$SHOT" 2)" -eq 0 ] || e2e_fail "Interact is marked"

# --- A callout click selects its button: its outline turns the accent colour.
[ "$(count_colour "$SHOT" $(callout_box 1 224) "${C[accent]}")" -eq 0 ] || e2e_fail "X outlined before"
select_button 1 224 x-selected
[ "$(count_colour "$SHOT" 600 18 476 38 "${C[accent]}")" -lt 20 ] || e2e_fail "PC actions still selected"

# --- + Add on X (nothing bound yet), then Ctrl+F5.
capture_keys x-bound ctrl+F5
[ "$(add_button_x "$SHOT")" -gt 470 ] || e2e_fail "no chip on X after Ctrl+F5"
[ "$(chip_count_warn "$SHOT")" -eq 0 ] || e2e_fail "X's chord marked while bound once"
# The same chord on Y: both chips are marked.
select_button 1 98 y-selected
capture_keys y-bound ctrl+F5
[ "$(chip_count_warn "$SHOT")" -gt 10 ] || e2e_fail "Y's chord not marked"
select_button 1 224 x-conflict
[ "$(chip_count_warn "$SHOT")" -gt 10 ] || e2e_fail "X's chord not marked"

# --- Escape keeps A's binding; Delete clears B's.
select_button 1 182 a-selected
before=$SHOT
capture_keys a-escape Escape
cmp -s <(/usr/bin/convert "$before" -crop 600x28+396+$ROW_Y +repage rgb:-) \
  <(/usr/bin/convert "$SHOT" -crop 600x28+396+$ROW_Y +repage rgb:-) ||
  e2e_fail "Escape changed A's row"
select_button 1 140 b-selected
capture_keys b-cleared Delete
[ "$(add_button_x "$SHOT")" -lt 470 ] || e2e_fail "B still has a chip after Delete"

# --- Losing the focus ends a capture of A and binds nothing: neither the Alt that an Alt+Tab
# leaves held (the system releases it as the focus leaves) nor the click that brings the
# window back. Another client's window, beside the launcher's, takes the focus meanwhile.
e2e_spawn "$E2E_OUT/xmessage.out" "$E2E_OUT/xmessage.err" \
  xmessage -title elsewhere -geometry 80x40+1195+5 elsewhere
elsewhere=$(e2e_wait_window elsewhere) || e2e_fail "no window to move the focus to"
select_button 1 182 a-focus
# Starts a capture on A, holds KEYS while the focus moves away, releases them there, and
# comes back with a click where no control is.
capture_across_focus() {
  local name=$1 before=$SHOT
  shift
  click "$(add_button_x "$SHOT")" $((ROW_Y + 14))
  shot_when "$name-capturing" capturing
  xdotool mousemove --window "$wid" --sync 700 580
  [ $# -eq 0 ] || xdotool windowfocus --sync "$wid" keydown "$@"
  xdotool windowfocus --sync "$elsewhere"
  [ $# -eq 0 ] || xdotool keyup "$@"
  shot_when "$name-away" not_capturing
  xdotool windowfocus --sync "$wid"
  click 700 580
  shot_when "$name-back" not_capturing
  cmp -s <(/usr/bin/convert "$before" -crop 600x28+396+$ROW_Y +repage rgb:-) \
    <(/usr/bin/convert "$SHOT" -crop 600x28+396+$ROW_Y +repage rgb:-) ||
    e2e_fail "$name: A's row changed"
}
capture_across_focus a-alt-tab alt
capture_across_focus a-away

# --- A lone modifier binds on its release; a mouse button and the wheel bind themselves.
select_button 1 14 rt-selected
capture_keys rt-alt alt
capture_keys rt-button mousedown 3 mouseup 3
capture_keys rt-wheel click 5

# --- Back to Controls: the settings page with its page marked again.
click 258 37
shot_when back controls_marked

# --- Save: mapping.toml holds the new values, every other line as it was.
launcher_find_bar_buttons "$(shot before-save)"
click "$BAR_SAVE_X" "$LAUNCHER_BAR_Y"
sed 's/^keybind_b = .*/keybind_b = ""/' "$work/mapping.before" >"$work/mapping.want"
for i in $(seq 1 100); do
  grep -q '^keybind_y = ' "$game/settings/mapping.toml" && break
  sleep 0.05
done
mapping="$game/settings/mapping.toml"
grep -qx 'keybind_x = "Ctrl+F5"' "$mapping" || e2e_fail "keybind_x: $(grep keybind_x "$mapping")"
grep -qx 'keybind_y = "Ctrl+F5"' "$mapping" || e2e_fail "keybind_y: $(grep keybind_y "$mapping")"
grep -qx 'keybind_right_trigger = "Alt,RButton,WheelDown"' "$mapping" ||
  e2e_fail "keybind_right_trigger: $(grep keybind_right_trigger "$mapping")"
grep -qx 'keybind_a = "Space"' "$mapping" || e2e_fail "keybind_a after the focus moved: $(grep keybind_a "$mapping")"
grep -v -e '^keybind_x = ' -e '^keybind_y = ' -e '^keybind_right_trigger = ' "$mapping" | diff "$work/mapping.want" - >&2 ||
  e2e_fail "mapping.toml: other lines changed"
echo "bindings: OK"
