#!/usr/bin/env bash
# A first start as a player has it: a fresh data folder, the splash, the home scene on
# the tour map; back to the home screen, its play button, and level 0 played to the win
# through touches. The win is in the statistics file and the level's progress is kept:
# the next start shows the map with level 1 as the latest.
game=$1
levels=$2
out=$3
source "$(dirname "$0")/common.sh"
stored_solution "$levels" 0
size=360x640

first=$(run_game --report | tail -1)
report_has "$first" '"scene":"Home"' '"screen":"map"' '"playBtn"' '"exitBtn"' \
  || fail "a first start does not open on the map: $first"

played=$((count + 2))
report=$(run_game --play "button:exitBtn button:playBtn $moves" --report \
  --screenshot "$out/tour_won.png" | tail -1)
echo "$report"
report_has "$report" "\"actions\":{\"played\":$played,\"of\":$played}" '"won":true' \
  '"level":{"current":0,"latest":1}' || fail "level 0 was not won from the home screen"
grep -q '"winCount":1' "$data/KlondikeStastic_draw1" || fail "the win is not in the statistics file"

again=$(run_game --report | tail -1)
report_has "$again" '"screen":"map"' '"latest":1' || fail "the level's progress was not kept: $again"
