#!/usr/bin/env bash
# Builds and runs the picture benchmark with its peers side by side:
# djpeg (libjpeg-turbo-progs), vips (libvips-tools), ImageMagick's convert.
# Run as root to have missing peers installed.
#   bench/run_graphics.sh [rounds]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="${ZINTARA_BUILD_DIR:-$here/build-bench}"

. "$here/bench/peers.sh"
install_peers libjpeg-turbo-progs libvips-tools imagemagick

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZINTARA_TESTS=OFF >/dev/null
cmake --build "$build" --target graphics_picture_bench -j2
# The peers find /usr/bin first; a convert elsewhere on PATH may be a stand-in.
"$build/graphics_picture_bench" "${1:-5}"
