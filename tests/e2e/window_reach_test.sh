#!/usr/bin/env bash
# Every part of the launcher stays within the player's reach, one case per run:
#   sidebar   30 pages (the demo's 5 and "Extra 01" to "Extra 25", a toggle each): at
#             1100 x 700 the last pages lie below the sidebar. The wheel over the sidebar
#             brings "Extra 25" into view, a click opens it and its toggle is saved; the
#             arrow keys walk the focus down to page 15, which comes into view, and Space
#             opens it; past the last page they go on to PLAY.
#   minimum   the window made 600 x 200 grows back to the layout's minimum size; there the
#             sidebar scrolls to the demo's last page and PLAY starts the game.
#   screen    a 1400 x 900 screen at E2E_DPI (144 or 192): the layout's minimum does not fit
#             at that scale (1512 or 2016 wide), so the window draws at 1.25 instead: 1375 x
#             875, on the screen, every control of the first page whole ("Vertical sync" and
#             the sliders' values), its bottom bar drawn. After the game ends with 0xC0000409
#             the notice wraps inside its box, left of "Dismiss".
# The case is E2E_CASE; needs the variables of launcher_lib.sh.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/launcher_lib.sh"
case_name=$E2E_CASE
if [ "$case_name" = screen ]; then
  E2E_XVFB_SCREEN=1400x900x24
  E2E_XVFB_DPI=${E2E_DPI:-144}
fi
launcher_test_begin "window-reach-$case_name${E2E_DPI:+-$E2E_DPI}"

# Prints the rows (y, top to bottom) of the sidebar where a selected page's marker stands
# in screenshot FILE, one per marker.
marker_tops() {
  /usr/bin/convert "$1" -crop "1x$2+$((LAYOUT[nav_x] + 1))+0" +repage txt:- |
    awk -F'[,: ]+' -v accent="$LAUNCHER_ACCENT" "NR > 1 { $_colour_field; if (c == accent && prev != accent) print \$2; prev = c }"
}

# Sets MARKER_TOP to the top of the selected page's marker above the bottom bar at BAR_TOP
# in FILE; fails with NAME when there is none.
find_marker() {
  MARKER_TOP=$(marker_tops "$1" "$2" | head -n1)
  [ -n "$MARKER_TOP" ] || e2e_fail "$3: no selected page shown in the sidebar"
}

# Turns the wheel over the sidebar down to its end and clicks the item at the sidebar's
# bottom; sets shot to the screenshot NAME taken then and MARKER_TOP to the selected page's
# marker in it.
open_last_page() {
  xdotool mousemove --window "$LAUNCHER_WID" 100 $((bar_top - 20)) click --repeat 30 --delay 30 5
  sleep 0.4
  e2e_click "$LAUNCHER_WID" 100 $((bar_top - LAYOUT[nav_item_height] / 2))
  sleep 0.3
  shot=$(launcher_shot "$1")
  find_marker "$shot" "$bar_top" "$1"
}

# Waits until FILE holds exactly LINE.
wait_saved() {
  local file=$1 line=$2 i
  for i in $(seq 1 100); do grep -qxF "$line" "$file" 2>/dev/null && return 0; sleep 0.05; done
  e2e_fail "$file does not hold '$line': $(cat "$file" 2>/dev/null)"
}

