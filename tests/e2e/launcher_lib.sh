# Helpers for tests that run the launcher on a copy of the demo game folder. Source after
# lib.sh. Needs E2E_LAUNCHER (the launcher program), E2E_GAME (the stand-in game), E2E_ROOT
# (the source tree), E2E_LAYOUT_NUMBERS and E2E_THEME_COLORS (the probes of the layout and
# of a description's colours); E2E_OUT_DIR holds the output.
#
# Positions are the layout's, in window pixels at the size the window opens at, as the
# layout probe prints them: LAYOUT[row_top] is the first settings row's top on a page with a
# title, LAYOUT[bar_button_y] the bottom bar buttons' middle line, and so on.

LAUNCHER_TITLE="Kestrel Launcher"
LAUNCHER_ACCENT=E8843F  # the demo theme's accent (launcher.toml)

# Runs a probe program (PROGRAM ARGS...) and prints its lines; the Windows form's tests run
# theirs under Wine (wine/wine_lib.sh).
launcher_run_probe() {
  "$@" | tr -d '\r'
}

# Reads the layout probe's numbers into LAYOUT, once; every helper that needs them calls it.
# Also sets LAUNCHER_BAR_Y, the bottom bar's buttons' middle line, and LAUNCHER_DOT_X and
# LAUNCHER_DOT_Y, the status line's dot.
declare -A LAYOUT
launcher_read_layout() {
  [ -n "${LAYOUT[row_top]:-}" ] && return
  local name value
  while read -r name value; do LAYOUT[$name]=$value; done < <(launcher_run_probe "${E2E_LAYOUT_NUMBERS:?}")
  [ -n "${LAYOUT[row_top]:-}" ] || e2e_fail "no layout numbers from $E2E_LAYOUT_NUMBERS"
  LAUNCHER_BAR_Y=${LAYOUT[bar_button_y]}
  LAUNCHER_DOT_X=${LAYOUT[status_dot_x]}
  LAUNCHER_DOT_Y=${LAYOUT[status_dot_y]}
}

# Reads the theme colours of game folder DEST's description into C (name -> RRGGBB); a
# description that fails to load gives the default theme, as the launcher draws with it.
launcher_read_theme_colors() {
  declare -gA C
  local name hex
  while read -r name hex; do C[$name]=$hex; done < <(launcher_run_probe "$E2E_THEME_COLORS" "$1/bin/launcher" 2>/dev/null)
  [ -n "${C[accent]:-}" ] || e2e_fail "no theme colours from $E2E_THEME_COLORS"
}

# Begins test NAME: its output folder, Xvfb, a work folder WORK removed at the end, and a
# fresh demo game folder GAME in it.
launcher_test_begin() {
  E2E_OUT=${E2E_OUT_DIR:-$E2E_OUT}/$1
  launcher_read_layout
  e2e_start_xvfb
  WORK=$(mktemp -d)
  trap 'e2e_cleanup; rm -rf "$WORK"' EXIT
  export VYR_TRACE_PRESENTS=1   # a line a frame on stderr, which launcher_presents counts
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
  launcher_read_layout
  LAUNCHER_WID=$(e2e_wait_window "$LAUNCHER_TITLE" "${1:-30}") || {
    cat "$E2E_OUT/launcher.err" >&2
    e2e_fail "no launcher window"
  }
  launcher_wait_drawn
}

# Waits up to SECONDS (30) for a shown launcher window other than window OLD, as long as the
# launcher runs; sets LAUNCHER_WID.
launcher_wait_new_window() {
  local old=$1 i id
  for i in $(seq 1 $((${2:-30} * 20))); do
    id=$(xdotool search --onlyvisible --name "^${LAUNCHER_TITLE}\$" 2>/dev/null | head -n1)
    if [ -n "$id" ] && [ "$id" != "$old" ]; then
      LAUNCHER_WID=$id
      return 0
    fi
    kill -0 "$LAUNCHER_PID" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}

