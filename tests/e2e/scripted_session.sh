#!/usr/bin/env bash
# Plays a short session in the real program without a display, then starts it again and
# checks that the deal in progress came back as it was left.
game=$1
out=$2
source "$(dirname "$0")/common.sh"

# Draw three times from the stock and undo once: two draws stay in the history.
run_game --seed 7 --play "stock stock stock undo" --screenshot "$out/session.png" \
  || fail "the session did not end cleanly"
[ -s "$out/session.png" ] || fail "no screenshot"
[ -s "$data/lastGame.data" ] || fail "no saved game"
grep -q '"undoCount":1' "$data/lastGame.data" || fail "the undo is not in the saved game"
grep -q '"transformCount":3' "$data/lastGame.data" || fail "three draws are not in the saved game"
cp "$data/lastGame.data" "$out/first.data"

# Started again without a seed, it opens on the saved deal and saves it unchanged.
report=$(run_game --report --screenshot "$out/restored.png" | tail -1) || fail "the restart did not end cleanly"
report_has "$report" '"screen":"game"' || fail "the restart did not open on the deal: $report"
cmp -s <(sed 's/"time":[0-9.]*,"settleTime":[0-9.]*//' "$out/first.data") \
       <(sed 's/"time":[0-9.]*,"settleTime":[0-9.]*//' "$data/lastGame.data") \
  || fail "the restored deal differs from the one left"

# A bad command line is refused with a message.
"$game" --frames zero 2>/dev/null; [ $? -eq 2 ] || fail "a bad option was not refused"
echo "scripted session passes; screenshots in $out"
