#!/usr/bin/env bash
# The Windows launcher under Wine, one case per run, drawn with Direct3D 12 (E2E_RENDERER
# d3d12, the default) or, with Wine's d3d12.dll disabled, with Vulkan (E2E_RENDERER vulkan);
# each run's debug log must name that renderer and, on Vulkan, say nothing of Direct3D 12:
#   opens    on a tiny game folder: the window "Tiny Game Launcher", 1100 x 700; closing it
#            ends the program with 0
#   flags    --help lists both Win32 flags; the timer step logs its resolution, and
#            --win32_high_resolution_timer=false skips it (said at debug level); an unknown
#            flag with letters outside ASCII is named as typed
#   demo     on the demo game folder, in a folder whose path holds spaces and letters outside
#            ASCII: a screenshot (kept in the output folder); a toggle and Save change only
#            that key's bytes; a settings file with the read-only attribute is left byte for
#            byte, attribute and all, with an error status and its row still changed; a
#            hidden system file keeps both attributes through Save; PLAY
#            starts kestrel.exe with no arguments in the program folder and the window comes back when it exits 3; Safe mode passes its arguments; exit
#            0 ends the launcher with 0
#   shell    "open_settings" hands the settings folder to the shell's "open"; without the
#            folder it starts nothing (not the settings.exe beside it) and says so
#   refused  Safe mode with an argument holding U+0000 or a command line too long for
#            Windows starts nothing and shows an error status
#   longpath in a program folder of 259 UTF-16 units (spaces, Cyrillic and CJK letters), one
#            more than Windows takes as a working directory, the bar says so in warn and PLAY
#            starts nothing
#   console  started from a console, Ctrl+C, Ctrl+Break and closing the console each end the
#            launcher as closing its window does: the whole shutdown, exit code 0
#   screen   at 144 and at 192 DPI on a 1400 x 900 screen the layout's minimum (1008 logical
#            pixels wide) does not fit at that scale, so the window draws at 1.25: 1375 wide,
#            with its frame on the screen, the first page's controls whole, PLAY drawn; after
#            the game ends with 0xC0000409 the notice wraps inside its box; at 120 DPI it
#            opens 1375 wide, its logical width at that scale
#   faults   a Vulkan layer below Wine refuses the command pool under the presenter's command
#            allocator: the refusal is logged with its HRESULT and the set-up, tried again,
#            draws; refusing every later pool too, Direct3D 12 and then Vulkan are given up and
#            the launcher ends with 1, saying why
#   device_loss  a Vulkan layer below Wine loses the device while the window is open: the loss
#            reaches the GPU-loss callback, which logs it and ends the launcher with 1
#   planted_dlls  a DLL without any of their functions laid beside the launcher as
#            d3dcompiler_47.dll, d3d12.dll, dxgi.dll, vulkan-1.dll and dwmapi.dll is never
#            loaded: the window draws with the system's, nothing is logged at error level
#   forwarding_dlls  beside the launcher, a copy of each DLL it delay-loads that forwards every
#            function to the system's, with Wine told to prefer such a copy as Windows does
#            (native first): none is loaded (but for those that Wine's own DLLs import), while
#            winmm.dll, through which SDL sets the timer resolution, comes from the system
#            folder; the window draws, closing it ends the launcher with 0
#   no_shader_compiler  with Wine's d3dcompiler_47.dll disabled Dear ImGui can't draw with
#            Direct3D 12: the launcher says why, gives Direct3D 12 up and draws with Vulkan
#   held_keys  on the demo's key-bindings page, keys held as the X server repeats them (Wine
#            hands the repeats on as Windows' own): Right held while "Move forward" is
#            captured binds it once and moves no keyboard focus; Enter held on "+ Add" starts
#            a capture that binds K next, not Enter; the focused "Mouse sensitivity" slider
#            stays at 1.0 while the pointer moves; Save writes exactly "W,Up,Right,K"
#   renderers  the demo drawn with Direct3D 12 and then with Vulkan (d3d12.dll disabled),
#            each presenting frames also after a resize, with no error logged: the screenshots,
#            as opened and as resized, differ by at most one step per colour channel
# The case is E2E_CASE; needs WINE_BUILD_DIR and the variables of launcher_lib.sh.
source "$(dirname "$0")/../lib.sh"
source "$(dirname "$0")/../launcher_lib.sh"
case_name=$E2E_CASE
renderer=${E2E_RENDERER:-d3d12}
E2E_OUT=${E2E_OUT_DIR:-$E2E_OUT}/wine-$case_name-$renderer
[ "$case_name" = screen ] && E2E_XVFB_SCREEN=1400x900x24
e2e_start_xvfb
source "$(dirname "$0")/wine_lib.sh"
[ "$renderer" = d3d12 ] || export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;d3d12="
WORK=$(mktemp -d)
trap 'e2e_cleanup; rm -rf "$WORK"' EXIT
wine_prepare

# Fails unless the debug log FILE names the expected renderer (d3d12 or vulkan: ARG 2, else
# the case's) and only it: the fallback to Vulkan is not logged.
# Builds the Vulkan fault layer (../vulkan_fault_layer.cpp) for this machine's Vulkan loader,
# which Wine's Vulkan and vkd3d run on, and puts it below them.
use_fault_layer() {
  local layer="$WORK/layer"
  mkdir -p "$layer"
  g++ -std=c++17 -O1 -shared -fPIC -o "$layer/libvulkan_fault_layer.so" \
    "$(dirname "$0")/../vulkan_fault_layer.cpp" || e2e_fail "could not build the Vulkan fault layer"
  printf '{"file_format_version": "1.1.0", "layer": {"name": "VK_LAYER_KESTREL_faults", "type": "GLOBAL", "library_path": "%s", "api_version": "1.3.0", "implementation_version": "1", "description": "Makes Vulkan calls fail on request"}}\n' \
    "$layer/libvulkan_fault_layer.so" >"$layer/vulkan_fault_layer.json"
  export VK_LAYER_PATH="$layer" VK_INSTANCE_LAYERS=VK_LAYER_KESTREL_faults
}

