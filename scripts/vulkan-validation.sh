#!/usr/bin/env bash
# Runs every window test (tests named e2e*) with the Khronos validation layer and fails on any
# validation message in the programs' output. Installs vulkan-validationlayers when missing
# (the regular tests do not need it).
# Usage: scripts/vulkan-validation.sh [BUILD_DIR]   (after a build; default build)
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
if ! dpkg-query -W -f='${Status}' vulkan-validationlayers 2>/dev/null | grep -q 'install ok installed'; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
    vulkan-validationlayers >/dev/null || { echo "FAIL: can't install the validation layer"; exit 1; }
fi
out="$build/tests/e2e/e2e-out"
rm -rf "$out"
# The layer writes its reports to the program's standard output, which the tests keep there.
VK_INSTANCE_LAYERS=VK_LAYER_KHRONOS_validation ctest --test-dir "$build" -R '^e2e' -j4 \
  --output-on-failure || { echo "FAIL: window tests under validation"; exit 1; }
if grep -rE 'Validation (Error|Warning)|VUID-' "$out" --include='*.out' --include='*.err'; then
  echo "FAIL: validation messages above"
  exit 1
fi
echo "PASS: no validation messages in $(find "$out" -name '*.out' | wc -l) program runs"
