#!/usr/bin/env bash
# The player's data across runs of the real program: a deal asked for on the command line
# keeps the unfinished game it replaces, a second copy on one data folder is refused, and
# a save that fails is told to the player and fails the run.
game=$1
source "$(dirname "$0")/common.sh"

run_game --seed 7 --play "stock stock" >/dev/null 2>&1 || fail "the first session did not end cleanly"
cp "$data/lastGame.data" "$data/first.data"
log=$(run_game --seed 9 --play "stock" 2>&1) || fail "the second session did not end cleanly"
cmp -s "$data/first.data" "$data/lastGame.data.previous" \
  || fail "the unfinished game was not kept as lastGame.data.previous"
grep -qF "kept as" <<<"$log" || fail "keeping the unfinished game was not logged"

# This shell holds the lock as a running copy would.
exec 9>"$data/klondike.lock"
flock -n 9 || fail "cannot take the lock for the test"
log=$(run_game --seed 7 9>&- 2>&1)
code=$?
exec 9>&-
[ $code -ne 0 ] || fail "a second copy on one data folder was not refused"
grep -qF "another copy of the game is already running" <<<"$log" || fail "no clear message: $log"

rm -f "$data/lastGame.data"
log=$(trap '' XFSZ; ulimit -f 1; run_game --seed 7 --play "stock stock" 2>&1)
code=$?
[ $code -ne 0 ] || fail "a run whose game could not be saved ended as a success"
grep -qF "toast: The game could not be saved: the file would be too large." <<<"$log" \
  || fail "the player was not told: $log"
grep -qE "error.*the game could not be saved" <<<"$log" || fail "the failure was not logged as an error"
echo "player data passes"