expect_renderer() {
  local err=$1 want=${2:-$renderer}
  if [ "$want" = d3d12 ]; then
    grep -q '\[debug\] \[gpu\] Direct3D 12: drawing on ' "$err" ||
      e2e_fail "not drawn with Direct3D 12: $(cat "$err")"
    ! grep -q 'Vulkan: drawing on' "$err" || e2e_fail "Vulkan drew too: $(cat "$err")"
  else
    grep -q '\[debug\] \[gpu\] Vulkan: drawing on ' "$err" || e2e_fail "not drawn with Vulkan: $(cat "$err")"
    ! grep -qi 'd3d12\|direct3d' "$err" || e2e_fail "the fallback was logged: $(cat "$err")"
  fi
}

# Runs the launcher to its end with ARGS; output in $E2E_OUT/run.out and run.err.
run_to_end() {
  timeout 60 wine "$@" >"$E2E_OUT/run.out" 2>"$E2E_OUT/run.err"
}

case $case_name in
opens)
  game="$WORK/game"
  mkdir -p "$game/assets" "$game/bin/launcher"
  cp "$E2E_LAUNCHER" "$game/bin/kestrel-launcher.exe"
  printf 'pages = ["Display"]\n\n[[row]]\npage = "Display"\nkey = "vsync"\nkind = "toggle"\nlabel = "Vertical sync"\ndefault = true\n' \
    >"$game/bin/launcher/common.toml"
  printf '[game]\nname = "Tiny Game"\n' >"$game/bin/launcher/launcher.toml"
  LAUNCHER_TITLE="Tiny Game Launcher"
  launcher_read_theme_colors "$game"
  launcher_start "$game" --log_level=debug
  geometry=$(xdotool getwindowgeometry "$LAUNCHER_WID" | sed -n 's/^ *Geometry: //p')
  [ "$geometry" = 1100x700 ] || e2e_fail "window is $geometry, expected 1100x700"
  launcher_shot window >/dev/null
  e2e_key "$LAUNCHER_WID" alt+F4
  launcher_wait_exit 20 || e2e_fail "the launcher did not end when its window was closed"
  [ "$LAUNCHER_EXIT" = 0 ] || e2e_fail "exit code $LAUNCHER_EXIT after closing the window, expected 0"
  expect_renderer "$E2E_OUT/launcher.err"
  ;;

flags)
  launcher_lay_out "$WORK/game"
  exe="$WORK/game/bin/kestrel-launcher.exe"
  run_to_end "$exe" --help || e2e_fail "--help failed: $(cat "$E2E_OUT/run.err")"
  listed=$(tr -d '\r' <"$E2E_OUT/run.out" | sed -n '/^Win32:$/,/^$/p' |
           grep -o -- '--win32_[a-z_]* (default: true)' | tr '\n' '|')
  [ "$listed" = "--win32_high_resolution_timer (default: true)|--win32_mmcss (default: true)|" ] ||
    e2e_fail "Win32 flags in --help: $(cat "$E2E_OUT/run.out")"

  # With the timer step: its info line. The window is closed as soon as it shows.
  e2e_spawn "$E2E_OUT/launcher.out" "$E2E_OUT/launcher.err" wine "$exe" --log_level=debug \
    $'--\xC3\xBCnknown=1'
  LAUNCHER_PID=$E2E_PID
  launcher_wait_window
  e2e_key "$LAUNCHER_WID" alt+F4
  launcher_wait_exit 20 || e2e_fail "the launcher did not end"
  grep -q '\[info\] \[core\] Win32 timer resolution: [0-9]*\.[0-9][0-9] ms' "$E2E_OUT/launcher.err" ||
    e2e_fail "no timer resolution line: $(cat "$E2E_OUT/launcher.err")"
  grep -q "Unknown flag --$(printf '\xC3\xBC')nknown" "$E2E_OUT/launcher.err" ||
    e2e_fail "the unknown flag is not named as typed: $(cat "$E2E_OUT/launcher.err")"
  expect_renderer "$E2E_OUT/launcher.err"

  # Without it: no SDL hint, no NT timer calls, no info line; the debug line says so.
  e2e_spawn "$E2E_OUT/launcher.out" "$E2E_OUT/launcher-off.err" wine "$exe" --log_level=debug \
    --win32_high_resolution_timer=false --win32_mmcss=false
  LAUNCHER_PID=$E2E_PID
  launcher_wait_window
  e2e_key "$LAUNCHER_WID" alt+F4
  launcher_wait_exit 20 || e2e_fail "the launcher did not end"
  err="$E2E_OUT/launcher-off.err"
  grep -q '\[debug\] \[core\] Win32: timer resolution left as it is (win32_high_resolution_timer is off)' "$err" ||
    e2e_fail "no debug line for the skipped timer step: $(cat "$err")"
  grep -q '\[debug\] \[core\] Win32: no MMCSS opt-in (win32_mmcss is off)' "$err" ||
    e2e_fail "no debug line for the skipped MMCSS step: $(cat "$err")"
  ! grep -q 'Win32 timer resolution\|throttling' "$err" || e2e_fail "the timer step ran: $(cat "$err")"
  ;;

