#!/usr/bin/env bash
# The launcher at UI scale 3 (288 DPI) with a CJK body font (Droid Sans Fallback) and one
# select row, first on the first page, whose 256 choices spell out every character of that
# font: more glyphs at that scale than Dear ImGui's largest atlas holds. Its own texts draw
# as they do when the row has a single choice: the page title, the row's label and the
# information panel's title, with the row pointed at, with its choice list open and once the
# list was scrolled through. Nothing stops, no error is logged (a full atlas is a warning, at
# most once), and closing the window ends the program with 0. Prints the process's peak and
# settled memory (VmHWM, VmRSS) with the list closed again.
# With the variables of launcher_lib.sh and E2E_CLOSE_WINDOW.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/launcher_lib.sh"
close_window=$E2E_CLOSE_WINDOW
font=/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf
[ -f "$font" ] || e2e_fail "no $font (fonts-droid-fallback; scripts/install-deps.sh)"
dpi=${E2E_DPI:-288}
s=$((dpi / 96))  # screen pixels per logical pixel
E2E_XVFB_DPI=$dpi
E2E_XVFB_SCREEN=$((1280 * s))x$((800 * s))x24  # the whole window on screen
launcher_test_begin font_atlas_dpi$dpi

# Every character of the font that Dear ImGui's 16-bit characters reach, as TOML escapes,
# without control characters, spread over 256 choices; with ONE, the first choice alone.
choices() {
  local count=${1:-256}
  local range
  for range in $(fc-query --format='%{charset}' "$font"); do
    echo $((16#${range%-*})) $((16#${range#*-}))
  done | awk -v count="$count" '
    { for (c = $1; c <= $2 && c <= 65533; c++)
        if (!(c < 32 || (c >= 127 && c < 160) || (c >= 55296 && c < 57344))) all[n++] = c }
    END {
      if (n < 28000) { print "only " n " characters" > "/dev/stderr"; exit 1 }
      print "  characters: " n > "/dev/stderr"
      for (i = 0; i < count; i++) {
        printf "  [\"c%d\", \"", i
        for (k = int(i * n / 256); k < int((i + 1) * n / 256); k++) printf "\\u%04X", all[k]
        print "\"],"
      }
    }'
}

# Lays out the game folder DEST with the body font and the row, its choices by `choices`.
lay_out_case() {
  local dest=$1 count=$2 common="$1/bin/launcher/common.toml" row
  [ "$dest" = "$GAME" ] || launcher_lay_out "$dest"
  cp "$font" "$dest/bin/launcher/fonts/cjk.ttf"
  sed -i 's|^body_font = .*|body_font = "fonts/cjk.ttf"|' "$common"
  grep -q '^body_font = "fonts/cjk.ttf"$' "$common" || e2e_fail "the demo has no body_font; update this test"
  # Labelled in both fonts' letters: the body font (the row) has CJK only, the display
  # font (the page and panel titles) Latin only.
  row="$dest.row.toml"
  {
    echo '[[row]]'
    echo 'page = "Display"'
    echo 'key = "every_character"'
    echo 'kind = "select"'
    echo 'label = "Every character \u5168\u90E8\u5B57\u7B26"'
    echo 'help = "All the characters of the body font."'
    echo 'default = "c0"'
    echo 'choices = ['
    choices "$count" || e2e_fail "no characters from $font"
    echo ']'
    echo
  } >"$row"
  # Before the first row: first on the first page.
  awk -v row="$row" '
    !done && /^\[\[row\]\]$/ { while ((getline line < row) > 0) print line; done = 1 }
    { print }' "$common" >"$common.new" && mv "$common.new" "$common"
}

sidebar=${LAYOUT[sidebar_width]}
panel=${LAYOUT[panel_left]}
row_top=$(launcher_row_top 0)
title_top=$((row_top - 25 - 14))
# The launcher's own texts, as WxH+X+Y in logical pixels: the page title, the row's label,
# the information panel's title.
regions=(
  "$((panel - sidebar))x25+$sidebar+$title_top"
  "220x20+$((sidebar + 14))+$row_top"
  "236x20+$((panel + 20))+26"
)

# After an input (frames counted before it): waits until the launcher has drawn what it
# led to and gone idle, then takes screenshot NAME.
settle() {
  launcher_wait_idle "$1"
  launcher_shot "$2" >/dev/null
}

# Starts the launcher of game folder DEST, takes the shots NAME-pointed and NAME-open and
# closes it; fails when it stops or logs an error.
shoot_case() {
  local dest=$1 name=$2 err="$E2E_OUT/launcher.err" frames
  # Off the rows, where the pointer's first move below is a motion the launcher sees.
  xdotool mousemove 1 1
  launcher_start "$dest"
  frames=$(launcher_presents)
  xdotool mousemove --window "$LAUNCHER_WID" $(((sidebar + 40) * s)) $(((row_top + 10) * s))
  settle "$frames" "$name-pointed"
  frames=$(launcher_presents)
  e2e_click "$LAUNCHER_WID" $(((LAYOUT[control_x] + 40) * s)) $(((row_top + 24) * s))
  xdotool mousemove --window "$LAUNCHER_WID" $(((sidebar + 40) * s)) $(((row_top + 10) * s))
  settle "$frames" "$name-open"
  if [ "$name" = every ]; then
    # Through the whole list: each choice is drawn in turn, and together they are more
    # than the atlas holds.
    xdotool mousemove --window "$LAUNCHER_WID" $(((LAYOUT[control_x] + 100) * s)) $(((row_top + 200) * s))
    xdotool click --repeat 150 --delay 40 5
    frames=$(launcher_presents)
    xdotool mousemove --window "$LAUNCHER_WID" $(((sidebar + 40) * s)) $(((row_top + 10) * s))
    settle "$frames" "$name-scrolled"
  fi
  kill -0 "$LAUNCHER_PID" 2>/dev/null || e2e_fail "$name: the launcher ended: $(tail -n 20 "$err")"
  frames=$(launcher_presents)
  xdotool key --window "$LAUNCHER_WID" Escape
  settle "$frames" "$name-closed"
  echo "$name memory: $(grep -E '^Vm(HWM|RSS)' "/proc/$LAUNCHER_PID/status" | tr -s ' \t' ' ' | tr '\n' ' ')"
  "$close_window" "$LAUNCHER_WID"
  launcher_wait_exit || e2e_fail "$name: the launcher did not end with its window"
  [ "$LAUNCHER_EXIT" = 0 ] || e2e_fail "$name: exit code $LAUNCHER_EXIT; $(tail -n 20 "$err")"
  ! grep -q '\[error\]' "$err" || e2e_fail "$name: errors logged: $(cat "$err")"
  cp "$err" "$E2E_OUT/$name.err"
}

lay_out_case "$GAME" 1
shoot_case "$GAME" one
lay_out_case "$WORK/every" 256
shoot_case "$WORK/every" every

# Region REGION (logical pixels) of a shot, as screen pixels.
crop() {
  local w h x y
  IFS='x+' read -r w h x y <<<"$2"
  /usr/bin/convert "$1" -crop "$((w * s))x$((h * s))+$((x * s))+$((y * s))" +repage "$3"
}
# The single choice's shot beside each of the other case's.
for pair in pointed:pointed open:open open:scrolled; do
  want=one-${pair%:*} shot=every-${pair#*:}
  for region in "${regions[@]}"; do
    crop "$E2E_OUT/$want.png" "$region" "$E2E_OUT/want.png"
    crop "$E2E_OUT/$shot.png" "$region" "$E2E_OUT/got.png"
    # Drawn at all: not a plain background.
    [ "$(/usr/bin/convert "$E2E_OUT/want.png" -format '%k' info:)" -gt 2 ] ||
      e2e_fail "nothing drawn at $region in $want.png"
    # The same letters: a glyph placed elsewhere in the atlas may be sampled a shade
    # differently at an edge, a missing letter differs by hundreds of pixels.
    differ=$(/usr/bin/compare -metric AE -fuzz 15% "$E2E_OUT/want.png" "$E2E_OUT/got.png" null: 2>&1)
    [ "$differ" -le 10 ] ||
      e2e_fail "$shot: $differ pixels of $region differ from $want.png"
  done
done
# A full atlas is named once at most.
full=$(grep -c '\[warning\] \[core\] Launcher: the font atlas is full (8192 x 8192 pixels); characters without room in it are drawn as the font.s fallback glyph' "$E2E_OUT/every.err")
[ "$full" -le 1 ] || e2e_fail "the full atlas logged $full times: $(cat "$E2E_OUT/every.err")"
echo PASS
