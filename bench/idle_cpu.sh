#!/usr/bin/env bash
# Idle CPU of a runtime window under Xvfb: one click, then ten seconds of quiet, then the
# process's CPU time (all threads) over ten more seconds, as a share of one core.
# Usage: bench/idle_cpu.sh BUILD_DIR   (needs tests/e2e/window_probe built)
source "$(dirname "$0")/../tests/e2e/lib.sh"
build=${1:-build}
probe="$build/tests/e2e/window_probe"
[ -x "$probe" ] || e2e_fail "build $probe first"
E2E_OUT="$build/bench-out"
e2e_start_xvfb

e2e_spawn "$E2E_OUT/idle_probe.out" "$E2E_OUT/idle_probe.err" "$probe"
pid=$E2E_PID
wid=$(e2e_wait_window "Window Probe") || e2e_fail "no window"
e2e_wait_line "$E2E_OUT/idle_probe.out" '^ready$' || e2e_fail "probe not ready"
e2e_click "$wid" 70 40

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
sleep 10
before=$(cpu_ticks "$pid")
sleep 10
after=$(cpu_ticks "$pid")
hz=$(getconf CLK_TCK)
awk -v t=$((after - before)) -v hz="$hz" 'BEGIN {
  pct = 100 * t / hz / 10
  printf "idle CPU over 10 s: %d ticks of 1/%d s = %.2f %% of one core (%s 1 %%)\n", t, hz, pct,
         pct < 1 ? "under" : "NOT under"
}'