demo)
  game="$WORK/Spiele Ordner $(printf '\xC3\xA4\xC3\xB6 \xE2\x82\xAC')/kestrel"
  launcher_lay_out "$game"
  cp -R "$game/settings" "$WORK/before"
  runs="$WORK/runs.txt"
  control="$WORK/control.txt"
  export KESTREL_STANDIN_LOG="$runs" KESTREL_STANDIN_CONTROL="$control"
  # Long enough runs that the window is seen gone however busy the machine is.
  printf 'exit=3\nsleep_ms=5000\n' >"$control"

  launcher_read_theme_colors "$game"
  launcher_start "$game" --log_level=debug
  geometry=$(xdotool getwindowgeometry "$LAUNCHER_WID" | sed -n 's/^ *Geometry: //p')
  [ "$geometry" = 1100x700 ] || e2e_fail "window is $geometry, expected 1100x700"
  shot=$(launcher_shot demo)   # kept: the Windows program on the demo
  launcher_find_nav "$shot" 0
  page_pixel=$(e2e_pixel "$shot" 600 40)

  # A toggle and Save: only that key's bytes change.
  launcher_click_toggle 3            # Display: Vertical sync, true -> false
  launcher_find_bar_buttons "$(launcher_shot edited)"
  e2e_click "$LAUNCHER_WID" "$BAR_SAVE_X" "$LAUNCHER_BAR_Y"
  sed 's/^vsync = true$/vsync = false/' "$WORK/before/hardware.toml" >"$WORK/hardware.want"
  for i in $(seq 1 100); do cmp -s "$WORK/hardware.want" "$game/settings/hardware.toml" && break; sleep 0.05; done
  cmp "$WORK/hardware.want" "$game/settings/hardware.toml" || {
    diff "$WORK/hardware.want" "$game/settings/hardware.toml" >&2
    e2e_fail "hardware.toml: not exactly the changed key"
  }
  launcher_wait_status_text "${C[dim]}" saved   # "Saved 1 setting(s), ...": the save is over
  for f in graphics mapping; do
    cmp -s "$WORK/before/$f.toml" "$game/settings/$f.toml" || e2e_fail "$f.toml changed"
  done
  [ -z "$(ls "$game/settings" | grep -v '\.toml$')" ] || e2e_fail "a temporary file was left: $(ls "$game/settings")"

  # The hidden and system attributes, set the Windows way: Save keeps them.
  # attrib's columns before the path: "AS  H" for archive, system, hidden. Wine 8's attrib
  # takes one change a call.
  hardware_win=$(wine_path "$game/settings/hardware.toml")
  attributes() { wine attrib "${1:-$hardware_win}" 2>/dev/null | cut -c1-12; }
  # Sets (+x) or clears (-x) attribute x of Windows path FILE and waits until attrib reads
  # it back so: on a loaded machine Wine's attrib now and then reports a failure.
  change_attribute() {
    local file=$1 change=$2 letter=${2:1} i got=""
    letter=${letter^^}
    for i in $(seq 1 10); do
      wine attrib "$change" "$file" >/dev/null 2>&1
      got=$(attributes "$file")
      case $change in
      +*) [[ $got == *$letter* ]] && return 0 ;;
      -*) [[ $got != *$letter* ]] && return 0 ;;
      esac
    done
    e2e_fail "attrib $change left the attributes of $file at '$got'"
  }
  change_attribute "$hardware_win" +h
  change_attribute "$hardware_win" +s
  set_to=$(attributes)
  launcher_click_toggle 3            # Display: Vertical sync, false -> true
  e2e_click "$LAUNCHER_WID" "$BAR_SAVE_X" "$LAUNCHER_BAR_Y"
  for i in $(seq 1 100); do cmp -s "$WORK/before/hardware.toml" "$game/settings/hardware.toml" && break; sleep 0.05; done
  cmp -s "$WORK/before/hardware.toml" "$game/settings/hardware.toml" || e2e_fail "the hidden hardware.toml was not saved"
  kept=$(attributes)
  [ "$kept" = "$set_to" ] || e2e_fail "hardware.toml's attributes went from '$set_to' to '$kept' on Save"
  change_attribute "$hardware_win" -h
  change_attribute "$hardware_win" -s

  # The read-only attribute, set the Windows way: Save keeps the file as it is and says so.
  graphics_win=$(wine_path "$game/settings/graphics.toml")
  change_attribute "$graphics_win" +r
  cp "$game/settings/graphics.toml" "$WORK/graphics.kept"
  launcher_go_to_page 1
  launcher_click_toggle 3            # Graphics: Shadows, true -> false
  e2e_click "$LAUNCHER_WID" "$BAR_SAVE_X" "$LAUNCHER_BAR_Y"
  launcher_wait_pixel "$LAUNCHER_DOT_X" "$LAUNCHER_DOT_Y" FFB86B readonly-saved   # an error status
  cmp -s "$WORK/graphics.kept" "$game/settings/graphics.toml" || e2e_fail "the read-only graphics.toml was replaced"
  wine attrib "$graphics_win" 2>/dev/null | tr -d '\r' | sed 's/[A-Za-z]:\\.*//' | grep -q R ||
    e2e_fail "graphics.toml lost its read-only attribute: $(wine attrib "$graphics_win" 2>&1)"
  [ -z "$(ls "$game/settings" | grep -v '\.toml$')" ] || e2e_fail "a temporary file was left: $(ls "$game/settings")"
  [ "$(e2e_pixel "$E2E_OUT/readonly-saved.png" $((LAYOUT[sidebar_width] + 14 + 8)) \
       $(($(launcher_row_top 3) + 23)))" = "$LAUNCHER_ACCENT" ] || e2e_fail "the unsaved row lost its changed dot"
  change_attribute "$graphics_win" -r
  launcher_go_to_page 0

  # PLAY: kestrel.exe with no arguments, in the program folder; the window goes while it runs.
  e2e_click "$LAUNCHER_WID" "$BAR_PLAY_X" "$LAUNCHER_BAR_Y"
  standin_wait_runs "$runs" 1 || e2e_fail "the game did not start: $(cat "$E2E_OUT/launcher.err")"
  [ -z "$(standin_last_args "$runs")" ] || e2e_fail "a normal start passed arguments: $(standin_last_args "$runs")"
  bin_win=$(wine_path "$game/bin" | sed 's/\\/\\\\/g')
  grep -qxF "cwd=$bin_win" "$runs" || e2e_fail "working directory: $(grep '^cwd=' "$runs"), expected $bin_win"
  grep -qxF "cmdline=\"$bin_win\\\\kestrel.exe\"" "$runs" ||
    e2e_fail "command line: $(grep '^cmdline=' "$runs")"
  launcher_wait_window_gone 10 || e2e_fail "the window stayed while the game runs"

  # Exit code 3: the window comes back with the notice.
  launcher_wait_window 30
  kill -0 "$LAUNCHER_PID" 2>/dev/null || e2e_fail "the launcher ended after exit code 3"
  launcher_wait_pixel 248 50 FFB86B back   # the notice box's outline, warn colour
  [ "$(e2e_pixel "$E2E_OUT/back.png" 600 40)" != "$page_pixel" ] || e2e_fail "no notice box fill"
  grep -q '\[info\] \[core\] Launcher: the game exited with 3' "$E2E_OUT/launcher.err" ||
    e2e_fail "no exit line: $(cat "$E2E_OUT/launcher.err")"

  # Safe mode: its arguments, nothing saved.
  launcher_find_bar_buttons "$(launcher_shot back-bar)"
  e2e_click "$LAUNCHER_WID" "$BAR_SAFE_X" "$LAUNCHER_BAR_Y"
  standin_wait_runs "$runs" 2 || e2e_fail "safe mode did not start the game"
  [ "$(standin_last_args "$runs" | tr '\n' ' ')" = "--safe-mode --renderer=vulkan --no-mods " ] ||
    e2e_fail "safe mode arguments: $(standin_last_args "$runs" | tr '\n' ' ')"
  launcher_wait_window_gone 10 || e2e_fail "the window stayed while the safe-mode game runs"
  launcher_wait_window 30

  # Exit code 0 ends the launcher with 0.
  printf 'exit=0\n' >"$control"
  launcher_find_bar_buttons "$(launcher_shot safe-back)"
  e2e_click "$LAUNCHER_WID" "$BAR_PLAY_X" "$LAUNCHER_BAR_Y"
  standin_wait_runs "$runs" 3 || e2e_fail "the game did not start a third time"
  launcher_wait_exit 30 || e2e_fail "the launcher did not end after exit code 0"
  [ "$LAUNCHER_EXIT" = 0 ] || e2e_fail "the launcher ended with $LAUNCHER_EXIT after the game's 0"
  expect_renderer "$E2E_OUT/launcher.err"
  # Every window, the first and the two built again after the game, drew with it.
  builds=$(grep -c 'drawing on ' "$E2E_OUT/launcher.err")
  [ "$builds" = 3 ] || e2e_fail "$builds renderer set-ups for 3 windows: $(cat "$E2E_OUT/launcher.err")"
  ;;

