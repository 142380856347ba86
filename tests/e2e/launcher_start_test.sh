#!/usr/bin/env bash
# The launcher program starting and ending under Xvfb, on a tiny game folder:
#   opens    the window "<game name> Launcher", 1100 x 700; closing it ends the program
#            with the main loop's code (0)
#   broken   without launcher.toml, and
#   garbled  with a launcher.toml that isn't TOML: still opens, titled "Launcher Launcher",
#            and logs the loader's text once at error level
#   badfonts with theme body and display fonts that are 00 01 00 00 and random bytes:
#            still opens, and names each in "Launcher: no font at {}"
#   nodisplay without a display the program ends with 1, saying why in the log on stderr
#            (category "ui"), silent at --log_level=off, never writing to stdout
#   flags    --help lists both Win32 flags under "Win32", default true, on every platform
#   noproc   without /proc (a mount namespace with an empty /proc; needs root) the program
#            can't tell its own folder: started from a folder that holds a description and a
#            game of its own, it says so on stderr and ends with 1, without opening a window
#            (skipped, exit code 77, for a launcher built with AddressSanitizer)
# The case is E2E_CASE; needs E2E_LAUNCHER and E2E_CLOSE_WINDOW; output in E2E_OUT_DIR.
source "$(dirname "$0")/lib.sh"
case_name=$E2E_CASE
launcher=$E2E_LAUNCHER
close_window=$E2E_CLOSE_WINDOW
E2E_OUT=${E2E_OUT_DIR:-$E2E_OUT}/launcher_start/$case_name
e2e_start_xvfb

# game/assets marks the game root; game/bin holds the program and its launcher folder.
game="$E2E_OUT/game"
rm -rf "$game"
mkdir -p "$game/assets" "$game/bin/launcher"
cp "$launcher" "$game/bin/kestrel-launcher"
cat >"$game/bin/launcher/common.toml" <<'TOML'
pages = ["Display"]

[[row]]
page = "Display"
key = "vsync"
kind = "toggle"
label = "Vertical sync"
default = true
TOML
if [ "$case_name" = badfonts ]; then
  mkdir -p "$game/bin/launcher/fonts"
  for name in bad-body bad-display; do
    { printf '\000\001\000\000'; head -c 51196 /dev/urandom; } >"$game/bin/launcher/fonts/$name.ttf"
  done
  printf '\n[theme]\nbody_font = "fonts/bad-body.ttf"\ndisplay_font = "fonts/bad-display.ttf"\n' \
    >>"$game/bin/launcher/common.toml"
fi
case $case_name in
  broken) ;;
  garbled) printf '[game\nname = "Tiny Game"\n' >"$game/bin/launcher/launcher.toml" ;;
  *) printf '[game]\nname = "Tiny Game"\n' >"$game/bin/launcher/launcher.toml" ;;
esac

out="$E2E_OUT/launcher.out"
err="$E2E_OUT/launcher.err"

if [ "$case_name" = flags ]; then
  "$game/bin/kestrel-launcher" --help >"$out" 2>"$err" || e2e_fail "--help failed: $(cat "$err")"
  listed=$(sed -n '/^Win32:$/,/^$/p' "$out" | grep -o -- '--win32_[a-z_]* (default: true)' | tr '\n' '|')
  [ "$listed" = "--win32_high_resolution_timer (default: true)|--win32_mmcss (default: true)|" ] ||
    e2e_fail "Win32 flags in --help: $(cat "$out")"
  echo PASS
  exit 0
fi

if [ "$case_name" = nodisplay ]; then
  # The runtime says why in its log: on stderr, in its category "ui", and not at all at
  # --log_level=off; nothing ever goes to stdout.
  for level in info off; do
    env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "$game/bin/kestrel-launcher" --log_level=$level \
      >"$out" 2>"$err"
    rc=$?
    [ "$rc" -eq 1 ] || e2e_fail "exit code $rc without a display, expected 1; stderr: $(cat "$err")"
    [ ! -s "$out" ] || e2e_fail "written to stdout at --log_level=$level: $(cat "$out")"
    if [ "$level" = off ]; then
      [ ! -s "$err" ] || e2e_fail "written to stderr at --log_level=off: $(cat "$err")"
    else
      grep -q "^\[[0-9:.]*\] \[error\] \[ui\] SDL: can't initialise video: " "$err" ||
        e2e_fail "no SDL line in the log: $(cat "$err")"
    fi
  done
  echo PASS
  exit 0
