#!/usr/bin/env bash
# The theme list in the real game: another card back chosen there shows at once, is kept
# over a restart, an open sight's thumbnail opens its picture, and the report tells the
# card theme and the background shown.
game=$1
out=$2
source "$(dirname "$0")/common.sh"

report=$(run_game --play "button:exitBtn button:themeBtn button:backChoice_cardback2" \
  --screenshot "$out/theme_list.png" --report | tail -1)
report_has "$report" '"screen":"theme"' '"sight_0_0"' '"cardBack":"cardback2"' \
  '"background":"none"' || fail "the theme list did not take the back: $report"
[ -s "$out/theme_list.png" ] || fail "no picture of the theme list"

report=$(run_game --play "button:exitBtn button:themeBtn button:sight_0_0" --report | tail -1)
report_has "$report" '"dialogs":["sightdetailsdialog"]' ||
  fail "the open sight's thumbnail did not show its picture: $report"

report=$(run_game --table --report | tail -1)
report_has "$report" '"cardTheme":"0","cardBack":"cardback2"' '"background":"sight"' \
  '"themeId":0' '"sight":"lantern_quay"' || fail "the chosen back was not kept: $report"
report=$(run_game --play "button:exitBtn" --report | tail -1)
report_has "$report" '"screen":"home"' '"background":"home","themeId":null,"sight":null' ||
  fail "home does not show its own picture: $report"
# A level of the second theme: its bundle is fetched from the built theme downloads; with
# the download address unreachable the level plays on the placeholder background.
log=$(run_game --level 25 --play "wait:2" --report 2>&1)
grep -q "Download done: theme/theme_1" <<<"$log" || fail "theme 1 was not downloaded: $log"
report=$(KLONDIKE_THEME_ENDPOINT=http://127.0.0.1:1 run_game --level 25 --play "wait:2" --report |
  tail -1) || fail "the game stopped without its downloads"
report_has "$report" '"levelId":25' '"background":"sight","themeId":1' ||
  fail "no play without the download: $report"
echo "ok"
