#!/usr/bin/env bash
# Deals the first shipped level, from a level text and from the installed catalogue, and
# plays its stored solution through touches to the win. Its drags let go with the cards
# exactly on their places. Levels that are not there are refused.
game=$1
levels=$2
out=$3
source "$(dirname "$0")/common.sh"
stored_solution "$levels" 0
size=360x640
# A level of another text is won without moving the tour; the catalogue's own level 0
# unlocks level 1.
for run in "--level-text $levels/level_info.json --level 0|0" "--level 0|1"; do
  source=${run%|*}
  latest=${run#*|}
  # shellcheck disable=SC2086
  report=$(run_game --table $source --play "$moves" --report --screenshot "$out/level0_won.png" | tail -1)
  echo "$report"
  report_has "$report" "\"actions\":{\"played\":$count,\"of\":$count}" '"inPlace":52' '"won":true' \
    "\"latest\":$latest" || fail "level 0 ($source) was not won through touches and counted"
done
run_game --level-text "$levels/level_info.json" --level 99999 2>/dev/null
[ $? -eq 1 ] || fail "a level outside the text was not refused"
run_game --level 99999 2>/dev/null
[ $? -eq 1 ] || fail "a level outside the catalogue was not refused"
