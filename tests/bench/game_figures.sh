#!/usr/bin/env bash
# The game's figures in a real window under Xvfb: time from process start to the first drawn
# frame on screen, peak memory once the intro shows, and CPU used over 10 s of the still intro
# with its music playing (SDL's dummy audio driver still mixes the music). Run by `make bench`.
set -euo pipefail

build="${1:-build}"
game="$build/src/coravelle"
screen="$build/tests/e2e_screen"
[ -x "$game" ] && [ -x "$screen" ] || { echo "build first" >&2; exit 1; }

if [ "${FIGURES_INSIDE_XVFB:-}" != 1 ]; then
  FIGURES_INSIDE_XVFB=1 exec timeout 120 xvfb-run -a -s '-screen 0 1280x800x24' "$0" "$build"
fi

data=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$data"' EXIT
ticks=$(getconf CLK_TCK)
cpu() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }  # user + system, in clock ticks

start=$(date +%s%N)
SDL_AUDIODRIVER=dummy "$game" --data-dir "$data/save" --screen 1280x800 --dpi 160 2>/dev/null &
pid=$!
until xwd -root -silent > "$data/screen.xwd" 2>/dev/null && "$screen" drawn "$data/screen.xwd"; do
  kill -0 "$pid" || { echo "the game ended" >&2; exit 1; }
  sleep 0.01
done
first=$(( ($(date +%s%N) - start) / 1000000 ))

sleep 6  # the preloader's 4.5 s, then the intro with its music
peak=$(awk '/VmHWM/ { print $2 }' "/proc/$pid/status")
before=$(cpu)
sleep 10
after=$(cpu)

echo "first frame on screen: ${first} ms after the process started (polled every 10 ms)"
echo "peak memory at the intro: $(( peak / 1024 )) MB"
awk -v t="$(( after - before ))" -v hz="$ticks" \
  'BEGIN { printf "CPU over 10 s of the still intro: %.0f ms (%.1f %% of one core)\n", t * 1000 / hz, t * 10 / hz }'
