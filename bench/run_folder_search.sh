#!/usr/bin/env bash
# Builds the folder search benchmark and runs it: the search in name order
# against a bare walk of the same entries, and the bounded look below.
#   bench/run_folder_search.sh [rounds] [entries]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="${ZINTARA_BUILD_DIR:-$here/build-bench}"

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZINTARA_TESTS=OFF >/dev/null
cmake --build "$build" --target folder_search_bench -j8
"$build/folder_search_bench" "${1:-5}" "${2:-20000}"
