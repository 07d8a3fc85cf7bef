#!/usr/bin/env bash
# Builds the remote-control benchmark and runs it on an X server and a
# session bus of its own (1920 x 1080, -noreset so that the root's
# background survives each setter), side by side with xwallpaper.
# Run as root to have missing peers installed.
#   bench/run_control.sh [rounds]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="${ZINTARA_BUILD_DIR:-$here/build-bench}"

. "$here/bench/peers.sh"
install_peers xwallpaper xvfb xauth dbus

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZINTARA_TESTS=OFF >/dev/null
cmake --build "$build" --target control_bench zintara -j2
xvfb-run -a -s "-noreset -screen 0 1920x1080x24" dbus-run-session -- "$build/control_bench" "${1:-5}"
