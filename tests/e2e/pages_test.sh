#!/usr/bin/env bash
# The launcher window as the player sees it, on the demo game: the sidebar, page area,
# information panel and bottom bar in the theme's colours; pointing at a row fills the
# panel; a toggle click shows the changed dot and enables Save; a missing game file turns
# the status dot to the warn colour and blocks PLAY; a description that fails to load shows
# its error with PLAY and "Safe mode" blocked.
# With the variables of launcher_lib.sh.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/launcher_lib.sh"
launcher_test_begin pages
work=$WORK game=$GAME
runs="$work/runs.txt"
export KESTREL_STANDIN_LOG="$runs"
title="Kestrel Launcher"

start_launcher() {
  e2e_spawn "$E2E_OUT/launcher.out" "$E2E_OUT/launcher.err" "$game/bin/kestrel-launcher"
  pid=$E2E_PID
  wid=$(e2e_wait_window "$title" 30) || e2e_fail "no window; $(cat "$E2E_OUT/launcher.err")"
  e2e_wait_drawn "$wid" 3 $((LAYOUT[window_height] - 3)) "$E2E_OUT/first-frame.png" || e2e_fail "the window shows no frame"
  sleep 0.3
}
shot() {
  e2e_screenshot "$wid" "$E2E_OUT/$1.png" || e2e_fail "no screenshot $1"
  echo "$E2E_OUT/$1.png"
}
game_runs() { if [ -f "$runs" ]; then grep -c '^run$' "$runs" || true; else echo 0; fi; }

launcher_read_theme_colors "$game"

# Reads two hex digits in awk (mawk has no strtonum).
AWK_HEX='function hx(s,  i, v) { v = 0; s = toupper(s); for (i = 1; i <= length(s); i++) v = v * 16 + index("0123456789ABCDEF", substr(s, i, 1)) - 1; return v }'

# RRGGBB of A over B with A's alpha byte ALPHA (0-255).
blend() {
  awk -v a="$1" -v b="$2" -v alpha="$3" "$AWK_HEX"' BEGIN {
    k = alpha / 255
    for (i = 0; i < 3; i++) {
      x = hx(substr(a, 2 * i + 1, 2)); y = hx(substr(b, 2 * i + 1, 2))
      printf "%02X", int(x * k + y * (1 - k) + 0.5)
    } }'
}
# The window background at row Y: bg at the top to bg2 at the bottom (700).
background_at() { blend "${C[bg2]}" "${C[bg]}" "$(awk -v y="$1" 'BEGIN { print 255 * y / 700 }')"; }

# Fails unless pixel X,Y of FILE is within TOL of RRGGBB in every channel.
expect_near() {
  local file=$1 x=$2 y=$3 want=$4 tol=$5 what=$6 got
  got=$(e2e_pixel "$file" "$x" "$y")
  awk -v a="$got" -v b="$want" -v t="$tol" "$AWK_HEX"' BEGIN {
    for (i = 0; i < 3; i++) {
      d = hx(substr(a, 2 * i + 1, 2)) - hx(substr(b, 2 * i + 1, 2))
      if (d > t || -d > t) exit 1
    } }' || e2e_fail "$what: pixel $x,$y of $(basename "$file") is $got, expected about $want"
}

# Number of pixels of the W x H rectangle at X,Y within TOL of RRGGBB.
count_near() {
  local file=$1 x=$2 y=$3 w=$4 h=$5 want=$6 tol=$7
  /usr/bin/convert "$file" -crop "${w}x${h}+${x}+${y}" +repage txt:- |
    awk -v b="$want" -v t="$tol" "$AWK_HEX"' NR > 1 {
      a = substr($3, 2, 6); ok = 1
      for (i = 0; i < 3; i++) {
        d = hx(substr(a, 2 * i + 1, 2)) - hx(substr(b, 2 * i + 1, 2))
        if (d > t || -d > t) ok = 0
      }
      n += ok
    } END { print n + 0 }'
}

# Clicks PLAY and "Safe mode" in screenshot SHOT's layout; fails when the game starts or the
# window goes.
expect_play_blocked() {
  local before
  before=$(game_runs)
  launcher_find_bar_buttons "$1"
  e2e_click "$wid" "$BAR_PLAY_X" "$LAUNCHER_BAR_Y"
  e2e_click "$wid" "$BAR_SAFE_X" "$LAUNCHER_BAR_Y"
  sleep 1
  [ "$(game_runs)" -eq "$before" ] || e2e_fail "the game started: $2"
  xdotool search --onlyvisible --name "^$title\$" >/dev/null || e2e_fail "the window went away: $2"
}

# A repaint: frames are drawn only around activity. (No --sync: it waits forever when the
# pointer is already there.)
nudge() {
  xdotool mousemove --window "$wid" "$1" "$2"
  sleep 0.3
}

