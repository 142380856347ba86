#!/usr/bin/env bash
# Idle CPU of a window under Xvfb: one click, then ten seconds of quiet, then the process's
# CPU time (all threads) over ten more seconds, as a share of one core. Measures the
# runtime's window_probe; with "no-window" the probe after it took its window down (as the
# launcher while the game runs); with "launcher" the launcher on a fresh demo game folder.
# Usage: bench/idle_cpu.sh [BUILD_DIR] [no-window|launcher]   (build first)
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/e2e/lib.sh"
build=${1:-build}
what=${2:-probe}
E2E_OUT="$build/bench-out"
e2e_start_xvfb

if [ "$what" = launcher ]; then
  E2E_LAUNCHER="$build/src/ui/launcher"
  E2E_GAME="$build/demo/kestrel.exe"
  E2E_ROOT="$here/.."
  E2E_LAYOUT_NUMBERS="$build/tests/e2e/layout_numbers"
  E2E_THEME_COLORS="$build/tests/e2e/theme_colors"
  source "$here/../tests/e2e/launcher_lib.sh"
  dest=$(mktemp -d)
  launcher_lay_out "$dest"
  launcher_start "$dest"
  pid=$LAUNCHER_PID
  wid=$LAUNCHER_WID
  e2e_click "$wid" 100 300
else
  probe="$build/tests/e2e/window_probe"
  [ -x "$probe" ] || e2e_fail "build $probe first"
  e2e_spawn "$E2E_OUT/idle_probe.out" "$E2E_OUT/idle_probe.err" "$probe"
  pid=$E2E_PID
  wid=$(e2e_wait_window "Window Probe") || e2e_fail "no window"
  e2e_wait_line "$E2E_OUT/idle_probe.out" '^ready$' || e2e_fail "probe not ready"
  e2e_click "$wid" 70 40
  if [ "$what" = no-window ]; then
    e2e_key "$wid" d
    e2e_wait_line "$E2E_OUT/idle_probe.out" '^ui destroyed' || e2e_fail "UI not taken down"
  fi
fi

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
sleep 10
before=$(cpu_ticks "$pid")
sleep 10
after=$(cpu_ticks "$pid")
hz=$(getconf CLK_TCK)
[ "$what" = launcher ] && rm -rf "$dest"
awk -v t=$((after - before)) -v hz="$hz" -v what="$what" 'BEGIN {
  pct = 100 * t / hz / 10
  printf "%s idle CPU over 10 s: %d ticks of 1/%d s = %.2f %% of one core (%s 1 %%)\n", what, t,
         hz, pct, pct < 1 ? "under" : "NOT under"
}'
