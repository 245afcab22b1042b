# shellcheck shell=bash
# The set-up both game walks share, sourced after they set E2E_NAME (the walk's name in its
# messages), E2E_PREFIX (the start of its screenshots' names) and E2E_SETTLE (seconds a changed
# screen is given to settle before its screenshot): the build's game and screen tool, the tools
# it needs, the restart under Xvfb, a fresh data folder, and the helpers shot, after and tap.
# Call start_game once the helpers are in place; it sets pid and window.

build="${1:-build}"
game="$build/src/coravelle"
screen="$build/tests/e2e_screen"
out="$build/e2e"

fail() { echo "e2e $E2E_NAME: FAILED: $*" >&2; exit 1; }

[ -x "$game" ] || fail "no game at $game (build first)"
[ -x "$screen" ] || fail "no screen tool at $screen (build first)"
for tool in xvfb-run xdotool xwd; do command -v "$tool" >/dev/null || fail "$tool is not installed"; done

if [ "${E2E_INSIDE_XVFB:-}" != 1 ]; then
  E2E_INSIDE_XVFB=1 exec timeout 150 xvfb-run -a -s '-screen 0 1280x800x24' "$0" "$build"
fi

mkdir -p "$out"
data=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$data"' EXIT

shot() {  # shot NAME: the whole screen as <out>/<prefix>-NAME.png
  xwd -root -silent > "$data/screen.xwd"
  "$screen" png "$data/screen.xwd" "$out/$E2E_PREFIX-$1.png"
}
after() {  # after BEFORE NAME: waits (10 s at most) for the screen to change from BEFORE, then shoots NAME
  for _ in $(seq 1 50); do
    shot "$2"
    "$screen" differ "$out/$E2E_PREFIX-$1.png" "$out/$E2E_PREFIX-$2.png" && { sleep "$E2E_SETTLE"; shot "$2"; return 0; }
    kill -0 "$pid" 2>/dev/null || fail "the game ended"
    sleep 0.2
  done
  fail "the screen did not change from $1 to $2"
}
tap() {  # tap X Y, in the window's pixels (the window shows the 1280x800 design at scale 1)
  xdotool mousemove --window "$window" "$1" "$2" click 1
}

start_game() {  # the game in its window, on the fresh data folder, without sound; its errors in $data/log
  SDL_AUDIODRIVER=dummy "$game" --data-dir "$data/save" --screen 1280x800 --dpi 160 2> "$data/log" &
  pid=$!
  window=$(timeout 20 xdotool search --sync --name '^Coravelle$' | head -n 1) || fail "the window did not appear"
  [ -n "$window" ] || fail "the window did not appear"
}
