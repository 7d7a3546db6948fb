#!/usr/bin/env bash
# Solves a deal with the command-line tool, then plays the solution to the end in the real
# program through touches (taps and drags), and checks that it was won with every card
# object at its place.
set -uo pipefail
game=$1
cli=$2
out=$3
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
answer=$("$cli" solve --seed 7 --draw 1) || { echo "FAIL: the solver did not answer"; exit 1; }
moves=$(sed -E 's/.*"moves":\[([^]]*)\].*/\1/; s/"//g; s/,/ /g' <<<"$answer")
count=$(wc -w <<<"$moves")
[ "$count" -gt 50 ] || { echo "FAIL: no solution ($answer)"; exit 1; }
frames=$((90 + count * 30 + 120))
report=$("$game" --offscreen --size 360x640 --seed 7 --draw 1 --frames "$frames" --data-dir "$data" \
  --play "$moves" --report --screenshot "$out/won.png" | tail -1)
echo "$report"
grep -q "played $count of $count actions; cards in place 52/52; won yes" <<<"$report" \
  || { echo "FAIL: the deal was not won through touches"; exit 1; }
