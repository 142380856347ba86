#!/usr/bin/env bash
# The launcher on the demo game beside the same game with fonts as heavy as the font check
# lets them be, under Xvfb, the four taking turns RUNS times:
#   demo     the demo game as it is
#   heavy    the body font's glyphs each hold as many points as the check allows (4096, as it
#            counts them) in an ordinary box, and the first page has a select row showing
#            CHARS different characters in it: its first frame bakes them all, those past
#            the font's allowance for heavy glyphs as missing
#   free     the same with glyphs of 256 points, the most that load without the allowance
#   large    sixteen wordmark layers in a font whose glyphs have boxes 4.8 line heights wide
#            and tall (about all the area the check allows), at 40-55 px: the wordmark's
#            share of the atlas must hold
# Figures of each (bench_lib.sh's measure): start-up (exec to the first presented frame, wall
# clock and CPU time) and peak RSS, with the ratios to the demo's. Every run's figures go to
# OUT/runs.csv.
# Usage: bench/heavy-fonts.sh [RUNS (5)] [CHARS (2000)]
#   BUILD_DIR (build) is the build folder (kestrel-launcher and bench/write_star_font built);
#   OUT (BUILD_DIR/bench-out/heavy-fonts) the output folder.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-5}
chars=${2:-2000}
build=${BUILD_DIR:-$root/build}
case "$build" in /*) ;; *) build="$root/$build" ;; esac
out=${OUT:-$build/bench-out/heavy-fonts}
writer="$build/bench/write_star_font"
idle_after=1
idle_span=1
E2E_OUT="$out"
mkdir -p "$out"
source "$root/tests/e2e/lib.sh"
source "$root/bench/bench_lib.sh"

[ -x "$writer" ] || e2e_fail "build write_star_font first ($writer)"
base_font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf

demo=$(lay_out_demo "$build" "$out/demo") || e2e_fail "could not lay out the demo game"
rm -rf "$out/heavy" "$out/free" "$out/large"
cp -a "$out/demo" "$out/large"

# heavy and free: the body font with glyphs of POINTS points, and a row of CHARS of its
# characters.
heavy_body() {  # GAME POINTS
  local dir="$out/$1/bin/launcher" text
  cp -a "$out/demo" "$out/$1"
  text=$("$writer" "$dir/fonts/heavy.ttf" "$base_font" "$2" 1 1 "$chars") ||
    e2e_fail "could not write the heavy font"
  sed -i 's|^body_font = .*|body_font = "fonts/heavy.ttf"|' "$dir/common.toml"
  cat >>"$dir/launcher.toml" <<TOML

[[row]]
page = "Display"
key = "heavy_text"
kind = "select"
label = "Heavy"
choices = [["a", "$text"]]
default = "a"
TOML
}
heavy_body heavy 4096
heavy_body free 256

# large: sixteen wordmark layers of a font with large glyph boxes.
large_dir="$out/large/bin/launcher"
"$writer" "$large_dir/fonts/large.ttf" "$base_font" 64 4.8 4.8 || e2e_fail "could not write the large font"
sed -i '/^\[theme\]/,$d' "$large_dir/launcher.toml"
{
  echo "[theme]"
  for i in $(seq 0 15); do
    printf '\n[[theme.wordmark]]\ntext = "KESTREL WINGS"\nsize = %d\nfont = "fonts/large.ttf"\n' $((40 + i))
  done
} >>"$large_dir/launcher.toml"

e2e_start_xvfb
export VYR_TRACE_PRESENTS=1
programs=(demo heavy free large)
for p in "${programs[@]}"; do warm_up "$out/$p/bin/kestrel-launcher"; done
csv="$out/runs.csv"
runs_csv_header >"$csv"
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
for run in $(seq 1 "$runs"); do
  for p in $(rotated "$run" "${programs[@]}"); do
    record "$run" "$p" full "$out/$p/bin/kestrel-launcher"
  done
done
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

row() {  # LABEL COLUMN
  local d p v
  d=$(median demo "$2")
  printf '| %s | %s |' "$1" "$d"
  for p in heavy free large; do
    v=$(median "$p" "$2")
    printf ' %s | %s |' "$v" "$(ratio "$v" "$d")"
  done
  echo
}
{
  echo "Medians of $runs runs, build $(build_commit "$build") ($(nproc) cores, $(date -u +%Y-%m-%d)," \
    "load average $load_before before, $load_after after); heavy: $chars characters"
  echo
  echo "| figure | demo | heavy | heavy / demo | free | free / demo | large | large / demo |"
  echo "|---|---|---|---|---|---|---|---|"
  row "exec to first presented frame, wall clock (ms)" 3
  row "CPU time to the first presented frame (ms)" 4
  row "peak RSS with the window open (kB)" 5
} | tee "$out/summary.md"
