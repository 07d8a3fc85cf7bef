#!/usr/bin/env bash
# Builds and runs the list painting benchmarks: painting and the preview
# pane offscreen (with djpeg, libjpeg-turbo-progs, as the pane's peer), and
# scrolling a long list on an X server of its own. Run as root to have
# missing peers installed.
#   bench/run_list.sh [rounds]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="${ZINTARA_BUILD_DIR:-$here/build-bench}"

. "$here/bench/peers.sh"
install_peers libjpeg-turbo-progs xvfb xauth

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZINTARA_TESTS=OFF >/dev/null
cmake --build "$build" --target list_paint_bench list_scroll_bench -j2
"$build/list_paint_bench" "${1:-5}"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" "$build/list_scroll_bench"
