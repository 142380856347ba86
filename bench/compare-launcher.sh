#!/usr/bin/env bash
# The launcher on the demo game beside two bare programs with the same fonts, window size and
# frame cap, under Xvfb, the programs taking turns RUNS times:
#   baseline_window  the same runtime as the launcher and nothing of the launcher: what the
#                    launcher costs on its runtime
#   stock_window     SDL3, Vulkan and Dear ImGui's own backends, none of the runtime: what the
#                    launcher and its runtime together cost beside Dear ImGui's stock path
#                    (left out, with a note, when the build has no stock_window)
# Figures of each program (bench_lib.sh's measure): start-up (exec to the first presented
# frame, wall clock and CPU time), peak RSS with the window open, frames and CPU over 10 s
# idle, CPU per presented frame while the pointer sweeps over the rows (whole process and UI
# thread; the bare programs draw WIDGETS stock widgets for this one).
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
stock="$build/bench/stock_window"
idle_after=6    # seconds after the first frame: past 0.7 s after input and 5 s after a status
idle_span=10
E2E_OUT="$out"
source "$root/tests/e2e/lib.sh"
source "$root/bench/bench_lib.sh"

[ -x "$baseline" ] || e2e_fail "build baseline_window first ($baseline)"
with_stock=1
[ -x "$stock" ] || { with_stock=0; echo "note: no $stock, the stock window is left out" >&2; }
bare=("$baseline")
[ "$with_stock" = 1 ] && bare+=("$stock")
set_up_programs "${bare[@]}"

programs=(launcher baseline)
[ "$with_stock" = 1 ] && programs+=(stock)
csv="$out/runs.csv"
runs_csv_header >"$csv"
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
for run in $(seq 1 "$runs"); do
  # Each run starts with another program, so a warming cache or a changing load favours none.
  for program in $(rotated "$run" "${programs[@]}"); do
    case "$program" in
      launcher) record "$run" launcher full "$launcher" ;;
      baseline) record "$run" baseline full "$baseline" "$fonts" ;;
      stock) record "$run" stock full "$stock" "$fonts" ;;
    esac
  done
  record "$run" baseline_widgets frame "$baseline" "$fonts" "$widgets"
  [ "$with_stock" = 1 ] && record "$run" stock_widgets frame "$stock" "$fonts" "$widgets"
done
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

# Medians per program and column (bench_lib.sh), then the table.
row() {  # LABEL COLUMN BASELINE_PROGRAM STOCK_PROGRAM TARGET
  local l b s="-" s_ratio="-"
  l=$(median launcher "$2")
  b=$(median "$3" "$2")
  if [ "$with_stock" = 1 ]; then
    s=$(median "$4" "$2")
    s_ratio=$(ratio "$l" "$s")
  fi
  printf '| %s | %s | %s | %s | %s | %s | %s |\n' "$1" "$l" "$b" "$(ratio "$l" "$b")" "$s" \
    "$s_ratio" "$5"
}
{
  echo "Medians of $runs runs, build $(build_commit "$build") ($(nproc) cores, $(date -u +%Y-%m-%d)," \
    "load average $load_before before, $load_after after)"
  echo
  echo "| figure | launcher | baseline | launcher / baseline | stock | launcher / stock | target (baseline) |"
  echo "|---|---|---|---|---|---|---|"
  row "exec to first presented frame, wall clock (ms)" 3 baseline stock "<= 1.15"
  row "CPU time to the first presented frame (ms)" 4 baseline stock ""
  row "peak RSS with the window open (kB)" 5 baseline stock "<= 1.2"
  row "frames presented over 10 s idle" 6 baseline stock "0"
  row "CPU over 10 s idle (ms)" 7 baseline stock "< 100 (1 % of a core)"
  row "CPU per frame, pointer over rows, whole process (us)" 8 baseline_widgets stock_widgets "<= 1.2"
  row "the same, UI thread only (us)" 9 baseline_widgets stock_widgets ""
  row "frames during the pointer sweep" 10 baseline_widgets stock_widgets ""
} | tee "$out/summary.md"
