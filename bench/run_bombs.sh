#!/usr/bin/env bash
# Runs each picture bomb that bench/bomb_pictures.cpp writes (small files
# claiming vast pictures, chunks or working memory) as "zintara -2", for a
# user of its own whose list holds that one picture, with auto fit on and
# off, under /usr/bin/time -v on an X server of its own. Prints each run's
# peak against the picture budget and the time to its end: to the refusal's
# box, or to the wallpaper set when the picture loads (a row reader may
# shrink a picture larger than the budget without holding it). Goal: no peak
# above the budget plus 256 MB, no refusal slower than 1 s. A small picture
# set the same way is the floor the times are measured against.
# Run as root to have missing tools installed.
#   bench/run_bombs.sh [folder for the pictures]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="${ZINTARA_BUILD_DIR:-$here/build-bench}"

if [ "${1:-}" = "--inside" ]; then
  shift
  pictures=$1
  budget_mb=$2
  out=$(mktemp -d)
  trap 'rm -rf "$out"' EXIT

  # One "-2": prints "<seconds> <peak MB> <status> <ended by>".
  run_one() {
    local picture=$1 fit=$2 home
    home=$(mktemp -d "$out/home.XXXX")
    mkdir -m 700 "$home/run"
    "$build/bomb_pictures" user "$home" "$picture" "$fit"
    local start end timer zintara box ended=exit
    start=$(date +%s.%N)
    env -u XDG_CURRENT_DESKTOP -u XDG_SESSION_TYPE -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS \
      -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME \
      HOME="$home" XDG_RUNTIME_DIR="$home/run" QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 \
      /usr/bin/time -v -o "$home/time.txt" "$build/zintara" -2 >"$home/out.txt" 2>&1 &
    timer=$!
    zintara=""
    while kill -0 "$timer" 2>/dev/null; do
      [ -n "$zintara" ] || zintara=$(pgrep -P "$timer" || true)
      # The refusal's box: a window of the program's own.
      if [ -n "$zintara" ] &&
        box=$(xdotool search --onlyvisible --pid "$zintara" 2>/dev/null | head -1) &&
        [ -n "$box" ]; then
        ended=box
        break
      fi
      sleep 0.02
    done
    end=$(date +%s.%N)
    if [ "$ended" = box ]; then
      # Answered as a user would; a box still there after 5 s is killed.
      xdotool windowfocus --sync "$box" key --clearmodifiers Return 2>/dev/null || true
      for _ in $(seq 50); do kill -0 "$zintara" 2>/dev/null || break; sleep 0.1; done
      kill -KILL "$zintara" 2>/dev/null || true
    fi
    local status=0
    wait "$timer" || status=$?
    local peak_kb
    peak_kb=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$home/time.txt")
    local reason
    reason=$(grep -m1 -o 'Picture refused: .*' "$home/out.txt" || true)
    printf '%s %s %s %s %s\n' "$(echo "$end - $start" | bc)" "$((peak_kb / 1024))" "$status" \
      "$ended" "${reason:--}"
  }

  floor_picture="$here/tests/fixtures/pictures/png-rgb.png"
  read -r floor_s floor_mb _ <<<"$(run_one "$floor_picture" 1)"
  printf 'budget %d MB; goal: peak <= %d MB, a refusal within 1 s\n' "$budget_mb" \
    "$((budget_mb + 256))"
  printf 'floor (a 10 x 6 PNG set as the wallpaper): %.2f s, peak %d MB\n\n' "$floor_s" "$floor_mb"
  printf '%-32s %-4s %-7s %7s %6s %8s %7s %6s  %s\n' picture fit ended seconds "x floor" "peak MB" \
    "/budget" goal reason
  failed=0
  for picture in "$pictures"/*; do
    for fit in 1 0; do
      read -r seconds peak status ended reason <<<"$(run_one "$picture" "$fit")"
      verdict=ok
      [ "$peak" -le $((budget_mb + 256)) ] || verdict=PEAK
      if [ "$ended" = box ] && [ "$(echo "$seconds > 1" | bc)" = 1 ]; then verdict=SLOW; fi
      [ "$ended" = exit ] && [ "$status" != 0 ] && ended="exit$status"
      [ "$ended" = exit ] && ended=set
      [ "$verdict" = ok ] || failed=$((failed + 1))
      printf '%-32s %-4s %-7s %7.2f %7.1f %8d %7.2f %6s  %s\n' "$(basename "$picture")" \
        "$([ "$fit" = 1 ] && echo on || echo off)" "$ended" "$seconds" \
        "$(echo "$seconds / $floor_s" | bc -l)" "$peak" "$(echo "$peak / $budget_mb" | bc -l)" \
        "$verdict" "$reason"
    done
  done
  echo
  echo "runs past the goal: $failed"
  exit 0
fi

. "$here/bench/peers.sh"
install_peers xvfb xauth xdotool time bc procps

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZINTARA_TESTS=OFF >/dev/null
cmake --build "$build" --target zintara bomb_pictures -j2
pictures="${1:-$build/bombs}"
"$build/bomb_pictures" make "$pictures"
# As the program reckons it: a quarter of the memory, at most 1 GiB.
budget_mb=$(awk '/MemTotal/ {mb = int($2 / 1024 / 4); print (mb < 1024 ? mb : 1024)}' /proc/meminfo)
[ -z "${ZINTARA_PICTURE_BUDGET_MB:-}" ] || budget_mb=$ZINTARA_PICTURE_BUDGET_MB
xvfb-run -a -s "-screen 0 1920x1080x24" "$0" --inside "$pictures" "$budget_mb"
