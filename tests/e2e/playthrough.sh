#!/usr/bin/env bash
# End-to-end playthrough of the game in a real window under Xvfb, driven with xdotool: the first
# start (preloader, intro), a name typed and boys chosen, the options overlay opened and closed on
# the choose-a-date screen, Levi's description and instruction screens, his meet won (on the way
# the pause menu opened and resumed, and the back key's question answered "No"), the level-won
# screen, the chat won, the level-won screen again, the date won and the game-won screen, each end
# screen's full-screen advert closed. The game runs with a fixed seed (the setting random.seed),
# so the plan tool (tests/e2e/plan_tool.cpp) knows which reply button holds the right reply on
# every line. A screenshot of each screen goes to <build>/e2e/playthrough-*.png for a person to
# look at; the test checks that every tap changed the screen and that the main store holds the
# won meet, chat and date.
set -euo pipefail

build="${1:-build}"
game="$build/src/coravelle"
screen="$build/tests/e2e_screen"
plan="$build/tests/e2e_plan"
out="$build/e2e"
seed=20270101

fail() { echo "e2e playthrough: FAILED at ${step:-the start}: $*" >&2; exit 1; }

[ -x "$game" ] || fail "no game at $game (build first)"
[ -x "$screen" ] || fail "no screen tool at $screen (build first)"
[ -x "$plan" ] || fail "no plan tool at $plan (build first)"
for tool in xvfb-run xdotool xwd; do command -v "$tool" >/dev/null || fail "$tool is not installed"; done

if [ "${E2E_INSIDE_XVFB:-}" != 1 ]; then
  # The whole run, Xvfb and the game included, ends after 300 s at the latest.
  E2E_INSIDE_XVFB=1 exec timeout 300 xvfb-run -a -s '-screen 0 1280x800x24' "$0" "$build"
fi

mkdir -p "$out"
rm -f "$out"/playthrough-*.png
tmp=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ]; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
deadline=$((SECONDS + 270))  # inside the outer timeout, so a slow run fails with its step named

# Offline, as in the game tests: the network probe, the settings service and the push server at a
# local port where nothing answers. The seed fixes the reply layouts.
cat > "$tmp/settings.json" <<EOF
{"random": {"seed": $seed},
 "network": {"probeUrl": "http://127.0.0.1:9/"},
 "services": {"settingsHost": "http://127.0.0.1:9"},
 "push": {"serverHost": "http://127.0.0.1:9"}}
EOF
"$plan" "$seed" male 9 1 2 3 > "$tmp/plan" || fail "the plan tool failed"
store="$tmp/save/coravelle_2.json"

