#!/usr/bin/env bash
# Builds one libFuzzer target (clang with the address and undefined-behaviour sanitizers,
# in its own build folder) and runs it for the given number of seconds on its seeds in
# fuzz/corpus/<target>/ (the settings-text editor's: tests/vyr/core/data/config_corpus/), and
# on those fuzz/<target>_seeds.py writes (seeds made from files of the system, such as its
# fonts) into <build>/seeds/<target>/. New inputs go to <build>/corpus/<target>/, crashes to
# <build>/artifacts/. Inputs grow up to FUZZ_MAX_LEN bytes (300000).
#   scripts/fuzz.sh launcher_config_fuzz 60
set -euo pipefail
cd "$(dirname "$0")/.."

usage="usage: scripts/fuzz.sh <target> <seconds>"
target=${1:?$usage}
seconds=${2:?$usage}
build=${FUZZ_BUILD_DIR:-build-fuzz}

scripts/build-deps.sh >/dev/null
# -O1 with line tables only, as libFuzzer is meant to be built: quick to build, and a
# crash's stack still names files and lines.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="-O1 -g1" \
  -DCMAKE_CXX_COMPILER=clang++ -DLAUNCHER_FUZZ=ON >/dev/null
cmake --build "$build" --target "$target"

mkdir -p "$build/corpus/$target" "$build/artifacts"
# Inputs up to 300 KB: deep nesting spread over many lines needs a few hundred kilobytes.
options=(-max_total_time="$seconds" -max_len="${FUZZ_MAX_LEN:-300000}"
         -artifact_prefix="$build/artifacts/$target-")
[ -f "fuzz/$target.dict" ] && options+=(-dict="fuzz/$target.dict")
corpora=("$build/corpus/$target")
[ -d "fuzz/corpus/$target" ] && corpora+=("fuzz/corpus/$target")
# The settings-text editor's seeds are its tests' corpus, read from where the tests keep it.
[ "$target" = edit_config_text_fuzz ] && corpora+=(tests/vyr/core/data/config_corpus)
if [ -f "fuzz/${target}_seeds.py" ]; then
  python3 "fuzz/${target}_seeds.py" "$build/seeds/$target"
  corpora+=("$build/seeds/$target")
fi
exec "$build/fuzz/$target" "${options[@]}" "${corpora[@]}"
