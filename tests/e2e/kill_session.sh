#!/usr/bin/env bash
# A run killed in the middle of a scripted session loses nothing but the move in flight:
# the saved game on disk is whole after every landed move, so the next start opens on the
# deal with at least every move that had been saved before the kill.
game=$1
levels=$2
source "$(dirname "$0")/common.sh"
moves=$(solution_of "$levels" 0)
saved="$data/lastGame.data"
operations() { grep -o '"transformCount":[0-9]*' "$saved" 2>/dev/null | cut -d: -f2; }

# The program itself in the background (not the shell function), so that the kill hits it.
"$game" --offscreen --size 540x960 --data-dir "$data" --level 0 --play "$moves" >/dev/null 2>&1 &
pid=$!
for _ in $(seq 1 1200); do
  [ "$(operations)" -ge 20 ] 2>/dev/null && break
  sleep 0.05
done
before=$(operations)
kill -9 "$pid" 2>/dev/null || fail "the session ended before it could be killed"
wait "$pid" 2>/dev/null
[ "${before:-0}" -ge 20 ] || fail "the session never saved 20 moves"
after=$(operations)
[ "${after:-0}" -ge "$before" ] || fail "the saved game went back from $before to $after moves"
[ ! -e "$saved.damaged" ] || fail "the game left behind was damaged"

report=$(run_game --report | tail -1)
report_has "$report" '"screen":"game"' '"draw":1' '"levelId":0' || fail "the killed deal did not come back: $report"
echo "killed after $before saved moves; $after on disk"