alive() {
  kill -0 "$pid" 2>/dev/null || fail "the game ended"
  [ "$SECONDS" -lt "$deadline" ] || fail "out of time"
}
png() { echo "$out/playthrough-$1.png"; }
shot() {  # shot FILE: the whole screen as PNG
  xwd -root -silent > "$tmp/screen.xwd"
  "$screen" png "$tmp/screen.xwd" "$1"
}
last=
settle() {  # settle FILE: shoots until two shots 0.25 s apart agree (10 s at most), keeps that as FILE
  shot "$tmp/a.png"
  for _ in $(seq 1 40); do
    sleep 0.25
    shot "$tmp/b.png"
    if ! "$screen" differ "$tmp/a.png" "$tmp/b.png"; then
      cp "$tmp/b.png" "$1"
      last="$1"
      return 0
    fi
    mv "$tmp/b.png" "$tmp/a.png"
    alive
  done
  fail "the screen did not come to rest for $(basename "$1")"
}
changed() {  # changed FILE [moving]: waits (10 s at most) for the screen to change from the last
             # one kept, then keeps it as FILE, once at rest unless it is a moving one
  for _ in $(seq 1 50); do
    shot "$tmp/c.png"
    if "$screen" differ "$last" "$tmp/c.png"; then
      if [ "${2:-}" = moving ]; then
        cp "$tmp/c.png" "$1"
        last="$1"
      else
        settle "$1"
      fi
      return 0
    fi
    alive
    sleep 0.2
  done
  fail "the screen did not change from $(basename "$last") to $(basename "$1") (a tap that missed, or a wrong reply?)"
}
same() {  # same A B: the two screenshots show the same screen
  "$screen" differ "$1" "$2" && fail "$(basename "$2") does not show the screen of $(basename "$1")"
  return 0
}
tap() {  # tap X Y, in the window's pixels (the window shows the 1280x800 design at scale 1)
  alive
  xdotool mousemove --window "$window" "$1" "$2" click 1
}
windows() { xdotool search --onlyvisible --name '.*' 2>/dev/null | sort; }
question() {  # question KEY FILE: Escape brings the game's native question; shot as FILE, answered by KEY
  local before box
  before=$(windows)
  xdotool mousemove --window "$window" 640 400
  xdotool key --clearmodifiers Escape
  for _ in $(seq 1 50); do
    box=$(comm -13 <(echo "$before") <(windows) | head -n 1)
    [ -n "$box" ] && break
    alive
    sleep 0.1
  done
  [ -n "$box" ] || fail "no question came for the back key"
  sleep 0.5  # the box draws itself once mapped; nothing of it can be polled
  shot "$1"
  xdotool windowfocus --sync "$box" 2>/dev/null || true
  xdotool mousemove --window "$box" 10 10
  xdotool key --clearmodifiers "$2"
  for _ in $(seq 1 50); do
    if ! windows | grep -qx "$box"; then
      # Without a window manager nobody hands the focus back; the game hid its banner when the
      # box took the focus and shows it again when it has the focus back, as on the phone.
      xdotool windowfocus --sync "$window" 2>/dev/null || true
      return 0
    fi
    sleep 0.1
  done
  fail "the question did not close on $2"
}
stored() { tr -d ' \n' < "$store" 2>/dev/null || true; }
holds() {  # holds PATTERN: the main store, blanks taken out, matches the extended regular expression
  local data
  data=$(stored)
  grep -Eq "$1" <<< "$data"
}
await_store() {  # await_store PATTERN WHAT: waits (20 s at most) for the main store to match
  for _ in $(seq 1 100); do
    holds "$1" && return 0
    alive
    sleep 0.2
  done
  fail "the store never showed $2: $(stored)"
}
end_screen() {  # end_screen NAME: the end screen after a level, its full-screen advert closed
  settle "$(png "$1-advert")"
  tap 1192 88  # the advert's close button, outside the end screen's buttons
  local closed=
  for _ in $(seq 1 15); do
    shot "$tmp/c.png"
    if "$screen" differ "$last" "$tmp/c.png"; then closed=1; break; fi
    sleep 0.2
  done
  if [ -n "$closed" ]; then
    settle "$(png "$1")"
  else
    echo "e2e playthrough: no full-screen advert over the $1 screen"
    mv "$(png "$1-advert")" "$(png "$1")"
    last="$(png "$1")"
  fi
}
play() {  # play LEVEL NAME: the level's steps from the plan, each tap changing the screen
  local n=0 steps level kind button x y
  steps=$(awk -v l="$1" '$1 == l' "$tmp/plan" | wc -l)
  while read -r level kind button <&3; do
    [ "$level" = "$1" ] || continue
    n=$((n + 1))
    step="$2, step $n ($kind${button:+ $button})"
    if [ "$kind" = bubble ]; then
      if [ "$1" = 2 ]; then x=640 y=199; else x=920 y=250; fi  # the chat window; the next button
    else
      # The reply buttons: the chat's four lie lower and further left than the others.
      if [ "$1" = 2 ]; then x=880 y=$((276 + 112 * button)); else x=920 y=$((164 + 112 * button)); fi
    fi
    tap "$x" "$y"
    if [ "$n" -eq "$steps" ]; then
      changed "$(png "$2-$(printf %02d "$n")")" moving  # the win popup plays
    else
      changed "$(png "$2-$(printf %02d "$n")")"
    fi
  done 3< "$tmp/plan"
  [ "$n" -gt 0 ] || fail "the plan has no steps for level $1"
}