shell)
  game="$WORK/game $(printf '\xC3\xA9')"
  launcher_lay_out "$game"
  # The shell's "open" for folders starts a recorder (the stand-in game) with the folder.
  opener="$WORK/opener.exe"
  cp "$E2E_GAME" "$opener"
  export KESTREL_STANDIN_LOG="$WORK/opened.txt"
  for class in Folder Directory; do
    wine reg add "HKLM\\Software\\Classes\\$class\\shell\\open\\command" /ve /f \
      /d "\"$(wine_path "$opener")\" \"%1\"" >/dev/null 2>&1 || e2e_fail "could not set the shell's open command"
  done
  launcher_read_theme_colors "$game"
  launcher_start "$game" --log_level=debug
  launcher_find_nav "$(launcher_shot start)" 0
  launcher_go_to_page 4              # Advanced: 2 is open_settings
  # No settings folder but a settings.exe beside assets: the shell would run it for the
  # folder's name. Nothing starts; the status line says there is no folder.
  mv "$game/settings" "$WORK/settings-away"
  cp "$E2E_GAME" "$game/settings.exe"
  launcher_click_row_button 2
  launcher_wait_status_text "${C[dim]}" no-settings-folder
  sleep 3
  [ "$(standin_runs "$WORK/opened.txt")" = 0 ] ||
    e2e_fail "open_settings without the folder started: $(cat "$WORK/opened.txt")"
  rm "$game/settings.exe"
  mv "$WORK/settings-away" "$game/settings"
  launcher_click_row_button 2
  standin_wait_runs "$WORK/opened.txt" 1 20 || e2e_fail "the shell opened nothing"
  want=$(wine_path "$game/settings")
  got=$(standin_last_args "$WORK/opened.txt" | sed 's/\\\\/\\/g')
  [ "$(printf '%s' "$got" | tr 'A-Z' 'a-z')" = "$(printf '%s' "$want" | tr 'A-Z' 'a-z')" ] ||
    e2e_fail "the shell opened '$got', expected '$want'"
  for class in Folder Directory; do
    wine reg delete "HKLM\\Software\\Classes\\$class\\shell\\open\\command" /ve /f >/dev/null 2>&1
  done
  expect_renderer "$E2E_OUT/launcher.err"
  ;;

