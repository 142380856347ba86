#!/usr/bin/env bash
# Soak test of game runs (not part of ctest): one launcher on the demo folder under Xvfb,
# RUNS (200) game starts in a row with random non-zero exit codes, instant and slow exits
# and games killed by signals, then one with exit code 0. Fails when the launcher crashes,
# its window doesn't come back, the last run's 0 doesn't end it with 0, or its resident
# memory grows by 2 MiB or more over the last half of the runs. Prints the figures.
# Usage: scripts/soak-game-runs.sh [RUNS]   (BUILD_DIR: the build, default build)
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${BUILD_DIR:-$root/build}" && pwd)
runs=${1:-200}
export E2E_LAUNCHER="$build/src/ui/launcher" E2E_GAME="$build/demo/kestrel.exe" E2E_ROOT="$root"
export E2E_LAYOUT_NUMBERS="$build/tests/e2e/layout_numbers" E2E_THEME_COLORS="$build/tests/e2e/theme_colors"
export E2E_OUT_DIR="$build"
source "$root/tests/e2e/lib.sh"
source "$root/tests/e2e/launcher_lib.sh"

launcher_test_begin soak
work=$WORK game=$GAME
log="$work/runs.txt"
control="$work/control.txt"
export KESTREL_STANDIN_LOG="$log" KESTREL_STANDIN_CONTROL="$control"
: >"$control"

launcher_start "$game"
launcher_find_bar_buttons "$(launcher_shot soak-start)"
play_x=$BAR_PLAY_X

rss_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$LAUNCHER_PID/status"; }

signals=(9 11 6 15 4 8)
declare -a rss
counts=(0 0 0 0)
start_time=$SECONDS
for run in $(seq 1 "$runs"); do
  kind=$((RANDOM % 4))
  counts[$kind]=$((counts[kind] + 1))
  case $kind in
    0) printf 'exit=%d\n' $((RANDOM % 255 + 1)) ;;                                   # instant
    1) printf 'exit=%d\nsleep_ms=%d\n' $((RANDOM % 255 + 1)) $((200 + RANDOM % 1300)) ;; # slow
    2) printf 'signal=%d\n' "${signals[RANDOM % ${#signals[@]}]}" ;;                    # killed at once
    3) printf 'signal=%d\nsleep_ms=%d\n' "${signals[RANDOM % ${#signals[@]}]}" $((200 + RANDOM % 1300)) ;;
  esac >"$control"
  old=$LAUNCHER_WID
  # A new window appears under a pointer that hasn't moved: move it so the launcher knows
  # where it is before the click.
  xdotool mousemove --window "$LAUNCHER_WID" 600 400
  e2e_click "$LAUNCHER_WID" "$play_x" "$LAUNCHER_BAR_Y"
  standin_wait_runs "$log" "$run" 20 || e2e_fail "run $run: the game did not start"
  launcher_wait_new_window "$old" || e2e_fail "run $run: the window did not come back (launcher alive: $(kill -0 "$LAUNCHER_PID" 2>/dev/null && echo yes || echo no))"
  launcher_wait_drawn
  rss[$run]=$(rss_kib)
  [ $((run % 20)) -eq 0 ] && echo "run $run: RSS ${rss[$run]} KiB"
done

: >"$control"
xdotool mousemove --window "$LAUNCHER_WID" 600 400
e2e_click "$LAUNCHER_WID" "$play_x" "$LAUNCHER_BAR_Y"
launcher_wait_exit 30 || e2e_fail "the launcher did not end after exit code 0"
[ "$LAUNCHER_EXIT" = 0 ] || e2e_fail "the launcher ended with $LAUNCHER_EXIT after the game's 0"

half=$((runs / 2))
growth=$((rss[runs] - rss[half]))
echo "runs: $runs (instant exit ${counts[0]}, slow exit ${counts[1]}, signal ${counts[2]}, slow signal ${counts[3]}) in $((SECONDS - start_time)) s"
echo "RSS after run 1: ${rss[1]} KiB, run $half: ${rss[half]} KiB, run $runs: ${rss[runs]} KiB"
echo "growth over the last $((runs - half)) runs: $growth KiB (limit 2048)"
[ "$growth" -lt 2048 ] || e2e_fail "memory grew by $growth KiB"
echo "soak: OK"
