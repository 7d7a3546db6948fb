#!/bin/sh
# Copies the shipped catalogue, damages one file at a time and expects `levels verify` to
# fail with exit code 1 and a message naming the problem.
set -u
cli=$1
content=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

expect_failure() {
  what=$1
  pattern=$2
  output=$("$cli" levels verify --dir "$work/content" 2>&1)
  code=$?
  if [ "$code" -ne 1 ] || ! printf '%s' "$output" | grep -q -- "$pattern"; then
    echo "FAIL: $what: exit $code, output: $output"
    status=1
  fi
}

fresh() {
  rm -rf "$work/content"
  mkdir -p "$work/content"
  cp -r "$content/levels" "$content/theme_config" "$content/i18n" "$work/content/"
}

fresh
sed -i '2s/"id":0/"id":5/' "$work/content/levels/level_info.json"
expect_failure "an id out of order" "out of order"

fresh
sed -i '3s/"board":"[0-9]*|/"board":"99|/' "$work/content/levels/level_info.json"
expect_failure "a board that is not a deck" "does not decode"

fresh
sed -i '2s/"moves":\["[^"]*",/"moves":[/' "$work/content/levels/level_solutions.json"
expect_failure "a solution that no longer wins" "does not win"

fresh
sed -i 's/"end_level": 0/"end_level": 1/' "$work/content/theme_config/theme/theme_0.json"
expect_failure "overlapping sights" "sight"

fresh
printf '[1, 2' > "$work/content/levels/level_info_experiment.json"
expect_failure "a truncated level text" "not valid JSON"

exit $status
