#!/usr/bin/env bash
# Builds the adding benchmark and runs it beside ImageMagick's identify, on
# an X server of its own when Xvfb is there (offscreen otherwise), so that
# the dialogs' repainting costs what it costs on a desktop.
# Run as root to have missing peers installed.
#   bench/run_adding.sh [rounds] [pictures]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="${ZINTARA_BUILD_DIR:-$here/build-bench}"

. "$here/bench/peers.sh"
install_peers imagemagick xvfb xauth

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZINTARA_TESTS=OFF >/dev/null
cmake --build "$build" --target adding_bench -j2
if command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1920x1080x24" "$build/adding_bench" "${1:-3}" "${2:-2000}"
else
  QT_QPA_PLATFORM=offscreen "$build/adding_bench" "${1:-3}" "${2:-2000}"
fi