bar_top=${LAYOUT[bar_top]}
case $case_name in
sidebar)
  export KESTREL_STANDIN_LOG="$WORK/runs.txt" KESTREL_STANDIN_CONTROL="$WORK/control.txt"
  common="$GAME/bin/launcher/common.toml"
  extra=""
  for i in $(seq -w 1 25); do
    extra+=", \"Extra $i\""
    printf '\n[[row]]\npage = "Extra %s"\nkey = "extra_%s"\nfile = "extra"\nkind = "toggle"\nlabel = "Extra row %s"\ndefault = false\n' "$i" "$i" "$i" >>"$GAME/bin/launcher/launcher.toml"
  done
  sed -i "s/^pages = \[\(.*\)\]\$/pages = [\1$extra]/" "$common"
  grep -q '"Extra 25"\]$' "$common" || e2e_fail "no page list in common.toml"

  launcher_start "$GAME"
  launcher_find_nav "$(launcher_shot start)" 0
  pitch=${LAYOUT[nav_pitch]}
  [ $((NAV_FIRST_Y + 29 * pitch)) -gt "$bar_top" ] || e2e_fail "the fixture's pages all fit: nothing to scroll"

  # The wheel over the sidebar, down to its end: the last item's bottom meets the sidebar's.
  open_last_page wheel
  [ "$MARKER_TOP" -gt $((bar_top - LAYOUT[nav_item_height])) ] ||
    e2e_fail "after the wheel the clicked item is not the last one: marker at $MARKER_TOP"
  launcher_click_toggle 0
  launcher_find_bar_buttons "$(launcher_shot wheel-edited)"
  e2e_click "$LAUNCHER_WID" "$BAR_SAVE_X" "$LAUNCHER_BAR_Y"
  wait_saved "$GAME/settings/extra.toml" "extra_25 = true"

  # The keyboard: back to the top, a click on the first page gives the sidebar the focus,
  # Down walks to page 15 (14 below), Space opens it; it is shown whole above the bar.
  xdotool mousemove --window "$LAUNCHER_WID" 100 $((bar_top - 40)) click --repeat 30 --delay 30 4
  sleep 0.4
  e2e_click "$LAUNCHER_WID" 100 "$NAV_FIRST_Y"
  sleep 0.2
  xdotool mousemove --window "$LAUNCHER_WID" 600 $((bar_top + 50))   # away from the sidebar
  e2e_key "$LAUNCHER_WID" --delay 80 $(printf 'Down %.0s' $(seq 1 14)) space
  sleep 0.5
  shot=$(launcher_shot keyboard)
  find_marker "$shot" "$bar_top" "after the arrow keys"
  item_top=$((MARKER_TOP - LAYOUT[nav_marker_inset]))
  [ "$item_top" -ge 0 ] && [ $((item_top + LAYOUT[nav_item_height])) -le "$bar_top" ] ||
    e2e_fail "page 15 is not shown whole in the sidebar: its item starts at $item_top"
  launcher_click_toggle 0
  launcher_find_bar_buttons "$(launcher_shot keyboard-edited)"
  e2e_click "$LAUNCHER_WID" "$BAR_SAVE_X" "$LAUNCHER_BAR_Y"
  wait_saved "$GAME/settings/extra.toml" "extra_10 = true"

  # From the list the arrow keys go on to the rest of the window: past the last page, PLAY.
  runs="$WORK/runs.txt"
  printf 'exit=0\n' >"$WORK/control.txt"
  e2e_click "$LAUNCHER_WID" 100 $((item_top + LAYOUT[nav_item_height] / 2))
  sleep 0.2
  xdotool mousemove --window "$LAUNCHER_WID" 600 $((bar_top + 50))
  e2e_key "$LAUNCHER_WID" --delay 60 $(printf 'Down %.0s' $(seq 1 20)) space
  standin_wait_runs "$runs" 1 || e2e_fail "Down past the last page and Space did not press PLAY"
  ;;

