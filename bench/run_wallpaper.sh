#!/usr/bin/env bash
# Builds the wallpaper benchmark and runs it on an X server of its own
# (1920 x 1080, -noreset so that the root's background survives each
# setter), side by side with feh, hsetroot, xwallpaper and djpeg; and a
# picture each on two monitors against two one-monitor changes.
# Run as root to have missing peers installed.
#   bench/run_wallpaper.sh [rounds]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="${ZINTARA_BUILD_DIR:-$here/build-bench}"

. "$here/bench/peers.sh"
install_peers libjpeg-turbo-progs feh hsetroot xwallpaper xvfb xauth

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZINTARA_TESTS=OFF >/dev/null
cmake --build "$build" --target wallpaper_bench zintara -j2
xvfb-run -a -s "-noreset -screen 0 1920x1080x24" "$build/wallpaper_bench" "${1:-5}"
