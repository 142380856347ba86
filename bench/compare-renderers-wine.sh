#!/usr/bin/env bash
# The Windows launcher under Wine on Xvfb, drawing with Direct3D 12 (vkd3d) beside the same
# build drawing with Vulkan (Wine's d3d12.dll disabled), on the demo game, taking turns RUNS
# times, both on the lavapipe of scripts/fetch-wine-lavapipe.sh:
#   first frame  from `wine` started to the first presented frame (--trace_presents), wall
#                clock, and the CPU time of the process (all its threads, lavapipe's
#                included) when that frame is seen
#   idle         CPU used over 10 s, 6 s after the first frame, nothing touching the window
#   frame        CPU per presented frame while the pointer sweeps over the rows
# Prints a table of medians and the ratio Direct3D 12 / Vulkan; every run's figures go to
# OUT/runs.csv. It measures; it never fails on a figure.
# Usage: bench/compare-renderers-wine.sh [RUNS (3)]
#   BUILD_DIR (build-windows, made by scripts/build-windows.sh); OUT (BUILD_DIR/bench-wine).
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-3}
build=$(cd "${BUILD_DIR:-$root/build-windows}" && pwd)
out=${OUT:-$build/bench-wine}
idle_after=6
idle_span=10
mkdir -p "$out"
E2E_OUT="$out"
WINE_BUILD_DIR=$build
WINE_LAVAPIPE=$(sed -n 's/^WINE_LAVAPIPE_DIR:PATH=//p' "$build/CMakeCache.txt")
source "$root/tests/e2e/lib.sh"
source "$root/bench/bench_lib.sh"
e2e_start_xvfb
source "$root/tests/e2e/wine/wine_lib.sh"
# A prefix of its own, so that the tests' prefix can be in use meanwhile.
export WINEPREFIX="$out/wine-prefix"
trap 'e2e_cleanup' EXIT
wine_prepare
demo=$(LAUNCHER_BIN="$build/src/ui/kestrel-launcher.exe" GAME_BIN="$build/demo/kestrel.exe" \
       "$root/scripts/lay-out-demo.sh" "$out/demo-game") || e2e_fail "could not lay out the demo game"
launcher="$demo/bin/kestrel-launcher.exe"
# Runs the launcher with RENDERER (d3d12 or vulkan); prints
# "first_frame_ms first_frame_cpu_ms idle_cpu_ms frame_cpu_us frames".
measure() {
  local renderer=$1 err="$out/$1.err" overrides=$WINEDLLOVERRIDES t0 pid first_ns cpu0 i window
  [ "$renderer" = vulkan ] && overrides="$overrides;d3d12="
  : >"$err"
  t0=$(now_ns)
  WINEDLLOVERRIDES=$overrides wine "$launcher" --trace_presents --log_level=debug >"$out/$renderer.out" 2>"$err" &
  pid=$!
  E2E_PIDS+=("$pid")
  for i in $(seq 1 3000); do
    grep -q '^vyr: present 1 ' "$err" && break
    sleep 0.01
  done
  cpu0=$(cpu_ms "$pid")
  read -r _ _ _ first_ns _ < <(grep -m1 '^vyr: present 1 ' "$err") ||
    { echo "no frame with $renderer" >&2; kill "$pid"; return 1; }
  grep -q "$([ "$renderer" = d3d12 ] && echo 'Direct3D 12' || echo 'Vulkan'): drawing on" "$err" ||
    { echo "not drawn with $renderer" >&2; kill "$pid"; return 1; }
  window=$(e2e_wait_window "Kestrel Launcher" 10) || { echo "no window" >&2; kill "$pid"; return 1; }

  sleep "$idle_after"
  local c0 idle_cpu
  c0=$(cpu_ms "$pid")
  sleep "$idle_span"
  idle_cpu=$(( $(cpu_ms "$pid") - c0 ))

  local f1 c1 frames
  f1=$(presents "$err")
  c1=$(cpu_ms "$pid")
  sweep_pointer "$window"
  frames=$(( $(presents "$err") - f1 ))
  [ "$frames" -gt 0 ] || frames=1
  local frame_cpu_us=$(( ($(cpu_ms "$pid") - c1) * 1000 / frames ))
  e2e_key "$window" alt+F4
  wait "$pid" 2>/dev/null
  wineserver -w
  echo "$(( (first_ns - t0) / 1000000 )) $cpu0 $idle_cpu $frame_cpu_us $frames"
}

# One start of each first, not counted: the files come into the page cache.
measure d3d12 >/dev/null
measure vulkan >/dev/null

csv="$out/runs.csv"
echo "run,renderer,first_frame_ms,first_frame_cpu_ms,idle_cpu_ms_per_10s,frame_cpu_us,frames" >"$csv"
for run in $(seq 1 "$runs"); do
  order=(d3d12 vulkan)
  [ $((run % 2)) -eq 0 ] && order=(vulkan d3d12)
  for renderer in "${order[@]}"; do
    figures=$(measure "$renderer") || e2e_fail "$renderer run $run"
    echo "$run,$renderer,${figures// /,}" >>"$csv"
    echo "run $run $renderer: $figures" >&2
  done
done

row() {  # LABEL COLUMN
  local d v
  d=$(median d3d12 "$2")
  v=$(median vulkan "$2")
  printf '| %s | %s | %s | %s |\n' "$1" "$d" "$v" "$(ratio "$d" "$v")"
}
{
  echo "Medians of $runs runs under Wine ($(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg), $(date -u +%Y-%m-%d))"
  echo
  echo "| figure | Direct3D 12 | Vulkan | ratio |"
  echo "|---|---|---|---|"
  row "wine started to first presented frame, wall clock (ms)" 3
  row "CPU time to the first presented frame (ms)" 4
  row "CPU over 10 s idle (ms)" 5
  row "CPU per frame, pointer over rows, whole process (us)" 6
  row "frames during the pointer sweep" 7
} | tee "$out/summary.md"
