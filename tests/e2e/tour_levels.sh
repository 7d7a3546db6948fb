#!/usr/bin/env bash
# The first three levels of the shipped tour as a player meets them: from the home screen,
# each level played to its win by its stored solution through touches, and the victory
# dialog's continue leading to the next level (level 0 is a sight of its own, so its
# continue flies the plane first, and the map opens the new sight's view, closed here after
# its wallpaper hint). The report ends on the third victory dialog with the
# coins of the first sight, the intelligence of three wins and level 3 the latest.
game=$1
levels=$2
out=$3
source "$(dirname "$0")/common.sh"
script="button:exitBtn button:playBtn"
total=2
for id in 0 1 2; do
  stored_solution "$levels" "$id"
  script+=" $moves wait:5"
  total=$((total + count + 1))
  [ "$id" -lt 2 ] && script+=" button:nextLevelBtn" && total=$((total + 1))
  [ "$id" -eq 0 ] && script+=" button:guideBtn button:defaultCloseBtn" && total=$((total + 2))
done

report=$(run_game --play "$script" --report --screenshot "$out/tour_levels.png" | tail -1)
echo "$report"
report_has "$report" "\"actions\":{\"played\":$total,\"of\":$total}" '"screen":"game"' \
  '"dialogs":["victorydialog"]' '"coins":100' '"level":{"current":2,"latest":3}' \
  '"won":true' '"victory":{"open":true,"buttons":true,"chosen":false' '"progress":"2/3"' \
  || fail "levels 0 to 2 were not played through to the third victory dialog"
intelligence=$(sed -E 's/.*"intelligence":([0-9]+).*/\1/' <<<"$report")
[ "$intelligence" -ge 120 ] && [ "$intelligence" -le 147 ] \
  || fail "three wins added $intelligence intelligence, not 40 to 49 each"
