#!/usr/bin/env bash
# The game's figures in a real window under Xvfb, next to a bare SDL window with one line of text
# (coravelle_bare_window) on the same renderer, in interleaved runs, as medians:
#   - first frame: from just before the program is started to its own window showing more than
#     one colour (polled every 10 ms);
#   - peak memory (VmHWM): the bare window after its first frame, the game once the intro shows;
#   - CPU over 5 s of the still intro with its music playing (SDL's dummy audio driver still
#     mixes it), and the longest turn of the event loop after the first frame (--verbose logs
#     every turn longer than one frame), which covers the change from the preloader to the intro.
# FIGURES_RUNS sets the number of runs (default 9); FIGURES_RENDER=opengl measures the GL path
# (SDL_RENDER_DRIVER=opengl for both programs). Run by `make bench`.
set -euo pipefail

build="${1:-build}"
game="$build/src/coravelle"
bare="$build/tests/bench/coravelle_bare_window"
screen="$build/tests/e2e_screen"
[ -x "$game" ] && [ -x "$bare" ] && [ -x "$screen" ] || { echo "build first" >&2; exit 1; }
runs="${FIGURES_RUNS:-9}"

if [ "${FIGURES_INSIDE_XVFB:-}" != 1 ]; then
  FIGURES_INSIDE_XVFB=1 exec timeout $((60 + runs * 40)) xvfb-run -a -s '-screen 0 1280x800x24' "$0" "$build"
fi

export SDL_AUDIODRIVER=dummy
if [ -n "${FIGURES_RENDER:-}" ]; then export SDL_RENDER_DRIVER="$FIGURES_RENDER"; fi
data=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$data"' EXIT
ticks=$(getconf CLK_TCK)
cpu() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }  # user + system, in clock ticks
peak() { awk '/VmHWM/ { print int($2 / 1024) }' "/proc/$pid/status"; }

# Starts a program in the background and sets `pid` and `first` (ms to its own window drawn).
launch() {
  local start window
  start=$(date +%s%N)
  "$@" 2>"$data/log" &
  pid=$!
  window=
  until [ -n "$window" ]; do
    kill -0 "$pid" 2>/dev/null || { echo "$1 ended" >&2; cat "$data/log" >&2; exit 1; }
    window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -1 || true)
    [ -n "$window" ] || sleep 0.005
  done
  until xwd -id "$window" -silent > "$data/window.xwd" 2>/dev/null && "$screen" drawn "$data/window.xwd"; do
    kill -0 "$pid" 2>/dev/null || { echo "$1 ended" >&2; exit 1; }
    (( ($(date +%s%N) - start) < 20000000000 )) || { echo "$1 drew nothing in 20 s" >&2; exit 1; }
    sleep 0.01
  done
  first=$(( ($(date +%s%N) - start) / 1000000 ))
}

stop() {
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: > "$data/bare_first"; : > "$data/bare_peak"; : > "$data/game_first"; : > "$data/game_peak"
: > "$data/game_cpu"; : > "$data/game_turn"
for ((i = 1; i <= runs; i++)); do
  launch "$bare"
  sleep 0.3
  echo "$first" >> "$data/bare_first"
  peak >> "$data/bare_peak"
  stop

  rm -rf "$data/save"
  launch "$game" --data-dir "$data/save" --screen 1280x800 --dpi 160 --verbose
  echo "$first" >> "$data/game_first"
  sleep 6  # the preloader's 4.5 s, then the intro with its music
  peak >> "$data/game_peak"
  before=$(cpu)
  sleep 5
  after=$(cpu)
  echo "$(( (after - before) * 1000 / ticks ))" >> "$data/game_cpu"
  { grep -o 'a turn took [0-9]*' "$data/log" | awk '{ print $4 }' || true; echo 0; } | sort -n | tail -1 >> "$data/game_turn"
  [ "$i" = 1 ] && renderer=$(grep -o 'drawing with the .*' "$data/log" || echo "(no renderer line)")
  stop
done

bare_first=$(median < "$data/bare_first")
game_first=$(median < "$data/game_first")
echo "renderer: ${renderer#drawing with the }; $runs interleaved runs, medians"
echo "first frame: bare window ${bare_first} ms, game ${game_first} ms ($(awk -v g="$game_first" -v b="$bare_first" 'BEGIN { printf "%.2f", g / b }')x)"
echo "peak memory: bare window $(median < "$data/bare_peak") MB, game at the intro $(median < "$data/game_peak") MB"
echo "longest turn after the first frame (the preloader to the intro among them): $(median < "$data/game_turn") ms (0: none over one frame)"
awk -v t="$(median < "$data/game_cpu")" 'BEGIN { printf "CPU over 5 s of the still intro with music: %.0f ms (%.1f %% of one core)\n", t, t / 50 }'