fi

if [ "$case_name" = noproc ]; then
  if grep -qa __asan_init "$launcher"; then
    echo "SKIP: AddressSanitizer's runtime can't start without /proc"
    exit 77
  fi
  # Runs PROGRAM ARGS... where /proc is an empty folder, in a mount namespace of its own.
  no_proc=(unshare --mount sh -c 'mount -t tmpfs none /proc && exec "$0" "$@"')
  "${no_proc[@]}" test ! -e /proc/self/exe || e2e_fail "no mount namespace without /proc (not root?)"
  elsewhere="$E2E_OUT/elsewhere"
  rm -rf "$elsewhere"
  mkdir -p "$elsewhere/launcher" "$elsewhere/settings"
  cp "$game/bin/launcher/common.toml" "$elsewhere/launcher/"
  printf '[game]\nname = "Elsewhere"\n' >"$elsewhere/launcher/launcher.toml"
  printf '#!/bin/sh\n' >"$elsewhere/kestrel.exe"
  chmod +x "$elsewhere/kestrel.exe"
  (cd "$elsewhere" && exec timeout 20 "${no_proc[@]}" "$game/bin/kestrel-launcher") >"$out" 2>"$err" &
  pid=$!
  E2E_PIDS+=("$pid")
  for i in $(seq 1 400); do
    kill -0 "$pid" 2>/dev/null || break
    xdotool search --onlyvisible --name "Launcher\$" >/dev/null 2>&1 &&
      e2e_fail "a window opened: $(xdotool search --onlyvisible --name "Launcher\$" getwindowname)"
    sleep 0.05
  done
  e2e_wait_exit "$pid" 1
  [ "$E2E_RC" -eq 1 ] || e2e_fail "exit code $E2E_RC without /proc, expected 1; stderr: $(cat -v "$err")"
  grep -q "^\[[0-9:.]*\] \[error\] \[core\] Launcher: can't find the program's own folder (/proc/self/exe: No such file or directory); the launcher uses only the files beside its program, so it stops " "$err" ||
    e2e_fail "no line saying why: $(cat -v "$err")"
  [ ! -s "$out" ] || e2e_fail "written to stdout: $(cat -v "$out")"
  echo PASS
  exit 0
fi

title="Tiny Game Launcher"
loader_text=""
case $case_name in
  broken) loader_text='launcher\.toml is missing' ;;
  garbled) loader_text='launcher\.toml, line 1: ' ;;
esac
[ -n "$loader_text" ] && title="Launcher Launcher"

e2e_spawn "$out" "$err" "$game/bin/kestrel-launcher"
pid=$E2E_PID
wid=$(e2e_wait_window "$title") || e2e_fail "no window titled '$title'; stderr: $(cat "$err")"
geometry=$(xdotool getwindowgeometry "$wid" | sed -n 's/^ *Geometry: //p')
[ "$geometry" = 1100x700 ] || e2e_fail "window is $geometry, expected 1100x700"

if [ -n "$loader_text" ]; then
  lines=$(grep -c '\[error\] \[core\] Launcher: ' "$err")
  [ "$lines" -eq 1 ] || e2e_fail "$lines launcher error lines, expected 1: $(cat "$err")"
  grep -Eq "\\[error\\] \\[core\\] Launcher: .*$loader_text" "$err" ||
    e2e_fail "no loader text in the log: $(cat "$err")"
fi

if [ "$case_name" = badfonts ]; then
  for name in bad-body bad-display; do
    grep -q "\\[core\\] Launcher: no font at .*/fonts/$name\\.ttf " "$err" ||
      e2e_fail "no warning naming $name.ttf: $(cat "$err")"
  done
fi

sleep 0.5
e2e_screenshot "$wid" "$E2E_OUT/window.png"

"$close_window" "$wid"
e2e_wait_exit "$pid"
rc=$E2E_RC
[ "$rc" -eq 0 ] || e2e_fail "exit code $rc after closing the window, expected 0; stderr: $(cat "$err")"
echo PASS
