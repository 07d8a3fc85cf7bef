#!/usr/bin/env bash
# Writes seed pictures for fuzz_bmp_reader and fuzz_jpeg_header:
#   tests/fuzz/graphics_seeds.sh <folder>   (makes <folder>/bmp and <folder>/jpeg)
# Needs ImageMagick's convert and libjpeg-turbo's cjpeg.
set -euo pipefail
out=${1:?seed folder}
mkdir -p "$out/bmp" "$out/jpeg"
convert=/usr/bin/convert
src="$out/src.ppm"
"$convert" -size 13x7 gradient:red-blue -depth 8 "$src"
i=0
# bmp FORMAT OPTIONS...: one seed in that BMP flavour.
bmp() {
  local format=$1
  shift
  "$convert" "$src" "$@" "$format:$out/bmp/$i.bmp"
  i=$((i + 1))
}
bmp BMP3 -type bilevel
bmp BMP3 -colors 16 -type palette
bmp BMP3 -colors 200 -type palette
bmp BMP3 -colors 16 -type palette -compress RLE
bmp BMP3 -colors 200 -type palette -compress RLE
bmp BMP3 -define bmp:subtype=RGB555
bmp BMP -define bmp:subtype=RGB565
bmp BMP3 -type truecolor
bmp BMP -type truecolormatte -alpha on
bmp BMP2 -type truecolor
cjpeg -quality 90 "$src" > "$out/jpeg/baseline.jpg"
cjpeg -quality 50 -progressive "$src" > "$out/jpeg/progressive.jpg"
cjpeg -grayscale "$src" > "$out/jpeg/gray.jpg"
cjpeg -sample 1x1 -restart 1 "$src" > "$out/jpeg/restart.jpg"
cjpeg -arithmetic "$src" > "$out/jpeg/arithmetic.jpg" 2>/dev/null || true
rm -f "$src"
