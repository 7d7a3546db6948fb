# Sourced by every end-to-end script: strict mode, a fresh data folder removed at the end,
# fail, and the game run offscreen over that folder. An offscreen run ends by itself once
# its script is played and everything is idle, so no script counts frames.
set -uo pipefail
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
# run_game ARGS...: the game (in $game) offscreen over the data folder, in portrait.
run_game() { "$game" --offscreen --size "${size:-540x960}" --data-dir "$data" "$@"; }
# report_has REPORT TEXT...: the report holds every text.
report_has() {
  local report=$1
  shift
  for text in "$@"; do grep -qF -- "$text" <<<"$report" || return 1; done
}
# solution_of LEVELS_DIR ID: the stored solution of a shipped level as actions.
solution_of() {
  grep -m1 "\"id\":$2," "$1/level_solutions.json" | sed -E 's/.*"moves":\[([^]]*)\].*/\1/; s/"//g; s/,/ /g'
}
# stored_solution LEVELS_DIR ID: sets moves (the level's stored solution as actions) and
# count (how many), or fails when the level has none.
stored_solution() {
  moves=$(solution_of "$1" "$2")
  count=$(wc -w <<<"$moves")
  [ "$count" -gt 50 ] || fail "no stored solution for level $2"
}
