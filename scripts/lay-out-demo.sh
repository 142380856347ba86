#!/usr/bin/env bash
# Assembles a runnable demo game folder from a build:
#
#   DEST/assets/            game data the launcher checks for (required_files)
#   DEST/settings/          the game's settings files, with comments
#   DEST/bin/kestrel-launcher  the launcher (not "launcher": that is its folder; .exe kept)
#   DEST/bin/kestrel.exe    the stand-in game
#   DEST/bin/kupscale.dll   an empty plug-in library, so its "file:" choice is offered
#   DEST/bin/launcher/      common.toml, launcher.toml and fonts/ (from fonts-dejavu-core)
#
# The launcher finds the game root (DEST) by looking upwards from bin/ for "assets".
# Usage: scripts/lay-out-demo.sh [DEST]   (default: $BUILD_DIR/demo-game, BUILD_DIR=build)
# LAUNCHER_BIN and GAME_BIN override where the two programs are taken from.
# An existing DEST is replaced, settings included.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
dest=${1:-$build/demo-game}
launcher_bin=${LAUNCHER_BIN:-$build/src/ui/launcher}
game_bin=${GAME_BIN:-$build/demo/kestrel.exe}
fonts=/usr/share/fonts/truetype/dejavu

for f in "$launcher_bin" "$game_bin" "$fonts/DejaVuSans.ttf" "$fonts/DejaVuSans-Bold.ttf" \
         "$fonts/DejaVuSerif-Bold.ttf"; do
  [ -f "$f" ] || { echo "lay-out-demo: missing $f (build first; fonts: fonts-dejavu-core)" >&2; exit 1; }
done

case "$dest" in
  "" | / | "$HOME" | "$root") echo "lay-out-demo: refusing to replace $dest" >&2; exit 1 ;;
esac
rm -rf -- "$dest"
mkdir -p "$dest/bin/launcher/fonts"

cp -R "$root/demo/assets" "$root/demo/settings" "$dest/"
cp "$root/demo/launcher/common.toml" "$root/demo/launcher/launcher.toml" "$dest/bin/launcher/"
cp "$fonts/DejaVuSans.ttf" "$dest/bin/launcher/fonts/default.ttf"
cp "$fonts/DejaVuSans-Bold.ttf" "$dest/bin/launcher/fonts/display.ttf"
cp "$fonts/DejaVuSerif-Bold.ttf" "$dest/bin/launcher/fonts/serif.ttf"
# The Windows form keeps its .exe name.
case "$launcher_bin" in
  *.exe) cp "$launcher_bin" "$dest/bin/kestrel-launcher.exe" ;;
  *) cp "$launcher_bin" "$dest/bin/kestrel-launcher" ;;
esac
cp "$game_bin" "$dest/bin/kestrel.exe"
: > "$dest/bin/kupscale.dll"

echo "$dest"
