#!/usr/bin/env bash
# The runtime's window side under Xvfb, through window_probe: texture pixels, an ImGui button
# clicked, Ctrl+F5 reaching the input listener, a consumed key never reaching ImGui, calls
# queued from another thread, a deferred call, closing the window and the exit code.
# With E2E_DPI 192 the window is twice its logical size: the layout must hold at that scale.
# Needs E2E_WINDOW_PROBE and E2E_CLOSE_WINDOW; output in E2E_OUT_DIR.
source "$(dirname "$0")/lib.sh"
probe=$E2E_WINDOW_PROBE
close_window=$E2E_CLOSE_WINDOW
dpi=${E2E_DPI:-}
E2E_OUT=${E2E_OUT_DIR:-$E2E_OUT}/window${dpi:+_dpi$dpi}
scale=1
if [ -n "$dpi" ]; then
  E2E_XVFB_DPI=$dpi
  scale=$((dpi / 96))
fi
e2e_start_xvfb
# Physical pixel of a logical coordinate.
px() { echo $(($1 * scale)); }

log="$E2E_OUT/window_probe.out"
err="$E2E_OUT/window_probe.err"
e2e_spawn "$log" "$err" "$probe" 7
pid=$E2E_PID
wid=$(e2e_wait_window "Window Probe") || e2e_fail "no window; stderr: $(cat "$err")"
e2e_wait_line "$log" '^ready$' || e2e_fail "probe not ready"
grep -q 'fonts callback before constructor returned: 1, context current: 1' "$log" ||
  e2e_fail "fonts callback or current context: $(cat "$log")"
grep -q '^font size=15.0$' "$log" || e2e_fail "font not at its logical size: $(grep 'font size' "$log")"
grep -Eq '^display "[^"]+" primary=1 1280x800 modes=[1-9]' "$log" || e2e_fail "displays: $(cat "$log")"
grep -q "^dpi current=${dpi:-96} reference=96\$" "$log" || e2e_fail "dpi: $(grep dpi "$log")"
[ "$(xdotool getwindowgeometry "$wid" | grep -o '[0-9]*x[0-9]*$')" = "$(px 400)x$(px 300)" ] ||
  e2e_fail "window size: $(xdotool getwindowgeometry "$wid")"

e2e_wait_line "$log" '^first frame presented$' || e2e_fail "no OnPainted"

# Pixels: background, the four texture quadrants, and the button's face.
sleep 0.5
shot="$E2E_OUT/window_probe_start.png"
e2e_screenshot "$wid" "$shot"
e2e_expect_pixel "$shot" $(px 380) $(px 280) 0000FF
e2e_expect_pixel "$shot" $(px 216) $(px 116) FF0000
e2e_expect_pixel "$shot" $(px 248) $(px 116) 00FF00
e2e_expect_pixel "$shot" $(px 216) $(px 148) FFFF00
e2e_expect_pixel "$shot" $(px 248) $(px 148) FFFFFF
# The texture ends where AddImage was told to: the pixels beside it are background.
e2e_expect_pixel "$shot" $(px 198) $(px 130) 0000FF
e2e_expect_pixel "$shot" $(px 266) $(px 130) 0000FF
button=$(e2e_pixel "$shot" $(px 25) $(px 50))
[ "$button" != 0000FF ] || e2e_fail "no button at 20,20"

# A click on the button; the deferred call it queues runs after that frame.
e2e_click "$wid" $(px 70) $(px 40)
e2e_wait_line "$log" '^button pressed$' || e2e_fail "button click not seen by ImGui"
e2e_wait_line "$log" '^deferred ran after frame=1$' || e2e_fail "deferred call: $(grep deferred "$log")"
grep -q '^mouse down button=1 at 70,40$' "$log" || e2e_fail "mouse down not reported"

# Ctrl+F5 reaches the listener as virtual key 0x74 with Ctrl held.
e2e_key "$wid" ctrl+F5
e2e_wait_line "$log" '^key down vk=116 ctrl=1 shift=0 alt=0$' || e2e_fail "ctrl+F5: $(grep 'key down' "$log")"

# Typed text reaches the listener after its key: a shifted letter, then a plain one.
e2e_key "$wid" shift+k w
e2e_wait_line "$log" '^text "w"$' || e2e_fail "typed text: $(grep '^text' "$log")"
texts=$(grep '^text' "$log" | tr '\n' '|')
[ "$texts" = 'text "K"|text "w"|' ] || e2e_fail "typed text: $texts"

