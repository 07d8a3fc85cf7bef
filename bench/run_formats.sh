#!/usr/bin/env bash
# Builds and runs the picture-kinds benchmark with its peer side by side:
# vips writes the inputs and vipsthumbnail is the peer (libvips-tools).
# Run as root to have a missing peer installed.
#   bench/run_formats.sh [rounds] [kind]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="${ZINTARA_BUILD_DIR:-$here/build-bench}"

. "$here/bench/peers.sh"
install_peers libvips-tools

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZINTARA_TESTS=OFF >/dev/null
cmake --build "$build" --target formats_bench -j2
QT_QPA_PLATFORM=offscreen "$build/formats_bench" "${1:-5}" ${2:+"$2"}
