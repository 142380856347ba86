#!/usr/bin/env bash
# Fetches the lavapipe Vulkan driver that Direct3D 12 under Wine needs, into a cache folder
# keyed by its version; nothing is installed into the system, whose own Mesa stays.
#
# Wine 8 draws Direct3D 12 through vkd3d 1.6, which binds textures only on a Vulkan driver
# with VK_EXT_descriptor_indexing. Debian 12's lavapipe (Mesa 22.3) lacks it; the one of its
# backports suite (Mesa 25) has it and links Debian 12's own libLLVM-15. Its packages are
# fetched with apt-get download through a private apt state that lists only that suite, and
# unpacked with dpkg-deb:
#
#   $WINE_LAVAPIPE_DIR/mesa<v>/
#     root/                 the unpacked packages (mesa-vulkan-drivers, libdrm2, libdrm-amdgpu1)
#     lvp_icd.json          the driver's manifest with the absolute path of libvulkan_lvp.so
#     env.sh                VK_ICD_FILENAMES and LD_LIBRARY_PATH for a shell to source
#
# A complete folder is reused. Prints the folder's path on its last line.
# Usage: scripts/fetch-wine-lavapipe.sh   (WINE_LAVAPIPE_DIR defaults to build-wine-lavapipe)
# Then, for Wine:  source "$(scripts/fetch-wine-lavapipe.sh | tail -n 1)/env.sh"
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cache_root=${WINE_LAVAPIPE_DIR:-$root/build-wine-lavapipe}

mesa_version=25.0.7-2~bpo12+1
drm_version=2.4.123-1~bpo12+1
suite=bookworm-backports
prefix=$cache_root/mesa$mesa_version
libdir=usr/lib/x86_64-linux-gnu

log() { echo "wine-lavapipe: $*" >&2; }

if [ -f "$prefix/complete" ]; then
  echo "$prefix"
  exit 0
fi

log "fetching Mesa $mesa_version's lavapipe into $prefix"
mkdir -p "$cache_root"
rm -rf "$prefix"
work=$(mktemp -d "$cache_root/work.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The machine's own Debian archive (its address and keyring), with the backports suite.
source "$root/scripts/debian-archive.sh"
apt_dir=$work/apt
mkdir -p "$apt_dir/lists/partial" "$work/debs"
archive=$(debian_archive_fields 2>&1) || { log "$archive"; exit 1; }
cat >"$apt_dir/backports.sources" <<EOF
Types: deb
$archive
Suites: $suite
Components: main
EOF
apt_options=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt_dir"
             -o "Dir::State::Lists=$apt_dir/lists" -o Dir::Etc::Parts=/dev/null)
# As root, apt would hand the download to its own user, who may not reach this folder.
[ "$(id -u)" -ne 0 ] || apt_options+=(-o APT::Sandbox::User=root)
apt-get "${apt_options[@]}" -qq update
(cd "$work/debs" && apt-get "${apt_options[@]}" -qq download "mesa-vulkan-drivers=$mesa_version" \
  "libdrm2=$drm_version" "libdrm-amdgpu1=$drm_version") >"$work/download.log" 2>&1 ||
  { cat "$work/download.log" >&2; log "apt-get download from $suite failed"; exit 1; }

mkdir -p "$work/root"
for deb in "$work"/debs/*.deb; do
  dpkg-deb -x "$deb" "$work/root"
done
driver=$prefix/root/$libdir/libvulkan_lvp.so
[ -f "$work/root/$libdir/libvulkan_lvp.so" ] || { log "no libvulkan_lvp.so in the packages"; exit 1; }
mkdir -p "$prefix"
mv "$work/root" "$prefix/root"
sed "s|\"library_path\": *\"[^\"]*\"|\"library_path\": \"$driver\"|" \
  "$prefix/root/usr/share/vulkan/icd.d/lvp_icd.json" >"$prefix/lvp_icd.json"
grep -qF "\"$driver\"" "$prefix/lvp_icd.json" || { log "lvp_icd.json has no library_path"; exit 1; }
cat >"$prefix/env.sh" <<EOF
# Mesa $mesa_version's lavapipe for the Vulkan loader (Wine passes both on to its own).
export VK_ICD_FILENAMES="$prefix/lvp_icd.json"
export LD_LIBRARY_PATH="$prefix/root/$libdir\${LD_LIBRARY_PATH:+:\$LD_LIBRARY_PATH}"
EOF
touch "$prefix/complete"
log "done"
echo "$prefix"