refused)
  # Safe-mode arguments that can't reach the game whole: one holding U+0000 (the command line
  # would end there), and a command line past 32 766 units (Wine would pass it cut). Nothing
  # starts; the status line shows the error.
  game="$WORK/game"
  launcher_lay_out "$game"
  runs="$WORK/runs.txt"
  export KESTREL_STANDIN_LOG="$runs" KESTREL_STANDIN_EXIT=3
  description="$game/bin/launcher/launcher.toml"
  cp "$description" "$WORK/launcher.toml"
  long=$(printf '%40000s' '' | tr ' ' x)
  for args in '"--safe-mode", "a\u0000b", "--no-mods"' "\"--safe-mode\", \"$long\""; do
    while IFS= read -r line; do
      case $line in
        "safe_mode = "*) printf 'safe_mode = [%s]\n' "$args" ;;
        *) printf '%s\n' "$line" ;;
      esac
    done <"$WORK/launcher.toml" >"$description"
    launcher_start "$game" --log_level=debug
    launcher_find_bar_buttons "$(launcher_shot start)"
    e2e_click "$LAUNCHER_WID" "$BAR_SAFE_X" "$LAUNCHER_BAR_Y"
    launcher_wait_refused_start "$runs"
    ! standin_wait_runs "$runs" 1 3 || e2e_fail "the game started with safe_mode = [${args:0:40}...]"
    launcher_window_shown || e2e_fail "the window went after a refused start"
    e2e_key "$LAUNCHER_WID" alt+F4
    launcher_wait_exit 20 || e2e_fail "the launcher did not end"
    expect_renderer "$E2E_OUT/launcher.err"
  done
  ;;

renderers)
  launcher_lay_out "$WORK/game"
  # Opens the demo with renderer R (d3d12 or vulkan), takes the screenshots R.png and, after
  # a resize, R-resized.png, and closes it.
  draw_with() {
    local r=$1 before i
    if [ "$r" = d3d12 ]; then
      launcher_start "$WORK/game" --log_level=debug --trace_presents
    else
      WINEDLLOVERRIDES="$WINEDLLOVERRIDES;d3d12=" launcher_start "$WORK/game" --log_level=debug \
        --trace_presents
    fi
    # The same row last pointed at in both runs (the information panel shows it), then the
    # pointer on the page below the rows: the window may open under the pointer.
    # Each shot once a frame drawn after the last input shows and the window holds still.
    before=$(launcher_presents)
    xdotool mousemove --window "$LAUNCHER_WID" 300 83
    launcher_wait_presents "$before"
    before=$(launcher_presents)
    xdotool mousemove --window "$LAUNCHER_WID" 600 500
    launcher_wait_presents "$before"
    launcher_wait_region 1100x700+0+0 != "" "$r" >/dev/null || exit 1
    before=$(launcher_presents)
    xdotool windowsize "$LAUNCHER_WID" 900 600
    launcher_wait_presents "$before"
    launcher_wait_region 900x600+0+0 != "" "$r-resized" >/dev/null || exit 1
    e2e_key "$LAUNCHER_WID" alt+F4
    launcher_wait_exit 20 || e2e_fail "$r: the launcher did not end"
    [ "$LAUNCHER_EXIT" = 0 ] || e2e_fail "$r: exit code $LAUNCHER_EXIT"
    cp "$E2E_OUT/launcher.err" "$E2E_OUT/$r.err"
    expect_renderer "$E2E_OUT/$r.err" "$r"
    ! grep -q '\[error\]' "$E2E_OUT/$r.err" || e2e_fail "$r: errors logged: $(cat "$E2E_OUT/$r.err")"
  }
  draw_with d3d12
  draw_with vulkan
  plate=$(/usr/bin/convert "$E2E_OUT/d3d12.png" -crop 54x44+170+22 +repage txt:- | grep -c "#$LAUNCHER_ACCENT" || true)
  [ "$plate" -ge 200 ] || e2e_fail "no wordmark badge drawn with Direct3D 12 ($plate pixels)"
  for shot in "" -resized; do
    a="$E2E_OUT/d3d12$shot.png" b="$E2E_OUT/vulkan$shot.png"
    [ "$(/usr/bin/identify -format '%wx%h' "$a")" = "$(/usr/bin/identify -format '%wx%h' "$b")" ] ||
      e2e_fail "d3d12$shot.png and vulkan$shot.png differ in size"
    # The largest difference of any channel of any pixel, in 8-bit steps.
    step=$(/usr/bin/convert "$a" "$b" -compose difference -composite -separate \
           -evaluate-sequence max -format '%[fx:round(255*maxima)]' info:)
    [ "$step" -le 1 ] || e2e_fail "d3d12$shot.png differs from vulkan$shot.png by $step steps"
  done
  ;;