# The wheel, a notch away from the user and one towards.
xdotool mousemove --window "$wid" "$(px 300)" "$(px 250)" click 4 click 5
e2e_wait_line "$log" '^wheel delta=-120$' || e2e_fail "wheel: $(grep wheel "$log")"
grep -q '^wheel delta=120$' "$log" || e2e_fail "wheel up: $(grep wheel "$log")"

# H is consumed by the listener, J is not: ImGui sees J only.
e2e_key "$wid" h j
e2e_wait_line "$log" '^imgui saw J$' || e2e_fail "ImGui never saw J"
sleep 0.3
! grep -q '^imgui saw H$' "$log" || e2e_fail "a consumed key reached ImGui"

# Another thread's calls wake the sleeping loop and run in order on the UI thread.
sleep 1
e2e_key "$wid" t
e2e_wait_line "$log" '^ui call 3 in ui thread=1$' || e2e_fail "calls from another thread"
calls=$(grep '^ui call' "$log" | tr '\n' '|')
[ "$calls" = "ui call 1 in ui thread=1|ui call 2 in ui thread=1|ui call 3 in ui thread=1|" ] ||
  e2e_fail "calls out of order: $calls"

# The whole UI taken down and made again: a new window draws the same.
e2e_key "$wid" r
e2e_wait_line "$log" '^ui destroyed$' || e2e_fail "UI not destroyed"
e2e_wait_count "$log" '^ready$' 2 || e2e_fail "UI not made again: $(tail -3 "$log")"
wid=$(e2e_wait_window "Window Probe") || e2e_fail "no window after remaking the UI"
sleep 0.5
shot="$E2E_OUT/window_probe_remade.png"
e2e_screenshot "$wid" "$shot"
e2e_expect_pixel "$shot" $(px 216) $(px 116) FF0000
e2e_expect_pixel "$shot" $(px 248) $(px 148) FFFFFF
e2e_click "$wid" $(px 70) $(px 40)
e2e_wait_count "$log" '^deferred ran after frame=1$' 2 || e2e_fail "button after remaking the UI"

# A bigger window gets a new swapchain: the background reaches its new corner.
xdotool windowsize --sync "$wid" "$(px 500)" "$(px 350)"
sleep 0.5
shot="$E2E_OUT/window_probe_resized.png"
e2e_screenshot "$wid" "$shot"
e2e_expect_pixel "$shot" $(px 490) $(px 340) 0000FF
e2e_expect_pixel "$shot" $(px 216) $(px 116) FF0000

# Closing the window reaches the listener, which quits with the probe's exit code.
"$close_window" "$wid"
e2e_wait_line "$log" '^window closed$' || e2e_fail "close not reported"
e2e_wait_exit "$pid"
[ "$E2E_RC" -eq 7 ] || e2e_fail "exit code $E2E_RC, expected 7; stderr: $(cat "$err")"
grep -q '^close requested$' "$log" || e2e_fail "close request not reported"

# SIGTERM wakes the sleeping loop as a quit request: the program shuts down with 0. Also
# without any window, where the loop sleeps on its own wake-up instead of SDL's. SIGINT and
# SIGHUP (the terminal it was started from closing) are the same request.
for run in "window TERM" "no-window TERM" "window INT" "window HUP"; do
  read -r mode signal <<<"$run"
  log="$E2E_OUT/window_probe_sig${signal}_$mode.out"
  e2e_spawn "$log" "$err" "$probe" 7
  pid=$E2E_PID
  e2e_wait_line "$log" '^ready$' || e2e_fail "probe not ready ($mode)"
  if [ "$mode" = no-window ]; then
    wid=$(e2e_wait_window "Window Probe") || e2e_fail "no window"
    e2e_key "$wid" d
    e2e_wait_line "$log" '^ui destroyed, no window$' || e2e_fail "UI not taken down"
  fi
  sleep 1  # the loop is asleep by now
  kill -"$signal" "$pid"
  e2e_wait_exit "$pid" 5
  [ "$E2E_RC" -eq 0 ] || e2e_fail "exit code $E2E_RC after SIG$signal ($mode), expected 0"
  grep -q '^exiting with 0$' "$log" || e2e_fail "no orderly shutdown after SIG$signal ($mode)"
done
echo "PASS (screenshots in $E2E_OUT)"
