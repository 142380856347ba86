#!/usr/bin/env bash
# Installs what is missing, builds, lays out the demo game folder and opens the launcher
# on it. Without a display (no $DISPLAY) it runs the launcher on a virtual screen for a few
# seconds and saves a screenshot instead: build/demo-screenshot.png.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/build-deps.sh >/dev/null
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if ! cmake --build "$build" --target launcher stand_in_game; then
  echo "run-demo: could not build the launcher program (target 'launcher')." >&2
  exit 1
fi
dest=$(BUILD_DIR="$build" scripts/lay-out-demo.sh)
echo "Demo game folder: $dest"

if [ -n "${DISPLAY:-}" ]; then
  exec "$dest/bin/kestrel-launcher" "$@"
fi

# No display: a virtual one, a screenshot, then stop.
runtime=$(mktemp -d)
chmod 700 "$runtime"
mkfifo "$runtime/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$runtime/display" >/dev/null 2>&1 &
xvfb=$!
read -r -t 20 display_number <"$runtime/display" || { echo "run-demo: Xvfb did not start" >&2; exit 1; }
cleanup() {
  [ -n "${app:-}" ] && kill "$app" 2>/dev/null && wait "$app" 2>/dev/null
  kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$runtime"
}
trap cleanup EXIT
export DISPLAY=":$display_number" XDG_RUNTIME_DIR="$runtime"

"$dest/bin/kestrel-launcher" "$@" &
app=$!
window=""
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | head -n1 || true)
  [ -n "$window" ] && break
  kill -0 "$app" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$window" ]; then
  echo "The launcher opened no window." >&2
  exit 1
fi
sleep 1.5
/usr/bin/import -window "$window" "$build/demo-screenshot.png"
echo "No display here: the launcher ran on a virtual screen; screenshot: $build/demo-screenshot.png"
