#!/usr/bin/env bash
# The demo game's title wordmark in the real launcher window (sidebar, top-left corner at
# 22,26): the "II" badge's plate in its colour and turned by its rotation, and the
# "KESTREL" letters carrying their concrete texture, found by drawing the same window again
# with the texture's amount at 0 and comparing. Screenshots stay in the output folder
# (wordmark.png, wordmark_zoom.png: the wordmark 4x, for a person to look at).
# With E2E_DPI 192 the window has twice the pixels and the textures are made at that scale.
# With the variables of launcher_lib.sh and E2E_CLOSE_WINDOW.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/launcher_lib.sh"
close_window=$E2E_CLOSE_WINDOW
dpi=${E2E_DPI:-}
s=1  # screen pixels per logical pixel
if [ -n "$dpi" ]; then
  E2E_XVFB_DPI=$dpi
  s=$((dpi / 96))
  E2E_XVFB_SCREEN=$((1280 * s))x$((800 * s))x24  # the whole window on screen
fi
launcher_test_begin wordmark${dpi:+_dpi$dpi}
game=$GAME
toml="$game/bin/launcher/launcher.toml"
grep -q 'kind = "concrete", color = "#3B2A1E", amount = 0.55' "$toml" ||
  e2e_fail "the demo's title layer has changed; update this test"
plate=E8843F  # the badge's plate colour

# Starts the launcher, screenshots it into NAME.png once drawn, and closes it.
shoot() {
  local name=$1 shot="$E2E_OUT/$1.png" previous="$E2E_OUT/$1.previous.png" i same=0
  launcher_start "$game"
  # Then settled: the badge's plate shows and three shots half a second apart agree (the
  # launcher stops drawing 0.7 s after the last activity; a loaded machine is slow).
  sleep 0.5
  for i in $(seq 1 40); do
    e2e_screenshot "$LAUNCHER_WID" "$shot" || e2e_fail "no screenshot $name"
    if [ "$(plate_pixels "$shot")" -ge $((200 * s * s)) ] && [ -f "$previous" ] &&
      [ "$(/usr/bin/compare -metric AE "$shot" "$previous" null: 2>&1)" = 0 ]; then
      same=$((same + 1))
      [ "$same" -ge 2 ] && break
    else
      same=0
    fi
    cp "$shot" "$previous"
    sleep 0.5
  done
  rm -f "$previous"
  "$close_window" "$LAUNCHER_WID"
  launcher_wait_exit || e2e_fail "$name: the launcher did not end with its window"
  [ "$LAUNCHER_EXIT" = 0 ] || e2e_fail "$name: exit code $LAUNCHER_EXIT; $(cat "$E2E_OUT/launcher.err")"
  ! grep -q '\[error\]' "$E2E_OUT/launcher.err" || e2e_fail "errors logged: $(cat "$E2E_OUT/launcher.err")"
}

# Pixels of the plate colour where the badge stands.
plate_pixels() {
  /usr/bin/convert "$1" -crop $((54 * s))x$((44 * s))+$((170 * s))+$((22 * s)) +repage txt:- |
    grep -c "#$plate" || true
}

# "x y RRGGBB" for every pixel of the region WxH+X+Y of an image.
pixels() {
  /usr/bin/convert "$1" -crop "$2" +repage txt:- |
    awk -v region="$2" 'NR > 1 {
      split(region, r, /[x+]/); split($1, p, /[,:]/)
      print p[1] + r[3], p[2] + r[4], toupper(substr($3, 2, 6)) }'
}

shoot wordmark
shot="$E2E_OUT/wordmark.png"
/usr/bin/convert "$shot" -crop $((240 * s))x$((90 * s))+0+0 +repage -scale $((400 / s))% \
  "$E2E_OUT/wordmark_zoom.png"

# The plate: right of KESTREL and inside the sidebar, a block in the plate colour whose
# top edge slopes (turned 6 degrees clockwise about its left middle: the right side lower).
region=$((54 * s))x$((44 * s))+$((170 * s))+$((22 * s))
read -r columns top_left top_right < <(pixels "$shot" "$region" | awk -v c="$plate" -v s="$s" '
  $3 == c { if (!($1 in top) || $2 < top[$1]) top[$1] = $2; n[$1]++ }
  END {
    for (x = 170 * s; x < 224 * s; x++) if (n[x] >= 20 * s) { cols++; if (l == "") l = x; r = x }
    print cols + 0, top[l + 3 * s], top[r - 3 * s] }')
[ "$columns" -ge $((20 * s)) ] || e2e_fail "no plate of $plate right of the title (columns: $columns)"
[ $((top_right - top_left)) -ge $((2 * s)) ] ||
  e2e_fail "the plate is not turned: its top edge is at $top_left on the left, $top_right on the right"
[ "$(e2e_pixel "$shot" $((160 * s)) $((90 * s)))" != "$plate" ] || e2e_fail "plate colour below the wordmark"

# The texture: the same window with the title's texture amount at 0 differs only on the
# title's letters, and there it is darker.
sed -i 's/kind = "concrete", color = "#3B2A1E", amount = 0.55/kind = "concrete", color = "#3B2A1E", amount = 0/' "$toml"
shoot plain
diff_box=$(/usr/bin/convert "$shot" "$E2E_OUT/plain.png" -compose difference -composite \
  -threshold 0 -format '%@' info:)
read -r dw dh dx dy < <(echo "$diff_box" | tr 'x+' '  ')
[ "$dw" -gt $((40 * s)) ] && [ "$dh" -gt $((10 * s)) ] || e2e_fail "no texture on the letters (difference $diff_box)"
[ "$dx" -ge $((18 * s)) ] && [ "$dy" -ge $((24 * s)) ] && [ $((dx + dw)) -le $((180 * s)) ] &&
  [ $((dy + dh)) -le $((66 * s)) ] ||
  e2e_fail "the texture reaches beyond the title's letters (difference $diff_box)"
changed=$(/usr/bin/compare -metric AE "$shot" "$E2E_OUT/plain.png" null: 2>&1)
[ "${changed%.*}" -ge $((100 * s * s)) ] || e2e_fail "only $changed pixels textured"
mean() { /usr/bin/convert "$1" -crop "$diff_box" -colorspace gray -format '%[fx:int(mean*100000)]' info:; }
[ "$(mean "$shot")" -lt "$(mean "$E2E_OUT/plain.png")" ] || e2e_fail "the texture does not darken the letters"

echo "PASS (screenshots in $E2E_OUT)"
