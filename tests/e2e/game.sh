#!/usr/bin/env bash
# End-to-end test of the game itself in a real window under Xvfb: from the preloader through the
# intro to the name-and-sex screen, a name typed, girls chosen, start tapped, all with xdotool.
# Screenshots of each step go to <build>/e2e/game-*.png for a person to look at; the test checks
# that each tap changed the screen and that the first save reached the player's store.
set -euo pipefail

build="${1:-build}"
game="$build/src/coravelle"
screen="$build/tests/e2e_screen"
out="$build/e2e"

fail() { echo "e2e game: FAILED: $*" >&2; exit 1; }

[ -x "$game" ] || fail "no game at $game (build first)"
[ -x "$screen" ] || fail "no screen tool at $screen (build first)"
for tool in xvfb-run xdotool xwd; do command -v "$tool" >/dev/null || fail "$tool is not installed"; done

if [ "${E2E_INSIDE_XVFB:-}" != 1 ]; then
  E2E_INSIDE_XVFB=1 exec timeout 90 xvfb-run -a -s '-screen 0 1280x800x24' "$0" "$build"
fi

mkdir -p "$out"
data=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$data"' EXIT

shot() {  # shot NAME: the whole screen as <out>/game-NAME.png
  xwd -root -silent > "$data/screen.xwd"
  "$screen" png "$data/screen.xwd" "$out/game-$1.png"
}
after() {  # after BEFORE NAME: waits (10 s at most) for the screen to change from BEFORE, then shoots NAME
  for _ in $(seq 1 50); do
    shot "$2"
    "$screen" differ "$out/game-$1.png" "$out/game-$2.png" && { sleep 0.3; shot "$2"; return 0; }
    kill -0 "$pid" 2>/dev/null || fail "the game ended"
    sleep 0.2
  done
  fail "the screen did not change from $1 to $2"
}
tap() {  # tap X Y, in the window's pixels (the window shows the 1280x800 design at scale 1)
  xdotool mousemove --window "$window" "$1" "$2" click 1
}

SDL_AUDIODRIVER=dummy "$game" --data-dir "$data/save" --screen 1280x800 --dpi 160 2> "$data/log" &
pid=$!
window=$(timeout 20 xdotool search --sync --name '^Coravelle$' | head -n 1) || fail "the window did not appear"
[ -n "$window" ] || fail "the window did not appear"

sleep 1.5
shot preloader          # it animates, so the intro is awaited by time: 4.5 s from the start
sleep 5
shot intro
"$screen" differ "$out/game-preloader.png" "$out/game-intro.png" || fail "no intro after the preloader"

tap 640 540             # PLAY
after intro name-and-sex

xdotool type --delay 60 "Robin 7"  # the name field has the focus as its screen shows
after name-and-sex typed
tap 810 480             # flirt with girls
after typed chosen

tap 640 725             # START DATING
after chosen after-start

store="$data/save/coravelle_2.json"
[ -s "$store" ] || fail "no main store at $store"
grep -Eq '"playerName": ?"Robin "' "$store" || fail "the name typed did not reach the store: $(cat "$store")"
grep -Eq '"gender": ?2' "$store" || fail "the choice of girls did not reach the store: $(cat "$store")"
grep -Eq '"previouslyViewed": ?true' "$store" || fail "no first save in the store: $(cat "$store")"

kill "$pid"
wait "$pid" 2>/dev/null || true
[ ! -s "$data/log" ] || fail "a normal run printed: $(cat "$data/log")"
echo "e2e game: passed; screenshots at $out/game-*.png"
