#!/usr/bin/env bash
# The demo game's title wordmark in the real launcher window (sidebar, top-left corner at
# 22,26): the "II" badge's plate in its colour and turned by its rotation, and the
# "KESTREL" letters carrying their concrete texture, found by drawing the same window again
# with the texture's amount at 0 and comparing. Screenshots stay in OUTPUT_DIR
# (wordmark.png, wordmark_zoom.png: the wordmark 4x, for a person to look at).
# Usage: wordmark_test.sh LAUNCHER GAME X_CLOSE_WINDOW SOURCE_ROOT [OUTPUT_DIR]
source "$(dirname "$0")/lib.sh"
launcher=$1
stand_in_game=$2
close_window=$3
source_root=$4
E2E_OUT=${5:-$E2E_OUT}/wordmark
e2e_start_xvfb

work=$(mktemp -d)
trap 'e2e_cleanup; rm -rf "$work"' EXIT
game="$work/game"
LAUNCHER_BIN="$launcher" GAME_BIN="$stand_in_game" "$source_root/scripts/lay-out-demo.sh" "$game" >/dev/null ||
  e2e_fail "could not lay out the demo game"
toml="$game/bin/launcher/launcher.toml"
grep -q 'kind = "concrete", color = "#3B2A1E", amount = 0.55' "$toml" ||
  e2e_fail "the demo's title layer has changed; update this test"
plate=E8843F  # the badge's plate colour

# Starts the launcher, screenshots it into NAME.png once drawn, and closes it.
shoot() {
  local name=$1 wid pid
  e2e_spawn "$E2E_OUT/$name.out" "$E2E_OUT/$name.err" "$game/bin/kestrel-launcher"
  pid=$E2E_PID
  wid=$(e2e_wait_window "Kestrel Launcher" 30) || e2e_fail "no window; $(cat "$E2E_OUT/$name.err")"
  e2e_wait_drawn "$wid" 3 697 "$E2E_OUT/$name.png" || e2e_fail "no frame drawn for $name"
  sleep 0.5
  e2e_screenshot "$wid" "$E2E_OUT/$name.png" || e2e_fail "no screenshot $name"
  "$close_window" "$wid"
  for _ in $(seq 1 200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
  wait "$pid" || e2e_fail "launcher ended with $?: $(cat "$E2E_OUT/$name.err")"
  ! grep -q '\[error\]' "$E2E_OUT/$name.err" || e2e_fail "errors logged: $(cat "$E2E_OUT/$name.err")"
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
/usr/bin/convert "$shot" -crop 240x90+0+0 +repage -scale 400% "$E2E_OUT/wordmark_zoom.png"

# The plate: right of KESTREL and inside the sidebar, a block in the plate colour whose
# top edge slopes (turned 6 degrees clockwise about its left middle: the right side lower).
read -r columns top_left top_right < <(pixels "$shot" 54x44+170+22 | awk -v c="$plate" '
  $3 == c { if (!($1 in top) || $2 < top[$1]) top[$1] = $2; n[$1]++ }
  END {
    for (x = 170; x < 224; x++) if (n[x] >= 20) { cols++; if (l == "") l = x; r = x }
    print cols + 0, top[l + 3], top[r - 3] }')
[ "$columns" -ge 20 ] || e2e_fail "no plate of $plate right of the title (columns: $columns)"
[ $((top_right - top_left)) -ge 2 ] ||
  e2e_fail "the plate is not turned: its top edge is at $top_left on the left, $top_right on the right"
[ "$(e2e_pixel "$shot" 160 90)" != "$plate" ] || e2e_fail "plate colour below the wordmark"

# The texture: the same window with the title's texture amount at 0 differs only on the
# title's letters, and there it is darker.
sed -i 's/kind = "concrete", color = "#3B2A1E", amount = 0.55/kind = "concrete", color = "#3B2A1E", amount = 0/' "$toml"
shoot plain
diff_box=$(/usr/bin/convert "$shot" "$E2E_OUT/plain.png" -compose difference -composite \
  -threshold 0 -format '%@' info:)
read -r dw dh dx dy < <(echo "$diff_box" | tr 'x+' '  ')
[ "$dw" -gt 40 ] && [ "$dh" -gt 10 ] || e2e_fail "no texture on the letters (difference $diff_box)"
[ "$dx" -ge 18 ] && [ "$dy" -ge 24 ] && [ $((dx + dw)) -le 180 ] && [ $((dy + dh)) -le 66 ] ||
  e2e_fail "the texture reaches beyond the title's letters (difference $diff_box)"
changed=$(/usr/bin/compare -metric AE "$shot" "$E2E_OUT/plain.png" null: 2>&1)
[ "${changed%.*}" -ge 100 ] || e2e_fail "only $changed pixels textured"
mean() { /usr/bin/convert "$1" -crop "$diff_box" -colorspace gray -format '%[fx:int(mean*100000)]' info:; }
[ "$(mean "$shot")" -lt "$(mean "$E2E_OUT/plain.png")" ] || e2e_fail "the texture does not darken the letters"

echo "PASS (screenshots in $E2E_OUT)"
