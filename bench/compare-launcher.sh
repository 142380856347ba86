#!/usr/bin/env bash
# The launcher on the demo game beside baseline_window (the same runtime, fonts and window
# size, nothing of the launcher), under Xvfb, the programs taking turns RUNS times:
#   start-up  exec to the first presented frame (--trace_presents timestamps), wall clock
#             and CPU time of the process
#   rss       peak resident set (VmHWM) with the window open, after the pointer test
#   idle      frames presented and CPU used over 10 s once the repaint windows have passed
#   frame     CPU per presented frame while the pointer sweeps over the rows, of the whole
#             process (lavapipe's rasterising threads included) and of the UI thread alone
#             (the baseline draws WIDGETS stock widgets for this one)
# Prints a table of medians and ratios; every run's figures go to OUT/runs.csv.
# Usage: bench/compare-launcher.sh [RUNS (5)] [WIDGETS (14)]
#   WIDGETS: the launcher's first demo page has 14 (5 pages, 6 rows, Save, PLAY, Safe mode).
#   BUILD_DIR (build) is the build folder; OUT (BUILD_DIR/bench-out) the output folder.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-5}
widgets=${2:-14}
build=${BUILD_DIR:-$root/build}
case "$build" in /*) ;; *) build="$root/$build" ;; esac
out=${OUT:-$build/bench-out}
baseline="$build/bench/baseline_window"
idle_after=6    # seconds after the first frame: past 0.7 s after input and 5 s after a status
idle_span=10
E2E_OUT="$out"
source "$root/tests/e2e/lib.sh"
source "$root/bench/bench_lib.sh"

[ -x "$baseline" ] || e2e_fail "build baseline_window first ($baseline)"
demo=$(BUILD_DIR="$build" "$root/scripts/lay-out-demo.sh" "$out/demo-game") ||
  e2e_fail "could not lay out the demo game"
launcher="$demo/bin/kestrel-launcher"
fonts="$demo/bin/launcher/fonts"
e2e_start_xvfb
export VYR_TRACE_PRESENTS=1
# Runs one program; prints
# "startup_ms startup_cpu_ms rss_kb idle_frames idle_cpu_ms frame_cpu_us frame_ui_us frames".
# MODE full: every figure; MODE frame: only the pointer test (the start-up figures are 0).
measure() {
  local name=$1 mode=$2
  shift 2
  local err="$out/$name.err" t0 pid window first_line first_ns first_cpu_ns
  : >"$err"
  t0=$(now_ns)
  "$@" >"$out/$name.out" 2>"$err" &
  pid=$!
  E2E_PIDS+=("$pid")
  e2e_wait_line "$err" '^vyr: present 1 ' 30 || { echo "no frame from $name" >&2; kill "$pid"; return 1; }
  first_line=$(grep -m1 '^vyr: present 1 ' "$err")
  read -r _ _ _ first_ns first_cpu_ns <<<"$first_line"
  window=$(timeout 10 xdotool search --sync --onlyvisible --pid "$pid" | head -n1)
  [ -n "$window" ] || { echo "no window from $name" >&2; kill "$pid"; return 1; }

  local startup_ms=0 startup_cpu_ms=0 idle_frames=0 idle_cpu=0
  if [ "$mode" = full ]; then
    startup_ms=$(( (first_ns - t0) / 1000000 ))
    startup_cpu_ms=$(( first_cpu_ns / 1000000 ))
    sleep "$idle_after"
    local f0 c0
    f0=$(presents "$err")
    c0=$(cpu_ms "$pid")
    sleep "$idle_span"
    idle_frames=$(( $(presents "$err") - f0 ))
    idle_cpu=$(( $(cpu_ms "$pid") - c0 ))
  else
    sleep 1
  fi

  local f1 c1 u1 frames frame_cpu_us frame_ui_us
  f1=$(presents "$err")
  c1=$(cpu_ms "$pid")
  u1=$(cpu_ms "$pid" "$pid")
  sweep_pointer "$window"
  frames=$(( $(presents "$err") - f1 ))
  [ "$frames" -gt 0 ] || frames=1
  frame_cpu_us=$(( ($(cpu_ms "$pid") - c1) * 1000 / frames ))
  frame_ui_us=$(( ($(cpu_ms "$pid" "$pid") - u1) * 1000 / frames ))
  local rss_kb
  rss_kb=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")

  kill -TERM "$pid"
  wait "$pid" 2>/dev/null
  echo "$startup_ms $startup_cpu_ms $rss_kb $idle_frames $idle_cpu $frame_cpu_us $frame_ui_us $frames"
}

# One start of each first, not counted: the files come into the page cache.
for program in "$launcher" "$baseline"; do
  "$program" "$fonts" >/dev/null 2>&1 &
  warm=$!
  sleep 2
  kill -TERM "$warm"
  wait "$warm" 2>/dev/null
done

csv="$out/runs.csv"
echo "run,program,startup_ms,startup_cpu_ms,rss_kb,idle_frames,idle_cpu_ms_per_10s,frame_cpu_us,frame_ui_us,frames" >"$csv"
for run in $(seq 1 "$runs"); do
  # Alternate which program goes first, so a warming cache favours neither.
  order=(launcher baseline)
  [ $((run % 2)) -eq 0 ] && order=(baseline launcher)
  for program in "${order[@]}"; do
    if [ "$program" = launcher ]; then
      figures=$(measure launcher full "$launcher") || e2e_fail "launcher run $run"
    else
      figures=$(measure baseline full "$baseline" "$fonts") || e2e_fail "baseline run $run"
    fi
    echo "$run,$program,${figures// /,}" >>"$csv"
    echo "run $run $program: $figures" >&2
  done
  figures=$(measure baseline_widgets frame "$baseline" "$fonts" "$widgets") ||
    e2e_fail "baseline widgets run $run"
  echo "$run,baseline_widgets,${figures// /,}" >>"$csv"
  echo "run $run baseline_widgets: $figures" >&2
done

# Medians per program and column (bench_lib.sh), then the table.
row() {  # LABEL COLUMN LAUNCHER_PROGRAM BASELINE_PROGRAM TARGET
  local l b
  l=$(median "$3" "$2")
  b=$(median "$4" "$2")
  printf '| %s | %s | %s | %s | %s |\n' "$1" "$l" "$b" "$(ratio "$l" "$b")" "$5"
}
{
  echo "Medians of $runs runs ($(nproc) cores, $(date -u +%Y-%m-%d))"
  echo
  echo "| figure | launcher | baseline | ratio | target |"
  echo "|---|---|---|---|---|"
  row "exec to first presented frame, wall clock (ms)" 3 launcher baseline "<= 1.15"
  row "CPU time to the first presented frame (ms)" 4 launcher baseline ""
  row "peak RSS with the window open (kB)" 5 launcher baseline "<= 1.2"
  row "frames presented over 10 s idle" 6 launcher baseline "0"
  row "CPU over 10 s idle (ms)" 7 launcher baseline "< 100 (1 % of a core)"
  row "CPU per frame, pointer over rows, whole process (us)" 8 launcher baseline_widgets "<= 1.2"
  row "the same, UI thread only (us)" 9 launcher baseline_widgets ""
  row "frames during the pointer sweep" 10 launcher baseline_widgets ""
} | tee "$out/summary.md"
