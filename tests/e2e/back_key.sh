#!/usr/bin/env bash
# End-to-end walk of the back key (Escape) through every screen of the game in a real window
# under Xvfb: the quit question on the preloader and the intro ("No" by Escape), the name-and-sex
# and choose-a-date screens back to the intro, a description screen closed, the in-game question
# on the instruction screen ("Yes" by Return), the pause menu resumed, the in-game question in a
# meet ("No"), a meet played to its end screen (its full-screen advert closed by Escape) and
# Escape from there, and last the quit question's "Yes", after which the game must have ended by
# itself. Screenshots of each step go to <build>/e2e/back-*.png for a person to look at.
set -euo pipefail

E2E_NAME="back key"
E2E_PREFIX=back
E2E_SETTLE=0.4
# shellcheck source=tests/e2e/common.sh
source "$(dirname "$0")/common.sh"

same() {  # same A B: the two screenshots show the same screen
  "$screen" differ "$out/back-$1.png" "$out/back-$2.png" && fail "back-$2 is not the screen of back-$1"
  return 0
}
windows() { xdotool search --onlyvisible --name '.*' 2>/dev/null | sort; }
back() {  # back: Escape to the game's window
  xdotool mousemove --window "$window" 640 400
  xdotool key --clearmodifiers Escape
}
question() {  # question KEY NAME: Escape brings a native question; it is shot as NAME and answered by KEY
  local before box
  before=$(windows)
  back
  for _ in $(seq 1 50); do
    box=$(comm -13 <(echo "$before") <(windows) | head -n 1)
    [ -n "$box" ] && break
    sleep 0.1
  done
  [ -n "$box" ] || fail "no question came for Escape before $2"
  sleep 0.5
  shot "$2"
  xdotool windowfocus --sync "$box" 2>/dev/null || true
  xdotool mousemove --window "$box" 10 10
  xdotool key --clearmodifiers "$1"
  for _ in $(seq 1 50); do
    windows | grep -qx "$box" || return 0
    sleep 0.1
  done
  fail "the question before $2 did not close on $1"
}
alive() { kill -0 "$pid" 2>/dev/null || fail "the game ended $1"; }

start_game

sleep 1.5
question Escape preloader-quit  # "No"
alive "after No on the preloader"
sleep 5
shot intro
question Escape intro-quit       # "No"
alive "after No on the intro"
sleep 0.5
shot intro-after-no
same intro intro-after-no

tap 640 540                       # PLAY: the name-and-sex screen
after intro-after-no name-and-sex
back                              # back to a new intro
after name-and-sex gender-back
same intro gender-back

tap 640 540                       # PLAY again: a new name-and-sex screen
after gender-back name-and-sex-2
tap 640 250                       # the name field
xdotool type --delay 60 "Robin"
tap 810 480                       # flirt with girls
tap 640 725                       # START DATING
after name-and-sex-2 choose-a-date
back                              # back to a new intro
after choose-a-date selection-back
same intro selection-back
tap 640 540                       # PLAY: a returning player's choose-a-date screen
after selection-back choose-a-date-2
same choose-a-date choose-a-date-2

tap 376 640                       # Alice: her description screen
after choose-a-date-2 description
back                              # closes it
after description description-back
same choose-a-date description-back

tap 376 640                       # Alice
after description-back description-2
tap 900 405                       # MEET: the instruction screen
after description-2 instruction
question Return instruction-question   # "Yes": back to the choose-a-date screen
sleep 0.5
shot instruction-yes
same choose-a-date instruction-yes

tap 376 640                       # Alice, her meet and its instruction screen
after instruction-yes description-3
tap 900 405
after description-3 instruction-2
tap 640 600                       # the meet's scene
after instruction-2 meet
tap 1220 50                       # the pause button
after meet pause-menu
back                              # resume
after pause-menu resumed
same meet resumed
question Escape meet-question     # "No": the meet goes on
sleep 0.5
shot meet-after-no
same meet meet-after-no

# The meet played to its end by tapping on: the character's bubble and the first reply of four
# share one spot, the second reply of four and the first make-amends reply another. The level's
# end is seen in the player's store, which its end saves.
store="$data/save/coravelle_2.json"
ended() { tr -d ' \n' < "$store" | grep -Eq '"femaleCharacter4stat"|"femaleCharacter4Stats":\[true,false,true'; }
for i in $(seq 1 120); do
  ended && break
  alive "during the meet"
  if [ $((i % 2)) = 1 ]; then tap 920 300; else tap 920 400; fi
  sleep 0.4
done
ended || fail "the meet did not end: $(cat "$store")"
sleep 1.5
shot end-screen                   # under the full-screen advert that every end screen may bring
back                              # the advert takes the back key and closes
after end-screen end-screen-bare
back                              # a new intro over the end screen
after end-screen-bare end-back
same intro end-back

question Return quit-yes          # "Yes": the game ends
for _ in $(seq 1 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the game did not end on the quit question's Yes"
wait "$pid" || fail "the game ended with status $?"
trap 'rm -rf "$data"' EXIT
echo "e2e back key: passed; screenshots at $out/back-*.png"
