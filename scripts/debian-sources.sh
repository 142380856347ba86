# Fetches Debian's source packages through an apt state of our own (never the system's):
# sourced by the scripts that build a library from them. Needs $work (a scratch folder)
# and a function log.
#
#   debian_sources_init                       index the deb-src entries of the suites below
#   debian_source_get NAME PINNED SERIES DEST  unpacks NAME into DEST and prints its version:
#                                             PINNED when served, else the newest served
#                                             version matching SERIES (an extended regex);
#                                             fails with a message when none is
#
# A pool file can vanish when a suite moves on (an index may list a version whose files are
# gone), so every candidate is tried in turn. The archive's address and keyring are the
# machine's own (debian-archive.sh).

source "$(dirname "${BASH_SOURCE[0]}")/debian-archive.sh"

debian_source_suites="trixie trixie-backports forky sid"

debian_sources_init() {
  apt_dir=$work/apt
  mkdir -p "$apt_dir/lists/partial"
  local archive
  archive=$(debian_archive_fields 2>&1) || { log "$archive"; return 1; }
  cat >"$apt_dir/debian-src.sources" <<EOF
Types: deb-src
$archive
Suites: $debian_source_suites
Components: main
EOF
  apt_options=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt_dir"
               -o "Dir::State::Lists=$apt_dir/lists" -o Dir::Etc::Parts=/dev/null)
  # As root, apt would hand the download to its own user, who may not reach this folder.
  [ "$(id -u)" -ne 0 ] || apt_options+=(-o APT::Sandbox::User=root)
  apt-get "${apt_options[@]}" -qq update ||
    { log "can't read the source indexes of $debian_source_suites"; return 1; }
}

# The served versions of NAME, newest first.
debian_source_versions() {
  apt-cache "${apt_options[@]}" showsrc "$1" 2>/dev/null |
    awk -v name="$1" '/^Package:/ { p = $2 } /^Version:/ && p == name { print $2 }' |
    sort -u | sort -r -V
}

# Tries PINNED, then the newest of SERIES, downloading each until one is served; leaves it
# unpacked in DEST and prints its version.
debian_source_get() {
  local name=$1 pinned=$2 series=$3 dest=$4 version
  local candidates
  candidates=$( { debian_source_versions "$name" | grep -Fx "$pinned";
                  debian_source_versions "$name" | grep -E "$series" | grep -Fvx "$pinned"; } || true)
  for version in $candidates; do
    local download=$work/download-$name-$version
    mkdir -p "$download"
    if (cd "$download" && apt-get "${apt_options[@]}" -qq source --download-only "$name=$version") \
        >/dev/null 2>&1; then
      rm -rf "$dest"
      dpkg-source --no-check -x "$download"/*.dsc "$dest" >/dev/null
      echo "$version"
      return 0
    fi
    log "$name $version is listed but not served"
  done
  log "no source of $name $pinned (or of its series, $series) is served in $debian_source_suites"
  return 1
}

# What both dependency builds start with. Needs the caller's cache_root, key VERSION_SDL3
# VERSION_IMGUI (prints a cache folder) and finish FOLDER (uses a complete one and exits),
# and the pinned versions (cmake/dependency-versions.sh). Finishes with the pinned versions'
# folder when it is complete (no network); otherwise fetches both sources into $work, sets
# sdl3, imgui (their versions) and prefix (their folder), and finishes when that is complete.
fetch_sdl3_and_imgui() {
  local pinned
  pinned=$(key "$sdl3_version" "$imgui_version")
  [ -f "$pinned/complete" ] && finish "$pinned"
  mkdir -p "$cache_root"
  work=$(mktemp -d "$cache_root/work.XXXXXX")
  trap 'rm -rf "$work"' EXIT
  debian_sources_init
  sdl3=$(debian_source_get libsdl3 "$sdl3_version" "$sdl3_series" "$work/libsdl3")
  imgui=$(debian_source_get imgui "$imgui_version" "$imgui_series" "$work/imgui")
  prefix=$(key "$sdl3" "$imgui")
  [ -f "$prefix/complete" ] && finish "$prefix"
  return 0
}
