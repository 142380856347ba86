#!/usr/bin/env bash
# What the files the launcher reads cost by their shape and size, and what the largest ones it
# accepts add to its start (README, "Limits on what it reads").
#  1. settings_file_cost, each shape at each size: CPU time and peak resident memory of
#     reading one settings file and of saving it with one key added (the save reads and
#     parses the file again, then edits its text), and of reading both description files of
#     that shape and size. A file past a bound is refused, which costs nothing.
#  2. The launcher on the demo game; on the demo game with hardware.toml grown to the bound in
#     the costliest shape; and with 15 font files of 64 MiB (body, display and wordmark
#     layers): ROUNDS starts each, taking turns, CPU time at the first presented frame and
#     peak resident memory (VmHWM) then; medians.
# It measures; it never fails on time. Every figure goes to OUT/file-size-bounds.txt.
# Usage: bench/file-size-bounds.sh [ROUNDS (5)] [SIZE_IN_BYTES...]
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
report="$out/file-size-bounds.txt"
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
game="$out/demo-game"
fonts="$game/bin/launcher/fonts"
for f in settings/hardware.toml bin/launcher/common.toml bin/launcher/launcher.toml; do
  cp "$game/$f" "$out/$(basename "$f").demo"
done
{
  cat "$out/hardware.toml.demo"
  "$cost" text "$big_shape" $((bound - $(stat -c %s "$out/hardware.toml.demo")))
} >"$out/hardware.toml.big"
# Fifteen font files of 64 MiB (the demo's body font, padded), as body, display and 13 more
# wordmark layers: the description allows 16 layers, each with a file of its own.
for i in $(seq 1 15); do
  cp "$fonts/default.ttf" "$fonts/big$i.ttf"
  truncate -s $((64 << 20)) "$fonts/big$i.ttf"
done
sed 's|fonts/default.ttf|fonts/big1.ttf|; s|fonts/display.ttf|fonts/big2.ttf|' \
  "$out/common.toml.demo" >"$out/common.toml.fonts"
{
  cat "$out/launcher.toml.demo"
  for i in $(seq 3 15); do
    printf '\n[[theme.wordmark]]\ntext = "AB"\nsize = 20\nfont = "fonts/big%d.ttf"\n' "$i"
  done
} >"$out/launcher.toml.fonts"

# The demo's files, then those of one variant: demo, settings (hardware.toml grown to the
# bound) or fonts.
use_variant() {  # VARIANT
  cp "$out/hardware.toml.demo" "$game/settings/hardware.toml"
  cp "$out/common.toml.demo" "$game/bin/launcher/common.toml"
  cp "$out/launcher.toml.demo" "$game/bin/launcher/launcher.toml"
  case "$1" in
    settings) cp "$out/hardware.toml.big" "$game/settings/hardware.toml" ;;
    fonts)
      cp "$out/common.toml.fonts" "$game/bin/launcher/common.toml"
      cp "$out/launcher.toml.fonts" "$game/bin/launcher/launcher.toml"
      ;;
  esac
}

# One start up to its first frame: prints "cpu_ms peak_rss_kb".
first_frame() {
  local err="$out/start.err" pid first rss
  : >"$err"
  "$launcher" >/dev/null 2>"$err" &
  pid=$!
  E2E_PIDS+=("$pid")
  e2e_wait_line "$err" '^vyr: present 1 ' 120 || { kill "$pid"; e2e_fail "no frame from the launcher"; }
  rss=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")
  first=$(grep -m1 '^vyr: present 1 ' "$err")
  kill -TERM "$pid"
  wait "$pid" 2>/dev/null
  read -r _ _ _ _ first_cpu_ns <<<"$first"
  echo "$((first_cpu_ns / 1000000)) $rss"
}

csv="$out/file-size-starts.csv"
echo "round,program,cpu_ms,rss_kb" >"$csv"
for round in $(seq 1 "$rounds"); do
  for variant in $(rotated "$round" demo settings fonts); do
    use_variant "$variant"
    figures=$(first_frame)
    echo "$round,$variant,${figures// /,}" >>"$csv"
  done
done
use_variant demo
rm -f "$fonts"/big*.ttf
{
  echo
  echo "The launcher's first frame, $rounds starts each (medians): the demo; the demo with"
  echo "hardware.toml of $bound bytes ($big_shape); the demo with 15 font files of 64 MiB"
  echo "| figure | demo | settings | settings - demo | fonts | fonts - demo |"
  echo "|---|---|---|---|---|---|"
  for column in 3 4; do
    name=$([ "$column" = 3 ] && echo "CPU time to the first frame (ms)" || echo "peak RSS at the first frame (kB)")
    a=$(median demo "$column")
    b=$(median settings "$column")
    c=$(median fonts "$column")
    echo "| $name | $a | $b | $(awk -v a="$a" -v b="$b" 'BEGIN {print b - a}') |" \
      "$c | $(awk -v a="$a" -v c="$c" 'BEGIN {print c - a}') |"
  done
} | tee -a "$report"
