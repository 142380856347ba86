#!/usr/bin/env bash
# A page longer than the window: a copy of the demo game with a sixth page, "Long", of 20
# toggles at 1100 x 700, where rows 12 to 20 lie below the page. The wheel brings row 20
# into view and a click switches it on; the arrow keys walk to the first row and back to
# row 20, which is then shown whole, and Space switches it off; the scroll bar brings row
# 19 into reach. Save writes what the player did.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/launcher_lib.sh"
launcher_test_begin page-scroll
game=$GAME

launcher_add_long_page "$game" 20

launcher_start "$game"
launcher_find_nav "$(launcher_shot start)" 0
launcher_go_to_page 5

# Rows start at y 61, 48 apart, each 46 high; toggles at x 428..470, 11 below the row's top.
# Scrolled to the end, the last row ends 14 above the page's bottom (632): 2 between rows
# and 12 after the last, so row N (1-based) then starts at 572 - 48 * (20 - N).
end_row_top() { echo $((572 - 48 * (20 - $1))); }

# Prints "top bottom" of the accent run (a toggle switched on) on column 437 of the page,
# nothing when there is none. The keyboard's focus frame, also in the accent colour, crosses
# the column in runs of a few pixels only.
on_toggle_span() {
  /usr/bin/convert "$1" -crop "1x632+437+0" +repage txt:- |
    awk -F'[,: ]+' -v accent="$LAUNCHER_ACCENT" '
      function close_run() { if (top != "" && bottom - top >= 10 && found == "") found = top " " bottom; top = "" }
      NR > 1 { for (i = 1; i <= NF; i++) if ($i ~ /^#/) c = toupper(substr($i, 2, 6))
               if (c == accent) { if (top == "") top = $2; bottom = $2 } else close_run() }
      END { close_run(); if (found != "") print found }'
}

scroll_to_top() {
  launcher_input xdotool mousemove --window "$LAUNCHER_WID" 600 300 click --repeat 12 --delay 40 4
}

# --- The wheel: row 20 comes into view and a click switches it on.
launcher_input xdotool mousemove --window "$LAUNCHER_WID" 600 300 click --repeat 12 --delay 40 5
top=$(end_row_top 20)
launcher_input e2e_click "$LAUNCHER_WID" 449 $((top + 23))
read -r on_top on_bottom < <(on_toggle_span "$(launcher_still_shot wheel)")
[ "${on_top:-}" ] || e2e_fail "row 20 is not switched on after the wheel and a click"
[ "$on_top" -ge $((top + 11)) ] && [ "$on_bottom" -le $((top + 35)) ] ||
  e2e_fail "the switched-on toggle is at $on_top..$on_bottom, not in row 20 at $top"

# --- The keyboard: the focus stays on row 20's toggle after the click. Up arrows walk to
# the first row, the page following to its top; Down arrows walk back to the last row
# (more presses than rows: the end row keeps the focus).
xdotool mousemove --window "$LAUNCHER_WID" 600 680   # away from the page
launcher_input e2e_key "$LAUNCHER_WID" --delay 80 $(printf 'Up %.0s' $(seq 1 24))
[ -z "$(on_toggle_span "$(launcher_still_shot keyboard-up)")" ] || e2e_fail "row 20 still shown after Up to the first row"
launcher_input e2e_key "$LAUNCHER_WID" --delay 80 $(printf 'Down %.0s' $(seq 1 24))
read -r on_top on_bottom < <(on_toggle_span "$(launcher_still_shot keyboard)")
[ "${on_top:-}" ] || e2e_fail "the arrow keys did not bring row 20 into view"
# The whole row (11 above and 11 below its toggle) lies inside the page.
[ $((on_top - 11)) -ge 0 ] && [ $((on_bottom + 12)) -le 632 ] ||
  e2e_fail "row 20 is not shown whole: its toggle is at $on_top..$on_bottom"
launcher_input e2e_key "$LAUNCHER_WID" space
# Space switched the focused row off; had the focus been elsewhere, a second toggle would be on.
[ -z "$(on_toggle_span "$(launcher_still_shot keyboard-space)")" ] ||
  e2e_fail "Space did not switch row 20 off: $(on_toggle_span "$E2E_OUT/keyboard-space.png")"

# --- The scroll bar (the page's right edge, 834..844): dragged down, row 19 comes into reach.
scroll_to_top
xdotool mousemove --window "$LAUNCHER_WID" 839 20 sleep 0.2 mousedown 1 sleep 0.2 \
  mousemove --window "$LAUNCHER_WID" 839 400 sleep 0.2 mousemove --window "$LAUNCHER_WID" 839 690 \
  sleep 0.2 mouseup 1
top=$(end_row_top 19)
launcher_input e2e_click "$LAUNCHER_WID" 449 $((top + 23))
read -r on_top on_bottom < <(on_toggle_span "$(launcher_still_shot scroll-bar)")
[ "${on_top:-}" ] && [ "$on_top" -ge $((top + 11)) ] && [ "$on_bottom" -le $((top + 35)) ] ||
  e2e_fail "row 19 is not switched on after dragging the scroll bar: ${on_top:-none}..${on_bottom:-}"

# --- Save writes both rows.
launcher_find_bar_buttons "$(launcher_shot edited)"
e2e_click "$LAUNCHER_WID" "$BAR_SAVE_X" "$LAUNCHER_BAR_Y"
for i in $(seq 1 100); do grep -qx 'long_19 = true' "$game/settings/long.toml" 2>/dev/null && break; sleep 0.05; done
grep -qx 'long_19 = true' "$game/settings/long.toml" || e2e_fail "Save did not write long_19 = true"
! grep -q '^long_20' "$game/settings/long.toml" || e2e_fail "row 20 was saved: it is back to its old value"
echo "page-scroll: OK"
