#!/usr/bin/env bash
# Builds and runs the full preview's benchmark: its load of a large picture
# against a whole-frame load and resize of the same picture.
#   bench/run_preview.sh [rounds]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="${ZINTARA_BUILD_DIR:-$here/build-bench}"

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZINTARA_TESTS=OFF >/dev/null
cmake --build "$build" --target preview_bench -j2
"$build/preview_bench" "${1:-3}"
