#!/usr/bin/env bash
# Builds the start-up benchmark and runs it on an X server of its own.
# Run as root to have a missing X server installed.
#   bench/run_startup.sh [rounds] [rows]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="${ZINTARA_BUILD_DIR:-$here/build-bench}"

. "$here/bench/peers.sh"
install_peers xvfb xauth

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZINTARA_TESTS=OFF >/dev/null
cmake --build "$build" --target startup_bench -j2
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-noreset -screen 0 1920x1080x24" "$build/startup_bench" "${1:-5}" "${2:-100000}"
