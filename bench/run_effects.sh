#!/usr/bin/env bash
# Builds the effects benchmark (with the sample modules and the effect host
# it runs) and runs it.
#   bench/run_effects.sh [rounds]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="${ZINTARA_BUILD_DIR:-$here/build-bench}"

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZINTARA_TESTS=OFF >/dev/null
# Everything: the sample modules are targets of their own.
cmake --build "$build" -j2
QT_QPA_PLATFORM=offscreen "$build/effects_bench" "${1:-5}"
