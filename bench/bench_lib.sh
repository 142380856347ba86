# Helpers of the benchmark scripts that measure a running program. Source after
# tests/e2e/lib.sh.

ticks_per_second=$(getconf CLK_TCK)

# Nanoseconds since the epoch, without starting a process.
now_ns() {
  local t=$EPOCHREALTIME
  echo $(( ${t%.*} * 1000000000 + 10#${t#*.} * 1000 ))
}

# CPU time so far in milliseconds: of a process and all its threads, or with a second
# argument of that one thread (the UI thread's id is the process id).
cpu_ms() {
  local stat fields
  stat=$(cat "/proc/$1${2:+/task/$2}/stat") || return 1
  read -ra fields <<<"${stat##*) }"
  echo $(( (fields[11] + fields[12]) * 1000 / ticks_per_second ))
}

presents() { grep -c '^vyr: present ' "$1"; }

# Sweeps the pointer up and down over the rows of the page, one move every 8 ms or so.
sweep_pointer() {
  local window=$1 moves=() y pass
  for pass in 1 2 3 4; do
    for y in $(seq 80 12 560) $(seq 560 -12 80); do
      moves+=(mousemove --window "$window" 500 "$y" sleep 0.008)
    done
  done
  xdotool "${moves[@]}"
}

# The median of column COLUMN of the rows of the file $csv whose second column is NAME, and
# the ratio of two figures.
median() {  # NAME COLUMN
  awk -F, -v p="$1" -v c="$2" 'NR > 1 && $2 == p {print $c}' "$csv" | sort -n |
    awk '{v[NR] = $1} END {if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0) printf "%.2f", a / b; else print "-"}'; }

# The columns measure prints, as the header of a runs.csv.
runs_csv_header() {
  echo "run,program,startup_ms,startup_cpu_ms,rss_kb,idle_frames,idle_cpu_ms_per_10s,frame_cpu_us,frame_ui_us,frames"
}

# Runs one program under --trace_presents (VYR_TRACE_PRESENTS=1 exported) and prints
# "startup_ms startup_cpu_ms rss_kb idle_frames idle_cpu_ms frame_cpu_us frame_ui_us frames".
# MODE full: every figure; MODE frame: only the pointer test (the other figures are 0).
# Needs $out (its output goes to $out/NAME.out and .err), $idle_after and $idle_span.
#   start-up  exec to the first presented frame: wall clock (the script's clock before the
#             start, the frame's trace time) and the process's CPU time at that frame
#   rss       peak resident set (VmHWM) with the window open, after the pointer test
#   idle      frames presented and CPU used over $idle_span s, $idle_after s after frame 1
#   frame     CPU per presented frame while the pointer sweeps over the rows, of the whole
#             process (lavapipe's rasterising threads included) and of the UI thread alone
measure() {  # NAME MODE COMMAND...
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

# measure, with the figures appended to $csv as run RUN of program NAME.
record() {  # RUN NAME MODE COMMAND...
  local run=$1 name=$2 mode=$3 figures
  shift 3
  figures=$(measure "$name" "$mode" "$@") || e2e_fail "$name run $run"
  echo "$run,$name,${figures// /,}" >>"$csv"
  echo "run $run $name: $figures" >&2
}

# One start of a program, not counted: its files come into the page cache.
warm_up() {  # COMMAND...
  local pid
  "$@" >/dev/null 2>&1 &
  pid=$!
  sleep 2
  kill -TERM "$pid"
  wait "$pid" 2>/dev/null
}

# Lays out the demo game of build folder BUILD into DEST with the scripts of the source tree
# the build was configured from, and prints DEST.
lay_out_demo() {  # BUILD DEST
  local source
  source=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$1/CMakeCache.txt")
  [ -n "$source" ] || { echo "lay_out_demo: $1 is not a configured build folder" >&2; return 1; }
  BUILD_DIR="$1" "$source/scripts/lay-out-demo.sh" "$2"
}

# Lays out the demo game of build folder $build under $out, starts Xvfb with every present
# traced, and warms up the launcher and each bare program given (they take the demo's fonts
# folder); sets $launcher and $fonts.
set_up_programs() {  # BARE_PROGRAM...
  local demo program
  demo=$(lay_out_demo "$build" "$out/demo-game") || e2e_fail "could not lay out the demo game"
  launcher="$demo/bin/kestrel-launcher"
  fonts="$demo/bin/launcher/fonts"
  e2e_start_xvfb
  export VYR_TRACE_PRESENTS=1
  warm_up "$launcher"
  for program in "$@"; do warm_up "$program" "$fonts"; done
}

# The commit the source tree of a build folder is at (not necessarily what was last built
# there), and "+" when that tree has changes not committed.
build_commit() {  # BUILD
  local source
  source=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$1/CMakeCache.txt")
  printf '%s%s' "$(git -C "$source" rev-parse --short HEAD 2>/dev/null || echo unknown)" \
    "$(git -C "$source" diff --quiet HEAD 2>/dev/null || echo +)"
}

# The names in ORDER rotated by RUN, so that no program always goes first.
rotated() {  # RUN NAME...
  local run=$1
  shift
  local names=("$@") n=$# i
  for ((i = 0; i < n; i++)); do
    printf '%s ' "${names[(i + run) % n]}"
  done
}
