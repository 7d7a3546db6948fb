#!/usr/bin/env bash
# Deals the first shipped level in the table host and plays its stored solution through
# touches to the win. Its drags let go with the cards exactly on their places.
set -uo pipefail
game=$1
levels=$2
out=$3
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
moves=$(grep -m1 '"id":0,' "$levels/level_solutions.json" | sed -E 's/.*"moves":\[([^]]*)\].*/\1/; s/"//g; s/,/ /g')
count=$(wc -w <<<"$moves")
[ "$count" -gt 50 ] || { echo "FAIL: no stored solution for level 0"; exit 1; }
report=$("$game" --table --offscreen --size 360x640 --level-text "$levels/level_info.json" --level 0 \
  --frames $((90 + count * 30 + 150)) --data-dir "$data" --play "$moves" --report \
  --screenshot "$out/level0_won.png" | tail -1)
echo "$report"
grep -q "played $count of $count actions; cards in place 52/52; won yes" <<<"$report" \
  || { echo "FAIL: level 0 was not won through touches"; exit 1; }
"$game" --offscreen --level-text "$levels/level_info.json" --level 99999 --frames 2 --data-dir "$data" 2>/dev/null
[ $? -eq 1 ] || { echo "FAIL: a level outside the text was not refused"; exit 1; }
