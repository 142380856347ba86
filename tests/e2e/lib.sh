# Shared harness for tests that drive a real window under Xvfb. Source it from a bash test:
#   source "$(dirname "$0")/lib.sh"; e2e_start_xvfb
# Gives: DISPLAY on a private Xvfb (1280x800x24), a fresh 0700 XDG_RUNTIME_DIR, Vulkan on
# lavapipe, helpers to find windows, take screenshots, read pixels, click and type, and a
# cleanup trap that ends what the harness started. E2E_OUT is a folder for screenshots.

set -uo pipefail

E2E_PIDS=()
E2E_XVFB_PID=""
E2E_RUNTIME_DIR=""
: "${E2E_OUT:=${TMPDIR:-/tmp}/e2e-out}"

e2e_fail() {
  echo "FAIL: $*" >&2
  exit 1
}

e2e_cleanup() {
  local pid
  for pid in "${E2E_PIDS[@]}"; do
    kill "$pid" 2>/dev/null
  done
  for pid in "${E2E_PIDS[@]}"; do
    wait "$pid" 2>/dev/null
  done
  if [ -n "$E2E_XVFB_PID" ]; then
    kill "$E2E_XVFB_PID" 2>/dev/null
    wait "$E2E_XVFB_PID" 2>/dev/null
  fi
  [ -n "$E2E_RUNTIME_DIR" ] && rm -rf "$E2E_RUNTIME_DIR"
}

# Starts Xvfb on a free display number, which Xvfb picks itself (tests run in parallel
# would race for a number picked here), and exports DISPLAY. With E2E_XVFB_DPI set the
# screen asks programs to draw at that DPI the way desktops do: Xft.dpi in the X resources,
# whence SDL takes its content scale (DPI / 96); the core protocol's screen size says the
# same. E2E_XVFB_SCREEN sets the screen's size and depth (1280x800x24), e.g. to fit a
# high-DPI window. E2E_XVFB_LAYOUT gives the keyboard that X layout (setxkbmap).
e2e_start_xvfb() {
  trap e2e_cleanup EXIT
  local fifo_dir n=""
  fifo_dir=$(mktemp -d)
  mkfifo "$fifo_dir/display"
  # -noreset: the X resources and the keyboard layout stay when the last program disconnects.
  local noreset=""
  [ -n "${E2E_XVFB_DPI:-}${E2E_XVFB_LAYOUT:-}" ] && noreset=-noreset
  Xvfb -displayfd 3 -screen 0 "${E2E_XVFB_SCREEN:-1280x800x24}" \
    ${E2E_XVFB_DPI:+-dpi "$E2E_XVFB_DPI"} $noreset -nolisten tcp \
    3>"$fifo_dir/display" >/dev/null 2>&1 &
  E2E_XVFB_PID=$!
  read -r -t 20 n <"$fifo_dir/display"
  rm -rf "$fifo_dir"
  [ -n "$n" ] || e2e_fail "no Xvfb display could be started"
  export DISPLAY=":$n"
  if [ -n "${E2E_XVFB_DPI:-}" ]; then
    xprop -root -format RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	$E2E_XVFB_DPI"
    xprop -root RESOURCE_MANAGER | grep -q "Xft.dpi" || e2e_fail "could not set Xft.dpi"
  fi
  if [ -n "${E2E_XVFB_LAYOUT:-}" ]; then
    setxkbmap "$E2E_XVFB_LAYOUT" && setxkbmap -query | grep -qx "layout: *$E2E_XVFB_LAYOUT" ||
      e2e_fail "could not set the keyboard layout $E2E_XVFB_LAYOUT"
  fi
  E2E_RUNTIME_DIR=$(mktemp -d)
  chmod 700 "$E2E_RUNTIME_DIR"
  export XDG_RUNTIME_DIR="$E2E_RUNTIME_DIR"
  local icd
  for icd in /usr/share/vulkan/icd.d/lvp_icd.*.json; do
    [ -e "$icd" ] && export VK_ICD_FILENAMES="$icd"
  done
  mkdir -p "$E2E_OUT"
}

# Runs a program in the background with stdout and stderr to files; remembers its pid
# (E2E_PID) so that cleanup ends it.
e2e_spawn() {
  local out=$1 err=$2
  shift 2
  "$@" >"$out" 2>"$err" &
  E2E_PID=$!
  E2E_PIDS+=("$E2E_PID")
}

