#!/usr/bin/env bash
# End-to-end test: the fixture program in a real window under Xvfb, clicked with xdotool; the
# screenshot it saves must show the button's clicked look. Called by `make e2e` with the build
# folder as $1. Leaves the screenshot at <build>/e2e/fixture.png.
set -euo pipefail

build="${1:-build}"
app="$build/tests/e2e_fixture_app"
out="$build/e2e/fixture.png"
# The toggle button's centre on the 1280x800 window (the fixture screen is shown 4x).
click_x=240
click_y=560

fail() { echo "e2e: FAILED: $*" >&2; exit 1; }

[ -x "$app" ] || fail "no fixture program at $app (build first)"
command -v xvfb-run >/dev/null || fail "xvfb-run is not installed"
command -v xdotool >/dev/null || fail "xdotool is not installed"
mkdir -p "$build/e2e"
rm -f "$out"

if [ "${E2E_INSIDE_XVFB:-}" != 1 ]; then
  E2E_INSIDE_XVFB=1 exec timeout 60 xvfb-run -a -s '-screen 0 1280x800x24' "$0" "$build"
fi

SDL_AUDIODRIVER=dummy "$app" --out "$out" --timeout-seconds 40 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

window=$(timeout 20 xdotool search --sync --name 'Coravelle e2e' | head -n 1) || fail "the window did not appear"
[ -n "$window" ] || fail "the window did not appear"
sleep 0.5  # let the first frame come up before the click
xdotool mousemove --window "$window" "$click_x" "$click_y" click 1

for _ in $(seq 1 100); do
  [ -s "$out" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
status=0
wait "$pid" || status=$?
trap - EXIT
[ "$status" -eq 0 ] || fail "the fixture program ended with status $status"
[ -s "$out" ] || fail "no screenshot at $out"

# The clicked button is red ("off"); around it is the screen's blue art; the title text has ink.
"$app" --check "$out" "$click_x" "$click_y" cc2233 || fail "the button does not show its clicked look"
"$app" --check "$out" 640 400 3366cc || fail "the screen's art is missing"
echo "e2e: passed; screenshot at $out"
