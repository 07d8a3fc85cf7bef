#!/usr/bin/env bash
# Builds the list editing benchmark and runs it on an X server of its own
# when Xvfb is there (offscreen otherwise), so that the list view shown for
# the event-loop stall is a real one.
#   bench/run_editing.sh
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="${ZINTARA_BUILD_DIR:-$here/build-bench}"

. "$here/bench/peers.sh"
install_peers xvfb xauth

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZINTARA_TESTS=OFF >/dev/null
cmake --build "$build" --target editing_bench -j2
if command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1920x1080x24" "$build/editing_bench"
else
  QT_QPA_PLATFORM=offscreen "$build/editing_bench"
fi