# Prints the id of the window whose title is exactly TITLE, waiting up to SECONDS (20).
e2e_wait_window() {
  local title=$1 seconds=${2:-20} id end
  end=$((SECONDS + seconds))
  # Searched again when xdotool gives up early: a window that goes while it looks at it (Wine
  # makes and destroys windows of its own as a program starts) ends xdotool with an X error.
  while :; do
    id=$(timeout $((end - SECONDS > 0 ? end - SECONDS : 1)) \
           xdotool search --sync --onlyvisible --name "^${title}\$" 2>/dev/null | head -n1)
    [ -n "$id" ] && break
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.2
  done
  echo "$id"
}

# Waits up to SECONDS (20) for a line matching the extended regex in FILE.
e2e_wait_line() {
  local file=$1 pattern=$2 seconds=${3:-20} i
  for i in $(seq 1 $((seconds * 20))); do
    grep -Eq -- "$pattern" "$file" 2>/dev/null && return 0
    sleep 0.05
  done
  return 1
}

# Waits up to SECONDS (20) until FILE has at least COUNT lines matching the extended regex.
e2e_wait_count() {
  local file=$1 pattern=$2 count=$3 seconds=${4:-20} i
  for i in $(seq 1 $((seconds * 20))); do
    [ "$(grep -Ec -- "$pattern" "$file" 2>/dev/null)" -ge "$count" ] && return 0
    sleep 0.05
  done
  return 1
}

# Waits up to SECONDS (10) for process PID (a child of this shell) to end; fails if it does
# not. Leaves its exit code in E2E_RC.
e2e_wait_exit() {
  local pid=$1 seconds=${2:-10} i
  for i in $(seq 1 $((seconds * 20))); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$pid" 2>/dev/null && e2e_fail "process $pid still running after $seconds s"
  wait "$pid"
  E2E_RC=$?
}

# Prints "x y width height" of the window's client area on the screen.
e2e_window_geometry() {
  xdotool getwindowgeometry --shell "$1" | awk -F= '
    $1 == "X" { x = $2 } $1 == "Y" { y = $2 } $1 == "WIDTH" { w = $2 } $1 == "HEIGHT" { h = $2 }
    END { print x, y, w, h }'
}

e2e_screenshot() {
  local window=$1 file=$2
  /usr/bin/import -window "$window" "$file"
}

# Waits up to SECONDS (20) until pixel X,Y of the window is no longer black, that is until
# a first frame was presented to it. The screenshot is left in FILE.
e2e_wait_drawn() {
  local window=$1 x=$2 y=$3 file=$4 seconds=${5:-20} i
  for i in $(seq 1 $((seconds * 5))); do
    if e2e_screenshot "$window" "$file" 2>/dev/null && [ "$(e2e_pixel "$file" "$x" "$y")" != 000000 ]; then
      return 0
    fi
    sleep 0.2
  done
  return 1
}

# Prints the colour of pixel X,Y of an image as RRGGBB (upper case).
e2e_pixel() {
  local file=$1 x=$2 y=$3
  /usr/bin/convert "$file" -format "%[hex:p{$x,$y}]" info: | cut -c1-6 | tr 'a-f' 'A-F'
}

# Fails unless pixel X,Y of FILE is RRGGBB.
e2e_expect_pixel() {
  local file=$1 x=$2 y=$3 want=$4 got
  got=$(e2e_pixel "$file" "$x" "$y")
  [ "$got" = "$want" ] || e2e_fail "pixel $x,$y of $(basename "$file") is $got, expected $want"
}

# Moves the pointer to X,Y of the window and clicks BUTTON (1).
e2e_click() {
  local window=$1 x=$2 y=$3 button=${4:-1}
  # No --sync: it waits for a motion that never comes when the pointer is already there.
  # The server handles the move before the click either way.
  xdotool mousemove --window "$window" "$x" "$y" click "$button"
}

# Focuses the window and sends key chords, e.g. e2e_key "$wid" ctrl+F5 Escape.
e2e_key() {
  local window=$1
  shift
  xdotool windowfocus --sync "$window" key "$@"
}
