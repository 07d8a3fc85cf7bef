#!/usr/bin/env bash
# Builds and runs the benchmark of loading a large picture at the size the
# pane and the thumbnails show it, against the whole frame decoded first.
#   bench/run_shown_picture.sh [rounds]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="${ZINTARA_BUILD_DIR:-$here/build-bench}"

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZINTARA_TESTS=OFF >/dev/null
cmake --build "$build" --target shown_picture_bench -j2
"$build/shown_picture_bench" "${1:-3}"
