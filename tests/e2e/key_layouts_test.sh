#!/usr/bin/env bash
# Key names on another keyboard layout: with the X server's layout E2E_KEY_LAYOUT (de or
# fr), five keys are bound on the key-bindings page, one to each of five rows, and saved;
# mapping.toml then holds each key's name under that layout, no two alike: on the German
# layout "ß", "-" and "z" among them, on the French one "ù", ",", ";", "!" and "m". The
# Linux program names them by its rule for layouts (docs/launcher-description.md); the
# Windows program (E2E_WINE=1, under Wine in a Latin-1 locale, which Wine 8 needs to
# recognise the layout) by the virtual key the system gives each key.
# With the variables of launcher_lib.sh (and of wine/wine_lib.sh under Wine).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/launcher_lib.sh"
layout=${E2E_KEY_LAYOUT:?}
wine=${E2E_WINE:-0}
E2E_OUT=${E2E_OUT_DIR:-$E2E_OUT}/key-layout-$layout$([ "$wine" = 1 ] && echo -wine)
E2E_XVFB_LAYOUT=$layout
e2e_start_xvfb
WORK=$(mktemp -d)
trap 'e2e_cleanup; rm -rf "$WORK"' EXIT
if [ "$wine" = 1 ]; then
  source "$(dirname "$0")/wine/wine_lib.sh"
  # Wine 8 recognises the X layout only when the locale's character set holds its keys'
  # characters: a Latin-1 locale, made into a folder of the test's own.
  locale=${layout}_$(echo "$layout" | tr a-z A-Z).ISO-8859-1
  export LOCPATH="$WORK/locales"
  mkdir -p "$LOCPATH"
  localedef -c -i "${locale%.*}" -f ISO-8859-1 "$LOCPATH/$locale" >"$E2E_OUT/localedef.log" 2>&1 ||
    e2e_fail "could not make the locale $locale: $(cat "$E2E_OUT/localedef.log")"
  export LANG=$locale LC_ALL=$locale
  wine_prepare
fi
work=$WORK game="$WORK/game"
launcher_lay_out "$game"

# Each case: the X keysym typed, the name on Linux, the name under Wine. Wine 8 gives the
# German layout's punctuation keys the virtual keys of their US places (Windows gives "ß"
# VK_OEM_4, "-" VK_OEM_MINUS), and its letters theirs: "z" is Z only where Wine recognised
# the layout.
case $layout in
de) keys=("ssharp RBracket Minus" "minus Minus Slash" "udiaeresis LBracket LBracket"
          "plus Plus RBracket" "z Z Z") ;;
fr) keys=("ugrave Quote Backtick" "comma Comma Comma" "semicolon Semicolon Period"
          "exclam Slash Oem8" "m M M") ;;
*) e2e_fail "no cases for layout $layout" ;;
esac

# A game whose one page holds five key-binding rows, nothing bound.
{
  echo 'pages = ["Keys"]'
  for i in 0 1 2 3 4; do
    printf '\n[[row]]\npage = "Keys"\nkey = "key_%s"\nfile = "mapping"\nkind = "keybind"\nlabel = "Key %s"\ndefault = ""\n' "$i" "$i"
  done
} >"$game/bin/launcher/common.toml"
printf '[game]\nname = "Layout"\n' >"$game/bin/launcher/launcher.toml"
for i in 0 1 2 3 4; do echo "key_$i = \"\""; done >"$game/settings/mapping.toml"
LAUNCHER_TITLE="Layout Launcher"
launcher_read_theme_colors "$game"
launcher_start "$game"
wid=$LAUNCHER_WID

# Pixels of the accent colour in the W x H rectangle at X,Y of screenshot FILE.
accent_pixels() {
  /usr/bin/convert "$5" -crop "${3}x${4}+${1}+${2}" +repage -fuzz 10% \
    -fill black +opaque "#${C[accent]}" -fill white -opaque "#${C[accent]}" \
    -format '%[fx:int(mean*w*h+0.5)]' info:
}
# A capturing add button is outlined in the accent colour, along row ROW's top.
row_accent() {
  accent_pixels "${LAYOUT[bindings_add_x]}" $((LAYOUT[bindings_row_top] + LAYOUT[bindings_row_pitch] * $1 - 1)) 400 3 "$2"
}
capturing() { [ "$(row_accent "$1" "$2")" -gt 40 ]; }
not_capturing() { [ "$(row_accent "$1" "$2")" -lt 5 ]; }
# The key-bindings page's header shows "PC actions" selected: an accent button at its right.
pc_actions_shown() { [ "$(accent_pixels 600 18 476 38 "$1")" -gt 200 ]; }

# The first row's button opens the key-bindings page on the PC actions: the five rows.
e2e_click "$wid" $((LAYOUT[control_x] + 22)) $(($(launcher_row_top 0) + LAYOUT[button_middle_dy]))
launcher_shot_when bindings-page pc_actions_shown
for i in 0 1 2 3 4; do
  read -r keysym _ <<<"${keys[$i]}"
  e2e_click "$wid" $((LAYOUT[bindings_add_x] + 20)) $((LAYOUT[bindings_row_top] + LAYOUT[bindings_row_pitch] * i + 14))
  launcher_shot_when "row-$i-capturing" capturing "$i"
  xdotool mousemove --window "$wid" --sync 700 600
  e2e_key "$wid" "$keysym"
  launcher_shot_when "row-$i-bound" not_capturing "$i"
done

launcher_find_bar_buttons "$(launcher_shot before-save)"
e2e_click "$wid" "$BAR_SAVE_X" "$LAUNCHER_BAR_Y"
column=2
[ "$wine" = 1 ] && column=3
for i in 0 1 2 3 4; do
  want=$(awk -v c=$column '{ print $c }' <<<"${keys[$i]}")
  echo "key_$i = \"$want\""
done >"$work/mapping.want"
for i in $(seq 1 100); do
  cmp -s "$work/mapping.want" "$game/settings/mapping.toml" && break
  sleep 0.05
done
diff "$work/mapping.want" "$game/settings/mapping.toml" >&2 ||
  e2e_fail "mapping.toml does not hold the $layout layout's key names"
echo "key layout $layout: OK"
