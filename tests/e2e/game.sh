#!/usr/bin/env bash
# End-to-end test of the game itself in a real window under Xvfb: from the preloader through the
# intro to the name-and-sex screen, a name typed, girls chosen, start tapped, then a girl chosen,
# her meet button and the instruction screen tapped to the meet's scene, and the meet played to its
# end screen, all with xdotool. Screenshots of each step go to <build>/e2e/game-*.png for a person
# to look at; the test checks that each tap changed the screen, that the first save reached the
# player's store and that the meet's end was stored.
set -euo pipefail

E2E_NAME="game"
E2E_PREFIX=game
E2E_SETTLE=0.3
# shellcheck source=tests/e2e/common.sh
source "$(dirname "$0")/common.sh"

start_game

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
after chosen choose-a-date

tap 376 640             # Alice
after choose-a-date description
tap 900 405             # MEET
after description instruction
tap 640 600             # anywhere on the instruction screen
after instruction meet

store="$data/save/coravelle_2.json"
[ -s "$store" ] || fail "no main store at $store"
grep -Eq '"playerName": ?"Robin "' "$store" || fail "the name typed did not reach the store: $(cat "$store")"
grep -Eq '"gender": ?2' "$store" || fail "the choice of girls did not reach the store: $(cat "$store")"
grep -Eq '"previouslyViewed": ?true' "$store" || fail "no first save in the store: $(cat "$store")"

# The meet played to its end. The window shows the design at scale 1 and the conversation's
# pieces sit at fixed design positions: the character bubble's next button, the four reply
# buttons and the two amends buttons; a line's layout only changes which text a button shows.
# So every line gets the first reply, right or wrong, and the first amends reply after a wrong
# one: the level ends either way, won or lost, and the level end stores its outcome (the date
# unlocked after a won meet, the mark 2 after a lost one).
meet_ended() { grep -Eq '"femaleCharacter4(Stats|stat)"' "$store"; }
meet_ended && fail "the meet's outcome was stored before it was played"
for _ in $(seq 1 60); do
  meet_ended && break
  kill -0 "$pid" 2>/dev/null || fail "the game ended"
  tap 1190 323; sleep 0.4   # the character bubble's next button
  tap 920 272; sleep 0.4    # the first reply
  tap 920 384; sleep 0.4    # the first amends reply
done
meet_ended || fail "the meet did not end: $(cat "$store")"
sleep 1.5
shot meet-end-advert    # the end screen gives a full-screen advert its chance at once
tap 1192 85             # the advert's close button (outside the end screen's buttons)
sleep 1.5
shot meet-end
"$screen" differ "$out/game-meet.png" "$out/game-meet-end.png" || fail "no end screen after the meet"
if grep -Eq '"femaleCharacter4Stats"' "$store"; then echo "e2e game: the meet was won"; else echo "e2e game: the meet was lost"; fi

kill "$pid"
wait "$pid" 2>/dev/null || true
[ ! -s "$data/log" ] || fail "a normal run printed: $(cat "$data/log")"
echo "e2e game: passed; screenshots at $out/game-*.png"