# --- The four regions at 1100 x 700, with nothing pointed at.
start_launcher
nudge 600 660
shot=$(shot start)
expect_near "$shot" 100 600 "${C[side]}" 2 "sidebar"
# Dear ImGui centres a 1-wide line half a pixel further on, so an edge at 223.5 covers half
# of pixels 223 and 224: pixel 223 is the border at half strength over the sidebar.
expect_near "$shot" 223 400 "$(blend "${C[border]}" "${C[side]}" 128)" 4 "sidebar edge"
expect_near "$shot" 600 600 "$(background_at 600)" 3 "page background"
panel=$(blend "${C[side]}" "$(background_at 600)" 216)
expect_near "$shot" 1050 600 "$panel" 3 "information panel"
expect_near "$shot" 844 600 "$(blend "${C[border]}" "$panel" 128)" 4 "information panel edge"
expect_near "$shot" 200 695 "${C[side]}" 2 "bottom bar"
expect_near "$shot" 200 632 "$(blend "${C[border]}" "${C[side]}" 128)" 4 "bottom bar edge"
expect_near "$shot" "$LAUNCHER_DOT_X" "$LAUNCHER_DOT_Y" "${C[ok]}" 10 "status dot"
[ "$(count_near "$shot" 860 20 236 40 "${C[dim]}" 24)" -gt 0 ] || e2e_fail "no hint in the panel"
[ "$(count_near "$shot" 860 20 236 200 "${C[accent2]}" 24)" -eq 0 ] || e2e_fail "a row in the panel"

# --- Pointing at the first row (Monitor) fills the panel: label, help, key and file.
nudge 300 $(($(launcher_row_top 0) + 24))
shot=$(shot pointed)
[ "$(count_near "$shot" 860 20 236 200 "${C[accent2]}" 24)" -gt 0 ] || e2e_fail "no value line in the panel"
[ "$(count_near "$shot" 860 20 236 30 "${C[text]}" 24)" -gt 0 ] || e2e_fail "no label in the panel"
expect_near "$shot" 250 $(($(launcher_row_top 0) + 4)) "$(blend "${C[panel]}" "$(background_at 65)" 178)" 3 "row highlight"

# --- A required file goes missing: warn dot, PLAY blocked; back again: ok.
mv "$game/assets/shaders.pak" "$work/shaders.pak"
nudge 600 660
shot=$(shot missing)
expect_near "$shot" "$LAUNCHER_DOT_X" "$LAUNCHER_DOT_Y" "${C[warn]}" 10 "status dot with a file missing"
[ "$(count_near "$shot" 34 655 400 25 "${C[warn]}" 24)" -gt 0 ] || e2e_fail "no warning line"
expect_play_blocked "$shot" "a file is missing"
mv "$work/shaders.pak" "$game/assets/shaders.pak"
nudge 600 660
expect_near "$(shot found)" "$LAUNCHER_DOT_X" "$LAUNCHER_DOT_Y" "${C[ok]}" 10 "status dot with the files back"

# --- A toggle: Vertical sync (Display, row 3) shows the changed dot and enables Save.
dot_y=$(launcher_toggle_y 3)
expect_near "$E2E_OUT/found.png" 246 $dot_y "$(background_at $dot_y)" 3 "no dot before the click"
e2e_click "$wid" "${LAYOUT[toggle_middle_x]}" "$(launcher_toggle_y 3)"
sleep 0.15
nudge 300 $(($(launcher_row_top 5) + 24))
shot=$(shot toggled)
expect_near "$shot" 246 $dot_y "${C[accent]}" 10 "changed dot"
launcher_find_bar_buttons "$shot"
# Enabled, the Save label is drawn in the text colour (dim while disabled, as at the start).
[ "$(count_near "$E2E_OUT/start.png" "$((BAR_SAVE_X - 30))" 655 60 22 "${C[text]}" 16)" -eq 0 ] ||
  e2e_fail "Save enabled at the start"
[ "$(count_near "$shot" "$((BAR_SAVE_X - 30))" 655 60 22 "${C[text]}" 16)" -gt 0 ] ||
  e2e_fail "Save not enabled after a change"
e2e_click "$wid" "$BAR_SAVE_X" "$LAUNCHER_BAR_Y"
for i in $(seq 1 40); do grep -q '^vsync = false$' "$game/settings/hardware.toml" && break; sleep 0.05; done
grep -q '^vsync = false$' "$game/settings/hardware.toml" || e2e_fail "Save did not write vsync"
nudge 300 $(($(launcher_row_top 5) + 24))
shot=$(shot saved)
expect_near "$shot" 246 $dot_y "$(background_at $dot_y)" 3 "no dot after saving"

# With every file in place PLAY starts the game, so the blocked clicks above did hit it. The
# game ends with code 0, and the launcher with it.
e2e_click "$wid" "$BAR_PLAY_X" "$LAUNCHER_BAR_Y"
for i in $(seq 1 200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
[ "$(game_runs)" -eq 1 ] || e2e_fail "PLAY did not start the game"
kill -0 "$pid" 2>/dev/null && e2e_fail "the launcher did not end with the game"

# --- A description that fails to load: only its error on the page, no game start. The
# window is drawn with the default theme then.
printf '\n[[row]]\nkey = "broken"\nkind = "knob"\n' >>"$game/bin/launcher/launcher.toml"
launcher_read_theme_colors "$game"
title="Launcher Launcher"
start_launcher
nudge 600 660
shot=$(shot broken)
[ "$(count_near "$shot" 248 22 560 40 "${C[warn]}" 40)" -gt 0 ] || e2e_fail "no description error"
expect_near "$shot" 600 300 "$(background_at 300)" 3 "rows drawn under the error"
expect_play_blocked "$shot" "no description"
echo "pages: ok"
