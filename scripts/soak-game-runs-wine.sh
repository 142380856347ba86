#!/usr/bin/env bash
# Soak test of game runs of the Windows program under Wine (not part of ctest): one launcher on
# the demo folder under Xvfb, drawing with Direct3D 12, RUNS (50) game starts in a row with
# random non-zero exit codes, instant and slow, each tearing the window down and building it
# again, then one with exit code 0. Prints the launcher's figures after run 1, after half of
# the runs and after the last: its open handles and working set as Windows counts them, and
# the resident memory and threads of its process on this machine. Fails when the launcher
# crashes, its window doesn't come back, a window is drawn without Direct3D 12, the last
# run's 0 doesn't end it with 0, or over the last half of the runs its handles grow by one a
# run or more, or its resident memory by 4 MiB or more.
# Usage: scripts/soak-game-runs-wine.sh [RUNS]   (BUILD_DIR: the Windows build, default
#        build-windows, made by scripts/build-windows.sh)
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${BUILD_DIR:-$root/build-windows}" && pwd)
runs=${1:-50}
probes="$build/tests/e2e/wine"
export E2E_LAUNCHER="$build/src/ui/kestrel-launcher.exe" E2E_GAME="$build/demo/kestrel.exe" E2E_ROOT="$root"
export E2E_LAYOUT_NUMBERS="$probes/layout_numbers.exe" E2E_THEME_COLORS="$probes/theme_colors.exe"
export E2E_OUT_DIR="$build" WINE_BUILD_DIR="$build"
WINE_LAVAPIPE=$(sed -n 's/^WINE_LAVAPIPE_DIR:PATH=//p' "$build/CMakeCache.txt")
export WINE_LAVAPIPE
source "$root/tests/e2e/lib.sh"
source "$root/tests/e2e/launcher_lib.sh"
E2E_OUT="$build/soak-wine"
e2e_start_xvfb
source "$root/tests/e2e/wine/wine_lib.sh"
WORK=$(mktemp -d)
trap 'e2e_cleanup; rm -rf "$WORK"' EXIT
wine_prepare
game="$WORK/game"
launcher_lay_out "$game"
log="$WORK/runs.txt"
control="$WORK/control.txt"
export KESTREL_STANDIN_LOG="$log" KESTREL_STANDIN_CONTROL="$control"
: >"$control"

launcher_start "$game" --log_level=debug
launcher_find_bar_buttons "$(launcher_shot soak-start)"
play_x=$BAR_PLAY_X

# "handles H working_set_kib W rss_kib R threads T" of the launcher now.
figures() {
  local windows
  windows=$(wine "$probes/process_counts.exe" kestrel-launcher.exe 2>/dev/null | tr -d '\r' | head -n1)
  [ -n "$windows" ] || e2e_fail "no figures for the launcher's process"
  echo "$windows rss_kib $(awk '/^VmRSS:/ { print $2 }' "/proc/$LAUNCHER_PID/status")" \
       "threads $(awk '/^Threads:/ { print $2 }' "/proc/$LAUNCHER_PID/status")"
}
field() { awk -v name="$2" '{ for (i = 1; i < NF; ++i) if ($i == name) print $(i + 1) }' <<<"$1"; }

declare -a at
half=$((runs / 2))
start_time=$SECONDS
for run in $(seq 1 "$runs"); do
  if [ $((RANDOM % 2)) -eq 0 ]; then
    printf 'exit=%d\n' $((RANDOM % 255 + 1))
  else
    printf 'exit=%d\nsleep_ms=%d\n' $((RANDOM % 255 + 1)) $((200 + RANDOM % 1300))
  fi >"$control"
  old=$LAUNCHER_WID
  # A new window appears under a pointer that hasn't moved: move it so the launcher knows
  # where it is before the click.
  xdotool mousemove --window "$LAUNCHER_WID" 600 400
  e2e_click "$LAUNCHER_WID" "$play_x" "$LAUNCHER_BAR_Y"
  standin_wait_runs "$log" "$run" 30 || e2e_fail "run $run: the game did not start"
  launcher_wait_new_window "$old" 60 ||
    e2e_fail "run $run: the window did not come back (launcher alive: $(kill -0 "$LAUNCHER_PID" 2>/dev/null && echo yes || echo no))"
  launcher_wait_drawn
  if [ "$run" = 1 ] || [ "$run" = "$half" ] || [ "$run" = "$runs" ]; then
    at[$run]=$(figures)
    echo "after run $run: ${at[$run]}"
  fi
done
builds=$(grep -c 'Direct3D 12: drawing on ' "$E2E_OUT/launcher.err")
[ "$builds" = $((runs + 1)) ] ||
  e2e_fail "$builds windows drawn with Direct3D 12, expected $((runs + 1)): $(grep 'drawing on' "$E2E_OUT/launcher.err" | sort | uniq -c)"

: >"$control"
xdotool mousemove --window "$LAUNCHER_WID" 600 400
e2e_click "$LAUNCHER_WID" "$play_x" "$LAUNCHER_BAR_Y"
launcher_wait_exit 30 || e2e_fail "the launcher did not end after exit code 0"
[ "$LAUNCHER_EXIT" = 0 ] || e2e_fail "the launcher ended with $LAUNCHER_EXIT after the game's 0"

echo "runs: $runs in $((SECONDS - start_time)) s, every window drawn with Direct3D 12"
printf '| figure | after run 1 | after run %d | after run %d |\n|---|---|---|---|\n' "$half" "$runs"
for name in handles working_set_kib rss_kib threads; do
  printf '| %s | %s | %s | %s |\n' "$name" "$(field "${at[1]}" $name)" "$(field "${at[$half]}" $name)" \
    "$(field "${at[$runs]}" $name)"
done
handle_growth=$(( $(field "${at[$runs]}" handles) - $(field "${at[$half]}" handles) ))
rss_growth=$(( $(field "${at[$runs]}" rss_kib) - $(field "${at[$half]}" rss_kib) ))
echo "growth over the last $((runs - half)) runs: $handle_growth handles (limit $((runs - half))), $rss_growth KiB resident (limit 4096)"
[ "$handle_growth" -lt $((runs - half)) ] || e2e_fail "handles grew by $handle_growth"
[ "$rss_growth" -lt 4096 ] || e2e_fail "resident memory grew by $rss_growth KiB"
echo "soak: OK"