faults)
  # vkd3d makes a Vulkan command pool for each command allocator, in the order they are made:
  # its second is the presenter's (the first is the provider's upload allocator).
  use_fault_layer
  launcher_lay_out "$WORK/game"
  export VULKAN_FAIL_CALL=vkCreateCommandPool:2
  launcher_start "$WORK/game" --log_level=debug
  grep -q "\[error\] \[gpu\] Direct3D 12: can't create the frames' command allocator (HRESULT 0x8007000e)" \
    "$E2E_OUT/launcher.err" || e2e_fail "the refused allocator was not logged: $(cat "$E2E_OUT/launcher.err")"
  expect_renderer "$E2E_OUT/launcher.err"  # made on the second try
  kill "$LAUNCHER_PID"
  launcher_wait_exit 20 || e2e_fail "the launcher did not end"
  # Every allocator from the presenter's on refused: Direct3D 12 is given up, and Vulkan,
  # whose frames' command pool is refused too, can't be set up either.
  export VULKAN_FAIL_CALL=vkCreateCommandPool:2+
  e2e_spawn "$E2E_OUT/launcher.out" "$E2E_OUT/launcher.err" wine "$WORK/game/bin/kestrel-launcher.exe"
  LAUNCHER_PID=$E2E_PID
  launcher_wait_exit 60 || e2e_fail "the launcher went on without a renderer: $(cat "$E2E_OUT/launcher.err")"
  [ "$LAUNCHER_EXIT" = 1 ] || e2e_fail "exit code $LAUNCHER_EXIT without a renderer, expected 1"
  for line in "[error] [gpu] Direct3D 12: can't create the frames' command allocator (HRESULT 0x8007000e)" \
              "[error] [gpu] Vulkan: can't create the frames' command pool (VkResult -2)" \
              "[error] [core] Launcher: no graphics provider (D3D12 / Vulkan)"; do
    grep -qF "$line" "$E2E_OUT/launcher.err" || e2e_fail "no line '$line': $(cat "$E2E_OUT/launcher.err")"
  done
  ;;

device_loss)
  use_fault_layer
  export DEVICE_LOSS_TRIGGER="$WORK/lose-device"
  launcher_lay_out "$WORK/game"
  launcher_start "$WORK/game" --log_level=debug
  touch "$DEVICE_LOSS_TRIGGER"
  # Frames are drawn on input: the next one meets the lost device.
  for i in $(seq 1 60); do
    kill -0 "$LAUNCHER_PID" 2>/dev/null || break
    xdotool mousemove --window "$LAUNCHER_WID" $((300 + i % 2 * 200)) 300 2>/dev/null
    sleep 0.5
  done
  launcher_wait_exit 10 || e2e_fail "the launcher went on after losing the device: $(cat "$E2E_OUT/launcher.err")"
  [ "$LAUNCHER_EXIT" = 1 ] || e2e_fail "exit code $LAUNCHER_EXIT after the device loss, expected 1"
  # The runtime's lines, in its log on standard error under its category "gpu".
  output=$(cat "$E2E_OUT/launcher.err")
  grep -q "\[critical\] \[gpu\] Graphics device lost (caused by this program); can't continue" <<<"$output" ||
    e2e_fail "the GPU-loss callback did not run: $output"
  if [ "$renderer" = d3d12 ]; then
    grep -q '\[error\] \[gpu\] Direct3D 12: the device was lost' <<<"$output" ||
      e2e_fail "the loss was not logged: $output"
  fi
  [ ! -s "$E2E_OUT/launcher.out" ] || e2e_fail "written to standard output: $(cat "$E2E_OUT/launcher.out")"
  expect_renderer "$E2E_OUT/launcher.err"
  ;;

planted_dlls)
  launcher_lay_out "$WORK/game"
  for name in d3dcompiler_47 d3d12 dxgi vulkan-1 dwmapi; do
    cp "$E2E_PLANTED_DLL" "$WORK/game/bin/$name.dll"
  done
  export PLANTED_DLL_LOG
  PLANTED_DLL_LOG=$(wine_path "$WORK/planted.log")
  launcher_start "$WORK/game" --log_level=debug
  launcher_find_nav "$(launcher_shot planted)" 0
  e2e_key "$LAUNCHER_WID" alt+F4
  launcher_wait_exit 20 || e2e_fail "the launcher did not end when its window was closed"
  [ "$LAUNCHER_EXIT" = 0 ] || e2e_fail "exit code $LAUNCHER_EXIT after closing the window, expected 0"
  [ ! -s "$WORK/planted.log" ] || e2e_fail "DLLs beside the launcher were loaded: $(cat "$WORK/planted.log")"
  ! grep -q '\[error\]' "$E2E_OUT/launcher.err" || e2e_fail "errors logged: $(cat "$E2E_OUT/launcher.err")"
  expect_renderer "$E2E_OUT/launcher.err"
  ;;

