#!/usr/bin/env bash
# Builds and runs the picture benchmark with its peers side by side:
# djpeg (libjpeg-turbo-progs), vips (libvips-tools), ImageMagick's convert.
# Run as root to have missing peers installed.
#   bench/run_graphics.sh [rounds]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="${ZINTARA_BUILD_DIR:-$here/build-bench}"

peers=(libjpeg-turbo-progs libvips-tools imagemagick)
missing=()
for p in "${peers[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "Peers missing (their lines will say so): ${missing[*]}" >&2
  fi
fi

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZINTARA_TESTS=OFF >/dev/null
cmake --build "$build" --target graphics_picture_bench -j2
# The peers find /usr/bin first; a convert elsewhere on PATH may be a stand-in.
"$build/graphics_picture_bench" "${1:-5}"
