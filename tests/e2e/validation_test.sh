#!/usr/bin/env bash
# Runs the window test with the Khronos validation layer and fails on any validation message.
# Installs vulkan-validationlayers when missing (not needed by the regular tests).
# Usage: tests/e2e/validation_test.sh BUILD_DIR
set -uo pipefail
here=$(dirname "$0")
build=${1:-build}
if ! dpkg-query -W -f='${Status}' vulkan-validationlayers 2>/dev/null | grep -q 'install ok installed'; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
    vulkan-validationlayers >/dev/null || { echo "FAIL: can't install the validation layer"; exit 1; }
fi
out="$build/validation-out"
rm -rf "$out"
mkdir -p "$out"
export VK_INSTANCE_LAYERS=VK_LAYER_KHRONOS_validation
bash "$here/window_test.sh" "$build/tests/e2e/window_probe" "$build/tests/e2e/x_close_window" "$out"
rc=$?
[ "$rc" -eq 0 ] || { echo "FAIL: window test under validation (exit $rc)"; exit 1; }
# The layer writes its reports to the program's standard output or error.
if grep -Eh 'Validation (Error|Warning)|VUID-' "$out"/window_probe.out "$out"/window_probe.err; then
  echo "FAIL: validation messages above"
  exit 1
fi
echo "PASS: no validation messages"
