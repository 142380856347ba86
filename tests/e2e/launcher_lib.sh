# Helpers for tests that run the launcher on a copy of the demo game folder. Source after
# lib.sh. Needs E2E_LAUNCHER (the launcher program), E2E_GAME (the stand-in game) and
# E2E_ROOT (the source tree).
#
# Positions are the layout's, in window pixels (window 1100 x 700): settings rows start at
# y 61 on a page with a title (display font loaded), 48 apart, the control at x 428; the
# bottom bar's buttons sit centred on y 666, PLAY's right edge at x 1080.

LAUNCHER_TITLE="Kestrel Launcher"
LAUNCHER_ACCENT=E8843F  # the demo theme's accent (launcher.toml)

# Begins test NAME: its output folder, Xvfb, a work folder WORK removed at the end, and a
# fresh demo game folder GAME in it.
launcher_test_begin() {
  E2E_OUT=${E2E_OUT_DIR:-$E2E_OUT}/$1
  e2e_start_xvfb
  WORK=$(mktemp -d)
  trap 'e2e_cleanup; rm -rf "$WORK"' EXIT
  GAME="$WORK/game"
  launcher_lay_out "$GAME"
}

# Lays out a fresh demo game folder in DEST.
launcher_lay_out() {
  LAUNCHER_BIN="$E2E_LAUNCHER" GAME_BIN="$E2E_GAME" "$E2E_ROOT/scripts/lay-out-demo.sh" "$1" >/dev/null ||
    e2e_fail "could not lay out the demo folder in $1"
}

# Starts the launcher of the game folder DEST; sets LAUNCHER_PID and LAUNCHER_WID.
launcher_start() {
  local dest=$1
  e2e_spawn "$E2E_OUT/launcher.out" "$E2E_OUT/launcher.err" "$dest/bin/kestrel-launcher"
  LAUNCHER_PID=$E2E_PID
  launcher_wait_window
}

# Waits for a (new) launcher window; sets LAUNCHER_WID.
launcher_wait_window() {
  LAUNCHER_WID=$(e2e_wait_window "$LAUNCHER_TITLE" "${1:-30}") || {
    cat "$E2E_OUT/launcher.err" >&2
    e2e_fail "no launcher window"
  }
  launcher_wait_drawn
}

# Waits until the window shows a drawn frame (the bottom bar, not black).
launcher_wait_drawn() {
  e2e_wait_drawn "$LAUNCHER_WID" 3 697 "$E2E_OUT/wait-drawn.png" || e2e_fail "the launcher window shows no frame"
  sleep 0.1
}

# True while a launcher window is shown.
launcher_window_shown() {
  xdotool search --onlyvisible --name "^${LAUNCHER_TITLE}\$" >/dev/null 2>&1
}

# Waits up to SECONDS (20) until no launcher window is shown.
launcher_wait_window_gone() {
  local i
  for i in $(seq 1 $((${1:-20} * 20))); do
    launcher_window_shown || return 0
    sleep 0.05
  done
  return 1
}

# Waits up to SECONDS (20) for the launcher process to end; sets LAUNCHER_EXIT to its exit
# code. Not in a subshell: only this shell can wait for its child.
launcher_wait_exit() {
  local i
  for i in $(seq 1 $((${1:-20} * 20))); do
    if ! kill -0 "$LAUNCHER_PID" 2>/dev/null; then
      wait "$LAUNCHER_PID"
      LAUNCHER_EXIT=$?
      return 0
    fi
    sleep 0.05
  done
  return 1
}

# Takes a screenshot of the launcher window; prints its path.
launcher_shot() {
  local file="$E2E_OUT/$1.png"
  e2e_screenshot "$LAUNCHER_WID" "$file" || e2e_fail "no screenshot $1"
  echo "$file"
}

# awk: c = the RRGGBB of a line of ImageMagick's txt: output.
_colour_field='for (i = 1; i <= NF; i++) if ($i ~ /^#/) c = toupper(substr($i, 2, 6))'

