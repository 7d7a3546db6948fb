#!/usr/bin/env bash
# The sounds a short session makes in the real program without a display: the deal, two
# draws (the two move sounds in turn), an undo (heard as it starts and as it animates) and
# the click of its button; and the language the run was asked for.
game=$1
source "$(dirname "$0")/common.sh"

report=$(run_game --seed 3 --lang de --report --play "stock stock undo" | tail -1) \
  || fail "the session did not end cleanly"
echo "$report"
report_has "$report" '"language":"de"' \
  '"sounds":{"button_click":1,"deal":1,"move_1":1,"move_2":1,"tool_undo":2}' \
  || fail "the report lacks the run's language or sounds"
echo "sounds session passes"