# Waits until the window shows a drawn frame (the bottom bar, not black).
launcher_wait_drawn() {
  e2e_wait_drawn "$LAUNCHER_WID" 3 $((LAYOUT[window_height] - 3)) "$E2E_OUT/wait-drawn.png" ||
    e2e_fail "the launcher window shows no frame"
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

# Waits up to 5 s for a screenshot NAME for which PREDICATE ARGS... holds, given the file
# after its arguments; leaves its path in SHOT. Frames can lag behind input on a loaded
# machine.
launcher_shot_when() {
  local name=$1 i
  shift
  for i in $(seq 1 25); do
    SHOT=$(launcher_shot "$name")
    "$@" "$SHOT" && return 0
    sleep 0.2
  done
  e2e_fail "$name: $* never held"
}

# Number of frames the launcher has presented so far: with VYR_TRACE_PRESENTS=1 (set by
# launcher_test_begin) or --trace_presents it writes a line to stderr for each.
launcher_presents() {
  grep -c '^vyr: present ' "$E2E_OUT/launcher.err" 2>/dev/null || true
}

# After an input sent with xdotool (whose events are queued to the launcher once it
# returns): waits until the launcher has presented COUNT (2) more frames than BEFORE (the
# count taken before the input), that is until a frame drawn after the input is on screen.
launcher_wait_presents() {
  local before=$1 count=${2:-2} i
  for i in $(seq 1 400); do
    [ "$(launcher_presents)" -ge $((before + count)) ] && return 0
    kill -0 "$LAUNCHER_PID" 2>/dev/null || break
    sleep 0.05
  done
  e2e_fail "no frame after an input (frames: $(launcher_presents), wanted $((before + count)))"
}

# CPU time the launcher process has used so far, in clock ticks.
_launcher_cpu_ticks() {
  awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$LAUNCHER_PID/stat" 2>/dev/null
}

# After an input (frames counted BEFORE it): waits until a frame drawn after it is shown and
# the launcher has then gone idle, neither drawing nor using CPU for half a second, so the
# window shows everything the input led to, however long its frames took.
launcher_wait_idle() {
  local frames ticks i
  launcher_wait_presents "$1"
  for i in $(seq 1 240); do
    frames=$(launcher_presents) ticks=$(_launcher_cpu_ticks)
    sleep 0.5
    [ "$(launcher_presents)" = "$frames" ] && [ "$(_launcher_cpu_ticks)" = "$ticks" ] && return 0
  done
  e2e_fail "the launcher did not go idle after an input"
}

# Runs an input command (xdotool ...) and waits for a frame drawn after it.
launcher_input() {
  local before
  before=$(launcher_presents)
  "$@"
  launcher_wait_presents "$before"
}

# Takes screenshot NAME once the window holds still; prints its path.
launcher_still_shot() {
  launcher_wait_region "${LAYOUT[window_width]}x${LAYOUT[window_height]}+0+0" != "" "$1" >/dev/null ||
    exit 1
  echo "$E2E_OUT/$1.png"
}

# Checksum of region WxH+X+Y of screenshot FILE.
launcher_region_sum() {
  /usr/bin/convert "$1" -crop "$2" +repage rgb:- | md5sum | cut -d' ' -f1
}

# Waits up to SECONDS (10) until region WxH+X+Y of the window holds still (the same in two
# screenshots in a row) with a checksum that is (OP "=") or is not (OP "!=") SUM; prints the
# checksum. The last screenshot is NAME.png; fails with NAME.
launcher_wait_region() {
  local region=$1 op=$2 sum=$3 name=$4 seconds=${5:-10} shot="$E2E_OUT/$4.png" got="" last="" i
  for i in $(seq 1 $((seconds * 5))); do
    if e2e_screenshot "$LAUNCHER_WID" "$shot" 2>/dev/null; then
      got=$(launcher_region_sum "$shot" "$region")
      if [ "$got" = "$last" ]; then
        case $op in
        =) [ "$got" = "$sum" ] && { echo "$got"; return 0; } ;;
        !=) [ "$got" != "$sum" ] && { echo "$got"; return 0; } ;;
        esac
      fi
      last=$got
    fi
    sleep 0.2
  done
  e2e_fail "region $region of $name is not $op $sum"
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

