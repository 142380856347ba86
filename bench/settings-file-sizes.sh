#!/usr/bin/env bash
# What a settings file and the description cost by their shape and size, and what the largest
# settings file the launcher accepts adds to its start (README, "Limits on what it reads").
#  1. settings_file_cost, each shape at each size: CPU time and peak resident memory of
#     reading one settings file and of saving it with one key added (the save reads and
#     parses the file again, then edits its text), and of reading both description files of
#     that shape and size. A file past a bound is refused, which costs nothing.
#  2. The launcher on the demo game, and on the demo game with hardware.toml grown to the
#     bound in the costliest shape, ROUNDS starts each, taking turns: CPU time at the first
#     presented frame and peak resident memory (VmHWM) then; medians.
# It measures; it never fails on time. Every figure goes to OUT/settings-file-sizes.txt.
# Usage: bench/settings-file-sizes.sh [ROUNDS (5)] [SIZE_IN_BYTES...]
#   BUILD_DIR (build) is the build folder; OUT (BUILD_DIR/bench-out) the output folder;
#   SHAPE (deep_tables) the shape of part 2's file; BOUND (524288) its size.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-5}
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(65536 262144 524288 1048576 4194304)
build=${BUILD_DIR:-$root/build}
case "$build" in /*) ;; *) build="$root/$build" ;; esac
out=${OUT:-$build/bench-out}
cost="$build/bench/settings_file_cost"
big_shape=${SHAPE:-deep_tables}
bound=${BOUND:-524288}
E2E_OUT="$out"
source "$root/tests/e2e/lib.sh"
source "$root/bench/bench_lib.sh"

[ -x "$cost" ] || e2e_fail "build settings_file_cost first"
mkdir -p "$out"
report="$out/settings-file-sizes.txt"
shapes=$("$cost" 2>&1 | sed -n 's/^shapes: //p')

{
  echo "build $(build_commit "$build"), $(nproc) cores, $(date -u +%Y-%m-%d), load average" \
    "$(cut -d' ' -f1-3 /proc/loadavg)"
  for kind in settings description; do
    echo
    echo "$kind files: shape bytes load_cpu_ms load_peak_mb held_mb save_cpu_ms save_peak_mb result"
    for size in "${sizes[@]}"; do
      for shape in $shapes; do "$cost" "$kind" "$shape" "$size"; done
    done
  done
} | tee "$report"

# --- Part 2: the launcher's first frame.
set_up_programs
demo_settings="$out/demo-game/settings"
cp "$demo_settings/hardware.toml" "$out/hardware.demo"
{
  cat "$out/hardware.demo"
  "$cost" text "$big_shape" $((bound - $(stat -c %s "$out/hardware.demo")))
} >"$out/hardware.big"

# One start up to its first frame: prints "cpu_ms peak_rss_kb".
first_frame() {
  local err="$out/start.err" pid first
  : >"$err"
  "$launcher" >/dev/null 2>"$err" &
  pid=$!
  E2E_PIDS+=("$pid")
  e2e_wait_line "$err" '^vyr: present 1 ' 60 || { kill "$pid"; e2e_fail "no frame from the launcher"; }
  local rss
  rss=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")
  first=$(grep -m1 '^vyr: present 1 ' "$err")
  kill -TERM "$pid"
  wait "$pid" 2>/dev/null
  read -r _ _ _ _ first_cpu_ns <<<"$first"
  echo "$((first_cpu_ns / 1000000)) $rss"
}

csv="$out/settings-file-starts.csv"
echo "round,program,cpu_ms,rss_kb" >"$csv"
for round in $(seq 1 "$rounds"); do
  for program in $(rotated "$round" demo big); do
    cp "$out/hardware.$program" "$demo_settings/hardware.toml"
    figures=$(first_frame)
    echo "$round,$program,${figures// /,}" >>"$csv"
  done
done
cp "$out/hardware.demo" "$demo_settings/hardware.toml"
{
  echo
  echo "The launcher's first frame, $rounds starts each (medians): the demo, and the demo with" \
    "hardware.toml of $bound bytes ($big_shape)"
  echo "| figure | demo | demo + file | difference |"
  echo "|---|---|---|---|"
  for column in 3 4; do
    name=$([ "$column" = 3 ] && echo "CPU time to the first frame (ms)" || echo "peak RSS at the first frame (kB)")
    a=$(median demo "$column")
    b=$(median big "$column")
    echo "| $name | $a | $b | $(awk -v a="$a" -v b="$b" 'BEGIN {print b - a}') |"
  done
} | tee -a "$report"