forwarding_dlls)
  launcher_lay_out "$WORK/game"
  exe="$WORK/game/bin/kestrel-launcher.exe"
  names=" "
  overrides=
  for dll in "$E2E_FORWARDING_DLLS"/*.dll; do
    [ -f "$dll" ] || e2e_fail "no forwarding DLLs in $E2E_FORWARDING_DLLS"
    cp "$dll" "$WORK/game/bin/"
    name=$(basename "$dll" | tr '[:upper:]' '[:lower:]')
    names="$names$name "
    overrides="$overrides;${name%.dll}=n,b"
  done
  # Wine's own copies of the DLLs the launcher imports import more than Windows' do (its
  # user32.dll imports version.dll), and Wine looks for those in the program's folder too: a
  # copy that one of them imports, directly or further down, is loaded on Wine's account,
  # whatever the launcher does, and is left out of the check.
  wine_dlls=/usr/lib/x86_64-linux-gnu/wine/x86_64-windows
  [ -f "$wine_dlls/user32.dll" ] || e2e_fail "no Wine DLLs in $wine_dlls"
  imports() { "$E2E_OBJDUMP" -p "$1" | sed -n 's/^\tDLL Name: //p' | tr '[:upper:]' '[:lower:]'; }
  queue=() seen=$names wines=" "
  for dll in $(imports "$exe"); do queue+=("$dll"); done
  for ((i = 0; i < ${#queue[@]}; i++)); do
    dll=${queue[i]}
    [[ $seen == *" $dll "* ]] && continue
    seen="$seen$dll "
    [ -f "$wine_dlls/$dll" ] || continue
    for import in $(imports "$wine_dlls/$dll"); do
      wines="$wines$import "
      queue+=("$import")
    done
  done
  # Native first, as Windows searches: Wine prefers its own builtin DLLs otherwise.
  export WINEDLLOVERRIDES="$WINEDLLOVERRIDES$overrides" WINEDEBUG=-all,+loaddll
  export PLANTED_DLL_LOG
  PLANTED_DLL_LOG=$(wine_path "$WORK/forwarding.log")
  : >"$WORK/forwarding.log"
  # Without the launcher's own timer step SDL sets the timer resolution through winmm.dll.
  launcher_start "$WORK/game" --log_level=debug --win32_high_resolution_timer=false
  launcher_find_nav "$(launcher_shot forwarding)" 0
  e2e_key "$LAUNCHER_WID" alt+F4
  launcher_wait_exit 20 || e2e_fail "the launcher did not end when its window was closed"
  [ "$LAUNCHER_EXIT" = 0 ] || e2e_fail "exit code $LAUNCHER_EXIT after closing the window, expected 0"
  checked=0
  while read -r loaded; do
    name=$(basename "$(tr '\\' / <<<"$loaded")" | tr '[:upper:]' '[:lower:]')
    if [[ $wines == *" $name "* ]]; then
      echo "left out, loaded on Wine's account: $loaded"
    else
      e2e_fail "a DLL beside the launcher was loaded: $loaded"
    fi
  done <"$WORK/forwarding.log"
  for name in $names; do [[ $wines == *" $name "* ]] || checked=$((checked + 1)); done
  [ "$checked" -gt 0 ] || e2e_fail "Wine's own DLLs import every forwarding DLL: nothing checked"
  err="$E2E_OUT/launcher.err"
  grep -qi 'Loaded L"C:\\\\windows\\\\system32\\\\winmm\.dll"' "$err" ||
    e2e_fail "winmm.dll not loaded from the system folder: $(grep 'Loaded' "$err")"
  ! grep -q '\[error\]' "$err" || e2e_fail "errors logged: $(cat "$err")"
  expect_renderer "$err"
  ;;

no_shader_compiler)
  launcher_lay_out "$WORK/game"
  export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;d3dcompiler_47="
  launcher_start "$WORK/game" --log_level=debug
  launcher_find_nav "$(launcher_shot fallback)" 0
  e2e_key "$LAUNCHER_WID" alt+F4
  launcher_wait_exit 20 || e2e_fail "the launcher did not end when its window was closed"
  [ "$LAUNCHER_EXIT" = 0 ] || e2e_fail "exit code $LAUNCHER_EXIT after closing the window, expected 0"
  err="$E2E_OUT/launcher.err"
  for line in "\[debug\] \[gpu\] Direct3D 12: drawing on " \
              "\[error\] \[gpu\] Direct3D 12: can't load d3dcompiler_47\.dll from the system folder (error [0-9]*)" \
              "\[error\] \[gpu\] Dear ImGui: can't create the Direct3D 12 backend's pipeline or fonts" \
              "\[debug\] \[gpu\] Vulkan: drawing on "; do
    grep -q "$line" "$err" || e2e_fail "no line '$line' in the log: $(cat "$err")"
  done
  ;;

longpath)
  # Length of a path of this machine as Windows sees it (Z: and UTF-16 units).
  win_length() { printf '%s' "$(wine_path "$1")" | iconv -f UTF-8 -t UTF-16LE | wc -c | awk '{ print $1 / 2 }'; }
  # A game folder under DIR whose program folder (bin) is LENGTH units long, padded with x.
  long_game() {
    local dir=$1 length=$2 pad
    pad=$((length - $(win_length "$dir/x/kestrel/bin") + 1))
    echo "$dir/$(printf "%${pad}s" | tr ' ' x)/kestrel"
  }
  letters="$WORK/Spiele $(printf '\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B \xE6\xB8\xB8\xE6\x88\x8F')"
  runs="$WORK/runs.txt"
  export KESTREL_STANDIN_LOG="$runs"

  # The program folder 259 units long: the bar's dot is warn, PLAY starts nothing.
  game=$(long_game "$letters" 259)
  [ "$(win_length "$game/bin")" = 259 ] || e2e_fail "the program folder is $(win_length "$game/bin") units"
  launcher_lay_out "$game"
  launcher_read_theme_colors "$game"
  launcher_start "$game" --log_level=debug
  launcher_wait_pixel "$LAUNCHER_DOT_X" "$LAUNCHER_DOT_Y" "${C[warn]}" too-long
  launcher_find_bar_buttons "$(launcher_shot too-long-bar)"
  e2e_click "$LAUNCHER_WID" "$BAR_PLAY_X" "$LAUNCHER_BAR_Y"
  sleep 2
  [ "$(standin_runs "$runs")" = 0 ] || e2e_fail "PLAY started the game from a folder too long for Windows"
  launcher_window_shown || e2e_fail "the window went"
  expect_renderer "$E2E_OUT/launcher.err"
  ;;

console)
  launcher_lay_out "$WORK/game"
  exe=$(wine_path "$WORK/game/bin/kestrel-launcher.exe")
  for event in ctrl_c ctrl_break close; do
    out="$E2E_OUT/$event.out"
    got=$(timeout 90 wine "$E2E_CONSOLE_EVENTS" "$event" "$LAUNCHER_TITLE" "$(wine_path "$out")" "$exe" \
            --log_level=debug 2>"$E2E_OUT/$event.err" | tr -d '\r')
    [ "$got" = exit=0 ] || e2e_fail "$event: '$got' ($(cat "$E2E_OUT/$event.err")), expected exit=0"
    grep -q '\[debug\] \[core\] Launcher: shut down in order (exit code 0)' "$out" ||
      e2e_fail "$event: no orderly shutdown: $(cat "$out")"
    expect_renderer "$out"
    wineserver -w
  done
  ;;

screen)
  # Wine's DPI is the prefix's; it goes back to the default however the case ends.
  desktop='HKCU\Control Panel\Desktop'
  trap 'wine reg delete "$desktop" /v LogPixels /f >/dev/null 2>&1; e2e_cleanup; rm -rf "$WORK"' EXIT
  launcher_lay_out "$WORK/game"
  runs="$WORK/runs.txt"
  export KESTREL_STANDIN_LOG="$runs" KESTREL_STANDIN_CONTROL="$WORK/control.txt"
  printf 'exit=3221226505\n' >"$KESTREL_STANDIN_CONTROL"  # 0xC0000409
  for dpi in 144 192; do
    wine reg add "$desktop" /v LogPixels /t REG_DWORD /d $dpi /f >/dev/null 2>&1 ||
      e2e_fail "could not set Wine's DPI"
    wineserver -w
    launcher_start "$WORK/game" --log_level=debug
    read -r x y w h < <(e2e_window_geometry "$LAUNCHER_WID")
    # Wine's X window is the client area; its frame, the title bar above, must fit too.
    [ "$w" = 1375 ] || e2e_fail "at $dpi DPI the window is $w x $h, not 1100 logical pixels at 1.25"
    [ "$x" -ge 0 ] && [ "$y" -gt 0 ] && [ $((x + w)) -le 1400 ] && [ $((y + h)) -le 900 ] ||
      e2e_fail "the window is $w x $h at $x,$y: not within the 1400 x 900 screen with its title bar"
    shot=$(launcher_shot screen-$dpi)
    launcher_expect_controls_whole "$shot" 5
    [ "$(e2e_pixel "$shot" $((w - 45)) $((h - 51)))" != "$(e2e_pixel "$shot" $((w - 10)) $((h - 51)))" ] ||
      e2e_fail "no PLAY at the window's bottom right"
    if [ $dpi = 192 ]; then
      # PLAY; the game ends with 0xC0000409 and the window comes back with the notice.
      e2e_click "$LAUNCHER_WID" $((w - 75)) $((h - 42))
      standin_wait_runs "$runs" 1 60 || e2e_fail "PLAY did not start the game"
      launcher_wait_new_window "$LAUNCHER_WID" 60 || e2e_fail "no window after the game's exit"
      launcher_wait_drawn
      sleep 1
      shot=$(launcher_shot screen-notice)
      [ "$(e2e_pixel "$shot" 325 50)" != "$(e2e_pixel "$shot" 325 12)" ] || e2e_fail "no exit notice"
    fi
    e2e_key "$LAUNCHER_WID" alt+F4
    launcher_wait_exit 20 || e2e_fail "the launcher did not end when its window was closed"
    expect_renderer "$E2E_OUT/launcher.err"
  done

  # At 120 DPI (125 %) the width fits whole: 1100 logical pixels are 1375; the height is
  # what the screen leaves beside the title bar (875 would not fit).
  wine reg add "$desktop" /v LogPixels /t REG_DWORD /d 120 /f >/dev/null 2>&1 ||
    e2e_fail "could not set Wine's DPI"
  wineserver -w
  launcher_start "$WORK/game" --log_level=debug
  read -r x y w h < <(e2e_window_geometry "$LAUNCHER_WID")
  [ "$w" = 1375 ] && [ "$h" -le 875 ] && [ "$y" -gt 0 ] && [ $((y + h)) -le 900 ] ||
    e2e_fail "at 120 DPI the window is $w x $h at $x,$y, expected 1375 wide within the screen"
  launcher_shot screen-120 >/dev/null
  e2e_key "$LAUNCHER_WID" alt+F4
  launcher_wait_exit 20 || e2e_fail "the launcher did not end when its window was closed"
  expect_renderer "$E2E_OUT/launcher.err"
  ;;

held_keys)
  game="$WORK/game"
  launcher_lay_out "$game"
  cp "$game/settings/mapping.toml" "$WORK/mapping.before"
  launcher_read_theme_colors "$game"
  export VYR_TRACE_PRESENTS=1   # bindings_lib.sh counts the frames
  launcher_start "$game" --log_level=debug
  source "$(dirname "$0")/../bindings_lib.sh"
  bindings_open
  capture_held move-right Right
  capture_after_enter_held move-k
  click 258 37
  shot_when back controls_marked
  move_over_focused_slider
  launcher_find_bar_buttons "$(shot before-save)"
  click "$BAR_SAVE_X" "$LAUNCHER_BAR_Y"
  sed 's/^move_forward = .*/move_forward = "W,Up,Right,K"/' "$WORK/mapping.before" >"$WORK/mapping.want"
  mapping="$game/settings/mapping.toml"
  for i in $(seq 1 100); do cmp -s "$WORK/mapping.want" "$mapping" && break; sleep 0.05; done
  diff "$WORK/mapping.want" "$mapping" >&2 || e2e_fail "mapping.toml: not exactly the held keys' binding"
  expect_renderer "$E2E_OUT/launcher.err"
  ;;

*) e2e_fail "unknown case $case_name" ;;
esac
echo "wine $case_name: OK"