# Waits up to SECONDS (10) until the status line holds text brighter than RRGGBB, the
# summary's dim colour: a message in the theme's text colour. Fails with NAME.
launcher_wait_status_text() {
  local dim=$1 name=$2 seconds=${3:-10} shot="$E2E_OUT/$2.png" n=0 i
  for i in $(seq 1 $((seconds * 5))); do
    if e2e_screenshot "$LAUNCHER_WID" "$shot" 2>/dev/null; then
      n=$(/usr/bin/convert "$shot" -crop "500x16+$((LAUNCHER_DOT_X + 8))+$((LAUNCHER_DOT_Y - 8))" \
            +repage txt:- | awk -F'[,: ]+' -v dim="$dim" '
            function digit(s, i) { return index("0123456789ABCDEF", substr(s, i, 1)) - 1 }
            function red(s) { return digit(s, 1) * 16 + digit(s, 2) }
            NR > 1 { '"$_colour_field"'; if (red(c) > red(toupper(dim)) + 16) n++ }
            END { print n + 0 }')
      [ "$n" -ge 20 ] && return 0
    fi
    sleep 0.2
  done
  e2e_fail "the status line of $name shows no text brighter than $dim ($n pixels)"
}

# After a start that must be refused: waits up to 10 s for the status dot in the warn colour
# (an error), and fails at once when the stand-in game recorded a run in FILE instead. Each
# screenshot has a time limit: the window goes away while a started game runs.
launcher_wait_refused_start() {
  local runs=$1 shot="$E2E_OUT/refused.png" got="" i
  for i in $(seq 1 50); do
    [ "$(standin_runs "$runs")" = 0 ] || e2e_fail "the game started: $(standin_last_args "$runs" | cut -c1-60)"
    if timeout 5 /usr/bin/import -window "$LAUNCHER_WID" "$shot" 2>/dev/null; then
      got=$(e2e_pixel "$shot" "$LAUNCHER_DOT_X" "$LAUNCHER_DOT_Y")
      [ "$got" = FFB86B ] && return 0
    fi
    sleep 0.2
  done
  e2e_fail "no error status after a refused start: the status dot is $got"
}

# Prints "x colour" for every pixel of row Y of an image, colours as RRGGBB.
_pixel_row() {
  /usr/bin/convert "$1" -crop "${LAYOUT[window_width]}x1+0+$2" +repage txt:- |
    awk -F'[,: ]+' "NR > 1 { $_colour_field; print \$1, c }"
}

# Prints "x colour" for every pixel of column X of an image.
_pixel_column() {
  /usr/bin/convert "$1" -crop "1x${LAYOUT[window_height]}+$2+0" +repage txt:- |
    awk -F'[,: ]+' "NR > 1 { $_colour_field; print \$2, c }"
}

# Finds the bottom bar's buttons in a screenshot: sets BAR_PLAY_X, BAR_SAVE_X and
# BAR_SAFE_X to the middles of PLAY, Save and "Safe mode". Along the top edge of the two
# plain buttons (outlined, filled like the bar), which runs inside PLAY, each button is a
# run of pixels unlike the bar's own colour; from the right: PLAY, Save, "Safe mode".
launcher_find_bar_buttons() {
  local shot=$1 side
  side=$(e2e_pixel "$shot" 3 $((LAYOUT[window_height] - 3)))
  read -r BAR_PLAY_X BAR_SAVE_X BAR_SAFE_X < <(_pixel_row "$shot" "${LAYOUT[bar_plain_top]}" |
    awk -v side="$side" -v right="$((LAYOUT[window_width] - 1))" '
    { c[$1] = $2 }
    END {
      x = right; n = 0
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
# sets NAV_FIRST_Y, the middle of the first item. The selected item has an accent marker
# along its left edge, inset from its top.
launcher_find_nav() {
  local shot=$1 selected=${2:-0} top
  top=$(_pixel_column "$shot" $((LAYOUT[nav_x] + 1)) |
    awk -v accent="$LAUNCHER_ACCENT" '$2 == accent { print $1; exit }')
  [ -n "$top" ] || e2e_fail "no selected page in $(basename "$shot")"
  NAV_FIRST_Y=$((top - LAYOUT[nav_marker_inset] + LAYOUT[nav_item_height] / 2 - LAYOUT[nav_pitch] * selected))
}

launcher_go_to_page() {
  e2e_click "$LAUNCHER_WID" $((LAYOUT[nav_x] + 88)) $((NAV_FIRST_Y + LAYOUT[nav_pitch] * $1))
  sleep 0.3
}

# Top of settings row INDEX; NOTICE=1 when the exit notice stands above the rows.
launcher_row_top() {
  echo $((LAYOUT[row_top] + LAYOUT[row_pitch] * $1 + ${2:-0} * LAYOUT[notice_shift]))
}
# Middle of row INDEX's toggle.
launcher_toggle_y() {
  echo $(($(launcher_row_top "$1" "${2:-0}") + LAYOUT[toggle_middle_dy]))
}
launcher_click_toggle() {
  e2e_click "$LAUNCHER_WID" "${LAYOUT[toggle_middle_x]}" "$(launcher_toggle_y "$1" "${2:-0}")"
  sleep 0.2
}
# A button row's button, near its left end.
launcher_click_row_button() {
  e2e_click "$LAUNCHER_WID" $((LAYOUT[control_x] + 22)) \
    $(($(launcher_row_top "$1" "${2:-0}") + LAYOUT[button_middle_dy]))
  sleep 0.2
}

# A logical length in physical pixels at QUARTERS / 4 physical pixels a logical one.
_scaled() { echo $((($2 * $1 + 2) / 4)); }

# Fails unless screenshot FILE of the demo's first page, drawn at QUARTERS / 4 physical
# pixels a logical one, shows its controls whole: "Vertical sync" (row 4) its toggle, the two
# sliders (rows 5 and 6) their tracks and, right of them, their values.
launcher_expect_controls_whole() {
  local shot=$1 quarters=$2 y row value
  # The page's own colour at height Y, just left of the controls.
  beside() { e2e_pixel "$shot" "$(_scaled "$quarters" $((LAYOUT[control_x] - 8)))" "$1"; }
  # The number of colours in 80 x 16 logical pixels from X, around height Y.
  colours_at() {
    /usr/bin/convert "$shot" -crop "$(_scaled "$quarters" 80)x$(_scaled "$quarters" 16)+$(_scaled "$quarters" "$1")+$(($2 - $(_scaled "$quarters" 8)))" \
      +repage -format %k info:
  }
  y=$(_scaled "$quarters" $(($(launcher_row_top 3) + LAYOUT[toggle_middle_dy])))
  [ "$(e2e_pixel "$shot" "$(_scaled "$quarters" $((LAYOUT[control_x] + 12)))" "$y")" != "$(beside "$y")" ] ||
    e2e_fail "no Vertical sync toggle in $(basename "$shot")"
  for row in 4 5; do
    y=$(_scaled "$quarters" $(($(launcher_row_top $row) + 10 + 13)))
    [ "$(e2e_pixel "$shot" "$(_scaled "$quarters" $((LAYOUT[control_x] + 115)))" "$y")" != "$(beside "$y")" ] ||
      e2e_fail "no slider track in row $((row + 1)) of $(basename "$shot")"
    # The value's letters: more colours than the empty page right of them.
    value=$(colours_at $((LAYOUT[control_x] + 238)) "$y")
    [ "$value" -gt $(($(colours_at $((LAYOUT[control_x] + 318)) "$y") + 4)) ] ||
      e2e_fail "no slider value in row $((row + 1)) of $(basename "$shot")"
  done
}

# Adds a sixth page, "Long", to the demo game folder DEST with COUNT toggles "Long row 01"
# and on (keys long_01 and on, file "long"); further rows go to its launcher.toml.
launcher_add_long_page() {
  local dest=$1 count=$2 i
  sed -i 's/^pages = \[\(.*\)\]$/pages = [\1, "Long"]/' "$dest/bin/launcher/common.toml"
  grep -q '"Long"\]$' "$dest/bin/launcher/common.toml" || e2e_fail "no page list in common.toml"
  for i in $(seq -w 1 "$count"); do
    printf '\n[[row]]\npage = "Long"\nkey = "long_%s"\nfile = "long"\nkind = "toggle"\nlabel = "Long row %s"\ndefault = false\n' "$i" "$i"
  done >>"$dest/bin/launcher/launcher.toml"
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