# Waits up to SECONDS (10) until pixel X,Y of the window is RRGGBB; fails with NAME.
launcher_wait_pixel() {
  local x=$1 y=$2 want=$3 name=$4 seconds=${5:-10} i shot got=""
  shot="$E2E_OUT/$name.png"
  for i in $(seq 1 $((seconds * 5))); do
    e2e_screenshot "$LAUNCHER_WID" "$shot" 2>/dev/null && got=$(e2e_pixel "$shot" "$x" "$y")
    [ "$got" = "$want" ] && return 0
    sleep 0.2
  done
  e2e_fail "pixel $x,$y of $name is $got, expected $want"
}

# Prints "x colour" for every pixel of row Y of an image, colours as RRGGBB.
_pixel_row() {
  /usr/bin/convert "$1" -crop "1100x1+0+$2" +repage txt:- |
    awk -F'[,: ]+' "NR > 1 { $_colour_field; print \$1, c }"
}

# Prints "x colour" for every pixel of column X of an image.
_pixel_column() {
  /usr/bin/convert "$1" -crop "1x700+$2+0" +repage txt:- |
    awk -F'[,: ]+' "NR > 1 { $_colour_field; print \$2, c }"
}

# Finds the bottom bar's buttons in a screenshot: sets BAR_PLAY_X, BAR_SAVE_X and
# BAR_SAFE_X to the middles of PLAY, Save and "Safe mode". On y 647, the top edge of the
# two plain buttons (outlined, filled like the bar) and inside PLAY, each button is a run of
# pixels unlike the bar's own colour; from the right: PLAY, Save, "Safe mode".
launcher_find_bar_buttons() {
  local shot=$1 side
  side=$(e2e_pixel "$shot" 3 697)
  read -r BAR_PLAY_X BAR_SAVE_X BAR_SAFE_X < <(_pixel_row "$shot" 647 | awk -v side="$side" '
    { c[$1] = $2 }
    END {
      x = 1099; n = 0
      while (n < 3 && x > 300) {
        while (x > 300 && c[x] == side) x--
        right = x
        while (x > 300 && c[x] != side) x--
        if (right - x > 20) mid[n++] = int((x + 1 + right) / 2)
      }
      print mid[0], mid[1], mid[2]
    }')
  [ -n "$BAR_SAFE_X" ] || e2e_fail "bottom bar buttons not found in $(basename "$shot")"
}

# Finds the page navigation in a screenshot taken while page INDEX (0 first) is selected:
# sets NAV_FIRST_Y, the centre of the first item. Items are 38 high, 46 apart; the
# selected one has an accent marker at x 12..15.
launcher_find_nav() {
  local shot=$1 selected=${2:-0} top
  top=$(_pixel_column "$shot" 13 | awk -v accent="$LAUNCHER_ACCENT" '$2 == accent { print $1; exit }')
  [ -n "$top" ] || e2e_fail "no selected page in $(basename "$shot")"
  NAV_FIRST_Y=$((top - 9 + 19 - 46 * selected))
}

launcher_go_to_page() {
  e2e_click "$LAUNCHER_WID" 100 $((NAV_FIRST_Y + 46 * $1))
  sleep 0.3
}

# Centre of row INDEX's toggle (42 x 24 at the control position + (0, 11)); NOTICE=1 when
# the exit notice stands above the rows.
launcher_toggle_y() {
  echo $((61 + 48 * $1 + 23 + ${2:-0} * 80))
}
launcher_click_toggle() {
  e2e_click "$LAUNCHER_WID" 449 "$(launcher_toggle_y "$1" "${2:-0}")"
  sleep 0.2
}
# A button row's button (38 high at the control position + (0, 4)).
launcher_click_row_button() {
  e2e_click "$LAUNCHER_WID" 450 $((61 + 48 * $1 + 23 + ${2:-0} * 80))
  sleep 0.2
}

# Number of runs the stand-in game has recorded in FILE.
standin_runs() {
  if [ -f "$1" ]; then grep -c '^run$' "$1" || true; else echo 0; fi
}

# Waits up to SECONDS (20) until FILE records at least N runs.
standin_wait_runs() {
  local file=$1 n=$2 i
  for i in $(seq 1 $((${3:-20} * 20))); do
    [ "$(standin_runs "$file")" -ge "$n" ] && return 0
    sleep 0.05
  done
  return 1
}

# The arguments of the last run recorded in FILE, one per line.
standin_last_args() {
  awk '/^run$/ { n = 0; delete a } /^arg=/ { a[n++] = substr($0, 5) } END { for (i = 0; i < n; i++) print a[i] }' "$1"
}
