#!/usr/bin/env bash
# The real launcher on demo folders holding files that once crashed it. In every case the
# window opens and draws, and closing it ends the program with 0:
#   wordmark_nan      a wordmark layer turned by `rotate = nan`, another with a texture
#                     amount of nan: the sidebar's pages are drawn, no error is logged
#   deep_description  common.toml nesting some 120 000 levels over many short lines: the
#                     window "Launcher Launcher", and the loader's text naming line 5
#   deep_settings     the same text as settings/graphics.toml: the window opens as usual
#   control_kind      a row whose kind holds a terminal's title sequence (ESC ... BEL) and a
#                     C1 control: "Launcher Launcher", and the loader's text with them escaped
#   control_font      a theme body font whose file name holds the same: it is named escaped
# In every case the log holds no control character but its line ends.
# The case is E2E_CASE; with the variables of launcher_lib.sh and E2E_CLOSE_WINDOW.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/launcher_lib.sh"
case_name=$E2E_CASE
close_window=$E2E_CLOSE_WINDOW
launcher_test_begin "hostile_files_$case_name"
mkdir -p "$E2E_OUT"

# x = [, lines of `{ b.b...b = [` (998 dots), 1, the lines closed again, ]: each line adds
# 1000 levels, no line more than 1000 dots or brackets.
nested_across_lines() {
  local key i
  key="b$(printf '.b%.0s' $(seq 998))"
  echo "x = ["
  for i in $(seq 120); do echo "{ $key = ["; done
  echo 1
  for i in $(seq 120); do echo "]}"; done
  echo "]"
}

toml="$GAME/bin/launcher/launcher.toml"
expect_error=""
expect_text=""
case $case_name in
  wordmark_nan)
    grep -q '^rotate = -6$' "$toml" && grep -q 'amount = 0.55' "$toml" ||
      e2e_fail "the demo's wordmark layers have changed; update this test"
    sed -i -e 's/^rotate = -6$/rotate = nan/' -e 's/amount = 0.55/amount = nan/' "$toml"
    ;;
  deep_description)
    nested_across_lines >"$GAME/bin/launcher/common.toml"
    LAUNCHER_TITLE="Launcher Launcher"
    expect_error="common\\.toml, line 5: keys and tables nested too deeply"
    ;;
  deep_settings)
    nested_across_lines >"$GAME/settings/graphics.toml"
    ;;
  control_kind)
    printf '\n[[row]]\nkey = "hostile"\nkind = "%s"\n' '\u001b]0;INJECTED\u0007\u009b8m' \
      >>"$GAME/bin/launcher/common.toml"
    LAUNCHER_TITLE="Launcher Launcher"
    expect_error="row 'hostile': unknown kind"
    expect_text="unknown kind '\\x1b]0;INJECTED\\x07\\u009b8m'"
    ;;
  control_font)
    common="$GAME/bin/launcher/common.toml"
    grep -q '^body_font = "fonts/default.ttf"$' "$common" ||
      e2e_fail "the demo's body font has changed; update this test"
    sed -i 's|^body_font = .*|body_font = "fonts/\\u001b]0;INJECTED\\u0007\\u009b8m.ttf"|' "$common"
    printf 'no font' >"$GAME/bin/launcher/fonts/"$'\e]0;INJECTED\a\xc2\x9b8m.ttf'
    expect_text="Launcher: no font at $GAME/bin/launcher/fonts/\\x1b]0;INJECTED\\x07\\u009b8m.ttf"
    ;;
  *) e2e_fail "unknown case $case_name" ;;
esac

launcher_start "$GAME"
err="$E2E_OUT/launcher.err"
if [ "$case_name" = wordmark_nan ]; then
  launcher_find_nav "$(launcher_shot drawn)" 0  # fails without a selected page marker
fi
sleep 0.5
kill -0 "$LAUNCHER_PID" 2>/dev/null || e2e_fail "the launcher ended after its first frames: $(cat "$err")"
if [ -n "$expect_error" ]; then
  [ "$(grep -c '\[error\]' "$err")" -eq 1 ] || e2e_fail "expected one error line: $(cat "$err")"
  grep -Eq "\\[error\\] \\[core\\] Launcher: .*$expect_error" "$err" ||
    e2e_fail "no loader text in the log: $(cat "$err")"
else
  ! grep -q '\[error\]' "$err" || e2e_fail "errors logged: $(cat "$err")"
fi

if [ -n "$expect_text" ]; then
  grep -qF -- "$expect_text" "$err" || e2e_fail "no line with: $expect_text; log: $(cat -v "$err")"
fi
# C0 but the line ends, DEL, and C1 in UTF-8: none reaches the terminal.
controls=$(LC_ALL=C tr -d '\n\040-\176\200-\377' <"$err" | od -An -tx1)
[ -z "$controls" ] || e2e_fail "control characters in the log:$controls"
! LC_ALL=C grep -q $'\xc2[\x80-\x9f]' "$err" || e2e_fail "C1 controls in the log: $(cat -v "$err")"

"$close_window" "$LAUNCHER_WID"
launcher_wait_exit || e2e_fail "the launcher did not end with its window"
[ "$LAUNCHER_EXIT" = 0 ] || e2e_fail "exit code $LAUNCHER_EXIT; $(cat "$err")"
echo PASS
