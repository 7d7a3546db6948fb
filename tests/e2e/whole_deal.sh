#!/usr/bin/env bash
# Solves a deal with the command-line tool, then plays the solution to the end in the real
# program through touches (taps and drags), and checks that it was won with every card
# object at its place.
game=$1
cli=$2
out=$3
source "$(dirname "$0")/common.sh"
answer=$("$cli" solve --seed 7 --draw 1) || fail "the solver did not answer"
moves=$(sed -E 's/.*"moves":\[([^]]*)\].*/\1/; s/"//g; s/,/ /g' <<<"$answer")
count=$(wc -w <<<"$moves")
[ "$count" -gt 50 ] || fail "no solution ($answer)"
size=360x640
report=$(run_game --seed 7 --draw 1 --play "$moves" --report --screenshot "$out/won.png" | tail -1)
echo "$report"
report_has "$report" "\"actions\":{\"played\":$count,\"of\":$count}" '"inPlace":52' '"won":true' \
  || fail "the deal was not won through touches"
