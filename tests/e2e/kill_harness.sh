#!/usr/bin/env bash
# Kills the real program with SIGKILL at seeded random moments of scripted sessions (a
# bounded number of times) and checks every player file after each kill: the saved game is
# absent or a whole deal, the statistics and properties are whole JSON, the preferences
# database passes its integrity check, and nothing was set aside as damaged.
game=$1
cli=$2
kills=${3:-10}
seed=${4:-20261223}
source "$(dirname "$0")/common.sh"
RANDOM=$seed
actions=(stock stock stock undo hint wand shuffle auto stock undo)

script() {
  local words=()
  for _ in $(seq 1 $((8 + RANDOM % 16))); do words+=("${actions[RANDOM % ${#actions[@]}]}"); done
  echo "${words[*]}"
}

check_files() {
  local saved="$data/lastGame.data"
  if [ -e "$saved" ]; then
    # Whole JSON; and a dealt game (draw 1 or 3, not the placeholder of a first start) is
    # one the rules restore and play.
    draw=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["draw"])' "$saved" 2>/dev/null) \
      || fail "kill $1: the saved game is torn"
    if [ "$draw" != "-1" ]; then
      "$cli" show "$saved" >/dev/null 2>&1 || fail "kill $1: the saved game is not a whole deal"
    fi
  fi
  for f in "$data"/KlondikeStastic_draw* "$data"/*.data.previous; do
    [ -e "$f" ] || continue
    case $f in *.tmp-*) continue ;; esac  # a write the kill cut short; never read
    python3 -c 'import json,sys; json.load(open(sys.argv[1]))' "$f" 2>/dev/null \
      || fail "kill $1: $(basename "$f") is torn"
  done
  for db in "$data"/*.db "$data"/*.sqlite; do
    [ -e "$db" ] || continue
    python3 -c 'import sqlite3,sys; c=sqlite3.connect(sys.argv[1]); sys.exit(c.execute("pragma integrity_check").fetchone()[0]!="ok")' "$db" \
      || fail "kill $1: $(basename "$db") fails its integrity check"
  done
  [ ! -e "$saved.damaged" ] || fail "kill $1: the saved game was set aside as damaged"
}

for k in $(seq 1 "$kills"); do
  seedArgs=()
  [ $((RANDOM % 3)) -eq 0 ] && seedArgs=(--seed $((RANDOM % 1000)))
  "$game" --offscreen --size 540x960 --data-dir "$data" "${seedArgs[@]}" --play "$(script)" \
    >/dev/null 2>&1 &
  pid=$!
  sleep "0.$((100 + RANDOM % 800))"
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  check_files "$k"
done

report=$("$game" --offscreen --size 540x960 --data-dir "$data" --report 2>/dev/null | tail -1) \
  || fail "the game did not start after the kills"
grep -qF '"screen":' <<<"$report" || fail "no report after the kills: $report"
echo "$kills kills (seed $seed): every player file whole after each"
