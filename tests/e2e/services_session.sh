#!/usr/bin/env bash
# The services over a real session: a level won from the home screen leaves its events in
# the analytics file by their names; a return to the game schedules the next month's
# reminders in their store; an app-open card shows on a later return; --no-ads turns the
# ad client off while the rules still run; a start from a reminder reports its message.
game=$1
levels=$2
source "$(dirname "$0")/common.sh"
moves=$(solution_of "$levels" 0)
events="$data/analytics.jsonl"
size=360x640

run_game --play "button:exitBtn button:playBtn $moves" >/dev/null
for name in '"event":"App_Launch"' '"event":"start_game","params":{"para_1":"1"}' \
  '"event":"game_state_1","params":{"para_1":"1","para_2":"1"' \
  '"event":"pass_level","params":{"para_1":"1","para_2":"0","para_3":"0"}'; do
  grep -qF -- "$name" "$events" || fail "no $name in the analytics file: $(cat "$events")"
done
grep -q "$data" "$events" && fail "the analytics file names a path of the player's"

report=$(run_game --play "wait:130" --report | tail -1)
report_has "$report" '"reminders":65' || fail "a return does not schedule 65 reminders: $report"
[ "$(grep -c '"fireTime"' "$data/reminders.json")" = 65 ] || fail "the store does not hold them"

report=$(run_game --ad-load-seconds 0.5 --play "wait:1 pause resume pause resume wait:1" \
  --report | tail -1)
report_has "$report" '"showing":"app_open"' || fail "no app-open card on a later return: $report"

report=$(run_game --no-ads --report | tail -1)
report_has "$report" '"client":false' '"showing":"none"' || fail "--no-ads left a client: $report"

run_game --from-notification 3 >/dev/null
grep -q '"event":"Open_from_notification","params":{"para_1":"[0-9]*","para_2":"3"}' "$events" \
  || fail "a start from a reminder is not reported"
echo "services session ok"
