#!/usr/bin/env bash
# Builds and runs the benchmark of a wallpaper composition beside the
# thumbnail workers against the same composition alone.
#   bench/run_composition.sh [rounds]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="${ZINTARA_BUILD_DIR:-$here/build-bench}"

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZINTARA_TESTS=OFF >/dev/null
cmake --build "$build" --target composition_beside_thumbnails_bench -j2
"$build/composition_beside_thumbnails_bench" "${1:-5}"
