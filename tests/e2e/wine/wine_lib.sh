# Running the Windows form under Wine. Source after lib.sh (and launcher_lib.sh, whose
# launcher_start it replaces). Needs WINE_BUILD_DIR, the Windows build folder: its prefix
# (wine-prefix/) is made on first use and shared by the tests, which hold a lock on it
# (ctest's RESOURCE_LOCK), so each test may end every Wine process of it when done.
# Wine's debug output is off; its windows go to the Xvfb display that lib.sh started.
# Vulkan, and Direct3D 12 through it, run on the lavapipe in WINE_LAVAPIPE (made by
# scripts/fetch-wine-lavapipe.sh): Debian 12's own is too old for Direct3D 12 under Wine.

export WINEPREFIX="$WINE_BUILD_DIR/wine-prefix" WINEDEBUG=-all
# No menu entries or file associations on the machine for what the tests run.
export WINEDLLOVERRIDES="winemenubuilder.exe=d"
[ -f "${WINE_LAVAPIPE:-}/env.sh" ] ||
  e2e_fail "no lavapipe for Wine in '${WINE_LAVAPIPE:-}': configure with scripts/build-windows.sh"
source "$WINE_LAVAPIPE/env.sh"

# Ends the prefix's processes before lib.sh's cleanup ends the display.
eval "$(declare -f e2e_cleanup | sed '1s/e2e_cleanup/_e2e_cleanup_display/')"
e2e_cleanup() {
  wineserver -k 2>/dev/null
  _e2e_cleanup_display
}

# The probes are Windows programs of the same build: run under Wine.
launcher_run_probe() {
  wine "$@" 2>/dev/null | tr -d '\r'
}

# Makes the prefix if it is missing (about 20 s); later starts take a second or two.
wine_prepare() {
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    wine wineboot --init >"$WINE_BUILD_DIR/wine-prefix.log" 2>&1 ||
      { cat "$WINE_BUILD_DIR/wine-prefix.log" >&2; e2e_fail "could not make the Wine prefix"; }
  fi
  wineserver -w
}

# Starts the Windows launcher of the game folder DEST (flags after it); sets LAUNCHER_PID
# and LAUNCHER_WID.
launcher_start() {
  local dest=$1
  shift
  e2e_spawn "$E2E_OUT/launcher.out" "$E2E_OUT/launcher.err" wine "$dest/bin/kestrel-launcher.exe" "$@"
  LAUNCHER_PID=$E2E_PID
  launcher_wait_window
}

# The Windows path (Z: and backslashes) of a path of this machine.
wine_path() {
  printf 'Z:%s' "$1" | tr '/' '\\'
}
