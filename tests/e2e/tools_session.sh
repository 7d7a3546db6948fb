#!/usr/bin/env bash
# The tools through their buttons in the real program without a display: a wand, a hint
# and a shuffle (the wand holds touches during its swing; the script waits for it by
# itself), each counted in the saved deal and paid from the player's counts.
game=$1
out=$2
source "$(dirname "$0")/common.sh"

printf 'wand\nwait\nhint\nshuffle\n' > "$data/script"
size=1080x1920
run_game --seed 7 --script "$data/script" --screenshot "$out/tools.png" --screenshot-dir "$out/tool_steps" \
  || fail "the session did not end cleanly"
for step in 1 2 3 4; do [ -s "$out/tool_steps/step_00$step.png" ] || fail "no picture of step $step"; done
[ -s "$out/tools.png" ] || fail "no screenshot"
saved="$data/lastGame.data"
grep -q '"useMagicCount":1' "$saved" || fail "the wand is not counted"
grep -q '"hintCount":1' "$saved" || fail "the hint is not counted"
grep -q '"shuffleCount":1' "$saved" || fail "the shuffle is not counted"
# The wand's move is the only move, and the shuffle cleared the history after it.
grep -q '"transformCount":1' "$saved" || fail "the wand's move is not the one move"
echo "tools session passes; screenshot in $out"