minimum)
  runs="$WORK/runs.txt"
  export KESTREL_STANDIN_LOG="$runs" KESTREL_STANDIN_CONTROL="$WORK/control.txt"
  printf 'exit=0\n' >"$KESTREL_STANDIN_CONTROL"
  launcher_start "$GAME"
  xdotool windowsize "$LAUNCHER_WID" 600 200
  want="${LAYOUT[min_window_width]} ${LAYOUT[min_window_height]}"
  for i in $(seq 1 100); do
    read -r _ _ w h < <(e2e_window_geometry "$LAUNCHER_WID")
    [ "$w $h" = "$want" ] && break
    sleep 0.05
  done
  [ "$w $h" = "$want" ] || e2e_fail "made 600 x 200 the window is $w x $h, not the minimum $want"
  sleep 0.5

  # The bar's positions at this height; the last page at the sidebar's end.
  dy=$((h - LAYOUT[window_height]))
  LAYOUT[bar_plain_top]=$((LAYOUT[bar_plain_top] + dy))
  LAUNCHER_BAR_Y=$((LAUNCHER_BAR_Y + dy))
  bar_top=$((bar_top + dy))
  launcher_find_nav "$(launcher_shot minimum-start)" 0
  first_y=$NAV_FIRST_Y
  open_last_page minimum
  pages=$(sed -n 's/^pages = \[\(.*\)\]$/\1/p' "$GAME/bin/launcher/common.toml" | grep -o '"[^"]*"' | wc -l)
  launcher_find_nav "$shot" $((pages - 1))
  [ "$NAV_FIRST_Y" -lt "$first_y" ] || e2e_fail "the sidebar did not scroll at the minimum size"
  LAYOUT[window_width]=$w LAYOUT[window_height]=$h
  launcher_find_bar_buttons "$shot"
  [ "$BAR_PLAY_X" -lt "$w" ] && [ "$BAR_SAFE_X" -gt "${LAYOUT[sidebar_width]}" ] ||
    e2e_fail "the bar's buttons do not fit: PLAY $BAR_PLAY_X, Safe mode $BAR_SAFE_X"
  e2e_click "$LAUNCHER_WID" "$BAR_PLAY_X" "$LAUNCHER_BAR_Y"
  standin_wait_runs "$runs" 1 || e2e_fail "PLAY did not start the game at the minimum size"
  launcher_wait_exit 30 || e2e_fail "the launcher did not end after the game's exit 0"
  ;;

screen)
  runs="$WORK/runs.txt"
  export KESTREL_STANDIN_LOG="$runs" KESTREL_STANDIN_CONTROL="$WORK/control.txt"
  printf 'exit=3221226505\n' >"$KESTREL_STANDIN_CONTROL"  # 0xC0000409
  launcher_start "$GAME"
  read -r x y w h < <(e2e_window_geometry "$LAUNCHER_WID")
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le 1400 ] && [ $((y + h)) -le 900 ] ||
    e2e_fail "the window is $w x $h at $x,$y: not within the 1400 x 900 screen"
  [ "$w $h" = "1375 875" ] || e2e_fail "the window is $w x $h, not 1100 x 700 at 1.25: 1375 x 875"
  # Logical pixels are 1.25 physical ones: PX rounds one to the screenshot's.
  px() { echo $((($1 * 5 + 2) / 4)); }
  shot=$(launcher_shot screen)
  launcher_expect_controls_whole "$shot" 5
  # PLAY, 20 logical pixels from the right edge: its fill differs from the bar's.
  [ "$(e2e_pixel "$shot" $((w - $(px 36))) $((h - $(px 40))))" != "$(e2e_pixel "$shot" $((w - 8)) $((h - $(px 40))))" ] ||
    e2e_fail "no PLAY at the window's bottom right"

  # The game's exit notice at this width wraps inside its box.
  e2e_click "$LAUNCHER_WID" $((w - $(px 60))) $((h - $(px 34)))
  standin_wait_runs "$runs" 1 || e2e_fail "PLAY did not start the game"
  launcher_wait_new_window "$LAUNCHER_WID" || e2e_fail "no window after the game's exit"
  launcher_wait_drawn
  sleep 0.5
  shot=$(launcher_shot notice)
  [ "$(e2e_pixel "$shot" "$(px 260)" "$(px 40)")" != "$(e2e_pixel "$shot" "$(px 260)" "$(px 10)")" ] ||
    e2e_fail "no exit notice"
  ;;

*) e2e_fail "unknown case $case_name" ;;
esac
echo "window-reach $case_name: OK"
