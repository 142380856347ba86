#!/usr/bin/env bash
# Start-up only, many times: the launcher on the demo game, baseline_window and stock_window
# (see compare-launcher.sh) each started ROUNDS times under Xvfb, taking turns, and ended as
# soon as their first frame is presented. Single starts on a shared machine range over 2x,
# so a ratio needs many rounds; this gives them in a few minutes where compare-launcher.sh,
# with its idle and pointer figures, takes one minute a round.
# Prints, per program, the medians of the wall clock from exec to the first presented frame
# and of the CPU time at that frame; then the launcher's ratios to each bare program, as the
# ratio of the medians and as the median and quartiles of the ratios within each round.
# Every start goes to OUT/starts.csv.
# Usage: bench/compare-starts.sh [ROUNDS (60)]
#   BUILD_DIR (build) is the build folder; OUT (BUILD_DIR/bench-out) the output folder.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-60}
build=${BUILD_DIR:-$root/build}
case "$build" in /*) ;; *) build="$root/$build" ;; esac
out=${OUT:-$build/bench-out}
baseline="$build/bench/baseline_window"
stock="$build/bench/stock_window"
E2E_OUT="$out"
source "$root/tests/e2e/lib.sh"
source "$root/bench/bench_lib.sh"

[ -x "$baseline" ] && [ -x "$stock" ] || e2e_fail "build baseline_window and stock_window first"
set_up_programs "$baseline" "$stock"

# One start up to its first frame: prints "wall_ms cpu_ms".
first_frame() {  # COMMAND...
  local err="$out/start.err" t0 pid first
  : >"$err"
  t0=$(now_ns)
  "$@" >/dev/null 2>"$err" &
  pid=$!
  E2E_PIDS+=("$pid")
  e2e_wait_line "$err" '^vyr: present 1 ' 30 || { kill "$pid"; e2e_fail "no frame from $1"; }
  first=$(grep -m1 '^vyr: present 1 ' "$err")
  kill -TERM "$pid"
  wait "$pid" 2>/dev/null
  read -r _ _ _ first_ns first_cpu_ns <<<"$first"
  awk -v w=$((first_ns - t0)) -v c="$first_cpu_ns" 'BEGIN {printf "%.1f %.1f", w / 1e6, c / 1e6}'
}

csv="$out/starts.csv"
echo "round,program,startup_ms,startup_cpu_ms" >"$csv"
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
for round in $(seq 1 "$rounds"); do
  for program in $(rotated "$round" launcher baseline stock); do
    case "$program" in
      launcher) figures=$(first_frame "$launcher") ;;
      baseline) figures=$(first_frame "$baseline" "$fonts") ;;
      stock) figures=$(first_frame "$stock" "$fonts") ;;
    esac
    echo "$round,$program,${figures// /,}" >>"$csv"
  done
done
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

{
  echo "$rounds rounds, build $(build_commit "$build") ($(nproc) cores, $(date -u +%Y-%m-%d)," \
    "load average $load_before before, $load_after after)"
  echo
  python3 - "$csv" <<'EOF'
import csv, statistics, sys

starts = {}
for row in csv.DictReader(open(sys.argv[1])):
    starts.setdefault(row["program"], {})[int(row["round"])] = (
        float(row["startup_ms"]), float(row["startup_cpu_ms"]))

def quartiles(values):
    q = statistics.quantiles(values, n=4)
    return f"{q[1]:.3f} ({q[0]:.3f}-{q[2]:.3f})"

print("| figure | launcher | baseline | stock |")
print("|---|---|---|---|")
for column, name in ((0, "exec to first presented frame, wall clock (ms)"),
                     (1, "CPU time to the first presented frame (ms)")):
    medians = [statistics.median(v[column] for v in starts[p].values())
               for p in ("launcher", "baseline", "stock")]
    print(f"| {name} | " + " | ".join(f"{m:.0f}" for m in medians) + " |")
print()
print("| launcher / | wall: ratio of medians | wall: median of round ratios (quartiles) "
      "| CPU: ratio of medians | CPU: median of round ratios (quartiles) |")
print("|---|---|---|---|---|")
launcher = starts["launcher"]
for other in ("stock", "baseline"):
    cells = []
    for column in (0, 1):
        of_medians = (statistics.median(v[column] for v in launcher.values()) /
                      statistics.median(v[column] for v in starts[other].values()))
        ratios = [launcher[r][column] / starts[other][r][column] for r in launcher]
        cells += [f"{of_medians:.3f}", quartiles(ratios)]
    print(f"| {other} | " + " | ".join(cells) + " |")
EOF
} | tee "$out/starts-summary.md"