SDL_AUDIODRIVER=dummy "$game" --data-dir "$tmp/save" --settings "$tmp/settings.json" --screen 1280x800 --dpi 160 &
pid=$!
step="the window"
window=$(timeout 20 xdotool search --sync --name '^Coravelle$' | head -n 1) || fail "the window did not appear"
[ -n "$window" ] || fail "the window did not appear"

step="the first start"
sleep 1.5
shot "$(png 01-preloader)"  # it moves; the intro follows 4.5 s after the start
sleep 4
settle "$(png 02-intro)"
"$screen" differ "$(png 01-preloader)" "$(png 02-intro)" || fail "no intro after the preloader"
[ -s "$store" ] || fail "the first start seeded no main store at $store"
holds '"previouslyViewed":true' && fail "the store was not a first start's: $(stored)"

step="name and sex"
tap 640 540  # PLAY
changed "$(png 03-name-and-sex)"
tap 640 250  # the name field
xdotool type --delay 60 "Robin"
changed "$(png 04-name-typed)"
tap 470 480  # flirt with boys
changed "$(png 05-boys-chosen)"
tap 640 725  # START DATING
changed "$(png 06-choose-a-date)"
await_store '"previouslyViewed":true' "the first save"
holds '"playerName":"Robin"' || fail "the name typed did not reach the store: $(stored)"
holds '"gender":1[,}]' || fail "the choice of boys did not reach the store: $(stored)"

step="the options overlay"
tap 84 71  # the options button
changed "$(png 07-options)"
tap 318 179  # its back button
changed "$(png 08-options-closed)"
same "$(png 06-choose-a-date)" "$(png 08-options-closed)"

step="Levi's screens"
tap 872 639  # Levi
changed "$(png 09-description)"
tap 900 407  # MEET
changed "$(png 10-instruction)"
tap 640 600  # anywhere on the instruction screen
changed "$(png 11-meet)"

step="the pause menu"
tap 1220 50  # the pause button
changed "$(png 12-pause-menu)"
tap 640 303  # RESUME
changed "$(png 13-resumed)"
same "$(png 11-meet)" "$(png 13-resumed)"

step="the back key"
question "$(png 14-back-question)" Escape  # "No": the meet goes on
settle "$(png 15-after-no)"
same "$(png 11-meet)" "$(png 15-after-no)"

play 1 20-meet
step="the meet's end"
await_store '"maleCharacter9Stats":\[true,true,false\]' "the won meet"
end_screen 21-meet-won

tap 296 543  # CHAT NOW
changed "$(png 30-chat)"
play 2 31-chat
step="the chat's end"
await_store '"maleCharacter9Stats":\[true,true,true\]' "the won chat"
end_screen 32-chat-won

tap 296 543  # DATE NOW
changed "$(png 40-date)"
play 3 41-date
step="the date's end"
await_store '"maleCharacter9stat":3' "the won date's mark"
end_screen 42-game-won

# Levi is entry 8 of the sixteen in wonLevel: his won date, and nobody else's.
step="the store"
won=$(stored | sed -n 's/.*"wonLevel":\[\([^]]*\)\].*/\1/p')
[ "$won" = "false,false,false,false,false,false,false,false,true,false,false,false,false,false,false,false" ] ||
  fail "wonLevel does not hold Levi's won date alone: $won"
holds '"maleCharacter9Stats":\[true,true,true\]' || fail "Levi's levels are not all unlocked: $(stored)"

kill "$pid"
wait "$pid" 2>/dev/null || true
pid=
echo "e2e playthrough: passed; Levi won with seed $seed; screenshots at $out/playthrough-*.png"
