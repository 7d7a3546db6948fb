#!/usr/bin/env bash
# The tour as a new player meets it, all in the first launch: the map opens with its
# spotlight; back on the home screen the play button introduces the first sight and the map
# starts level 1 by itself; the level won through touches, continue plays the map's travel to
# level 2, which is dealt. The next start shows the map with the pointer on level 2, and
# the home screen's button says "Level 2".
game=$1
levels=$2
out=$3
source "$(dirname "$0")/common.sh"
stored_solution "$levels" 0

# Level 2 opens the second sight: its view opens on the map, with the wallpaper hint.
played=$((count + 6))
won=$(run_game --play "button:exitBtn button:playBtn $moves wait:3 button:nextLevelBtn \
  button:guideBtn button:defaultCloseBtn" --report | tail -1)
report_has "$won" "\"actions\":{\"played\":$played,\"of\":$played}" \
  '"level":{"current":1,"latest":1}' '"map":{"pointer":1,' \
  || fail "the win did not lead through the map to level 2: $won"

again=$(run_game --report --screenshot "$out/map_after_win.png" | tail -1)
report_has "$again" '"screen":"map"' '"map":{"pointer":1,' \
  || fail "the map does not point at level 2 after a restart: $again"

home=$(run_game --play "button:exitBtn" --report --screenshot "$out/home_level2.png" | tail -1)
report_has "$home" '"screen":"home"' '"home":{"label":"Level 2"}' \
  || fail "the home screen does not lead to level 2: $home"
