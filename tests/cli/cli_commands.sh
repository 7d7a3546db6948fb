#!/usr/bin/env bash
# Runs klondike-cli through good and bad command lines and checks exit codes, output and
# that files it could not read are never overwritten.
set -uo pipefail
cli=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# expect CODE PATTERN -- ARGS...: exit code CODE and PATTERN somewhere in stdout+stderr.
expect() {
  local code=$1 pattern=$2
  shift 3
  local output status
  output=$("$cli" "$@" 2>&1)
  status=$?
  if [ "$status" -ne "$code" ] || ! grep -qE -- "$pattern" <<<"$output"; then
    echo "FAIL: klondike-cli $* -> exit $status (wanted $code, /$pattern/)"
    echo "$output" | head -5
    failures=$((failures + 1))
  fi
}

identity=$(seq -s'|' 1 52)
game=$work/game.data
"$cli" deal --identity -o "$game" || { echo "FAIL: deal"; exit 1; }

# Good paths.
expect 0 '"draw":1' -- deal --identity
expect 0 '"draw":3' -- deal --seed 9 --draw 3
expect 0 'T1     : c1$' -- show "$game"
expect 0 'T7     : \(d9\) \(d10\) \(d11\) \(d12\) \(d13\) \(h1\) h2' -- show "$game"
cipher=$("$cli" codec encode "$identity")
expect 0 "^$identity\$" -- codec decode "$cipher"
expect 0 '^tap:29 ok 0$' -- act "$game" tap:29 -o "$work/after.data"
expect 0 'waste  : h3$' -- show "$work/after.data"
expect 0 '^tap:3 refused 0$' -- act "$game" tap:3 -o "$work/after.data"
expect 0 '^undo refused 0$' -- act "$game" undo -o "$work/after.data"
expect 0 'stock refused' -- act "$game" stock -o "$work/after.data"
expect 0 '^drop:1:1 ok 10$' -- act "$game" drop:1:1 -o "$work/after.data"
expect 0 '^wand ok 15$' -- act "$game" wand -o "$work/wand.data"
expect 0 '^hint ok 15$' -- act "$work/wand.data" hint
for counted in '"useMagicCount":1' '"hintCount":1' '"transformCount":1'; do
  grep -q "$counted" "$work/wand.data" || { echo "FAIL: $counted not saved"; failures=$((failures + 1)); }
done
expect 0 'time 30s' -- show "$("$cli" act "$game" time:30 -o "$work/t.data" >/dev/null; echo "$work/t.data")"
expect 0 'no violation' -- soak --games 2 --seed 3

# Bad arguments: exit 2, a message, nothing written.
expect 2 'exactly one of' -- deal
expect 2 'exactly one of' -- deal --identity --seed 3
expect 2 'must be 1 or 3' -- deal --identity --draw 2
expect 2 '51 ids' -- deal --board "$(seq -s'|' 1 51)"
expect 2 'exactly once' -- deal --board "1|$(seq -s'|' 1 51)"
expect 2 "separated by '\|'" -- deal --board "1|2|x"
expect 2 'whole number' -- deal --seed -4
expect 2 'unknown action' -- act "$game" fly
expect 2 'card id' -- act "$game" tap:99
expect 2 'pile type' -- act "$game" drop:5:14
expect 2 'needs a state file' -- act "$game"
expect 2 'unknown command' -- teleport
expect 2 'encode or decode' -- codec scramble "$identity"
expect 2 'whole number' -- soak --games 0

# A batch of solves: the summary, and one TSV line per deal under its header.
expect 0 '"deals": 3' -- solve-batch --seeds 2..4 --draw 1 --max-states 20000 --tsv "$work/batch.tsv"
if [ "$(head -1 "$work/batch.tsv")" != "$(printf 'seed\tresult\tseconds\tstates\tmemory_bytes\treason')" ] ||
  [ "$(tail -n +2 "$work/batch.tsv" | cut -f2 | sort | uniq -c | tr -s ' ')" != " 3 solvable" ]; then
  echo "FAIL: solve-batch --tsv"
  failures=$((failures + 1))
fi
# Processor time is each search's own thread's, so it may be counted with several jobs.
expect 0 '"deals": 3' -- solve-batch --seeds 2..4 --draw 1 --jobs 2 --cpu-time --max-states 20000

# Bad files: exit 1, the file left as it was.
expect 1 'no such file' -- act "$work/missing.data" tap:1
echo '{"levelId": 0, "gameBoard": [1,2' >"$work/damaged.data"
cp "$work/damaged.data" "$work/damaged.copy"
expect 1 'holds no playable game' -- act "$work/damaged.data" tap:29
cmp -s "$work/damaged.data" "$work/damaged.copy" || { echo "FAIL: damaged file overwritten"; failures=$((failures + 1)); }
expect 1 'holds no playable game' -- show "$work/damaged.data"
expect 1 'cannot write' -- act "$game" tap:29 -o "$work/no/such/folder/out.data"

if [ "$failures" -ne 0 ]; then
  echo "$failures failing case(s)"
  exit 1
fi
echo "all command-line cases pass"
