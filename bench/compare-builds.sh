#!/usr/bin/env bash
# Two builds of the launcher side by side in one run, e.g. today's main (a separate clone
# built in its own folder) and a branch, under one Xvfb, the programs taking turns RUNS
# times: each build's launcher on the demo game laid out from that build's own source tree,
# and each build's baseline_window (its runtime without the launcher; WIDGETS stock widgets
# for the frame cost). The figures are those of bench/compare-launcher.sh (bench_lib.sh's
# measure). Prints a table of medians and the ratios new / old; every run's figures go to
# OUT/runs.csv.
# Usage: bench/compare-builds.sh OLD_BUILD_DIR NEW_BUILD_DIR [RUNS (5)] [WIDGETS (14)]
#   OUT (NEW_BUILD_DIR/bench-out/builds) is the output folder.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
[ $# -ge 2 ] || { echo "usage: $0 OLD_BUILD_DIR NEW_BUILD_DIR [RUNS] [WIDGETS]" >&2; exit 2; }
old_build=$(cd "$1" && pwd) || exit 2
new_build=$(cd "$2" && pwd) || exit 2
runs=${3:-5}
widgets=${4:-14}
out=${OUT:-$new_build/bench-out/builds}
idle_after=6    # seconds after the first frame: past 0.7 s after input and 5 s after a status
idle_span=10
E2E_OUT="$out"
mkdir -p "$out"
source "$root/tests/e2e/lib.sh"
source "$root/bench/bench_lib.sh"

declare -A launcher baseline fonts
for side in old new; do
  build=$old_build
  [ "$side" = new ] && build=$new_build
  baseline[$side]="$build/bench/baseline_window"
  [ -x "${baseline[$side]}" ] || e2e_fail "build baseline_window in $build first"
  demo=$(lay_out_demo "$build" "$out/demo-game-$side") ||
    e2e_fail "could not lay out the demo game of $build"
  launcher[$side]="$demo/bin/kestrel-launcher"
  fonts[$side]="$demo/bin/launcher/fonts"
done
e2e_start_xvfb
export VYR_TRACE_PRESENTS=1

for side in old new; do
  warm_up "${launcher[$side]}"
  warm_up "${baseline[$side]}" "${fonts[$side]}"
done

csv="$out/runs.csv"
runs_csv_header >"$csv"
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
for run in $(seq 1 "$runs"); do
  # Each run starts with another program, so a warming cache or a changing load favours none.
  for program in $(rotated "$run" launcher_old launcher_new baseline_old baseline_new); do
    side=${program#*_}
    case "$program" in
      launcher_*) record "$run" "$program" full "${launcher[$side]}" ;;
      baseline_*) record "$run" "$program" full "${baseline[$side]}" "${fonts[$side]}" ;;
    esac
  done
  for side in $(rotated "$run" old new); do
    record "$run" "baseline_widgets_$side" frame "${baseline[$side]}" "${fonts[$side]}" "$widgets"
  done
done
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

row() {  # LABEL COLUMN BASELINE_PROGRAM (without _old/_new)
  local lo ln bo bn
  lo=$(median launcher_old "$2")
  ln=$(median launcher_new "$2")
  bo=$(median "${3}_old" "$2")
  bn=$(median "${3}_new" "$2")
  printf '| %s | %s | %s | %s | %s | %s | %s |\n' "$1" "$lo" "$ln" "$(ratio "$ln" "$lo")" "$bo" \
    "$bn" "$(ratio "$bn" "$bo")"
}
{
  echo "Medians of $runs runs, old $(build_commit "$old_build") beside new $(build_commit "$new_build")" \
    "($(nproc) cores, $(date -u +%Y-%m-%d), load average $load_before before, $load_after after)"
  echo
  echo "| figure | launcher old | launcher new | new / old | baseline old | baseline new | new / old |"
  echo "|---|---|---|---|---|---|---|"
  row "exec to first presented frame, wall clock (ms)" 3 baseline
  row "CPU time to the first presented frame (ms)" 4 baseline
  row "peak RSS with the window open (kB)" 5 baseline
  row "frames presented over 10 s idle" 6 baseline
  row "CPU over 10 s idle (ms)" 7 baseline
  row "CPU per frame, pointer over rows, whole process (us)" 8 baseline_widgets
  row "the same, UI thread only (us)" 9 baseline_widgets
  row "frames during the pointer sweep" 10 baseline_widgets
} | tee "$out/summary.md"
